// The Type Conversion dialog.
#include "transfer/TypeConversionDlg.h"

#include "TransferIds.h"
#include "TransferUi.h"

#include "catalog/SystemCatalog.h"
#include "mfc/FrameworkMessages.h"
#include "mfc/WinApp.h"
#include "transfer/DaoSource.h"
#include "transfer/DataTransfer.h"
#include "transfer/WizardPage.h"

#include <cstdlib>

namespace {

const struct {
    const char* name;
    int code;
} kEngines[] = {{"MySQL", 0}, {"PostgreSQL", 1}, {"XBase", 5}, {"Flat Text Files", 10}, {"MS DAO Access", 11},
                {"SQLite", 12}};

enum { COL_FROM, COL_TO, COL_SIZE, COL_DECIMALS, COL_COUNT };

constexpr int kAnyType = 99;

} // namespace

BEGIN_MESSAGE_MAP(CTypeConversionDlg, CDialog)
    ON_CBN_SELCHANGE(IDC_CONV_FROM, OnEngineChange)
    ON_CBN_SELCHANGE(IDC_CONV_TO, OnEngineChange)
    ON_BN_CLICKED(IDC_CONV_SAVE, OnSave)
    ON_UPDATE_COMMAND_UI(IDC_CONV_SAVE, OnUpdateSave)
    ON_MESSAGE(WM_KICKIDLE, OnKickIdle)
    ON_WM_CTLCOLOR()
END_MESSAGE_MAP()

CTypeConversionDlg::CTypeConversionDlg(CWnd* pParent, CSystemCatalog* pCatalog)
    : CDialog(IDD_TYPE_CONVERSION, pParent), m_pCatalog(pCatalog ? pCatalog : TheTransferContext().pCatalog)
{
}

CTypeConversionDlg::~CTypeConversionDlg()
{
    if (m_hWhite)
        DeleteObject(m_hWhite);
}

BOOL CTypeConversionDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_hWhite = CreateSolidBrush(RGB(255, 255, 255));
    for (int id : {IDC_CONV_FROM, IDC_CONV_TO})
        for (const auto& engine : kEngines) {
            const int item = int(SendDlgItemMessage(id, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(engine.name)));
            SendDlgItemMessage(id, CB_SETITEMDATA, WPARAM(item), LPARAM(engine.code));
        }
    m_pGrid = std::make_unique<CTransferGrid>();
    m_pGrid->BindToDlgItem(this, IDC_CONV_GRID);
    m_pGrid->SetColCount(COL_COUNT);
    m_pGrid->SetRowCount(0);
    const char* headings[COL_COUNT] = {"Type From", "Type To", "Size", "Decimals"};
    for (int c = 0; c < COL_COUNT; ++c)
        m_pGrid->PutText(c, -1, headings[c]);
    m_pGrid->SetColumnWidth(COL_FROM, 120);
    m_pGrid->SetColumnWidth(COL_TO, 120);
    return TRUE;
}

int CTypeConversionDlg::SelectedEngine(int nComboId) const
{
    const int sel = int(SendDlgItemMessage(nComboId, CB_GETCURSEL));
    return sel < 0 ? -1 : int(SendDlgItemMessage(nComboId, CB_GETITEMDATA, WPARAM(sel)));
}

BOOL CTypeConversionDlg::EngineTypes(int nEngine, CArray<CatalogTypeName>& types)
{
    if (!m_pCatalog || !m_pCatalog->GetEngineTypes(nEngine, types))
        return FALSE;
    if (types.GetSize() == 0 && nEngine == TRANSFER_ENGINE_DAO) {
        const DaoTypeEntry* table = CDaoSource::TypeTable();
        for (int i = 0; i < DAOCODE_COUNT; ++i) {
            CatalogTypeName type;
            type.First = nEngine;
            type.Second = table[i].Code;
            type.Name = table[i].Name;
            types.Add(type);
        }
        CatalogTypeName any;
        any.First = nEngine;
        any.Second = kAnyType;
        any.Name = "(any other type)";
        types.Add(any);
    }
    return TRUE;
}

void CTypeConversionDlg::OnEngineChange()
{
    const int from = SelectedEngine(IDC_CONV_FROM), to = SelectedEngine(IDC_CONV_TO);
    if (from >= 0 && to >= 0)
        LoadConversion(from, to);
}

void CTypeConversionDlg::LoadConversion(int nFrom, int nTo)
{
    if (nFrom == nTo) {
        m_pGrid->SetRowCount(0);
        m_nLoadedFrom = m_nLoadedTo = -1;
        m_RowRuleIds.RemoveAll();
        m_pGrid->SetModified(FALSE);
        m_pGrid->RepaintAll();
        return;
    }
    CWaitCursor wait;
    if (m_pGrid->IsModified() && m_nLoadedFrom >= 0 &&
        AfxMessageBox("Changes not Saved. Do you want to continue ?", MB_YESNO | MB_ICONQUESTION) == IDYES)
        SaveConversion();   // under the pair the rows were loaded for
    m_pGrid->SetModified(FALSE);
    if (!EngineTypes(nFrom, m_FromTypes) || !EngineTypes(nTo, m_ToTypes))
        return;
    CString options;
    for (int i = 0; i < m_ToTypes.GetSize(); ++i)
        options += m_ToTypes[i].Name + "\n";
    m_pGrid->SetRowCount(m_FromTypes.GetSize());
    m_RowRuleIds.RemoveAll();
    for (int r = 0; r < m_FromTypes.GetSize(); ++r) {
        m_pGrid->PutText(COL_FROM, r, m_FromTypes[r].Name);
        m_pGrid->SetCellReadOnly(COL_FROM, r, TRUE);
        m_pGrid->MakeDropList(COL_TO, r, options);
        m_pGrid->PutText(COL_TO, r, "");
        for (int c : {COL_SIZE, COL_DECIMALS}) {
            m_pGrid->MakeNumber(c, r);
            m_pGrid->PutText(c, r, "0");
        }
        m_RowRuleIds.Add(-1);
        CatalogTypeConversion rule;
        rule.Engine_From = nFrom;
        rule.Engine_To = nTo;
        rule.Type_From = m_FromTypes[r].Second;
        if (m_pCatalog->FindTypeConversion(rule)) {
            m_RowRuleIds[r] = rule.TypeId;
            if (rule.Type_To >= 0 && rule.Type_To < m_ToTypes.GetSize()) {
                CString number;
                m_pGrid->PutText(COL_TO, r, m_ToTypes[rule.Type_To].Name);
                number.Format("%d", rule.Type_To_Len);
                m_pGrid->PutText(COL_SIZE, r, number);
                number.Format("%d", rule.Type_To_Dec);
                m_pGrid->PutText(COL_DECIMALS, r, number);
            }
        }
    }
    m_nLoadedFrom = nFrom;
    m_nLoadedTo = nTo;
    m_pGrid->RepaintAll();
}

int CTypeConversionDlg::SaveConversion()
{
    if (m_nLoadedFrom < 0 || m_nLoadedTo < 0 || !m_pCatalog)
        return 0;
    m_pCatalog->DeleteTypeConversions(m_nLoadedFrom, m_nLoadedTo);
    const int rows = m_pGrid->GetRowCount();
    for (int r = 0; r < rows; ++r) {
        CatalogTypeConversion rule;
        rule.Engine_From = m_nLoadedFrom;
        rule.Engine_To = m_nLoadedTo;
        rule.Type_From = r == rows - 1 ? kAnyType : r;
        rule.Type_To = m_pGrid->GetDropListIndex(COL_TO, r);
        if (rule.Type_To < 0)
            continue;
        rule.Type_To_Len = int(m_pGrid->GetCellLong(COL_SIZE, r));
        rule.Type_To_Dec = int(m_pGrid->GetCellLong(COL_DECIMALS, r));
        rule.Description.Format("%s ==> %s", m_pGrid->Text(COL_FROM, r).GetString(),
                                m_pGrid->Text(COL_TO, r).GetString());
        if (!m_pCatalog->InsertTypeConversion(rule))
            AfxMessageBox(m_pCatalog->GetErrorMessage(), MB_ICONEXCLAMATION);
    }
    m_pGrid->SetModified(FALSE);
    return 1;
}

void CTypeConversionDlg::OnSave()
{
    SaveConversion();
}

void CTypeConversionDlg::OnUpdateSave(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(m_pGrid && m_pGrid->IsModified());
}

LRESULT CTypeConversionDlg::OnKickIdle(WPARAM, LPARAM)
{
    UpdateDialogControls(this, FALSE);
    return 0;
}

HBRUSH CTypeConversionDlg::OnCtlColor(CDC* pDC, CWnd*, UINT)
{
    pDC->SetTextColor(RGB(0, 0, 0));
    pDC->SetBkColor(RGB(255, 255, 255));
    return m_hWhite;
}
