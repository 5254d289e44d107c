#include "shell/ShellHelpers.h"

#include <algorithm>
#include <cctype>
#include <string>

CString LoadResString(UINT id)
{
    CString text;
    if (!text.LoadString(id))
        text.Empty();
    return text;
}

CString MakeIdentifier(const CString& text)
{
    static const char kReplaced[] = "- #/.!@$%*&+[]";
    CString result = text;
    for (const char* p = kReplaced; *p; ++p)
        result.Replace(*p, '_');
    return result;
}

BOOL IsQualifiedName(const CString& name)
{
    return name.Find('.') >= 0;
}

CString GetQualifiedNamePart(const CString& name, int part)
{
    int dot = name.Find('.');
    if (dot < 0)
        return part ? CString() : name;
    return part ? name.Left(dot) : name.Mid(dot + 1);
}

BOOL EngineHasLogin(int engineType)
{
    return engineType != DBENGINE_XBASE && engineType != DBENGINE_SQLITE;
}

DBServerEntry GetServerEntry(const CArray<DBServerEntry>& servers, int index)
{
    if (index < 0 || index >= int(servers.GetSize()))
        return DBServerEntry();
    return servers[index];
}

namespace {

bool IsWordChar(char c)
{
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
}

bool StartsWithSetPassword(const std::string& s)
{
    std::string head;
    for (char c : s) {
        if (std::isspace(static_cast<unsigned char>(c))) {
            if (!head.empty() && head.back() != ' ')
                head += ' ';
            continue;
        }
        head += char(std::toupper(static_cast<unsigned char>(c)));
        if (head.size() >= 12)
            break;
    }
    return head.rfind("SET PASSWORD", 0) == 0;
}

// Whether the word PASSWORD (any case, as a whole word) ends just before pos,
// with only blanks, "=" or the word BY/WITH between.
bool FollowsPasswordKeyword(const std::string& s, size_t pos)
{
    size_t i = pos;
    bool sawEquals = false;
    auto skipBlanks = [&] {
        while (i > 0 && (std::isspace(static_cast<unsigned char>(s[i - 1])) || s[i - 1] == '=')) {
            sawEquals = sawEquals || s[i - 1] == '=';
            --i;
        }
    };
    skipBlanks();
    // SET PASSWORD [FOR user] = 'x'
    if (sawEquals && StartsWithSetPassword(s))
        return true;
    auto wordBefore = [&](size_t end) {
        size_t b = end;
        while (b > 0 && IsWordChar(s[b - 1]))
            --b;
        std::string w = s.substr(b, end - b);
        for (char& c : w)
            c = char(std::toupper(static_cast<unsigned char>(c)));
        return std::make_pair(w, b);
    };
    auto [word, begin] = wordBefore(i);
    if (word == "PASSWORD")
        return true;
    // PASSWORD('x'), IDENTIFIED BY 'x'
    if (word == "BY") {
        i = begin;
        skipBlanks();
        return wordBefore(i).first == "IDENTIFIED";
    }
    if (i > 0 && s[i - 1] == '(') {
        i -= 1;
        while (i > 0 && std::isspace(static_cast<unsigned char>(s[i - 1])))
            --i;
        return wordBefore(i).first == "PASSWORD";
    }
    return false;
}

} // namespace

CString MaskPasswordLiterals(const CString& line)
{
    std::string s = line.GetString();
    std::string out;
    out.reserve(s.size());
    size_t i = 0;
    while (i < s.size()) {
        char c = s[i];
        if (c == '\'' || c == '"') {
            // Find the closing quote; a doubled quote or a backslash escape
            // stays inside the literal.
            size_t j = i + 1;
            while (j < s.size()) {
                if (s[j] == '\\' && j + 1 < s.size()) {
                    j += 2;
                    continue;
                }
                if (s[j] == c) {
                    if (j + 1 < s.size() && s[j + 1] == c) {
                        j += 2;
                        continue;
                    }
                    break;
                }
                ++j;
            }
            if (FollowsPasswordKeyword(s, i)) {
                out += c;
                out += "****";
                if (j < s.size())
                    out += c;
            } else {
                out.append(s, i, std::min(j + 1, s.size()) - i);
            }
            i = j + 1;
            continue;
        }
        out += c;
        ++i;
    }
    return CString(out.c_str());
}
