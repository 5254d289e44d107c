#include "SqlText.h"

#include <cctype>
#include <cstring>

namespace brennet {

CString IdentBody(const char* pszName)
{
    CString body(pszName);
    if (body.Find('"') >= 0)
        body.Replace("\"", "\"\"");
    return body;
}

CString QuoteIdent(const char* pszName)
{
    return "\"" + IdentBody(pszName) + "\"";
}

CString QualifiedName(const char* pszSchema, const char* pszName)
{
    if (!pszSchema || !*pszSchema)
        return QuoteIdent(pszName);
    return QuoteIdent(pszSchema) + "." + QuoteIdent(pszName);
}

CString LiteralBody(PGconn* pConn, const char* pszText, bool* pbOk)
{
    if (pbOk)
        *pbOk = true;
    if (!pszText || !*pszText)
        return CString();
    const size_t n = std::strlen(pszText);
    if (!pConn || PQstatus(pConn) != CONNECTION_OK) {
        CString body(pszText);
        body.Replace("'", "''");
        return body;
    }
    CString body;
    char* pOut = body.GetBuffer(int(2 * n + 1));
    int nError = 0;
    size_t nOut = PQescapeStringConn(pConn, pOut, pszText, n, &nError);
    body.ReleaseBuffer(int(nOut));
    if (nError) {
        if (pbOk)
            *pbOk = false;
        body.Empty();
    }
    return body;
}

CString QuoteLiteral(PGconn* pConn, const char* pszText)
{
    return "'" + LiteralBody(pConn, pszText) + "'";
}

void AppendLiteralBody(CTextBuffer& out, const char* pch, size_t n)
{
    const char* pEnd = pch + n;
    while (pch < pEnd) {
        const char* pQuote = static_cast<const char*>(std::memchr(pch, '\'', size_t(pEnd - pch)));
        if (!pQuote) {
            out.Append(pch, size_t(pEnd - pch));
            return;
        }
        out.Append(pch, size_t(pQuote - pch) + 1);
        out.Append('\'');
        pch = pQuote + 1;
    }
}

void AppendCopyValue(CTextBuffer& out, const char* pch, size_t n)
{
    // Most values hold none of the four: the plain runs go in whole.
    const char* pRun = pch;
    const char* pEnd = pch + n;
    for (const char* p = pch; p < pEnd; ++p) {
        char chEscape;
        switch (*p) {
        case '\\': chEscape = '\\'; break;
        case '\t': chEscape = 't'; break;
        case '\n': chEscape = 'n'; break;
        case '\r': chEscape = 'r'; break;
        default: continue;
        }
        out.Append(pRun, size_t(p - pRun));
        out.Append('\\');
        out.Append(chEscape);
        pRun = p + 1;
    }
    out.Append(pRun, size_t(pEnd - pRun));
}

bool IsQuotedNameChain(const char* pszText)
{
    const char* p = pszText;
    if (!p || *p != '"')
        return false;
    for (;;) {
        if (*p != '"')
            return false;
        ++p;
        bool bEmpty = true;
        for (;;) {
            if (!*p)
                return false;
            if (*p == '"') {
                if (p[1] == '"') {
                    p += 2;
                    bEmpty = false;
                    continue;
                }
                break;
            }
            ++p;
            bEmpty = false;
        }
        if (bEmpty)
            return false;
        ++p;  // the closing quote
        if (!*p)
            return true;
        if (*p != '.')
            return false;
        ++p;
    }
}

CString QuoteNameOrChain(const char* pszText)
{
    return IsQuotedNameChain(pszText) ? CString(pszText) : QuoteIdent(pszText);
}

CString DollarQuote(const CString& strBody)
{
    CString tag = "$body$";
    for (int n = 1; strBody.Find(tag) >= 0; ++n)
        tag.Format("$body%d$", n);
    return tag + strBody + tag;
}

bool IsPlainNumber(const char* pszText)
{
    const char* p = pszText;
    if (!p)
        return false;
    if (*p == '-' || *p == '+')
        ++p;
    bool bDigits = false;
    while (std::isdigit(static_cast<unsigned char>(*p))) {
        ++p;
        bDigits = true;
    }
    if (*p == '.') {
        ++p;
        while (std::isdigit(static_cast<unsigned char>(*p))) {
            ++p;
            bDigits = true;
        }
    }
    if (!bDigits)
        return false;
    if (*p == 'e' || *p == 'E') {
        ++p;
        if (*p == '-' || *p == '+')
            ++p;
        if (!std::isdigit(static_cast<unsigned char>(*p)))
            return false;
        while (std::isdigit(static_cast<unsigned char>(*p)))
            ++p;
    }
    return *p == '\0';
}

bool IsExpressionDefault(const CString& strDefault)
{
    CString text = strDefault;
    text.Trim();
    if (text.IsEmpty())
        return false;
    if (text[0] == '\'' || text.Find('(') >= 0 || text.Find("::") >= 0)
        return true;
    static const char* const kKeywords[] = {
        "CURRENT_DATE", "CURRENT_TIME", "CURRENT_TIMESTAMP", "LOCALTIME", "LOCALTIMESTAMP",
        "CURRENT_USER", "CURRENT_ROLE", "SESSION_USER", "USER", "NULL",
    };
    for (const char* pszKeyword : kKeywords) {
        if (text.CompareNoCase(pszKeyword) == 0)
            return true;
    }
    return false;
}


bool ParseNumericArray(const char* pszText, int nCount, std::vector<CString>& out, CString& strError)
{
    out.clear();
    const char* p = pszText ? pszText : "";
    for (;;) {
        while (*p == ' ')
            ++p;
        if (!*p)
            break;
        const char* pStart = p;
        while (std::isdigit(static_cast<unsigned char>(*p)))
            ++p;
        if (p == pStart || (*p && *p != ' ') || p - pStart > 99) {
            strError = "parseNumericArray: bogus number.";
            return false;
        }
        if (int(out.size()) >= nCount) {
            strError = "parseNumericArray: too many numbers.";
            return false;
        }
        out.emplace_back(pStart, int(p - pStart));
    }
    while (int(out.size()) < nCount)
        out.emplace_back("0");
    return true;
}

bool IsSingleStatement(const char* pszSQL)
{
    const char* p = pszSQL;
    auto isTagChar = [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || (c & 0x80); };
    bool bEnded = false;  // a semicolon was seen; only blanks and comments may follow
    while (*p) {
        const char c = *p;
        if (c == '-' && p[1] == '-') {
            while (*p && *p != '\n')
                ++p;
            continue;
        }
        if (c == '/' && p[1] == '*') {
            int nDepth = 1;
            p += 2;
            while (*p && nDepth > 0) {
                if (*p == '/' && p[1] == '*') {
                    ++nDepth;
                    p += 2;
                } else if (*p == '*' && p[1] == '/') {
                    --nDepth;
                    p += 2;
                } else {
                    ++p;
                }
            }
            continue;
        }
        if (std::isspace(static_cast<unsigned char>(c))) {
            ++p;
            continue;
        }
        if (c == ';') {
            bEnded = true;
            ++p;
            continue;
        }
        if (bEnded)
            return false;
        if (c == '\'' || c == '"') {
            const bool bEscapes = c == '\'' && p > pszSQL && (p[-1] == 'E' || p[-1] == 'e') &&
                                  (p - 1 == pszSQL || !isTagChar(p[-2]));
            ++p;
            while (*p) {
                if (bEscapes && *p == '\\' && p[1]) {
                    p += 2;
                } else if (*p == c) {
                    if (p[1] != c)
                        break;
                    p += 2;
                } else {
                    ++p;
                }
            }
            if (*p)
                ++p;
            continue;
        }
        if (c == '$' && (p == pszSQL || !isTagChar(p[-1]))) {
            const char* pTagEnd = p + 1;
            while (isTagChar(*pTagEnd) && !std::isdigit(static_cast<unsigned char>(p[1])))
                ++pTagEnd;
            if (*pTagEnd == '$') {
                const std::string tag(p, size_t(pTagEnd - p + 1));
                const char* pClose = std::strstr(pTagEnd + 1, tag.c_str());
                if (!pClose)
                    return true;  // unterminated: the server will say so
                p = pClose + tag.size();
                continue;
            }
        }
        if (isTagChar(c)) {
            while (isTagChar(*p) || *p == '$')
                ++p;
            continue;
        }
        ++p;
    }
    return true;
}

bool IsReadingStatement(const char* pszSQL)
{
    const char* p = pszSQL;
    for (;;) {
        while (std::isspace(static_cast<unsigned char>(*p)) || *p == '(')
            ++p;
        if (p[0] == '-' && p[1] == '-') {
            while (*p && *p != '\n')
                ++p;
        } else if (p[0] == '/' && p[1] == '*') {
            const char* pEnd = std::strstr(p + 2, "*/");
            if (!pEnd)
                return false;
            p = pEnd + 2;
        } else {
            break;
        }
    }
    const char* pWord = p;
    while (std::isalpha(static_cast<unsigned char>(*p)))
        ++p;
    std::string word(pWord, size_t(p - pWord));
    for (char& c : word)
        c = char(std::toupper(static_cast<unsigned char>(c)));
    if (word != "SELECT" && word != "VALUES" && word != "TABLE" && word != "SHOW" && word != "FETCH")
        return false;
    // SELECT ... INTO makes a table; FOR UPDATE and its kin lock rows.
    std::string rest(p);
    for (char& c : rest)
        c = char(std::toupper(static_cast<unsigned char>(c)));
    auto hasWord = [&](const char* pszWord) {
        const size_t n = std::strlen(pszWord);
        for (size_t at = rest.find(pszWord); at != std::string::npos; at = rest.find(pszWord, at + 1)) {
            const bool bStart = at == 0 || !std::isalnum(static_cast<unsigned char>(rest[at - 1]));
            const bool bEnd = at + n >= rest.size() || !std::isalnum(static_cast<unsigned char>(rest[at + n]));
            if (bStart && bEnd)
                return true;
        }
        return false;
    };
    return !hasWord("INTO") && !hasWord("FOR");
}

} // namespace brennet
