// Reads one foreign-key line of a CREATE TABLE text, as the server's
// SHOW CREATE TABLE writes it:
//
//     CONSTRAINT `fk name` FOREIGN KEY (`a`, `b`) REFERENCES `parent` (`x`, `y`) ON DELETE CASCADE
//
// Names may be back-quoted (a back-quote inside doubled), double-quoted (the
// server's ANSI_QUOTES mode) or bare (old servers), so names with blanks,
// commas or quotes come out whole.
#pragma once

#include "base/String.h"

#include <vector>

namespace tambrel {

// What a referential action clause names; the numbers are those of the
// relation records (CDBRelationDef's delete and update actions).
enum ForeignKeyAction : int {
    kActionNone = 0,       // no clause, NO ACTION or SET DEFAULT
    kActionRestrict = 1,
    kActionCascade = 2,
    kActionSetNull = 3,
};

struct ForeignKeyLine {
    CString Name;                      // empty when the line names no constraint
    std::vector<CString> Columns;      // of the referencing table
    CString RefTable;                  // without the database a reference may carry
    std::vector<CString> RefColumns;
    int DeleteAction = kActionNone;
    int UpdateAction = kActionNone;
};

// FALSE when the line is no foreign key, or one whose column lists differ in
// length.
BOOL ParseForeignKeyLine(const CString& strLine, ForeignKeyLine& key);

} // namespace tambrel
