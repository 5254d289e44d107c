#include "ForeignKeyParser.h"

#include <cctype>
#include <cstring>

namespace tambrel {

namespace {

struct Token {
    enum Kind { Word, Name, String, Punct } kind;
    CString text;  // a quoted name without its quotes; a word as written
};

bool IsWordByte(unsigned char c)
{
    return std::isalnum(c) || c == '_' || c == '$' || c >= 0x80;
}

// A quoted run starting at `i`: the text between the quotes, doubled quotes
// made single. A name that never closes runs to the end of the line.
CString ReadQuoted(const char* p, size_t n, size_t& i, char quote)
{
    CString text;
    ++i;
    while (i < n) {
        if (p[i] == quote) {
            if (i + 1 < n && p[i + 1] == quote) {
                text += quote;
                i += 2;
                continue;
            }
            ++i;
            break;
        }
        if (quote == '\'' && p[i] == '\\' && i + 1 < n) {
            text += p[i + 1];
            i += 2;
            continue;
        }
        text += p[i++];
    }
    return text;
}

std::vector<Token> Tokenize(const CString& strLine)
{
    std::vector<Token> tokens;
    const char* p = strLine.GetString();
    const size_t n = size_t(strLine.GetLength());
    size_t i = 0;
    while (i < n) {
        const unsigned char c = static_cast<unsigned char>(p[i]);
        if (std::isspace(c)) {
            ++i;
        } else if (c == '`' || c == '"') {
            tokens.push_back({Token::Name, ReadQuoted(p, n, i, char(c))});
        } else if (c == '\'') {
            tokens.push_back({Token::String, ReadQuoted(p, n, i, '\'')});
        } else if (IsWordByte(c)) {
            size_t start = i;
            while (i < n && IsWordByte(static_cast<unsigned char>(p[i])))
                ++i;
            tokens.push_back({Token::Word, CString(p + start, int(i - start))});
        } else {
            tokens.push_back({Token::Punct, CString(p + i, 1)});
            ++i;
        }
    }
    return tokens;
}

class CTokenReader {
public:
    explicit CTokenReader(const std::vector<Token>& tokens) : m_tokens(tokens) {}

    size_t Position() const { return m_nPos; }
    void MoveTo(size_t nPos) { m_nPos = nPos; }
    bool AtEnd() const { return m_nPos >= m_tokens.size(); }

    bool IsWord(size_t nPos, const char* pszWord) const
    {
        return nPos < m_tokens.size() && m_tokens[nPos].kind == Token::Word &&
               m_tokens[nPos].text.CompareNoCase(pszWord) == 0;
    }
    bool IsPunct(size_t nPos, char c) const
    {
        return nPos < m_tokens.size() && m_tokens[nPos].kind == Token::Punct && m_tokens[nPos].text[0] == c;
    }
    bool IsName(size_t nPos) const
    {
        return nPos < m_tokens.size() && (m_tokens[nPos].kind == Token::Name || m_tokens[nPos].kind == Token::Word);
    }

    bool TakeWord(const char* pszWord)
    {
        if (!IsWord(m_nPos, pszWord))
            return false;
        ++m_nPos;
        return true;
    }
    bool TakePunct(char c)
    {
        if (!IsPunct(m_nPos, c))
            return false;
        ++m_nPos;
        return true;
    }
    bool TakeName(CString& strName)
    {
        if (!IsName(m_nPos))
            return false;
        strName = m_tokens[m_nPos++].text;
        return true;
    }

    // "(" name {"," name} ")"
    bool TakeNameList(std::vector<CString>& names)
    {
        if (!TakePunct('('))
            return false;
        do {
            CString strName;
            if (!TakeName(strName))
                return false;
            // An index prefix length, as in `col`(10), belongs to the name.
            if (IsPunct(m_nPos, '(')) {
                while (!AtEnd() && !TakePunct(')'))
                    ++m_nPos;
            }
            names.push_back(strName);
        } while (TakePunct(','));
        return TakePunct(')');
    }

    int TakeAction()
    {
        if (TakeWord("CASCADE"))
            return kActionCascade;
        if (TakeWord("RESTRICT"))
            return kActionRestrict;
        if (IsWord(m_nPos, "SET") && IsWord(m_nPos + 1, "NULL")) {
            m_nPos += 2;
            return kActionSetNull;
        }
        if ((IsWord(m_nPos, "NO") && IsWord(m_nPos + 1, "ACTION")) ||
            (IsWord(m_nPos, "SET") && IsWord(m_nPos + 1, "DEFAULT"))) {
            m_nPos += 2;
            return kActionNone;
        }
        return kActionNone;
    }

private:
    const std::vector<Token>& m_tokens;
    size_t m_nPos = 0;
};

} // namespace

BOOL ParseForeignKeyLine(const CString& strLine, ForeignKeyLine& key)
{
    key = ForeignKeyLine();
    const std::vector<Token> tokens = Tokenize(strLine);
    CTokenReader reader(tokens);

    size_t nForeign = 0;
    while (nForeign < tokens.size() && !(reader.IsWord(nForeign, "FOREIGN") && reader.IsWord(nForeign + 1, "KEY")))
        ++nForeign;
    if (nForeign >= tokens.size())
        return FALSE;

    for (size_t i = 0; i + 1 < nForeign; ++i) {
        if (reader.IsWord(i, "CONSTRAINT") && reader.IsName(i + 1)) {
            key.Name = tokens[i + 1].text;
            break;
        }
    }

    reader.MoveTo(nForeign + 2);
    CString strIndexName;
    if (!reader.IsPunct(reader.Position(), '('))
        reader.TakeName(strIndexName);
    if (!reader.TakeNameList(key.Columns))
        return FALSE;

    if (!reader.TakeWord("REFERENCES"))
        return FALSE;
    CString strTable;
    if (!reader.TakeName(strTable))
        return FALSE;
    if (reader.TakePunct('.')) {
        if (!reader.TakeName(strTable))
            return FALSE;
    }
    key.RefTable = strTable;
    if (!reader.TakeNameList(key.RefColumns))
        return FALSE;
    if (key.Columns.size() != key.RefColumns.size() || key.Columns.empty())
        return FALSE;

    while (!reader.AtEnd()) {
        if (reader.TakeWord("ON")) {
            if (reader.TakeWord("DELETE")) {
                key.DeleteAction = reader.TakeAction();
                continue;
            }
            if (reader.TakeWord("UPDATE")) {
                key.UpdateAction = reader.TakeAction();
                continue;
            }
            continue;
        }
        reader.MoveTo(reader.Position() + 1);
    }
    return TRUE;
}

} // namespace tambrel
