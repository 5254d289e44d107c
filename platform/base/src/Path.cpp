#include "base/Path.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

namespace {

bool isSeparator(char c) { return c == '/' || c == '\\'; }

// -- case folding ------------------------------------------------------------
// The lower-case partner of the capital letters of the blocks people write
// names in. Other characters stay as they are.
char32_t foldCodepoint(char32_t c)
{
    if (c < 0x80)
        return (c >= 'A' && c <= 'Z') ? c + 32 : c;
    if (c >= 0xC0 && c <= 0xDE && c != 0xD7)
        return c + 32;
    // Latin Extended-A pairs capitals and small letters side by side, capital
    // first; the run from U+0139 to U+0148 and from U+0179 to U+017E is
    // shifted by one.
    if ((c >= 0x100 && c <= 0x12F) || (c >= 0x132 && c <= 0x137) || (c >= 0x14A && c <= 0x177))
        return (c % 2 == 0) ? c + 1 : c;
    if ((c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E))
        return (c % 2 == 1) ? c + 1 : c;
    if (c == 0x178)
        return 0xFF;
    if (c >= 0x391 && c <= 0x3A9 && c != 0x3A2)
        return c + 32;
    if (c >= 0x400 && c <= 0x40F)
        return c + 80;
    if (c >= 0x410 && c <= 0x42F)
        return c + 32;
    if ((c >= 0x460 && c <= 0x481) || (c >= 0x48A && c <= 0x4BF) || (c >= 0x1E00 && c <= 0x1E95) ||
        (c >= 0x1EA0 && c <= 0x1EFF))
        return (c % 2 == 0) ? c + 1 : c;
    return c;
}

// The next character of a UTF-8 string. A byte that does not start a valid
// sequence stands for itself (mapped out of the way of real characters), so
// that names in other encodings still compare byte for byte.
char32_t nextCodepoint(std::string_view s, size_t& i)
{
    auto byte = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
    unsigned char b = byte(i);
    int extra = b < 0x80 ? 0 : (b >> 5) == 6 ? 1 : (b >> 4) == 14 ? 2 : (b >> 3) == 30 ? 3 : -1;
    if (extra > 0 && i + size_t(extra) < s.size()) {
        char32_t c = b & (0x3F >> extra);
        bool ok = true;
        for (int k = 1; k <= extra; ++k) {
            unsigned char cont = byte(i + size_t(k));
            if ((cont & 0xC0) != 0x80) {
                ok = false;
                break;
            }
            c = (c << 6) | (cont & 0x3F);
        }
        if (ok) {
            i += size_t(extra) + 1;
            return c;
        }
    }
    ++i;
    return extra == 0 ? char32_t(b) : char32_t(0x110000 + b);
}

std::u32string folded(std::string_view s)
{
    std::u32string out;
    out.reserve(s.size());
    for (size_t i = 0; i < s.size();)
        out.push_back(foldCodepoint(nextCodepoint(s, i)));
    return out;
}

// '*' any run of characters, '?' exactly one. Backtracks only to the last
// star, which is enough for patterns of this kind.
bool wildcardMatch(const std::u32string& name, const std::u32string& pattern)
{
    size_t n = 0, p = 0, starP = std::u32string::npos, starN = 0;
    while (n < name.size()) {
        if (p < pattern.size() && (pattern[p] == U'?' || pattern[p] == name[n])) {
            ++n;
            ++p;
        } else if (p < pattern.size() && pattern[p] == U'*') {
            starP = p++;
            starN = n;
        } else if (starP != std::u32string::npos) {
            p = starP + 1;
            n = ++starN;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == U'*')
        ++p;
    return p == pattern.size();
}

bool existsExactly(const std::string& path)
{
    struct stat st;
    return lstat(path.empty() ? "." : path.c_str(), &st) == 0;
}

// The entry of `folder` whose name folds to the same as `component`; empty
// when there is none.
std::string findFolded(const std::string& folder, const std::string& component)
{
    DIR* dir = opendir(folder.empty() ? "." : folder.c_str());
    if (!dir)
        return {};
    std::u32string want = folded(component);
    std::string best;
    while (dirent* e = readdir(dir)) {
        std::string_view name(e->d_name);
        if (folded(name) == want && (best.empty() || name < best))
            best = name;
    }
    closedir(dir);
    return best;
}

} // namespace

CString NativePath(LPCTSTR lpszPath)
{
    std::string_view in(lpszPath ? lpszPath : "");
    if (in.size() >= 2 && in[1] == ':' && ((in[0] >= 'A' && in[0] <= 'Z') || (in[0] >= 'a' && in[0] <= 'z')))
        in.remove_prefix(2);
    if (in.empty())
        return CString();

    bool absolute = isSeparator(in.front());
    bool trailing = isSeparator(in.back());
    std::vector<std::string> components;
    for (size_t i = 0; i < in.size();) {
        while (i < in.size() && isSeparator(in[i]))
            ++i;
        size_t start = i;
        while (i < in.size() && !isSeparator(in[i]))
            ++i;
        if (i > start)
            components.emplace_back(in.substr(start, i - start));
    }

    std::string out = absolute ? "/" : "";
    bool lookUp = true;  // once a folder is missing, nothing below it exists
    for (size_t k = 0; k < components.size(); ++k) {
        const std::string& c = components[k];
        std::string candidate = out + c;
        if (lookUp && c != "." && c != ".." && !existsExactly(candidate)) {
            std::string match = findFolded(out, c);
            if (match.empty())
                lookUp = false;
            else
                candidate = out + match;
        }
        out = candidate;
        if (k + 1 < components.size() || trailing)
            out += '/';
    }
    return CString(std::string_view(out));
}

CString PathFolder(LPCTSTR lpszPath)
{
    std::string_view s(lpszPath ? lpszPath : "");
    size_t last = s.find_last_of("/\\");
    if (last == std::string_view::npos)
        return CString();
    size_t end = last;
    while (end > 0 && isSeparator(s[end - 1]))
        --end;
    if (end == 0)
        return CString(s.substr(0, 1));
    return CString(s.substr(0, end));
}

CString PathFileName(LPCTSTR lpszPath)
{
    std::string_view s(lpszPath ? lpszPath : "");
    size_t last = s.find_last_of("/\\");
    return CString(last == std::string_view::npos ? s : s.substr(last + 1));
}

CString PathJoin(LPCTSTR lpszFolder, LPCTSTR lpszName)
{
    std::string_view folder(lpszFolder ? lpszFolder : "");
    std::string_view name(lpszName ? lpszName : "");
    if (folder.empty())
        return CString(name);
    while (!name.empty() && isSeparator(name.front()))
        name.remove_prefix(1);
    size_t end = folder.size();
    while (end > 1 && isSeparator(folder[end - 1]))
        --end;
    std::string out(folder.substr(0, end));
    if (!isSeparator(out.back()))
        out += '/';
    out += name;
    return CString(std::string_view(out));
}

BOOL PathMatchesPattern(LPCTSTR lpszName, LPCTSTR lpszPattern)
{
    std::u32string name = folded(lpszName ? lpszName : "");
    std::u32string pattern = folded(lpszPattern ? lpszPattern : "");
    if (wildcardMatch(name, pattern))
        return TRUE;
    // "stem.*" also finds "stem" without an extension.
    if (pattern.size() >= 2 && pattern.compare(pattern.size() - 2, 2, U".*") == 0) {
        pattern.resize(pattern.size() - 2);
        return wildcardMatch(name, pattern) ? TRUE : FALSE;
    }
    return FALSE;
}

CString PathAbsolute(LPCTSTR lpszPath)
{
    std::string path(lpszPath ? lpszPath : "");
    if (path.empty() || path.front() != '/') {
        std::string cwd;
        if (char* p = getcwd(nullptr, 0)) {
            cwd = p;
            free(p);
        } else {
            cwd = "/";
        }
        path = cwd + "/" + path;
    }
    std::vector<std::string_view> parts;
    std::string_view s(path);
    for (size_t i = 0; i < s.size();) {
        while (i < s.size() && s[i] == '/')
            ++i;
        size_t start = i;
        while (i < s.size() && s[i] != '/')
            ++i;
        std::string_view part = s.substr(start, i - start);
        if (part.empty() || part == ".")
            continue;
        if (part == "..") {
            if (!parts.empty())
                parts.pop_back();
            continue;
        }
        parts.push_back(part);
    }
    std::string out;
    for (std::string_view part : parts) {
        out += '/';
        out += part;
    }
    return CString(std::string_view(out.empty() ? "/" : out));
}

int PathCompareNoCase(LPCTSTR lpszName1, LPCTSTR lpszName2)
{
    std::u32string a = folded(lpszName1 ? lpszName1 : "");
    std::u32string b = folded(lpszName2 ? lpszName2 : "");
    return a.compare(b);
}
