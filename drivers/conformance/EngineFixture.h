// The engines under the conformance suite, behind one fixture interface.
//
// The suite runs the same tests through CSQLDB against every engine the
// program has a driver for: a PostgreSQL server, a MariaDB server and a
// folder of DBF files. What differs between engines and is not the driver's
// to hide (how a fresh database is made, the type codes of the engine's type
// table, the codes its errors carry, what its text columns can hold) is
// answered here; a test asks for it and never names an engine.
//
// An engine fixture makes a database of its own for each test, with a name no
// other test or parallel run uses, and removes it when the test ends, also
// after a failure.
#pragma once

#include "corvale/Corvale.h"

#include <memory>
#include <string>
#include <vector>

namespace conformance {

// What a test expects of an error: its category and the engine's codes (0 and
// "" where the engine has none).
struct ExpectedError {
    int Category;
    int Number;
    const char* SqlState;
};

// The column kinds every engine's tables have.
enum class ColumnKind { Key, Text, Decimal, Date };

// The rows a constraint refuses.
enum class Violation { DuplicateKey, ForeignKey, Check };

// One value a column of a type of the engine's type table is given, and the
// text the engine gives back for it ("" when it is the value itself).
struct TypeSample {
    std::string Value;
    std::string Expected;
};

class EngineFixture {
public:
    virtual ~EngineFixture() = default;

    // The engine's name in test names: "PostgreSQL", "MariaDB", "Xbase".
    virtual const char* Name() const = 0;
    // False when the engine needs a server the run was not given.
    virtual bool Present() const = 0;
    // Makes the fresh database; false with the reason when it cannot.
    virtual bool Create(std::string& error) = 0;
    // Removes the database and whatever the fixture made for it.
    virtual void Drop() = 0;
    // The login record of the fresh database.
    virtual SERVERID Login() const = 0;
    // The database name the driver uses for the fresh database.
    virtual CString Database() const = 0;

    // A login the engine refuses, and the error Connect then reports.
    // RefusedLogin may change what the engine connects to (a folder engine
    // loses its list); the fixture puts it back in Drop.
    virtual SERVERID RefusedLogin() = 0;
    virtual ExpectedError RefusedLoginError() const = 0;
    // The error of a whole-table query of a table that does not exist.
    virtual ExpectedError MissingTableError() const = 0;

    // The type code of a column kind in the engine's type table, and the
    // attributes a column of that kind takes (the key is the primary key
    // where the engine has keys).
    virtual int TypeCode(ColumnKind kind) const = 0;
    virtual int Attributes(ColumnKind kind) const = 0;
    // The texts a text column must give back as they were written: quotes,
    // back-quotes, backslashes, "$$", non-ASCII and, where the engine's text
    // holds them, NULs.
    virtual std::vector<std::string> HostileTexts() const = 0;
    // Whether a deleted row stays in its table, marked, until the table is
    // packed (a DBF file), rather than going at once.
    virtual bool DeleteMarksRows() const { return false; }

    // Loads a dump file into the fresh database with the engine's own client
    // program, as a user would; false with what the program said when it
    // refuses the file, or when the engine has no dumps.
    virtual bool Reload(const std::string& path, std::string& error) = 0;
    // A table name that needs every kind of quoting the engine does, or ""
    // when the engine's names cannot hold one (a DBF file name).
    virtual std::string HostileTableName() const = 0;
    // A command that restarts the engine's server, or "" for an engine
    // without one.
    virtual std::string RestartCommand() const = 0;

    // -- what the tests of the engine's other object kinds need ---------------------
    // Each is asked only when the engine's capability bits offer the kind.

    // The error of a row a constraint of the kind refuses.
    virtual ExpectedError ViolationError(Violation kind) const = 0;
    // The error of creating a database that exists.
    virtual ExpectedError DuplicateDatabaseError() const = 0;
    // Fills the trigger's action so that each row inserted into its table
    // adds a row with the same ID and the NAME "seen" to the audit table (a
    // table like the tests' items table), making what the action calls.
    virtual bool PrepareTrigger(CSQLDB& db, const std::string& audit, DBTableTriggerInfo& trigger,
                                std::string& error) = 0;
    // A function named pszName of one integer argument that returns it doubled;
    // where the engine's functions are external objects, one whose object file
    // does not exist.
    virtual DBFunctionInfo SampleFunction(const char* pszName) const = 0;
    // A statement that makes a user type of the given (quoted) name.
    virtual std::string UserTypeStatement(const std::string& quotedName) const = 0;
    // The handler function of a new procedural language.
    virtual std::string LanguageHandler() const = 0;

    // -- the engine's type table -----------------------------------------------------
    // The values a column of the type is written with and read back as; none
    // where the type's values cannot be written as text. enumValues is
    // set to the value list a column of an enumeration type takes.
    virtual std::vector<TypeSample> TypeSamples(const std::string& typeName, std::string& enumValues) const = 0;
    // The table type (CDBTableDef::m_strKind) a table needs to hold a column
    // of every type of the type table, "" for the engine's default.
    virtual std::string TableTypeOfEveryType() const { return ""; }
    // The type code the catalog gives a column made with the code.
    virtual int TypeCodeReadBack(int nCode) const { return nCode; }
    // Whether a value left out of a row is NULL rather than blank.
    virtual bool HasNulls() const { return true; }
};

// The fixture of every engine, in the order of the suite's parameters.
std::unique_ptr<EngineFixture> MakeFixture(const std::string& name);
std::vector<std::string> EngineNames();

} // namespace conformance
