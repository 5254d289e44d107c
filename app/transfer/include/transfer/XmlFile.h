// CXMLFile: a line-oriented XML document. Element paths name nested
// elements with ":" ("QUERY_RESULTS:ROW"); an element is indented by one
// blank per level and named by the path's last part.
//
// The document declares UTF-8. Values are escaped; element names that XML
// does not allow (a blank, a leading digit, a "<") are made into names it
// does, every refused character becoming "_".
#pragma once

#include "base/String.h"

#include <cstdio>

class CXMLFile {
public:
    CXMLFile() = default;
    CXMLFile(const CXMLFile&) = delete;
    CXMLFile& operator=(const CXMLFile&) = delete;
    ~CXMLFile();

    int Create(const CString& strPath);
    void OpenElement(const CString& strPath);
    void CloseElement(const CString& strPath);
    void WriteElement(const CString& strName, const CString& strValue, const CString& strParentPath);
    void Close();

    static CString EscapeText(const CString& strText);
    static CString ElementName(const CString& strName);

private:
    static int Depth(const CString& strPath);
    static CString LastPart(const CString& strPath);
    void Write(const CString& strText);

    std::FILE* m_pFile = nullptr;
};
