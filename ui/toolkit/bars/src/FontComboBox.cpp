// The owner-drawn font-name combo box.
#include "kit/FontComboBox.h"

#include "kit/BarServices.h"
#include "kit/ToolBar.h"
#include "kit/ToolkitResources.h"

#include <algorithm>
#include <clocale>
#include <cstring>

IMPLEMENT_DYNAMIC(CFontComboBox, CComboBox)

BEGIN_MESSAGE_MAP(CFontComboBox, CComboBox)
    ON_WM_CREATE()
    ON_WM_DESTROY()
END_MESSAGE_MAP()

namespace {

constexpr int kGlyphSize = 16;
constexpr int kGlyphDevice = 0;
constexpr int kGlyphOutline = 1;

} // namespace

BOOL CFontComboBox::LoadTypeImages(CImageList& images)
{
    HBITMAP hStrip = ::LoadBitmap(KitGetResourceHandle(), MAKEINTRESOURCE(IDB_KIT_FONT_TYPES));
    if (!hStrip)
        return FALSE;
    CBitmap strip;
    strip.Attach(hStrip);
    if (!images.Create(kGlyphSize, kGlyphSize, ILC_COLOR24 | ILC_MASK, 2, 0))
        return FALSE;
    return images.Add(&strip, RGB(255, 0, 255)) >= 0;
}

CFontComboBox::~CFontComboBox() = default;

int CFontComboBox::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CComboBox::OnCreate(lpCreateStruct) == -1)
        return -1;
    Init();
    return 0;
}

void CFontComboBox::PreSubclassWindow()
{
    CComboBox::PreSubclassWindow();
    // Taken over from a dialog; a window being created fills on WM_CREATE
    // (filling twice does nothing: a filled list is left as it is).
    if (GetSafeHwnd())
        Init();
}

void CFontComboBox::Init()
{
    CWnd* pParent = GetParent();
    m_bToolbarMode = pParent && DYNAMIC_DOWNCAST(CKitToolBar, pParent) != nullptr;
    if (!m_bToolbarMode && GetCount() == 0)
        Setup();
}

void CFontComboBox::OnDestroy()
{
    CleanUp();
    CComboBox::OnDestroy();
}

void CFontComboBox::CleanUp()
{
    if (m_bToolbarMode || !GetSafeHwnd())
        return;
    // Each entry's description is freed once: here, or as the entry goes
    // (DeleteItem) when the list is destroyed before the combo.
    for (int i = 0; i < GetCount(); ++i) {
        const DWORD_PTR data = GetItemData(i);
        SetItemData(i, 0);
        if (data != DWORD_PTR(CB_ERR))
            delete reinterpret_cast<CKitFontDesc*>(data);
    }
    ResetContent();
}

void CFontComboBox::DeleteItem(LPDELETEITEMSTRUCT lpDIS)
{
    // In a toolbar the descriptions are the shared font list's.
    if (m_bToolbarMode || !lpDIS || !lpDIS->itemData || lpDIS->itemData == DWORD_PTR(CB_ERR))
        return;
    delete reinterpret_cast<CKitFontDesc*>(lpDIS->itemData);
}

BOOL CFontComboBox::Setup(int nFontType, BYTE nCharSet, BYTE nPitchAndFamily)
{
    if (m_bToolbarMode)
        return FALSE;
    CleanUp();
    CKitToolbarFontCombo fonts(0, -1, nFontType, nCharSet, CBS_DROPDOWN, 0, nPitchAndFamily);
    for (int i = 0; i < fonts.GetCount(); ++i) {
        const CKitFontDesc* pDesc = fonts.GetFontDesc(i);
        if (!pDesc || FindStringExact(-1, pDesc->m_strName) != CB_ERR)
            continue;
        const int index = AddString(pDesc->m_strName);
        if (index < 0)
            continue;
        SetItemData(index, DWORD_PTR(new CKitFontDesc(pDesc->m_strName, pDesc->m_strScript, pDesc->m_nCharSet,
                                                       pDesc->m_nPitchAndFamily, pDesc->m_nType)));
    }
    return TRUE;
}

const CKitFontDesc* CFontComboBox::GetDesc(int iIndex) const
{
    if (iIndex < 0 || iIndex >= GetCount())
        return nullptr;
    const DWORD_PTR data = GetItemData(iIndex);
    return data == DWORD_PTR(CB_ERR) ? nullptr : reinterpret_cast<const CKitFontDesc*>(data);
}

BOOL CFontComboBox::SelectFont(LPCTSTR lpszName, BYTE nCharSet)
{
    if (!lpszName)
        return FALSE;
    for (int i = 0; i < GetCount(); ++i) {
        const CKitFontDesc* pDesc = GetDesc(i);
        if (!pDesc || pDesc->m_strName != lpszName)
            continue;
        if (nCharSet != DEFAULT_CHARSET && pDesc->m_nCharSet != nCharSet)
            continue;
        SetCurSel(i);
        return TRUE;
    }
    return FALSE;
}

int CFontComboBox::AddFace(LPCTSTR lpszName)
{
    if (m_bToolbarMode || !lpszName || !*lpszName)
        return CB_ERR;
    for (int i = 0; i < GetCount(); ++i)
        if (const CKitFontDesc* pDesc = GetDesc(i); pDesc && pDesc->m_strName == lpszName)
            return i;
    const int index = AddString(lpszName);
    if (index < 0)
        return CB_ERR;
    SetItemData(index, DWORD_PTR(new CKitFontDesc(lpszName, "", DEFAULT_CHARSET, DEFAULT_PITCH, 0)));
    return index;
}

void CFontComboBox::MeasureItem(LPMEASUREITEMSTRUCT lpMIS)
{
    CClientDC dc(this);
    CFont* pOld = dc.SelectObject(GetFont());
    TEXTMETRIC tm;
    dc.GetTextMetrics(&tm);
    dc.SelectObject(pOld);
    lpMIS->itemHeight = UINT(std::max<int>(kGlyphSize, tm.tmHeight));
    CRect rect;
    GetClientRect(rect);
    lpMIS->itemWidth = UINT(rect.Width());
}

int CFontComboBox::CompareItem(LPCOMPAREITEMSTRUCT lpCIS)
{
    CString a, b;
    if (int(lpCIS->itemID1) >= 0 && int(lpCIS->itemID1) < GetCount())
        GetLBText(int(lpCIS->itemID1), a);
    if (int(lpCIS->itemID2) >= 0 && int(lpCIS->itemID2) < GetCount())
        GetLBText(int(lpCIS->itemID2), b);
    const int c = std::strcoll(a, b);
    return c < 0 ? -1 : c > 0 ? 1 : 0;
}

void CFontComboBox::DrawItem(LPDRAWITEMSTRUCT lpDIS)
{
    CDC* pDC = CDC::FromHandle(lpDIS->hDC);
    CRect rect = lpDIS->rcItem;
    if (lpDIS->itemState & ODS_FOCUS)
        pDC->DrawFocusRect(rect);
    const BOOL bSelected = (lpDIS->itemState & ODS_SELECTED) != 0;
    if (bSelected) {
        pDC->FillSolidRect(rect, ::GetSysColor(COLOR_HIGHLIGHT));
        pDC->SetTextColor(::GetSysColor(COLOR_HIGHLIGHTTEXT));
    } else {
        pDC->FillSolidRect(rect, pDC->GetBkColor());
    }
    const int oldMode = pDC->SetBkMode(TRANSPARENT);
    if (int(lpDIS->itemID) < 0 || int(lpDIS->itemID) >= GetCount()) {
        pDC->SetBkMode(oldMode);
        return;
    }
    const CKitFontDesc* pDesc = GetDesc(int(lpDIS->itemID));
    int x = rect.left + kPlainIndent;
    if (pDesc) {
        if (pDesc->m_nType & (TRUETYPE_FONTTYPE | DEVICE_FONTTYPE)) {
            if (!m_Images.GetSafeHandle())
                LoadTypeImages(m_Images);
            if (m_Images.GetSafeHandle()) {
                const int glyph = (pDesc->m_nType & DEVICE_FONTTYPE) ? kGlyphDevice : kGlyphOutline;
                const int y = rect.top + (rect.Height() - kGlyphSize) / 2;
                m_Images.Draw(pDC, glyph, CPoint(rect.left, y), ILD_NORMAL);
            }
        }
        x = rect.left + kTextIndent;
    }
    CString text;
    GetLBText(int(lpDIS->itemID), text);
    CRect rectText(x, rect.top, rect.right, rect.bottom);
    pDC->DrawText(text, rectText, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
    pDC->SetBkMode(oldMode);
}

BOOL CFontComboBox::PreTranslateMessage(MSG* pMsg)
{
    if (!m_bToolbarMode || pMsg->message != WM_KEYDOWN || KitIsCustomizeMode())
        return CComboBox::PreTranslateMessage(pMsg);
    const BOOL bModifier = (::GetKeyState(VK_MENU) & 0x8000) || (::GetKeyState(VK_CONTROL) & 0x8000);
    switch (pMsg->wParam) {
    case VK_TAB:
        if (CWnd* pParent = GetParent())
            if (CWnd* pNext = pParent->GetNextDlgTabItem(this))
                pNext->SetFocus();
        return TRUE;
    case VK_ESCAPE:
        if (CFrameWnd* pFrame = GetTopLevelFrame()) {
            pFrame->SetFocus();
            return TRUE;
        }
        break;
    case VK_UP:
    case VK_DOWN:
        if (!bModifier && !GetDroppedState()) {
            ShowDropDown(TRUE);
            return TRUE;
        }
        break;
    default:
        break;
    }
    return CComboBox::PreTranslateMessage(pMsg);
}
