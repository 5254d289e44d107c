#include "DatabaseList.h"

#include "base/CodePage.h"
#include "base/Kernel.h"
#include "drivers/CaughtException.h"

namespace {

constexpr const char* kRoot = "DATABASES";
constexpr const char* kEntry = "DATABASES:DBINFO";
constexpr const char* kName = "DBINFO:DBNAME";
constexpr const char* kFolder = "DBINFO:DBFILENAME";
// The list is a few lines per database; a file far larger is something else.
constexpr ULONGLONG kMaxListSize = 16 * 1024 * 1024;

// The parts of a path: "DBINFO:DBNAME" -> DBINFO, DBNAME.
std::vector<CString> PathParts(LPCTSTR pszPath)
{
    std::vector<CString> parts;
    CString strPath(pszPath);
    int nStart = 0;
    for (;;) {
        int nColon = strPath.Find(':', nStart);
        if (nColon < 0) {
            parts.push_back(strPath.Mid(nStart));
            return parts;
        }
        parts.push_back(strPath.Mid(nStart, nColon - nStart));
        nStart = nColon + 1;
    }
}

CString OpenTag(const CString& strElement) { return "<" + strElement + ">"; }
CString CloseTag(const CString& strElement) { return "</" + strElement + ">"; }

int Indent(LPCTSTR pszPath)
{
    int n = 0;
    for (LPCTSTR p = pszPath; *p; ++p)
        n += *p == ':';
    return n;
}

// A value as the program holds it: UTF-8 as it is, anything else taken for
// the ISO-8859-1 the file declares.
CString AsUtf8(const CString& strValue)
{
    CString strChecked;
    if (ConvertToUtf8(CP_UTF8, strValue, strValue.GetLength(), strChecked))
        return strValue;
    CString strLatin1;
    ConvertToUtf8(28591, strValue, strValue.GetLength(), strLatin1);
    return strLatin1;
}

} // namespace

// -- reading -------------------------------------------------------------------------------

BOOL CDatabaseListReader::Open(LPCTSTR pszPath)
{
    m_strText.Empty();
    m_nPosition = 0;
    try {
        CStdioFile file;
        if (!file.Open(pszPath, CFile::modeRead | CFile::shareDenyWrite | CFile::typeText))
            return FALSE;
        if (file.GetLength() > kMaxListSize)
            return FALSE;
        CString strLine;
        while (file.ReadString(strLine)) {
            m_strText += strLine;
            m_strText += '\n';
        }
        file.Close();
    } catch (CFileException* e) {
        CaughtException caught(e);
        m_strText.Empty();
        return FALSE;
    }
    return TRUE;
}

BOOL CDatabaseListReader::LineAt(size_t nPosition, CString& strLine, size_t& nNext) const
{
    if (nPosition >= size_t(m_strText.GetLength()))
        return FALSE;
    int nEnd = m_strText.Find('\n', int(nPosition));
    if (nEnd < 0)
        nEnd = m_strText.GetLength();
    strLine = m_strText.Mid(int(nPosition), nEnd - int(nPosition));
    nNext = size_t(nEnd) + 1;
    return TRUE;
}

BOOL CDatabaseListReader::FindTag(LPCTSTR pszPath)
{
    m_nPosition = 0;
    const CString strTag = OpenTag(PathParts(pszPath).back());
    CString strLine;
    size_t nNext;
    while (LineAt(m_nPosition, strLine, nNext)) {
        int nAt = strLine.Find(strTag);
        if (nAt >= 0) {
            m_nPosition += size_t(nAt + strTag.GetLength());
            return TRUE;
        }
        m_nPosition = nNext;
    }
    return FALSE;
}

BOOL CDatabaseListReader::FindNextTag(LPCTSTR pszPath)
{
    std::vector<CString> parts = PathParts(pszPath);
    const CString strTag = OpenTag(parts.back());
    const CString strParentEnd = parts.size() > 1 ? CloseTag(parts[parts.size() - 2]) : CString();
    CString strLine;
    size_t nNext;
    while (LineAt(m_nPosition, strLine, nNext)) {
        int nAt = strLine.Find(strTag);
        int nEnd = strParentEnd.IsEmpty() ? -1 : strLine.Find(strParentEnd);
        if (nAt >= 0 && (nEnd < 0 || nAt < nEnd)) {
            m_nPosition += size_t(nAt + strTag.GetLength());
            return TRUE;
        }
        if (nEnd >= 0)
            return FALSE;
        m_nPosition = nNext;
    }
    return FALSE;
}

CString CDatabaseListReader::ReadValue(LPCTSTR pszPath)
{
    std::vector<CString> parts = PathParts(pszPath);
    const CString strOpen = OpenTag(parts.back());
    const CString strClose = CloseTag(parts.back());
    const CString strParentEnd = parts.size() > 1 ? CloseTag(parts[parts.size() - 2]) : CString();
    const size_t nStart = m_nPosition;
    CString strLine;
    size_t nNext;
    size_t nPosition = m_nPosition;
    while (LineAt(nPosition, strLine, nNext)) {
        int nAt = strLine.Find(strOpen);
        // The element's own closing tag or one of its ancestors' before any
        // opening tag: the element is not there.
        int nFirstEnd = strLine.Find(strClose);
        for (size_t i = 0; i + 1 < parts.size(); ++i) {
            int n = strLine.Find(CloseTag(parts[i]));
            if (n >= 0 && (nFirstEnd < 0 || n < nFirstEnd))
                nFirstEnd = n;
        }
        if (nFirstEnd >= 0 && (nAt < 0 || nFirstEnd < nAt)) {
            m_nPosition = nStart;
            return CString();
        }
        if (nAt < 0) {
            nPosition = nNext;
            continue;
        }
        CString strRest = strLine.Mid(nAt + strOpen.GetLength());
        int nClose = strRest.Find(strClose);
        if (nClose >= 0) {
            m_nPosition = nPosition + size_t(nAt + strOpen.GetLength() + nClose + strClose.GetLength());
            return AsUtf8(strRest.Left(nClose));
        }
        // The value goes on over the following lines.
        CString strValue = strRest;
        nPosition = nNext;
        while (LineAt(nPosition, strLine, nNext)) {
            nClose = strLine.Find(strClose);
            if (nClose >= 0) {
                strValue += '\n';
                strValue += strLine.Left(nClose);
                m_nPosition = nPosition + size_t(nClose + strClose.GetLength());
                return AsUtf8(strValue);
            }
            if (!strParentEnd.IsEmpty() && strLine.Find(strParentEnd) >= 0) {
                m_nPosition = nPosition;  // the parent's closing tag is still to be found
                return CString();
            }
            strValue += '\n';
            strValue += strLine;
            nPosition = nNext;
        }
        // The file ends before the value does: what came is no value.
        m_nPosition = nStart;
        return CString();
    }
    m_nPosition = nStart;
    return CString();
}

void CDatabaseListReader::SkipToClosingTag(LPCTSTR pszPath)
{
    const CString strClose = CloseTag(PathParts(pszPath).back());
    CString strLine;
    size_t nNext;
    while (LineAt(m_nPosition, strLine, nNext)) {
        int nAt = strLine.Find(strClose);
        if (nAt >= 0) {
            m_nPosition += size_t(nAt + strClose.GetLength());
            return;
        }
        m_nPosition = nNext;
    }
}

// -- writing -------------------------------------------------------------------------------

BOOL CDatabaseListWriter::Open(LPCTSTR pszPath)
{
    CFileException error;
    return m_File.Open(pszPath, CFile::modeCreate | CFile::modeWrite | CFile::shareExclusive | CFile::typeText,
                       &error);
}

void CDatabaseListWriter::Close() { m_File.Close(); }

void CDatabaseListWriter::WriteDeclaration()
{
    m_File.WriteString("<?xml version =\"1.0\" encoding=\"ISO-8859-1\"?>\n");
    m_File.WriteString("\n");
}

void CDatabaseListWriter::WriteOpenTag(LPCTSTR pszPath)
{
    CString strLine(' ', Indent(pszPath));
    strLine.AppendFormat("<%s>\n", PathParts(pszPath).back().GetString());
    m_File.WriteString(strLine);
}

void CDatabaseListWriter::WriteValue(LPCTSTR pszPath, const CString& strValue)
{
    const CString strElement = PathParts(pszPath).back();
    CString strLine(' ', Indent(pszPath));
    strLine.AppendFormat("<%s>%s</%s>\n", strElement.GetString(), strValue.GetString(), strElement.GetString());
    m_File.WriteString(strLine);
}

void CDatabaseListWriter::WriteCloseTag(LPCTSTR pszPath)
{
    CString strLine(' ', Indent(pszPath));
    strLine.AppendFormat("</%s>\n", PathParts(pszPath).back().GetString());
    m_File.WriteString(strLine);
}

// -- the whole list ----------------------------------------------------------------------------

BOOL ReadDatabaseList(LPCTSTR pszPath, std::vector<XbaseDatabaseEntry>& entries)
{
    entries.clear();
    CDatabaseListReader reader;
    if (!reader.Open(pszPath))
        return FALSE;
    if (!reader.FindTag(kRoot))
        return TRUE;
    while (reader.FindNextTag(kEntry)) {
        XbaseDatabaseEntry entry;
        entry.strName = reader.ReadValue(kName);
        entry.strFolder = reader.ReadValue(kFolder);
        reader.SkipToClosingTag(kEntry);
        if (!entry.strName.IsEmpty() && !entry.strFolder.IsEmpty())
            entries.push_back(entry);
    }
    return TRUE;
}

BOOL WriteDatabaseList(LPCTSTR pszPath, const std::vector<XbaseDatabaseEntry>& entries)
{
    // The new list is written beside the old one and then takes its place,
    // so that a failed write never leaves half a list.
    CString strTemporary = CString(pszPath) + ".new";
    try {
        CDatabaseListWriter writer;
        if (!writer.Open(strTemporary))
            return FALSE;
        writer.WriteDeclaration();
        writer.WriteOpenTag(kRoot);
        for (const XbaseDatabaseEntry& entry : entries) {
            writer.WriteOpenTag(kEntry);
            writer.WriteValue("DATABASES:DBINFO:DBNAME", entry.strName);
            writer.WriteValue("DATABASES:DBINFO:DBFILENAME", entry.strFolder);
            writer.WriteCloseTag(kEntry);
        }
        writer.WriteCloseTag(kRoot);
        writer.Close();
    } catch (CFileException* e) {
        CaughtException caught(e);
        DeleteFile(strTemporary);
        return FALSE;
    }
    if (!MoveFileEx(strTemporary, pszPath, MOVEFILE_REPLACE_EXISTING)) {
        DeleteFile(strTemporary);
        return FALSE;
    }
    return TRUE;
}
