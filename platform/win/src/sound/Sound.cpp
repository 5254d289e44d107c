// PlaySound and the sound player: finding the sound (a system sound of the
// desktop's theme, a file, a resource, a WAV in memory), starting the
// player by fork and exec with an argument vector, and a watcher thread per
// sound that reaps the player (and starts it again for a loop).
#include "win/Sound.h"

#include "base/Library.h"
#include "base/Resources.h"
#include "win/MessageBox.h"

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <mutex>
#include <signal.h>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace win::sound {

namespace {

bool IsFile(const std::string& path)
{
    struct stat st;
    return !path.empty() && ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

std::string FindOnPath(const std::string& name)
{
    const char* path = std::getenv("PATH");
    std::string all = path ? path : "/usr/bin:/bin";
    size_t at = 0;
    while (at <= all.size()) {
        size_t end = all.find(':', at);
        std::string dir = all.substr(at, end == std::string::npos ? std::string::npos : end - at);
        if (!dir.empty()) {
            std::string full = dir + "/" + name;
            if (::access(full.c_str(), X_OK) == 0 && IsFile(full))
                return full;
        }
        if (end == std::string::npos)
            break;
        at = end + 1;
    }
    return {};
}

// The file of a system sound in the desktop's theme.
std::string ThemeSound(const std::string& name)
{
    std::vector<std::string> dirs;
    if (const char* home = std::getenv("XDG_DATA_HOME"))
        dirs.push_back(home);
    else if (const char* h = std::getenv("HOME"))
        dirs.push_back(std::string(h) + "/.local/share");
    std::string data = std::getenv("XDG_DATA_DIRS") ? std::getenv("XDG_DATA_DIRS") : "/usr/local/share:/usr/share";
    size_t at = 0;
    while (at <= data.size()) {
        size_t end = data.find(':', at);
        dirs.push_back(data.substr(at, end == std::string::npos ? std::string::npos : end - at));
        if (end == std::string::npos)
            break;
        at = end + 1;
    }
    for (const std::string& dir : dirs)
        for (const char* ext : {".oga", ".ogg", ".wav"}) {
            std::string path = dir + "/sounds/freedesktop/stereo/" + name + ext;
            if (IsFile(path))
                return path;
        }
    return {};
}

std::string AliasSound(const std::string& alias)
{
    struct Entry {
        const char* alias;
        const char* theme;
    };
    static const Entry map[] = {
        {"SystemAsterisk", "dialog-information"}, {"SystemExclamation", "dialog-warning"},
        {"SystemHand", "dialog-error"},           {"SystemQuestion", "dialog-question"},
        {"SystemDefault", "bell"},                {".Default", "bell"},
        {"SystemStart", "service-login"},         {"SystemExit", "service-logout"},
        {"MenuCommand", "button-pressed"},        {"MenuPopup", "menu-popup"},
        {"MailBeep", "message-new-email"},        {"SystemNotification", "message"},
    };
    for (const Entry& e : map)
        if (strcasecmp(e.alias, alias.c_str()) == 0)
            return ThemeSound(e.theme);
    return {};
}

// What is playing: the player's process and the generation of the request
// (a new sound or a stop makes the watcher of an older one let go).
std::mutex lock;
pid_t current = -1;
std::atomic<unsigned> generation{0};
std::string memoryFile;  // the temporary copy of the last SND_MEMORY / SND_RESOURCE sound

pid_t Spawn(const std::string& program, const std::string& file)
{
    // Everything the child needs is made before the fork.
    std::vector<std::string> args{program, file};
    std::vector<char*> argv;
    for (std::string& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = ::fork();
    if (pid == 0) {
        int null = ::open("/dev/null", O_RDWR);
        if (null >= 0) {
            ::dup2(null, 0);
            ::dup2(null, 1);
            ::dup2(null, 2);
        }
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    return pid;
}

void StopLocked()
{
    ++generation;
    if (current > 0)
        ::kill(current, SIGTERM);
    current = -1;
}

bool Start(const std::string& file, bool loop)
{
    const std::string program = PlayerProgram();
    if (program.empty())
        return false;
    // aplay reads WAV files only.
    if (program.size() >= 5 && program.compare(program.size() - 5, 5, "aplay") == 0 &&
        (file.size() < 4 || strcasecmp(file.c_str() + file.size() - 4, ".wav") != 0))
        return false;
    std::lock_guard<std::mutex> guard(lock);
    StopLocked();
    const unsigned mine = generation;
    pid_t pid = Spawn(program, file);
    if (pid < 0)
        return false;
    current = pid;
    std::thread([pid, mine, loop, program, file]() mutable {
        for (;;) {
            int status = 0;
            while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
            }
            std::lock_guard<std::mutex> g(lock);
            if (generation != mine) {
                return;
            }
            if (!loop) {
                current = -1;
                return;
            }
            pid = Spawn(program, file);
            if (pid < 0) {
                current = -1;
                return;
            }
            current = pid;
        }
    }).detach();
    return true;
}

// A private temporary file holding `size` bytes of a WAV sound.
std::string KeepInFile(const void* data, size_t size)
{
    const char* tmp = std::getenv("TMPDIR");
    std::string path = std::string(tmp && *tmp ? tmp : "/tmp") + "/ostrel-sound-XXXXXX.wav";
    std::vector<char> name(path.begin(), path.end());
    name.push_back('\0');
    int fd = ::mkstemps(name.data(), 4);
    if (fd < 0)
        return {};
    const char* p = static_cast<const char*>(data);
    size_t left = size;
    while (left > 0) {
        ssize_t n = ::write(fd, p, left);
        if (n <= 0) {
            ::close(fd);
            ::unlink(name.data());
            return {};
        }
        p += n;
        left -= static_cast<size_t>(n);
    }
    ::close(fd);
    if (!memoryFile.empty())
        ::unlink(memoryFile.c_str());
    memoryFile = name.data();
    return memoryFile;
}

size_t WavSize(const uint8_t* p)
{
    if (std::memcmp(p, "RIFF", 4) != 0 || std::memcmp(p + 8, "WAVE", 4) != 0)
        return 0;
    const uint32_t n = static_cast<uint32_t>(p[4]) | (static_cast<uint32_t>(p[5]) << 8) |
                       (static_cast<uint32_t>(p[6]) << 16) | (static_cast<uint32_t>(p[7]) << 24);
    return static_cast<size_t>(n) + 8;
}

} // namespace

std::string PlayerProgram()
{
    if (const char* named = std::getenv("OSTREL_SOUND_PLAYER"); named && *named)
        return ::access(named, X_OK) == 0 ? std::string(named) : std::string();
    for (const char* name : {"paplay", "pw-play", "aplay"}) {
        std::string found = FindOnPath(name);
        if (!found.empty())
            return found;
    }
    return {};
}

bool Playing()
{
    std::lock_guard<std::mutex> guard(lock);
    return current > 0;
}

} // namespace win::sound

using namespace win::sound;

BOOL PlaySound(LPCSTR pszSound, HMODULE hmod, DWORD fdwSound)
{
    if (!pszSound || (fdwSound & SND_PURGE)) {
        std::lock_guard<std::mutex> guard(lock);
        StopLocked();
        return TRUE;
    }
    if ((fdwSound & SND_NOSTOP) && Playing())
        return FALSE;
    const bool loop = (fdwSound & SND_LOOP) && (fdwSound & SND_ASYNC);
    std::string file;
    if ((fdwSound & SND_RESOURCE) == SND_RESOURCE) {
        HRSRC res = FindResource(hmod, pszSound, "WAVE");
        if (!res)
            return FALSE;
        HGLOBAL data = LoadResource(hmod, res);
        const auto* bytes = static_cast<const uint8_t*>(LockResource(data));
        const DWORD size = SizeofResource(hmod, res);
        if (!bytes || size < 12)
            return FALSE;
        std::lock_guard<std::mutex> guard(lock);
        file = KeepInFile(bytes, size);
    } else if (fdwSound & SND_MEMORY) {
        const auto* bytes = reinterpret_cast<const uint8_t*>(pszSound);
        const size_t size = WavSize(bytes);
        if (!size)
            return FALSE;
        std::lock_guard<std::mutex> guard(lock);
        file = KeepInFile(bytes, size);
    } else if ((fdwSound & SND_ALIAS_ID) == SND_ALIAS_ID) {
        return FALSE;  // no alias ids here
    } else {
        const std::string name = pszSound;
        if (!(fdwSound & SND_ALIAS) && IsFile(name))
            file = name;
        else if (!(fdwSound & SND_FILENAME))
            file = AliasSound(name);
        if (file.empty() && !(fdwSound & SND_NODEFAULT))
            file = AliasSound("SystemDefault");
    }
    if (file.empty())
        return FALSE;
    return Start(file, loop) ? TRUE : FALSE;
}

BOOL sndPlaySound(LPCSTR lpszSound, UINT fuSound)
{
    return PlaySound(lpszSound, nullptr, fuSound);
}
