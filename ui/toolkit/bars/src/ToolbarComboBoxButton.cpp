// The combo box button and the edit laid over a flat editable combo.
#include "kit/ToolbarComboBoxButton.h"

#include "kit/SharedResources.h"
#include "kit/ToolBar.h"
#include "kit/VisualManager.h"
#include "kit/Workspace.h"

#include <algorithm>

IMPLEMENT_SERIAL(CKitToolbarComboBoxButton, CKitToolbarButton, 1)

BOOL CKitToolbarComboBoxButton::s_bFlat = FALSE;

namespace {

// The combo box notification codes the button answers.
enum : int {
    kSelChange = 1,
    kSetFocus = 3,
    kKillFocus = 4,
    kEditChange = 5,
    kEditUpdate = 6,
    kSelEndOk = 9,
};

// Child, visible, automatic horizontal scrolling, want-return.
constexpr DWORD kFlatEditStyle = 0x50001080;

HWND Hwnd(const CWnd* pWnd)
{
    return pWnd ? pWnd->GetSafeHwnd() : nullptr;
}

BOOL IsEditableStyle(DWORD dwStyle)
{
    return (dwStyle & 0x3) == CBS_DROPDOWN;
}

BOOL IsDisabledNow(const CKitToolbarButton& button)
{
    return CKitToolBar::IsCustomizeMode() ? !button.IsEditable() : (button.m_nStyle & TBBS_DISABLED) != 0;
}

} // namespace

CKitToolbarComboBoxButton::CKitToolbarComboBoxButton() = default;

CKitToolbarComboBoxButton::CKitToolbarComboBoxButton(UINT uiID, int iImage, DWORD dwStyle, int iWidth)
    : CKitToolbarButton(uiID, iImage),
      m_dwStyle(dwStyle | kForcedStyle),
      m_iWidth(iWidth == 0 ? kDefaultWidth : iWidth)
{
}

CKitToolbarComboBoxButton::~CKitToolbarComboBoxButton()
{
    DestroyWindows();
    ClearData();
}

void CKitToolbarComboBoxButton::DestroyWindows()
{
    if (m_pWndEdit) {
        if (Hwnd(m_pWndEdit))
            m_pWndEdit->DestroyWindow();
        delete m_pWndEdit;
        m_pWndEdit = nullptr;
    }
    if (m_pWndCombo) {
        if (Hwnd(m_pWndCombo))
            m_pWndCombo->DestroyWindow();
        delete m_pWndCombo;
        m_pWndCombo = nullptr;
    }
}

// -- items ------------------------------------------------------------------------------

int CKitToolbarComboBoxButton::AddItem(LPCTSTR lpszItem, DWORD_PTR dwData)
{
    if (!lpszItem)
        return GetCount() - 1;
    if (m_strEdit.IsEmpty())
        SetEditText(lpszItem);
    if (!m_lstItems.Find(CString(lpszItem))) {
        m_lstItems.AddTail(lpszItem);
        m_lstItemData.AddTail(dwData);
    }
    if (Hwnd(m_pWndCombo)) {
        int i = m_pWndCombo->FindStringExact(-1, lpszItem);
        if (i == CB_ERR)
            i = m_pWndCombo->AddString(lpszItem);
        m_pWndCombo->SetCurSel(i);
        m_pWndCombo->SetItemData(i, dwData);
        m_pWndCombo->SetEditSel(-1, 0);
    }
    return GetCount() - 1;
}

LPCTSTR CKitToolbarComboBoxButton::GetItem(int iIndex) const
{
    if (iIndex == -1)
        iIndex = Hwnd(m_pWndCombo) ? m_pWndCombo->GetCurSel() : m_iSelIndex;
    if (iIndex < 0)
        return nullptr;
    POSITION pos = m_lstItems.FindIndex(iIndex);
    return pos ? LPCTSTR(m_lstItems.GetAt(pos)) : nullptr;
}

DWORD_PTR CKitToolbarComboBoxButton::GetItemData(int iIndex) const
{
    if (iIndex == -1)
        iIndex = Hwnd(m_pWndCombo) ? m_pWndCombo->GetCurSel() : m_iSelIndex;
    if (iIndex < 0)
        return 0;
    if (Hwnd(m_pWndCombo))
        return iIndex < m_pWndCombo->GetCount() ? m_pWndCombo->GetItemData(iIndex) : 0;
    POSITION pos = m_lstItemData.FindIndex(iIndex);
    return pos ? m_lstItemData.GetAt(pos) : 0;
}

void CKitToolbarComboBoxButton::RemoveAllItems()
{
    ClearData();
    m_lstItems.RemoveAll();
    m_lstItemData.RemoveAll();
    if (Hwnd(m_pWndCombo))
        m_pWndCombo->ResetContent();
    m_iSelIndex = -1;
    SetEditText(CString());
}

BOOL CKitToolbarComboBoxButton::SelectItem(int iIndex, BOOL bNotify)
{
    if (iIndex < 0 || iIndex >= GetCount())
        return FALSE;
    m_iSelIndex = iIndex;
    if (!Hwnd(m_pWndCombo))
        return TRUE;
    const CString text = GetItem(iIndex);
    if (Hwnd(m_pWndEdit)) {
        m_strEdit = text;
        CString current;
        m_pWndEdit->GetWindowText(current);
        if (current != text)
            m_pWndEdit->SetWindowText(text);
    } else {
        m_strEdit = text;
        if (s_bFlat)
            RedrawCombo();
    }
    if (m_pWndCombo->GetCurSel() == iIndex)
        return TRUE;
    if (m_pWndCombo->SetCurSel(iIndex) == CB_ERR)
        return FALSE;
    if (bNotify)
        NotifyCommand(kSelEndOk);
    return TRUE;
}

BOOL CKitToolbarComboBoxButton::SelectItem(LPCTSTR lpszText)
{
    if (!lpszText)
        return FALSE;
    int i = 0;
    for (POSITION pos = m_lstItems.GetHeadPosition(); pos; ++i) {
        if (m_lstItems.GetNext(pos) == lpszText)
            return SelectItem(i, TRUE);
    }
    return FALSE;
}

void CKitToolbarComboBoxButton::SetEditText(const CString& strText)
{
    m_strEdit = strText;
    if (Hwnd(m_pWndEdit))
        m_pWndEdit->SetWindowText(strText);
}

// -- windows ------------------------------------------------------------------------------

HWND CKitToolbarComboBoxButton::GetHwnd()
{
    if (s_bFlat && Hwnd(m_pWndEdit) && !IsDroppedDown())
        return Hwnd(m_pWndEdit);
    return Hwnd(m_pWndCombo);
}

BOOL CKitToolbarComboBoxButton::IsDroppedDown() const
{
    return Hwnd(m_pWndCombo) && m_pWndCombo->GetDroppedState();
}

BOOL CKitToolbarComboBoxButton::HasFocus() const
{
    if (IsDroppedDown())
        return TRUE;
    HWND hwndFocus = ::GetFocus();
    if (!hwndFocus)
        return FALSE;
    return IsOwnerOf(hwndFocus);
}

BOOL CKitToolbarComboBoxButton::IsOwnerOf(HWND hwnd) const
{
    if (!hwnd)
        return FALSE;
    for (CWnd* pWnd : {static_cast<CWnd*>(m_pWndCombo), static_cast<CWnd*>(m_pWndEdit)}) {
        HWND own = Hwnd(pWnd);
        if (own && (own == hwnd || ::IsChild(own, hwnd)))
            return TRUE;
    }
    return FALSE;
}

BOOL CKitToolbarComboBoxButton::IsWindowVisible() const
{
    return (Hwnd(m_pWndCombo) && (m_pWndCombo->GetStyle() & WS_VISIBLE)) ||
           (Hwnd(m_pWndEdit) && (m_pWndEdit->GetStyle() & WS_VISIBLE));
}

void CKitToolbarComboBoxButton::EnableWindow(BOOL bEnable)
{
    if (Hwnd(m_pWndCombo))
        m_pWndCombo->EnableWindow(bEnable);
    if (Hwnd(m_pWndEdit))
        m_pWndEdit->EnableWindow(bEnable);
}

void CKitToolbarComboBoxButton::SetStyle(UINT nStyle)
{
    m_nStyle = nStyle;
    EnableWindow(!IsDisabledNow(*this));
}

void CKitToolbarComboBoxButton::SetHotEdit(BOOL bHot)
{
    if (m_bIsHotEdit == bHot)
        return;
    m_bIsHotEdit = bHot;
    RedrawCombo();
}

void CKitToolbarComboBoxButton::RedrawCombo()
{
    if (m_pParentBar && m_pParentBar->GetSafeHwnd()) {
        m_pParentBar->InvalidateRect(m_rect);
        m_pParentBar->UpdateWindow();
    }
}

CComboBox* CKitToolbarComboBoxButton::CreateCombo(CWnd* pWndParent, const CRect& rect)
{
    auto* pCombo = new CComboBox;
    if (!pCombo->Create(m_dwStyle, rect, pWndParent, m_nID)) {
        delete pCombo;
        return nullptr;
    }
    return pCombo;
}

void CKitToolbarComboBoxButton::OnChangeParentWnd(CWnd* pWndParent)
{
    CKitToolbarButton::OnChangeParentWnd(pWndParent);
    if (Hwnd(m_pWndCombo)) {
        if (m_pWndCombo->GetParent() == pWndParent)
            return;
        DestroyWindows();
    } else if (m_pWndCombo) {
        DestroyWindows();
    }
    if (!pWndParent || !pWndParent->GetSafeHwnd())
        return;

    const BOOL bDisabled = IsDisabledNow(*this);
    CRect rect = m_rect;
    rect.DeflateRect(2, 0);
    rect.bottom = rect.top + m_nDropDownHeight;
    m_pWndCombo = CreateCombo(pWndParent, rect);
    if (!m_pWndCombo)
        return;
    m_pWndCombo->EnableWindow(!bDisabled);

    if (s_bFlat && IsEditableStyle(m_dwStyle)) {
        auto* pEdit = new CKitComboEdit(*this);
        const DWORD dwEditStyle = kFlatEditStyle | (m_dwStyle & WS_TABSTOP);
        if (pEdit->Create(dwEditStyle, rect, pWndParent, m_nID)) {
            pEdit->SetFont(&kitShared.fontRegular);
            CWnd* pOwner = pWndParent->GetOwner() ? pWndParent->GetOwner() : pWndParent->GetParent();
            pEdit->SetOwner(pOwner);
            pEdit->EnableWindow(!bDisabled);
            m_pWndEdit = pEdit;
        } else {
            delete pEdit;
        }
    }
    AdjustRect();
    m_pWndCombo->SetFont(&kitShared.fontRegular);

    if (m_pWndCombo->GetCount() == 0)
        FillWindowFromItems();
    else
        TakeItemsFromWindow();

    if (const LPCTSTR text = m_iSelIndex >= 0 ? GetItem(m_iSelIndex) : nullptr) {
        m_strEdit = text;
        m_pWndCombo->SetWindowText(text);
        if (m_pWndEdit)
            m_pWndEdit->SetWindowText(text);
    } else if (m_pWndEdit && !m_strEdit.IsEmpty()) {
        m_pWndEdit->SetWindowText(m_strEdit);
    }
}

void CKitToolbarComboBoxButton::FillWindowFromItems()
{
    POSITION posData = m_lstItemData.GetHeadPosition();
    for (POSITION pos = m_lstItems.GetHeadPosition(); pos;) {
        const int i = m_pWndCombo->AddString(m_lstItems.GetNext(pos));
        m_pWndCombo->SetItemData(i, posData ? m_lstItemData.GetNext(posData) : 0);
    }
    if (m_iSelIndex != -1)
        m_pWndCombo->SetCurSel(m_iSelIndex);
}

void CKitToolbarComboBoxButton::TakeItemsFromWindow()
{
    ClearData();
    m_lstItems.RemoveAll();
    m_lstItemData.RemoveAll();
    for (int i = 0; i < m_pWndCombo->GetCount(); ++i) {
        CString text;
        m_pWndCombo->GetLBText(i, text);
        m_lstItems.AddTail(text);
        m_lstItemData.AddTail(m_pWndCombo->GetItemData(i));
    }
    m_iSelIndex = m_pWndCombo->GetCurSel();
}

void CKitToolbarComboBoxButton::AdjustRect()
{
    if (!Hwnd(m_pWndCombo) || m_rect.IsRectEmpty()) {
        m_rectCombo.SetRectEmpty();
        m_rectButton.SetRectEmpty();
        return;
    }
    CRect rect = m_rect;
    if (m_bExtraSize)
        rect.DeflateRect(CKitVisualManager::GetActiveManager()->GetButtonExtraBorder().cx / 2, 0);
    m_pWndCombo->SetWindowPos(nullptr, rect.left + 1, rect.top, rect.Width() - 2, m_nDropDownHeight,
                              SWP_NOZORDER | SWP_NOACTIVATE);
    m_pWndCombo->SetEditSel(-1, 0);
    CRect rectWindow;
    m_pWndCombo->GetWindowRect(rectWindow);
    if (CWnd* pParent = m_pWndCombo->GetParent())
        pParent->ScreenToClient(rectWindow);
    m_rectCombo = rectWindow;
    // A combo shows its closed height; the list below is not part of it.
    if (m_rectCombo.Height() > m_rect.Height() && m_rect.Height() > 0)
        m_rectCombo.bottom = m_rectCombo.top + std::min(m_rectCombo.Height(), m_rect.Height());

    if (!s_bFlat) {
        m_rectButton.SetRectEmpty();
        return;
    }
    const int cxDrop = 2 * std::max(8, GetSystemMetrics(SM_CXMENUCHECK) / 2);
    m_rectButton = m_rectCombo;
    m_rectButton.left = m_rectButton.right - cxDrop;
    m_rectButton.DeflateRect(2, 2);
    m_rect.left = m_rectCombo.left - 1;
    m_rect.right = m_rectCombo.right + 1;
    if (!(m_bTextBelow && !m_strText.IsEmpty())) {
        const int extra = CKitVisualManager::GetActiveManager()->GetButtonExtraBorder().cy / 2;
        m_rect.top = m_rectCombo.top - extra;
        m_rect.bottom = m_rectCombo.bottom + extra;
    }
    if (Hwnd(m_pWndEdit)) {
        CRect rectEdit = m_rectCombo;
        rectEdit.DeflateRect(3, 3);
        rectEdit.right = m_rectButton.left - 1;
        rectEdit.bottom = rectEdit.top + std::max(1, m_rectCombo.Height() - 6);
        m_pWndEdit->SetWindowPos(nullptr, rectEdit.left, rectEdit.top, rectEdit.Width(), rectEdit.Height(),
                                 SWP_NOZORDER | SWP_NOACTIVATE);
    }
}

void CKitToolbarComboBoxButton::OnMove()
{
    if (Hwnd(m_pWndCombo))
        AdjustRect();
}

void CKitToolbarComboBoxButton::OnSize(int iSize)
{
    m_iWidth = iSize;
    m_rect.right = m_rect.left + m_iWidth;
    OnMove();
}

void CKitToolbarComboBoxButton::OnShow(BOOL bShow)
{
    const BOOL bVisible = bShow && m_bHorz;
    if (Hwnd(m_pWndCombo))
        m_pWndCombo->SetWindowPos(nullptr, 0, 0, 0, 0,
                                  SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE |
                                      (bVisible && !s_bFlat ? SWP_SHOWWINDOW : SWP_HIDEWINDOW));
    if (Hwnd(m_pWndEdit))
        m_pWndEdit->SetWindowPos(nullptr, 0, 0, 0, 0,
                                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE |
                                     (bVisible ? SWP_SHOWWINDOW : SWP_HIDEWINDOW));
    if (bVisible)
        OnMove();
}

SIZE CKitToolbarComboBoxButton::OnCalculateSize(CDC* pDC, const CSize& sizeDefault, BOOL bHorz)
{
    m_sizeText = CSize(0, 0);
    m_bHorz = bHorz;
    if (!bHorz) {
        OnShow(FALSE);
        return CKitToolbarButton::OnCalculateSize(pDC, sizeDefault, bHorz);
    }
    if (!m_bHidden)
        OnShow(TRUE);
    if (m_bTextBelow && !m_strText.IsEmpty()) {
        CRect rectText(0, 0, m_iWidth, sizeDefault.cy);
        CString text = m_strText;
        pDC->DrawText(text, rectText, DT_CALCRECT | DT_CENTER | DT_WORDBREAK);
        m_sizeText = rectText.Size();
    }
    int cy = sizeDefault.cy;
    if (Hwnd(m_pWndCombo)) {
        // The closed combo's height: its edit line and frame.
        cy = std::max(cy, int(kitShared.editHeight) + 2);
    }
    return CSize(m_iWidth, cy + m_sizeText.cy);
}

void CKitToolbarComboBoxButton::OnDraw(CDC* pDC, const CRect& rect, CKitImageStrip* pImages, BOOL bHorz,
                                       BOOL bCustomizeMode, BOOL bHighlight, BOOL bDrawBorder,
                                       BOOL bGrayDisabledButtons)
{
    if (!Hwnd(m_pWndCombo) || !bHorz) {
        CKitToolbarButton::OnDraw(pDC, rect, pImages, bHorz, bCustomizeMode, bHighlight, bDrawBorder,
                                  bGrayDisabledButtons);
        return;
    }
    const BOOL bDisabled = IsDisabledNow(*this);
    CKitVisualManager* pLook = CKitVisualManager::GetActiveManager();
    const COLORREF clrText = bDisabled ? kitShared.colorGrayText
                             : bHighlight
                                 ? pLook->GetToolbarButtonTextColor(this, CKitVisualManager::ButtonsIsHighlighted)
                                 : ::GetSysColor(COLOR_BTNTEXT);
    if (s_bFlat) {
        const BOOL bHot = bHighlight || m_bIsHotEdit;
        const BOOL bDropped = IsDroppedDown();
        pLook->OnDrawComboBorder(pDC, m_rectCombo, bDisabled, bDropped, bHot, this);
        CRect inside = m_rectCombo;
        inside.DeflateRect(2, 2);
        if (bDisabled) {
            pDC->FillSolidRect(inside, ::GetSysColor(COLOR_BTNFACE));
            pDC->Draw3dRect(inside, kitShared.colorShadow, kitShared.colorShadow);
        } else {
            pDC->FillSolidRect(inside, ::GetSysColor(COLOR_WINDOW));
        }
        pLook->OnDrawComboDropButton(pDC, m_rectButton, bDisabled, bDropped, bHot, this);
        if (!bDisabled && !Hwnd(m_pWndEdit)) {
            CRect rectText = inside;
            rectText.right = m_rectButton.left - 2;
            rectText.left += 2;
            CFont* pOldFont = pDC->SelectObject(&kitShared.fontRegular);
            const int oldMode = pDC->SetBkMode(TRANSPARENT);
            const COLORREF oldColor = pDC->SetTextColor(::GetSysColor(COLOR_WINDOWTEXT));
            CString text = m_strEdit;
            pDC->DrawText(text, rectText, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS);
            pDC->SetTextColor(oldColor);
            pDC->SetBkMode(oldMode);
            pDC->SelectObject(pOldFont);
        }
    }
    if (m_bTextBelow && !m_strText.IsEmpty()) {
        CRect rectText = rect;
        rectText.top = (m_rectCombo.bottom - m_sizeText.cy + rect.bottom) / 2;
        const int oldMode = pDC->SetBkMode(TRANSPARENT);
        const COLORREF oldColor = pDC->SetTextColor(clrText);
        CString text = m_strText;
        pDC->DrawText(text, rectText, DT_CENTER | DT_WORDBREAK);
        pDC->SetTextColor(oldColor);
        pDC->SetBkMode(oldMode);
    }
}

BOOL CKitToolbarComboBoxButton::OnClick(CWnd* pWnd, BOOL)
{
    if (!Hwnd(m_pWndCombo) || !m_bHorz)
        return FALSE;
    if (!s_bFlat)
        return TRUE;
    if (Hwnd(m_pWndEdit))
        m_pWndEdit->SetFocus();
    else
        m_pWndCombo->SetFocus();
    m_pWndCombo->ShowDropDown(TRUE);
    if (pWnd && pWnd->GetSafeHwnd())
        pWnd->InvalidateRect(m_rectCombo);
    return TRUE;
}

// -- notifications ----------------------------------------------------------------------------

void CKitToolbarComboBoxButton::ForOthers(void (*fn)(CKitToolbarComboBoxButton&, CKitToolbarComboBoxButton&))
{
    CObList buttons;
    CKitToolBar::GetCommandButtons(m_nID, buttons);
    for (POSITION pos = buttons.GetHeadPosition(); pos;) {
        auto* pOther = DYNAMIC_DOWNCAST(CKitToolbarComboBoxButton, buttons.GetNext(pos));
        if (pOther && pOther != this)
            fn(*pOther, *this);
    }
}

BOOL CKitToolbarComboBoxButton::NotifyCommand(int iNotifyCode)
{
    if (!Hwnd(m_pWndCombo))
        return FALSE;
    if (s_bFlat) {
        if (iNotifyCode == 0)
            return TRUE;
        RedrawCombo();
    }
    switch (iNotifyCode) {
    case kSelChange: {
        const int i = m_pWndCombo->GetCurSel();
        if (i >= 0 && Hwnd(m_pWndEdit)) {
            CString text;
            m_pWndCombo->GetLBText(i, text);
            m_pWndEdit->SetWindowText(text);
        }
        return TRUE;
    }
    case kSetFocus:
        return FALSE;
    case kKillFocus:
    case kEditUpdate:
        return TRUE;
    case kEditChange: {
        CString text;
        if (Hwnd(m_pWndEdit))
            m_pWndEdit->GetWindowText(text);
        else
            m_pWndCombo->GetWindowText(text);
        m_strEdit = text;
        ForOthers([](CKitToolbarComboBoxButton& other, CKitToolbarComboBoxButton& self) {
            other.m_strEdit = self.m_strEdit;
            if (Hwnd(other.m_pWndEdit))
                other.m_pWndEdit->SetWindowText(self.m_strEdit);
            else if (Hwnd(other.m_pWndCombo))
                other.m_pWndCombo->SetWindowText(self.m_strEdit);
        });
        return TRUE;
    }
    case kSelEndOk: {
        m_iSelIndex = m_pWndCombo->GetCurSel();
        if (m_iSelIndex < 0)
            return FALSE;
        CString text;
        m_pWndCombo->GetLBText(m_iSelIndex, text);
        SetEditText(text);
        ForOthers([](CKitToolbarComboBoxButton& other, CKitToolbarComboBoxButton& self) {
            if (other.CanSyncSelection())
                other.SelectItem(self.m_iSelIndex, FALSE);
        });
        if (Hwnd(m_pWndEdit))
            m_pWndEdit->SetFocus();
        return TRUE;
    }
    default:
        return FALSE;
    }
}

void CKitToolbarComboBoxButton::OnAddToCustomizePage()
{
    CObList buttons;
    CKitToolBar::GetCommandButtons(m_nID, buttons);
    for (POSITION pos = buttons.GetHeadPosition(); pos;) {
        auto* pOther = DYNAMIC_DOWNCAST(CKitToolbarComboBoxButton, buttons.GetNext(pos));
        if (pOther && pOther != this) {
            CopyFrom(*pOther);
            return;
        }
    }
}

HBRUSH CKitToolbarComboBoxButton::OnCtlColor(CDC* pDC, UINT)
{
    pDC->SetTextColor(::GetSysColor(COLOR_WINDOWTEXT));
    pDC->SetBkColor(::GetSysColor(COLOR_WINDOW));
    return ::GetSysColorBrush(COLOR_WINDOW);
}

// -- copy and storage ------------------------------------------------------------------------------

void CKitToolbarComboBoxButton::CopyFrom(const CKitToolbarButton& s)
{
    CKitToolbarButton::CopyFrom(s);
    const auto* pSrc = DYNAMIC_DOWNCAST(CKitToolbarComboBoxButton, const_cast<CKitToolbarButton*>(&s));
    if (!pSrc)
        return;
    const auto& src = *pSrc;
    m_lstItems.RemoveAll();
    m_lstItems.AddTail(&src.m_lstItems);
    ClearData();
    m_lstItemData.RemoveAll();
    m_lstItemData.AddTail(&src.m_lstItemData);
    DuplicateData();
    m_dwStyle = src.m_dwStyle;
    m_iWidth = src.m_iWidth;
    m_iSelIndex = src.m_iSelIndex;
    m_bStoreItems = src.m_bStoreItems;
    m_nDropDownHeight = src.m_nDropDownHeight;
    m_strEdit = src.m_strEdit;
}

void CKitToolbarComboBoxButton::Serialize(CArchive& ar)
{
    CKitToolbarButton::Serialize(ar);
    if (ar.IsStoring()) {
        if (Hwnd(m_pWndCombo)) {
            m_iSelIndex = m_pWndCombo->GetCurSel();
            if (Hwnd(m_pWndEdit))
                m_pWndEdit->GetWindowText(m_strEdit);
        }
        ar << m_iWidth << unsigned(m_dwStyle) << m_iSelIndex << m_strEdit << m_nDropDownHeight;
        SerializeItems(ar);
        return;
    }
    unsigned style = 0;
    ar >> m_iWidth >> style >> m_iSelIndex >> m_strEdit;
    m_dwStyle = style;
    m_rect.right = m_rect.left + m_iWidth;
    // States written before 4.72 end the record here; an unknown version
    // (no workspace, or nothing loaded yet) is today's record.
    const CKitWorkspace* pWorkspace = KitGetWorkspace();
    const int major = pWorkspace ? pWorkspace->GetDataVersionMajor() : -1;
    const int minor = pWorkspace ? pWorkspace->GetDataVersionMinor() : -1;
    if (major < 0 || major >= 5 || (major == 4 && minor >= 72))
        ar >> m_nDropDownHeight;
    SerializeItems(ar);
    SelectItem(m_iSelIndex, TRUE);
}

void CKitToolbarComboBoxButton::SerializeItems(CArchive& ar)
{
    if (!m_bStoreItems)
        return;
    if (ar.IsStoring()) {
        if (Hwnd(m_pWndCombo))
            TakeItemsFromWindow();
        ar.WriteCount(DWORD(m_lstItems.GetCount()));
        for (POSITION pos = m_lstItems.GetHeadPosition(); pos;)
            ar << m_lstItems.GetNext(pos);
        for (POSITION pos = m_lstItemData.GetHeadPosition(); pos;)
            ar << unsigned(m_lstItemData.GetNext(pos));
        return;
    }
    m_lstItems.RemoveAll();
    const DWORD count = ar.ReadCount();
    for (DWORD i = 0; i < count; ++i) {
        CString text;
        ar >> text;
        m_lstItems.AddTail(text);
    }
    ClearData();
    m_lstItemData.RemoveAll();
    for (DWORD i = 0; i < count; ++i) {
        unsigned data = 0;
        ar >> data;
        m_lstItemData.AddTail(DWORD_PTR(data));
    }
    DuplicateData();
}

// -- the flat combo's edit ------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CKitComboEdit, CEdit)
    ON_WM_SETFOCUS()
    ON_WM_KILLFOCUS()
    ON_WM_MOUSEMOVE()
    ON_MESSAGE(WM_MOUSELEAVE, OnMouseLeave)
    ON_CONTROL_REFLECT(EN_CHANGE, OnChange)
END_MESSAGE_MAP()

BOOL CKitComboEdit::PreTranslateMessage(MSG* pMsg)
{
    if (pMsg->message != WM_KEYDOWN)
        return CEdit::PreTranslateMessage(pMsg);
    const BOOL bModifier = (::GetKeyState(VK_MENU) & 0x8000) || (::GetKeyState(VK_CONTROL) & 0x8000);
    CComboBox* pCombo = m_combo.m_pWndCombo;
    const UINT key = UINT(pMsg->wParam);
    if (!bModifier && Hwnd(pCombo)) {
        const BOOL bDropped = pCombo->GetDroppedState();
        const BOOL bListKey =
            key == VK_PRIOR || key == VK_NEXT || key == VK_END || key == VK_HOME || key == VK_UP || key == VK_DOWN;
        if (key == VK_RETURN || (bListKey && bDropped)) {
            SetFocus();
            if (bDropped) {
                pCombo->SendMessage(WM_KEYDOWN, pMsg->wParam, pMsg->lParam);
                return TRUE;
            }
            GetWindowText(m_combo.m_strEdit);
            CWnd* pTarget = pCombo->GetOwner() ? pCombo->GetOwner() : pCombo->GetParent();
            if (pTarget)
                pTarget->PostMessage(WM_COMMAND, m_combo.m_nID, LPARAM(Hwnd(pCombo)));
            return TRUE;
        }
    }
    if (key == VK_TAB) {
        if (CWnd* pParent = GetParent())
            if (CWnd* pNext = pParent->GetNextDlgTabItem(this))
                pNext->SetFocus();
        return TRUE;
    }
    if (key == VK_ESCAPE) {
        if (Hwnd(pCombo))
            pCombo->ShowDropDown(FALSE);
        if (CFrameWnd* pFrame = GetTopLevelFrame()) {
            pFrame->SetFocus();
            return TRUE;
        }
        return CEdit::PreTranslateMessage(pMsg);
    }
    if ((key == VK_UP || key == VK_DOWN) && !bModifier && Hwnd(pCombo)) {
        if (!pCombo->GetDroppedState()) {
            pCombo->ShowDropDown(TRUE);
            m_combo.RedrawCombo();
        }
        return TRUE;
    }
    return CEdit::PreTranslateMessage(pMsg);
}

void CKitComboEdit::OnSetFocus(CWnd* pOldWnd)
{
    CEdit::OnSetFocus(pOldWnd);
    m_combo.SetHotEdit(TRUE);
    m_combo.NotifyCommand(kSetFocus);
}

void CKitComboEdit::OnKillFocus(CWnd* pNewWnd)
{
    CEdit::OnKillFocus(pNewWnd);
    m_combo.SetHotEdit(FALSE);
    m_combo.NotifyCommand(kKillFocus);
}

void CKitComboEdit::OnMouseMove(UINT nFlags, CPoint point)
{
    CEdit::OnMouseMove(nFlags, point);
    m_combo.SetHotEdit(TRUE);
    if (!m_bTracked) {
        m_bTracked = TRUE;
        TRACKMOUSEEVENT track{sizeof(TRACKMOUSEEVENT), TME_LEAVE, GetSafeHwnd(), 0};
        ::TrackMouseEvent(&track);
    }
}

LRESULT CKitComboEdit::OnMouseLeave(WPARAM, LPARAM)
{
    m_bTracked = FALSE;
    if (::GetFocus() != GetSafeHwnd())
        m_combo.SetHotEdit(FALSE);
    return 0;
}

void CKitComboEdit::OnChange()
{
    m_combo.NotifyCommand(kEditChange);
}
