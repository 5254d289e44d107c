#include "SqlSubset.h"

#include "Backend.h"

#include <cctype>

namespace dao {

namespace {

struct Token {
    enum Kind { End, Word, Name, Text, Number, Date, Symbol };
    Kind kind = End;
    CString text;
    int position = 0;
};

bool IsWordChar(unsigned char ch)
{
    return std::isalnum(ch) || ch == '_' || ch == '$' || ch == '#' || ch == '@' || ch == '.' || ch >= 0x80;
}

class Lexer {
public:
    explicit Lexer(const CString& strSql) : m_sql(strSql), m_p(strSql.GetString()), m_n(strSql.GetLength()) {}

    Token Next()
    {
        while (m_i < m_n && std::isspace(static_cast<unsigned char>(m_p[m_i])))
            ++m_i;
        Token t;
        t.position = m_i;
        if (m_i >= m_n)
            return t;
        const char ch = m_p[m_i];
        if (ch == '[' || ch == '`') {
            const char close = ch == '[' ? ']' : '`';
            int end = m_i + 1;
            while (end < m_n && m_p[end] != close)
                ++end;
            if (end >= m_n)
                Error(m_i, "a name whose closing %c is missing", close);
            t.kind = Token::Name;
            t.text = CString(m_p + m_i + 1, end - m_i - 1);
            if (t.text.IsEmpty())
                Error(m_i, "an empty name");
            m_i = end + 1;
            return t;
        }
        if (ch == '\'' || ch == '"') {
            t.kind = Token::Text;
            int i = m_i + 1;
            for (;;) {
                if (i >= m_n)
                    Error(m_i, "a text whose closing quotation mark is missing");
                if (m_p[i] == ch) {
                    if (i + 1 < m_n && m_p[i + 1] == ch) {
                        t.text.AppendChar(ch);
                        i += 2;
                        continue;
                    }
                    break;
                }
                t.text.AppendChar(m_p[i++]);
            }
            m_i = i + 1;
            return t;
        }
        if (ch == '#') {
            int end = m_i + 1;
            while (end < m_n && m_p[end] != '#')
                ++end;
            if (end >= m_n)
                Error(m_i, "a date whose closing # is missing");
            t.kind = Token::Date;
            t.text = CString(m_p + m_i + 1, end - m_i - 1);
            t.text.Trim();
            m_i = end + 1;
            return t;
        }
        if (std::isdigit(static_cast<unsigned char>(ch)) || ((ch == '-' || ch == '+' || ch == '.') && m_i + 1 < m_n &&
                                                             (std::isdigit(static_cast<unsigned char>(m_p[m_i + 1])) ||
                                                              m_p[m_i + 1] == '.'))) {
            int i = m_i;
            if (m_p[i] == '-' || m_p[i] == '+')
                ++i;
            int digits = 0;
            while (i < m_n && std::isdigit(static_cast<unsigned char>(m_p[i])))
                ++i, ++digits;
            if (i < m_n && m_p[i] == '.') {
                ++i;
                while (i < m_n && std::isdigit(static_cast<unsigned char>(m_p[i])))
                    ++i, ++digits;
            }
            if (digits == 0)
                Error(m_i, "a number without digits");
            if (i < m_n && (m_p[i] == 'e' || m_p[i] == 'E')) {
                int j = i + 1;
                if (j < m_n && (m_p[j] == '-' || m_p[j] == '+'))
                    ++j;
                if (j < m_n && std::isdigit(static_cast<unsigned char>(m_p[j]))) {
                    while (j < m_n && std::isdigit(static_cast<unsigned char>(m_p[j])))
                        ++j;
                    i = j;
                }
            }
            if (i < m_n && IsWordChar(static_cast<unsigned char>(m_p[i])) && m_p[i] != '.')
                Error(m_i, "a number run into a word");
            t.kind = Token::Number;
            t.text = CString(m_p + m_i, i - m_i);
            if (t.text[0] == '+')
                t.text = t.text.Mid(1);
            m_i = i;
            return t;
        }
        if (IsWordChar(static_cast<unsigned char>(ch))) {
            int end = m_i;
            while (end < m_n && IsWordChar(static_cast<unsigned char>(m_p[end])))
                ++end;
            t.kind = Token::Word;
            t.text = CString(m_p + m_i, end - m_i);
            m_i = end;
            return t;
        }
        if (ch == '(' || ch == ')' || ch == ',' || ch == '*' || ch == ';') {
            t.kind = Token::Symbol;
            t.text = CString(&ch, 1);
            ++m_i;
            return t;
        }
        Error(m_i, "the character '%c'", ch);
    }

    template <class... Args> [[noreturn]] void Error(int nAt, const char* pszWhat, Args&&... args) const
    {
        CString what;
        what.Format(pszWhat, std::forward<Args>(args)...);
        Fail(DAO_ERR_SQL_SYNTAX,
             "The statement \"%s\" is not one this database-access layer runs (SELECT * FROM, DELETE FROM or "
             "INSERT INTO ... VALUES): %s at position %d.",
             m_sql, what, nAt + 1);
    }

private:
    CString m_sql;
    const char* m_p;
    int m_n;
    int m_i = 0;
};

class Parser {
public:
    explicit Parser(const CString& strSql) : m_lex(strSql) { Advance(); }

    SqlStatement Parse()
    {
        SqlStatement st;
        if (IsKeyword("SELECT")) {
            st.kind = SqlStatement::Select;
            Advance();
            ExpectSymbol('*', "'*' (only SELECT * is supported)");
            ExpectKeyword("FROM");
            st.table = ExpectName("a table name");
        } else if (IsKeyword("DELETE")) {
            st.kind = SqlStatement::Delete;
            Advance();
            if (IsSymbol('*'))
                Advance();
            ExpectKeyword("FROM");
            st.table = ExpectName("a table name");
        } else if (IsKeyword("INSERT")) {
            st.kind = SqlStatement::Insert;
            Advance();
            ExpectKeyword("INTO");
            st.table = ExpectName("a table name");
            if (IsSymbol('(')) {
                Advance();
                for (;;) {
                    st.columns.push_back(ExpectName("a column name"));
                    if (IsSymbol(',')) {
                        Advance();
                        continue;
                    }
                    ExpectSymbol(')', "',' or ')'");
                    break;
                }
            }
            ExpectKeyword("VALUES");
            ExpectSymbol('(', "'('");
            for (;;) {
                st.values.push_back(ExpectLiteral());
                if (IsSymbol(',')) {
                    Advance();
                    continue;
                }
                ExpectSymbol(')', "',' or ')'");
                break;
            }
            if (!st.columns.empty() && st.columns.size() != st.values.size())
                m_lex.Error(m_tok.position, "%d columns but %d values", int(st.columns.size()),
                            int(st.values.size()));
        } else {
            m_lex.Error(m_tok.position, "a statement that is not SELECT, DELETE or INSERT");
        }
        if (IsSymbol(';'))
            Advance();
        if (m_tok.kind != Token::End)
            m_lex.Error(m_tok.position, "more text after the end of the statement");
        return st;
    }

private:
    void Advance() { m_tok = m_lex.Next(); }
    bool IsKeyword(const char* psz) const { return m_tok.kind == Token::Word && m_tok.text.CompareNoCase(psz) == 0; }
    bool IsSymbol(char ch) const { return m_tok.kind == Token::Symbol && m_tok.text[0] == ch; }
    CString Found() const
    {
        if (m_tok.kind == Token::End)
            return "the end of the statement";
        CString s;
        s.Format("'%s'", m_tok.text);
        return s;
    }
    void ExpectKeyword(const char* psz)
    {
        if (!IsKeyword(psz))
            m_lex.Error(m_tok.position, "%s where %s belongs", Found(), psz);
        Advance();
    }
    void ExpectSymbol(char ch, const char* pszWhat)
    {
        if (!IsSymbol(ch))
            m_lex.Error(m_tok.position, "%s where %s belongs", Found(), pszWhat);
        Advance();
    }
    CString ExpectName(const char* pszWhat)
    {
        if (m_tok.kind != Token::Word && m_tok.kind != Token::Name)
            m_lex.Error(m_tok.position, "%s where %s belongs", Found(), pszWhat);
        CString name = m_tok.text;
        Advance();
        return name;
    }
    SqlLiteral ExpectLiteral()
    {
        SqlLiteral lit;
        switch (m_tok.kind) {
        case Token::Text:
            lit.kind = SqlLiteral::Text;
            break;
        case Token::Number:
            lit.kind = SqlLiteral::Number;
            break;
        case Token::Date:
            lit.kind = SqlLiteral::Date;
            break;
        case Token::Word:
            if (IsKeyword("NULL")) {
                lit.kind = SqlLiteral::Null;
                Advance();
                return lit;
            }
            if (IsKeyword("TRUE") || IsKeyword("FALSE") || IsKeyword("YES") || IsKeyword("NO")) {
                lit.kind = SqlLiteral::Boolean;
                lit.text = IsKeyword("TRUE") || IsKeyword("YES") ? "1" : "0";
                Advance();
                return lit;
            }
            [[fallthrough]];
        default:
            m_lex.Error(m_tok.position, "%s where a value belongs", Found());
        }
        lit.text = m_tok.text;
        Advance();
        return lit;
    }

    Lexer m_lex;
    Token m_tok;
};

}  // namespace

SqlStatement ParseSql(const CString& strSql)
{
    return Parser(strSql).Parse();
}

}  // namespace dao
