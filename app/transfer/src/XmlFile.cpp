#include "transfer/XmlFile.h"

CXMLFile::~CXMLFile()
{
    Close();
}

int CXMLFile::Create(const CString& strPath)
{
    Close();
    m_pFile = std::fopen(strPath, "wb");
    if (!m_pFile)
        return 0;
    Write("<?xml version =\"1.0\" encoding=\"UTF-8\"?>\n\n");
    return 1;
}

void CXMLFile::Close()
{
    if (m_pFile)
        std::fclose(m_pFile);
    m_pFile = nullptr;
}

void CXMLFile::Write(const CString& strText)
{
    if (m_pFile)
        std::fwrite(strText.GetString(), 1, size_t(strText.GetLength()), m_pFile);
}

int CXMLFile::Depth(const CString& strPath)
{
    int n = 0;
    for (int i = 0; i < strPath.GetLength(); ++i)
        n += strPath[i] == ':' ? 1 : 0;
    return n;
}

CString CXMLFile::LastPart(const CString& strPath)
{
    const int nAt = strPath.ReverseFind(':');
    return nAt < 0 ? strPath : strPath.Mid(nAt + 1);
}

void CXMLFile::OpenElement(const CString& strPath)
{
    Write(CString(' ', Depth(strPath)) + "<" + ElementName(LastPart(strPath)) + ">\n");
}

void CXMLFile::CloseElement(const CString& strPath)
{
    Write(CString(' ', Depth(strPath)) + "</" + ElementName(LastPart(strPath)) + ">\n");
}

void CXMLFile::WriteElement(const CString& strName, const CString& strValue, const CString& strParentPath)
{
    const CString strElement = ElementName(strName);
    Write(CString(' ', Depth(strParentPath) + 1) + "<" + strElement + ">" + EscapeText(strValue) + "</" + strElement +
          ">\n");
}

CString CXMLFile::EscapeText(const CString& strText)
{
    CString strOut;
    for (int i = 0; i < strText.GetLength(); ++i) {
        const unsigned char c = (unsigned char)strText[i];
        switch (c) {
        case '<': strOut += "&lt;"; break;
        case '>': strOut += "&gt;"; break;
        case '&': strOut += "&amp;"; break;
        case '"': strOut += "&quot;"; break;
        case '\'': strOut += "&apos;"; break;
        default:
            // Control characters other than tab and line ends have no place in XML 1.0.
            if (c < 0x20 && c != '\t' && c != '\n' && c != '\r')
                strOut += ' ';
            else
                strOut += char(c);
        }
    }
    return strOut;
}

CString CXMLFile::ElementName(const CString& strName)
{
    CString strOut;
    for (int i = 0; i < strName.GetLength(); ++i) {
        const unsigned char c = (unsigned char)strName[i];
        const bool bLetter = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_' || c >= 0x80;
        const bool bOther = (c >= '0' && c <= '9') || c == '-' || c == '.';
        if (bLetter || (bOther && i > 0)) {
            strOut += char(c);
        } else if (bOther) {
            strOut += '_';
            strOut += char(c);
        }
        else
            strOut += '_';
    }
    if (strOut.IsEmpty())
        strOut = "_";
    // Names beginning with "xml" in any case are reserved.
    if (strOut.Left(3).CompareNoCase("xml") == 0)
        strOut = "_" + strOut;
    return strOut;
}
