#include "kit/ImageEdit.h"

#include "PageSupport.h"

#include "kit/ImageStrip.h"
#include "kit/SharedResources.h"
#include "kit/ToolbarButton.h"
#include "kit/ToolkitResources.h"

#include <algorithm>

IMPLEMENT_DYNAMIC(CImageEditCtrl, CButton)
IMPLEMENT_DYNAMIC(CImageEditDlg, CDialog)

namespace {

// The bitmap selected into a memory DC for as long as the object lives.
class BitmapDC {
public:
    explicit BitmapDC(CBitmap* pBitmap)
    {
        m_dc.CreateCompatibleDC(nullptr);
        m_pOld = m_dc.SelectObject(pBitmap);
    }
    ~BitmapDC() { m_dc.SelectObject(m_pOld); }
    CDC* operator->() { return &m_dc; }
    CDC& dc() { return m_dc; }

private:
    CDC m_dc;
    CBitmap* m_pOld = nullptr;
};

CSize BitmapSize(CBitmap* pBitmap)
{
    BITMAP bm{};
    if (!pBitmap || !pBitmap->GetSafeHandle() || !pBitmap->GetBitmap(&bm))
        return CSize(0, 0);
    return CSize(bm.bmWidth, bm.bmHeight);
}

struct ToolCommand {
    UINT nID;
    int nTool;
    const char* label;
};
constexpr ToolCommand kTools[] = {
    {ID_KIT_IMAGE_PENCIL, CImageEditCtrl::Pencil, "Pencil"}, {ID_KIT_IMAGE_FILL, CImageEditCtrl::Fill, "Fill"},
    {ID_KIT_IMAGE_PICK, CImageEditCtrl::PickColor, "Pick"},  {ID_KIT_IMAGE_LINE, CImageEditCtrl::Line, "Line"},
    {ID_KIT_IMAGE_RECT, CImageEditCtrl::Rectangle, "Rect"},  {ID_KIT_IMAGE_ELLIPSE, CImageEditCtrl::Ellipse, "Ellipse"},
};

} // namespace

// -- the pixel grid -------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CImageEditCtrl, CButton)
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONDBLCLK()
    ON_WM_MOUSEMOVE()
    ON_WM_LBUTTONUP()
    ON_WM_SETCURSOR()
    ON_WM_CANCELMODE()
    ON_WM_SIZE()
END_MESSAGE_MAP()

CImageEditCtrl::CImageEditCtrl() = default;
CImageEditCtrl::~CImageEditCtrl() = default;

void CImageEditCtrl::SetBitmap(CBitmap* pBitmap)
{
    m_pBitmap = pBitmap;
    m_sizeImage = BitmapSize(pBitmap);
    CRect rect;
    if (GetSafeHwnd())
        GetClientRect(rect);
    m_nCellWidth = m_sizeImage.cx > 0 ? (rect.Width() - 2) / m_sizeImage.cx : 0;
    m_nCellHeight = m_sizeImage.cy > 0 ? (rect.Height() - 2) / m_sizeImage.cy : 0;
    if (GetSafeHwnd())
        Invalidate();
}

void CImageEditCtrl::OnSize(UINT nType, int cx, int cy)
{
    CButton::OnSize(nType, cx, cy);
    SetBitmap(m_pBitmap);
}

void CImageEditCtrl::SetColor(COLORREF color) { m_colorPen = color; }

CPoint CImageEditCtrl::PixelFromPoint(CPoint point) const
{
    if (m_nCellWidth <= 0 || m_nCellHeight <= 0)
        return CPoint(0, 0);
    const int x = std::clamp(int((point.x - 1) / m_nCellWidth), 0, std::max(0, int(m_sizeImage.cx) - 1));
    const int y = std::clamp(int((point.y - 1) / m_nCellHeight), 0, std::max(0, int(m_sizeImage.cy) - 1));
    return CPoint(x, y);
}

CPoint CImageEditCtrl::CellCentre(CPoint pixel) const
{
    return CPoint(pixel.x * m_nCellWidth + 1 + m_nCellWidth / 2, pixel.y * m_nCellHeight + 1 + m_nCellHeight / 2);
}

void CImageEditCtrl::Changed()
{
    if (GetSafeHwnd())
        Invalidate();
    if (CWnd* pParent = GetSafeHwnd() ? GetParent() : nullptr; pParent && !m_rectPicture.IsRectEmpty())
        pParent->InvalidateRect(m_rectPicture);
}

void CImageEditCtrl::PaintPixel(CPoint pixel)
{
    if (!m_pBitmap)
        return;
    BitmapDC dc(m_pBitmap);
    dc->SetPixel(pixel.x, pixel.y, CKitImageStrip::MapToSysColor(m_colorPen));
    Changed();
}

void CImageEditCtrl::DrawRubberBand()
{
    if (m_ptStart == m_ptEnd || m_ptStart.x < 0)
        return;
    CClientDC dc(this);
    CRect rectGrid(1, 1, 1 + m_sizeImage.cx * m_nCellWidth, 1 + m_sizeImage.cy * m_nCellHeight);
    CRgn rgn;
    rgn.CreateRectRgnIndirect(rectGrid);
    dc.SelectClipRgn(&rgn);
    const int nOldRop = dc.SetROP2(R2_NOT);
    CPen pen(PS_SOLID, std::max(1, int(std::min(m_nCellWidth, m_nCellHeight))), kitShared.colorText);
    CPen* pOldPen = dc.SelectObject(&pen);
    CGdiObject* pOldBrush = dc.SelectStockObject(NULL_BRUSH);
    const CPoint a = CellCentre(m_ptStart), b = CellCentre(m_ptEnd);
    switch (m_nTool) {
    case Line: dc.MoveTo(a); dc.LineTo(b); break;
    case Rectangle: dc.Rectangle(CRect(a, b)); break;
    case Ellipse: dc.Ellipse(CRect(a, b)); break;
    default: break;
    }
    dc.SelectObject(pOldPen);
    if (pOldBrush)
        dc.SelectObject(pOldBrush);
    dc.SetROP2(nOldRop);
    dc.SelectClipRgn(nullptr);
}

void CImageEditCtrl::OnLButtonDown(UINT, CPoint point)
{
    if (!m_pBitmap || m_sizeImage.cx == 0)
        return;
    const CPoint pixel = PixelFromPoint(point);
    if (m_nTool == Pencil)
        PaintPixel(pixel);
    m_ptStart = m_ptEnd = pixel;
    m_bTracking = TRUE;
    SetCapture();
}

// A quick second click on the grid is one more stroke.
void CImageEditCtrl::OnLButtonDblClk(UINT nFlags, CPoint point) { OnLButtonDown(nFlags, point); }

void CImageEditCtrl::OnMouseMove(UINT nFlags, CPoint point)
{
    if (!m_bTracking || !(nFlags & MK_LBUTTON))
        return;
    CRect rect;
    GetClientRect(rect);
    point.x = std::clamp(int(point.x), int(rect.left), int(rect.right) - 1);
    point.y = std::clamp(int(point.y), int(rect.top), int(rect.bottom) - 1);
    const CPoint pixel = PixelFromPoint(point);
    if (m_nTool == Pencil) {
        PaintPixel(pixel);
        return;
    }
    if (m_nTool == Line || m_nTool == Rectangle || m_nTool == Ellipse) {
        DrawRubberBand();
        m_ptEnd = pixel;
        DrawRubberBand();
    }
}

void CImageEditCtrl::OnLButtonUp(UINT, CPoint point)
{
    if (!m_bTracking)
        return;
    m_bTracking = FALSE;
    if (GetCapture() == this)
        ::ReleaseCapture();
    Finish(PixelFromPoint(point));
}

void CImageEditCtrl::Finish(CPoint pixel)
{
    if (m_nTool == Line || m_nTool == Rectangle || m_nTool == Ellipse)
        m_ptEnd = pixel;
    CPoint start = m_ptStart, end = m_ptEnd;
    m_ptStart = m_ptEnd = CPoint(-1, -1);
    const BOOL bSame = start == end;
    if (m_nTool == Rectangle || m_nTool == Ellipse) {
        // The end becomes exclusive: the larger coordinate grows by one.
        if (start.x != end.x)
            (start.x > end.x ? start.x : end.x) += 1;
        if (start.y != end.y)
            (start.y > end.y ? start.y : end.y) += 1;
    }
    BitmapDC dc(m_pBitmap);
    const COLORREF ink = CKitImageStrip::MapToSysColor(m_colorPen);
    CPen pen(PS_SOLID, 1, ink);
    CPen* pOldPen = dc->SelectObject(&pen);
    switch (m_nTool) {
    case Pencil: dc->SetPixel(pixel.x, pixel.y, ink); break;
    case Fill: {
        CBrush brush(ink);
        CBrush* pOldBrush = dc->SelectObject(&brush);
        dc->ExtFloodFill(pixel.x, pixel.y, dc->GetPixel(pixel.x, pixel.y), FLOODFILLSURFACE);
        dc->SelectObject(pOldBrush);
        break;
    }
    case Line:
        if (!bSame) {
            dc->MoveTo(start);
            dc->LineTo(end);
        }
        dc->SetPixel(end.x, end.y, ink);
        break;
    case Rectangle:
    case Ellipse:
        if (bSame) {
            dc->SetPixel(start.x, start.y, ink);
        } else {
            CRect rect(start, end);
            rect.NormalizeRect();
            CGdiObject* pOldBrush = dc->SelectStockObject(NULL_BRUSH);
            if (m_nTool == Rectangle)
                dc->Rectangle(rect);
            else
                dc->Ellipse(rect);
            if (pOldBrush)
                dc->SelectObject(pOldBrush);
        }
        break;
    case PickColor: {
        const COLORREF color = CKitImageStrip::MapFromSysColor(dc->GetPixel(pixel.x, pixel.y));
        dc->SelectObject(pOldPen);
        if (m_pParentDlg)
            m_pParentDlg->SetColor(color);
        else
            SetColor(color);
        Changed();
        return;
    }
    default: break;
    }
    dc->SelectObject(pOldPen);
    Changed();
}

BOOL CImageEditCtrl::OnSetCursor(CWnd*, UINT, UINT)
{
    ::SetCursor(::LoadCursor(nullptr, m_nTool == PickColor ? IDC_HAND : IDC_CROSS));
    return TRUE;
}

void CImageEditCtrl::OnCancelMode()
{
    CButton::OnCancelMode();
    m_bTracking = FALSE;
    if (GetCapture() == this)
        ::ReleaseCapture();
}

void CImageEditCtrl::DrawItem(LPDRAWITEMSTRUCT lpDIS)
{
    CDC* pDC = CDC::FromHandle(lpDIS->hDC);
    CRect rectClient;
    GetClientRect(rectClient);
    pDC->FillSolidRect(rectClient, kitShared.colorFace);
    if (!m_pBitmap || m_nCellWidth <= 0 || m_nCellHeight <= 0)
        return;
    CRect rectGrid(1, 1, 1 + m_sizeImage.cx * m_nCellWidth, 1 + m_sizeImage.cy * m_nCellHeight);
    CRect rectFrame = rectGrid;
    rectFrame.InflateRect(1, 1);
    pDC->Draw3dRect(rectFrame, kitShared.colorDarkShadow, kitShared.colorHighlight);
    for (int x = 1; x < m_sizeImage.cx; ++x)
        pDC->FillSolidRect(rectGrid.left + x * m_nCellWidth, rectGrid.top, 1, rectGrid.Height(), kitShared.colorShadow);
    for (int y = 1; y < m_sizeImage.cy; ++y)
        pDC->FillSolidRect(rectGrid.left, rectGrid.top + y * m_nCellHeight, rectGrid.Width(), 1, kitShared.colorShadow);
    BitmapDC dc(m_pBitmap);
    for (int y = 0; y < m_sizeImage.cy; ++y)
        for (int x = 0; x < m_sizeImage.cx; ++x) {
            const COLORREF color = CKitImageStrip::MapFromSysColor(dc->GetPixel(x, y));
            if (color == COLORREF(-1))
                continue;
            CRect cell(rectGrid.left + x * m_nCellWidth, rectGrid.top + y * m_nCellHeight,
                       rectGrid.left + (x + 1) * m_nCellWidth, rectGrid.top + (y + 1) * m_nCellHeight);
            cell.DeflateRect(1, 1, 0, 0);
            pDC->FillSolidRect(cell, color);
        }
}

// -- the dialog -----------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CImageEditDlg, CDialog)
    ON_WM_PAINT()
    ON_COMMAND(IDC_KIT_IMAGE_COLORS, OnColors)
    ON_MESSAGE(WM_KICKIDLE, OnKickIdle)
END_MESSAGE_MAP()

CImageEditDlg::CImageEditDlg(CBitmap* pBitmap, CWnd* pParent, int nBitsPixel)
    : m_pBitmap(pBitmap), m_nBitsPixel(nBitsPixel)
{
    InitModalIndirect(KitLoadTemplate(IDD_KIT_IMAGE_EDIT), pParent);
    m_sizeImage = BitmapSize(pBitmap);
    if (m_nBitsPixel == -1 && pBitmap && pBitmap->GetSafeHandle()) {
        BITMAP bm{};
        pBitmap->GetBitmap(&bm);
        m_nBitsPixel = bm.bmBitsPixel;
    }
}

CImageEditDlg::~CImageEditDlg() = default;

BOOL CImageEditDlg::CreateModeless(CWnd* pParentWnd)
{
    LPCDLGTEMPLATE t = KitLoadTemplate(IDD_KIT_IMAGE_EDIT);
    return t && CreateIndirect(t, pParentWnd);
}

BOOL CImageEditDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_wndLargeDrawArea.SubclassDlgItem(IDC_KIT_IMAGE_DRAW, this);
    m_wndLargeDrawArea.SetParentDialog(this);
    m_wndLargeDrawArea.SetBitmap(m_pBitmap);

    auto placeholder = [this](UINT nID) {
        CRect rect;
        if (CWnd* pWnd = GetDlgItem(int(nID))) {
            pWnd->GetWindowRect(rect);
            ScreenToClient(rect);
            pWnd->ShowWindow(SW_HIDE);
        }
        return rect;
    };

    // The tool palette, three buttons wide.
    CRect rectTools = placeholder(IDC_KIT_IMAGE_TOOLS);
    rectTools.DeflateRect(2, 2);
    if (m_wndToolbar.Create(this, WS_CHILD | WS_VISIBLE | CBRS_TOP | CBRS_TOOLTIPS | CBRS_FLYBY, AFX_IDW_TOOLBAR)) {
        for (const ToolCommand& t : kTools) {
            CKitToolbarButton button(t.nID, -1, t.label, FALSE, TRUE);
            button.m_bText = TRUE;
            button.m_bImage = FALSE;
            m_wndToolbar.InsertButton(button);
        }
        m_wndToolbar.InsertSeparator();
        for (const auto& [nID, label] : {std::pair<UINT, const char*>{ID_KIT_IMAGE_COPY, "Copy"},
                                         {ID_KIT_IMAGE_PASTE, "Paste"}, {ID_KIT_IMAGE_CLEAR, "Clear"}}) {
            CKitToolbarButton button(nID, -1, label, FALSE, TRUE);
            button.m_bText = TRUE;
            button.m_bImage = FALSE;
            m_wndToolbar.InsertButton(button);
        }
        m_wndToolbar.m_dwStyle &= ~(CBRS_BORDER_ANY | CBRS_GRIPPER);
        m_wndToolbar.SetOwner(this);
        m_wndToolbar.MoveWindow(rectTools);
        m_wndToolbar.AdjustLayout();
    }

    // The colour palette: 16 colours for a shallow image, else the default 20.
    CPalette* pPalette = nullptr;
    if (m_nBitsPixel > 0 && m_nBitsPixel <= 8) {
        PALETTEENTRY entries[20] = {};
        ::GetPaletteEntries(HPALETTE(::GetStockObject(DEFAULT_PALETTE)), 0, 20, entries);
        std::vector<BYTE> buf(sizeof(LOGPALETTE) + sizeof(PALETTEENTRY) * 16);
        auto* pLog = reinterpret_cast<LOGPALETTE*>(buf.data());
        pLog->palVersion = 0x300;
        pLog->palNumEntries = 16;
        int n = 0;
        for (int i = 0; i < 20; ++i)
            if (i < 8 || i > 11)
                pLog->palPalEntry[n++] = entries[i];
        m_palette.CreatePalette(pLog);
        pPalette = &m_palette;
    }
    const CRect rectColors = placeholder(IDC_KIT_IMAGE_COLORS);
    m_wndPalette.CreateControl(this, rectColors, IDC_KIT_IMAGE_COLORS, 4, pPalette);
    m_wndPalette.EnableCustomize(TRUE);
    m_wndPalette.SetColor(RGB(0, 0, 0));

    m_rectPreviewImage = placeholder(IDC_KIT_IMAGE_PREVIEW);
    m_wndLargeDrawArea.SetPictureRect(m_rectPreviewImage);
    return TRUE;
}

int CImageEditDlg::ToolOfCommand(UINT nID) const
{
    for (const ToolCommand& t : kTools)
        if (t.nID == nID)
            return t.nTool;
    return -1;
}

BOOL CImageEditDlg::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    const int nTool = ToolOfCommand(nID);
    const BOOL bCommand = nID == ID_KIT_IMAGE_COPY || nID == ID_KIT_IMAGE_PASTE || nID == ID_KIT_IMAGE_CLEAR;
    if (nTool >= 0 || bCommand) {
        if (nCode == CN_UPDATE_COMMAND_UI) {
            auto* pCmdUI = static_cast<CCmdUI*>(pExtra);
            if (nTool >= 0)
                pCmdUI->SetCheck(m_wndLargeDrawArea.GetTool() == nTool);
            if (nID == ID_KIT_IMAGE_PASTE)
                pCmdUI->Enable(::IsClipboardFormatAvailable(CF_BITMAP));
            else
                pCmdUI->Enable(TRUE);
            return TRUE;
        }
        if (nCode == CN_COMMAND) {
            if (pHandlerInfo)
                return TRUE;
            if (nTool >= 0)
                m_wndLargeDrawArea.SetTool(nTool);
            else if (nID == ID_KIT_IMAGE_COPY)
                CopyImage();
            else if (nID == ID_KIT_IMAGE_PASTE)
                PasteImage();
            else
                ClearImage();
            return TRUE;
        }
    }
    return CDialog::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

LRESULT CImageEditDlg::OnKickIdle(WPARAM, LPARAM)
{
    if (m_wndToolbar.GetSafeHwnd())
        m_wndToolbar.OnUpdateCmdUI(reinterpret_cast<CFrameWnd*>(this), TRUE);
    return 0;
}

void CImageEditDlg::OnColors() { m_wndLargeDrawArea.SetColor(m_wndPalette.GetColor()); }

void CImageEditDlg::SetColor(COLORREF color)
{
    if (m_wndPalette.GetSafeHwnd())
        m_wndPalette.SetColor(color);
    m_wndLargeDrawArea.SetColor(color);
    m_wndLargeDrawArea.SetTool(CImageEditCtrl::Pencil);
}

void CImageEditDlg::Refresh()
{
    if (GetSafeHwnd())
        InvalidateRect(m_rectPreviewImage);
    if (m_wndLargeDrawArea.GetSafeHwnd())
        m_wndLargeDrawArea.Invalidate();
}

void CImageEditDlg::OnPaint()
{
    CPaintDC dc(this);
    if (!m_pBitmap)
        return;
    CRect frame = m_rectPreviewImage;
    frame.InflateRect(1, 1);
    dc.Draw3dRect(frame, kitShared.colorHighlight, kitShared.colorShadow);
    BitmapDC src(m_pBitmap);
    dc.BitBlt(m_rectPreviewImage.left, m_rectPreviewImage.top, m_sizeImage.cx, m_sizeImage.cy, &src.dc(), 0, 0,
              SRCCOPY);
}

void CImageEditDlg::ClearImage()
{
    if (!m_pBitmap)
        return;
    BitmapDC dc(m_pBitmap);
    dc->FillRect(CRect(CPoint(0, 0), m_sizeImage), &kitShared.brushFace);
    Refresh();
}

BOOL CImageEditDlg::CopyImage()
{
    BOOL bOk = FALSE;
    if (m_pBitmap) {
        CDC dcScreen;
        dcScreen.CreateCompatibleDC(nullptr);
        CBitmap copy;
        HDC hScreen = ::GetDC(nullptr);
        const BOOL bMade = copy.Attach(::CreateCompatibleBitmap(hScreen, m_sizeImage.cx, m_sizeImage.cy));
        ::ReleaseDC(nullptr, hScreen);
        if (bMade && copy.GetSafeHandle()) {
            {
                BitmapDC src(m_pBitmap);
                BitmapDC dst(&copy);
                dst->BitBlt(0, 0, m_sizeImage.cx, m_sizeImage.cy, &src.dc(), 0, 0, SRCCOPY);
            }
            if (OpenClipboard()) {
                if (::EmptyClipboard() && ::SetClipboardData(CF_BITMAP, copy.GetSafeHandle())) {
                    copy.Detach();  // the clipboard owns it now
                    bOk = TRUE;
                }
                ::CloseClipboard();
            }
        }
    }
    if (!bOk)
        AfxMessageBox(KitLoadText(IDS_KIT_CANNOT_COPY_IMAGE, "Can't copy bitmap image into the clipboard!"));
    return bOk;
}

BOOL CImageEditDlg::PasteImage()
{
    BOOL bOk = FALSE;
    if (m_pBitmap && OpenClipboard()) {
        HBITMAP hClip = HBITMAP(::GetClipboardData(CF_BITMAP));
        CBitmap* pClip = hClip ? CBitmap::FromHandle(hClip) : nullptr;
        const CSize sizeClip = BitmapSize(pClip);
        // The new image is made apart and copied in only when complete.
        CBitmap composed;
        HDC hScreen = ::GetDC(nullptr);
        composed.Attach(::CreateCompatibleBitmap(hScreen, m_sizeImage.cx, m_sizeImage.cy));
        ::ReleaseDC(nullptr, hScreen);
        if (pClip && sizeClip.cx > 0 && composed.GetSafeHandle()) {
            BitmapDC dst(&composed);
            dst->FillRect(CRect(CPoint(0, 0), m_sizeImage), &kitShared.brushFace);
            const int x = std::max(int((m_sizeImage.cx - sizeClip.cx) / 2), 0);
            const int y = std::max(int((m_sizeImage.cy - sizeClip.cy) / 2), 0);
            BitmapDC src(pClip);
            bOk = dst->BitBlt(x, y, std::min(sizeClip.cx, m_sizeImage.cx), std::min(sizeClip.cy, m_sizeImage.cy),
                              &src.dc(), 0, 0, SRCCOPY);
        }
        ::CloseClipboard();
        if (bOk) {
            BitmapDC src(&composed);
            BitmapDC dst(m_pBitmap);
            bOk = dst->BitBlt(0, 0, m_sizeImage.cx, m_sizeImage.cy, &src.dc(), 0, 0, SRCCOPY);
        }
    }
    if (!bOk)
        AfxMessageBox(KitLoadText(IDS_KIT_CANNOT_PASTE_IMAGE, "Can't paste bitmap image from the clipboard!"));
    Refresh();
    return bOk;
}
