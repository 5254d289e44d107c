#include "base/UserFiles.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <vector>

namespace {

bool WriteAll(int fd, const char* data, size_t size)
{
    while (size > 0) {
        ssize_t n = write(fd, data, size);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        data += n;
        size -= size_t(n);
    }
    return true;
}

// The rename or link itself lasts only once the folder is on disk.
void SyncFolderOf(const std::string& path)
{
    const size_t slash = path.rfind('/');
    const std::string folder = slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
    int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        fsync(fd);
        close(fd);
    }
}

} // namespace

std::string UserHomeFolder()
{
    if (const char* home = getenv("HOME"); home && *home)
        return home;
    if (struct passwd* pw = getpwuid(getuid()); pw && pw->pw_dir)
        return pw->pw_dir;
    return "/tmp";
}

std::string UserSettingsFolder()
{
    const char* config = getenv("XDG_CONFIG_HOME");
    std::string base = config && config[0] == '/' ? config : UserHomeFolder() + "/.config";
    return base + "/ostrel";
}

bool MakeFolderPath(const std::string& path)
{
    struct stat st;
    if (stat(path.c_str(), &st) == 0)
        return S_ISDIR(st.st_mode);
    for (size_t i = 1; i <= path.size(); ++i) {
        if (i < path.size() && path[i] != '/')
            continue;
        std::string prefix = path.substr(0, i);
        if (mkdir(prefix.c_str(), 0700) != 0 && errno != EEXIST)
            return false;
    }
    return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

int WriteFileAtomically(const std::string& path, const void* data, size_t size, AtomicPlacement placement,
                        void (*afterFirstHalf)())
{
    std::vector<char> temp;
    int fd = -1;
    if (placement == AtomicPlacement::Replace) {
        const std::string name = path + ".tmp";
        temp.assign(name.begin(), name.end());
        temp.push_back('\0');
        fd = open(temp.data(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    } else {
        const std::string pattern = path + ".XXXXXX";
        temp.assign(pattern.begin(), pattern.end());
        temp.push_back('\0');
        fd = mkostemp(temp.data(), O_CLOEXEC);  // mode 0600
    }
    if (fd < 0)
        return errno;

    const char* bytes = static_cast<const char*>(data);
    const size_t half = size / 2;
    bool ok = WriteAll(fd, bytes, half);
    if (ok && afterFirstHalf)
        afterFirstHalf();
    ok = ok && WriteAll(fd, bytes + half, size - half) && fsync(fd) == 0;
    int error = ok ? 0 : errno;
    if (close(fd) != 0 && ok) {
        ok = false;
        error = errno;
    }
    if (ok) {
        // link() refuses an existing name where rename() would replace it.
        const int placed = placement == AtomicPlacement::Replace ? rename(temp.data(), path.c_str())
                                                                 : link(temp.data(), path.c_str());
        if (placed != 0) {
            ok = false;
            error = errno;
        }
    }
    if (!ok || placement == AtomicPlacement::KeepExisting)
        unlink(temp.data());
    if (!ok)
        return error != 0 ? error : EIO;  // a write that wrote nothing leaves no errno
    SyncFolderOf(path);
    return 0;
}
