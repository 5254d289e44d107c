#include "kit/MousePage.h"

#include "PageSupport.h"
#include "kit/MouseManager.h"

#include <algorithm>

IMPLEMENT_DYNAMIC(CKitMousePage, CPropertyPage)

namespace {

constexpr int kColumnPadding = 10;

} // namespace

BEGIN_MESSAGE_MAP(CKitMousePage, CPropertyPage)
    ON_NOTIFY(LVN_ITEMCHANGED, IDC_KIT_MOUSE_VIEWS, OnViewItemChanged)
    ON_BN_CLICKED(IDC_KIT_MOUSE_NO_DBLCLICK, OnNoDblClick)
    ON_BN_CLICKED(IDC_KIT_MOUSE_ASSOCIATE, OnAssociate)
    ON_LBN_SELCHANGE(IDC_KIT_MOUSE_COMMANDS, OnSelchangeCommands)
END_MESSAGE_MAP()

CKitMousePage::CKitMousePage() : CPropertyPage(IDD_KIT_MOUSE_PAGE)
{
    KitUseToolkitTemplate(*this, IDD_KIT_MOUSE_PAGE);
}

CKitMousePage::~CKitMousePage() = default;

void CKitMousePage::DoDataExchange(CDataExchange* pDX)
{
    CPropertyPage::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_KIT_MOUSE_VIEWS, m_wndListOfViews);
    DDX_Control(pDX, IDC_KIT_MOUSE_NO_DBLCLICK, m_wndNoDblClick);
    DDX_Control(pDX, IDC_KIT_MOUSE_ASSOCIATE, m_wndAssociate);
    DDX_Control(pDX, IDC_KIT_MOUSE_COMMANDS, m_wndListOfCommands);
    DDX_Text(pDX, IDC_KIT_MOUSE_DESCRIPTION, m_strCommandDescription);
}

BOOL CKitMousePage::OnInitDialog()
{
    CPropertyPage::OnInitDialog();
    CKitMouseManager* pManager = KitGetMouseManager();
    CStringList names;
    if (pManager)
        pManager->GetViewNames(names);

    const int cxIcon = ::GetSystemMetrics(SM_CXSMICON);
    const int cyIcon = ::GetSystemMetrics(SM_CYSMICON);
    m_ViewsImages.Create(cxIcon, cyIcon, ILC_COLOR32 | ILC_MASK, int(names.GetCount()), 0);
    m_wndListOfViews.SetImageList(&m_ViewsImages, LVSIL_SMALL);
    CRect rectClient;
    m_wndListOfViews.GetClientRect(rectClient);
    m_wndListOfViews.InsertColumn(0, "", LVCFMT_LEFT, rectClient.Width() - 1);

    int cxWidest = 0;
    for (POSITION pos = names.GetHeadPosition(); pos;) {
        const CString strName = names.GetNext(pos);
        const int nViewId = pManager->GetViewIdByName(strName);
        // Sorted: before the first item whose text compares greater.
        int iInsertAt = 0;
        while (iInsertAt < m_wndListOfViews.GetItemCount() &&
               m_wndListOfViews.GetItemText(iInsertAt, 0).Compare(strName) <= 0)
            ++iInsertAt;
        int iImage = -1;
        if (UINT uiIcon = pManager->GetViewIconId(nViewId))
            if (HICON hIcon = ::LoadIcon(AfxGetResourceHandle(), MAKEINTRESOURCE(uiIcon)))
                iImage = m_ViewsImages.Add(hIcon);
        m_wndListOfViews.InsertItem(LVIF_TEXT | LVIF_PARAM | LVIF_IMAGE, iInsertAt, strName, 0, 0, iImage,
                                    LPARAM(nViewId));
        cxWidest = std::max(cxWidest, m_wndListOfViews.GetStringWidth(strName));
    }
    m_wndListOfViews.SetColumnWidth(0, cxWidest + cxIcon + kColumnPadding);

    KitSheetFillAllCommandsList(*this, m_wndListOfCommands);
    EnableCommandList(FALSE);
    if (m_wndListOfViews.GetItemCount() > 0) {
        m_wndListOfViews.SetItemState(0, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
        m_wndListOfViews.EnsureVisible(0, FALSE);
    }
    ShowViewCommand();
    return TRUE;
}

void CKitMousePage::EnableCommandList(BOOL bEnable)
{
    m_wndListOfCommands.EnableWindow(bEnable);
    if (CWnd* pDescription = GetDlgItem(IDC_KIT_MOUSE_DESCRIPTION))
        pDescription->EnableWindow(bEnable);
}

void CKitMousePage::SelectCommand(UINT nCmd)
{
    m_wndListOfCommands.SetCurSel(-1);
    for (int i = 0; nCmd != 0 && i < m_wndListOfCommands.GetCount(); ++i) {
        if (UINT(m_wndListOfCommands.GetItemData(i)) == nCmd) {
            m_wndListOfCommands.SetCurSel(i);
            break;
        }
    }
    m_strCommandDescription.Empty();
    if (nCmd != 0)
        if (CFrameWnd* pFrame = KitPageFrame(*this))
            pFrame->GetMessageString(nCmd, m_strCommandDescription);
    UpdateData(FALSE);
}

void CKitMousePage::ShowViewCommand()
{
    const int iItem = m_wndListOfViews.GetNextItem(-1, LVNI_SELECTED);
    m_iCurrViewId = iItem >= 0 ? int(m_wndListOfViews.GetItemData(iItem)) : -1;
    CKitMouseManager* pManager = KitGetMouseManager();
    const UINT nCmd = m_iCurrViewId != -1 && pManager ? pManager->GetViewDblClickCommand(m_iCurrViewId) : 0;
    m_wndAssociate.SetCheck(nCmd != 0 ? BST_CHECKED : BST_UNCHECKED);
    m_wndNoDblClick.SetCheck(nCmd != 0 ? BST_UNCHECKED : BST_CHECKED);
    EnableCommandList(nCmd != 0);
    // A view without a command shows none, not the previous view's.
    SelectCommand(nCmd);
}

void CKitMousePage::OnViewItemChanged(NMHDR* pNMHDR, LRESULT* pResult)
{
    const auto* pInfo = reinterpret_cast<const NMLISTVIEW*>(pNMHDR);
    if ((pInfo->uChanged & LVIF_STATE) && ((pInfo->uNewState ^ pInfo->uOldState) & LVIS_SELECTED))
        ShowViewCommand();
    *pResult = 0;
}

void CKitMousePage::OnNoDblClick()
{
    if (m_iCurrViewId == -1) {
        ::MessageBeep(UINT(-1));
        return;
    }
    if (CKitMouseManager* pManager = KitGetMouseManager())
        pManager->SetCommandForDblClick(m_iCurrViewId, 0);
    EnableCommandList(FALSE);
    SelectCommand(0);
}

void CKitMousePage::OnAssociate()
{
    if (m_iCurrViewId == -1) {
        ::MessageBeep(UINT(-1));
        return;
    }
    // The view keeps the command it has; without one it waits for a choice.
    EnableCommandList(TRUE);
}

void CKitMousePage::OnSelchangeCommands()
{
    if (m_iCurrViewId == -1) {
        ::MessageBeep(UINT(-1));
        return;
    }
    const int iSel = m_wndListOfCommands.GetCurSel();
    if (iSel < 0)
        return;
    const UINT nCmd = UINT(m_wndListOfCommands.GetItemData(iSel));
    if (CKitMouseManager* pManager = KitGetMouseManager())
        pManager->SetCommandForDblClick(m_iCurrViewId, nCmd);
    m_strCommandDescription.Empty();
    if (CFrameWnd* pFrame = KitPageFrame(*this))
        pFrame->GetMessageString(nCmd, m_strCommandDescription);
    UpdateData(FALSE);
}
