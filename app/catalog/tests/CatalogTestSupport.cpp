#include "CatalogTestSupport.h"

#include <sqlite3.h>

#include <cstdlib>
#include <fstream>
#include <pwd.h>
#include <sstream>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace catalogtest {

CString Tricky(const char* tag)
{
    CString text;
    text.Format("%s: O'Neil's \"Café\" 100%% %%s %%d \\ Grüße ŝ €", tag);
    return text;
}

std::string FileBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

bool Contains(const std::string& haystack, const CString& needle)
{
    return haystack.find(needle.str()) != std::string::npos;
}

namespace {

sqlite3* OpenRaw(const std::string& file)
{
    sqlite3* db = nullptr;
    EXPECT_EQ(sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK) << file;
    return db;
}

} // namespace

void RawExec(const std::string& file, const std::string& sql)
{
    sqlite3* db = OpenRaw(file);
    char* error = nullptr;
    EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "") << "\n" << sql;
    sqlite3_free(error);
    sqlite3_close(db);
}

std::vector<std::string> RawColumn(const std::string& file, const std::string& sql)
{
    std::vector<std::string> values;
    sqlite3* db = OpenRaw(file);
    sqlite3_stmt* statement = nullptr;
    EXPECT_EQ(sqlite3_prepare_v2(db, sql.c_str(), -1, &statement, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    while (statement && sqlite3_step(statement) == SQLITE_ROW) {
        auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
        values.emplace_back(text ? text : "<null>");
    }
    sqlite3_finalize(statement);
    sqlite3_close(db);
    return values;
}

int RawCount(const std::string& file, const std::string& sql)
{
    std::vector<std::string> values = RawColumn(file, sql);
    return values.empty() ? -1 : atoi(values.front().c_str());
}

int RunAsNobody(const std::function<int()>& body)
{
    struct passwd* nobody = getpwnam("nobody");
    if (!nobody)
        return -1;
    pid_t child = fork();
    if (child < 0)
        return -1;
    if (child == 0) {
        if (setgid(nobody->pw_gid) != 0 || setuid(nobody->pw_uid) != 0)
            _exit(125);
        _exit(body());
    }
    int status = 0;
    if (waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) == 125)
        return -1;
    return WEXITSTATUS(status);
}

void CatalogTest::SetUp()
{
    m_file = CopyShipped("catalog.ddb");
    UseConfigFolder(m_dir.file("config"));
    ASSERT_TRUE(m_catalog.Open(CATALOG_VERSION_CURRENT, m_file.c_str())) << m_catalog.GetErrorMessage();
}

void CatalogTest::TearDown()
{
    m_catalog.Close();
}

std::string CatalogTest::CopyShipped(const std::string& name)
{
    std::string path = m_dir.file(name);
    std::ofstream(path, std::ios::binary) << FileBytes(OSTREL_SHIPPED_CATALOG);
    chmod(path.c_str(), 0600);
    return path;
}

void CatalogTest::UseConfigFolder(const std::string& folder)
{
    m_config = folder;
    setenv("OSTREL_CONFIG_DIR", folder.c_str(), 1);
}

} // namespace catalogtest
