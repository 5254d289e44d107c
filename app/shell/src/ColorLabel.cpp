// The colour label: its setters, its painting (solid or gradient
// background, plain, 3-D or rotated text, blinking) and its link behaviour.
#include "shell/ColorLabel.h"

#include "win/Shell.h"

BEGIN_MESSAGE_MAP(CColorLabel, CStatic)
    ON_WM_PAINT()
    ON_WM_TIMER()
    ON_WM_SETCURSOR()
    ON_WM_LBUTTONDOWN()
    ON_WM_SYSCOLORCHANGE()
    ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

CColorLabel::CColorLabel() : m_crText(::GetSysColor(COLOR_WINDOWTEXT))
{
    m_brFace.CreateSolidBrush(::GetSysColor(COLOR_BTNFACE));
    m_lf.lfHeight = -12;
    m_lf.lfWeight = FW_NORMAL;
    lstrcpyn(m_lf.lfFaceName, "MS Shell Dlg", LF_FACESIZE);
    m_Font.CreateFontIndirect(&m_lf);
}

CColorLabel::~CColorLabel() = default;

void CColorLabel::PreSubclassWindow()
{
    CStatic::PreSubclassWindow();
    // Start from the font of the static it takes over.
    if (CFont* font = GetFont()) {
        LOGFONT lf{};
        if (font->GetLogFont(&lf)) {
            m_lf = lf;
            RecreateFont();
        }
    }
}

int CColorLabel::GradientBands(int width)
{
    if (width <= 0)
        return 0;
    return width < kMaxGradientBands ? width : kMaxGradientBands;
}

void CColorLabel::RecreateFont()
{
    m_Font.DeleteObject();
    m_Font.CreateFontIndirect(&m_lf);
    Repaint();
}

// The control and the part of the parent under it.
void CColorLabel::Repaint()
{
    if (!GetSafeHwnd())
        return;
    Invalidate();
    if (CWnd* parent = GetParent()) {
        CRect rc;
        GetWindowRect(&rc);
        parent->ScreenToClient(&rc);
        parent->InvalidateRect(&rc, TRUE);
    }
}

CColorLabel& CColorLabel::SetText(const CString& strText)
{
    if (GetSafeHwnd())
        SetWindowText(strText);
    Repaint();
    return *this;
}

CColorLabel& CColorLabel::SetTextColor(COLORREF crText)
{
    m_crText = crText;
    Repaint();
    return *this;
}

CColorLabel& CColorLabel::Set3DTextColor(COLORREF cr3D)
{
    m_cr3DText = cr3D;
    Repaint();
    return *this;
}

CColorLabel& CColorLabel::SetBackground(COLORREF crFirst, COLORREF crSecond, BOOL bGradient)
{
    m_crGradientFirst = crFirst;
    m_crGradientSecond = crSecond;
    m_bGradient = bGradient;
    if (!bGradient) {
        m_brBackground.DeleteObject();
        m_brBackground.CreateSolidBrush(crFirst);
    }
    Repaint();
    return *this;
}

CColorLabel& CColorLabel::SetFontBold(BOOL bBold)
{
    m_lf.lfWeight = bBold ? FW_BOLD : FW_NORMAL;
    RecreateFont();
    return *this;
}

CColorLabel& CColorLabel::SetFontItalic(BOOL bItalic)
{
    m_lf.lfItalic = BYTE(bItalic ? 1 : 0);
    RecreateFont();
    return *this;
}

CColorLabel& CColorLabel::SetFontUnderline(BOOL bUnderline)
{
    m_lf.lfUnderline = BYTE(bUnderline ? 1 : 0);
    RecreateFont();
    return *this;
}

CColorLabel& CColorLabel::SetFontName(const CString& strFace, BYTE nCharSet)
{
    lstrcpyn(m_lf.lfFaceName, strFace, LF_FACESIZE);
    m_lf.lfCharSet = nCharSet;
    RecreateFont();
    return *this;
}

CColorLabel& CColorLabel::SetFontSize(int nPoints)
{
    CFont sized;
    if (sized.CreatePointFont(nPoints * 10, m_lf.lfFaceName)) {
        LOGFONT lf{};
        sized.GetLogFont(&lf);
        m_lf.lfHeight = lf.lfHeight;
        m_lf.lfWidth = lf.lfWidth;
    }
    RecreateFont();
    return *this;
}

CColorLabel& CColorLabel::SetRotation(int nDegrees, BOOL bOn)
{
    m_lf.lfEscapement = m_lf.lfOrientation = nDegrees * 10;
    m_bRotation = bOn;
    RecreateFont();
    return *this;
}

CColorLabel& CColorLabel::SetSunken(BOOL bSunken)
{
    if (GetSafeHwnd())
        ModifyStyleEx(bSunken ? 0 : WS_EX_STATICEDGE, bSunken ? WS_EX_STATICEDGE : 0, SWP_DRAWFRAME);
    return *this;
}

CColorLabel& CColorLabel::SetBorder(BOOL bBorder)
{
    if (GetSafeHwnd())
        ModifyStyle(bBorder ? 0 : WS_BORDER, bBorder ? WS_BORDER : 0, SWP_DRAWFRAME);
    return *this;
}

CColorLabel& CColorLabel::SetTransparent(BOOL bTransparent)
{
    m_bTransparent = bTransparent;
    if (GetSafeHwnd() && bTransparent)
        ModifyStyleEx(0, WS_EX_TRANSPARENT);
    Repaint();
    return *this;
}

CColorLabel& CColorLabel::Set3DText(BOOL bOn, BOOL bDownRight)
{
    m_b3DText = bOn;
    m_b3DDownRight = bDownRight;
    Repaint();
    return *this;
}

CColorLabel& CColorLabel::SetLink(BOOL bLink, BOOL bNotifyParent)
{
    m_bLink = bLink;
    m_bNotifyParent = bNotifyParent;
    if (GetSafeHwnd())
        ModifyStyle(bLink ? 0 : SS_NOTIFY, bLink ? SS_NOTIFY : 0);
    return *this;
}

CColorLabel& CColorLabel::SetLinkCursor(HCURSOR hCursor)
{
    m_hLinkCursor = hCursor;
    return *this;
}

void CColorLabel::StopBlink()
{
    if (m_bTimer && GetSafeHwnd())
        KillTimer(kBlinkTimer);
    m_bTimer = FALSE;
}

CColorLabel& CColorLabel::FlashText(BOOL bOn)
{
    StopBlink();
    if (bOn) {
        m_nBlinkState = 0;
        if (GetSafeHwnd())
            m_bTimer = SetTimer(kBlinkTimer, kBlinkInterval, nullptr) != 0;
        m_nBlinkMode = BLINK_TEXT;
    } else {
        m_nBlinkMode = BLINK_NONE;
    }
    Repaint();
    return *this;
}

CColorLabel& CColorLabel::FlashBackground(BOOL bOn)
{
    StopBlink();
    if (bOn) {
        m_nBlinkState = 0;
        if (GetSafeHwnd())
            m_bTimer = SetTimer(kBlinkTimer, kBlinkInterval, nullptr) != 0;
        m_nBlinkMode = BLINK_BACKGROUND;
    }
    Repaint();
    return *this;
}

void CColorLabel::OnTimer(UINT_PTR nIDEvent)
{
    if (nIDEvent == kBlinkTimer) {
        m_nBlinkState = m_nBlinkState ? 0 : 1;
        Repaint();
        return;
    }
    CStatic::OnTimer(nIDEvent);
}

BOOL CColorLabel::OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message)
{
    if (m_hLinkCursor) {
        ::SetCursor(m_hLinkCursor);
        return TRUE;
    }
    return CStatic::OnSetCursor(pWnd, nHitTest, message);
}

void CColorLabel::OnLButtonDown(UINT nFlags, CPoint point)
{
    if (m_bLink) {
        if (m_bNotifyParent) {
            NMHDR hdr{};
            hdr.hwndFrom = m_hWnd;
            hdr.idFrom = UINT_PTR(GetDlgCtrlID());
            hdr.code = NM_COLORLABEL_CLICK;
            if (CWnd* parent = GetParent())
                parent->SendMessage(WM_NOTIFY, WPARAM(hdr.idFrom), LPARAM(&hdr));
        } else {
            CString text;
            GetWindowText(text);
            ::ShellExecute(nullptr, "open", text, nullptr, nullptr, SW_SHOWNORMAL);
        }
    }
    CStatic::OnLButtonDown(nFlags, point);
}

void CColorLabel::OnSysColorChange()
{
    CStatic::OnSysColorChange();
    m_brFace.DeleteObject();
    m_brFace.CreateSolidBrush(::GetSysColor(COLOR_BTNFACE));
}

BOOL CColorLabel::OnEraseBkgnd(CDC*)
{
    return TRUE;  // the painting covers the whole control
}

void CColorLabel::PaintBackground(CDC& dc, const CRect& rc)
{
    if (!m_bGradient) {
        CBrush* brush = m_brBackground.GetSafeHandle() ? &m_brBackground : &m_brFace;
        if (m_nBlinkMode == BLINK_BACKGROUND && m_nBlinkState)
            brush = &m_brFace;  // the background blinks between its colour and the face
        dc.FillRect(&rc, brush);
        return;
    }
    const int bands = GradientBands(rc.Width());
    if (bands == 0)
        return;
    // Each channel steps in 8.8 fixed point from the first colour to the second.
    const int r0 = GetRValue(m_crGradientFirst) << 8, g0 = GetGValue(m_crGradientFirst) << 8,
              b0 = GetBValue(m_crGradientFirst) << 8;
    const int dr = ((GetRValue(m_crGradientSecond) << 8) - r0) / bands;
    const int dg = ((GetGValue(m_crGradientSecond) << 8) - g0) / bands;
    const int db = ((GetBValue(m_crGradientSecond) << 8) - b0) / bands;
    for (int i = 0; i < bands; ++i) {
        CRect band(rc.left + rc.Width() * i / bands, rc.top, rc.left + rc.Width() * (i + 1) / bands, rc.bottom);
        if (i == bands - 1)
            band.right = rc.right;
        dc.FillSolidRect(&band, RGB((r0 + dr * i) >> 8, (g0 + dg * i) >> 8, (b0 + db * i) >> 8));
    }
}

void CColorLabel::OnPaint()
{
    CPaintDC paint(this);
    CRect rc;
    GetClientRect(&rc);
    CString text;
    GetWindowText(text);

    CDC mem;
    CBitmap bitmap;
    CDC* dc = &paint;
    CBitmap* oldBitmap = nullptr;
    if (!m_bTransparent && mem.CreateCompatibleDC(&paint) &&
        bitmap.CreateCompatibleBitmap(&paint, rc.Width(), rc.Height())) {
        oldBitmap = mem.SelectObject(&bitmap);
        dc = &mem;
    }
    dc->SetBkMode(TRANSPARENT);
    CFont* oldFont = dc->SelectObject(&m_Font);
    if (!m_bTransparent)
        PaintBackground(*dc, rc);

    COLORREF textColor = m_crText;
    if (m_nBlinkMode == BLINK_TEXT && m_nBlinkState == 0) {
        LOGBRUSH lb{};
        CBrush& bg = m_brBackground.GetSafeHandle() ? m_brBackground : m_brFace;
        bg.GetLogBrush(&lb);
        textColor = lb.lbColor;
    }
    dc->SetTextColor(textColor);

    const DWORD style = GetStyle();
    UINT format;
    switch (style & SS_TYPEMASK) {
    case SS_CENTER:
        format = DT_CENTER | DT_WORDBREAK;
        break;
    case SS_RIGHT:
        format = DT_RIGHT | DT_WORDBREAK;
        break;
    case SS_LEFTNOWORDWRAP:
        format = DT_LEFT;
        break;
    default:
        format = DT_LEFT | DT_WORDBREAK;
        break;
    }
    if (style & SS_CENTERIMAGE) {
        format = DT_CENTER;
        if (text.Find("\r\n") < 0)
            format |= DT_VCENTER | DT_SINGLELINE;
    }

    if (!m_bRotation) {
        CRect r = rc;
        dc->DrawText(text, &r, format);
        if (m_b3DText) {
            dc->SetTextColor(m_cr3DText);
            r.OffsetRect(m_b3DDownRight ? 1 : -1, m_b3DDownRight ? 1 : -1);
            dc->DrawText(text, &r, format);
        }
    } else {
        UINT oldAlign = dc->SetTextAlign(TA_BASELINE | TA_CENTER);
        CPoint oldOrg = dc->SetViewportOrg(rc.Width() / 2, rc.Height() / 2);
        dc->TextOut(0, 0, text);
        dc->SetViewportOrg(oldOrg);
        dc->SetTextAlign(oldAlign);
    }
    dc->SelectObject(oldFont);
    if (dc == &mem) {
        paint.BitBlt(0, 0, rc.Width(), rc.Height(), &mem, 0, 0, SRCCOPY);
        mem.SelectObject(oldBitmap);
    }
}
