#include "kit/CustomizeButton.h"

#include "kit/MenuGlyphs.h"
#include "kit/PopupMenu.h"
#include "kit/ToolkitResources.h"
#include "kit/ToolBar.h"
#include "kit/VisualManager.h"

IMPLEMENT_DYNCREATE(CCustomizeButton, CKitToolbarMenuButton)

namespace {

// The string of the chevron's own text.
constexpr UINT kMoreButtonsString = IDS_KIT_MORE_BUTTONS;

// Whether the button is a combo box button (that class may be absent).
BOOL IsComboButton(const CKitToolbarButton& button)
{
    static const CRuntimeClass* s_pCombo = CRuntimeClass::FromName("CKitToolbarComboBoxButton");
    if (!s_pCombo)
        s_pCombo = CRuntimeClass::FromName("CKitToolbarComboBoxButton");
    return s_pCombo && button.IsKindOf(s_pCombo);
}

// The short name of a command: the part of its string after the first
// newline; empty when there is no such string or no newline.
CString ShortCommandName(UINT nID)
{
    CString str;
    if (!str.LoadString(nID))
        return CString();
    const int iNewLine = str.Find('\n');
    return iNewLine < 0 ? CString() : str.Mid(iNewLine + 1);
}

} // namespace

CCustomizeButton::CCustomizeButton(int uiCustomizeCmdId, const CString& strCustomizeText)
    : m_iCustomizeCmdId(uiCustomizeCmdId), m_strCustomizeText(strCustomizeText)
{
    m_bImage = FALSE;
}

void CCustomizeButton::OnChangeParentWnd(CWnd* pWndParent)
{
    CKitToolbarMenuButton::OnChangeParentWnd(pWndParent);
    m_pWndParentToolbar = DYNAMIC_DOWNCAST(CKitToolBar, pWndParent);
    m_bText = FALSE;
    m_bIsEmpty = FALSE;
}

void CCustomizeButton::CopyFrom(const CKitToolbarButton& src)
{
    CKitToolbarMenuButton::CopyFrom(src);
    if (src.IsKindOf(RUNTIME_CLASS(CCustomizeButton))) {
        const auto* pChevron = static_cast<const CCustomizeButton*>(&src);
        m_iCustomizeCmdId = pChevron->m_iCustomizeCmdId;
        m_strCustomizeText = pChevron->m_strCustomizeText;
        m_bIsEmpty = pChevron->m_bIsEmpty;
    }
}

SIZE CCustomizeButton::OnCalculateSize(CDC*, const CSize& sizeDefault, BOOL bHorz)
{
    if (m_bIsEmpty)
        return CSize(0, 0);
    if (m_strText.IsEmpty()) {
        CString text;
        if (text.LoadString(kMoreButtonsString))
            m_strText = text;
    }
    if (m_pWndParentToolbar && m_pWndParentToolbar->IsFloating())
        return CSize(0, 0);
    const CSize glyph = CKitMenuGlyphs::GetSize();
    return bHorz ? CSize(glyph.cx + 9, sizeDefault.cy) : CSize(sizeDefault.cx, glyph.cy + 9);
}

void CCustomizeButton::OnDraw(CDC* pDC, const CRect& rect, CKitImageStrip*, BOOL bHorz, BOOL bCustomizeMode,
                              BOOL bHighlight, BOOL, BOOL)
{
    if (m_bIsEmpty || rect.IsRectEmpty())
        return;
    CKitVisualManager* pLook = CKitVisualManager::GetActiveManager();
    const BOOL bPressed = (m_nStyle & TBBS_PRESSED) || IsDroppedDown();
    const int state = bPressed && bHighlight ? CKitVisualManager::ButtonsIsPressed
                      : bHighlight           ? CKitVisualManager::ButtonsIsHighlighted
                                             : CKitVisualManager::ButtonsIsRegular;
    CRect rectFace = rect;
    if (bHorz)
        rectFace.right += 5;
    else
        rectFace.bottom += 5;
    pLook->OnFillButtonInterior(pDC, this, rect, state);
    if (!bCustomizeMode && state != CKitVisualManager::ButtonsIsRegular)
        pLook->OnDrawButtonBorder(pDC, this, rect, state);

    const CSize glyph = CKitMenuGlyphs::GetSize();
    const int offset = state == CKitVisualManager::ButtonsIsPressed ? 1 : 0;
    CPoint pt(rect.left + (rect.Width() - glyph.cx) / 2 + offset, rect.top + 2 + offset);
    if (!bHorz)
        pt = CPoint(rect.left + 2 + offset, rect.top + (rect.Height() - glyph.cy) / 2 + offset);
    if (m_iCustomizeCmdId > 0) {
        CKitMenuGlyphs::Draw(pDC, bHorz ? CKitMenuGlyphs::DownBlack : CKitMenuGlyphs::RightBlack,
                             bHorz ? CPoint(pt.x, rect.bottom - glyph.cy - 2) : CPoint(rect.right - glyph.cx - 2, pt.y));
    }
    if (!m_lstInvisibleButtons.IsEmpty())
        CKitMenuGlyphs::Draw(pDC, bHorz ? CKitMenuGlyphs::DoubleRightBlack : CKitMenuGlyphs::DoubleDownBlack, pt);
}

CKitPopupMenu* CCustomizeButton::CreatePopupMenu()
{
    auto* pMenu = new CKitPopupMenu;
    const BOOL bImagesShared = m_pWndParentToolbar && !m_pWndParentToolbar->IsLocked();
    BOOL bLeading = TRUE;
    for (POSITION pos = m_lstInvisibleButtons.GetHeadPosition(); pos;) {
        const auto* pButton = static_cast<const CKitToolbarButton*>(m_lstInvisibleButtons.GetNext(pos));
        if (pButton->IsSeparator()) {
            if (!bLeading)
                pMenu->InsertSeparator();
            continue;
        }
        bLeading = FALSE;
        CKitToolbarMenuButton item;
        if (pButton->IsKindOf(RUNTIME_CLASS(CKitToolbarMenuButton))) {
            item.CopyFrom(*pButton);
        } else {
            if (pButton->m_nID == 0 || pButton->m_nID == UINT(-1))
                continue;
            item.m_nID = pButton->m_nID;
            item.m_bUserButton = bImagesShared && pButton->m_bUserButton;
            item.SetImage(bImagesShared ? pButton->GetImage() : -1);
            item.m_strText = pButton->m_strText;
        }
        if (item.m_strText.IsEmpty() || IsComboButton(*pButton)) {
            const CString strShort = ShortCommandName(pButton->m_nID);
            if (!strShort.IsEmpty())
                item.m_strText = strShort;
        }
        item.m_bText = TRUE;
        pMenu->InsertItem(item);
    }
    if (m_iCustomizeCmdId > 0) {
        if (!m_lstInvisibleButtons.IsEmpty())
            pMenu->InsertSeparator();
        CKitToolbarMenuButton item(UINT(m_iCustomizeCmdId), nullptr, -1, m_strCustomizeText);
        item.m_bText = TRUE;
        pMenu->InsertItem(item);
    }
    if (m_pWndParentToolbar) {
        CWnd* pOwner = m_pWndParentToolbar->GetOwner();
        pMenu->SetMessageWnd(pOwner ? pOwner : m_pWndParentToolbar->GetParent());
    }
    return pMenu;
}
