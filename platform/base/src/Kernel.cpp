// The kernel calls over POSIX. Paths come in through NativePath; errno
// becomes the nearest Windows error code.
#include "base/Kernel.h"
#include "base/Library.h"
#include "base/Path.h"
#include "base/String.h"

#include <fcntl.h>
#include <pwd.h>
#include <sched.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>
#include <vector>

namespace {

DWORD errorFromErrno(int error)
{
    switch (error) {
    case 0: return ERROR_SUCCESS;
    case ENOENT: return ERROR_FILE_NOT_FOUND;
    case ENOTDIR: return ERROR_PATH_NOT_FOUND;
    case EACCES:
    case EPERM:
    case EISDIR: return ERROR_ACCESS_DENIED;
    case EROFS: return ERROR_WRITE_PROTECT;
    case EEXIST: return ERROR_ALREADY_EXISTS;
    case ENOTEMPTY: return ERROR_DIR_NOT_EMPTY;
    case ENOSPC:
    case EDQUOT: return ERROR_DISK_FULL;
    case EMFILE:
    case ENFILE: return ERROR_TOO_MANY_OPEN_FILES;
    case ENOMEM: return ERROR_NOT_ENOUGH_MEMORY;
    case ENAMETOOLONG: return ERROR_INVALID_NAME;
    case EXDEV: return ERROR_NOT_SAME_DEVICE;
    case EBUSY:
    case ETXTBSY: return ERROR_SHARING_VIOLATION;
    case EINVAL: return ERROR_INVALID_PARAMETER;
    default: return ERROR_GEN_FAILURE;
    }
}

BOOL failWithErrno()
{
    SetLastError(errorFromErrno(errno));
    return FALSE;
}

// A missing file whose folder is missing too is a missing path on Windows.
DWORD errorForMissing(const CString& path)
{
    CString folder = PathFolder(path);
    struct stat st;
    if (!folder.IsEmpty() && stat(folder, &st) != 0)
        return ERROR_PATH_NOT_FOUND;
    return ERROR_FILE_NOT_FOUND;
}

BOOL failForPath(const CString& path)
{
    int error = errno;
    SetLastError(error == ENOENT ? errorForMissing(path) : errorFromErrno(error));
    return FALSE;
}

// The Windows convention for filling a caller's buffer with text: the length
// without the terminator when it fits, the size needed with it when not.
DWORD answerText(const std::string& text, LPSTR buffer, DWORD size)
{
    if (!buffer || text.size() + 1 > size)
        return DWORD(text.size() + 1);
    memcpy(buffer, text.c_str(), text.size() + 1);
    return DWORD(text.size());
}

std::mutex& environmentLock()
{
    static std::mutex lock;
    return lock;
}

std::string environmentValue(const char* name, bool* found = nullptr)
{
    std::lock_guard<std::mutex> guard(environmentLock());
    const char* v = getenv(name);
    if (found)
        *found = v != nullptr;
    return v ? v : "";
}

std::string currentDirectory()
{
    std::vector<char> buffer(PATH_MAX);
    while (!getcwd(buffer.data(), buffer.size())) {
        if (errno != ERANGE)
            return {};
        buffer.resize(buffer.size() * 2);
    }
    return buffer.data();
}

// GetFullPathName works on the name alone; the file system is asked only
// for the case of names that exist.
std::string absolutePath(const char* name) { return PathAbsolute(NativePath(name)).str(); }

void setFilePart(LPSTR buffer, DWORD length, DWORD size, LPSTR* filePart)
{
    if (!filePart)
        return;
    *filePart = nullptr;
    if (!buffer || length >= size)
        return;
    char* slash = strrchr(buffer, '/');
    if (slash && slash[1])
        *filePart = slash + 1;
}

bool exists(const std::string& path)
{
    struct stat st;
    return stat(path.c_str(), &st) == 0;
}

bool isReadOnly(const struct stat& st) { return (st.st_mode & S_IWUSR) == 0; }

// Copies the contents, the permissions and the modification time; the target
// is created exclusively when it must not already exist.
BOOL copyFileContents(const CString& from, const CString& to, bool failIfExists)
{
    int in = open(from, O_RDONLY | O_CLOEXEC);
    if (in < 0)
        return failForPath(from);
    struct stat st;
    if (fstat(in, &st) != 0) {
        close(in);
        return failWithErrno();
    }
    if (S_ISDIR(st.st_mode)) {
        close(in);
        SetLastError(ERROR_ACCESS_DENIED);
        return FALSE;
    }
    // Copying a file onto itself would truncate it before reading it.
    struct stat target;
    if (stat(to, &target) == 0) {
        if (failIfExists) {
            close(in);
            SetLastError(ERROR_FILE_EXISTS);
            return FALSE;
        }
        if (target.st_dev == st.st_dev && target.st_ino == st.st_ino) {
            close(in);
            SetLastError(ERROR_SHARING_VIOLATION);
            return FALSE;
        }
        if (S_ISDIR(target.st_mode)) {
            close(in);
            SetLastError(ERROR_ACCESS_DENIED);
            return FALSE;
        }
    }
    int flags = O_WRONLY | O_CREAT | O_CLOEXEC | (failIfExists ? O_EXCL : O_TRUNC);
    int out = open(to, flags, st.st_mode & 07777);
    if (out < 0) {
        int error = errno;
        close(in);
        errno = error;
        if (error == EEXIST) {
            SetLastError(ERROR_FILE_EXISTS);
            return FALSE;
        }
        return failForPath(to);
    }
    char buffer[64 * 1024];
    bool ok = true;
    for (;;) {
        ssize_t n = read(in, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            ok = n == 0;
            break;
        }
        for (ssize_t done = 0; done < n;) {
            ssize_t w = write(out, buffer + done, size_t(n - done));
            if (w < 0 && errno == EINTR)
                continue;
            if (w <= 0) {
                ok = false;
                break;
            }
            done += w;
        }
        if (!ok)
            break;
    }
    int error = errno;
    if (ok) {
        fchmod(out, st.st_mode & 07777);
        struct timespec times[2] = {st.st_atim, st.st_mtim};
        futimens(out, times);
    }
    if (close(out) != 0 && ok) {
        ok = false;
        error = errno;
    }
    close(in);
    if (!ok) {
        SetLastError(errorFromErrno(error));
        return FALSE;
    }
    SetLastError(ERROR_SUCCESS);
    return TRUE;
}

std::atomic<DWORD64 (*)()> g_tickSource{nullptr};

DWORD64 monotonicNanoseconds()
{
    struct timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return DWORD64(ts.tv_sec) * 1000000000u + DWORD64(ts.tv_nsec);
}

std::string userName()
{
    struct passwd pw;
    struct passwd* found = nullptr;
    std::vector<char> buffer(16384);
    if (getpwuid_r(geteuid(), &pw, buffer.data(), buffer.size(), &found) == 0 && found && found->pw_name)
        return found->pw_name;
    for (const char* name : {"USER", "LOGNAME"}) {
        std::string v = environmentValue(name);
        if (!v.empty())
            return v;
    }
    return "user";
}

std::string computerName()
{
    char host[256] = {};
    if (gethostname(host, sizeof host - 1) != 0 || !host[0])
        strcpy(host, "localhost");
    std::string name(host, strcspn(host, "."));
    if (name.size() > MAX_COMPUTERNAME_LENGTH)
        name.resize(MAX_COMPUTERNAME_LENGTH);
    for (char& c : name)
        if (c >= 'a' && c <= 'z')
            c = char(c - 'a' + 'A');
    return name;
}

// One argument quoted so that the Windows command-line splitter gives it
// back: backslashes are literal except before a quote.
std::string quoteArgument(const std::string& arg)
{
    if (!arg.empty() && arg.find_first_of(" \t\n\v\"") == std::string::npos)
        return arg;
    std::string out = "\"";
    size_t backslashes = 0;
    for (char c : arg) {
        if (c == '\\') {
            ++backslashes;
            continue;
        }
        if (c == '"')
            out.append(backslashes * 2 + 1, '\\');
        else
            out.append(backslashes, '\\');
        backslashes = 0;
        out += c;
    }
    out.append(backslashes * 2, '\\');
    out += '"';
    return out;
}

struct SystemMessage {
    DWORD code;
    const char* text;
};

// The texts of the codes the platform sets, in plain English.
const SystemMessage kSystemMessages[] = {
    {ERROR_SUCCESS, "The operation completed successfully."},
    {ERROR_FILE_NOT_FOUND, "The system cannot find the file specified."},
    {ERROR_PATH_NOT_FOUND, "The system cannot find the path specified."},
    {ERROR_TOO_MANY_OPEN_FILES, "The system cannot open the file: too many files are open."},
    {ERROR_ACCESS_DENIED, "Access is denied."},
    {ERROR_INVALID_HANDLE, "The handle is invalid."},
    {ERROR_NOT_ENOUGH_MEMORY, "Not enough memory is available to process this command."},
    {ERROR_BAD_FORMAT, "The file is not in the format the program expects."},
    {ERROR_INVALID_DATA, "The data is invalid."},
    {ERROR_OUTOFMEMORY, "Not enough memory is available to complete this operation."},
    {ERROR_WRITE_PROTECT, "The media is write protected."},
    {ERROR_NOT_SAME_DEVICE, "The system cannot move the file to a different disk drive."},
    {ERROR_GEN_FAILURE, "A device attached to the system is not functioning."},
    {ERROR_SHARING_VIOLATION, "The process cannot access the file because it is being used by another process."},
    {ERROR_LOCK_VIOLATION,
     "The process cannot access the file because another process has locked a portion of the file."},
    {ERROR_HANDLE_EOF, "Reached the end of the file."},
    {ERROR_HANDLE_DISK_FULL, "The disk is full."},
    {ERROR_NOT_SUPPORTED, "The request is not supported."},
    {ERROR_FILE_EXISTS, "The file exists."},
    {ERROR_INVALID_PARAMETER, "The parameter is incorrect."},
    {ERROR_BUFFER_OVERFLOW, "The file name is too long."},
    {ERROR_DISK_FULL, "There is not enough space on the disk."},
    {ERROR_CALL_NOT_IMPLEMENTED, "This function is not supported on this system."},
    {ERROR_INSUFFICIENT_BUFFER, "The data area passed to a system call is too small."},
    {ERROR_INVALID_NAME, "The file name, folder name, or volume label syntax is incorrect."},
    {ERROR_MOD_NOT_FOUND, "The specified module could not be found."},
    {ERROR_PROC_NOT_FOUND, "The specified procedure could not be found."},
    {ERROR_DIR_NOT_EMPTY, "The directory is not empty."},
    {ERROR_BAD_PATHNAME, "The specified path is invalid."},
    {ERROR_ALREADY_EXISTS, "Cannot create a file when that file already exists."},
    {ERROR_ENVVAR_NOT_FOUND, "The system could not find the environment option that was entered."},
    {ERROR_MORE_DATA, "More data is available."},
    {ERROR_NO_MORE_ITEMS, "No more data is available."},
    {ERROR_DIRECTORY, "The directory name is invalid."},
    {ERROR_MR_MID_NOT_FOUND, "The system cannot find message text for the message number."},
    {ERROR_INVALID_ADDRESS, "Attempt to access an invalid address."},
    {ERROR_BADKEY, "The configuration registry key is invalid."},
    {ERROR_CANTOPEN, "The configuration registry key could not be opened."},
    {ERROR_CANTREAD, "The configuration registry key could not be read."},
    {ERROR_CANTWRITE, "The configuration registry key could not be written."},
    {ERROR_KEY_DELETED, "Illegal operation attempted on a registry key that has been marked for deletion."},
    {ERROR_NO_UNICODE_TRANSLATION,
     "No mapping for the Unicode character exists in the target multi-byte code page."},
    {ERROR_INVALID_WINDOW_HANDLE, "Invalid window handle."},
    {ERROR_RESOURCE_DATA_NOT_FOUND, "The specified image file did not contain a resource section."},
    {ERROR_RESOURCE_TYPE_NOT_FOUND, "The specified resource type cannot be found in the image file."},
    {ERROR_RESOURCE_NAME_NOT_FOUND, "The specified resource name cannot be found in the image file."},
};

const char* systemMessage(DWORD code)
{
    for (const SystemMessage& m : kSystemMessages)
        if (m.code == code)
            return m.text;
    return nullptr;
}

} // namespace

// -- files and folders ---------------------------------------------------------

DWORD GetTempPath(DWORD nBufferLength, LPSTR lpBuffer)
{
    std::string folder = environmentValue("TMPDIR");
    if (folder.empty() || !exists(folder))
        folder = "/tmp";
    if (folder.back() != '/')
        folder += '/';
    return answerText(folder, lpBuffer, nBufferLength);
}

UINT GetTempFileName(LPCSTR lpPathName, LPCSTR lpPrefixString, UINT uUnique, LPSTR lpTempFileName)
{
    if (!lpPathName || !lpTempFileName) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    CString folder = NativePath(lpPathName);
    struct stat st;
    if (stat(folder, &st) != 0 || !S_ISDIR(st.st_mode)) {
        SetLastError(ERROR_DIRECTORY);
        return 0;
    }
    std::string prefix = lpPrefixString ? std::string(lpPrefixString).substr(0, 3) : "";
    auto nameFor = [&](UINT number) {
        char digits[16];
        snprintf(digits, sizeof digits, "%X", number);
        return PathJoin(folder, (prefix + digits + ".TMP").c_str()).str();
    };
    auto answer = [&](const std::string& name, UINT number) -> UINT {
        if (name.size() + 1 > MAX_PATH) {
            SetLastError(ERROR_BUFFER_OVERFLOW);
            return 0;
        }
        memcpy(lpTempFileName, name.c_str(), name.size() + 1);
        SetLastError(ERROR_SUCCESS);
        return number;
    };

    if (uUnique != 0)
        return answer(nameFor(uUnique & 0xFFFF), uUnique);

    // Windows tries the 65535 four-digit numbers from a start that moves; the
    // file is created exclusively, so two callers never get the same name.
    static std::atomic<UINT> next{UINT(getpid() ^ time(nullptr))};
    UINT start = next.fetch_add(1);
    for (UINT i = 0; i < 0xFFFF; ++i) {
        UINT number = (start + i) % 0xFFFF + 1;
        std::string name = nameFor(number);
        if (name.size() + 1 > MAX_PATH) {
            SetLastError(ERROR_BUFFER_OVERFLOW);
            return 0;
        }
        int fd = open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0) {
            close(fd);
            next.store(number + 1);
            return answer(name, number);
        }
        if (errno != EEXIST) {
            failWithErrno();
            return 0;
        }
    }
    SetLastError(ERROR_FILE_EXISTS);
    return 0;
}

DWORD GetFileAttributes(LPCSTR lpFileName)
{
    if (!lpFileName || !*lpFileName) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return INVALID_FILE_ATTRIBUTES;
    }
    CString path = NativePath(lpFileName);
    struct stat st;
    if (stat(path, &st) != 0) {
        failForPath(path);
        return INVALID_FILE_ATTRIBUTES;
    }
    DWORD attributes = 0;
    if (S_ISDIR(st.st_mode))
        attributes |= FILE_ATTRIBUTE_DIRECTORY;
    if (isReadOnly(st))
        attributes |= FILE_ATTRIBUTE_READONLY;
    CString name = PathFileName(path);
    if (name.GetLength() > 0 && name[0] == '.' && name != "." && name != "..")
        attributes |= FILE_ATTRIBUTE_HIDDEN;
    if (attributes == 0)
        attributes = FILE_ATTRIBUTE_NORMAL;
    SetLastError(ERROR_SUCCESS);
    return attributes;
}

BOOL SetFileAttributes(LPCSTR lpFileName, DWORD dwFileAttributes)
{
    if (!lpFileName) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    CString path = NativePath(lpFileName);
    struct stat st;
    if (stat(path, &st) != 0)
        return failForPath(path);
    mode_t mode = st.st_mode & 07777;
    if (dwFileAttributes & FILE_ATTRIBUTE_READONLY)
        mode &= mode_t(~(S_IWUSR | S_IWGRP | S_IWOTH));
    else
        mode |= S_IWUSR;
    if (mode != (st.st_mode & 07777) && chmod(path, mode) != 0)
        return failWithErrno();
    SetLastError(ERROR_SUCCESS);
    return TRUE;
}

BOOL CreateDirectory(LPCSTR lpPathName, LPSECURITY_ATTRIBUTES)
{
    if (!lpPathName || !*lpPathName) {
        SetLastError(ERROR_PATH_NOT_FOUND);
        return FALSE;
    }
    CString path = NativePath(lpPathName);
    if (mkdir(path, 0777) != 0) {
        SetLastError(errno == ENOENT ? ERROR_PATH_NOT_FOUND : errorFromErrno(errno));
        return FALSE;
    }
    SetLastError(ERROR_SUCCESS);
    return TRUE;
}

BOOL RemoveDirectory(LPCSTR lpPathName)
{
    if (!lpPathName) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    CString path = NativePath(lpPathName);
    if (rmdir(path) != 0) {
        if (errno == ENOTDIR) {
            SetLastError(ERROR_DIRECTORY);
            return FALSE;
        }
        return failForPath(path);
    }
    SetLastError(ERROR_SUCCESS);
    return TRUE;
}

BOOL DeleteFile(LPCSTR lpFileName)
{
    if (!lpFileName) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    CString path = NativePath(lpFileName);
    struct stat st;
    if (lstat(path, &st) != 0)
        return failForPath(path);
    if (S_ISDIR(st.st_mode) || (!S_ISLNK(st.st_mode) && isReadOnly(st))) {
        SetLastError(ERROR_ACCESS_DENIED);
        return FALSE;
    }
    if (unlink(path) != 0)
        return failForPath(path);
    SetLastError(ERROR_SUCCESS);
    return TRUE;
}

BOOL CopyFile(LPCSTR lpExistingFileName, LPCSTR lpNewFileName, BOOL bFailIfExists)
{
    if (!lpExistingFileName || !lpNewFileName) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    return copyFileContents(NativePath(lpExistingFileName), NativePath(lpNewFileName), bFailIfExists);
}

BOOL MoveFile(LPCSTR lpExistingFileName, LPCSTR lpNewFileName)
{
    return MoveFileEx(lpExistingFileName, lpNewFileName, MOVEFILE_COPY_ALLOWED);
}

BOOL MoveFileEx(LPCSTR lpExistingFileName, LPCSTR lpNewFileName, DWORD dwFlags)
{
    if (!lpExistingFileName || !lpNewFileName) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    CString from = NativePath(lpExistingFileName);
    CString to = NativePath(lpNewFileName);
    struct stat source;
    if (lstat(from, &source) != 0)
        return failForPath(from);
    struct stat target;
    bool targetExists = lstat(to, &target) == 0;
    bool sameFile = targetExists && target.st_dev == source.st_dev && target.st_ino == source.st_ino;
    if (sameFile && from == to) {
        // NativePath found the file itself under the new name: the move only
        // changes the case of the name, which a case-insensitive lookup hides.
        CString literal = PathJoin(PathFolder(to), PathFileName(lpNewFileName));
        if (literal != to && rename(from, literal) != 0)
            return failWithErrno();
        SetLastError(ERROR_SUCCESS);
        return TRUE;
    }
    if (targetExists && !sameFile) {
        // Windows replaces files only, never a folder, and only when asked.
        if (!(dwFlags & MOVEFILE_REPLACE_EXISTING)) {
            SetLastError(ERROR_ALREADY_EXISTS);
            return FALSE;
        }
        if (S_ISDIR(target.st_mode) || S_ISDIR(source.st_mode)) {
            SetLastError(ERROR_ACCESS_DENIED);
            return FALSE;
        }
    }
    // RENAME_NOREPLACE closes the gap between the check and the move.
    int result = targetExists && !sameFile
                     ? rename(from, to)
                     : renameat2(AT_FDCWD, from, AT_FDCWD, to, RENAME_NOREPLACE);
    if (result != 0 && errno == EINVAL && !targetExists)
        result = rename(from, to);  // a file system without RENAME_NOREPLACE
    if (result == 0) {
        SetLastError(ERROR_SUCCESS);
        return TRUE;
    }
    if (errno == EEXIST) {
        SetLastError(ERROR_ALREADY_EXISTS);
        return FALSE;
    }
    if (errno != EXDEV)
        return failForPath(errno == ENOENT ? to : from);
    if (!(dwFlags & MOVEFILE_COPY_ALLOWED) || S_ISDIR(source.st_mode)) {
        SetLastError(ERROR_NOT_SAME_DEVICE);
        return FALSE;
    }
    // The copy is complete before the original goes, so a failure leaves
    // the original where it was.
    if (!copyFileContents(from, to, !(dwFlags & MOVEFILE_REPLACE_EXISTING)))
        return FALSE;
    if (unlink(from) != 0)
        return failWithErrno();
    SetLastError(ERROR_SUCCESS);
    return TRUE;
}

DWORD GetCurrentDirectory(DWORD nBufferLength, LPSTR lpBuffer)
{
    std::string cwd = currentDirectory();
    if (cwd.empty()) {
        failWithErrno();
        return 0;
    }
    return answerText(cwd, lpBuffer, nBufferLength);
}

BOOL SetCurrentDirectory(LPCSTR lpPathName)
{
    if (!lpPathName) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    CString path = NativePath(lpPathName);
    if (chdir(path) != 0)
        return errno == ENOTDIR ? (SetLastError(ERROR_DIRECTORY), FALSE) : failForPath(path);
    SetLastError(ERROR_SUCCESS);
    return TRUE;
}

DWORD GetFullPathName(LPCSTR lpFileName, DWORD nBufferLength, LPSTR lpBuffer, LPSTR* lpFilePart)
{
    if (!lpFileName || !*lpFileName) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    DWORD n = answerText(absolutePath(lpFileName), lpBuffer, nBufferLength);
    setFilePart(lpBuffer, n, nBufferLength, lpFilePart);
    return n;
}

DWORD SearchPath(LPCSTR lpPath, LPCSTR lpFileName, LPCSTR lpExtension, DWORD nBufferLength, LPSTR lpBuffer,
                 LPSTR* lpFilePart)
{
    if (!lpFileName || !*lpFileName) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    CString name = lpFileName;
    if (lpExtension && *lpExtension && PathFileName(name).Find('.') < 0)
        name += lpExtension;

    std::vector<std::string> folders;
    bool hasFolder = name.FindOneOf("/\\") >= 0;
    if (!hasFolder) {
        auto split = [&](const std::string& list, char separator) {
            size_t i = 0;
            while (i <= list.size()) {
                size_t end = list.find(separator, i);
                if (end == std::string::npos)
                    end = list.size();
                if (end > i)
                    folders.push_back(list.substr(i, end - i));
                i = end + 1;
            }
        };
        if (lpPath) {
            split(lpPath, ';');
        } else {
            folders.push_back(GetProgramFolder().str());
            folders.push_back(currentDirectory());
            split(environmentValue("PATH"), ':');
        }
    }

    auto tryPath = [&](const CString& candidate) -> DWORD {
        std::string full = absolutePath(candidate);
        struct stat st;
        if (stat(full.c_str(), &st) != 0)
            return 0;
        DWORD n = answerText(full, lpBuffer, nBufferLength);
        setFilePart(lpBuffer, n, nBufferLength, lpFilePart);
        SetLastError(ERROR_SUCCESS);
        return n;
    };
    if (hasFolder) {
        if (DWORD n = tryPath(name))
            return n;
    } else {
        for (const std::string& folder : folders)
            if (DWORD n = tryPath(PathJoin(folder.c_str(), name)))
                return n;
    }
    SetLastError(ERROR_FILE_NOT_FOUND);
    return 0;
}

UINT GetWindowsDirectory(LPSTR lpBuffer, UINT uSize)
{
    return answerText(GetProgramFolder().str(), lpBuffer, uSize);
}

UINT GetSystemDirectory(LPSTR lpBuffer, UINT uSize)
{
    return answerText(GetProgramFolder().str(), lpBuffer, uSize);
}

// -- the environment -------------------------------------------------------------

DWORD GetEnvironmentVariable(LPCSTR lpName, LPSTR lpBuffer, DWORD nSize)
{
    if (!lpName || !*lpName) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    bool found = false;
    std::string value = environmentValue(lpName, &found);
    if (!found) {
        SetLastError(ERROR_ENVVAR_NOT_FOUND);
        return 0;
    }
    SetLastError(ERROR_SUCCESS);
    return answerText(value, lpBuffer, nSize);
}

BOOL SetEnvironmentVariable(LPCSTR lpName, LPCSTR lpValue)
{
    if (!lpName || !*lpName || strchr(lpName, '=')) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    std::lock_guard<std::mutex> guard(environmentLock());
    int result = lpValue ? setenv(lpName, lpValue, 1) : unsetenv(lpName);
    if (result != 0)
        return failWithErrno();
    SetLastError(ERROR_SUCCESS);
    return TRUE;
}

DWORD ExpandEnvironmentStrings(LPCSTR lpSrc, LPSTR lpDst, DWORD nSize)
{
    if (!lpSrc) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    std::string out;
    for (const char* p = lpSrc; *p;) {
        const char* close = *p == '%' ? strchr(p + 1, '%') : nullptr;
        if (!close || close == p + 1) {
            // A lone '%' and an empty name "%%" are text.
            out += *p++;
            continue;
        }
        std::string name(p + 1, close);
        bool found = false;
        std::string value = environmentValue(name.c_str(), &found);
        out += found ? value : std::string(p, close + 1);
        p = close + 1;
    }
    DWORD needed = DWORD(out.size() + 1);
    if (lpDst && needed <= nSize)
        memcpy(lpDst, out.c_str(), needed);
    SetLastError(ERROR_SUCCESS);
    return needed;
}

// -- clocks --------------------------------------------------------------------

ULONGLONG GetTickCount64()
{
    if (DWORD64 (*source)() = g_tickSource.load())
        return source();
    return monotonicNanoseconds() / 1000000u;
}

DWORD GetTickCount() { return DWORD(GetTickCount64()); }

void SetTickSource(DWORD64 (*source)()) { g_tickSource.store(source); }

BOOL QueryPerformanceCounter(LARGE_INTEGER* lpPerformanceCount)
{
    if (!lpPerformanceCount) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    lpPerformanceCount->QuadPart = LONGLONG(monotonicNanoseconds());
    return TRUE;
}

BOOL QueryPerformanceFrequency(LARGE_INTEGER* lpFrequency)
{
    if (!lpFrequency) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    lpFrequency->QuadPart = 1000000000;
    return TRUE;
}

void Sleep(DWORD dwMilliseconds)
{
    if (dwMilliseconds == 0) {
        sched_yield();
        return;
    }
    if (dwMilliseconds == INFINITE) {
        for (;;)
            pause();
    }
    struct timespec rest = {time_t(dwMilliseconds / 1000), long(dwMilliseconds % 1000) * 1000000L};
    while (nanosleep(&rest, &rest) != 0 && errno == EINTR) {
    }
}

int MulDiv(int nNumber, int nNumerator, int nDenominator)
{
    if (nDenominator == 0)
        return -1;
    int64_t product = int64_t(nNumber) * nNumerator;
    bool negative = (product < 0) != (nDenominator < 0);
    uint64_t magnitude = product < 0 ? uint64_t(-product) : uint64_t(product);
    uint64_t divisor = nDenominator < 0 ? uint64_t(-int64_t(nDenominator)) : uint64_t(nDenominator);
    uint64_t quotient = (magnitude + divisor / 2) / divisor;
    int64_t result = negative ? -int64_t(quotient) : int64_t(quotient);
    if (result > INT_MAX || result < INT_MIN)
        return -1;
    return int(result);
}

// -- the system ------------------------------------------------------------------

namespace {
const DWORD kMajorVersion = 10;
const DWORD kMinorVersion = 0;
const DWORD kBuildNumber = 19045;
} // namespace

BOOL GetVersionEx(LPOSVERSIONINFO lpVersionInformation)
{
    if (!lpVersionInformation) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    DWORD size = lpVersionInformation->dwOSVersionInfoSize;
    if (size != sizeof(OSVERSIONINFO) && size != sizeof(OSVERSIONINFOEX)) {
        SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return FALSE;
    }
    memset(reinterpret_cast<char*>(lpVersionInformation) + sizeof(DWORD), 0, size - sizeof(DWORD));
    lpVersionInformation->dwMajorVersion = kMajorVersion;
    lpVersionInformation->dwMinorVersion = kMinorVersion;
    lpVersionInformation->dwBuildNumber = kBuildNumber;
    lpVersionInformation->dwPlatformId = VER_PLATFORM_WIN32_NT;
    if (size == sizeof(OSVERSIONINFOEX))
        reinterpret_cast<LPOSVERSIONINFOEX>(lpVersionInformation)->wProductType = VER_NT_WORKSTATION;
    SetLastError(ERROR_SUCCESS);
    return TRUE;
}

BOOL GetVersionEx(LPOSVERSIONINFOEX lpVersionInformation)
{
    return GetVersionEx(reinterpret_cast<LPOSVERSIONINFO>(lpVersionInformation));
}

DWORD GetVersion() { return kMajorVersion | (kMinorVersion << 8) | (kBuildNumber << 16); }

BOOL GetUserName(LPSTR lpBuffer, LPDWORD pcbBuffer)
{
    if (!pcbBuffer) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    std::string name = userName();
    DWORD needed = DWORD(name.size() + 1);
    if (!lpBuffer || *pcbBuffer < needed) {
        *pcbBuffer = needed;
        SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return FALSE;
    }
    memcpy(lpBuffer, name.c_str(), needed);
    *pcbBuffer = needed;
    SetLastError(ERROR_SUCCESS);
    return TRUE;
}

BOOL GetComputerName(LPSTR lpBuffer, LPDWORD lpnSize)
{
    if (!lpnSize) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    std::string name = computerName();
    if (!lpBuffer || *lpnSize < name.size() + 1) {
        *lpnSize = DWORD(name.size() + 1);
        SetLastError(ERROR_BUFFER_OVERFLOW);
        return FALSE;
    }
    memcpy(lpBuffer, name.c_str(), name.size() + 1);
    *lpnSize = DWORD(name.size());
    SetLastError(ERROR_SUCCESS);
    return TRUE;
}

DWORD GetCurrentProcessId() { return DWORD(getpid()); }

DWORD GetCurrentThreadId() { return DWORD(syscall(SYS_gettid)); }

LPSTR GetCommandLine()
{
    static std::string line = [] {
        std::string out;
        FILE* f = fopen("/proc/self/cmdline", "rb");
        if (!f)
            return out;
        std::string all;
        char buffer[4096];
        size_t n;
        while ((n = fread(buffer, 1, sizeof buffer, f)) > 0)
            all.append(buffer, n);
        fclose(f);
        size_t i = 0;
        while (i < all.size()) {
            size_t end = all.find('\0', i);
            if (end == std::string::npos)
                end = all.size();
            if (!out.empty())
                out += ' ';
            out += quoteArgument(all.substr(i, end - i));
            i = end + 1;
        }
        return out;
    }();
    return line.data();
}

// -- sockets start-up --------------------------------------------------------------

int WSAStartup(WORD wVersionRequested, LPWSADATA lpWSAData)
{
    if (lpWSAData) {
        memset(lpWSAData, 0, sizeof *lpWSAData);
        lpWSAData->wVersion = wVersionRequested;
        lpWSAData->wHighVersion = MAKEWORD(2, 2);
        lpWSAData->iMaxSockets = 0;
        lpWSAData->iMaxUdpDg = 0;
        strcpy(lpWSAData->szDescription, "Linux sockets");
        strcpy(lpWSAData->szSystemStatus, "Running");
    }
    return 0;
}

int WSACleanup() { return 0; }

int WSAGetLastError() { return errno; }

// -- diagnostics -------------------------------------------------------------------

void OutputDebugString(LPCSTR lpOutputString)
{
    if (!lpOutputString || environmentValue("OSTREL_DEBUG").empty())
        return;
    fputs(lpOutputString, stderr);
    fflush(stderr);
}

DWORD FormatMessage(DWORD dwFlags, LPCVOID lpSource, DWORD dwMessageId, DWORD dwLanguageId, LPSTR lpBuffer,
                    DWORD nSize, va_list* Arguments)
{
    if (!(dwFlags & FORMAT_MESSAGE_FROM_SYSTEM) || !lpBuffer) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    const char* text = systemMessage(dwMessageId);
    if (!text) {
        SetLastError(ERROR_MR_MID_NOT_FOUND);
        return 0;
    }
    std::string message = std::string(text) + "\r\n";
    if (dwFlags & FORMAT_MESSAGE_ALLOCATE_BUFFER) {
        // nSize is then the least the caller wants allocated.
        size_t bytes = std::max<size_t>(message.size() + 1, nSize);
        auto* buffer = static_cast<char*>(LocalAlloc(LPTR, bytes));
        if (!buffer) {
            SetLastError(ERROR_NOT_ENOUGH_MEMORY);
            return 0;
        }
        memcpy(buffer, message.c_str(), message.size() + 1);
        *reinterpret_cast<LPSTR*>(lpBuffer) = buffer;
    } else {
        if (message.size() + 1 > nSize) {
            SetLastError(ERROR_INSUFFICIENT_BUFFER);
            return 0;
        }
        memcpy(lpBuffer, message.c_str(), message.size() + 1);
    }
    SetLastError(ERROR_SUCCESS);
    return DWORD(message.size());
}

HLOCAL LocalAlloc(UINT uFlags, SIZE_T uBytes)
{
    void* p = (uFlags & LMEM_ZEROINIT) ? calloc(1, uBytes ? uBytes : 1) : malloc(uBytes ? uBytes : 1);
    if (!p)
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return p;
}

HLOCAL LocalFree(HLOCAL hMem)
{
    free(hMem);
    return nullptr;
}
