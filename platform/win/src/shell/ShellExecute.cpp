// ShellExecute and ShellExecuteEx: what may be opened, and its handing to
// the desktop's opener.
#include "win/Shell.h"

#include "shell/Programs.h"
#include "win/Window.h"

#include <cctype>
#include <string>

#include <sys/stat.h>
#include <unistd.h>

namespace shell {

namespace {

std::string Lower(std::string s)
{
    for (char& c : s)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// The scheme of an address ("http" for "HTTP://..."), empty for a path.
// One letter before the colon is no scheme: it reads as a drive.
std::string SchemeOf(const std::string& target)
{
    size_t colon = target.find(':');
    if (colon == std::string::npos || colon < 2)
        return std::string();
    for (size_t i = 0; i < colon; ++i) {
        char c = target[i];
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '+' && c != '-' && c != '.')
            return std::string();
    }
    return Lower(target.substr(0, colon));
}

int HexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
}

// The path of a local file: address ("file:///a%20b" or "file://localhost/...").
std::string PathOfFileAddress(const std::string& address)
{
    std::string rest = address.substr(5);
    if (rest.rfind("//", 0) == 0) {
        rest = rest.substr(2);
        size_t slash = rest.find('/');
        std::string host = slash == std::string::npos ? rest : rest.substr(0, slash);
        if (!host.empty() && Lower(host) != "localhost")
            return std::string();  // another machine's file is not ours to open
        rest = slash == std::string::npos ? std::string("/") : rest.substr(slash);
    }
    std::string path;
    for (size_t i = 0; i < rest.size(); ++i) {
        if (rest[i] == '%' && i + 2 < rest.size() && HexValue(rest[i + 1]) >= 0 && HexValue(rest[i + 2]) >= 0) {
            path += static_cast<char>(HexValue(rest[i + 1]) * 16 + HexValue(rest[i + 2]));
            i += 2;
        } else {
            path += rest[i];
        }
    }
    return path;
}

// The small answer for an existing path that may not be opened, 0 when it
// may: programs and desktop entries would be run, not opened.
int RefusalFor(const std::string& path)
{
    struct stat st;
    if (stat(path.c_str(), &st) != 0)
        return SE_ERR_FNF;
    if (S_ISDIR(st.st_mode))
        return 0;
    if (!S_ISREG(st.st_mode))
        return SE_ERR_ACCESSDENIED;
    if (st.st_mode & (S_IXUSR | S_IXGRP | S_IXOTH))
        return SE_ERR_ACCESSDENIED;
    std::string lower = Lower(path);
    if (lower.size() >= 8 && lower.compare(lower.size() - 8, 8, ".desktop") == 0)
        return SE_ERR_ACCESSDENIED;
    return 0;
}

DWORD ErrorFor(int code)
{
    switch (code) {
    case SE_ERR_FNF: return ERROR_FILE_NOT_FOUND;
    case SE_ERR_PNF: return ERROR_PATH_NOT_FOUND;
    case SE_ERR_ACCESSDENIED: return ERROR_ACCESS_DENIED;
    default: return ERROR_NO_ASSOCIATION;
    }
}

// Answers ShellExecute's value: greater than 32 on success.
int Open(LPCSTR verb, LPCSTR file, LPCSTR directory)
{
    if (verb && *verb && Lower(verb) != "open")
        return SE_ERR_NOASSOC;
    if (!file || !*file)
        return SE_ERR_FNF;
    std::string target = file;
    std::string scheme = SchemeOf(target);
    if (scheme == "http" || scheme == "https" || scheme == "mailto") {
        // Given to the opener as it is: one argument, read by no shell.
    } else if (scheme == "file") {
        std::string path = PathOfFileAddress(target);
        if (path.empty())
            return SE_ERR_ACCESSDENIED;
        if (int refusal = RefusalFor(path))
            return refusal;
    } else if (!scheme.empty()) {
        return SE_ERR_NOASSOC;
    } else {
        if (target[0] != '/') {
            std::string base = directory && *directory ? directory : ".";
            target = base + "/" + target;
        }
        if (directory && *directory && access(directory, F_OK) != 0)
            return SE_ERR_PNF;
        if (int refusal = RefusalFor(target))
            return refusal;
        // A path starting with "-" must not read as an option of the opener.
        if (target[0] == '-')
            target = "./" + target;
    }
    ProgramResult r = RunProgram({"xdg-open", target}, true);
    return r.started ? 42 : SE_ERR_NOASSOC;
}

} // namespace

} // namespace shell

HINSTANCE ShellExecute(HWND hwnd, LPCSTR lpOperation, LPCSTR lpFile, LPCSTR lpParameters, LPCSTR lpDirectory,
                       INT nShowCmd)
{
    int code = shell::Open(lpOperation, lpFile, lpDirectory);
    if (code <= 32)
        SetLastError(shell::ErrorFor(code));
    return reinterpret_cast<HINSTANCE>(static_cast<INT_PTR>(code));
}

BOOL ShellExecuteEx(LPSHELLEXECUTEINFOA pExecInfo)
{
    if (!pExecInfo || pExecInfo->cbSize != sizeof(SHELLEXECUTEINFOA)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    std::string file = pExecInfo->lpFile ? pExecInfo->lpFile : "";
    if ((pExecInfo->fMask & SEE_MASK_IDLIST) && pExecInfo->lpIDList) {
        char path[MAX_PATH];
        if (SHGetPathFromIDList(static_cast<LPCITEMIDLIST>(pExecInfo->lpIDList), path))
            file = path;
    }
    pExecInfo->hProcess = nullptr;
    int code = shell::Open(pExecInfo->lpVerb, file.c_str(), pExecInfo->lpDirectory);
    pExecInfo->hInstApp = reinterpret_cast<HINSTANCE>(static_cast<INT_PTR>(code));
    if (code <= 32) {
        SetLastError(shell::ErrorFor(code));
        return FALSE;
    }
    return TRUE;
}
