// CSQLScriptReader: splits a file of SQL into statements, one at a time, so
// that each can be sent to a server in turn (loading a dump, running an
// external query file).
//
//     CSQLScriptReader reader;
//     if (reader.Open(path) && reader.ReadFirstLine())
//         for (CString s = reader.GetNextStatement(); !s.IsEmpty(); s = reader.GetNextStatement())
//             run(s);
//     reader.Close();
//
// A statement ends at a ';' outside quoted text and comments, wherever on
// the line it stands; the text after the last ';' of the file is the last
// statement. What the reader understands of SQL:
//
// - quoted text: '...' and "..." (a doubled quote stays inside), `...`
//   (MySQL names), and PostgreSQL's dollar quotes $$...$$ and $tag$...$tag$,
//   so a function body or a literal may hold ';' and span lines;
// - backslash escapes inside '...' and "..." (\' and \\, as the dumps of both
//   our drivers write them); SetBackslashEscapes(FALSE) turns them off for
//   scripts with standard SQL literals, where 'C:\' is a whole literal, and a
//   script's own "SET standard_conforming_strings = on" (or off) does the
//   same from there on. E'...' literals always take backslash escapes;
// - comments: "--" to the end of the line and /* ... */ are left out; a
//   statement that begins with '#' is a comment to the end of its line (the
//   MySQL dump's comment lines). /*! ... */ and /*+ ... */ are not comments
//   but MySQL's versioned statements and optimiser hints, and are kept.
//
// - the MySQL client's DELIMITER command: a line "DELIMITER ;;" at the start
//   of a statement makes ";;" (any word of the line) end the statements from
//   there on, so that a stored routine or trigger whose body holds ';' is
//   one statement; "DELIMITER ;" goes back. The command is no statement and
//   is not handed out, and a ';' inside such a block is plain text.
//
// A statement keeps its line breaks (as "\n", whatever the file's line ends
// were) and loses the blanks around it and the blank lines inside it (outside
// quotes). Empty statements (a lone ';') are skipped. The reader knows no
// engine beyond this; the server judges what the statement means.
//
// Text is read as it is in the file (UTF-8); a byte-order mark at the start
// of the file is dropped.
#pragma once

#include "base/Exception.h"
#include "base/StdioFile.h"
#include "base/String.h"

class CSQLScriptReader {
public:
    CSQLScriptReader();
    CSQLScriptReader(const CSQLScriptReader&) = delete;
    CSQLScriptReader& operator=(const CSQLScriptReader&) = delete;
    virtual ~CSQLScriptReader();

    // FALSE when the file cannot be opened; GetOpenError says why.
    BOOL Open(LPCTSTR lpszFileName);
    const CFileException& GetOpenError() const { return m_openError; }
    const CString& GetFileName() const { return m_strFileName; }

    // Starts reading at the top; FALSE when the file holds no statement.
    BOOL ReadFirstLine();
    // The next statement, without its ';'; an empty text at the end.
    CString GetNextStatement();
    void Close();

    // Whether backslashes escape the next character inside '...' and "...".
    // On at the start.
    void SetBackslashEscapes(BOOL bOn) { m_bBackslashEscapes = bOn; }
    BOOL GetBackslashEscapes() const { return m_bBackslashEscapes; }

    // TRUE when the first character of the text that is neither a blank nor
    // '-' is '#': the form of a MySQL dump's comment lines.
    static BOOL IsCommentLine(LPCTSTR lpszText);

private:
    enum class State { code, singleQuote, doubleQuote, backQuote, dollarQuote, blockComment, lineComment };

    // Appends the next line of the file to the pending text; FALSE at the end.
    BOOL ReadLine();
    // Gathers the next statement; FALSE at the end of the file with nothing left.
    BOOL Scan(CString& strStatement);
    // Ends the statement gathered so far: TRUE when it holds any text.
    BOOL Finish(CString& strStatement);
    void FollowSettings(const CString& strStatement);
    // A DELIMITER command at the current place of the line: takes its
    // delimiter and skips the line.
    BOOL TakeDelimiterCommand();
    void AppendLineBreak();

    CString m_strStatement;      // the text gathered for the next statement
    CFileException m_openError;
    CStdioFile m_file;
    BOOL m_bOpen = FALSE;
    CString m_strFileName;

    CString m_strLine;           // the line being read, and the place in it
    int m_nPos = 0;
    BOOL m_bHaveLine = FALSE;
    BOOL m_bFirstLine = TRUE;
    State m_state = State::code;
    CString m_strDollarTag;      // the tag of the open dollar quote, "$tag$"
    BOOL m_bEscapedQuote = FALSE; // the open quote is an E'...' literal
    BOOL m_bBackslashEscapes = TRUE;
    BOOL m_bKeptComment = FALSE; // the open /*...*/ is kept in the statement
    CString m_strDelimiter = ";"; // what ends a statement (DELIMITER)
    CString m_strPending;        // a statement read ahead by ReadFirstLine
    BOOL m_bHavePending = FALSE;
};
