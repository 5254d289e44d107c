#include "DBFRecordset.h"

#include "DBFException.h"

#include "base/Assert.h"
#include "base/Path.h"

#include <cstring>
#include <vector>

using namespace vossel;

IMPLEMENT_DYNAMIC(CDBFRecordset, CObject)

CDBFRecordset::CDBFRecordset() = default;

CDBFRecordset::~CDBFRecordset() = default;

void CDBFRecordset::Open(LPCTSTR pszPath, UINT nOpenFlags)
{
    if (IsOpen())
        return;
    auto pTable = std::make_unique<CDBFTableDef>();
    pTable->Open(pszPath, nOpenFlags);
    m_pTable = std::move(pTable);
    m_pRecord = m_pTable->GetRecordBuffer();
    m_nFields = m_pTable->GetFieldCount();
    m_nEditMode = noEdit;
    m_nCurrent = 0;
    m_bBOF = m_bEOF = TRUE;
    if (m_pTable->GetRecordCount() > 0) {
        try {
            Move(0);
        } catch (CException*) {
            Close();
            throw;
        }
    }
}

void CDBFRecordset::Close()
{
    m_bRecordRead = FALSE;
    m_pTable.reset();
    m_pRecord = nullptr;
    m_nFields = 0;
    m_bBOF = m_bEOF = TRUE;
    m_nCurrent = -1;
    m_nEditMode = noEdit;
}

BOOL CDBFRecordset::IsDeleted() const
{
    return IsOpen() && m_nCurrent >= 0 && m_pRecord[0] == kDeletedRecord;
}

DWORD CDBFRecordset::GetRecordCount() const { return IsOpen() ? m_pTable->GetRecordCount() : 0; }

int CDBFRecordset::GetFieldCount() const { return m_nFields; }

DBFFieldInfo CDBFRecordset::GetFieldInfo(int nField) const
{
    CheckField(nField);
    return m_pTable->GetFieldInfo(nField);
}

int CDBFRecordset::FindField(LPCTSTR pszName) const { return IsOpen() ? m_pTable->FindField(pszName) : -1; }

void CDBFRecordset::ThrowError(DWORD nError, LPCTSTR pszText) { throw new CDBFException(nError, pszText); }

CString CDBFRecordset::GetDefaultSQL() { return CString(); }

void CDBFRecordset::CheckField(int nField) const
{
    if (!IsOpen())
        throw new CDBFException(DBF_ERR_OPEN_TABLE, "The record set is not open.");
    if (nField < 0 || nField >= m_nFields) {
        CString text;
        text.Format("%s has no field %d.", PathFileName(m_pTable->GetFileName()).GetString(), nField + 1);
        throw new CDBFException(DBF_ERR_NO_SUCH_FIELD, text);
    }
}

int CDBFRecordset::FieldByName(LPCTSTR pszName) const
{
    int nField = FindField(pszName);
    if (nField < 0) {
        CString text;
        text.Format("%s has no field named %s.",
                    IsOpen() ? PathFileName(m_pTable->GetFileName()).GetString() : "The table", pszName);
        throw new CDBFException(DBF_ERR_NO_SUCH_FIELD, text);
    }
    return nField;
}

// -- moving ----------------------------------------------------------------------------

void CDBFRecordset::Move(long nRecord)
{
    if (!IsOpen())
        ThrowError(DBF_ERR_OPEN_TABLE, "The record set is not open.");
    if (nRecord < 0)
        ThrowDBFError(DBF_ERR_READ_PAST_END, "There is no record %ld.", nRecord + 1);
    // The record in the buffer is the one asked for (a cursor seeks each
    // row before it fetches it): nothing to read. Requery reads it afresh.
    if (nRecord == m_nCurrent && m_nEditMode == noEdit && m_bRecordRead) {
        m_bBOF = m_bEOF = FALSE;
        return;
    }
    if (const BYTE* pRead = m_pTable->PeekRecord(DWORD(nRecord))) {
        memcpy(m_pRecord, pRead, m_pTable->GetRecordLength());
    } else {
        // Read apart first, so that a failed read leaves the current record.
        m_Scratch.resize(m_pTable->GetRecordLength());
        m_pTable->ReadRecord(DWORD(nRecord), m_Scratch.data());
        memcpy(m_pRecord, m_Scratch.data(), m_Scratch.size());
    }
    m_bRecordRead = TRUE;
    m_nCurrent = nRecord;
    m_bBOF = m_bEOF = FALSE;
    OSTREL_ASSERT(m_pRecord == m_pTable->GetRecordBuffer());
}

void CDBFRecordset::MoveFirst() { Move(0); }

void CDBFRecordset::MoveNext()
{
    if (!IsOpen())
        return;
    const DWORD nCount = m_pTable->GetRecordCount();
    if (DWORD(m_nCurrent + 1) < nCount && m_nCurrent + 1 > 0) {
        Move(m_nCurrent + 1);
        return;
    }
    m_bEOF = TRUE;
    if (nCount > 0)
        m_bBOF = TRUE;
}

// -- editing --------------------------------------------------------------------------------

void CDBFRecordset::AddNew()
{
    if (!IsOpen())
        ThrowError(DBF_ERR_OPEN_TABLE, "The record set is not open.");
    m_bRecordRead = FALSE;  // the buffer holds the new record now
    memset(m_pRecord, 0, m_pTable->GetRecordLength());
    m_pTable->GetCodec().BlankRecord(m_pRecord);
    m_pRecord[0] = kLiveRecord;
    m_nEditMode = addNew;
}

void CDBFRecordset::Edit()
{
    if (!IsOpen())
        ThrowError(DBF_ERR_OPEN_TABLE, "The record set is not open.");
    m_nEditMode = edit;
}

int CDBFRecordset::Update()
{
    if (!IsOpen() || m_nEditMode == noEdit)
        return -2;
    const EditMode nMode = m_nEditMode;
    m_nEditMode = noEdit;
    if (!m_pTable->ReadHeader())
        ThrowDBFError(DBF_ERR_HEADER_IO, "The header of %s cannot be read again.",
                      PathFileName(m_pTable->GetFileName()));
    if (nMode == edit) {
        // An edit changes the current record, which a move read.
        OSTREL_ASSERT(m_nCurrent >= 0 && DWORD(m_nCurrent) < m_pTable->GetRecordCount());
        m_pTable->WriteRecord(DWORD(m_nCurrent), m_pRecord);
        return 0;
    }
    // The new record goes over the end-of-file byte; the header counts it
    // only once it is written, so a failed write leaves the table as it was.
    const DWORD nNew = m_pTable->GetRecordCount();
    m_pTable->WriteRecord(nNew, m_pRecord);
    m_pTable->SetRecordCount(nNew + 1);
    try {
        m_pTable->WriteHeader();
    } catch (CException*) {
        m_pTable->SetRecordCount(nNew);
        throw;
    }
    m_nCurrent = long(nNew);
    m_bRecordRead = TRUE;
    m_bBOF = m_bEOF = FALSE;
    return 0;
}

void CDBFRecordset::Requery()
{
    if (!IsOpen() || m_nCurrent < 0)
        return;
    m_nEditMode = noEdit;  // what was being changed is given up
    m_bRecordRead = FALSE;
    m_pTable->DiscardReadAhead();
    Move(m_nCurrent);
}

void CDBFRecordset::Delete()
{
    if (!IsOpen() || m_nCurrent < 0 || DWORD(m_nCurrent) >= m_pTable->GetRecordCount())
        ThrowError(DBF_ERR_READ_PAST_END, "There is no current record to delete.");
    BYTE nOld = m_pRecord[0];
    m_pRecord[0] = kDeletedRecord;
    try {
        m_pTable->WriteRecord(DWORD(m_nCurrent), m_pRecord);
    } catch (CException*) {
        m_pRecord[0] = nOld;
        throw;
    }
}

void CDBFRecordset::Undelete()
{
    if (!IsOpen() || m_nCurrent < 0 || DWORD(m_nCurrent) >= m_pTable->GetRecordCount())
        ThrowError(DBF_ERR_READ_PAST_END, "There is no current record to recall.");
    BYTE nOld = m_pRecord[0];
    m_pRecord[0] = kLiveRecord;
    try {
        m_pTable->WriteRecord(DWORD(m_nCurrent), m_pRecord);
    } catch (CException*) {
        m_pRecord[0] = nOld;
        throw;
    }
}

// -- values ---------------------------------------------------------------------------------

void CDBFRecordset::GetFieldValue(int nField, COleVariant& value)
{
    CheckField(nField);
    OSTREL_ASSERT(m_pRecord == m_pTable->GetRecordBuffer());
    m_pTable->GetFieldValue(m_pRecord, nField, value, m_pfnConvert);
}

void CDBFRecordset::GetFieldValue(LPCTSTR pszName, COleVariant& value) { GetFieldValue(FieldByName(pszName), value); }

COleVariant CDBFRecordset::GetFieldValue(int nField)
{
    COleVariant value;
    GetFieldValue(nField, value);
    return value;
}

COleVariant CDBFRecordset::GetFieldValue(LPCTSTR pszName) { return GetFieldValue(FieldByName(pszName)); }

void CDBFRecordset::SetFieldValue(int nField, const VARIANT& value)
{
    CheckField(nField);
    m_pTable->SetFieldValue(m_pRecord, nField, value, m_pfnConvert);
}

void CDBFRecordset::SetFieldValue(LPCTSTR pszName, const VARIANT& value)
{
    SetFieldValue(FieldByName(pszName), value);
}
