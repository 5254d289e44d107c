#include "dialogs/Folders.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include <unistd.h>

namespace fs = std::filesystem;

namespace dialogs {

namespace {

std::string Folded(std::string s)
{
    for (char& c : s)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

bool Match(const char* name, const char* pattern)
{
    // Iterative wildcard matching with one backtracking point per '*'.
    const char* starPattern = nullptr;
    const char* starName = nullptr;
    while (*name) {
        if (*pattern == '*') {
            starPattern = ++pattern;
            starName = name;
        } else if (*pattern == '?' ||
                   std::tolower(static_cast<unsigned char>(*pattern)) == std::tolower(static_cast<unsigned char>(*name))) {
            ++pattern;
            ++name;
        } else if (starPattern) {
            pattern = starPattern;
            name = ++starName;
        } else {
            return false;
        }
    }
    while (*pattern == '*')
        ++pattern;
    return !*pattern;
}

std::string Trimmed(const std::string& s)
{
    size_t b = s.find_first_not_of(" \t");
    if (b == std::string::npos)
        return std::string();
    size_t e = s.find_last_not_of(" \t");
    return s.substr(b, e - b + 1);
}

} // namespace

bool ListFolder(const std::string& path, const std::vector<std::string>& patterns, bool filesToo, bool showHidden,
                std::vector<FolderEntry>& out)
{
    out.clear();
    std::error_code ec;
    fs::directory_iterator it(path, fs::directory_options::skip_permission_denied, ec);
    if (ec)
        return false;
    std::vector<FolderEntry> folders, files;
    for (; it != fs::directory_iterator(); it.increment(ec)) {
        if (ec)
            break;
        std::string name = it->path().filename().string();
        if (!showHidden && !name.empty() && name[0] == '.')
            continue;
        std::error_code typeError;
        if (it->is_directory(typeError)) {
            folders.push_back({name, true});
        } else if (filesToo) {
            bool wanted = patterns.empty();
            for (const std::string& p : patterns)
                wanted = wanted || MatchesPattern(name, p);
            if (wanted)
                files.push_back({name, false});
        }
    }
    auto byName = [](const FolderEntry& a, const FolderEntry& b) {
        std::string fa = Folded(a.name), fb = Folded(b.name);
        return fa != fb ? fa < fb : a.name < b.name;
    };
    std::sort(folders.begin(), folders.end(), byName);
    std::sort(files.begin(), files.end(), byName);
    out = std::move(folders);
    out.insert(out.end(), files.begin(), files.end());
    return true;
}

std::vector<std::string> SplitPatterns(const std::string& patterns)
{
    std::vector<std::string> out;
    size_t start = 0;
    while (start <= patterns.size()) {
        size_t end = patterns.find(';', start);
        if (end == std::string::npos)
            end = patterns.size();
        std::string p = Trimmed(patterns.substr(start, end - start));
        if (!p.empty())
            out.push_back(p);
        start = end + 1;
    }
    return out;
}

std::vector<FileFilter> ParseFilters(const char* filter)
{
    std::vector<FileFilter> out;
    if (!filter || !*filter)
        return out;
    std::vector<std::string> parts;
    std::string first = filter;
    if (first.find('|') != std::string::npos) {
        size_t start = 0;
        while (start < first.size()) {
            size_t end = first.find('|', start);
            if (end == std::string::npos)
                end = first.size();
            parts.push_back(first.substr(start, end - start));
            start = end + 1;
        }
        // "a|b||" ends the list early, as the framework's form does.
        for (size_t i = 0; i < parts.size(); ++i)
            if (parts[i].empty()) {
                parts.resize(i);
                break;
            }
    } else {
        for (const char* p = filter; *p; p += std::char_traits<char>::length(p) + 1)
            parts.push_back(p);
    }
    for (size_t i = 0; i + 1 < parts.size(); i += 2)
        out.push_back({parts[i], SplitPatterns(parts[i + 1])});
    return out;
}

bool MatchesPattern(const std::string& name, const std::string& pattern)
{
    if (pattern == "*.*" || pattern == "*")
        return true;
    return Match(name.c_str(), pattern.c_str());
}

bool HasWildcards(const std::string& text) { return text.find_first_of("*?") != std::string::npos; }

std::string ResolvePath(const std::string& folder, const std::string& typed)
{
    std::string t = typed;
    if (t == "~" || t.rfind("~/", 0) == 0)
        t = HomeFolder() + t.substr(1);
    fs::path p = (!t.empty() && t[0] == '/') ? fs::path(t) : fs::path(folder) / t;
    std::string s = p.lexically_normal().string();
    while (s.size() > 1 && s.back() == '/')
        s.pop_back();
    return s.empty() ? "/" : s;
}

std::string ParentOf(const std::string& path)
{
    std::string s = fs::path(path).parent_path().string();
    return s.empty() ? "/" : s;
}

std::string NameOf(const std::string& path) { return fs::path(path).filename().string(); }

std::vector<std::string> AncestorsOf(const std::string& path)
{
    std::vector<std::string> out;
    std::string p = path;
    for (;;) {
        out.push_back(p);
        if (p == "/" || p.empty())
            break;
        p = ParentOf(p);
    }
    std::reverse(out.begin(), out.end());
    return out;
}

bool IsFolder(const std::string& path)
{
    std::error_code ec;
    return fs::is_directory(path, ec);
}

bool Exists(const std::string& path)
{
    std::error_code ec;
    return fs::exists(path, ec);
}

std::string CurrentFolder()
{
    std::error_code ec;
    std::string s = fs::current_path(ec).string();
    return ec || s.empty() ? "/" : s;
}

std::string HomeFolder()
{
    const char* home = std::getenv("HOME");
    return home && *home ? std::string(home) : std::string("/");
}

} // namespace dialogs
