// The paragraph's words and layout, its archive form, and the banner's
// painting.
#include "shell/BannerCtrl.h"

#include <algorithm>

IMPLEMENT_SERIAL(CParagraph, CObject, 1)

CParagraph::~CParagraph()
{
    m_Words.RemoveAll();
}

void CParagraph::SetText(const CString& strText)
{
    m_strText = strText;
    BuildWords();
}

// Line feeds become blanks, carriage returns go, and of a run of blanks only
// the first stays (a blank right after a line feed stays as well); the text
// is then cut after every blank.
void CParagraph::BuildWords()
{
    m_Words.RemoveAll();
    CString copy;
    bool afterBlank = false;
    for (int i = 0; i < m_strText.GetLength(); ++i) {
        char c = m_strText[i];
        if (c == '\r')
            continue;
        if (c == '\n') {
            copy += ' ';
            afterBlank = false;  // the blank that follows a line feed is kept
            continue;
        }
        if (c == ' ') {
            if (afterBlank)
                continue;
            afterBlank = true;
        } else {
            afterBlank = false;
        }
        copy += c;
    }
    int start = 0;
    for (int i = 0; i < copy.GetLength(); ++i) {
        if (copy[i] == ' ') {
            m_Words.AddTail(copy.Mid(start, i - start + 1));
            start = i + 1;
        }
    }
    if (start < copy.GetLength())
        m_Words.AddTail(copy.Mid(start));
}

void CParagraph::CreateTheFont()
{
    m_Font.DeleteObject();
    m_bFontCreated = m_Font.CreateFont(m_nFontHeight, 0, 0, 0, m_nFontWeight, 0, 0, 0, 0, 0, 0, 0, 0, m_strFontFace);
}

void CParagraph::SetFont(const CString& strFace, int nHeight, int bBold)
{
    m_strFontFace = strFace;
    m_nFontHeight = nHeight;
    m_nFontWeight = bBold == 1 ? FW_BOLD : FW_NORMAL;
    CreateTheFont();
}

void CParagraph::DrawLine(CDC* pDC, const CString& strLine, int y, int width)
{
    int x;
    switch (m_nAlignment) {
    case ALIGN_CENTER:
        x = (m_cx - width) / 2 + m_nLeft + 2;
        break;
    case ALIGN_RIGHT:
        x = m_cx + m_nLeft - width - 2;
        break;
    default:
        x = m_nLeft + 2;
        break;
    }
    pDC->TextOut(x, m_nTop + y, strLine);
}

void CParagraph::Draw(CDC* pDC)
{
    const int W = m_cx, H = m_cy;
    int x = 2, y = 2;
    CString line;
    const CSize ellipsis = pDC->GetTextExtent(CString("..."));
    auto fits = [&](CSize size) { return x + size.cx < W || y + 2 * size.cy < H; };

    POSITION pos = m_Words.GetHeadPosition();
    while (pos) {
        CString w = m_Words.GetNext(pos);
        CSize ew = pDC->GetTextExtent(w);
        if (pos) {
            CString n = m_Words.GetAt(pos);
            CSize en = pDC->GetTextExtent(n);
            if (!fits(CSize(ew.cx + en.cx, ew.cy))) {
                // The paragraph ends with w, if w and "..." still fit.
                if (fits(CSize(ew.cx + ellipsis.cx, ew.cy))) {
                    DrawLine(pDC, line + w + "...", y, x + ew.cx + ellipsis.cx);
                    return;
                }
                if (fits(ellipsis))
                    DrawLine(pDC, line + "...", y, x + ellipsis.cx);
                return;
            }
        }
        if (!fits(ew)) {
            if (fits(ellipsis))
                DrawLine(pDC, line + "...", y, x + ellipsis.cx);
            return;
        }
        if (x + ew.cx > W) {
            DrawLine(pDC, line, y, x);
            y += ew.cy;
            x = 2;
            line.Empty();
        }
        line += w;
        x += ew.cx;
    }
    if (!line.IsEmpty())
        DrawLine(pDC, line, y, x);
}

void CParagraph::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << m_nLeft << m_nTop << m_cx << m_cy;
        ar << m_strText << m_strFontFace;
        ar << WORD(m_nFontHeight) << WORD(m_nFontWeight);
    } else {
        WORD height = 0, weight = 0;
        ar >> m_nLeft >> m_nTop >> m_cx >> m_cy;
        ar >> m_strText >> m_strFontFace;
        ar >> height >> weight;
        m_nFontHeight = height;
        m_nFontWeight = weight;
        BuildWords();
        CreateTheFont();
    }
}

// -- the banner ------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CBannerCtrl, CStatic)
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

CBannerCtrl::CBannerCtrl()
{
    m_BoldFont.CreateFont(13, 0, 0, 0, FW_BOLD, 0, 0, 0, 0, 0, 0, 2, 6, "Tahoma");
    m_NormalFont.CreateFont(13, 0, 0, 0, FW_NORMAL, 0, 0, 0, 0, 0, 0, 2, 6, "Tahoma");
}

CBannerCtrl::~CBannerCtrl()
{
    if (m_hIcon)
        ::DestroyIcon(m_hIcon);
}

void CBannerCtrl::SetTitle(const CString& strTitle)
{
    m_strTitle = strTitle;
    if (GetSafeHwnd())
        Invalidate();
}

void CBannerCtrl::SetTitle(UINT nStringId)
{
    CString text;
    text.LoadString(nStringId);
    SetTitle(text);
}

void CBannerCtrl::SetText(const CString& strText)
{
    m_strText = strText;
    m_Paragraph.SetText(strText);
    if (GetSafeHwnd())
        Invalidate();
}

void CBannerCtrl::SetText(UINT nStringId)
{
    CString text;
    text.LoadString(nStringId);
    SetText(text);
}

void CBannerCtrl::SetIcon(UINT nIconId)
{
    if (m_hIcon)
        ::DestroyIcon(m_hIcon);
    m_hIcon = nullptr;
    if (nIconId)
        m_hIcon = ::LoadIcon(AfxGetResourceHandle(), MAKEINTRESOURCE(nIconId));
    if (GetSafeHwnd())
        Invalidate();
}

BOOL CBannerCtrl::OnEraseBkgnd(CDC*)
{
    return TRUE;
}

void CBannerCtrl::OnPaint()
{
    CPaintDC dc(this);
    CRect rc;
    GetClientRect(&rc);
    CRect frame(rc.left, rc.top, rc.right + 2, rc.bottom);
    dc.Draw3dRect(&frame, ::GetSysColor(COLOR_BTNHIGHLIGHT), ::GetSysColor(COLOR_BTNSHADOW));
    CRect inside(rc.left, rc.top, rc.right, rc.bottom - 1);
    dc.FillSolidRect(&inside, ::GetSysColor(COLOR_WINDOW));
    if (m_hIcon)
        dc.DrawIcon(5, 5, m_hIcon);

    int oldMode = dc.SetBkMode(TRANSPARENT);
    COLORREF oldColor = dc.SetTextColor(::GetSysColor(COLOR_WINDOWTEXT));
    CFont* oldFont = dc.SelectObject(&m_BoldFont);
    dc.TextOut(m_nLeftMargin + 2, m_nTopMargin, m_strTitle);
    dc.SelectObject(&m_NormalFont);
    // The text starts under the title and ends above the lower frame line,
    // so its last line that fits ends in "..." rather than being cut off.
    const int textTop = m_nTopMargin + 11;
    m_Paragraph.SetPosition(m_nLeftMargin, textTop);
    m_Paragraph.SetWidth(WORD(rc.Width() - m_nLeftMargin - 1));
    m_Paragraph.SetHeight(WORD(std::max(0, int(rc.Height()) - textTop - 1)));
    m_Paragraph.Draw(&dc);
    dc.SelectObject(oldFont);
    dc.SetTextColor(oldColor);
    dc.SetBkMode(oldMode);
}
