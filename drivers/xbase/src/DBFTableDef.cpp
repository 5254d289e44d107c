#include "DBFTableDef.h"

#include "DBFException.h"
#include "MemoFile.h"

#include "base/Assert.h"
#include "base/CodePage.h"
#include "base/Kernel.h"
#include "base/Path.h"
#include "base/Time.h"
#include "drivers/CaughtException.h"

#include <algorithm>
#include <cstring>

using namespace vossel;

IMPLEMENT_DYNAMIC(CDBFTableDef, CObject)

namespace {

// Records are copied into the new file of a restructure in batches of about
// this size.
constexpr size_t kCopyBatch = 64 * 1024;
constexpr DWORD kMaxFields = (0xFFFF - kHeaderSize - 1 - kBacklinkSize) / kDescriptorSize;

bool FileExists(const CString& strPath) { return GetFileAttributes(strPath) != INVALID_FILE_ATTRIBUTES; }

// Why a field of this shape cannot be read, or empty when it can.
CString FieldShapeProblem(const DBFFieldDescriptor& field)
{
    const int nLength = field.Length();
    bool bOk;
    switch (field.Type()) {
    case 'D':
    case 'Y':
    case 'T': bOk = nLength == 8; break;
    case 'L': bOk = nLength == 1; break;
    case 'I': bOk = nLength == 4; break;
    case 'B': bOk = nLength == 8 || nLength == 4 || nLength == 10; break;
    case 'M':
    case 'G':
    case 'P':
    case 'W': bOk = nLength == 4 || nLength == 10; break;
    case 'N':
    case 'F': bOk = nLength >= 1 && field.Decimals() < nLength; break;
    default: bOk = nLength >= 1; break;
    }
    if (bOk)
        return CString();
    CString text;
    text.Format("is of type %c with length %d, which that type cannot have", field.Type() ? field.Type() : '?',
                nLength);
    return text;
}

// dBASE II wrote version byte 2, as FoxBASE did, but with a layout of its
// own: a 16-bit record count at byte 1, the record length at byte 6 and
// descriptors of 16 bytes from byte 8 (name, type, length, address,
// decimals), closed by 0x0D. A header that reads that way, with the record
// length adding up, is one.
constexpr size_t kDbase2HeaderSize = 8 + 32 * 16 + 1;

bool IsDbase2Header(const BYTE* pHeader, size_t nHave)
{
    constexpr size_t kFirst = 8, kSize = 16, kMaxFields = 32;
    if (nHave < kFirst + 1 || pHeader[0] != DBF_FOXBASE)
        return false;
    DWORD nLength = 1;
    for (size_t i = 0; i <= kMaxFields; ++i) {
        const size_t at = kFirst + i * kSize;
        if (at >= nHave)
            return false;
        if (pHeader[at] == kDescriptorEnd)
            return i > 0 && nLength == ReadLE16(pHeader + 6);
        if (at + kSize > nHave || !strchr("CNL", pHeader[at + 11]) || pHeader[at + 11] == 0)
            return false;
        nLength += pHeader[at + 12];
    }
    return false;
}

// The formats that share the extension but not the layout, by name; empty
// for the ones this engine reads.
CString UnreadableFormat(const BYTE* pHeader, size_t nHave)
{
    switch (pHeader[HDR_VERSION]) {
    case DBF_DBASE7:
    case DBF_DBASE7_MEMO: return "dBASE 7";
    case DBF_FOXBASE: return IsDbase2Header(pHeader, nHave) ? "dBASE II" : "";
    default: return CString();
    }
}

void RemoveIfThere(const CString& strPath)
{
    if (FileExists(strPath))
        DeleteFile(strPath);
}

// The name a new descriptor shows while the structure is being edited;
// names the table's page cannot read are refused when it is written.
CString EditedName(const DBFFieldDescriptor& field, const CTableCodePage& page)
{
    CString strRaw = field.RawName();
    CString strName;
    return page.TryToUtf8(strRaw, strRaw.GetLength(), strName, nullptr) ? strName : strRaw;
}

} // namespace

CDBFTableDef::CDBFTableDef() = default;

CDBFTableDef::~CDBFTableDef() { Close(); }

// -- opening and closing ---------------------------------------------------------------

void CDBFTableDef::Open(LPCTSTR pszPath, UINT nOpenFlags, OpenMode mode)
{
    if (IsOpen())
        return;
    CFileException error;
    if (!m_File.Open(pszPath, nOpenFlags, &error))
        ThrowDBFError(DBF_ERR_OPEN_TABLE, "The table %s cannot be opened: %s", PathFileName(pszPath),
                      DBFExceptionText(&error));
    m_strPath = pszPath;
    m_nOpenFlags = nOpenFlags;
    m_Window.Attach(&m_File);
    try {
        ReadStructure();
        OpenMemo(mode);
        BindLayout();
    } catch (CException*) {
        Close();
        throw;
    }
    m_Record.assign(GetRecordLength(), 0);
    m_bOpen = TRUE;
}

void CDBFTableDef::Close()
{
    if (m_pMemo) {
        m_pMemo->Close();
        m_pMemo.reset();
    }
    if (m_File.m_hFile != CFile::hFileNull) {
        try {
            m_File.Close();
        } catch (CFileException* e) {
            CaughtException caught(e);
            m_File.Abort();
        }
    }
    m_Window.Attach(&m_File);
    m_Fields.clear();
    m_FieldNames.clear();
    m_Record.clear();
    m_strMemoPath.Empty();
    m_nMemoKind = MEMO_NONE;
    ResetRestructure();
    m_bOpen = FALSE;
    m_bCreated = FALSE;
}

CString CDBFTableDef::ShortName() const { return PathFileName(m_strPath); }

// The name with the format its version byte names, for the refusals of a
// file that does not read: what the program took the file for.
CString CDBFTableDef::DescribedName() const
{
    CString text;
    const char* pszFormat = FindFormatName(GetVersion());
    if (pszFormat)
        text.Format("%s (%s)", ShortName().GetString(), pszFormat);
    else
        text.Format("%s (version byte 0x%02X, no DBF format this program knows)", ShortName().GetString(),
                    unsigned(GetVersion()));
    return text;
}

void CDBFTableDef::ReadStructure()
{
    try {
        m_nFileLength = m_File.GetLength();
        m_File.SeekToBegin();
        UINT nGot = m_File.Read(m_Header, kHeaderSize);
        if (nGot < UINT(kHeaderSize))
            ThrowDBFError(DBF_ERR_READ_HEADER, "The header of %s is cut short: %u of %d bytes.", ShortName(), nGot,
                          kHeaderSize);
    } catch (CFileException* e) {
        CaughtException caught(e);
        CString text = DBFExceptionText(e);
        ThrowDBFError(DBF_ERR_READ_HEADER, "The header of %s cannot be read: %s", ShortName(), text);
    }
    CheckFormat();
    const DWORD nRecords = GetRecordCount();
    const WORD nHeaderLength = GetHeaderLength();
    const WORD nRecordLength = GetRecordLength();
    // A record of the deletion flag alone is a table without fields.
    if (nRecordLength < 1 || (nRecords & 0x80000000u))
        ThrowDBFError(DBF_ERR_FILE_SIZE, "The header of %s gives %u records of %u bytes, which no table has.",
                      DescribedName(), unsigned(nRecords), unsigned(nRecordLength));
    if (nHeaderLength < kHeaderSize + 1)
        ThrowDBFError(DBF_ERR_FILE_SIZE, "The header of %s claims to be %u bytes long, too short for any table.",
                      DescribedName(), unsigned(nHeaderLength));
    // Programs leave more behind the records than the end-of-file byte:
    // padding to a whole sector, a second end-of-file byte, what an old
    // longer copy of the file had there. Only a file too short for the
    // records its header counts cannot be read.
    ULONGLONG nExpected = ULONGLONG(nHeaderLength) + ULONGLONG(nRecords) * nRecordLength;
    if (m_nFileLength < nExpected)
        ThrowDBFError(DBF_ERR_FILE_SIZE,
                      "%s is %llu bytes long, but its header calls for %llu: %u records of %u bytes after a "
                      "header of %u.",
                      DescribedName(), static_cast<unsigned long long>(m_nFileLength),
                      static_cast<unsigned long long>(nExpected), unsigned(nRecords), unsigned(nRecordLength),
                      unsigned(nHeaderLength));
    m_CodePage = CTableCodePage(m_Header[HDR_LANGUAGE_DRIVER]);
    ReadDescriptors();
    CheckFields(DescribedName());
}

void CDBFTableDef::CheckFormat()
{
    // A dBASE II table tells itself by its descriptors, which lie past the
    // 32 bytes read so far.
    std::vector<BYTE> head(m_Header, m_Header + kHeaderSize);
    if (GetVersion() == DBF_FOXBASE) {
        head.resize(size_t(std::min<ULONGLONG>(m_nFileLength, kDbase2HeaderSize)));
        try {
            m_File.Seek(0, CFile::begin);
            head.resize(m_File.Read(head.data(), UINT(head.size())));
        } catch (CFileException* e) {
            CaughtException caught(e);
            head.assign(m_Header, m_Header + kHeaderSize);  // the reading on says what is wrong
        }
    }
    const CString strFormat = UnreadableFormat(head.data(), head.size());
    if (!strFormat.IsEmpty())
        ThrowDBFError(DBF_ERR_UNSUPPORTED_FORMAT,
                      "%s is a %s table (version byte 0x%02X), a format this program does not read.", ShortName(),
                      strFormat, unsigned(GetVersion()));
}

void CDBFTableDef::ReadDescriptors()
{
    const WORD nHeaderLength = GetHeaderLength();
    const bool bVisualFoxPro = GetVersion() == DBF_VISUAL_FOXPRO;
    int nMaxFields;
    if (bVisualFoxPro) {
        nMaxFields = (int(nHeaderLength) - kHeaderSize - 1 - kBacklinkSize) / kDescriptorSize;
        const int nRoomNeeded = kHeaderSize + 1 + kBacklinkSize + (GetRecordLength() > 1 ? kDescriptorSize : 0);
        if (int(nHeaderLength) < nRoomNeeded)
            ThrowDBFError(DBF_ERR_VFP_HEADER, "The Visual FoxPro header of %s (%u bytes) has no room for a field.",
                          DescribedName(), unsigned(nHeaderLength));
    } else {
        nMaxFields = (int(nHeaderLength) - kHeaderSize - 1) / kDescriptorSize;
    }
    // The whole descriptor area is read at once; it lies inside the header,
    // whose length the file's size has just confirmed.
    std::vector<BYTE> area(size_t(nHeaderLength) - kHeaderSize);
    try {
        m_File.Seek(kHeaderSize, CFile::begin);
        if (m_File.Read(area.data(), UINT(area.size())) != area.size())
            ThrowDBFError(DBF_ERR_READ_FIELDS, "The field descriptors of %s are cut short.", DescribedName());
    } catch (CFileException* e) {
        CaughtException caught(e);
        CString text = DBFExceptionText(e);
        ThrowDBFError(DBF_ERR_READ_FIELDS, "The field descriptors of %s cannot be read: %s", ShortName(), text);
    }
    m_Fields.clear();
    bool bTerminated = false;
    for (int i = 0; i < nMaxFields; ++i) {
        const BYTE* p = &area[size_t(i) * kDescriptorSize];
        if (p[0] == kDescriptorEnd) {
            bTerminated = true;
            break;
        }
        DBFFieldDescriptor field;
        memcpy(field.bytes, p, kDescriptorSize);
        m_Fields.push_back(field);
    }
    if (!bTerminated && area[size_t(nMaxFields) * kDescriptorSize] != kDescriptorEnd)
        ThrowDBFError(DBF_ERR_READ_FIELDS, "The field descriptors of %s do not end with their terminator (0x0D).",
                      DescribedName());
    if (m_Fields.empty() && GetRecordLength() != 1)
        ThrowDBFError(bVisualFoxPro ? DBF_ERR_VFP_HEADER : DBF_ERR_RECORD_LENGTH,
                      "%s has no fields, but its header gives records of %u bytes.", DescribedName(),
                      unsigned(GetRecordLength()));
    DWORD nDisplacement = 1;
    if (bVisualFoxPro) {
        // Visual FoxPro tables keep displacements and flags of their own;
        // a descriptor some other program left at 0 lies where the fields
        // before it end.
        for (DBFFieldDescriptor& field : m_Fields) {
            if (field.Displacement() == 0)
                field.SetDisplacement(nDisplacement);
            nDisplacement = field.Displacement() + DWORD(field.Length());
        }
        return;
    }
    for (DBFFieldDescriptor& field : m_Fields) {
        field.SetDisplacement(nDisplacement);
        field.SetFlags(0);
        nDisplacement += DWORD(field.Length());
    }
    if (nDisplacement != GetRecordLength())
        ThrowDBFError(DBF_ERR_RECORD_LENGTH,
                      "The fields of %s take %u bytes a record, but its header gives records of %u bytes.",
                      DescribedName(), unsigned(nDisplacement), unsigned(GetRecordLength()));
}

void CDBFTableDef::CheckFields(const CString& strName) const
{
    const DWORD nRecordLength = GetRecordLength();
    for (size_t i = 0; i < m_Fields.size(); ++i) {
        const DBFFieldDescriptor& field = m_Fields[i];
        CString strProblem = FieldShapeProblem(field);
        if (strProblem.IsEmpty() &&
            (field.Displacement() < 1 || ULONGLONG(field.Displacement()) + DWORD(field.Length()) > nRecordLength))
            strProblem = "lies outside the record";
        if (!strProblem.IsEmpty())
            ThrowDBFError(DBF_ERR_FIELD_DESCRIPTOR, "Field %u (%s) of %s %s.", unsigned(i + 1), field.RawName(),
                          strName, strProblem);
    }
}

CString CDBFTableDef::MemoPathFor(int nKind) const
{
    // A table whose extension is written in lower case gets a memo
    // extension in lower case too.
    CString strExtension = MemoExtension(nKind);
    CString strName = PathFileName(m_strPath);
    int nDot = strName.ReverseFind('.');
    if (nDot >= 0) {
        CString strTableExtension = strName.Mid(nDot + 1);
        CString strLower = strTableExtension;
        strLower.MakeLower();
        if (!strTableExtension.IsEmpty() && strTableExtension == strLower)
            strExtension.MakeLower();
    }
    return ReplaceExtension(m_strPath, strExtension);
}

void CDBFTableDef::OpenMemo(OpenMode mode)
{
    int nKind = MemoKindOnOpen(GetVersion(), GetTableFlags());
    bool bMemoFields = std::any_of(m_Fields.begin(), m_Fields.end(),
                                   [](const DBFFieldDescriptor& f) { return f.HoldsMemo(); });
    // Some programs write Visual FoxPro tables with memo fields but leave
    // the header's memo flag clear; their FPT file is there all the same.
    if (GetVersion() == DBF_VISUAL_FOXPRO && nKind == MEMO_NONE && bMemoFields)
        nKind = (GetTableFlags() & DBF_TABLE_IS_DATABASE) ? MEMO_DATABASE_CONTAINER : MEMO_VISUAL_FOXPRO;
    if (nKind == MEMO_NONE)
        return;
    CString strMemoPath = MemoPathFor(nKind);
    // A version byte that names a memo file means nothing for a table
    // without memo fields when the file is not there.
    if (!bMemoFields && !FileExists(strMemoPath))
        return;
    m_nMemoKind = nKind;
    m_strMemoPath = strMemoPath;
    if (mode == openStructureOnly)
        return;
    m_pMemo.reset(CMemoFile::New(nKind));
    try {
        m_pMemo->Open(strMemoPath, m_nOpenFlags);
    } catch (CDBFException* e) {
        CaughtException caught(e);
        m_pMemo.reset();
        // Without the file the table opens all the same, unless a field needs it.
        if (bMemoFields)
            ThrowDBFError(e->GetError(), "%s Its memo fields cannot be read or written without it.", e->GetText());
    }
}

std::vector<CString> CDBFTableDef::DecodeNames(const std::vector<DBFFieldDescriptor>& fields,
                                               const CTableCodePage& page, const CString& strTable)
{
    std::vector<CString> names;
    names.reserve(fields.size());
    for (size_t i = 0; i < fields.size(); ++i) {
        CString strWhat;
        strWhat.Format("The name of field %u of %s", unsigned(i + 1), strTable.GetString());
        CString strRaw = fields[i].RawName();
        names.push_back(page.ToUtf8(strRaw, strRaw.GetLength(), strWhat));
    }
    return names;
}

void CDBFTableDef::BindLayout()
{
    m_FieldNames = DecodeNames(m_Fields, m_CodePage, ShortName());
    m_Codec.Bind(&m_Fields, &m_FieldNames, m_pMemo.get(), &m_CodePage, ShortName());
}

// -- records and the header ----------------------------------------------------------------

void CDBFTableDef::ReadRecord(DWORD nRecord, BYTE* pBuffer)
{
    const WORD nLength = GetRecordLength();
    const ULONGLONG nPosition = GetHeaderLength() + ULONGLONG(nRecord) * nLength;
    UINT nGot = 0;
    try {
        nGot = m_Window.Read(nPosition, pBuffer, nLength);
    } catch (CFileException* e) {
        CaughtException caught(e);
        CString text = DBFExceptionText(e);
        ThrowDBFError(DBF_ERR_READ_RECORD, "Record %u of %s cannot be read: %s", unsigned(nRecord + 1), ShortName(),
                      text);
    }
    if (nGot != nLength) {
        ULONGLONG nFileLength = m_File.GetLength();
        if (nPosition + nLength > nFileLength)
            ThrowDBFError(DBF_ERR_READ_PAST_END, "Record %u of %s lies past the end of the file.",
                          unsigned(nRecord + 1), ShortName());
        ThrowDBFError(DBF_ERR_READ_RECORD, "Record %u of %s cannot be read in full.", unsigned(nRecord + 1),
                      ShortName());
    }
}

void CDBFTableDef::WriteRecord(DWORD nRecord, const BYTE* pBuffer)
{
    const WORD nLength = GetRecordLength();
    const ULONGLONG nPosition = GetHeaderLength() + ULONGLONG(nRecord) * nLength;
    try {
        m_Window.Write(nPosition, pBuffer, nLength);
    } catch (CFileException* e) {
        CaughtException caught(e);
        CString text = DBFExceptionText(e);
        ThrowDBFError(DBF_ERR_WRITE_RECORD, "Record %u of %s cannot be written: %s", unsigned(nRecord + 1),
                      ShortName(), text);
    }
}

BOOL CDBFTableDef::ReadHeader()
{
    try {
        // Another program may have added records: what was read ahead is
        // forgotten along with the old header.
        m_Window.Invalidate();
        m_File.SeekToBegin();
        BYTE header[kHeaderSize];
        if (m_File.Read(header, kHeaderSize) != UINT(kHeaderSize))
            return FALSE;
        memcpy(m_Header, header, kHeaderSize);
        return TRUE;
    } catch (CFileException* e) {
        CaughtException caught(e);
        CString text = DBFExceptionText(e);
        ThrowDBFError(DBF_ERR_HEADER_IO, "The header of %s cannot be read: %s", ShortName(), text);
    }
}

void CDBFTableDef::WriteHeader()
{
    try {
        m_Window.Write(0, m_Header, kHeaderSize);
    } catch (CFileException* e) {
        CaughtException caught(e);
        CString text = DBFExceptionText(e);
        ThrowDBFError(DBF_ERR_HEADER_IO, "The header of %s cannot be written: %s", ShortName(), text);
    }
}

// -- fields and values ---------------------------------------------------------------------

DBFFieldInfo CDBFTableDef::GetFieldInfo(int nField) const
{
    OSTREL_ASSERT(nField >= 0 && size_t(nField) < m_Fields.size() && m_FieldNames.size() == m_Fields.size());
    const DBFFieldDescriptor& field = m_Fields[size_t(nField)];
    DBFFieldInfo info;
    info.strName = m_FieldNames[size_t(nField)];
    info.chType = field.Type();
    info.nLength = field.Length();
    info.nDecimals = field.Decimals();
    info.nFlags = field.Flags();
    return info;
}

int CDBFTableDef::FindField(LPCTSTR pszName) const
{
    for (size_t i = 0; i < m_FieldNames.size(); ++i)
        if (m_FieldNames[i].CompareNoCase(pszName) == 0)
            return int(i);
    return -1;
}

CString CDBFTableDef::GetFormatName() const { return IsOpen() ? CString(FormatName(GetVersion())) : CString(); }

CString CDBFTableDef::GetFormatDescription() const
{
    return IsOpen() ? CString(FormatDescription(GetVersion())) : CString();
}

void CDBFTableDef::GetFieldValue(const BYTE* pRecord, int nField, COleVariant& value,
                                 DBFTextConversion pfnConvert) const
{
    m_Codec.GetValue(pRecord, nField, value, pfnConvert);
}

void CDBFTableDef::SetFieldValue(BYTE* pRecord, int nField, const VARIANT& value, DBFTextConversion pfnConvert)
{
    m_Codec.SetValue(pRecord, nField, value, pfnConvert);
}

// -- creating and restructuring ------------------------------------------------------------

void CDBFTableDef::SetToday()
{
    CTime now = CTime::GetCurrentTime();
    m_Header[HDR_YEAR] = BYTE(now.GetYear() - 1900);
    m_Header[HDR_MONTH] = BYTE(now.GetMonth());
    m_Header[HDR_DAY] = BYTE(now.GetDay());
}

BOOL CDBFTableDef::Create(LPCTSTR pszPath, BYTE nVersion)
{
    Close();
    if (FileExists(pszPath))
        ThrowDBFError(DBF_ERR_FILE_EXISTS, "A file named %s exists already.", PathFileName(pszPath));
    CFileException error;
    const UINT nFlags = CFile::modeCreate | CFile::modeReadWrite | CFile::shareExclusive;
    if (!m_File.Open(pszPath, nFlags, &error))
        ThrowDBFError(DBF_ERR_CREATE_TABLE, "The table %s cannot be created: %s", PathFileName(pszPath),
                      DBFExceptionText(&error));
    m_strPath = pszPath;
    m_nOpenFlags = CFile::modeReadWrite | CFile::shareExclusive;
    m_Window.Attach(&m_File);
    memset(m_Header, 0, sizeof m_Header);
    m_Header[HDR_VERSION] = nVersion;
    SetToday();
    WriteLE16(&m_Header[HDR_HEADER_LENGTH], kHeaderSize + 1);
    // New tables say which code page their text is in, so that other
    // programs read it as this one wrote it.
    m_Header[HDR_LANGUAGE_DRIVER] = LanguageDriverOfCodePage(GetOEMCP());
    m_CodePage = CTableCodePage(m_Header[HDR_LANGUAGE_DRIVER]);
    m_Fields.clear();
    m_FieldNames.clear();
    m_nRestructureMode = 2;
    m_bCreated = TRUE;
    return TRUE;
}

void CDBFTableDef::BeginRestructure()
{
    if (!m_bOpen || m_nRestructureMode != 0)
        ThrowDBFError(DBF_ERR_OPEN_TABLE, "The table %s is not open for a change of its structure.", ShortName());
    memcpy(m_OldHeader, m_Header, sizeof m_Header);
    m_OldFields = m_Fields;
    m_OldFieldNames = m_FieldNames;
    m_OldRecord.assign(GetRecordLength(), 0);
    m_FieldMap.resize(m_Fields.size());
    for (size_t i = 0; i < m_FieldMap.size(); ++i)
        m_FieldMap[i] = short(i);
    SetToday();
    m_nRestructureMode = 1;
}

void CDBFTableDef::AddField(const DBFFieldDescriptor& field) { InsertField(GetFieldCount(), field); }

void CDBFTableDef::InsertField(int nIndex, const DBFFieldDescriptor& field)
{
    nIndex = std::clamp(nIndex, 0, GetFieldCount());
    m_Fields.insert(m_Fields.begin() + nIndex, field);
    m_FieldNames.insert(m_FieldNames.begin() + nIndex, EditedName(field, m_CodePage));
    if (m_nRestructureMode == 1)
        m_FieldMap.insert(m_FieldMap.begin() + nIndex, short(-1));
}

void CDBFTableDef::DropField(int nIndex)
{
    if (nIndex < 0 || nIndex >= GetFieldCount())
        return;
    m_Fields.erase(m_Fields.begin() + nIndex);
    m_FieldNames.erase(m_FieldNames.begin() + nIndex);
    if (m_nRestructureMode == 1)
        m_FieldMap.erase(m_FieldMap.begin() + nIndex);
}

void CDBFTableDef::ChangeField(int nIndex, const DBFFieldDescriptor& field)
{
    if (nIndex < 0 || nIndex >= GetFieldCount())
        return;
    m_Fields[size_t(nIndex)] = field;
    m_FieldNames[size_t(nIndex)] = EditedName(field, m_CodePage);
}

void CDBFTableDef::MoveField(int nFrom, int nTo)
{
    if (nFrom < 0 || nFrom >= GetFieldCount())
        return;
    nTo = std::clamp(nTo, 0, GetFieldCount() - 1);
    const bool bMap = m_nRestructureMode == 1;
    while (nFrom < nTo) {
        std::swap(m_Fields[size_t(nFrom)], m_Fields[size_t(nFrom + 1)]);
        std::swap(m_FieldNames[size_t(nFrom)], m_FieldNames[size_t(nFrom + 1)]);
        if (bMap)
            std::swap(m_FieldMap[size_t(nFrom)], m_FieldMap[size_t(nFrom + 1)]);
        ++nFrom;
    }
    while (nFrom > nTo) {
        std::swap(m_Fields[size_t(nFrom)], m_Fields[size_t(nFrom - 1)]);
        std::swap(m_FieldNames[size_t(nFrom)], m_FieldNames[size_t(nFrom - 1)]);
        if (bMap)
            std::swap(m_FieldMap[size_t(nFrom)], m_FieldMap[size_t(nFrom - 1)]);
        --nFrom;
    }
}

void CDBFTableDef::CheckNewFields() const
{
    if (m_Fields.empty())
        ThrowDBFError(DBF_ERR_FIELD_DEFINITION, "A table needs at least one field; %s would have none.",
                      ShortName());
    if (m_Fields.size() > kMaxFields)
        ThrowDBFError(DBF_ERR_FIELD_DEFINITION, "A table holds at most %u fields; %s would have %u.",
                      unsigned(kMaxFields), ShortName(), unsigned(m_Fields.size()));
    std::vector<CString> names = DecodeNames(m_Fields, m_CodePage, ShortName());
    for (size_t i = 0; i < m_Fields.size(); ++i) {
        if (names[i].IsEmpty())
            ThrowDBFError(DBF_ERR_FIELD_DEFINITION, "Field %u of %s has no name.", unsigned(i + 1), ShortName());
        CString strProblem = FieldShapeProblem(m_Fields[i]);
        if (!strProblem.IsEmpty())
            ThrowDBFError(DBF_ERR_FIELD_DEFINITION, "Field %s of %s %s.", names[i], ShortName(), strProblem);
        for (size_t j = 0; j < i; ++j)
            if (names[j].CompareNoCase(names[i]) == 0)
                ThrowDBFError(DBF_ERR_FIELD_DEFINITION, "%s would have two fields named %s.", ShortName(),
                              names[i]);
    }
}

CDBFTableDef::Layout CDBFTableDef::PlanLayout()
{
    Layout layout;
    BYTE nVersion = GetVersion();
    bool bVisualFoxPro = nVersion == DBF_VISUAL_FOXPRO;
    bool bMemo = false, bPicture = false, bBinaryMemo = false;
    for (const DBFFieldDescriptor& field : m_Fields) {
        switch (field.Type()) {
        case '0':
        case 'G':
        case 'W': bVisualFoxPro = bMemo = true; break;
        case 'B':
            if (field.Length() == 8)
                bVisualFoxPro = true;
            else
                bMemo = bBinaryMemo = true;
            break;
        case 'I':
        case 'T':
        case 'Y':
        case 'V':
        case 'Q': bVisualFoxPro = true; break;
        case 'M': bMemo = true; break;
        case 'P': bMemo = bPicture = true; break;
        default: break;
        }
    }
    // A changed table no longer matches the index its flags may announce
    // (this engine keeps none), so the flags announce none.
    BYTE nTableFlags = bVisualFoxPro && GetVersion() == DBF_VISUAL_FOXPRO
                           ? BYTE(GetTableFlags() & DBF_TABLE_IS_DATABASE)
                           : 0;
    int nKind = MEMO_NONE;
    if (bVisualFoxPro) {
        nVersion = DBF_VISUAL_FOXPRO;
        if (bMemo) {
            nTableFlags |= DBF_TABLE_HAS_MEMO;
            nKind = (nTableFlags & DBF_TABLE_IS_DATABASE) ? MEMO_DATABASE_CONTAINER : MEMO_VISUAL_FOXPRO;
        }
    } else if (bMemo) {
        if (bPicture) {
            // Picture fields exist only in FoxPro memo files.
            nVersion = DBF_FOXPRO2;
            nKind = MEMO_FOXPRO;
        } else {
            switch (nVersion) {
            case DBF_DBASE3:
            case DBF_DBASE3_MEMO:
                nVersion = bBinaryMemo ? DBF_DBASE4_MEMO : DBF_DBASE3_MEMO;
                nKind = bBinaryMemo ? MEMO_DBASE4 : MEMO_DBASE3;
                break;
            case DBF_DBASE4_SQL_TABLE: nVersion = DBF_DBASE4_MEMO; nKind = MEMO_DBASE4; break;
            case DBF_DBASE4_SQL_SYSTEM: nVersion = DBF_DBASE4_SQL_TABLE_MEMO; nKind = MEMO_DBASE4; break;
            case DBF_UNKNOWN_MEMO:
            case DBF_DBASE4_MEMO:
            case DBF_DBASE4_SQL_TABLE_MEMO: nKind = MEMO_DBASE4; break;
            case DBF_HIPER_SIX: nKind = MEMO_HIPER_SIX; break;
            case DBF_FOXPRO2: nKind = MEMO_FOXPRO; break;
            default:
                // Binary data cannot live in a dBASE III memo, which ends
                // each value at the first 0x1A.
                if (bBinaryMemo) {
                    nVersion = DBF_DBASE4_MEMO;
                    nKind = MEMO_DBASE4;
                } else {
                    nKind = MEMO_DBASE3;
                }
                break;
            }
        }
    } else {
        switch (nVersion) {
        case DBF_DBASE3_MEMO: nVersion = DBF_DBASE3; break;
        case DBF_DBASE4_MEMO: nVersion = DBF_DBASE4_SQL_TABLE; break;
        case DBF_DBASE4_SQL_TABLE_MEMO: nVersion = DBF_DBASE4_SQL_SYSTEM; break;
        default: break;
        }
    }
    DWORD nDisplacement = 1;
    for (DBFFieldDescriptor& field : m_Fields) {
        BYTE nFlags = bVisualFoxPro ? field.Flags() : 0;
        if (bVisualFoxPro) {
            switch (field.Type()) {
            case '0': nFlags |= DBF_FIELD_SYSTEM | DBF_FIELD_BINARY; break;
            case 'G': nFlags |= DBF_FIELD_BINARY; break;
            case 'B':
                if (field.Length() == 8)
                    nFlags |= DBF_FIELD_BINARY;
                break;
            case 'I':
            case 'T':
            case 'Y': nFlags |= DBF_FIELD_BINARY; break;
            default: break;
            }
        }
        field.SetFlags(nFlags);
        // Memo references are four binary bytes in Visual FoxPro tables and
        // ten digits elsewhere.
        if (strchr("MGPW", field.Type()) && field.Type())
            field.SetLength(bVisualFoxPro ? 4 : 10);
        field.SetDisplacement(nDisplacement);
        nDisplacement += DWORD(field.Length());
    }
    if (nDisplacement > 0xFFFF)
        ThrowDBFError(DBF_ERR_FIELD_DEFINITION, "The records of %s would be %u bytes long; at most 65535 fit.",
                      ShortName(), unsigned(nDisplacement));
    layout.nVersion = nVersion;
    layout.nTableFlags = nTableFlags;
    layout.nMemoKind = nKind;
    layout.nRecordLength = WORD(nDisplacement);
    layout.nHeaderLength =
        WORD(kHeaderSize + kDescriptorSize * m_Fields.size() + 1 + (bVisualFoxPro ? kBacklinkSize : 0));
    return layout;
}

void CDBFTableDef::WriteHeaderAndDescriptors(CFile& file, const Layout& layout)
{
    BYTE header[kHeaderSize];
    memcpy(header, m_Header, kHeaderSize);
    header[HDR_VERSION] = layout.nVersion;
    header[HDR_TABLE_FLAGS] = layout.nTableFlags;
    WriteLE16(&header[HDR_HEADER_LENGTH], layout.nHeaderLength);
    WriteLE16(&header[HDR_RECORD_LENGTH], layout.nRecordLength);
    WriteLE32(&header[HDR_RECORDS], m_nRestructureMode == 1 ? ReadLE32(&m_OldHeader[HDR_RECORDS]) : 0);
    std::vector<BYTE> bytes(header, header + kHeaderSize);
    for (const DBFFieldDescriptor& field : m_Fields)
        bytes.insert(bytes.end(), field.bytes, field.bytes + kDescriptorSize);
    bytes.push_back(kDescriptorEnd);
    bytes.resize(layout.nHeaderLength, 0);
    file.SeekToBegin();
    file.Write(bytes.data(), UINT(bytes.size()));
    memcpy(m_Header, header, kHeaderSize);
}

void CDBFTableDef::CopyRecords(CFile& target, const Layout& layout, CMemoFile* pNewMemo)
{
    CDBFFieldCodec oldCodec;
    oldCodec.Bind(&m_OldFields, &m_OldFieldNames, m_pMemo.get(), &m_CodePage, ShortName());
    CDBFFieldCodec newCodec;
    newCodec.Bind(&m_Fields, &m_FieldNames, pNewMemo, &m_CodePage, ShortName());

    const WORD nOldHeader = ReadLE16(&m_OldHeader[HDR_HEADER_LENGTH]);
    const WORD nOldLength = ReadLE16(&m_OldHeader[HDR_RECORD_LENGTH]);
    const DWORD nRecords = ReadLE32(&m_OldHeader[HDR_RECORDS]);
    std::vector<BYTE> oldRecord(nOldLength);
    std::vector<BYTE> batch;
    batch.reserve(kCopyBatch + layout.nRecordLength);
    std::vector<BYTE> newRecord(layout.nRecordLength);
    COleVariant value;
    for (DWORD n = 0; n < nRecords; ++n) {
        const ULONGLONG nPosition = nOldHeader + ULONGLONG(n) * nOldLength;
        if (m_Window.Read(nPosition, oldRecord.data(), nOldLength) != nOldLength)
            ThrowDBFError(DBF_ERR_READ_PAST_END, "Record %u of %s lies past the end of the file.", unsigned(n + 1),
                          ShortName());
        std::fill(newRecord.begin(), newRecord.end(), 0);
        newCodec.BlankRecord(newRecord.data());
        newRecord[0] = oldRecord[0];
        for (size_t j = 0; j < m_Fields.size(); ++j) {
            int nOld = m_FieldMap[j];
            if (nOld < 0 || m_Fields[j].Type() == '0')
                continue;  // new fields stay blank; null flags follow from the values
            try {
                const DBFFieldDescriptor& oldField = m_OldFields[size_t(nOld)];
                if (oldField.Type() == 'N' || oldField.Type() == 'F') {
                    // The digits as stored, so that a number keeps every
                    // digit it had whatever the new field's type.
                    if (oldCodec.IsNull(oldRecord.data(), nOld)) {
                        value.Clear();
                        value.vt = VT_NULL;
                    } else {
                        CString text(reinterpret_cast<const char*>(oldCodec.FieldBytes(oldRecord.data(), nOld)),
                                     oldField.Length());
                        text.Replace('\0', ' ');  // the padding some programs write
                        text.Trim();
                        if (text.IsEmpty())
                            value.Clear();  // a blank stays blank, never 0
                        else
                            value = text;
                    }
                } else if (oldField.Type() == 'L' && !oldCodec.IsNull(oldRecord.data(), nOld)) {
                    oldCodec.GetValue(oldRecord.data(), nOld, value, nullptr);
                    if (value.vt == VT_BOOL)
                        value = CString(value.boolVal ? "T" : "F");
                } else {
                    oldCodec.GetValue(oldRecord.data(), nOld, value, nullptr);
                }
                newCodec.SetValue(newRecord.data(), int(j), value, nullptr);
            } catch (CDBFException* e) {
                CaughtException caught(e);
                CString text = e->GetText();
                DWORD nError = e->GetError();
                ThrowDBFError(nError, "The structure of %s cannot change: record %u: %s", ShortName(),
                              unsigned(n + 1), text);
            }
        }
        batch.insert(batch.end(), newRecord.begin(), newRecord.end());
        if (batch.size() >= kCopyBatch) {
            target.Write(batch.data(), UINT(batch.size()));
            batch.clear();
        }
    }
    if (!batch.empty())
        target.Write(batch.data(), UINT(batch.size()));
}

void CDBFTableDef::ResetRestructure()
{
    m_nRestructureMode = 0;
    m_OldFields.clear();
    m_OldFieldNames.clear();
    m_OldRecord.clear();
    m_FieldMap.clear();
}

void CDBFTableDef::AbandonRestructure()
{
    // The table is what it was before: its old structure, still open.
    memcpy(m_Header, m_OldHeader, sizeof m_Header);
    m_Fields = m_OldFields;
    m_FieldNames = m_OldFieldNames;
    ResetRestructure();
    m_Codec.Bind(&m_Fields, &m_FieldNames, m_pMemo.get(), &m_CodePage, ShortName());
}

void CDBFTableDef::WriteStructure()
{
    if (m_nRestructureMode == 0)
        ThrowDBFError(DBF_ERR_OPEN_TABLE, "No change of the structure of %s is in progress.", ShortName());
    const int nMode = m_nRestructureMode;
    CString strTempTable, strTempMemo, strNewMemo;
    CFile tempFile;
    std::unique_ptr<CMemoFile> pNewMemo;
    bool bCreatedMemo = false;
    try {
        CheckNewFields();
        Layout layout = PlanLayout();
        m_FieldNames = DecodeNames(m_Fields, m_CodePage, ShortName());
        CFile* pTarget = &m_File;
        if (nMode == 1) {
            strTempTable = ReplaceExtension(m_strPath, "_tmp");
            strTempMemo = ReplaceExtension(m_strPath, "_tmp_");
            RemoveIfThere(strTempTable);
            RemoveIfThere(strTempMemo);
            CFileException error;
            if (!tempFile.Open(strTempTable, CFile::modeCreate | CFile::modeReadWrite | CFile::shareExclusive,
                               &error))
                ThrowDBFError(DBF_ERR_CREATE_TABLE, "The new structure of %s cannot be written: %s", ShortName(),
                              DBFExceptionText(&error));
            pTarget = &tempFile;
            if (layout.nMemoKind != MEMO_NONE) {
                pNewMemo.reset(CMemoFile::New(layout.nMemoKind));
                pNewMemo->Create(strTempMemo);
            }
        } else if (layout.nMemoKind != MEMO_NONE) {
            strNewMemo = MemoPathFor(layout.nMemoKind);
            if (FileExists(strNewMemo))
                ThrowDBFError(DBF_ERR_FILE_EXISTS, "A file named %s exists already.", PathFileName(strNewMemo));
            pNewMemo.reset(CMemoFile::New(layout.nMemoKind));
            pNewMemo->Create(strNewMemo);
            bCreatedMemo = true;
        }
        WriteHeaderAndDescriptors(*pTarget, layout);
        if (nMode == 1)
            CopyRecords(*pTarget, layout, pNewMemo.get());
        const ULONGLONG nEnd = layout.nHeaderLength + ULONGLONG(GetRecordCount()) * layout.nRecordLength;
        pTarget->Seek(LONGLONG(nEnd), CFile::begin);
        BYTE eof = kEndOfFile;
        pTarget->Write(&eof, 1);
        pTarget->SetLength(nEnd + 1);
        if (nMode == 1) {
            if (pNewMemo)
                pNewMemo->Close();
            pNewMemo.reset();
            tempFile.Close();
            SwapFiles(layout, strTempTable, strTempMemo);
            // Reopen the table under its own name, with its new memo file.
            CString strPath = m_strPath;
            UINT nFlags = m_nOpenFlags;
            Close();
            try {
                Open(strPath, nFlags);
            } catch (CDBFException* e) {
                CaughtException caught(e);
                CString text = e->GetText();
                ThrowDBFError(DBF_ERR_OPEN_TABLE, "The table %s was changed but cannot be opened again: %s",
                              PathFileName(strPath), text);
            }
            return;
        }
        m_nMemoKind = layout.nMemoKind;
        m_strMemoPath = strNewMemo;
        m_pMemo = std::move(pNewMemo);
        m_Window.Invalidate();
        m_Record.assign(layout.nRecordLength, 0);
        ResetRestructure();
        m_Codec.Bind(&m_Fields, &m_FieldNames, m_pMemo.get(), &m_CodePage, ShortName());
        m_bCreated = TRUE;
    } catch (CException* e) {
        CaughtException caught(e);
        CDBFException* pError = dynamic_cast<CDBFException*>(e);
        CString text = pError ? pError->GetText() : DBFExceptionText(e);
        DWORD nError = pError ? pError->GetError() : DBFError(DBF_ERR_WRITE_RECORD);
        if (!m_bOpen && !m_bCreated)
            throw new CDBFException(nError, text);  // reopening failed: nothing left to tidy
        if (pNewMemo)
            pNewMemo->Close();
        if (tempFile.m_hFile != CFile::hFileNull)
            tempFile.Abort();
        if (nMode == 1) {
            RemoveIfThere(strTempTable);
            RemoveIfThere(strTempMemo);
            if (m_File.m_hFile == CFile::hFileNull) {
                // The files were closed for the swap and have been put back:
                // open them again as they were.
                CString strPath = m_strPath;
                UINT nFlags = m_nOpenFlags;
                Close();
                try {
                    Open(strPath, nFlags);
                } catch (CDBFException* eReopen) {
                    CaughtException caught(eReopen);
                }
            } else {
                AbandonRestructure();
            }
        } else {
            // A new table that could not be written is not left behind half made.
            CString strPath = m_strPath;
            Close();
            RemoveIfThere(strPath);
            if (bCreatedMemo)
                RemoveIfThere(strNewMemo);
        }
        throw new CDBFException(nError, text);
    }
}

void CDBFTableDef::SwapFiles(const Layout& layout, const CString& strTempTable, const CString& strTempMemo)
{
    const CString strOldMemo = m_pMemo ? m_strMemoPath : CString();
    CString strNewMemo;
    if (layout.nMemoKind != MEMO_NONE) {
        // The memo file takes the table's name with its own kind's
        // extension; the old one's name when the kind stays the same.
        strNewMemo = MemoPathFor(layout.nMemoKind);
        CString strNewExtension = MemoExtension(layout.nMemoKind);
        if (!strOldMemo.IsEmpty() && strNewExtension.CompareNoCase(MemoExtension(m_nMemoKind)) == 0)
            strNewMemo = strOldMemo;
    }
    if (m_pMemo) {
        m_pMemo->Close();
        m_pMemo.reset();
    }
    m_File.Close();
    const CString strBackup = ReplaceExtension(m_strPath, "bak");
    const CString strMemoBackup = ReplaceExtension(m_strPath, "tbk");
    // Each step that fails puts back what the steps before it moved.
    std::vector<std::pair<CString, CString>> moved;
    auto undo = [&]() {
        for (auto it = moved.rbegin(); it != moved.rend(); ++it)
            MoveFile(it->second, it->first);
    };
    auto move = [&](const CString& strFrom, const CString& strTo) {
        if (!MoveFile(strFrom, strTo)) {
            DWORD nOsError = GetLastError();
            undo();
            CFileException error(CFileException::OsErrorToException(LONG(nOsError)), LONG(nOsError), strFrom);
            ThrowDBFError(DBF_ERR_FILE_OPERATION, "%s cannot be renamed to %s: %s", PathFileName(strFrom),
                          PathFileName(strTo), DBFExceptionText(&error));
        }
        moved.emplace_back(strFrom, strTo);
    };
    RemoveIfThere(strBackup);
    RemoveIfThere(strMemoBackup);
    move(m_strPath, strBackup);
    if (!strOldMemo.IsEmpty())
        move(strOldMemo, strMemoBackup);
    move(strTempTable, m_strPath);
    if (!strNewMemo.IsEmpty())
        move(strTempMemo, strNewMemo);
}
