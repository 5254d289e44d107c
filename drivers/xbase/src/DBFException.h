// CDBFException: what the table engine throws when a file is malformed, a
// file operation fails or a value does not fit.
//
// Exceptions are thrown as pointers, like every framework exception: whoever
// catches one calls Delete(). The driver operations catch them, keep the
// text as their message and answer failure; nothing leaves the driver.
//
// Every throw inside the engine gives a sentence that names the file and
// what is wrong with it. An exception made with a number alone reads
// "Error number 0x00000BB9." (there are no message resources for these
// numbers).
#pragma once

#include "base/Exception.h"
#include "base/String.h"

#include <memory>

// The error numbers. 3001 to 3021 are the table engine's own of old; the
// numbers from 3022 on were added for the checks it lacked.
enum DBFError : DWORD {
    DBF_ERR_CREATE_TABLE = 3001,     // the table (or its temporary copy) cannot be created
    DBF_ERR_OPEN_TABLE = 3002,       // the table cannot be opened (also after a restructure)
    DBF_ERR_READ_HEADER = 3004,      // the header cannot be read in full
    DBF_ERR_HEADER_IO = 3005,        // a file error while re-reading or rewriting the header
    DBF_ERR_FILE_SIZE = 3006,        // bad record length or count, or a file size that disagrees
    DBF_ERR_VFP_HEADER = 3007,       // a Visual FoxPro header too short for one field
    DBF_ERR_READ_FIELDS = 3009,      // the field descriptors cannot be read in full
    DBF_ERR_CREATE_MEMO = 3010,
    DBF_ERR_OPEN_MEMO = 3011,
    DBF_ERR_READ_MEMO_HEADER = 3012,
    DBF_ERR_MEMO_BLOCK_SIZE = 3013,
    DBF_ERR_READ_MEMO = 3014,        // a memo cannot be read, or its reference or length is invalid
    DBF_ERR_WRITE_MEMO = 3015,
    DBF_ERR_READ_PAST_END = 3018,    // a record beyond the end of the file
    DBF_ERR_READ_RECORD = 3019,
    DBF_ERR_WRITE_RECORD = 3020,
    DBF_ERR_RECORD_LENGTH = 3021,    // the record length is not 1 plus the field lengths
    DBF_ERR_FIELD_DESCRIPTOR = 3022, // a descriptor whose type, length or place makes no sense
    DBF_ERR_NUMBER_OVERFLOW = 3023,  // a number wider than its field
    DBF_ERR_CODE_PAGE = 3024,        // text the table's code page cannot hold
    DBF_ERR_BAD_VALUE = 3025,        // a value that is not of the field's kind
    DBF_ERR_NO_SUCH_FIELD = 3026,
    DBF_ERR_MEMO_FREE_LIST = 3027,   // a free list that loops or points outside the file
    DBF_ERR_NO_MEMO_FILE = 3028,     // a memo reference in a table without memo file
    DBF_ERR_FIELD_DEFINITION = 3029, // a new field that no DBF file can hold
    DBF_ERR_FILE_EXISTS = 3030,
    DBF_ERR_FILE_OPERATION = 3031,   // the file system refused a rename or a removal
    DBF_ERR_UNSUPPORTED_FORMAT = 3032, // a file of a DBF format this engine does not read (dBASE II, dBASE 7)
};

class CDBFException : public CException {
    DECLARE_DYNAMIC(CDBFException)
public:
    explicit CDBFException(DWORD nError, LPCTSTR pszText = nullptr);
    ~CDBFException() override;

    // The text given at the throw, or "Error number 0x%08X.", cut to fit the
    // buffer at a character boundary and terminated.
    BOOL GetErrorMessage(LPTSTR lpszError, UINT nMaxError, PUINT pnHelpContext = NULL) const override;
    using CException::GetErrorMessage;

    DWORD GetError() const { return m_nError; }
    CString GetText() const;

    DWORD m_nError;

private:
    std::unique_ptr<CString> m_pText;  // only when a text was given
};

// Throws a CDBFException whose text is formatted like CString::Format.
template <class... Args> [[noreturn]] void ThrowDBFError(DWORD nError, const char* pszFormat, Args&&... args)
{
    CString text;
    text.Format(pszFormat, std::forward<Args>(args)...);
    throw new CDBFException(nError, text);
}

// The message of an exception that a driver operation caught, as it keeps it.
CString DBFExceptionText(const CException* e);
