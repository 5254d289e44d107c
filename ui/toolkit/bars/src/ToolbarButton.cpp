#include "kit/ToolbarButton.h"

#include "kit/ImageStrip.h"
#include "kit/PopupMenu.h"
#include "kit/SharedResources.h"
#include "kit/ToolBar.h"
#include "kit/UserTools.h"
#include "kit/VisualManager.h"

#include <algorithm>
#include <cstring>
#include <memory>

IMPLEMENT_SERIAL(CKitToolbarButton, CObject, VERSIONABLE_SCHEMA | 1)

CKitToolbarButton::CKitToolbarButton(UINT uiID, int iImage, LPCTSTR lpszText, BOOL bUserButton, BOOL bLocked)
    : m_bUserButton(bUserButton), m_nID(uiID), m_strText(lpszText ? lpszText : ""), m_bLocked(bLocked)
{
    (bUserButton ? m_iUserImage : m_iImage) = iImage;
    if (iImage < 0 && !bUserButton && uiID != 0 && !bLocked)
        m_iImage = CKitToolBar::GetDefaultImage(uiID);
    if (GetImage() < 0) {
        m_bImage = FALSE;
        m_bText = TRUE;
    }
}

BOOL CKitToolbarButton::IsEditable() const
{
    const UINT id = m_nID;
    if ((id >= 0xE110 && id <= 0xE11F) || (id >= 0xF000 && id <= 0xF1EF) || (id >= 0xE210 && id <= 0xE21F) ||
        int(id) >= 0xFF00)
        return FALSE;
    const CKitUserToolsManager* pTools = KitGetUserToolsManager();
    return !(pTools && id == pTools->GetPlaceholderCommand());
}

void CKitToolbarButton::SetImage(int iImage)
{
    if (IsSeparator()) {
        m_iImage = iImage;
        return;
    }
    (m_bUserButton ? m_iUserImage : m_iImage) = iImage;
    if (GetImage() < 0) {
        m_bImage = FALSE;
        m_bText = TRUE;
    }
}

void CKitToolbarButton::CopyFrom(const CKitToolbarButton& src)
{
    m_nID = src.m_nID;
    m_bLocked = src.m_bLocked;
    m_bUserButton = src.m_bUserButton;
    m_nStyle = src.m_nStyle;
    SetImage(src.GetImage());
    m_strText = src.m_strText;
    m_bText = src.m_bText;
    m_bImage = src.m_bImage;
    m_bWrap = src.m_bWrap;
    m_strTextCustom = src.m_strTextCustom;
    m_bDragFromCollection = FALSE;
}

int CKitToolbarButton::DrawListItem(CDC* pDC, const CRect& rect, BOOL bSelected)
{
    const BOOL bText = m_bText;
    m_bText = FALSE;
    const COLORREF clrText = CKitVisualManager::GetActiveManager()->OnFillCommandsListBackground(pDC, rect, bSelected);

    const int cxCell = CKitToolBar::GetDefaultMenuImageSize().cx + 6;
    CRect rectCell(rect.left, rect.top, rect.left + cxCell, rect.bottom);
    CRect rectText = rect;
    CKitUserToolsManager* pTools = KitGetUserToolsManager();
    CKitUserTool* pTool = pTools && m_nID != 0 ? pTools->FindTool(m_nID) : nullptr;
    CKitImageStrip& images = CKitToolBar::GetSharedImages();
    int iCell = 0;
    if (pTool) {
        pTool->DrawToolIcon(pDC, rectCell);
        iCell = cxCell;
    } else if (GetImage() >= 0 && !m_bUserButton && images.GetCount() > 0) {
        CKitImageDrawBatch batch;
        if (images.PrepareDraw(batch)) {
            const CSize sizeImage = images.GetImageSize();
            images.Draw(pDC, rectCell.left + (rectCell.Width() - sizeImage.cx) / 2,
                        rectCell.top + (rectCell.Height() - sizeImage.cy) / 2, GetImage());
            images.EndDraw(batch);
        }
        iCell = cxCell;
    } else if (GetImage() >= 0) {
        iCell = cxCell;
    }
    rectText.left += iCell + 2;

    const int oldMode = pDC->SetBkMode(TRANSPARENT);
    const COLORREF oldColor = pDC->SetTextColor(clrText);
    pDC->DrawText(m_strText, rectText, DT_SINGLELINE | DT_VCENTER | DT_LEFT | DT_NOPREFIX);
    CRect rectCalc = rectText;
    pDC->DrawText(m_strText, rectCalc, DT_SINGLELINE | DT_CALCRECT | DT_NOPREFIX);
    pDC->SetTextColor(oldColor);
    pDC->SetBkMode(oldMode);
    m_bText = bText;
    return rectCalc.Width() + iCell + 2;
}

void CKitToolbarButton::Serialize(CArchive& ar)
{
    CObject::Serialize(ar);
    if (ar.IsStoring()) {
        ar << m_nID << m_nStyle << GetImage() << m_strText << m_bUserButton << m_bDragFromCollection << m_bText
           << m_bImage;
        return;
    }
    int iImage = -1;
    ar >> m_nID >> m_nStyle >> iImage >> m_strText >> m_bUserButton >> m_bDragFromCollection >> m_bText >> m_bImage;
    SetImage(iImage);
}

CLIPFORMAT CKitToolbarButton::GetClipboardFormat()
{
    static CLIPFORMAT s_cf = 0;
    if (s_cf == 0) {
        CString name;
        name.Format("KitToolbarButton%lx", static_cast<unsigned long>(reinterpret_cast<uintptr_t>(AfxGetInstanceHandle())));
        s_cf = CLIPFORMAT(::RegisterClipboardFormat(name));
    }
    return s_cf;
}

BOOL CKitToolbarButton::PutIntoDataSource(COleDataSource* pSrc)
{
    if (!CanBeStored())
        return TRUE;
    try {
        CMemFile file;
        {
            CArchive ar(&file, CArchive::store, 4096);
            ar.WriteClass(GetRuntimeClass());
            Serialize(ar);
        }
        const UINT cb = UINT(file.GetLength());
        HGLOBAL hGlobal = ::GlobalAlloc(GMEM_MOVEABLE, cb ? cb : 1);
        if (!hGlobal)
            return FALSE;
        void* p = ::GlobalLock(hGlobal);
        file.SeekToBegin();
        file.Read(p, cb);
        ::GlobalUnlock(hGlobal);
        pSrc->CacheGlobalData(GetClipboardFormat(), hGlobal);
    } catch (CException* e) {
        e->Delete();
        return FALSE;
    }
    return TRUE;
}

CKitToolbarButton* CKitToolbarButton::CreateFromOleData(COleDataObject* pDataObject)
{
    std::unique_ptr<CFile> file(pDataObject->GetFileData(GetClipboardFormat()));
    if (!file)
        return nullptr;
    CObject* pObject = nullptr;
    try {
        CArchive ar(file.get(), CArchive::load, 4096);
        const CRuntimeClass* pClass = ar.ReadClass();
        // Only a button may come out of the data: anything else is refused
        // before it is built.
        if (!pClass || !pClass->IsDerivedFrom(RUNTIME_CLASS(CKitToolbarButton)))
            return nullptr;
        pObject = pClass->CreateObject();
        if (!pObject || !pObject->IsKindOf(RUNTIME_CLASS(CKitToolbarButton))) {
            delete pObject;
            return nullptr;
        }
        pObject->Serialize(ar);
    } catch (CException* e) {
        e->Delete();
        delete pObject;
        return nullptr;
    }
    return static_cast<CKitToolbarButton*>(pObject);
}

CString CKitToolbarButton::GetDisplayText() const
{
    CString out;
    const CString& s = m_strText;
    for (int i = 0; i < s.GetLength(); ++i) {
        if (s[i] == '&') {
            if (i + 1 < s.GetLength() && s[i + 1] == '&') {
                out += '&';
                ++i;
            }
            continue;
        }
        out += s[i];
    }
    return out;
}

TCHAR CKitToolbarButton::GetMnemonic() const
{
    const int i = m_strText.Find('&');
    if (i < 0 || i + 1 >= m_strText.GetLength())
        return 0;
    const TCHAR c = m_strText[i + 1];
    return TCHAR(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
}

void CKitToolbarButton::Show(BOOL bShow)
{
    if (m_bHidden == !bShow)
        return;
    m_bHidden = !bShow;
    OnShow(bShow);
}

void CKitToolbarButton::OnChangeParentWnd(CWnd* pWndParent)
{
    m_pWndParent = pWndParent;
    m_pParentBar = DYNAMIC_DOWNCAST(CKitToolBar, pWndParent);
    m_bExtraSize = m_pParentBar ? m_pParentBar->AllowButtonExtraSize() : FALSE;
}

SIZE CKitToolbarButton::OnCalculateSize(CDC* pDC, const CSize& sizeDefault, BOOL bHorz)
{
    CSize size = sizeDefault;
    if (IsSeparator()) {
        if (bHorz)
            size.cx = m_iImage > 0 ? m_iImage : 8;
        else
            size.cy = 8;
        return size;
    }
    if (!m_bImage || GetImage() < 0) {
        const CSize extra = m_bExtraSize ? CKitVisualManager::GetActiveManager()->GetButtonExtraBorder() : CSize(0, 0);
        (bHorz ? size.cx : size.cy) = bHorz ? extra.cx : extra.cy;
    }
    m_sizeText = CSize(0, 0);
    if (!m_strText.IsEmpty() && m_bTextBelow && bHorz && pDC) {
        // The label under the image, broken into lines within three buttons.
        CRect rectText(0, 0, sizeDefault.cx * 3, sizeDefault.cy);
        CString text = m_strText;
        pDC->DrawText(text, rectText, DT_CALCRECT | DT_CENTER | DT_WORDBREAK);
        m_sizeText = CSize(rectText.Width() + 6, rectText.Height());
        size.cx = std::max(size.cx, m_sizeText.cx) + 12;
        size.cy += 2 * ::GetSystemMetrics(SM_CYBORDER) + m_sizeText.cy;
        return size;
    }
    if (!m_strText.IsEmpty() && m_bText && pDC) {
        const CString text = GetDisplayText();
        const CSize extent = pDC->GetTextExtent(text);
        m_sizeText = extent;
        (bHorz ? size.cx : size.cy) += extent.cx + 9;
    }
    return size;
}

void CKitToolbarButton::OnDraw(CDC* pDC, const CRect& rect, CKitImageStrip* pImages, BOOL bHorz, BOOL bCustomizeMode,
                               BOOL bHighlight, BOOL bDrawBorder, BOOL bGrayDisabledButtons)
{
    m_bHorz = bHorz;
    CKitVisualManager* pLook = CKitVisualManager::GetActiveManager();
    const BOOL bDisabled = (m_nStyle & TBBS_DISABLED) != 0;
    const BOOL bPressed = (m_nStyle & TBBS_PRESSED) != 0;
    int state = CKitVisualManager::ButtonsIsRegular;
    if (bPressed && bHighlight)
        state = CKitVisualManager::ButtonsIsPressed;
    else if (bHighlight && !bDisabled)
        state = CKitVisualManager::ButtonsIsHighlighted;
    else if (m_nStyle & TBBS_CHECKED)
        state = CKitVisualManager::ButtonsIsPressed;

    if (!m_bDisableFill)
        pLook->OnFillButtonInterior(pDC, this, rect, state);

    int xText = rect.left + 4;
    const BOOL bBelow = m_bTextBelow && bHorz && !m_strText.IsEmpty();
    if (bBelow) {
        if (m_bImage && GetImage() >= 0 && pImages) {
            const CSize sizeImage = pImages->GetImageSize();
            pImages->Draw(pDC, rect.left + (rect.Width() - sizeImage.cx) / 2, rect.top + 3, GetImage(), FALSE,
                          bDisabled && bGrayDisabledButtons);
        }
        const int oldMode = pDC->SetBkMode(TRANSPARENT);
        const COLORREF oldColor = pDC->SetTextColor(pLook->GetToolbarButtonTextColor(this, state));
        CRect rectText(rect.left + 3, rect.bottom - m_sizeText.cy - 3, rect.right - 3, rect.bottom - 2);
        CString text = m_strText;
        pDC->DrawText(text, rectText, DT_CENTER | DT_WORDBREAK);
        pDC->SetTextColor(oldColor);
        pDC->SetBkMode(oldMode);
        if (bDrawBorder && !bCustomizeMode && state != CKitVisualManager::ButtonsIsRegular)
            pLook->OnDrawButtonBorder(pDC, this, rect, state);
        return;
    }
    if (m_bImage && GetImage() >= 0 && pImages) {
        const CSize sizeImage = pImages->GetImageSize();
        const int x = m_bText && !m_strText.IsEmpty() && bHorz ? rect.left + 3
                                                               : rect.left + (rect.Width() - sizeImage.cx) / 2;
        const int y = rect.top + (rect.Height() - sizeImage.cy) / 2;
        const int offset = state == CKitVisualManager::ButtonsIsPressed ? 1 : 0;
        pImages->Draw(pDC, x + offset, y + offset, GetImage(), FALSE, bDisabled && bGrayDisabledButtons);
        xText = x + sizeImage.cx + 3;
    }
    if (m_bText && !m_strText.IsEmpty()) {
        const int oldMode = pDC->SetBkMode(TRANSPARENT);
        const COLORREF oldColor = pDC->SetTextColor(pLook->GetToolbarButtonTextColor(this, state));
        if (!bHorz && !(m_bImage && GetImage() >= 0 && pImages)) {
            // A vertical bar's text runs downwards in its rotated font,
            // centred across the button.
            const CString text = GetDisplayText();
            TEXTMETRIC tm{};
            pDC->GetTextMetrics(&tm);
            pDC->TextOut(rect.left + (rect.Width() + tm.tmHeight) / 2, rect.top + 4, text);
        } else {
            CRect rectText(xText, rect.top, rect.right - 2, rect.bottom);
            CString text = m_strText;
            pDC->DrawText(text, rectText, DT_SINGLELINE | DT_VCENTER | DT_LEFT);
        }
        pDC->SetTextColor(oldColor);
        pDC->SetBkMode(oldMode);
    }
    if (bDrawBorder && !bCustomizeMode && (state != CKitVisualManager::ButtonsIsRegular))
        pLook->OnDrawButtonBorder(pDC, this, rect, state);
}
