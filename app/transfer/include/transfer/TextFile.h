// CTextFile: the lines of a delimited or fixed-width text file, described by
// a CTextDefinition, as rows, and rows back as lines.
//
// Reading rules:
// - The separator comes from the definition (tab, semicolon, comma, space;
//   the last set wins; the semicolon when none is set). A value that begins
//   with the text qualifier runs to the closing qualifier, separators and
//   line ends inside it included; a doubled qualifier inside it is one
//   qualifier character. A trailing separator adds no value.
// - An empty value that was not qualified is NULL; "" is an empty text.
// - Lines that are empty, begin with a restriction prefix (after one
//   optional form feed), come before StartLine or are the header line are
//   not rows.
// - Values convert by the field's type: dates to "YYYY-MM-DD", decimals to
//   digits with "." as the decimal symbol and no thousands separators
//   (whole numbers pass), integers stay digits. A value that does not
//   convert makes the row a bad row: ReadRow still answers TRUE and
//   GetRowError says why, so the caller can log it and go on. So does a
//   value that is not UTF-8 text, which no server would take as it is.
// - Fixed-width columns count characters (UTF-8 code points), from 1; the
//   blanks that pad a value to its column's width are dropped.
//
// Writing rules: delimited lines end every value with the separator;
// texts are enclosed in the qualifier with embedded qualifiers doubled;
// NULL is nothing at all between the separators. Fixed-width lines right-
// align numbers and cut values at the field's width.
#pragma once

#include "base/Array.h"
#include "base/String.h"
#include "transfer/TextDefinition.h"

#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

class CDBRSetRow;
class CDBTableDef;

class CTextFile {
public:
    explicit CTextFile(CTextDefinition& definition);
    CTextFile(const CTextFile&) = delete;
    CTextFile& operator=(const CTextFile&) = delete;
    virtual ~CTextFile();

    bool OpenRead();
    bool OpenWrite();
    void Close();
    // The next row; false at the end of the file. A row whose values did not
    // convert comes back with GetRowError set (and its values as read).
    bool ReadRow(CDBRSetRow& row);
    CString GetRowError() const { return m_strRowError; }
    bool BuildTableDef(CDBTableDef& table);
    int AnalyzeDelimited();
    bool AnalyzeFixed();

    bool WriteRow(const CDBRSetRow& row);
    void WriteLine(const CString& strText);
    bool WriteField(const CString& strValue);
    void EndLine();

    long long GetFileSize() const;
    long long GetBytesRead() const { return m_nBytesRead; }
    int GetLineCount() const { return m_nLines; }
    CString GetErrorMessage() const { return m_strError; }

    // -- value tests and line operations -----------------------------------------
    int GuessType(const CString& strValue) const;
    static bool IsInteger(const CString& strValue);
    int IsDecimal(const CString& strValue) const;
    bool IsDate(const CString& strValue) const;
    bool IsTime(const CString& strValue) const;
    bool IsDateTime(const CString& strValue) const;
    // FALSE when the value is no date of the definition's order.
    bool ConvertDate(const CString& strValue, CString& strDate) const;
    // FALSE when the value is no number; the result uses "." as decimal symbol.
    bool ConvertDecimal(const CString& strValue, CString& strNumber) const;
    bool IsRestricted(const CString& strLine) const;
    // Splits one (logical) line; bNull[i] tells an unqualified empty value.
    int SplitLine(const CString& strLine, CStringArray& values, CArray<bool>* pNull = nullptr) const;
    CString GetField(const CString& strLine, int nField) const;
    static int SplitByChar(const CString& strLine, char chSeparator, CStringArray& values);
    CString EscapeValue(const CString& strValue) const;

    char Separator() const;
    char Qualifier() const;   // 0 when none

private:
    bool ReadLine(std::string& line);
    // Splits a delimited line into m_Values / m_Nulls; true while a
    // qualified value is still open at the end of the text.
    bool SplitDelimited(std::string_view line, std::vector<std::string>& values, std::vector<char>& nulls) const;
    bool IsRestrictedView(std::string_view line) const;
    bool ConvertDateView(std::string_view value, std::string& date) const;
    bool ConvertDecimalView(std::string_view value, std::string& number) const;
    void RowError(const char* pszFormat, std::string_view value, const CString& strField);
    // True while the qualified value begun in the text is still open.
    bool QualifierOpen(const std::string& text) const;
    void SetError(int nMessage);

    int m_nLines = 0;
    long long m_nBytesRead = 0;
    CString m_strError;
    CString m_strRowError;
    std::FILE* m_pFile = nullptr;
    char* m_pLineBuffer = nullptr;
    size_t m_nLineCapacity = 0;
    std::string m_Line;
    std::vector<std::string> m_Values;
    std::vector<char> m_Nulls;
    CTextDefinition& m_Def;
};

// The width of a UTF-8 text in characters, and its part from character
// nStart of nCount characters.
int Utf8Length(const CString& strText);
CString Utf8Mid(const CString& strText, int nStart, int nCount);
