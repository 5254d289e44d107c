// CDBFRecordset: a cursor over one DBF table, in file order.
//
// It owns an open CDBFTableDef, keeps the current record in the table's
// record buffer, and adds, edits, deletes and recalls records. Deleted
// records are visited like live ones (IsDeleted tells them apart) and stay
// in the file: nothing here removes a record.
//
//     CDBFRecordset set;
//     set.Open(path, CFile::modeReadWrite | CFile::shareDenyNone);
//     for (; !set.IsEOF(); set.MoveNext()) ... set.GetFieldValue(0) ...
//     set.AddNew(); set.SetFieldValue("NAME", COleVariant("Smith")); set.Update();
//
// Errors come from the table as CDBFException and leave the set as it was
// before the failing step.
#pragma once

#include "DBFTableDef.h"

#include "base/Object.h"
#include "base/Variant.h"

#include <memory>
#include <vector>

class CDBFRecordset : public CObject {
    DECLARE_DYNAMIC(CDBFRecordset)
public:
    enum EditMode { noEdit = 0, edit = 1, addNew = 2 };

    CDBFRecordset();
    ~CDBFRecordset() override;

    // Clears the record to blanks and starts adding it.
    virtual void AddNew();
    // Starts changing the current record.
    virtual void Edit();
    // Writes the record being edited or added; the header's count grows by
    // one for an added record, which becomes the current one. 0, or -2 when
    // neither Edit nor AddNew came first (nothing is written).
    virtual int Update();
    // Reads the current record again from the file.
    virtual void Requery();
    virtual void Delete();
    virtual void Undelete();
    virtual void GetFieldValue(int nField, COleVariant& value);
    virtual void GetFieldValue(LPCTSTR pszName, COleVariant& value);
    virtual COleVariant GetFieldValue(int nField);
    virtual COleVariant GetFieldValue(LPCTSTR pszName);
    // Into the current record buffer; the file changes with Update.
    virtual void SetFieldValue(int nField, const VARIANT& value);
    virtual void SetFieldValue(LPCTSTR pszName, const VARIANT& value);
    // A DBF table has no statement behind it.
    virtual CString GetDefaultSQL();
    [[noreturn]] virtual void ThrowError(DWORD nError, LPCTSTR pszText);

    void Open(LPCTSTR pszPath, UINT nOpenFlags);
    void Close();
    BOOL IsOpen() const { return m_pTable != nullptr; }
    BOOL IsDeleted() const;
    DWORD GetRecordCount() const;
    int GetFieldCount() const;
    DBFFieldInfo GetFieldInfo(int nField) const;
    // The field of that name without regard to case; -1 for none.
    int FindField(LPCTSTR pszName) const;
    long GetCurrentRecord() const { return m_nCurrent; }
    BOOL IsBOF() const { return m_bBOF; }
    BOOL IsEOF() const { return m_bEOF; }
    void MoveFirst();
    void MoveNext();
    // Makes record n current; the current record is not read again.
    void Move(long nRecord);

    CDBFTableDef* GetTable() const { return m_pTable.get(); }
    // The current record's bytes, for callers that read fields as stored.
    const BYTE* GetRecord() const { return m_pRecord; }
    void SetTextConversion(DBFTextConversion pfnConvert) { m_pfnConvert = pfnConvert; }

private:
    int FieldByName(LPCTSTR pszName) const;
    void CheckField(int nField) const;

    std::unique_ptr<CDBFTableDef> m_pTable;
    BYTE* m_pRecord = nullptr;  // the table's record buffer
    int m_nFields = 0;
    BOOL m_bBOF = TRUE;
    BOOL m_bEOF = TRUE;
    long m_nCurrent = -1;
    EditMode m_nEditMode = noEdit;
    DBFTextConversion m_pfnConvert = nullptr;
    std::vector<BYTE> m_Scratch;
    BOOL m_bRecordRead = FALSE;  // m_pRecord holds record m_nCurrent as read
};
