// The list of registered Xbase databases (a name and a folder each), kept in
// one XML file in the program's data folder:
//
//     <?xml version ="1.0" encoding="ISO-8859-1"?>
//
//     <DATABASES>
//      <DBINFO>
//       <DBNAME>Sales</DBNAME>
//       <DBFILENAME>C:\Data\Sales</DBFILENAME>
//      </DBINFO>
//     </DATABASES>
//
// The file is read and written line by line by the small reader and writer
// below, not by a general XML parser: values are not escaped, a value may
// run over several lines (joined with line feeds), and a file that is
// malformed yields the entries that could be read. Element names are given
// as paths ("DATABASES:DBINFO"); indentation is one space per level below
// the root.
//
// Values are written as the program holds them, in UTF-8. Lists written by
// older programs hold ISO-8859-1 text, as the declaration says: a value that
// is not valid UTF-8 is read as ISO-8859-1.
#pragma once

#include "base/StdioFile.h"
#include "base/String.h"

#include <vector>

struct XbaseDatabaseEntry {
    CString strName;
    CString strFolder;
};

// Reads an element structure line by line, keeping a position in the file
// as a file reader would: searches start at the position and leave it just
// past what they found.
class CDatabaseListReader {
public:
    // FALSE when the file cannot be opened or read.
    BOOL Open(LPCTSTR pszPath);
    // Looks for the opening tag of the path's last element from the start.
    BOOL FindTag(LPCTSTR pszPath);
    // Looks for the next opening tag of the element before its parent's
    // closing tag.
    BOOL FindNextTag(LPCTSTR pszPath);
    // The text of the element; empty (and the position unchanged) when the
    // element is absent from its parent.
    CString ReadValue(LPCTSTR pszPath);
    // Moves past the element's closing tag.
    void SkipToClosingTag(LPCTSTR pszPath);

private:
    // The line at the position (without its line end); FALSE at the end.
    BOOL LineAt(size_t nPosition, CString& strLine, size_t& nNext) const;

    CString m_strText;  // the file, line ends as "\n"
    size_t m_nPosition = 0;
};

class CDatabaseListWriter {
public:
    BOOL Open(LPCTSTR pszPath);
    void Close();
    void WriteDeclaration();
    void WriteOpenTag(LPCTSTR pszPath);
    void WriteValue(LPCTSTR pszPath, const CString& strValue);
    void WriteCloseTag(LPCTSTR pszPath);

private:
    CStdioFile m_File;
};

// The whole list, in the order of the file. Read answers FALSE when the
// file cannot be opened; Write answers FALSE when it cannot be written (the
// file already there is then left as it was).
BOOL ReadDatabaseList(LPCTSTR pszPath, std::vector<XbaseDatabaseEntry>& entries);
BOOL WriteDatabaseList(LPCTSTR pszPath, const std::vector<XbaseDatabaseEntry>& entries);
