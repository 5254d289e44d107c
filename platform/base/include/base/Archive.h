// CArchive: objects and values stored to a CFile and loaded back, in the
// framework's binary format.
//
// The format is a contract: saved settings, registry blobs and drag-and-drop
// data written by one version of the program are read by the next. All
// numbers are little endian.
//
//   BYTE, char, bool        1 byte (bool: 0 or 1)
//   WORD, short             2 bytes
//   DWORD, LONG, int, UINT  4 bytes; float 4 bytes IEEE
//   LONGLONG, ULONGLONG     8 bytes; double 8 bytes IEEE
//   POINT, SIZE, RECT       their LONGs in order (x y, cx cy, left top right bottom)
//   CTime, CTimeSpan        seconds (since 1970-01-01 UTC), 8 bytes
//   CString                 the length, then the bytes without a terminator;
//                           the length is a BYTE when below 0xFF, else 0xFF
//                           and a WORD when below 0xFFFE, else 0xFF 0xFFFF
//                           and a DWORD. (0xFF 0xFFFE marks a string of
//                           UTF-16 characters, as wide-character programs
//                           write them: it is read and turned into UTF-8.)
//   count (WriteCount)      a WORD when below 0xFFFF, else 0xFFFF and a DWORD
//
// Objects (WriteObject, ar << pOb) share one numbering with their classes;
// numbers start at 1, and 0 is the null pointer:
//
//   null                     WORD 0x0000
//   an object written before WORD its number, or 0x7FFF and a DWORD number
//                            once numbers reach 0x7FFF
//   a new object             its class, then its own Serialize(); the object
//                            takes the next number after its class
//   a class written before   WORD 0x8000 | its number, or 0x7FFF and a
//                            DWORD 0x80000000 | number
//   a new class              WORD 0xFFFF, WORD schema, WORD name length, the
//                            name; the class takes the next number
//
// Errors throw CArchiveException naming m_strFileName: endOfFile when the
// data ends early, badClass for an unknown class or one other than asked
// for, badSchema for a schema the class does not have (unless the class
// declares VERSIONABLE_SCHEMA: then Serialize reads the stored schema once
// with GetObjectSchema), badIndex for data that is not an archive. Failing
// writes throw the file's CFileException.
//
// Strings and the typed collections never trust a stored length or count
// further than the data that is really there: a damaged archive ends in an
// exception, not in a huge allocation. An object whose Serialize throws during loading is deleted
// before the exception goes on; objects already handed to their owners stay
// with them.
#pragma once

#include "base/Exception.h"
#include "base/File.h"
#include "base/Object.h"
#include "base/String.h"
#include "base/Time.h"

#include <unordered_map>
#include <vector>

class CArchive {
public:
    enum Mode : UINT { load = 0, store = 1, bNoFlushOnDelete = 2, bNoByteSwap = 4 };

    // The archive reads or writes pFile through a buffer of nBufSize bytes
    // (lpBuf, when given, must hold that many and outlive the archive).
    CArchive(CFile* pFile, UINT nMode, int nBufSize = 4096, void* lpBuf = NULL);
    // Flushes a storing archive unless bNoFlushOnDelete; an error then is
    // lost, so call Close() to hear of it.
    ~CArchive();
    CArchive(const CArchive&) = delete;
    CArchive& operator=(const CArchive&) = delete;

    BOOL IsLoading() const { return (m_nMode & store) == 0; }
    BOOL IsStoring() const { return (m_nMode & store) != 0; }
    BOOL IsByteSwapping() const { return FALSE; }
    // Loading: whether every byte read from the file so far has been consumed.
    BOOL IsBufferEmpty() const { return m_lpBufCur == m_lpBufMax; }
    CFile* GetFile() const { return m_pFile; }

    // Storing: writes the buffer to the file. Loading: gives the unread part
    // of the buffer back to the file, whose position is then just after the
    // last byte consumed.
    void Flush();
    // Flush, then detach from the file (which stays open).
    void Close();
    // Detach without flushing or throwing, after an error.
    void Abort();

    // Reads up to nMax bytes; fewer at the end of the data, without an error.
    UINT Read(void* lpBuf, UINT nMax);
    void Write(const void* lpBuf, UINT nMax);

    // Text lines. ReadString takes "\n" or "\r\n" as the line end and drops
    // it; FALSE / null at the end of the data. The buffer form reads at most
    // nMax - 1 characters. WriteString adds no line end.
    BOOL ReadString(CString& rString);
    LPTSTR ReadString(LPTSTR lpsz, UINT nMax);
    void WriteString(LPCTSTR lpsz);

    CArchive& operator<<(BYTE by) { return WriteValue(by); }
    CArchive& operator<<(char ch) { return WriteValue(ch); }
    CArchive& operator<<(signed char ch) { return WriteValue(ch); }
    CArchive& operator<<(bool b) { return WriteValue(BYTE(b ? 1 : 0)); }
    CArchive& operator<<(WORD w) { return WriteValue(w); }
    CArchive& operator<<(short n) { return WriteValue(n); }
    CArchive& operator<<(int n) { return WriteValue(n); }            // also LONG
    CArchive& operator<<(unsigned n) { return WriteValue(n); }       // also DWORD, UINT
    CArchive& operator<<(long n) { return WriteValue(LONGLONG(n)); } // LONGLONG
    CArchive& operator<<(unsigned long n) { return WriteValue(ULONGLONG(n)); }
    CArchive& operator<<(long long n) { return WriteValue(LONGLONG(n)); }
    CArchive& operator<<(unsigned long long n) { return WriteValue(ULONGLONG(n)); }
    CArchive& operator<<(float f) { return WriteValue(f); }
    CArchive& operator<<(double d) { return WriteValue(d); }
    // A pointer that is neither an object nor text has no meaning in a file.
    CArchive& operator<<(const void*) = delete;

    CArchive& operator>>(BYTE& by) { return ReadValue(by); }
    CArchive& operator>>(char& ch) { return ReadValue(ch); }
    CArchive& operator>>(signed char& ch) { return ReadValue(ch); }
    CArchive& operator>>(bool& b);
    CArchive& operator>>(WORD& w) { return ReadValue(w); }
    CArchive& operator>>(short& n) { return ReadValue(n); }
    CArchive& operator>>(int& n) { return ReadValue(n); }
    CArchive& operator>>(unsigned& n) { return ReadValue(n); }
    CArchive& operator>>(long& n) { return ReadWide(n); }
    CArchive& operator>>(unsigned long& n) { return ReadWide(n); }
    CArchive& operator>>(long long& n) { return ReadWide(n); }
    CArchive& operator>>(unsigned long long& n) { return ReadWide(n); }
    CArchive& operator>>(float& f) { return ReadValue(f); }
    CArchive& operator>>(double& d) { return ReadValue(d); }

    DWORD ReadCount();
    void WriteCount(DWORD dwCount);

    // Objects. ReadObject answers null for a stored null pointer; an object
    // of a class that is not pClassRefRequested (or derived from it) throws
    // badClass.
    CObject* ReadObject(const CRuntimeClass* pClassRefRequested);
    void WriteObject(const CObject* pOb);
    // Makes an object known without storing it, so that objects stored
    // after it can refer to it (a document the stored objects point back
    // to). Loading and storing must map the same objects in the same order.
    void MapObject(const CObject* pOb);

    // Classes on their own. ReadClass answers the stored class; pSchema
    // receives the stored schema, and with pObTag a stored object reference
    // in place of a class answers null and the tag (without it, badIndex).
    const CRuntimeClass* ReadClass(const CRuntimeClass* pClassRefRequested = NULL, UINT* pSchema = NULL,
                                   DWORD* pObTag = NULL);
    void WriteClass(const CRuntimeClass* pClassRef);
    void SerializeClass(const CRuntimeClass* pClassRef);

    // The schema stored for the object being loaded, once: later calls
    // answer (UINT)-1.
    UINT GetObjectSchema();
    void SetObjectSchema(UINT nSchema) { m_nObjectSchema = nSchema; }

    // Accepted for compatibility; the maps grow as needed.
    void SetStoreParams(UINT nHashSize = 2053, UINT nBlockSize = 128) {}
    void SetLoadParams(UINT nGrowBy = 1024) {}

    void* m_pDocument = nullptr;   // the document being loaded or stored, for Serialize
    CString m_strFileName;         // named in the archive's exceptions

    // Reads exactly n bytes or throws endOfFile.
    void EnsureRead(void* lpBuf, size_t n);

private:
    template <class T> CArchive& WriteValue(T value)
    {
        Write(&value, sizeof value);
        return *this;
    }
    template <class T> CArchive& ReadValue(T& value)
    {
        EnsureRead(&value, sizeof value);
        return *this;
    }
    // long is 8 bytes here; the stored form is LONGLONG.
    template <class T> CArchive& ReadWide(T& value)
    {
        static_assert(sizeof(T) == 8, "a 64-bit integer");
        return ReadValue(value);
    }

    void CheckLoading() const;
    void CheckStoring() const;
    void FillBuffer(UINT nBytesNeeded);
    [[noreturn]] void Throw(int cause) const;

    // One entry per number handed out while loading: a class (with the
    // schema stored for it) or an object.
    struct LoadEntry {
        const void* p;
        bool isClass;
        UINT schema;
    };

    CFile* m_pFile;
    UINT m_nMode;
    BYTE* m_lpBufStart;
    BYTE* m_lpBufMax;
    BYTE* m_lpBufCur;
    UINT m_nBufSize;
    bool m_bUserBuf;
    UINT m_nObjectSchema = UINT(-1);

    std::unordered_map<const void*, DWORD> m_storeMap;  // storing: class or object -> number
    std::vector<LoadEntry> m_loadArray;                 // loading: number -> class or object
    DWORD m_nMapCount = 1;
};

// Objects: null, a reference to one written before, or the object itself.
CArchive& operator<<(CArchive& ar, const CObject* pOb);
CArchive& operator>>(CArchive& ar, CObject*& pOb);
CArchive& operator>>(CArchive& ar, const CObject*& pOb);

CArchive& operator<<(CArchive& ar, const CString& string);
CArchive& operator<<(CArchive& ar, LPCTSTR psz);  // as a CString, not as a pointer
CArchive& operator>>(CArchive& ar, CString& string);

CArchive& operator<<(CArchive& ar, const POINT& point);
CArchive& operator<<(CArchive& ar, const SIZE& size);
CArchive& operator<<(CArchive& ar, const RECT& rect);
CArchive& operator>>(CArchive& ar, POINT& point);
CArchive& operator>>(CArchive& ar, SIZE& size);
CArchive& operator>>(CArchive& ar, RECT& rect);

CArchive& operator<<(CArchive& ar, const CTime& time);
CArchive& operator<<(CArchive& ar, const CTimeSpan& span);
CArchive& operator>>(CArchive& ar, CTime& time);
CArchive& operator>>(CArchive& ar, CTimeSpan& span);
