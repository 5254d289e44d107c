// The code page a table's text is stored in, and the conversions at the
// edge between it and the program's UTF-8.
//
// DBF files name their code page in the language-driver byte of the header
// (byte 29): 0x01 is the U.S. MS-DOS page 437, 0x02 the international page
// 850, 0x03 Windows ANSI 1252, 0xC9 Windows Cyrillic 1251, and so on. A
// file whose byte is 0 says nothing, and its text is taken to be in the OEM
// page. The conversions are strict both ways: a byte that is no character of
// the page, or a character the page cannot hold, is refused with a sentence
// that says which, never replaced by a look-alike or a question mark.
//
// Every byte of the standard list has its page, the DOS pages of old Czech
// and Polish programs (Kamenicky, Mazovia) and Mac Greek among them, which
// the engine converts itself. A byte that names no page this program knows
// never makes the table unreadable: its text is read as UTF-8 where it is
// valid UTF-8 and otherwise in the user's page (the locale's DOS page,
// which has a character for every byte), and GuessNotice says so; text
// written to such a table must be plain ASCII.
#pragma once

#include "base/String.h"
#include "base/Types.h"

#include <memory>

namespace vossel {

// The code page a language-driver byte names; 0 when it names none that
// this system can convert, or when the byte is 0.
UINT CodePageOfLanguageDriver(BYTE nLanguageDriver);
// The language-driver byte a new table of this code page gets (the first of
// the bytes that name it); 0 when none does.
BYTE LanguageDriverOfCodePage(UINT nCodePage);

class CTableCodePage {
public:
    explicit CTableCodePage(BYTE nLanguageDriver = 0);

    BYTE GetLanguageDriver() const { return m_nLanguageDriver; }
    // 0 when the page is unknown: only ASCII text is written then.
    UINT GetCodePage() const { return m_nCodePage; }
    // The page text is read in: the table's, or the user's when the table
    // names none that is known.
    UINT GetReadPage() const { return m_nReadPage; }
    // Whether the language-driver byte names no known page, and what the
    // user is told about reading such a table (empty when it names one).
    bool IsGuessed() const { return m_nCodePage == 0; }
    CString GuessNotice(const CString& strTable) const;
    // "code page 850" or "language driver 0x68", for messages.
    CString Describe() const;

    // File text to UTF-8 and back. pszWhat names the value in the message of
    // the CDBFException (DBF_ERR_CODE_PAGE) thrown on a refusal: "field NAME".
    CString ToUtf8(const char* pText, int nLength, LPCTSTR pszWhat) const;
    CString FromUtf8(const CString& strText, LPCTSTR pszWhat) const;
    // Whether the conversion would refuse; the reason goes to *pError.
    BOOL TryToUtf8(const char* pText, int nLength, CString& strOut, CString* pError) const;
    BOOL TryFromUtf8(const CString& strText, CString& strOut, CString* pError) const;

    // The number of bytes of (pText, nLength) that fit in nMax bytes without
    // cutting a character of this page in two.
    int FitWidth(const char* pText, int nLength, int nMax) const;

private:
    // The UTF-8 of the bytes 0x80 to 0xFF of a single-byte page, filled on
    // the first text that needs it: table lookups instead of a conversion
    // call for every value of every record.
    struct HighBytes {
        char utf8[128][4];
        BYTE length[128];  // 0: no character of the page
    };
    const HighBytes* HighByteTable() const;

    BYTE m_nLanguageDriver;
    UINT m_nCodePage;
    UINT m_nReadPage;
    bool m_bDoubleByte;
    const void* m_pEnginePage;  // the page's characters when the engine converts it itself
    mutable std::shared_ptr<HighBytes> m_pHighBytes;
};

// The same for UTF-8 text (fields whose bytes are stored without conversion).
int FitUtf8Width(const char* pText, int nLength, int nMax);

} // namespace vossel
