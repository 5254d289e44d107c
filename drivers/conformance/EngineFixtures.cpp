// The three engine fixtures of the conformance suite. The servers' fixtures
// make their databases through a CSQLDB of their own, connected to the
// server's maintenance database, so that the suite needs no client library.
#include "EngineFixture.h"

#include "base/Registry.h"
#include "testsupport/ServerLogin.h"
#include "testsupport/TestSupport.h"

#include <array>
#include <atomic>
#include <cstdio>
#include <map>
#include <unistd.h>
#include <sys/stat.h>

namespace conformance {
namespace {

// Type codes of the engines' type tables (the positions in each driver's
// table of types).
enum : int {
    PG_INTEGER = 11,
    PG_NUMERIC = 17,
    PG_VARCHAR = 26,
    PG_DATE = 6,
    MY_INTEGER = 9,
    MY_DECIMAL = 6,
    MY_VARCHAR = 23,
    MY_DATE = 4,
    XB_BINARY = 0,
    XB_CHAR = 1,
    XB_DATE = 3,
    XB_NUMERIC = 11,
};

// DBF_ERR_OPEN_TABLE of the Xbase table engine.
const int kXbaseOpenTable = 3002;

// A text as one word of a /bin/sh command line.
std::string ShellWord(const std::string& text)
{
    std::string word = "'";
    for (char c : text)
        word += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return word + "'";
}

// Runs a client program; false with what it wrote when it fails.
bool RunClient(const std::string& command, std::string& error)
{
    testsupport::TempDir folder;
    const std::string log = folder.file("client.log");
    if (testsupport::run(command + " >" + ShellWord(log) + " 2>&1") == 0)
        return true;
    error = command + ":\n" + testsupport::readFile(log);
    return false;
}

std::string UniqueName(const char* pszPrefix)
{
    static std::atomic<int> counter{0};
    return std::string(pszPrefix) + "_" + std::to_string(getpid()) + "_" + std::to_string(++counter);
}

bool RunStatement(CSQLDB& db, const std::string& sql, std::string& error)
{
    CDBQuery query;
    query.m_strSQL = sql.c_str();
    query.m_nOptions |= DBQUERY_CURRENT_DATABASE;
    if (!db.Query(query)) {
        error = sql + ": " + db.GetErrorMessage().GetString();
        return false;
    }
    if (query.m_pResult)
        db.FreeResult(query.m_pResult);
    return true;
}

const std::vector<std::string> kCommonHostile = {
    "O'Neil said 'hi'", "back`quote`", "back\\slash\\", "$$ dollar $$", "Zürich – ½ €", "--; DROP TABLE x",
};

// -- the servers -------------------------------------------------------------------------------

class ServerFixture : public EngineFixture {
public:
    // The type codes of the column kinds, in the order of ColumnKind.
    using TypeCodes = std::array<int, 4>;

    ServerFixture(int nType, testsupport::ServerSettings settings, TypeCodes codes)
        : m_nType(nType), m_server(std::move(settings)), m_codes(codes)
    {
    }

    int TypeCode(ColumnKind kind) const override { return m_codes[size_t(kind)]; }
    // The key is the primary key.
    int Attributes(ColumnKind kind) const override
    {
        return kind == ColumnKind::Key ? DBCOL_PRIMARY_KEY | DBCOL_NOT_NULL : 0;
    }

    bool Present() const override { return m_server.present; }

    bool Create(std::string& error) override
    {
        m_database = UniqueName("conform");
        SERVERID admin = ServerLogin(MaintenanceDatabase());
        m_admin.SetLoginInfo(admin);
        if (!m_admin.Connect()) {
            error = m_admin.GetErrorMessage().GetString();
            return false;
        }
        return RunStatement(m_admin, "CREATE DATABASE " + QuotedDatabase(), error);
    }

    void Drop() override
    {
        if (m_database.empty() || !m_admin.IsConnected())
            return;
        // After a server restart the first statement on the old connection
        // fails and the driver opens it again, so a failed drop is tried once
        // more before the database is left behind.
        std::string error;
        if (!RunStatement(m_admin, DropStatement(), error))
            RunStatement(m_admin, DropStatement(), error);
        m_admin.Close();
    }

    SERVERID Login() const override { return ServerLogin(m_database); }
    CString Database() const override { return m_database.c_str(); }

    std::string RestartCommand() const override { return m_server.restart; }

    SERVERID RefusedLogin() override
    {
        SERVERID login = ServerLogin(m_database);
        login.User = "no_such_account";
        login.Password = "not its password";
        return login;
    }

protected:
    SERVERID ServerLogin(const std::string& database) const
    {
        return testsupport::serverLogin(m_nType, m_server, database, "conformance server");
    }
    virtual std::string MaintenanceDatabase() const = 0;
    virtual std::string QuotedDatabase() const = 0;
    virtual std::string DropStatement() const = 0;

    int m_nType;
    testsupport::ServerSettings m_server;
    TypeCodes m_codes;
    std::string m_database;
    CSQLDB m_admin;
};

class PostgresFixture : public ServerFixture {
public:
    PostgresFixture()
        : ServerFixture(DBENGINE_POSTGRESQL, testsupport::postgres(), {PG_INTEGER, PG_VARCHAR, PG_NUMERIC, PG_DATE})
    {
    }
    const char* Name() const override { return "PostgreSQL"; }

    ExpectedError RefusedLoginError() const override { return {DBERROR_CONNECTION, 0, "08001"}; }
    ExpectedError MissingTableError() const override { return {DBERROR_STATEMENT, 0, "42P01"}; }

    // A PostgreSQL text holds no NUL.
    std::vector<std::string> HostileTexts() const override { return kCommonHostile; }
    std::string HostileTableName() const override { return "it's \"odd\" `t` $$ \\ é"; }

    ExpectedError ViolationError(Violation kind) const override
    {
        static const char* const kStates[] = {"23505", "23503", "23514"};
        return {DBERROR_STATEMENT, 0, kStates[int(kind)]};
    }
    ExpectedError DuplicateDatabaseError() const override { return {DBERROR_STATEMENT, 0, "42P04"}; }

    bool PrepareTrigger(CSQLDB& db, const std::string& audit, DBTableTriggerInfo& trigger, std::string& error) override
    {
        trigger.Function = "conform_audit";
        return RunStatement(db,
                            "CREATE FUNCTION conform_audit() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN "
                            "INSERT INTO \"" + audit + "\" (\"ID\", \"NAME\") VALUES (NEW.\"ID\", 'seen'); "
                            "RETURN NEW; END $$",
                            error);
    }
    DBFunctionInfo SampleFunction(const char* pszName) const override
    {
        DBFunctionInfo function;
        function.Name = pszName;
        function.ArgTypes = "integer";
        function.ReturnType = "integer";
        function.Language = "sql";
        function.Source = "SELECT $1 * 2";
        function.Flags = DBFUNC_SOURCE | DBFUNC_IMMUTABLE;
        return function;
    }
    std::string UserTypeStatement(const std::string& quotedName) const override
    {
        return "CREATE TYPE " + quotedName + " AS ENUM ('low', 'it''s high')";
    }
    std::string LanguageHandler() const override { return "plpgsql_call_handler"; }

    std::vector<TypeSample> TypeSamples(const std::string& type, std::string&) const override
    {
        static const std::map<std::string, std::vector<TypeSample>> kSamples = {
            {"bool", {{"t", ""}, {"f", ""}}},
            {"box", {{"(1,2),(0,0)", ""}}},
            {"bytea", {{"\\x00ff27", ""}}},
            {"char", {{"'", ""}}},
            {"cidr", {{"10.1.0.0/16", ""}}},
            {"circle", {{"<(1,2),3>", ""}}},
            {"date", {{"2024-02-29", ""}, {"0001-01-01", ""}, {"9999-12-31", ""}}},
            {"float4", {{"1.5", ""}, {"-3.4028235e+38", ""}}},
            {"float8", {{"-0.25", ""}, {"1.7976931348623157e+308", ""}}},
            {"inet", {{"192.168.0.1", ""}, {"::1", ""}}},
            {"int2", {{"-32768", ""}, {"32767", ""}}},
            {"integer", {{"-2147483648", ""}, {"2147483647", ""}}},
            {"int8", {{"-9223372036854775808", ""}, {"9223372036854775807", ""}}},
            {"interval", {{"1 day 02:03:04", ""}}},
            {"line", {{"{1,-1,0}", ""}}},
            {"lseg", {{"[(0,0),(1,1)]", ""}}},
            {"money", {{"-12.34", "-$12.34"}}},
            {"numeric", {{"1234567890123", ""}, {"-5", ""}}},
            {"oid", {{"4294967295", ""}}},
            {"path", {{"[(0,0),(1,1)]", ""}}},
            {"point", {{"(1.5,-2)", ""}}},
            {"polygon", {{"((0,0),(1,1),(1,0))", ""}}},
            {"text", {{"it's \\ $$ `q` \xc3\xa9", ""}}},
            {"time", {{"23:59:59.999999", ""}, {"00:00:00", ""}}},
            {"timetz", {{"12:00:00+02", ""}}},
            {"timestamp", {{"2024-02-29 12:34:56", ""}}},
            {"varchar", {{"O'Neil", ""}}},
            {"timestamptz", {{"2024-02-29 12:34:56+00", ""}}},
            {"uuid", {{"a0eebc99-9c0b-4ef8-bb6d-6bb9bd380a11", ""}}},
            {"json", {{"{\"a\": [1, \"it's\"]}", ""}}},
            {"jsonb", {{"{\"a\": [1, \"it's\"]}", ""}}},
            {"xml", {{"<a>it's</a>", ""}}},
            {"macaddr", {{"08:00:2b:01:02:03", ""}}},
        };
        const auto it = kSamples.find(type);
        return it == kSamples.end() ? std::vector<TypeSample>() : it->second;
    }

    bool Reload(const std::string& path, std::string& error) override
    {
        setenv("PGPASSWORD", m_server.password.c_str(), 1);
        return RunClient("psql -X -q -v ON_ERROR_STOP=1 -h " + ShellWord(m_server.host) + " -p " +
                             std::to_string(m_server.port) + " -U " + ShellWord(m_server.user) + " -d " +
                             ShellWord(m_database) + " -f " + ShellWord(path),
                         error);
    }

private:
    std::string MaintenanceDatabase() const override { return "postgres"; }
    std::string QuotedDatabase() const override { return "\"" + m_database + "\""; }
    std::string DropStatement() const override { return "DROP DATABASE IF EXISTS " + QuotedDatabase() + " WITH (FORCE)"; }
};

class MariaFixture : public ServerFixture {
public:
    MariaFixture()
        : ServerFixture(DBENGINE_MYSQL, testsupport::mariadb(), {MY_INTEGER, MY_VARCHAR, MY_DECIMAL, MY_DATE})
    {
    }
    const char* Name() const override { return "MariaDB"; }

    ExpectedError RefusedLoginError() const override { return {DBERROR_CONNECTION, 1045, "28000"}; }
    ExpectedError MissingTableError() const override { return {DBERROR_STATEMENT, 1146, "42S02"}; }

    std::vector<std::string> HostileTexts() const override
    {
        std::vector<std::string> texts = kCommonHostile;
        texts.push_back(std::string("nul\0inside", 10));
        return texts;
    }
    std::string HostileTableName() const override { return "it's \"odd\" `t` $$ é"; }

    ExpectedError ViolationError(Violation kind) const override
    {
        static const int kNumbers[] = {1062, 1452, 4025};
        return {DBERROR_STATEMENT, kNumbers[int(kind)], "23000"};
    }
    ExpectedError DuplicateDatabaseError() const override { return {DBERROR_STATEMENT, 1007, "HY000"}; }

    bool PrepareTrigger(CSQLDB&, const std::string& audit, DBTableTriggerInfo& trigger, std::string&) override
    {
        trigger.Function = ("INSERT INTO `" + audit + "` (`ID`, `NAME`) VALUES (NEW.`ID`, 'seen')").c_str();
        return true;
    }
    // The server's functions are shared libraries.
    DBFunctionInfo SampleFunction(const char* pszName) const override
    {
        DBFunctionInfo function;
        function.Name = pszName;
        function.ReturnType = "integer";
        function.ObjectFile = "conform_no_such_library.so";
        return function;
    }
    std::string UserTypeStatement(const std::string&) const override { return ""; }
    std::string LanguageHandler() const override { return ""; }

    std::vector<TypeSample> TypeSamples(const std::string& type, std::string& enumValues) const override
    {
        const std::string bytes("a\0'\\b\xff", 6);
        const std::string text = "it's \\ `q` \xc3\xa9";
        static const std::map<std::string, std::vector<TypeSample>> kSamples = {
            {"bigint", {{"-9223372036854775808", ""}, {"9223372036854775807", ""}}},
            {"blob", {{bytes, ""}}},
            {"char", {{"'", ""}}},
            {"double", {{"1.5", "1.50000"}, {"-12345678.12345", ""}}},
            {"date", {{"2024-02-29", ""}, {"1000-01-01", ""}, {"9999-12-31", ""}}},
            {"datetime", {{"2024-02-29 12:34:56", ""}}},
            {"decimal", {{"-99999999999.99", ""}, {"0.5", "0.50"}}},
            {"enum", {{"it's high", ""}}},
            {"float", {{"1.5", "1.50000"}}},
            {"integer", {{"-2147483648", ""}, {"2147483647", ""}}},
            {"longblob", {{bytes, ""}}},
            {"longtext", {{text, ""}}},
            {"mediumblob", {{bytes, ""}}},
            {"mediumint", {{"-8388608", ""}, {"8388607", ""}}},
            {"mediumtext", {{text, ""}}},
            {"set", {{"a,c", ""}}},
            {"smallint", {{"-32768", ""}, {"32767", ""}}},
            {"text", {{text, ""}}},
            {"time", {{"838:59:59", ""}, {"-01:00:00", ""}}},
            {"timestamp", {{"2024-02-29 12:34:56", ""}}},
            {"tinyblob", {{bytes, ""}}},
            {"tinyint", {{"-128", ""}, {"127", ""}}},
            {"tinytext", {{text, ""}}},
            {"varchar", {{"O'Neil `q` \\", ""}}},
            {"year", {{"2024", ""}, {"1901", ""}}},
        };
        if (type == "enum")
            enumValues = "'low','it''s high'";
        else if (type == "set")
            enumValues = "'a','b','c'";
        const auto it = kSamples.find(type);
        return it == kSamples.end() ? std::vector<TypeSample>() : it->second;
    }

    bool Reload(const std::string& path, std::string& error) override
    {
        testsupport::TempDir folder;
        const std::string options = folder.file("client.cnf");
        testsupport::writeFile(options, "[client]\nhost=" + m_server.host + "\nport=" + std::to_string(m_server.port) +
                                            "\nuser=" + m_server.user + "\npassword=" + m_server.password +
                                            "\ndefault-character-set=utf8mb4\n");
        chmod(options.c_str(), 0600);
        return RunClient("mariadb --defaults-file=" + ShellWord(options) + " " + ShellWord(m_database) + " < " +
                             ShellWord(path),
                         error);
    }

private:
    std::string MaintenanceDatabase() const override { return ""; }
    std::string QuotedDatabase() const override { return "`" + m_database + "`"; }
    std::string DropStatement() const override { return "DROP DATABASE IF EXISTS " + QuotedDatabase(); }
};

// -- a folder of DBF files ------------------------------------------------------------------------

constexpr const char* kInstallKey = "Software\\Tarnwick Software\\Ostrel\\220\\Info";

void SetInstallationFolder(const std::string& folder)
{
    HKEY hKey = nullptr;
    if (RegCreateKeyEx(HKEY_CURRENT_USER, kInstallKey, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &hKey, nullptr) !=
        ERROR_SUCCESS)
        return;
    if (folder.empty())
        RegDeleteValue(hKey, "Path");
    else
        RegSetValueEx(hKey, "Path", 0, REG_SZ, reinterpret_cast<const BYTE*>(folder.c_str()), DWORD(folder.size() + 1));
    RegCloseKey(hKey);
}

class XbaseFixture : public EngineFixture {
public:
    const char* Name() const override { return "Xbase"; }
    bool Present() const override { return true; }

    bool Create(std::string& error) override
    {
        m_dir = std::make_unique<testsupport::TempDir>();
        mkdir(m_dir->file("DATA").c_str(), 0755);
        const std::string folder = m_dir->file("tables");
        mkdir(folder.c_str(), 0755);
        testsupport::writeFile(ListPath(), "<?xml version =\"1.0\" encoding=\"ISO-8859-1\"?>\r\n\r\n<DATABASES>\r\n"
                                           " <DBINFO>\r\n  <DBNAME>Tables</DBNAME>\r\n  <DBFILENAME>" +
                                               folder + "</DBFILENAME>\r\n </DBINFO>\r\n</DATABASES>\r\n");
        SetInstallationFolder(m_dir->path());
        if (testsupport::readFile(ListPath()).empty()) {
            error = "the database list could not be written";
            return false;
        }
        return true;
    }

    void Drop() override
    {
        SetInstallationFolder("");
        m_dir.reset();
    }

    SERVERID Login() const override
    {
        SERVERID login;
        login.Type = DBENGINE_XBASE;
        login.ServerName = "conformance folders";
        return login;
    }
    CString Database() const override { return "Tables"; }

    // Without its database list the engine has nothing to connect to.
    SERVERID RefusedLogin() override
    {
        std::remove(ListPath().c_str());
        return Login();
    }
    ExpectedError RefusedLoginError() const override { return {DBERROR_CONNECTION, 0, ""}; }
    ExpectedError MissingTableError() const override { return {DBERROR_FILE, kXbaseOpenTable, ""}; }

    int TypeCode(ColumnKind kind) const override
    {
        static const int kCodes[] = {XB_NUMERIC, XB_CHAR, XB_NUMERIC, XB_DATE};
        return kCodes[size_t(kind)];
    }
    int Attributes(ColumnKind) const override { return 0; }  // a DBF file has no keys
    // A new table's code page is 437, which holds no en dash and no euro sign.
    std::vector<std::string> HostileTexts() const override
    {
        std::vector<std::string> texts = kCommonHostile;
        texts[4] = "Zürich ½ ß";
        return texts;
    }
    bool DeleteMarksRows() const override { return true; }
    std::string HostileTableName() const override { return ""; }
    std::string RestartCommand() const override { return ""; }
    bool Reload(const std::string&, std::string& error) override
    {
        error = "a folder of DBF files has no dumps";
        return false;
    }

    // A folder of DBF files has none of the other object kinds.
    ExpectedError ViolationError(Violation) const override { return {DBERROR_NONE, 0, ""}; }
    // A name registered already is the driver's own refusal.
    ExpectedError DuplicateDatabaseError() const override { return {DBERROR_STATEMENT, 0, ""}; }
    bool PrepareTrigger(CSQLDB&, const std::string&, DBTableTriggerInfo&, std::string& error) override
    {
        error = "a DBF file has no triggers";
        return false;
    }
    DBFunctionInfo SampleFunction(const char*) const override { return DBFunctionInfo(); }
    std::string UserTypeStatement(const std::string&) const override { return ""; }
    std::string LanguageHandler() const override { return ""; }

    // Binary, general and picture fields hold what other programs put there.
    std::vector<TypeSample> TypeSamples(const std::string& type, std::string&) const override
    {
        static const std::map<std::string, std::vector<TypeSample>> kSamples = {
            {"char", {{"O'Neil \\ `q` \xc2\xbd", ""}}},
            {"currency", {{"12.34", ""}}},
            {"date", {{"2024-02-29", ""}, {"0100-01-01", ""}, {"9999-12-31", ""}}},
            {"datetime", {{"2024-02-29 12:34:56", ""}, {"2024-02-29", "2024-02-29 00:00:00"}}},
            {"double", {{"42", ""}, {"-7", ""}}},
            {"float", {{"42", ""}}},
            {"integer", {{"2147483647", ""}, {"-2147483647", ""}}},
            {"logical", {{"T", ""}, {"F", ""}}},
            {"memo", {{"a memo: it's \\ `q` $$ \xc3\x9f", ""}}},
            {"numeric", {{"-12345.67", ""}, {"0.50", ""}}},
        };
        const auto it = kSamples.find(type);
        return it == kSamples.end() ? std::vector<TypeSample>() : it->second;
    }
    std::string TableTypeOfEveryType() const override { return "Visual FoxPro"; }
    // A binary field is a character field whose bytes are not converted.
    int TypeCodeReadBack(int nCode) const override { return nCode == XB_BINARY ? XB_CHAR : nCode; }
    // A field left out of a new record is blank.
    bool HasNulls() const override { return false; }

private:
    std::string ListPath() const { return m_dir->file("DATA/Vossel.XML"); }

    std::unique_ptr<testsupport::TempDir> m_dir;
};

} // namespace

std::vector<std::string> EngineNames() { return {"PostgreSQL", "MariaDB", "Xbase"}; }

std::unique_ptr<EngineFixture> MakeFixture(const std::string& name)
{
    if (name == "PostgreSQL")
        return std::make_unique<PostgresFixture>();
    if (name == "MariaDB")
        return std::make_unique<MariaFixture>();
    return std::make_unique<XbaseFixture>();
}

} // namespace conformance
