#include "kit/UserToolsPage.h"

#include "kit/ToolkitResources.h"
#include "kit/UserTools.h"

#include "PageSupport.h"

IMPLEMENT_DYNAMIC(CKitUserToolsPage, CPropertyPage)

namespace {

CKitUserTool* ToolOf(CItemListEditor& list, int iItem)
{
    return iItem >= 0 ? reinterpret_cast<CKitUserTool*>(list.GetItemData(iItem)) : nullptr;
}

} // namespace

// -- the list ---------------------------------------------------------------------------------

BOOL CToolsListEditor::OnBeforeRemoveItem(int iItem)
{
    CKitUserToolsManager* pManager = KitGetUserToolsManager();
    if (CKitUserTool* pTool = ToolOf(*this, iItem); pTool && pManager)
        pManager->RemoveTool(pTool);
    if (m_pPage)
        m_pPage->SelectTool(nullptr);
    return TRUE;
}

void CToolsListEditor::OnAfterAddItem(int iItem)
{
    CKitUserToolsManager* pManager = KitGetUserToolsManager();
    CKitUserTool* pTool = pManager ? pManager->CreateNewTool() : nullptr;
    if (!pTool) {
        if (pManager) {
            CString strMessage;
            strMessage.Format(KitLoadText(IDS_KIT_TOO_MANY_TOOLS, "You may define up to %d tools."),
                              int(pManager->GetLastCommand() - pManager->GetFirstCommand() + 1));
            AfxMessageBox(strMessage);
        }
        DeleteItem(iItem);
        return;
    }
    pTool->m_strMenuText = GetItemText(iItem);
    SetItemData(iItem, DWORD_PTR(pTool));
    SetSelectedItem(iItem);
    if (m_pPage)
        m_pPage->SelectTool(pTool);
}

void CToolsListEditor::OnAfterRenameItem(int iItem)
{
    if (CKitUserTool* pTool = ToolOf(*this, iItem))
        pTool->m_strMenuText = GetItemText(iItem);
}

void CToolsListEditor::OnAfterMoveItemUp(int iItem)
{
    if (CKitUserToolsManager* pManager = KitGetUserToolsManager())
        pManager->MoveToolUp(ToolOf(*this, iItem));
}

void CToolsListEditor::OnAfterMoveItemDown(int iItem)
{
    if (CKitUserToolsManager* pManager = KitGetUserToolsManager())
        pManager->MoveToolDown(ToolOf(*this, iItem));
}

void CToolsListEditor::OnSelectionChanged()
{
    if (m_pPage)
        m_pPage->SelectTool(ToolOf(*this, GetSelectedItem()));
}

// -- the page ---------------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CKitUserToolsPage, CPropertyPage)
    ON_BN_CLICKED(IDC_KIT_TOOLS_BROWSE, OnBrowse)
    ON_EN_CHANGE(IDC_KIT_TOOLS_COMMAND, OnFieldChanged)
    ON_EN_CHANGE(IDC_KIT_TOOLS_ARGUMENTS, OnFieldChanged)
    ON_EN_CHANGE(IDC_KIT_TOOLS_DIRECTORY, OnFieldChanged)
END_MESSAGE_MAP()

CKitUserToolsPage::CKitUserToolsPage() : CPropertyPage(IDD_KIT_TOOLS_PAGE)
{
    KitUseToolkitTemplate(*this, IDD_KIT_TOOLS_PAGE);
    m_wndToolsList.m_pPage = this;
}

CKitUserToolsPage::~CKitUserToolsPage() = default;

BOOL CKitUserToolsPage::OnInitDialog()
{
    CPropertyPage::OnInitDialog();
    CRect rect;
    CString strCaption;
    if (CWnd* pPlace = GetDlgItem(IDC_KIT_TOOLS_LIST)) {
        pPlace->GetWindowRect(rect);
        ScreenToClient(rect);
        pPlace->GetWindowText(strCaption);
        pPlace->DestroyWindow();
    }
    m_wndToolsList.Create(strCaption, rect, this, IDC_KIT_TOOLS_LIST);
    m_wndToolsList.SetFont(GetFont());
    m_wndToolsList.List().SetFont(GetFont());
    m_wndToolsList.AddStandardButtons();
    if (CKitUserToolsManager* pManager = KitGetUserToolsManager()) {
        const CObList& tools = pManager->GetUserTools();
        for (POSITION pos = tools.GetHeadPosition(); pos;) {
            auto* pTool = static_cast<CKitUserTool*>(tools.GetNext(pos));
            m_wndToolsList.InsertItem(pTool->m_strMenuText, DWORD_PTR(pTool));
        }
    }
    SelectTool(ToolOf(m_wndToolsList, m_wndToolsList.GetSelectedItem()));
    return TRUE;
}

void CKitUserToolsPage::SelectTool(CKitUserTool* pTool)
{
    m_pSelTool = pTool;
    if (!GetSafeHwnd())
        return;
    m_bLoading = TRUE;
    SetDlgItemText(IDC_KIT_TOOLS_COMMAND, pTool ? pTool->GetCommand() : CString());
    SetDlgItemText(IDC_KIT_TOOLS_ARGUMENTS, pTool ? pTool->m_strArguments : CString());
    SetDlgItemText(IDC_KIT_TOOLS_DIRECTORY, pTool ? pTool->m_strInitialDirectory : CString());
    m_bLoading = FALSE;
    EnableFields();
}

void CKitUserToolsPage::EnableFields()
{
    for (int id : {IDC_KIT_TOOLS_COMMAND, IDC_KIT_TOOLS_BROWSE, IDC_KIT_TOOLS_ARGUMENTS, IDC_KIT_TOOLS_DIRECTORY})
        if (CWnd* pWnd = GetDlgItem(id))
            pWnd->EnableWindow(m_pSelTool != nullptr);
}

void CKitUserToolsPage::StoreFields()
{
    if (!m_pSelTool)
        return;
    CString strCommand, strArguments, strDirectory;
    GetDlgItemText(IDC_KIT_TOOLS_COMMAND, strCommand);
    GetDlgItemText(IDC_KIT_TOOLS_ARGUMENTS, strArguments);
    GetDlgItemText(IDC_KIT_TOOLS_DIRECTORY, strDirectory);
    m_pSelTool->SetCommand(strCommand);
    m_pSelTool->m_strArguments = strArguments;
    m_pSelTool->m_strInitialDirectory = strDirectory;
}

void CKitUserToolsPage::OnFieldChanged()
{
    if (!m_bLoading)
        StoreFields();
}

void CKitUserToolsPage::OnBrowse()
{
    CFileDialog dlg(TRUE, nullptr, nullptr, OFN_HIDEREADONLY | OFN_FILEMUSTEXIST, "All Files (*)|*||", this);
    if (dlg.DoModal() == IDOK) {
        SetDlgItemText(IDC_KIT_TOOLS_COMMAND, dlg.GetPathName());
        StoreFields();
    }
}

void CKitUserToolsPage::OnOK()
{
    StoreFields();
    CPropertyPage::OnOK();
}
