#include "kit/KeyboardPage.h"

#include "PageSupport.h"
#include "kit/AccelKeyText.h"
#include "kit/KeyboardManager.h"
#include "kit/ToolBar.h"
#include "kit/ToolbarButton.h"

IMPLEMENT_DYNAMIC(CKitKeyboardPage, CPropertyPage)

namespace {

constexpr BYTE kKeyFlags = FVIRTKEY | FSHIFT | FCONTROL | FALT;
constexpr LPCTSTR kUnknownCommand = "????";

bool SameKey(const ACCEL& a, const ACCEL& b)
{
    return a.key == b.key && (a.fVirt & kKeyFlags) == (b.fVirt & kKeyFlags);
}

} // namespace

BEGIN_MESSAGE_MAP(CKitKeyboardPage, CPropertyPage)
    ON_CBN_SELCHANGE(IDC_KIT_KEYS_CATEGORY, OnSelchangeCategory)
    ON_LBN_SELCHANGE(IDC_KIT_KEYS_COMMANDS, OnSelchangeCommandsList)
    ON_CBN_SELCHANGE(IDC_KIT_KEYS_ACCEL_SET, OnSelchangeViewType)
    ON_LBN_SELCHANGE(IDC_KIT_KEYS_CURRENT, OnSelchangeCurrentKeys)
    ON_EN_CHANGE(IDC_KIT_KEYS_NEW_KEY, OnUpdateNewShortcutKey)
    ON_BN_CLICKED(IDC_KIT_KEYS_ASSIGN, OnAssign)
    ON_BN_CLICKED(IDC_KIT_KEYS_REMOVE, OnRemove)
    ON_BN_CLICKED(IDC_KIT_KEYS_RESET_ALL, OnResetAll)
END_MESSAGE_MAP()

CKitKeyboardPage::CKitKeyboardPage(CFrameWnd* pParentFrame, BOOL bAutoSet)
    : CPropertyPage(IDD_KIT_KEYBOARD_PAGE), m_pParentFrame(pParentFrame), m_bAutoSet(bAutoSet)
{
    KitUseToolkitTemplate(*this, IDD_KIT_KEYBOARD_PAGE);
}

CKitKeyboardPage::~CKitKeyboardPage() = default;

void CKitKeyboardPage::DoDataExchange(CDataExchange* pDX)
{
    CPropertyPage::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_KIT_KEYS_CATEGORY, m_wndCategoryList);
    DDX_Control(pDX, IDC_KIT_KEYS_COMMANDS, m_wndCommandsList);
    DDX_Control(pDX, IDC_KIT_KEYS_ACCEL_SET, m_wndViewTypeList);
    DDX_Control(pDX, IDC_KIT_KEYS_SET_ICON, m_wndViewIcon);
    DDX_Control(pDX, IDC_KIT_KEYS_CURRENT, m_wndCurrentKeysList);
    DDX_Control(pDX, IDC_KIT_KEYS_NEW_KEY, m_wndNewKey);
    DDX_Control(pDX, IDC_KIT_KEYS_ASSIGN, m_wndAssignButton);
    DDX_Control(pDX, IDC_KIT_KEYS_REMOVE, m_wndRemoveButton);
    DDX_Text(pDX, IDC_KIT_KEYS_DESCRIPTION, m_strDescription);
    DDX_Text(pDX, IDC_KIT_KEYS_ASSIGNED_TO, m_strAssignedTo);
}

CFrameWnd* CKitKeyboardPage::Frame() const { return m_pParentFrame ? m_pParentFrame : KitPageFrame(*this); }

void CKitKeyboardPage::ShowControl(int nID, BOOL bShow)
{
    if (CWnd* pWnd = GetDlgItem(nID))
        pWnd->ShowWindow(bShow ? SW_SHOW : SW_HIDE);
}

BOOL CKitKeyboardPage::OnInitDialog()
{
    CPropertyPage::OnInitDialog();
    if (m_strAllCommands.IsEmpty())
        m_strAllCommands = KitSheetAllCommandsName(*this);
    m_wndAssignButton.EnableWindow(FALSE);
    m_wndRemoveButton.EnableWindow(FALSE);
    ShowControl(IDC_KIT_KEYS_ASSIGNED_LABEL, FALSE);
    m_strAssignedTo.Empty();

    KitSheetFillCategoryCombo(*this, m_wndCategoryList, FALSE);
    if (m_wndCategoryList.GetCount() > 0)
        m_wndCategoryList.SetCurSel(0);
    OnSelchangeCategory();

    ListAccelSets();
    if (m_wndViewTypeList.GetCurSel() < 0 && m_wndViewTypeList.GetCount() > 0)
        m_wndViewTypeList.SetCurSel(0);
    OnSelchangeViewType();
    return TRUE;
}

void CKitKeyboardPage::ListAccelSets()
{
    if (m_bAutoSet)
        if (CWinApp* pApp = AfxGetApp())
            for (POSITION pos = pApp->GetFirstDocTemplatePosition(); pos;) {
                auto* pTemplate = DYNAMIC_DOWNCAST(CMultiDocTemplate, pApp->GetNextDocTemplate(pos));
                if (!pTemplate || !pTemplate->m_hAccelTable)
                    continue;
                bool bListed = false;
                for (int i = 0; i < m_wndViewTypeList.GetCount() && !bListed; ++i) {
                    auto* pOther = reinterpret_cast<CMultiDocTemplate*>(m_wndViewTypeList.GetItemDataPtr(i));
                    bListed = pOther && pOther->m_nIDResource == pTemplate->m_nIDResource;
                }
                if (bListed)
                    continue;
                CString strName;
                pTemplate->GetDocString(strName, CDocTemplate::fileNewName);
                m_wndViewTypeList.SetItemDataPtr(m_wndViewTypeList.AddString(strName), pTemplate);
            }
    CFrameWnd* pFrame = Frame();
    if (pFrame && pFrame->m_hAccelTable) {
        const int iItem = m_wndViewTypeList.AddString(KitLoadText(IDS_KIT_DEFAULT_ACCEL_SET, "Default"));
        m_wndViewTypeList.SetItemDataPtr(iItem, nullptr);
        m_wndViewTypeList.SetCurSel(iItem);
    }
}

void CKitKeyboardPage::CopySelectedTable()
{
    m_Accels.clear();
    m_iSelEntry = -1;
    const int nCount = m_hAccelTable ? ::CopyAcceleratorTable(m_hAccelTable, nullptr, 0) : 0;
    if (nCount > 0) {
        m_Accels.resize(size_t(nCount));
        ::CopyAcceleratorTable(m_hAccelTable, m_Accels.data(), nCount);
    }
}

void CKitKeyboardPage::OnSelchangeViewType()
{
    m_Accels.clear();
    m_iSelEntry = -1;
    m_hAccelTable = nullptr;
    m_pSelTemplate = nullptr;
    const int iSel = m_wndViewTypeList.GetCurSel();
    if (iSel < 0) {
        m_wndViewIcon.SetIcon(nullptr);
        return;
    }
    auto* pTemplate = reinterpret_cast<CMultiDocTemplate*>(m_wndViewTypeList.GetItemDataPtr(iSel));
    HICON hIcon = nullptr;
    if (pTemplate) {
        hIcon = KitResourceIcon(pTemplate->m_nIDResource);
        m_hAccelTable = pTemplate->m_hAccelTable;
    } else {
        CFrameWnd* pFrame = Frame();
        hIcon = KitWindowClassIcon(pFrame);
        m_hAccelTable = pFrame ? pFrame->m_hAccelTable : nullptr;
    }
    m_wndViewIcon.SetIcon(hIcon);
    CopySelectedTable();
    m_pSelTemplate = pTemplate;
    OnSelchangeCommandsList();
}

void CKitKeyboardPage::OnSelchangeCategory()
{
    m_wndCommandsList.ResetContent();
    m_wndCurrentKeysList.ResetContent();
    m_iSelEntry = -1;
    const int iSel = m_wndCategoryList.GetCurSel();
    if (iSel >= 0) {
        CString strCategory;
        m_wndCategoryList.GetLBText(iSel, strCategory);
        if (const auto* pCategory = static_cast<const CObList*>(m_wndCategoryList.GetItemDataPtr(iSel)))
            for (POSITION pos = pCategory->GetHeadPosition(); pos;) {
                auto* pButton = static_cast<CKitToolbarButton*>(pCategory->GetNext(pos));
                if (pButton->m_nID == 0 || pButton->m_nID == UINT(-1))
                    continue;
                const CString strText =
                    KitCatalogueListText(*pButton, *pCategory, strCategory == m_strAllCommands);
                m_wndCommandsList.SetItemDataPtr(m_wndCommandsList.AddString(strText), pButton);
            }
    }
    m_wndNewKey.EnableWindow(FALSE);
    if (m_wndCommandsList.GetCount() > 0)
        m_wndCommandsList.SetCurSel(0);
    OnSelchangeCommandsList();
}

void CKitKeyboardPage::AddKeyEntry(int iEntry)
{
    ACCEL entry = m_Accels[size_t(iEntry)];
    CString strKey;
    CAccelKeyText(&entry).Format(strKey);
    m_wndCurrentKeysList.SetItemData(m_wndCurrentKeysList.AddString(strKey), DWORD_PTR(iEntry));
}

void CKitKeyboardPage::OnSelchangeCommandsList()
{
    m_strDescription.Empty();
    m_wndCurrentKeysList.ResetContent();
    m_iSelEntry = -1;
    OnSelchangeCurrentKeys();
    const int iSel = m_wndCommandsList.GetCurSel();
    m_pSelButton = iSel >= 0 ? static_cast<CKitToolbarButton*>(m_wndCommandsList.GetItemDataPtr(iSel)) : nullptr;
    if (m_pSelButton) {
        if (CFrameWnd* pFrame = Frame())
            pFrame->GetMessageString(m_pSelButton->m_nID, m_strDescription);
        for (int i = 0; i < int(m_Accels.size()); ++i)
            if (m_Accels[size_t(i)].cmd == WORD(m_pSelButton->m_nID))
                AddKeyEntry(i);
        m_wndNewKey.EnableWindow(TRUE);
    } else {
        m_wndNewKey.EnableWindow(FALSE);
    }
    UpdateData(FALSE);
}

void CKitKeyboardPage::OnSelchangeCurrentKeys()
{
    const int iSel = m_wndCurrentKeysList.GetCurSel();
    m_iSelEntry = iSel >= 0 ? int(m_wndCurrentKeysList.GetItemData(iSel)) : -1;
    m_wndRemoveButton.EnableWindow(m_iSelEntry >= 0);
}

void CKitKeyboardPage::OnUpdateNewShortcutKey()
{
    m_strAssignedTo.Empty();
    ShowControl(IDC_KIT_KEYS_ASSIGNED_LABEL, FALSE);
    m_wndAssignButton.EnableWindow(FALSE);
    if (m_wndNewKey.IsKeyDefined()) {
        const ACCEL& key = m_wndNewKey.GetAccel();
        const ACCEL* pTaken = nullptr;
        for (const ACCEL& entry : m_Accels)
            if (SameKey(entry, key)) {
                pTaken = &entry;
                break;
            }
        if (pTaken) {
            LPCTSTR lpszCommand = KitSheetFindCommandText(*this, pTaken->cmd);
            m_strAssignedTo = lpszCommand ? lpszCommand : kUnknownCommand;
        } else {
            m_strAssignedTo = KitLoadText(IDS_KIT_UNASSIGNED, "[Unassigned]");
            m_wndAssignButton.EnableWindow(m_pSelButton != nullptr);
        }
        ShowControl(IDC_KIT_KEYS_ASSIGNED_LABEL, TRUE);
    }
    UpdateData(FALSE);
}

BOOL CKitKeyboardPage::InstallWorkingTable()
{
    CKitKeyboardManager* pManager = KitGetKeyboardManager();
    CFrameWnd* pFrame = Frame();
    if (pManager && !m_Accels.empty() && (m_pSelTemplate || pFrame) &&
        pManager->UpdateAccelTable(m_pSelTemplate, m_Accels.data(), int(m_Accels.size()), pFrame)) {
        m_hAccelTable = m_pSelTemplate ? m_pSelTemplate->m_hAccelTable : pFrame->m_hAccelTable;
        return TRUE;
    }
    // Refused: the page shows what is in force, not what it asked for.
    ::MessageBeep(UINT(-1));
    CopySelectedTable();
    return FALSE;
}

void CKitKeyboardPage::OnAssign()
{
    if (!m_pSelButton || !m_wndNewKey.IsKeyDefined())
        return;
    ACCEL entry = m_wndNewKey.GetAccel();
    entry.cmd = WORD(m_pSelButton->m_nID);
    m_Accels.push_back(entry);
    if (InstallWorkingTable())
        AddKeyEntry(int(m_Accels.size()) - 1);
    m_wndNewKey.ResetKey();
    OnUpdateNewShortcutKey();
    m_wndCommandsList.SetFocus();
}

void CKitKeyboardPage::OnRemove()
{
    if (m_iSelEntry < 0 || m_iSelEntry >= int(m_Accels.size()))
        return;
    m_Accels.erase(m_Accels.begin() + m_iSelEntry);
    InstallWorkingTable();
    OnSelchangeCommandsList();
    m_wndCommandsList.SetFocus();
}

void CKitKeyboardPage::OnResetAll()
{
    if (!KitAskYesNo(KitLoadText(IDS_KIT_RESET_KEYBOARD,
                                 "All your changes will be lost! Do you really want to reset the keyboard assignments?")))
        return;
    if (CKitKeyboardManager* pManager = KitGetKeyboardManager())
        pManager->ResetAll();
    if (CFrameWnd* pFrame = Frame())
        pFrame->SendMessage(KITTOOLBAR_RESETKEYBAORD);
    OnSelchangeViewType();
}
