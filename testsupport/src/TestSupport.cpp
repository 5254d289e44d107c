#include "testsupport/TestSupport.h"

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <sys/wait.h>
#include <unistd.h>

namespace testsupport {

static std::string env(const char* name)
{
    const char* v = std::getenv(name);
    return v ? v : "";
}

static ServerSettings fromEnv(const char* prefix)
{
    auto var = [&](const char* name) { return env((std::string(prefix) + name).c_str()); };
    ServerSettings s;
    s.host = var("HOST");
    s.port = std::atoi(var("PORT").c_str());
    s.user = var("USER");
    s.password = var("PASSWORD");
    s.socket = var("SOCKET");
    s.restart = var("RESTART");
    s.present = !s.host.empty() && s.port > 0;
    return s;
}

ServerSettings postgres() { return fromEnv("OSTREL_PG_"); }
ServerSettings mariadb() { return fromEnv("OSTREL_MY_"); }

// scripts/test starts the servers itself and says so; under it (and under CI)
// a test that finds no server has found a fault, not a machine without one.
bool serversRequired() { return !env("CI").empty() || env("OSTREL_SERVERS_REQUIRED") == "1"; }

std::string missingServerMessage(const char* which)
{
    return std::string("no ") + which +
           " server was given to this test (run it through scripts/test, which starts one)";
}

int run(const std::string& command)
{
    int status = std::system(command.c_str());
    if (status == -1)
        return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

std::string capture(const std::string& command)
{
    std::string out;
    FILE* p = popen(command.c_str(), "r");
    if (!p)
        return out;
    std::array<char, 4096> buf;
    size_t n;
    while ((n = fread(buf.data(), 1, buf.size(), p)) > 0)
        out.append(buf.data(), n);
    pclose(p);
    return out;
}

TempDir::TempDir()
{
    std::string tmpl = (std::filesystem::temp_directory_path() / "ostrel-test-XXXXXX").string();
    if (!mkdtemp(tmpl.data()))
        throw std::runtime_error("cannot create a temporary folder");
    m_path = tmpl;
}

TempDir::~TempDir()
{
    std::error_code ec;
    std::filesystem::remove_all(m_path, ec);
}

std::string readFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

void writeFile(const std::string& path, const std::string& bytes)
{
    std::ofstream(path, std::ios::binary) << bytes;
}

} // namespace testsupport
