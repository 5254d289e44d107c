// The stored description of one text-file import: which file, into which
// table, how its lines are cut into fields, and which lines to leave out.
//
// A plain value holder: the text import wizard fills it, the catalog stores
// and reloads it by Name, the import job runs it. Nothing here validates or
// parses; every field is public and read and written in place.
#pragma once

#include "base/Array.h"
#include "base/String.h"

// Option bits of CTextDefinition::Options.
enum : int {
    TEXTDEF_DELIMITED = 0x1,
    TEXTDEF_FIXED_WIDTH = 0x2,
    TEXTDEF_FIRST_LINE_NAMES = 0x20,
    TEXTDEF_FOUR_DIGIT_YEAR = 0x40,
    TEXTDEF_ORDER_DMY = 0x80,
    TEXTDEF_ORDER_DYM = 0x100,
    TEXTDEF_ORDER_MDY = 0x200,
    TEXTDEF_ORDER_MYD = 0x400,
    TEXTDEF_ORDER_YDM = 0x800,
    TEXTDEF_ORDER_YMD = 0x1000,
    TEXTDEF_SEPARATOR_TAB = 0x2000,
    TEXTDEF_SEPARATOR_SEMICOLON = 0x4000,
    TEXTDEF_SEPARATOR_COMMA = 0x8000,
    TEXTDEF_SEPARATOR_SPACE = 0x10000,
    TEXTDEF_QUALIFIER_DOUBLE_QUOTE = 0x20000,
    TEXTDEF_QUALIFIER_APOSTROPHE = 0x40000,
    TEXTDEF_ESCAPE_ON_WRITE = 0x200000,
};

// Delimited, four-digit year, year-month-day, separated by semicolons.
inline constexpr int TEXTDEF_DEFAULT_OPTIONS =
    TEXTDEF_DELIMITED | TEXTDEF_FOUR_DIGIT_YEAR | TEXTDEF_ORDER_YMD | TEXTDEF_SEPARATOR_SEMICOLON;

// One field of the file.
struct TextFieldInfo {
    CString Name;          // column name; an empty name ends the field list for reading
    int Type = -1;         // index into the type table; -1 while undecided
    int Start = 0;         // fixed width: first column, from 1; 0 for delimited files
    int Length = 0;        // fixed width: width; delimited: the longest value seen
    int Decimals = 0;
    int Skip = 0;          // non-zero: the field is not imported
};

// One entry of the fixed type table; Id is its index.
struct TextTypeInfo {
    CString Name;
    int Id = 0;
};

// Indexes of the type table.
enum : int {
    TEXTTYPE_DATETIME = 0,
    TEXTTYPE_DATE = 1,
    TEXTTYPE_DECIMAL = 2,
    TEXTTYPE_INTEGER = 3,
    TEXTTYPE_TIME = 4,
    TEXTTYPE_VARCHAR = 5,   // the fallback wherever a type is undecided
    TEXTTYPE_MEMO = 6,
    TEXTTYPE_COUNT = 7,
};

class CTextDefinition {
public:
    CTextDefinition();
    CTextDefinition(const CTextDefinition& other) = default;
    CTextDefinition& operator=(const CTextDefinition& other) = default;
    virtual ~CTextDefinition();

    // Discards the fields and makes n new ones (empty name, type -1, numbers 0).
    void SetFieldCount(int nCount);
    int GetFieldCount() const { return Fields.GetSize(); }
    void FreeFields() { Fields.RemoveAll(); }

    // Discards the restrictions and makes n empty ones.
    void SetRestrictionCount(int nCount);
    int GetRestrictionCount() const { return Restrictions.GetSize(); }
    void FreeRestrictions() { Restrictions.RemoveAll(); }

    CString Table;
    CString Database;
    char ThousandPoint = ',';
    char DecimalPoint = '.';
    char TimeDelimiter = ':';
    char DateDelimiter = '-';
    int StartLine = 1;
    int Options = TEXTDEF_DEFAULT_OPTIONS;
    int ITextId = -1;      // catalog key; -1 until stored
    int ServerId = -1;     // target server; -1 while none is chosen
    CString LogFile;
    CString Name;          // the definition's name, its key in the catalog
    CString FileName;

    CArray<TextFieldInfo> Fields;
    // Line prefixes: a line that begins with one of them is not imported.
    CStringArray Restrictions;

    TextTypeInfo Types[TEXTTYPE_COUNT];
};
