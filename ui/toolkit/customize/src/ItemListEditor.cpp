#include "kit/ItemListEditor.h"

#include "kit/SharedResources.h"

#include <algorithm>

IMPLEMENT_DYNAMIC(CItemListEditor, CStatic)

namespace {

constexpr UINT kListId = 1;
constexpr UINT kEditId = 2;
constexpr UINT kFirstButtonId = 100;

UINT CurrentModifiers()
{
    UINT ui = 0;
    if (::GetKeyState(VK_SHIFT) < 0)
        ui |= FSHIFT;
    if (::GetKeyState(VK_CONTROL) < 0)
        ui |= FCONTROL;
    if (::GetKeyState(VK_MENU) < 0)
        ui |= FALT;
    return ui;
}

} // namespace

// -- the rename edit -------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CItemLabelEdit, CEdit)
    ON_WM_KILLFOCUS()
END_MESSAGE_MAP()

BOOL CItemLabelEdit::PreTranslateMessage(MSG* pMsg)
{
    if (pMsg->message == WM_KEYDOWN && m_pOwner && (pMsg->wParam == VK_RETURN || pMsg->wParam == VK_ESCAPE)) {
        m_pOwner->EndRename(pMsg->wParam == VK_RETURN);
        return TRUE;
    }
    return CEdit::PreTranslateMessage(pMsg);
}

void CItemLabelEdit::OnKillFocus(CWnd* pNewWnd)
{
    CEdit::OnKillFocus(pNewWnd);
    if (m_pOwner && m_pOwner->IsRenaming())
        m_pOwner->EndRename(TRUE);
}

// -- the editor ------------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CItemListEditor, CStatic)
    ON_WM_PAINT()
    ON_WM_SIZE()
    ON_WM_ENABLE()
END_MESSAGE_MAP()

CItemListEditor::CItemListEditor() { m_wndEdit.m_pOwner = this; }
CItemListEditor::~CItemListEditor() = default;

BOOL CItemListEditor::Create(LPCTSTR lpszCaption, const CRect& rect, CWnd* pParent, UINT nID)
{
    if (!CStatic::Create(lpszCaption, WS_CHILD | WS_VISIBLE | SS_NOTIFY, rect, pParent, nID))
        return FALSE;
    ModifyStyle(0, WS_CLIPCHILDREN);
    if (!m_wndList.CreateEx(WS_EX_CLIENTEDGE,
                            WS_CHILD | WS_VISIBLE | WS_TABSTOP | LVS_REPORT | LVS_NOCOLUMNHEADER | LVS_SINGLESEL |
                                LVS_SHOWSELALWAYS,
                            CRect(0, 0, 10, 10), this, kListId))
        return FALSE;
    m_wndList.SetExtendedStyle(LVS_EX_FULLROWSELECT);
    m_wndList.InsertColumn(0, "");
    Layout();
    return TRUE;
}

int CItemListEditor::CaptionHeight() const
{
    return std::max(20, int(kitShared.textHeight * 4 / 3));
}

void CItemListEditor::Layout()
{
    if (!GetSafeHwnd() || !m_wndList.GetSafeHwnd())
        return;
    CRect rect;
    GetClientRect(rect);
    const int nCaption = CaptionHeight();
    int x = rect.right;
    for (auto it = m_Buttons.rbegin(); it != m_Buttons.rend(); ++it) {
        const int w = nCaption;
        x -= w;
        it->button->SetWindowPos(nullptr, x, 1, w, nCaption - 2, SWP_NOZORDER | SWP_NOACTIVATE);
    }
    m_wndList.SetWindowPos(nullptr, 0, nCaption, rect.Width(), std::max(0, rect.Height() - nCaption),
                           SWP_NOZORDER | SWP_NOACTIVATE);
    m_wndList.SetColumnWidth(0, rect.Width() - 2 * ::GetSystemMetrics(SM_CXEDGE) - ::GetSystemMetrics(SM_CXVSCROLL));
}

void CItemListEditor::OnSize(UINT nType, int cx, int cy)
{
    CStatic::OnSize(nType, cx, cy);
    Layout();
}

void CItemListEditor::OnPaint()
{
    CPaintDC dc(this);
    CRect rect;
    GetClientRect(rect);
    rect.bottom = rect.top + CaptionHeight();
    dc.FillRect(rect, &kitShared.brushFace);
    dc.Draw3dRect(rect, kitShared.colorHighlight, kitShared.colorShadow);
    CString strText;
    GetWindowText(strText);
    rect.DeflateRect(5, 0);
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor(IsWindowEnabled() ? kitShared.colorText : kitShared.colorGrayText);
    CFont* pOld = dc.SelectObject(GetParent() && GetParent()->GetFont() ? GetParent()->GetFont()
                                                                          : &kitShared.fontRegular);
    dc.DrawText(strText, rect, DT_SINGLELINE | DT_VCENTER | DT_LEFT);
    dc.SelectObject(pOld);
}

void CItemListEditor::OnEnable(BOOL bEnable)
{
    CStatic::OnEnable(bEnable);
    for (auto& b : m_Buttons)
        b.button->EnableWindow(bEnable);
    m_wndList.EnableWindow(bEnable);
    RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN);
}

BOOL CItemListEditor::AddStandardButtons(UINT uiButtons)
{
    if (!GetSafeHwnd())
        return FALSE;
    struct Standard {
        UINT bit;
        const char* tip;
        const char* face;
        UINT key;
        UINT modifiers;
        int command;
    } standard[] = {{ButtonNew, "New (Ins)", "+", VK_INSERT, 0, CommandNew},
                    {ButtonDelete, "Delete (Del)", "x", VK_DELETE, 0, CommandDelete},
                    {ButtonUp, "Move Item Up (Alt+Up Arrow)", "^", VK_UP, FALT, CommandUp},
                    {ButtonDown, "Move Item Down (Alt+Down Arrow)", "v", VK_DOWN, FALT, CommandDown}};
    for (const Standard& s : standard) {
        if (!(uiButtons & s.bit) || (m_uiStandardButtons & s.bit))
            continue;
        Binding b;
        b.button = std::make_unique<CKitButton>();
        const UINT nID = kFirstButtonId + UINT(m_Buttons.size());
        if (!b.button->Create(s.face, WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, CRect(0, 0, 16, 16), this, nID))
            return FALSE;
        b.button->m_nFlatStyle = CKitButton::BUTTONSTYLE_FLAT;
        b.button->SetTooltip(s.tip);
        b.nKey = s.key;
        b.uiModifiers = s.modifiers;
        b.nCommand = s.command;
        m_Buttons.push_back(std::move(b));
        m_uiStandardButtons |= s.bit;
    }
    Layout();
    return TRUE;
}

BOOL CItemListEditor::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const UINT nID = LOWORD(wParam);
    if (nID >= kFirstButtonId && nID < kFirstButtonId + m_Buttons.size() && HIWORD(wParam) == BN_CLICKED) {
        m_wndList.SetFocus();
        RunCommand(m_Buttons[nID - kFirstButtonId].nCommand);
        return TRUE;
    }
    return CStatic::OnCommand(wParam, lParam);
}


void CItemListEditor::RunCommand(int nCommand)
{
    if (m_uiStandardButtons == 0)
        return;
    const int iSel = GetSelectedItem();
    switch (nCommand) {
    case CommandNew: CreateNewItem(); break;
    case CommandDelete:
        if (iSel >= 0 && OnBeforeRemoveItem(iSel))
            DeleteItem(iSel);
        break;
    case CommandUp: Move(-1); break;
    case CommandDown: Move(+1); break;
    default: break;
    }
}

void CItemListEditor::Move(int iStep)
{
    const int iSel = GetSelectedItem();
    const int iTo = iSel + iStep;
    if (iSel < 0 || iTo < 0 || iTo >= GetItemCount())
        return;
    m_wndList.SetRedraw(FALSE);
    const CString strText = GetItemText(iSel);
    const DWORD_PTR dwData = GetItemData(iSel);
    m_bNotify = FALSE;
    m_wndList.DeleteItem(iSel);
    const int iNew = m_wndList.InsertItem(iTo, strText);
    m_wndList.SetItemData(iNew, dwData);
    m_bNotify = TRUE;
    SetSelectedItem(iNew);
    m_wndList.SetRedraw(TRUE);
    m_wndList.Invalidate();
    if (iStep < 0)
        OnAfterMoveItemUp(iNew);
    else
        OnAfterMoveItemDown(iNew);
}

void CItemListEditor::CreateNewItem()
{
    const int iItem = InsertItem(CString(), 0, -1);
    m_bNewItem = TRUE;
    BeginRename(iItem);
}

int CItemListEditor::InsertItem(const CString& strText, DWORD_PTR dwData, int iIndex)
{
    const int iAt = iIndex < 0 ? GetItemCount() : iIndex;
    const int iItem = m_wndList.InsertItem(iAt, strText);
    if (iItem >= 0) {
        m_wndList.SetItemData(iItem, dwData);
        if (iItem == 0 && GetItemCount() == 1)
            SetSelectedItem(0);
    }
    return iItem;
}

BOOL CItemListEditor::DeleteItem(int iIndex)
{
    const BOOL bWasSelected = GetSelectedItem() == iIndex;
    if (!m_wndList.DeleteItem(iIndex))
        return FALSE;
    if (bWasSelected && GetItemCount() > 0)
        SetSelectedItem(std::min(iIndex, GetItemCount() - 1));
    return TRUE;
}

int CItemListEditor::GetItemCount() const { return m_wndList.GetItemCount(); }
CString CItemListEditor::GetItemText(int iIndex) const { return m_wndList.GetItemText(iIndex, 0); }
DWORD_PTR CItemListEditor::GetItemData(int iIndex) const { return m_wndList.GetItemData(iIndex); }
void CItemListEditor::SetItemData(int iIndex, DWORD_PTR dwData) { m_wndList.SetItemData(iIndex, dwData); }
void CItemListEditor::SetItemText(int iIndex, const CString& strText) { m_wndList.SetItemText(iIndex, 0, strText); }
int CItemListEditor::GetSelectedItem() const { return m_wndList.GetNextItem(-1, LVNI_SELECTED); }

void CItemListEditor::SetSelectedItem(int iIndex)
{
    m_wndList.SetItemState(iIndex, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    m_wndList.EnsureVisible(iIndex, FALSE);
}

void CItemListEditor::BeginRename(int iIndex)
{
    if (iIndex < 0 || iIndex >= GetItemCount() || IsRenaming())
        return;
    SetSelectedItem(iIndex);
    CRect rect;
    m_wndList.GetItemRect(iIndex, rect, LVIR_LABEL);
    m_wndList.ClientToScreen(rect);
    ScreenToClient(rect);
    CRect client;
    m_wndList.GetClientRect(client);
    rect.right = rect.left + client.Width() - 2 * ::GetSystemMetrics(SM_CXBORDER);
    rect.InflateRect(0, 2);
    m_iRenaming = iIndex;
    if (!m_wndEdit.Create(WS_CHILD | WS_VISIBLE | WS_BORDER | ES_AUTOHSCROLL, rect, this, kEditId)) {
        m_iRenaming = -1;
        return;
    }
    m_wndEdit.SetFont(m_wndList.GetFont());
    m_wndEdit.SetWindowText(GetItemText(iIndex));
    m_wndEdit.SetSel(0, -1);
    m_wndEdit.SetFocus();
    for (auto& b : m_Buttons)
        b.button->EnableWindow(FALSE);
}

void CItemListEditor::EndRename(BOOL bCommit)
{
    if (!IsRenaming())
        return;
    CString strText;
    m_wndEdit.GetWindowText(strText);
    const int iItem = m_iRenaming;
    const BOOL bNew = m_bNewItem;
    m_iRenaming = -1;
    m_bNewItem = FALSE;
    m_wndEdit.DestroyWindow();
    for (auto& b : m_Buttons)
        b.button->EnableWindow(TRUE);
    m_wndList.SetFocus();
    if (!bCommit || strText.IsEmpty()) {
        if (bNew)
            DeleteItem(iItem);
        return;
    }
    SetItemText(iItem, strText);
    if (bNew)
        OnAfterAddItem(iItem);
    else
        OnAfterRenameItem(iItem);
}

BOOL CItemListEditor::PreTranslateMessage(MSG* pMsg)
{
    if ((pMsg->message == WM_KEYDOWN || pMsg->message == WM_SYSKEYDOWN) && pMsg->hwnd == m_wndList.GetSafeHwnd()) {
        const UINT nKey = UINT(pMsg->wParam);
        const UINT uiModifiers = CurrentModifiers();
        for (auto& b : m_Buttons)
            if (b.nKey == nKey && b.uiModifiers == uiModifiers) {
                RunCommand(b.nCommand);
                // An Alt chord still goes on to the window, so that the
                // system knows a key came between Alt's press and release
                // and does not open the window menu.
                return pMsg->message == WM_SYSKEYDOWN ? FALSE : TRUE;
            }
        if ((nKey == VK_SPACE || nKey == VK_F2) && uiModifiers == 0) {
            BeginRename(GetSelectedItem());
            return TRUE;
        }
        if (pMsg->message == WM_KEYDOWN && nKey != VK_UP && nKey != VK_DOWN)
            OnKey(nKey, uiModifiers);
    }
    return CStatic::PreTranslateMessage(pMsg);
}

BOOL CItemListEditor::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    auto* pHdr = reinterpret_cast<NMHDR*>(lParam);
    if (pHdr->idFrom == kListId) {
        if (pHdr->code == LVN_ITEMCHANGED && m_bNotify) {
            auto* pItem = reinterpret_cast<NMLISTVIEW*>(lParam);
            if ((pItem->uChanged & LVIF_STATE) && ((pItem->uOldState ^ pItem->uNewState) & LVIS_SELECTED))
                OnSelectionChanged();
        } else if (pHdr->code == NM_DBLCLK) {
            const int iSel = GetSelectedItem();
            auto* pAct = reinterpret_cast<NMITEMACTIVATE*>(lParam);
            if (pAct->iItem < 0 && (m_uiStandardButtons & ButtonNew))
                CreateNewItem();
            else if (pAct->iItem >= 0)
                BeginRename(pAct->iItem >= 0 ? pAct->iItem : iSel);
        }
    }
    return CStatic::OnNotify(wParam, lParam, pResult);
}
