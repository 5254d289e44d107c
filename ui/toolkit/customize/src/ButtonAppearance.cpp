#include "kit/ButtonAppearance.h"

#include "PageSupport.h"

#include "kit/BarServices.h"
#include "kit/CommandManager.h"
#include "kit/ImageEdit.h"
#include "kit/SharedResources.h"
#include "kit/ToolBar.h"
#include "kit/ToolbarDragDrop.h"
#include "kit/ToolkitResources.h"
#include "kit/UserTools.h"

#include <algorithm>

IMPLEMENT_DYNAMIC(CImageChoiceList, CButton)
IMPLEMENT_DYNAMIC(CButtonAppearanceDlg, CDialog)

namespace {

HBITMAP NewBitmap(CSize size)
{
    HDC hScreen = ::GetDC(nullptr);
    HBITMAP h = ::CreateCompatibleBitmap(hScreen, size.cx, size.cy);
    ::ReleaseDC(nullptr, hScreen);
    return h;
}

} // namespace

// -- the image list ------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CImageChoiceList, CButton)
    ON_WM_LBUTTONDOWN()
    ON_WM_KEYDOWN()
    ON_WM_GETDLGCODE()
    ON_WM_SIZE()
    ON_WM_SYSCOLORCHANGE()
    ON_WM_VSCROLL()
END_MESSAGE_MAP()

CImageChoiceList::CImageChoiceList() = default;
CImageChoiceList::~CImageChoiceList() = default;

void CImageChoiceList::SetImages(CKitImageStrip* pImages)
{
    m_pImages = pImages;
    RemoveButtons();
    if (pImages) {
        const CSize image = pImages->GetImageSize();
        m_sizeButton = CSize(image.cx + 6, image.cy + 7);
    }
}

void CImageChoiceList::AddButton(CKitToolbarButton* pButton)
{
    m_Buttons.push_back(pButton);
    Layout();
}

void CImageChoiceList::RemoveButtons()
{
    m_Buttons.clear();
    m_pSelButton = nullptr;
    if (GetSafeHwnd())
        Invalidate();
}

void CImageChoiceList::Layout()
{
    if (!GetSafeHwnd())
        return;
    CRect rect;
    GetClientRect(rect);
    const int cxScroll = ::GetSystemMetrics(SM_CXVSCROLL);
    CRect rectScroll(rect.right - cxScroll, rect.top, rect.right, rect.bottom);
    rect.right -= cxScroll + 1;
    rect.DeflateRect(4, 5);
    int x = rect.left, y = rect.top;
    int nRows = m_Buttons.empty() ? 0 : 1;
    for (CKitToolbarButton* pButton : m_Buttons) {
        if (x + m_sizeButton.cx > rect.right && x != rect.left) {
            x = rect.left;
            y += RowStep();
            ++nRows;
        }
        CRect rectButton(CPoint(x, y), m_sizeButton);
        rectButton.right = std::min(rectButton.right, rect.right);
        if (pButton->Rect() != rectButton) {
            pButton->SetRect(rectButton);
            pButton->OnMove();
        }
        x += m_sizeButton.cx + 4;
    }

    // The whole rows the client area shows; the rest scroll.
    m_iRowsPerPage = std::max(1, (rect.Height() + 5) / RowStep());
    const int nHidden = std::max(0, nRows - m_iRowsPerPage);
    m_iScrollTotal = nHidden * RowStep();
    if (nHidden > 0) {
        if (!m_wndScrollBar.GetSafeHwnd())
            m_wndScrollBar.Create(WS_CHILD | WS_VISIBLE | SBS_VERT, rectScroll, this, 1);
        else
            m_wndScrollBar.MoveWindow(rectScroll);
        m_wndScrollBar.SetScrollRange(0, m_iScrollTotal, FALSE);
        m_wndScrollBar.ShowWindow(SW_SHOW);
    } else if (m_wndScrollBar.GetSafeHwnd()) {
        m_wndScrollBar.ShowWindow(SW_HIDE);
    }
    m_iScrollOffset = std::clamp(m_iScrollOffset, 0, m_iScrollTotal);
    if (m_wndScrollBar.GetSafeHwnd())
        m_wndScrollBar.SetScrollPos(m_iScrollOffset);
}

CRect CImageChoiceList::GetButtonRect(int iIndex) const
{
    if (iIndex < 0 || iIndex >= int(m_Buttons.size()))
        return CRect();
    CRect rect = m_Buttons[size_t(iIndex)]->Rect();
    rect.OffsetRect(0, -m_iScrollOffset);
    return rect;
}

void CImageChoiceList::ScrollTo(int iOffset)
{
    iOffset = std::clamp(iOffset, 0, m_iScrollTotal);
    if (iOffset == m_iScrollOffset)
        return;
    m_iScrollOffset = iOffset;
    if (m_wndScrollBar.GetSafeHwnd())
        m_wndScrollBar.SetScrollPos(m_iScrollOffset);
    Invalidate();
}

void CImageChoiceList::EnsureVisible(int iIndex)
{
    if (iIndex < 0 || iIndex >= int(m_Buttons.size()) || m_iScrollTotal == 0)
        return;
    Layout();
    const int yFirst = m_Buttons.front()->Rect().top;
    const int iRow = (m_Buttons[size_t(iIndex)]->Rect().top - yFirst) / RowStep();
    const int iFirstShown = m_iScrollOffset / RowStep();
    if (iRow < iFirstShown)
        ScrollTo(iRow * RowStep());
    else if (iRow >= iFirstShown + m_iRowsPerPage)
        ScrollTo((iRow - m_iRowsPerPage + 1) * RowStep());
}

void CImageChoiceList::OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar)
{
    const int iStep = RowStep();
    switch (nSBCode) {
    case SB_LINEUP: ScrollTo(m_iScrollOffset - iStep); break;
    case SB_LINEDOWN: ScrollTo(m_iScrollOffset + iStep); break;
    case SB_PAGEUP: ScrollTo(m_iScrollOffset - iStep * m_iRowsPerPage); break;
    case SB_PAGEDOWN: ScrollTo(m_iScrollOffset + iStep * m_iRowsPerPage); break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION:
        // The thumb lands on a row.
        ScrollTo((int(nPos) + iStep / 2) / iStep * iStep);
        break;
    case SB_TOP: ScrollTo(0); break;
    case SB_BOTTOM: ScrollTo(m_iScrollTotal); break;
    default: CButton::OnVScroll(nSBCode, nPos, pScrollBar);
    }
}

void CImageChoiceList::InvalidateButton(const CKitToolbarButton* pButton)
{
    const auto it = std::find(m_Buttons.begin(), m_Buttons.end(), pButton);
    if (it == m_Buttons.end() || !GetSafeHwnd())
        return;
    CRect rect = GetButtonRect(int(it - m_Buttons.begin()));
    rect.InflateRect(2, 2);
    InvalidateRect(rect);
}

void CImageChoiceList::OnSize(UINT nType, int cx, int cy)
{
    CButton::OnSize(nType, cx, cy);
    Layout();
}

void CImageChoiceList::OnSysColorChange()
{
    CButton::OnSysColorChange();
    if (m_pImages)
        m_pImages->OnSysColorChange();
    Invalidate();
}

void CImageChoiceList::Select(int iIndex)
{
    CKitToolbarButton* pNew = iIndex >= 0 && iIndex < int(m_Buttons.size()) ? m_Buttons[size_t(iIndex)] : nullptr;
    if (pNew == m_pSelButton)
        return;
    InvalidateButton(m_pSelButton);
    m_pSelButton = pNew;
    if (GetSafeHwnd()) {
        EnsureVisible(iIndex);
        InvalidateButton(m_pSelButton);
        if (CWnd* pParent = GetParent())
            pParent->SendMessage(WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(), BN_CLICKED), LPARAM(GetSafeHwnd()));
    }
}

void CImageChoiceList::SelectButton(CKitToolbarButton* pButton)
{
    const auto it = std::find(m_Buttons.begin(), m_Buttons.end(), pButton);
    Select(it == m_Buttons.end() ? -1 : int(it - m_Buttons.begin()));
}

void CImageChoiceList::SelectButton(int iImage)
{
    if (iImage < 0) {
        Select(-1);
        return;
    }
    for (size_t i = 0; i < m_Buttons.size(); ++i)
        if (m_Buttons[i]->GetImage() == iImage) {
            Select(int(i));
            return;
        }
    Select(-1);
}

void CImageChoiceList::OnLButtonDown(UINT, CPoint point)
{
    SetFocus();
    for (size_t i = 0; i < m_Buttons.size(); ++i)
        if (GetButtonRect(int(i)).PtInRect(point)) {
            Select(int(i));
            if (m_bEnableDragFromList) {
                COleDataSource source;
                m_Buttons[i]->PutIntoDataSource(&source);
                source.DoDragDrop(DROPEFFECT_COPY | DROPEFFECT_MOVE | DROPEFFECT_LINK, nullptr,
                                  &CToolbarButtonDropSource::Get());
            }
            return;
        }
}

void CImageChoiceList::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    const int nCount = int(m_Buttons.size());
    const auto it = std::find(m_Buttons.begin(), m_Buttons.end(), m_pSelButton);
    const int iSel = it == m_Buttons.end() ? -1 : int(it - m_Buttons.begin());
    switch (nChar) {
    case VK_HOME: Select(0); return;
    case VK_END: Select(nCount - 1); return;
    case VK_LEFT:
    case VK_UP: Select(iSel < 0 ? 0 : std::max(0, iSel - 1)); return;
    case VK_RIGHT:
    case VK_DOWN: Select(iSel < 0 ? 0 : std::min(nCount - 1, iSel + 1)); return;
    default: CButton::OnKeyDown(nChar, nRepCnt, nFlags);
    }
}

UINT CImageChoiceList::OnGetDlgCode() { return DLGC_WANTARROWS; }

void CImageChoiceList::DrawItem(LPDRAWITEMSTRUCT lpDIS)
{
    CDC* pDC = CDC::FromHandle(lpDIS->hDC);
    CRect rect;
    GetClientRect(rect);
    pDC->FillSolidRect(rect, kitShared.colorFace);
    Layout();
    const BOOL bDisabled = !IsWindowEnabled();
    CKitImageDrawBatch batch;
    const BOOL bBatch = m_pImages && m_pImages->PrepareDraw(batch);
    CRect rectShown = rect;
    rectShown.right -= m_iScrollTotal > 0 ? ::GetSystemMetrics(SM_CXVSCROLL) : 0;
    for (int i = 0; i < int(m_Buttons.size()); ++i) {
        CKitToolbarButton* pButton = m_Buttons[size_t(i)];
        const CRect r = GetButtonRect(i);
        if (r.bottom < rectShown.top || r.top > rectShown.bottom)
            continue;
        if (bBatch)
            m_pImages->Draw(pDC, r.left + 3, r.top + 3, pButton->GetImage(), FALSE, bDisabled);
        if (pButton != m_pSelButton)
            continue;
        CRect inner = r;
        inner.DeflateRect(1, 1);
        if (m_bSelect3D) {
            pDC->Draw3dRect(r, kitShared.colorShadow, kitShared.colorHighlight);
            pDC->Draw3dRect(inner, kitShared.colorDarkShadow, kitShared.colorLight);
        } else {
            pDC->DrawFocusRect(r);
            pDC->DrawFocusRect(inner);
        }
    }
    if (bBatch)
        m_pImages->EndDraw(batch);
    pDC->Draw3dRect(rect, kitShared.colorShadow, kitShared.colorHighlight);
}

// -- the dialog -----------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CButtonAppearanceDlg, CDialog)
    ON_BN_CLICKED(IDC_KIT_APPEAR_IMAGE_ONLY, OnImageOnly)
    ON_BN_CLICKED(IDC_KIT_APPEAR_TEXT_ONLY, OnTextOnly)
    ON_BN_CLICKED(IDC_KIT_APPEAR_IMAGE_TEXT, OnImageAndText)
    ON_BN_CLICKED(IDC_KIT_APPEAR_DEFAULT, OnDefaultImage)
    ON_BN_CLICKED(IDC_KIT_APPEAR_USER, OnUserImage)
    ON_BN_CLICKED(IDC_KIT_APPEAR_IMAGES, OnImageList)
    ON_BN_CLICKED(IDC_KIT_APPEAR_NEW, OnNewImage)
    ON_BN_CLICKED(IDC_KIT_APPEAR_EDIT, OnEditImage)
    ON_WM_PAINT()
END_MESSAGE_MAP()

CButtonAppearanceDlg::CButtonAppearanceDlg(CKitToolbarButton* pButton, CKitImageStrip* pImages, CWnd* pParent,
                                           int iStartImage, BOOL bMenuMode)
    : m_pButton(pButton), m_pImages(pImages), m_iStartImage(iStartImage), m_bMenuMode(bMenuMode)
{
    InitModalIndirect(KitLoadTemplate(IDD_KIT_BUTTON_APPEARANCE), pParent);
    if (CKitUserToolsManager* pTools = KitGetUserToolsManager())
        m_pUserTool = pTools->FindTool(pButton->m_nID);
    if (pButton->m_bUserButton)
        m_bUserButton = TRUE;
    else if (m_pUserTool)
        m_bUserButton = FALSE;
    else
        m_bUserButton = KitGetCmdImage(pButton->m_nID, FALSE) < 0;
    m_iSelImage = pButton->m_bUserButton ? pButton->m_iUserImage : pButton->m_iImage;
    m_bImage = pButton->m_bImage;
    if (bMenuMode)
        if (CKitCommandManager* pManager = KitGetCommandManager())
            m_bImage = !pManager->IsCommandWithoutImage(pButton->m_nID);
    m_bText = bMenuMode ? TRUE : pButton->m_bText;
}

CButtonAppearanceDlg::~CButtonAppearanceDlg() = default;

BOOL CButtonAppearanceDlg::CreateModeless(CWnd* pParentWnd)
{
    LPCDLGTEMPLATE t = KitLoadTemplate(IDD_KIT_BUTTON_APPEARANCE);
    return t && CreateIndirect(t, pParentWnd);
}

BOOL CButtonAppearanceDlg::HasDefaultImage() const
{
    return m_pUserTool != nullptr || KitGetCmdImage(m_pButton->m_nID, FALSE) >= 0;
}

void CButtonAppearanceDlg::FillList()
{
    m_wndButtonList.SetImages(m_pImages);
    m_Buttons.clear();
    if (!m_pImages)
        return;
    for (int i = m_iStartImage; i < m_pImages->GetCount(); ++i) {
        auto pButton = std::make_unique<CKitToolbarButton>();
        pButton->m_bUserButton = TRUE;
        pButton->SetImage(i);
        m_wndButtonList.AddButton(pButton.get());
        m_Buttons.push_back(std::move(pButton));
    }
}

BOOL CButtonAppearanceDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_wndButtonList.SubclassDlgItem(IDC_KIT_APPEAR_IMAGES, this);
    const int iCurrent = m_pButton->GetImage();
    if (m_pImages) {
        FillList();
        if (m_bUserButton)
            m_wndButtonList.SelectButton(m_iSelImage);
    } else {
        m_wndButtonList.EnableWindow(FALSE);
        GetDlgItem(IDC_KIT_APPEAR_USER)->EnableWindow(FALSE);
        if (iCurrent < 0) {
            GetDlgItem(IDC_KIT_APPEAR_IMAGE_ONLY)->EnableWindow(FALSE);
            GetDlgItem(IDC_KIT_APPEAR_IMAGE_TEXT)->EnableWindow(FALSE);
        }
    }
    Check(IDC_KIT_APPEAR_USER, IDC_KIT_APPEAR_DEFAULT,
          m_bUserButton && !m_pButton->m_bLocked ? IDC_KIT_APPEAR_USER : IDC_KIT_APPEAR_DEFAULT);
    if (!m_bImage) {
        m_bText = TRUE;
        Check(IDC_KIT_APPEAR_IMAGE_ONLY, IDC_KIT_APPEAR_IMAGE_TEXT, IDC_KIT_APPEAR_TEXT_ONLY);
    } else {
        Check(IDC_KIT_APPEAR_IMAGE_ONLY, IDC_KIT_APPEAR_IMAGE_TEXT,
              m_bText ? IDC_KIT_APPEAR_IMAGE_TEXT : IDC_KIT_APPEAR_IMAGE_ONLY);
    }
    // The shortcut after a tab is kept apart.
    const int iTab = m_pButton->m_strText.Find('\t');
    m_strButtonText = iTab >= 0 ? m_pButton->m_strText.Left(iTab) : m_pButton->m_strText;
    m_strAccel = iTab >= 0 ? m_pButton->m_strText.Mid(iTab + 1) : CString();
    SetDlgItemText(IDC_KIT_APPEAR_TEXT, m_strButtonText);
    if (CFrameWnd* pFrame = GetParentFrame() ? GetParentFrame() : dynamic_cast<CFrameWnd*>(AfxGetMainWnd()))
        pFrame->GetMessageString(m_pButton->m_nID, m_strButtonDescr);
    SetDlgItemText(IDC_KIT_APPEAR_DESCRIPTION, m_strButtonDescr);
    if (m_bMenuMode) {
        GetDlgItem(IDC_KIT_APPEAR_IMAGE_ONLY)->EnableWindow(FALSE);
        if (iCurrent < 0) {
            GetDlgItem(IDC_KIT_APPEAR_TEXT_ONLY)->EnableWindow(FALSE);
            GetDlgItem(IDC_KIT_APPEAR_IMAGE_TEXT)->EnableWindow(FALSE);
        }
    }
    if (CWnd* pFrame = GetDlgItem(IDC_KIT_APPEAR_PREVIEW)) {
        CRect rect;
        pFrame->GetWindowRect(rect);
        ScreenToClient(rect);
        const CSize image = CKitToolBar::GetImageSize();
        m_rectDefaultImage = CRect(CPoint(rect.CenterPoint().x - image.cx / 2, rect.CenterPoint().y - image.cy / 2),
                                   image);
    }
    EnableControls();
    return TRUE;
}

void CButtonAppearanceDlg::EnableControls()
{
    const BOOL bLocked = m_pButton->m_bLocked;
    const BOOL bWritable = m_pImages && !m_pImages->IsReadOnly();
    GetDlgItem(IDC_KIT_APPEAR_TEXT)->EnableWindow(m_bText && !(m_bMenuMode && m_pUserTool));
    const BOOL bList = m_bImage && m_pImages && m_bUserButton && !m_bMenuMode && !bLocked;
    m_wndButtonList.EnableWindow(bList);
    GetDlgItem(IDC_KIT_APPEAR_NEW)->EnableWindow(bList && bWritable);
    GetDlgItem(IDC_KIT_APPEAR_EDIT)
        ->EnableWindow(m_bImage && m_pImages && m_iSelImage >= 0 && m_bUserButton && bWritable && !bLocked);
    GetDlgItem(IDC_KIT_APPEAR_USER)->EnableWindow(m_bImage && m_pImages && !m_bMenuMode && !bLocked);
    GetDlgItem(IDC_KIT_APPEAR_DEFAULT)
        ->EnableWindow(m_pUserTool || (m_bImage && HasDefaultImage() && !m_bMenuMode && !bLocked));
    InvalidateRect(m_rectDefaultImage);
}

void CButtonAppearanceDlg::OnImageOnly() { m_bImage = TRUE; m_bText = FALSE; EnableControls(); }
void CButtonAppearanceDlg::OnTextOnly() { m_bImage = FALSE; m_bText = TRUE; EnableControls(); }
void CButtonAppearanceDlg::OnImageAndText() { m_bImage = TRUE; m_bText = TRUE; EnableControls(); }

void CButtonAppearanceDlg::OnDefaultImage()
{
    m_bUserButton = FALSE;
    m_iSelImage = m_pButton->m_iImage;
    EnableControls();
}

void CButtonAppearanceDlg::OnUserImage()
{
    m_bUserButton = TRUE;
    m_iSelImage = -1;
    m_wndButtonList.SelectButton(-1);
    EnableControls();
}

void CButtonAppearanceDlg::OnImageList()
{
    CKitToolbarButton* pSel = m_wndButtonList.GetSelectedButton();
    m_iSelImage = pSel ? pSel->GetImage() : -1;
    GetDlgItem(IDC_KIT_APPEAR_EDIT)->EnableWindow(m_iSelImage >= 0 && m_pImages && !m_pImages->IsReadOnly());
}

BOOL CButtonAppearanceDlg::RunEditor(CBitmap& bitmap)
{
    CImageEditDlg dlg(&bitmap, this);
    return dlg.DoModal() == IDOK;
}

void CButtonAppearanceDlg::OnNewImage()
{
    if (!m_pImages)
        return;
    const CSize size = m_pImages->GetImageSize();
    CBitmap bitmap;
    if (!bitmap.Attach(NewBitmap(size)) || !bitmap.GetSafeHandle()) {
        AfxMessageBox(KitLoadText(IDS_KIT_CANNOT_CREATE_IMAGE, "Can't create a new image!"));
        return;
    }
    {
        CDC dc;
        dc.CreateCompatibleDC(nullptr);
        CBitmap* pOld = dc.SelectObject(&bitmap);
        dc.FillSolidRect(CRect(CPoint(0, 0), size), kitShared.colorFace);
        dc.SelectObject(pOld);
    }
    if (!RunEditor(bitmap))
        return;
    const int iImage = m_pImages->AddImage(HBITMAP(bitmap.GetSafeHandle()));
    if (iImage < 0) {
        AfxMessageBox(KitLoadText(IDS_KIT_CANNOT_CREATE_IMAGE, "Can't create a new image!"));
        return;
    }
    FillList();
    m_iSelImage = iImage;
    m_wndButtonList.SelectButton(iImage);
    EnableControls();
}

void CButtonAppearanceDlg::OnEditImage()
{
    if (!m_pImages || m_iSelImage < 0)
        return;
    const CSize size = m_pImages->GetImageSize();
    CBitmap bitmap;
    if (!bitmap.Attach(NewBitmap(size)) || !bitmap.GetSafeHandle())
        return;
    const COLORREF clrTransparent = m_pImages->GetTransparentColor();
    m_pImages->SetTransparentColor(RGB(192, 192, 192));
    {
        CDC dc;
        dc.CreateCompatibleDC(nullptr);
        CBitmap* pOld = dc.SelectObject(&bitmap);
        dc.FillSolidRect(CRect(CPoint(0, 0), size), RGB(192, 192, 192));
        CKitImageDrawBatch batch;
        if (m_pImages->PrepareDraw(batch)) {
            m_pImages->Draw(&dc, 0, 0, m_iSelImage);
            m_pImages->EndDraw(batch);
        }
        dc.SelectObject(pOld);
    }
    m_pImages->SetTransparentColor(clrTransparent);
    if (RunEditor(bitmap)) {
        m_pImages->UpdateImage(m_iSelImage, HBITMAP(bitmap.GetSafeHandle()));
        m_wndButtonList.Invalidate();
    }
}

void CButtonAppearanceDlg::OnPaint()
{
    CPaintDC dc(this);
    if (m_pUserTool) {
        m_pUserTool->DrawToolIcon(&dc, m_rectDefaultImage);
        return;
    }
    const int iImage = KitGetCmdImage(m_pButton->m_nID, FALSE);
    CKitImageStrip& strip = CKitToolBar::GetSharedImages();
    CKitImageDrawBatch batch;
    if (m_bImage && iImage >= 0 && strip.PrepareDraw(batch)) {
        strip.Draw(&dc, m_rectDefaultImage.left, m_rectDefaultImage.top, iImage);
        strip.EndDraw(batch);
    }
}

void CButtonAppearanceDlg::OnOK()
{
    GetDlgItemText(IDC_KIT_APPEAR_TEXT, m_strButtonText);
    const int iImage = m_bUserButton ? m_iSelImage : m_pUserTool ? 0 : KitGetCmdImage(m_pButton->m_nID, FALSE);
    if (m_bImage && iImage < 0) {
        AfxMessageBox(KitLoadText(IDS_KIT_SELECT_IMAGE, "You should select an image!"));
        m_wndButtonList.SetFocus();
        return;
    }
    if (m_bText && m_strButtonText.IsEmpty()) {
        AfxMessageBox(KitLoadText(IDS_KIT_ENTER_TEXT, "You should enter a text!"));
        GetDlgItem(IDC_KIT_APPEAR_TEXT)->SetFocus();
        return;
    }
    m_pButton->m_bText = m_bText;
    if (m_bMenuMode) {
        if (CKitCommandManager* pManager = KitGetCommandManager()) {
            CKitCommandList& list = pManager->GetCommandsWithoutImages();
            POSITION pos = list.Find(m_pButton->m_nID);
            if (!m_bImage && !pos)
                list.AddTail(m_pButton->m_nID);
            else if (m_bImage && pos)
                list.RemoveAt(pos);
        }
    } else {
        m_pButton->m_bImage = m_bImage;
    }
    m_pButton->m_bUserButton = m_bUserButton;
    m_pButton->SetImage(iImage);
    m_pButton->m_strText = m_strAccel.IsEmpty() ? m_strButtonText : m_strButtonText + "\t" + m_strAccel;
    CDialog::OnOK();
}
