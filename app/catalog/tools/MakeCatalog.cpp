// ostrel-make-catalog SCRIPT CATALOG
//
// Builds the catalog the program is installed with from its SQL script: runs
// the script into a new SQLite 3 file, checks the result with the catalog
// class itself (the same table and version check the program makes when it
// opens the file), and only then puts it in place. The file is made with mode
// 0600 from the start: it will hold the user's servers.
//
// A catalog that fails to build leaves the previous one untouched.
#include "catalog/SystemCatalog.h"

#include <sqlite3.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

int Fail(const std::string& message)
{
    fprintf(stderr, "ostrel-make-catalog: %s\n", message.c_str());
    return 1;
}

bool MakeFolders(const std::string& path)
{
    for (size_t i = 1; i <= path.size(); ++i) {
        if (i < path.size() && path[i] != '/')
            continue;
        if (mkdir(path.substr(0, i).c_str(), 0755) != 0 && errno != EEXIST)
            return false;
    }
    return true;
}

// Runs the whole script as one transaction into the (empty) file.
std::string RunScript(const std::string& file, const std::string& script)
{
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        std::string error = db ? sqlite3_errmsg(db) : "out of memory";
        sqlite3_close(db);
        return error;
    }
    std::string error;
    char* message = nullptr;
    std::string text = "BEGIN;\n" + script + "\n;COMMIT;";
    if (sqlite3_exec(db, text.c_str(), nullptr, nullptr, &message) != SQLITE_OK)
        error = message ? message : sqlite3_errmsg(db);
    sqlite3_free(message);
    sqlite3_close(db);
    return error;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3)
        return Fail("usage: ostrel-make-catalog SCRIPT CATALOG");
    const std::string scriptPath = argv[1];
    const std::string target = argv[2];

    std::ifstream in(scriptPath, std::ios::binary);
    if (!in)
        return Fail("cannot read " + scriptPath + ": " + strerror(errno));
    std::stringstream script;
    script << in.rdbuf();

    std::string folder = target.substr(0, target.rfind('/') == std::string::npos ? 0 : target.rfind('/'));
    if (!folder.empty() && !MakeFolders(folder))
        return Fail("cannot make the folder " + folder + ": " + strerror(errno));

    // An empty file is an empty SQLite database; mkstemp makes it 0600.
    std::string temp = target + ".XXXXXX";
    std::vector<char> name(temp.begin(), temp.end());
    name.push_back('\0');
    int fd = mkstemp(name.data());
    if (fd < 0)
        return Fail("cannot write next to " + target + ": " + strerror(errno));
    close(fd);
    temp = name.data();

    std::string error = RunScript(temp, script.str());
    if (error.empty()) {
        CSystemCatalog catalog;
        if (!catalog.Open(CATALOG_VERSION_CURRENT, temp.c_str()))
            error = std::string("the result does not open as a catalog: ") + catalog.GetErrorMessage().GetString();
    }
    if (error.empty() && rename(temp.c_str(), target.c_str()) != 0)
        error = "cannot put the catalog in place as " + target + ": " + strerror(errno);
    if (!error.empty()) {
        unlink(temp.c_str());
        return Fail(scriptPath + ": " + error);
    }
    return 0;
}
