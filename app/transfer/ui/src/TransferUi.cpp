#include "TransferUi.h"

#include "TransferIds.h"

#include "browser/RequiredInfoDlg.h"

#include "mfc/WinApp.h"

#include <cstdlib>

CString TransferString(UINT nID)
{
    CString text;
    text.LoadString(nID);
    return text;
}

BOOL AskText(const CString& strCaption, CString& strValue, CWnd* pParent, BOOL bPassword)
{
    CRequiredInfoDlg dlg(strCaption, bPassword, pParent);
    dlg.SetValue(strValue);
    if (dlg.DoModal() != IDOK)
        return FALSE;
    strValue = dlg.GetValue();
    return TRUE;
}

void CTransferGrid::SetCellReadOnly(int col, int row, BOOL bReadOnly)
{
    CLatticeCell cell;
    FetchCell(col, row, &cell);
    cell.SetReadOnly(bReadOnly);
    StoreCell(col, row, &cell);
}

CString CTransferGrid::Text(int col, int row)
{
    LPCTSTR text = CellText(col, row);
    return text ? CString(text) : CString();
}

int CTransferGrid::GetDropListIndex(int col, int row)
{
    const CString text = Text(col, row);
    CLatticeCell cell;
    FetchCell(col, row, &cell);
    LPCTSTR options = cell.GetAuxText();
    if (text.IsEmpty() || !options)
        return -1;
    CString all(options);
    int index = 0, start = 0;
    while (start < all.GetLength()) {
        int end = all.Find('\n', start);
        if (end < 0)
            end = all.GetLength();
        if (all.Mid(start, end - start) == text)
            return index;
        ++index;
        start = end + 1;
    }
    return -1;
}

long CTransferGrid::GetCellLong(int col, int row)
{
    const CString text = Text(col, row);
    char* end = nullptr;
    const long value = std::strtol(text.GetString(), &end, 10);
    return end && *end == '\0' ? value : 0;
}

void CTransferGrid::MakeDropList(int col, int row, const CString& strOptions)
{
    PutTypeIndex(col, row, 1);
    PutTypeStyle(col, row, 0x200);
    PutAuxText(col, row, strOptions);
}

void CTransferGrid::MakeCheckBox(int col, int row)
{
    PutTypeIndex(col, row, 2);
}

void CTransferGrid::MakeNumber(int col, int row)
{
    PutAlignFlags(col, row, 2);
    PutEditMask(col, row, "9999");
}

int CTransferGrid::OnBeginCellEdit(int col, int row, CWnd**, int*)
{
    CLatticeCell cell;
    FetchCell(col, row, &cell);
    return cell.IsReadOnly() ? 0 : 1;
}

int CTransferGrid::OnEndCellEdit(int, int, CWnd*, LPCTSTR, int cancelled)
{
    if (!cancelled)
        m_bModified = TRUE;
    return 1;
}

int CTransferGrid::OnCellTypeEvent(int, int, int, int, LPARAM)
{
    m_bModified = TRUE;
    return 1;
}

void SetGridHeadings(CLatticeCtrl& grid, const CStringArray& headings)
{
    for (int i = 0; i < headings.GetSize(); ++i)
        grid.PutText(i, -1, headings[i]);
}

// -- server lists -------------------------------------------------------------------------

#include "corvale/SQLDB.h"
#include "corvale/ServerMetadata.h"

BOOL ListDatabases(CSQLDB& db, CStringArray& names, CString& strError, int nSkipFlags)
{
    CDBServer server;
    if (!db.GetServerInfo(server, DBSERVER_FILL_DATABASES)) {
        strError = db.GetErrorMessage();
        return FALSE;
    }
    for (UINT i = 0; i < server.GetDatabaseCount(); ++i)
        if (!(server.m_pDatabases[i].Flags & nSkipFlags))
            names.Add(server.m_pDatabases[i].Name);
    return TRUE;
}

BOOL ListTables(CSQLDB& db, const CString& strDatabase, CStringArray& names, CString& strError, BOOL bQualify,
                int nSkipFlags)
{
    CDBDatabase database;
    if (!db.GetDatabaseInfo(database, strDatabase, DBDATABASE_FILL_TABLES)) {
        strError = db.GetErrorMessage();
        return FALSE;
    }
    for (int i = 0; i < database.GetTableCount(); ++i) {
        const DBTableInfo& table = database.m_pTables[i];
        if (table.Flags & nSkipFlags)
            continue;
        names.Add(bQualify && !table.Schema.IsEmpty() ? table.Schema + "." + table.Name : table.Name);
    }
    return TRUE;
}

BOOL EngineHasSchemas(CSQLDB& db)
{
    const DBEngineInfo* info = db.GetDBEngine();
    return info && (info->ObjectCaps & DBCAP_SCHEMAS) != 0;
}

namespace {

class CPickDlg : public CDialog {
public:
    CPickDlg(const CString& strCaption, const CStringArray& entries, CWnd* pParent)
        : CDialog(IDD_TRANSFER_PICK, pParent), m_strCaption(strCaption), m_Entries(entries)
    {
    }
    CString m_strChoice;

protected:
    BOOL OnInitDialog() override
    {
        CDialog::OnInitDialog();
        SetWindowText(m_strCaption);
        for (int i = 0; i < m_Entries.GetSize(); ++i)
            SendDlgItemMessage(IDC_PICK_LIST, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(m_Entries[i].GetString()));
        return TRUE;
    }
    void OnOK() override
    {
        const int sel = int(SendDlgItemMessage(IDC_PICK_LIST, LB_GETCURSEL));
        if (sel < 0)
            return;
        m_strChoice = m_Entries[sel];
        CDialog::OnOK();
    }

private:
    CString m_strCaption;
    const CStringArray& m_Entries;
};

} // namespace

BOOL PickFromList(const CString& strCaption, const CStringArray& entries, CString& strChoice, CWnd* pParent)
{
    CPickDlg dlg(strCaption, entries, pParent);
    if (dlg.DoModal() != IDOK)
        return FALSE;
    strChoice = dlg.m_strChoice;
    return TRUE;
}
