#include "catalog/SQLScriptReader.h"

#include <cstring>
#include <strings.h>

namespace {

bool IsBlank(char ch)
{
    return ch == ' ' || ch == '\t' || ch == '\r' || ch == '\f' || ch == '\v';
}

// A character that may be part of a name: a dollar sign right after one
// belongs to the name (MySQL allows "a$b"), it does not open a dollar quote.
bool IsNameChar(char ch)
{
    auto c = static_cast<unsigned char>(ch);
    return c >= 0x80 || c == '_' || c == '$' || (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') ||
           (c >= 'A' && c <= 'Z');
}

bool IsTagStart(char ch)
{
    auto c = static_cast<unsigned char>(ch);
    return c >= 0x80 || c == '_' || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

char LastChar(const CString& str)
{
    return str.IsEmpty() ? '\0' : str[str.GetLength() - 1];
}

} // namespace

CSQLScriptReader::CSQLScriptReader() = default;

CSQLScriptReader::~CSQLScriptReader()
{
    Close();
}

BOOL CSQLScriptReader::Open(LPCTSTR lpszFileName)
{
    Close();
    m_strFileName = lpszFileName;
    m_openError.m_cause = CFileException::none;
    m_openError.m_lOsError = -1;
    m_openError.m_strFileName.Empty();
    m_bOpen = m_file.Open(lpszFileName, CFile::modeRead | CFile::shareDenyWrite | CFile::typeText, &m_openError);
    m_bFirstLine = TRUE;
    return m_bOpen;
}

void CSQLScriptReader::Close()
{
    if (m_bOpen)
        m_file.Abort();
    m_bOpen = FALSE;
    m_strStatement.Empty();
    m_strLine.Empty();
    m_bHaveLine = FALSE;
    m_state = State::code;
    m_bHavePending = FALSE;
    m_strPending.Empty();
    m_strDelimiter = ";";
}

BOOL CSQLScriptReader::IsCommentLine(LPCTSTR lpszText)
{
    if (!lpszText)
        return FALSE;
    const char* p = lpszText;
    while (*p == ' ' || *p == '-')
        ++p;
    return *p == '#';
}

BOOL CSQLScriptReader::ReadFirstLine()
{
    if (!m_bOpen)
        return FALSE;
    try {
        m_file.SeekToBegin();
    } catch (CException* e) {
        e->Delete();
        return FALSE;
    }
    m_strStatement.Empty();
    m_bHaveLine = FALSE;
    m_bFirstLine = TRUE;
    m_state = State::code;
    m_strDelimiter = ";";
    m_bHavePending = Scan(m_strPending);
    return m_bHavePending;
}

CString CSQLScriptReader::GetNextStatement()
{
    if (m_bHavePending) {
        m_bHavePending = FALSE;
        CString strStatement = m_strPending;
        m_strPending.Empty();
        return strStatement;
    }
    CString strStatement;
    if (!m_bOpen || !Scan(strStatement))
        return CString();
    return strStatement;
}

BOOL CSQLScriptReader::ReadLine()
{
    if (!m_bOpen)
        return FALSE;
    try {
        if (!m_file.ReadString(m_strLine))
            return FALSE;
    } catch (CException* e) {
        // A file that cannot be read on ends here, like one that ends.
        e->Delete();
        return FALSE;
    }
    if (m_bFirstLine && strncmp(m_strLine, "\xEF\xBB\xBF", 3) == 0)
        m_strLine.Delete(0, 3);
    m_bFirstLine = FALSE;
    // A dump written with "\r\n" in a text-mode file ends its lines in "\r\r\n".
    m_strLine.TrimRight('\r');
    m_nPos = 0;
    m_bHaveLine = TRUE;
    return TRUE;
}

// Outside quotes a line break ends blanks and comments: trailing blanks go,
// and a line that left nothing in the statement adds no empty line. Inside
// quoted text (or a kept comment) the break is part of the text.
void CSQLScriptReader::AppendLineBreak()
{
    bool bInText = m_state == State::singleQuote || m_state == State::doubleQuote || m_state == State::backQuote ||
                   m_state == State::dollarQuote || (m_state == State::blockComment && m_bKeptComment);
    if (bInText) {
        m_strStatement += '\n';
        return;
    }
    m_strStatement.TrimRight(" \t\r\f\v");
    if (!m_strStatement.IsEmpty() && LastChar(m_strStatement) != '\n')
        m_strStatement += '\n';
}

BOOL CSQLScriptReader::Finish(CString& strStatement)
{
    m_strStatement.Trim(" \t\r\n\f\v");
    if (m_strStatement.IsEmpty())
        return FALSE;
    strStatement = m_strStatement;
    m_strStatement.Empty();
    FollowSettings(strStatement);
    return TRUE;
}

// A script that says how its literals are written is read that way from the
// next statement on: PostgreSQL's standard_conforming_strings = on means a
// backslash in '...' is a plain character.
void CSQLScriptReader::FollowSettings(const CString& strStatement)
{
    CString strWords;
    for (int i = 0; i < strStatement.GetLength(); ++i) {
        char ch = strStatement[i];
        if (!IsBlank(ch) && ch != '\n' && ch != '\'' && ch != '"')
            strWords += ch;
    }
    strWords.MakeLower();
    for (const char* pszPrefix : {"set", "setsession", "setlocal"}) {
        CString strName = CString(pszPrefix) + "standard_conforming_strings";
        if (strWords.Left(strName.GetLength()) != strName)
            continue;
        CString strValue = strWords.Mid(strName.GetLength());
        if (strValue.Left(1) == "=")
            strValue = strValue.Mid(1);
        else if (strValue.Left(2) == "to")
            strValue = strValue.Mid(2);
        else
            continue;
        if (strValue == "on" || strValue == "true" || strValue == "1")
            m_bBackslashEscapes = FALSE;
        else if (strValue == "off" || strValue == "false" || strValue == "0")
            m_bBackslashEscapes = TRUE;
    }
}

BOOL CSQLScriptReader::TakeDelimiterCommand()
{
    static const char kCommand[] = "delimiter";
    const int nCommand = int(sizeof kCommand - 1);
    const int nLength = m_strLine.GetLength();
    const char* line = m_strLine;
    if (nLength - m_nPos <= nCommand || strncasecmp(line + m_nPos, kCommand, size_t(nCommand)) != 0 ||
        !IsBlank(line[m_nPos + nCommand]))
        return FALSE;
    int nStart = m_nPos + nCommand;
    while (nStart < nLength && IsBlank(line[nStart]))
        ++nStart;
    int nEnd = nStart;
    while (nEnd < nLength && !IsBlank(line[nEnd]))
        ++nEnd;
    if (nEnd == nStart)
        return FALSE;  // "delimiter" alone is a word of a statement
    m_strDelimiter = m_strLine.Mid(nStart, nEnd - nStart);
    m_nPos = nLength;
    return TRUE;
}

BOOL CSQLScriptReader::Scan(CString& strStatement)
{
    for (;;) {
        if (!m_bHaveLine && !ReadLine()) {
            // The end of the file ends whatever is open; what was gathered
            // is the last statement, with or without its ';'.
            m_state = State::code;
            return Finish(strStatement);
        }
        const int nLength = m_strLine.GetLength();
        const char* line = m_strLine;
        while (m_nPos < nLength) {
            const char ch = line[m_nPos];
            const char next = m_nPos + 1 < nLength ? line[m_nPos + 1] : '\0';
            switch (m_state) {
            case State::code:
                if (ch == m_strDelimiter[0] &&
                    strncmp(line + m_nPos, m_strDelimiter, size_t(m_strDelimiter.GetLength())) == 0) {
                    m_nPos += m_strDelimiter.GetLength();
                    if (Finish(strStatement))
                        return TRUE;
                    continue;  // an empty statement: nothing to hand out
                }
                if (m_strStatement.IsEmpty() && (ch == 'd' || ch == 'D') && TakeDelimiterCommand())
                    continue;
                if (ch == '-' && next == '-') {
                    m_state = State::lineComment;
                    continue;
                }
                if (ch == '#' && m_strStatement.IsEmpty()) {
                    m_state = State::lineComment;
                    continue;
                }
                if (ch == '/' && next == '*') {
                    const char third = m_nPos + 2 < nLength ? line[m_nPos + 2] : '\0';
                    m_bKeptComment = third == '!' || third == '+';
                    m_state = State::blockComment;
                    m_nPos += 2;
                    if (m_bKeptComment)
                        m_strStatement += "/*";
                    else if (!m_strStatement.IsEmpty() && !IsBlank(LastChar(m_strStatement)) &&
                             LastChar(m_strStatement) != '\n')
                        m_strStatement += ' ';  // keeps the words on either side apart
                    continue;
                }
                if (IsBlank(ch) && m_strStatement.IsEmpty()) {
                    ++m_nPos;
                    continue;
                }
                if (ch == '\'') {
                    // E'...' (PostgreSQL) always takes backslash escapes.
                    int n = m_strStatement.GetLength();
                    char before = LastChar(m_strStatement);
                    m_bEscapedQuote = (before == 'E' || before == 'e') &&
                                      (n < 2 || !IsNameChar(m_strStatement[n - 2]));
                    m_state = State::singleQuote;
                } else if (ch == '"') {
                    m_bEscapedQuote = FALSE;
                    m_state = State::doubleQuote;
                } else if (ch == '`') {
                    m_state = State::backQuote;
                } else if (ch == '$' && !IsNameChar(LastChar(m_strStatement)) && (next == '$' || IsTagStart(next))) {
                    int nEnd = m_nPos + 1;
                    while (nEnd < nLength && line[nEnd] != '$' && IsNameChar(line[nEnd]))
                        ++nEnd;
                    if (nEnd < nLength && line[nEnd] == '$') {
                        m_strDollarTag = m_strLine.Mid(m_nPos, nEnd + 1 - m_nPos);
                        m_strStatement += m_strDollarTag;
                        m_nPos = nEnd + 1;
                        m_state = State::dollarQuote;
                        continue;
                    }
                }
                m_strStatement += ch;
                ++m_nPos;
                break;

            case State::singleQuote:
            case State::doubleQuote: {
                const char quote = m_state == State::singleQuote ? '\'' : '"';
                m_strStatement += ch;
                ++m_nPos;
                if (ch == '\\' && (m_bBackslashEscapes || m_bEscapedQuote)) {
                    if (m_nPos < nLength)
                        m_strStatement += line[m_nPos++];
                } else if (ch == quote) {
                    if (next == quote) {
                        m_strStatement += next;
                        ++m_nPos;
                    } else {
                        m_state = State::code;
                    }
                }
                break;
            }

            case State::backQuote:
                m_strStatement += ch;
                ++m_nPos;
                if (ch == '`') {
                    if (next == '`') {
                        m_strStatement += next;
                        ++m_nPos;
                    } else {
                        m_state = State::code;
                    }
                }
                break;

            case State::dollarQuote:
                if (ch == '$' && strncmp(line + m_nPos, m_strDollarTag, size_t(m_strDollarTag.GetLength())) == 0) {
                    m_strStatement += m_strDollarTag;
                    m_nPos += m_strDollarTag.GetLength();
                    m_state = State::code;
                } else {
                    m_strStatement += ch;
                    ++m_nPos;
                }
                break;

            case State::blockComment:
                if (ch == '*' && next == '/') {
                    m_nPos += 2;
                    if (m_bKeptComment)
                        m_strStatement += "*/";
                    m_state = State::code;
                } else {
                    if (m_bKeptComment)
                        m_strStatement += ch;
                    ++m_nPos;
                }
                break;

            case State::lineComment:
                m_nPos = nLength;
                break;
            }
        }
        m_bHaveLine = FALSE;
        if (m_state == State::lineComment)
            m_state = State::code;
        AppendLineBreak();
    }
}
