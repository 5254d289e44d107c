#include "mfc/Gdi.h"
#include "mfc/HtmlView.h"
#include "mfc/Print.h"
#include "win/HtmlRender.h"
#include "win/Win.h"

#include "base/Library.h"
#include "base/Path.h"
#include "base/Resources.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <fstream>
#include <sstream>

IMPLEMENT_DYNCREATE(CHtmlView, CView)

namespace {

// The private message that delivers the completion events.
UINT CompleteMessage()
{
    static const UINT m = RegisterWindowMessage("OstrelHtmlViewComplete");
    return m;
}

std::string Decode(const std::string& s)
{
    std::string out;
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '%' && i + 2 < s.size() && std::isxdigit(static_cast<unsigned char>(s[i + 1])) &&
            std::isxdigit(static_cast<unsigned char>(s[i + 2]))) {
            out += char(std::stoi(s.substr(i + 1, 2), nullptr, 16));
            i += 2;
        } else {
            out += s[i];
        }
    }
    return out;
}

bool StartsNoCase(const std::string& s, const char* prefix)
{
    const size_t n = std::strlen(prefix);
    return s.size() >= n && strncasecmp(s.c_str(), prefix, n) == 0;
}

// The module a res:// address names: the program by its own file name
// (with or without its extension), else a loaded library of that name.
HMODULE ModuleNamed(const std::string& name)
{
    char path[4096] = "";
    GetModuleFileName(nullptr, path, sizeof path);
    std::string own = PathFileName(path).GetString();
    auto stem = [](std::string s) {
        const size_t dot = s.rfind('.');
        return dot == std::string::npos ? s : s.substr(0, dot);
    };
    if (strcasecmp(name.c_str(), own.c_str()) == 0 || strcasecmp(stem(name).c_str(), stem(own).c_str()) == 0)
        return nullptr;
    if (HMODULE m = GetModuleHandle(name.c_str()))
        return m;
    // Tests and tools carry the program's pages in themselves.
    return nullptr;
}

bool ReadResource(const std::string& url, std::string& data)
{
    // res://MODULE/NAME or res://MODULE/TYPE/NAME
    std::string rest = url.substr(6);
    const size_t q = rest.find_first_of("?#");
    if (q != std::string::npos)
        rest.resize(q);
    const size_t slash = rest.find('/');
    if (slash == std::string::npos)
        return false;
    const HMODULE module = ModuleNamed(Decode(rest.substr(0, slash)));
    std::string name = Decode(rest.substr(slash + 1));
    std::string type;
    if (const size_t s2 = name.find('/'); s2 != std::string::npos) {
        type = name.substr(0, s2);
        name = name.substr(s2 + 1);
    }
    HRSRC found = nullptr;
    if (!type.empty()) {
        const bool numeric = !type.empty() && std::all_of(type.begin(), type.end(), ::isdigit);
        found = FindResource(module, name.c_str(), numeric ? MAKEINTRESOURCE(std::stoi(type)) : type.c_str());
    }
    const LPCSTR types[] = {RT_HTML, "GIF", RT_RCDATA};
    for (LPCSTR t : types)
        if (!found)
            found = FindResource(module, name.c_str(), t);
    if (!found)
        return false;
    const void* bytes = LockResource(LoadResource(module, found));
    const DWORD size = SizeofResource(module, found);
    if (!bytes)
        return false;
    data.assign(static_cast<const char*>(bytes), size);
    return true;
}

bool ReadFile(const std::string& url, std::string& data)
{
    std::string path = url;
    if (StartsNoCase(path, "file://")) {
        path = Decode(path.substr(7));
        if (path.size() > 2 && path[0] == '/' && path[2] == ':')
            path.erase(0, 1);  // file:///C:/...
    }
    const size_t q = path.find('#');
    if (q != std::string::npos)
        path.resize(q);
    std::ifstream in(NativePath(path.c_str()).GetString(), std::ios::binary);
    if (!in)
        return false;
    std::stringstream ss;
    ss << in.rdbuf();
    data = ss.str();
    return true;
}

} // namespace

CHtmlView::CHtmlView() : m_doc(std::make_unique<win::html::Document>())
{
    m_doc->setLoader([this](const std::string& url, std::string& data) { return ReadAddress(url, data); });
}

CHtmlView::~CHtmlView() = default;

BOOL CHtmlView::PreCreateWindow(CREATESTRUCT& cs)
{
    cs.style |= WS_VSCROLL | WS_HSCROLL | WS_CLIPCHILDREN;
    return CView::PreCreateWindow(cs);
}

bool CHtmlView::ReadAddress(const std::string& url, std::string& data) const
{
    if (StartsNoCase(url, "res://"))
        return ReadResource(url, data);
    if (StartsNoCase(url, "about:") || StartsNoCase(url, "http:") || StartsNoCase(url, "https:") ||
        StartsNoCase(url, "javascript:") || StartsNoCase(url, "ftp:") || StartsNoCase(url, "mailto:"))
        return false;
    return ReadFile(url, data);
}

void CHtmlView::OnBeforeNavigate2(LPCTSTR, DWORD, LPCTSTR, CByteArray&, LPCTSTR, BOOL*) {}

void CHtmlView::Navigate2(LPCTSTR lpszURL, DWORD dwFlags, LPCTSTR lpszTargetFrameName, LPCTSTR lpszHeaders,
                          LPVOID lpvPostData, DWORD dwPostDataLen)
{
    const CString url = lpszURL ? lpszURL : "";
    CByteArray posted;
    if (lpvPostData && dwPostDataLen) {
        posted.SetSize(INT_PTR(dwPostDataLen));
        std::memcpy(posted.GetData(), lpvPostData, dwPostDataLen);
    }
    BOOL cancel = FALSE;
    OnBeforeNavigate2(url, dwFlags, lpszTargetFrameName, posted, lpszHeaders, &cancel);
    if (cancel)
        return;
    Load(url, false, 0);
}

bool CHtmlView::Load(const CString& url, bool keepHistory, int historyMove)
{
    const std::string u = url.GetString();
    std::string data;
    bool found = true;
    if (StartsNoCase(u, "about:"))
        data.clear();
    else if (!ReadAddress(u, data)) {
        found = StartsNoCase(u, "http:") || StartsNoCase(u, "https:");
        data.clear();
    }
    if (!found) {
        BOOL cancel = FALSE;
        OnNavigateError(url, &cancel);
        if (cancel)
            return false;
    }
    m_strURL = url;
    m_doc->setHtml(data, u);
    m_scroll = CPoint(0, 0);
    if (!keepHistory) {
        m_history.urls.resize(size_t(m_history.current + 1));
        m_history.urls.push_back(url);
        m_history.current = int(m_history.urls.size()) - 1;
    } else {
        m_history.current += historyMove;
    }
    Layout();
    if (m_hWnd)
        Invalidate(FALSE);
    OnTitleChange(m_doc->title().empty() ? url.GetString() : m_doc->title().c_str());
    m_completeURL = url;
    if (!m_completePending && m_hWnd) {
        m_completePending = true;
        ::PostMessage(m_hWnd, CompleteMessage(), 0, 0);
    } else if (!m_hWnd) {
        DeliverCompletion();
    }
    return true;
}

void CHtmlView::DeliverCompletion()
{
    m_completePending = false;
    const CString url = m_completeURL;
    OnNavigateComplete2(url);
    OnDocumentComplete(url);
}

void CHtmlView::GoBack()
{
    if (m_history.current <= 0)
        return;
    const CString url = m_history.urls[size_t(m_history.current - 1)];
    CByteArray none;
    BOOL cancel = FALSE;
    OnBeforeNavigate2(url, 0, nullptr, none, nullptr, &cancel);
    if (!cancel)
        Load(url, true, -1);
}

void CHtmlView::GoForward()
{
    if (m_history.current + 1 >= int(m_history.urls.size()))
        return;
    const CString url = m_history.urls[size_t(m_history.current + 1)];
    CByteArray none;
    BOOL cancel = FALSE;
    OnBeforeNavigate2(url, 0, nullptr, none, nullptr, &cancel);
    if (!cancel)
        Load(url, true, +1);
}

void CHtmlView::Refresh()
{
    if (!m_strURL.IsEmpty())
        Load(m_strURL, true, 0);
}

CString CHtmlView::GetLocationName() const
{
    const std::string t = m_doc->title();
    return t.empty() ? m_strURL : CString(t.c_str());
}

BOOL CHtmlView::LoadHtmlFromMemory(LPCSTR lpszHtml)
{
    if (!lpszHtml || !*lpszHtml || m_strURL.IsEmpty())
        return FALSE;
    m_doc->setHtml(lpszHtml, m_strURL.GetString());
    m_scroll = CPoint(0, 0);
    Layout();
    if (m_hWnd)
        Invalidate(FALSE);
    return TRUE;
}

CString CHtmlView::GetHtmlText() const { return m_doc->html().c_str(); }
CString CHtmlView::GetPlainText() const { return m_doc->plainText().c_str(); }

// -- layout and painting --------------------------------------------------------------

void CHtmlView::Layout()
{
    if (!m_hWnd)
        return;
    CRect rc;
    GetClientRect(&rc);
    m_doc->setWidth(std::max(1, rc.Width()));
    UpdateBars();
}

void CHtmlView::UpdateBars()
{
    CRect rc;
    GetClientRect(&rc);
    SCROLLINFO si{};
    si.cbSize = sizeof si;
    si.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
    si.nMax = std::max(0, m_doc->height() - 1);
    si.nPage = UINT(rc.Height());
    m_scroll.y = std::clamp(int(m_scroll.y), 0, std::max(0, m_doc->height() - rc.Height()));
    si.nPos = m_scroll.y;
    ::SetScrollInfo(m_hWnd, SB_VERT, &si, TRUE);
    si.nMax = std::max(0, m_doc->width() - 1);
    si.nPage = UINT(rc.Width());
    m_scroll.x = std::clamp(int(m_scroll.x), 0, std::max(0, m_doc->width() - rc.Width()));
    si.nPos = m_scroll.x;
    ::SetScrollInfo(m_hWnd, SB_HORZ, &si, TRUE);
}

void CHtmlView::ScrollTo(int y)
{
    CRect rc;
    GetClientRect(&rc);
    const int top = std::clamp(y, 0, std::max(0, m_doc->height() - rc.Height()));
    if (top == m_scroll.y)
        return;
    m_scroll.y = top;
    UpdateBars();
    Invalidate(FALSE);
}

void CHtmlView::OnDraw(CDC* pDC)
{
    CRect rc;
    GetClientRect(&rc);
    HDC dc = pDC->GetSafeHdc();
    HBRUSH white = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
    RECT r = rc;
    ::FillRect(dc, &r, white);
    m_doc->paint(dc, r, m_scroll);
}

POINT CHtmlView::DocPoint(POINT client) const { return {client.x + m_scroll.x, client.y + m_scroll.y}; }

void CHtmlView::FollowLink(const std::string& href)
{
    if (href.empty())
        return;
    const std::string url = win::html::ResolveUrl(m_strURL.GetString(), href);
    if (!url.empty() && url[0] == '#')
        return;
    Navigate2(url.c_str());
}

void CHtmlView::FocusLink(int step)
{
    const int n = m_doc->linkCount();
    if (n == 0)
        return;
    int f = m_doc->focusedLink();
    f = f < 0 ? (step > 0 ? 0 : n - 1) : f + step;
    if (f < 0 || f >= n)
        f = -1;
    m_doc->setFocusedLink(f);
    if (f >= 0) {
        const RECT lr = m_doc->linkRect(f);
        CRect rc;
        GetClientRect(&rc);
        if (lr.top < m_scroll.y)
            ScrollTo(lr.top - 8);
        else if (lr.bottom > m_scroll.y + rc.Height())
            ScrollTo(lr.bottom - rc.Height() + 8);
    }
    Invalidate(FALSE);
}

// -- printing -------------------------------------------------------------------------

BOOL CHtmlView::OnPreparePrinting(CPrintInfo* pInfo) { return DoPreparePrinting(pInfo); }

void CHtmlView::OnBeginPrinting(CDC* pDC, CPrintInfo* pInfo)
{
    // The page laid out to the printer's width at 96 pixels an inch.
    const int dpi = std::max(1, pDC->GetDeviceCaps(LOGPIXELSX));
    const int width = pDC->GetDeviceCaps(HORZRES) * 96 / dpi;
    m_pageHeight = pDC->GetDeviceCaps(VERTRES) * 96 / dpi;
    m_doc->setWidth(std::max(1, width));
    pInfo->SetMaxPage(UINT(std::max(1, (m_doc->height() + m_pageHeight - 1) / std::max(1, m_pageHeight))));
}

void CHtmlView::OnPrint(CDC* pDC, CPrintInfo* pInfo)
{
    const int dpi = std::max(1, pDC->GetDeviceCaps(LOGPIXELSX));
    const double scale = dpi / 96.0;
    const int top = int(pInfo->m_nCurPage - 1) * m_pageHeight;
    const RECT source{0, top, m_doc->width(), top + m_pageHeight};
    const RECT dest{0, 0, pDC->GetDeviceCaps(HORZRES), pDC->GetDeviceCaps(VERTRES)};
    m_doc->paintScaled(pDC->GetSafeHdc(), dest, source, scale);
    if (pInfo->m_nCurPage == pInfo->GetMaxPage())
        Layout();
}

// -- input ------------------------------------------------------------------------------

LRESULT CHtmlView::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == CompleteMessage()) {
        DeliverCompletion();
        return 0;
    }
    switch (message) {
    case WM_SIZE:
        CView::WindowProc(message, wParam, lParam);
        Layout();
        return 0;
    case WM_ERASEBKGND:
        return 1;
    case WM_GETDLGCODE:
        return DLGC_WANTARROWS | DLGC_WANTTAB | DLGC_WANTALLKEYS;
    case WM_SETCURSOR:
        if (LOWORD(lParam) == HTCLIENT) {
            POINT pt;
            ::GetCursorPos(&pt);
            ::ScreenToClient(m_hWnd, &pt);
            const bool link = !m_doc->linkAt(DocPoint(pt)).empty();
            ::SetCursor(::LoadCursor(nullptr, link ? IDC_HAND : IDC_ARROW));
            return TRUE;
        }
        break;
    case WM_LBUTTONDOWN: {
        SetFocus();
        const POINT pt{short(LOWORD(lParam)), short(HIWORD(lParam))};
        m_pressAt = pt;
        m_selecting = true;
        m_dragged = false;
        m_selAnchor = m_doc->positionAt(DocPoint(pt));
        m_doc->setSelection(m_selAnchor, m_selAnchor);
        SetCapture();
        Invalidate(FALSE);
        return 0;
    }
    case WM_MOUSEMOVE:
        if (m_selecting) {
            const POINT pt{short(LOWORD(lParam)), short(HIWORD(lParam))};
            if (std::abs(pt.x - m_pressAt.x) > 2 || std::abs(pt.y - m_pressAt.y) > 2)
                m_dragged = true;
            if (m_dragged) {
                m_doc->setSelection(m_selAnchor, m_doc->positionAt(DocPoint(pt)));
                Invalidate(FALSE);
            }
        }
        return 0;
    case WM_LBUTTONUP:
        if (m_selecting) {
            m_selecting = false;
            ReleaseCapture();
            if (!m_dragged) {
                const POINT pt{short(LOWORD(lParam)), short(HIWORD(lParam))};
                const std::string href = m_doc->linkAt(DocPoint(pt));
                if (!href.empty()) {
                    FollowLink(href);
                    return 0;
                }
            }
        }
        return 0;
    case WM_MOUSEWHEEL: {
        const int notches = GET_WHEEL_DELTA_WPARAM(wParam) / WHEEL_DELTA;
        ScrollTo(m_scroll.y - notches * 48);
        return 0;
    }
    case WM_VSCROLL: {
        CRect rc;
        GetClientRect(&rc);
        SCROLLINFO si{};
        si.cbSize = sizeof si;
        si.fMask = SIF_ALL;
        ::GetScrollInfo(m_hWnd, SB_VERT, &si);
        int y = m_scroll.y;
        switch (LOWORD(wParam)) {
        case SB_LINEUP: y -= 16; break;
        case SB_LINEDOWN: y += 16; break;
        case SB_PAGEUP: y -= rc.Height() - 16; break;
        case SB_PAGEDOWN: y += rc.Height() - 16; break;
        case SB_THUMBTRACK:
        case SB_THUMBPOSITION: y = si.nTrackPos; break;
        case SB_TOP: y = 0; break;
        case SB_BOTTOM: y = m_doc->height(); break;
        }
        ScrollTo(y);
        return 0;
    }
    case WM_KEYDOWN: {
        const bool ctrl = ::GetKeyState(VK_CONTROL) < 0, shift = ::GetKeyState(VK_SHIFT) < 0;
        CRect rc;
        GetClientRect(&rc);
        switch (wParam) {
        case VK_TAB:
            FocusLink(shift ? -1 : 1);
            return 0;
        case VK_RETURN:
            if (m_doc->focusedLink() >= 0)
                FollowLink(m_doc->link(m_doc->focusedLink()));
            return 0;
        case VK_UP: ScrollTo(m_scroll.y - 16); return 0;
        case VK_DOWN: ScrollTo(m_scroll.y + 16); return 0;
        case VK_PRIOR: ScrollTo(m_scroll.y - rc.Height() + 16); return 0;
        case VK_NEXT: ScrollTo(m_scroll.y + rc.Height() - 16); return 0;
        case VK_HOME: ScrollTo(0); return 0;
        case VK_END: ScrollTo(m_doc->height()); return 0;
        case 'A':
            if (ctrl) {
                m_doc->selectAll();
                Invalidate(FALSE);
                return 0;
            }
            break;
        case 'C':
        case VK_INSERT:
            if (ctrl && m_doc->hasSelection()) {
                const std::string text = m_doc->selectedText();
                if (::OpenClipboard(m_hWnd)) {
                    ::EmptyClipboard();
                    if (HGLOBAL h = ::GlobalAlloc(GMEM_MOVEABLE, text.size() + 1)) {
                        std::memcpy(::GlobalLock(h), text.c_str(), text.size() + 1);
                        ::GlobalUnlock(h);
                        if (!::SetClipboardData(CF_TEXT, h))
                            ::GlobalFree(h);
                    }
                    ::CloseClipboard();
                }
                return 0;
            }
            break;
        }
        break;
    }
    }
    return CView::WindowProc(message, wParam, lParam);
}
