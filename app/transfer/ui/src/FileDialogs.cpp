// The line sample and column picker of fixed-width files, and the file and
// folder dialogs of the wizards.
#include "transfer/FileDialogs.h"

#include "TransferIds.h"

#include "base/Exception.h"
#include "mfc/WinApp.h"
#include "win/Shell.h"

#include <algorithm>
#include <cstdio>

namespace {

constexpr int kMaxSampleLines = 500;
constexpr char kPickerClass[] = "MFCFixedWidthColsFileCtrl";

void AddSampleLine(CTextSample& sample, std::string line)
{
    line.erase(std::remove_if(line.begin(), line.end(), [](char c) { return c == '\n' || c == '\x1a'; }),
               line.end());
    sample.m_Lines.Add(CString(line.c_str()));
    ++sample.m_nLineCount;
    sample.m_nMaxLineLength = std::max(sample.m_nMaxLineLength, CTextSample::ExpandTabs(line.c_str()).GetLength());
}

} // namespace

// -- CTextSample ------------------------------------------------------------------------

CString CTextSample::ExpandTabs(const CString& strLine)
{
    std::string out;
    int column = 0;
    for (const char c : std::string(strLine.GetString())) {
        if (c == '\t') {
            const int spaces = 8 - column % 8;
            out.append(size_t(spaces), ' ');
            column += spaces;
        } else {
            out += c;
            // Columns count characters: a UTF-8 continuation byte adds none.
            if ((static_cast<unsigned char>(c) & 0xC0) != 0x80)
                ++column;
        }
    }
    return CString(out.c_str());
}

BOOL CTextSample::Load(const CString& strFileName, BOOL bExpandTabs)
{
    m_bExpandTabs = bExpandTabs;
    m_strFileName = strFileName;
    m_Lines.RemoveAll();
    m_Pieces.clear();
    m_nLineCount = -1;
    m_nMaxLineLength = 0;
    m_nColumnCount = 0;
    std::FILE* file = std::fopen(strFileName.GetString(), "rb");
    if (!file)
        return FALSE;
    m_nLineCount = 0;
    std::string line;
    int c;
    bool pending = false;
    while (m_nLineCount < kMaxSampleLines && (c = std::fgetc(file)) != EOF) {
        pending = true;
        if (c == '\n' || c == '\r') {
            // A carriage return ends a line as a line feed does; CR LF is one end.
            if (c == '\r') {
                const int next = std::fgetc(file);
                if (next != '\n' && next != EOF)
                    std::ungetc(next, file);
            }
            AddSampleLine(*this, line);
            line.clear();
            pending = false;
            continue;
        }
        line += char(c);
    }
    if (pending && m_nLineCount < kMaxSampleLines)
        AddSampleLine(*this, line);
    std::fclose(file);
    m_Pieces.resize(size_t(m_nLineCount));
    return TRUE;
}

CString CTextSample::GetLine(int nLine) const
{
    if (nLine < 0 || nLine >= m_Lines.GetSize())
        return CString();
    return (m_bExpandTabs ? ExpandTabs(m_Lines[nLine]) : m_Lines[nLine]) + "\r\n";
}

// -- CFixedWidthColsFileCtrl --------------------------------------------------------------

BEGIN_MESSAGE_MAP(CFixedWidthColsFileCtrl, CWnd)
    ON_WM_PAINT()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONDBLCLK()
    ON_WM_HSCROLL()
    ON_WM_VSCROLL()
    ON_WM_MOUSEWHEEL()
END_MESSAGE_MAP()

CFixedWidthColsFileCtrl::CFixedWidthColsFileCtrl()
{
    WNDCLASS wc{};
    if (!GetClassInfo(AfxGetInstanceHandle(), kPickerClass, &wc)) {
        wc.style = CS_HREDRAW | CS_VREDRAW | CS_DBLCLKS;
        wc.lpfnWndProc = ::DefWindowProc;
        wc.hInstance = AfxGetInstanceHandle();
        wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
        wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
        wc.lpszClassName = kPickerClass;
        if (!AfxRegisterClass(&wc))
            AfxThrowResourceException();
    }
}

CFixedWidthColsFileCtrl::~CFixedWidthColsFileCtrl()
{
    if (m_hFont)
        DeleteObject(m_hFont);
}

BOOL CFixedWidthColsFileCtrl::Attach(CWnd* pParent, UINT nID)
{
    if (!SubclassDlgItem(nID, pParent))
        return FALSE;
    ModifyStyle(0, WS_VSCROLL | WS_HSCROLL, SWP_FRAMECHANGED);
    ModifyStyleEx(0, WS_EX_CLIENTEDGE, SWP_FRAMECHANGED);
    if (!m_hFont) {
        HDC dc = ::GetDC(m_hWnd);
        const int height = -MulDiv(8, GetDeviceCaps(dc, LOGPIXELSY), 72);
        ::ReleaseDC(m_hWnd, dc);
        m_hFont = CreateFont(height, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, ANSI_CHARSET, OUT_DEFAULT_PRECIS,
                             CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, FIXED_PITCH | FF_MODERN, "Courier");
    }
    return TRUE;
}

void CFixedWidthColsFileCtrl::SetSample(CTextSample* pSample)
{
    m_pSample = pSample;
    HDC dc = ::GetDC(m_hWnd);
    HGDIOBJ old = SelectObject(dc, m_hFont);
    TEXTMETRIC tm{};
    GetTextMetrics(dc, &tm);
    SelectObject(dc, old);
    ::ReleaseDC(m_hWnd, dc);
    m_nCharWidth = std::max<int>(1, tm.tmAveCharWidth);
    m_nLineHeight = std::max<int>(1, tm.tmHeight - tm.tmInternalLeading / 2);

    RECT client{};
    ::GetClientRect(m_hWnd, &client);
    const int width = client.right - client.left, height = client.bottom - client.top;
    const int widest = pSample ? pSample->GetMaxLineLength() : 0;
    const int lines = pSample ? std::max(0, pSample->m_nLineCount) : 0;
    m_nVisibleCols = widest * m_nCharWidth >= width ? width / m_nCharWidth : widest;
    m_nVisibleLines = lines * m_nLineHeight >= height ? height / m_nLineHeight : lines;

    SCROLLINFO si{};
    si.cbSize = sizeof si;
    si.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
    si.nMax = widest;
    si.nPage = UINT(m_nVisibleCols);
    ::SetScrollInfo(m_hWnd, SB_HORZ, &si, TRUE);
    si.nMax = lines;
    si.nPage = UINT(m_nVisibleLines);
    ::SetScrollInfo(m_hWnd, SB_VERT, &si, TRUE);
    Refresh();
}

void CFixedWidthColsFileCtrl::Refresh()
{
    m_strDisplay.Empty();
    if (m_pSample) {
        const int left = GetScrollPos(SB_HORZ), top = GetScrollPos(SB_VERT);
        std::string text;
        for (int i = top; i < top + m_nVisibleLines; ++i) {
            const std::string line = m_pSample->GetLine(i).GetString();
            if (left + 1 < int(line.size())) {
                if (left + m_nVisibleCols < int(line.size())) {
                    std::string part = line.substr(size_t(left), size_t(m_nVisibleCols));
                    if (part.find('\n') == std::string::npos)
                        part += '\n';
                    text += part;
                } else {
                    text += line.substr(size_t(left));
                }
            } else {
                text += "\r\n";
            }
        }
        m_strDisplay = text.c_str();
    }
    if (m_hWnd) {
        ::InvalidateRect(m_hWnd, nullptr, TRUE);
        ::UpdateWindow(m_hWnd);
    }
}

void CFixedWidthColsFileCtrl::OnPaint()
{
    PAINTSTRUCT ps;
    HDC dc = ::BeginPaint(m_hWnd, &ps);
    RECT client{};
    ::GetClientRect(m_hWnd, &client);
    FillRect(dc, &client, GetSysColorBrush(COLOR_WINDOW));
    HGDIOBJ old = SelectObject(dc, m_hFont);
    SetBkColor(dc, GetSysColor(COLOR_WINDOW));
    SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
    // One line at a time, so that every line sits on the character grid.
    std::string all = m_strDisplay.GetString();
    int y = 0;
    size_t start = 0;
    while (start < all.size()) {
        size_t end = all.find('\n', start);
        if (end == std::string::npos)
            end = all.size();
        std::string line = all.substr(start, end - start);
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        TextOut(dc, 0, y, line.c_str(), int(line.size()));
        y += m_nLineHeight;
        start = end + 1;
    }
    SelectObject(dc, old);
    const int left = GetScrollPos(SB_HORZ);
    HGDIOBJ oldPen = SelectObject(dc, GetStockObject(BLACK_PEN));
    for (const UINT b : m_Breaks) {
        if (int(b) >= left && int(b) <= left + m_nVisibleCols) {
            const int x = (int(b) - left) * m_nCharWidth;
            MoveToEx(dc, x, 0, nullptr);
            LineTo(dc, x, client.bottom);
        }
    }
    SelectObject(dc, oldPen);
    ::EndPaint(m_hWnd, &ps);
}

int CFixedWidthColsFileCtrl::ColumnAt(int x) const
{
    int column = x / m_nCharWidth;
    if (x % m_nCharWidth > m_nCharWidth / 2)
        ++column;
    return column + GetScrollPos(SB_HORZ);
}

void CFixedWidthColsFileCtrl::AddBreak(UINT nColumn)
{
    auto at = std::lower_bound(m_Breaks.begin(), m_Breaks.end(), nColumn);
    if (at == m_Breaks.end() || *at != nColumn)
        m_Breaks.insert(at, nColumn);
}

void CFixedWidthColsFileCtrl::RemoveBreak(UINT nColumn)
{
    m_Breaks.erase(std::remove(m_Breaks.begin(), m_Breaks.end(), nColumn), m_Breaks.end());
}

void CFixedWidthColsFileCtrl::OnLButtonDown(UINT nFlags, CPoint point)
{
    RECT client{};
    ::GetClientRect(m_hWnd, &client);
    if (!PtInRect(&client, point)) {
        CWnd::OnLButtonDown(nFlags, point);
        return;
    }
    AddBreak(UINT(ColumnAt(point.x)));
    ::InvalidateRect(m_hWnd, nullptr, TRUE);
}

void CFixedWidthColsFileCtrl::OnLButtonDblClk(UINT nFlags, CPoint point)
{
    RECT client{};
    ::GetClientRect(m_hWnd, &client);
    if (!PtInRect(&client, point)) {
        CWnd::OnLButtonDblClk(nFlags, point);
        return;
    }
    RemoveBreak(UINT(ColumnAt(point.x)));
    ::InvalidateRect(m_hWnd, nullptr, TRUE);
}

void CFixedWidthColsFileCtrl::Scroll(int nBar, UINT nSBCode, UINT nPos)
{
    int pos = GetScrollPos(nBar);
    const int page = nBar == SB_HORZ ? m_nVisibleCols : m_nVisibleLines;
    switch (nSBCode) {
    case SB_LINEUP: pos -= 1; break;
    case SB_LINEDOWN: pos += 1; break;
    case SB_PAGEUP: pos -= page; break;
    case SB_PAGEDOWN: pos += page; break;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK: pos = int(nPos); break;
    default: return;
    }
    SetScrollPos(nBar, pos);
    Refresh();
}

void CFixedWidthColsFileCtrl::OnHScroll(UINT nSBCode, UINT nPos, CScrollBar*)
{
    Scroll(SB_HORZ, nSBCode, nPos);
}

void CFixedWidthColsFileCtrl::OnVScroll(UINT nSBCode, UINT nPos, CScrollBar*)
{
    Scroll(SB_VERT, nSBCode, nPos);
}

BOOL CFixedWidthColsFileCtrl::OnMouseWheel(UINT, short zDelta, CPoint)
{
    const int notches = zDelta / WHEEL_DELTA;
    for (int i = 0; i < std::abs(notches); ++i)
        PostMessage(WM_VSCROLL, notches < 1 ? SB_LINEDOWN : SB_LINEUP, 0);
    return TRUE;
}

// -- CFixedFieldsDlg ----------------------------------------------------------------------

CFixedFieldsDlg::CFixedFieldsDlg(CTextSample& sample, CWnd* pParent)
    : CDialog(IDD_FIXED_FIELDS, pParent), m_Sample(sample)
{
}

BOOL CFixedFieldsDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_Control.Attach(this, IDC_FIXED_COLUMNS);
    m_Control.SetSample(&m_Sample);
    return TRUE;
}

// -- CFolderBrowser -----------------------------------------------------------------------

CFolderBrowser::CFolderBrowser()
{
    m_ofn.lStructSize = sizeof(OPENFILENAME);
}

CFolderBrowser::~CFolderBrowser() = default;

namespace {

int CALLBACK SelectStartFolder(HWND hWnd, UINT uMsg, LPARAM, LPARAM lpData)
{
    if (uMsg == BFFM_INITIALIZED && lpData && *reinterpret_cast<const char*>(lpData))
        SendMessage(hWnd, BFFM_SETSELECTION, TRUE, lpData);
    return 0;
}

} // namespace

int CFolderBrowser::Browse(const CString& strTitle, const CString& strStartFolder, UINT nFlags, CWnd* pOwner)
{
    std::snprintf(m_szTitle, sizeof m_szTitle, "%s", strTitle.GetString());
    char start[260] = {};
    std::snprintf(start, sizeof start, "%s", strStartFolder.GetString());
    BROWSEINFO bi{};
    bi.hwndOwner = pOwner ? pOwner->GetSafeHwnd() : nullptr;
    bi.pszDisplayName = m_szFile;
    bi.lpszTitle = m_szTitle;
    bi.ulFlags = nFlags;
    bi.lpfn = SelectStartFolder;
    bi.lParam = reinterpret_cast<LPARAM>(start);
    LPITEMIDLIST pidl = SHBrowseForFolder(&bi);
    if (!pidl)
        return 2;
    const BOOL ok = SHGetPathFromIDList(pidl, m_szFolder);
    CoTaskMemFree(pidl);
    return ok ? 1 : 2;
}

int CFolderBrowser::DoFileDialog()
{
    m_ofn.lStructSize = sizeof(OPENFILENAME);
    const BOOL ok = m_bOpen ? GetOpenFileName(&m_ofn) : GetSaveFileName(&m_ofn);
    return ok ? 1 : 2;
}

BOOL TransferFileDialog(BOOL bOpen, const CString& strDefExt, const CString& strFilter, CString& strPath,
                        CWnd* pOwner, const CString& strDefaultName)
{
    DWORD flags = OFN_HIDEREADONLY | OFN_NOCHANGEDIR | OFN_PATHMUSTEXIST;
    if (!bOpen)
        flags |= OFN_OVERWRITEPROMPT;
    const CString name = strPath.IsEmpty() ? strDefaultName : strPath;
    CFileDialog dlg(bOpen, strDefExt, name.IsEmpty() ? nullptr : name.GetString(), flags, strFilter, pOwner);
    if (dlg.DoModal() != IDOK)
        return FALSE;
    strPath = dlg.GetPathName();
    return TRUE;
}
