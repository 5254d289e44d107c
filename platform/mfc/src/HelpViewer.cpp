// The help viewer behind HtmlHelp and WinHelp: one top-level window with
// the contents list and an HTML view of the help/ folder's pages.
#include "mfc/HtmlHelp.h"

#include "mfc/Gdi.h"
#include "mfc/HtmlView.h"
#include "mfc/Wnd.h"
#include "win/HtmlRender.h"
#include "win/ListBox.h"
#include "win/Win.h"

#include "base/Path.h"
#include "base/String.h"

#include <fstream>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

const char kViewerClass[] = "OstrelHelpViewer";
const int kContentsId = 10;
const int kContentsWidth = 220;

std::string Lower(std::string s)
{
    for (char& c : s)
        c = char(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

std::string Slashes(std::string s)
{
    for (char& c : s)
        if (c == '\\')
            c = '/';
    return s;
}

// The folder of the help file and the topic it names ("" for none).
void SplitHelpPath(const std::string& path, std::string& folder, std::string& topic)
{
    std::string file = Slashes(path);
    topic.clear();
    const size_t sep = file.find("::");
    if (sep != std::string::npos) {
        topic = file.substr(sep + 2);
        file.resize(sep);
        while (!topic.empty() && topic[0] == '/')
            topic.erase(0, 1);
    }
    const size_t slash = file.find_last_of('/');
    folder = slash == std::string::npos ? std::string(".") : file.substr(0, slash);
    if (folder.empty())
        folder = "/";
}

bool Exists(const std::string& path)
{
    std::ifstream in(NativePath(path.c_str()).GetString());
    return bool(in);
}

std::string HelpFolder(const std::string& folder) { return folder + "/help"; }

std::string TopicFile(const std::string& folder, std::string topic)
{
    std::string anchor;
    if (const size_t hash = topic.find('#'); hash != std::string::npos) {
        anchor = topic.substr(hash);
        topic.resize(hash);
    }
    const std::string index = HelpFolder(folder) + "/index.htm";
    if (topic.empty())
        return index;
    const std::string page = HelpFolder(folder) + "/" + topic;
    if (Exists(page))
        return page + anchor;
    return index;
}

// help/contents.txt: page<TAB>title.
std::vector<std::pair<std::string, std::string>> Contents(const std::string& folder)
{
    std::vector<std::pair<std::string, std::string>> out;
    std::ifstream in(NativePath((HelpFolder(folder) + "/contents.txt").c_str()).GetString());
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        const size_t tab = line.find('\t');
        if (line.empty() || line[0] == '#' || tab == std::string::npos)
            continue;
        out.emplace_back(line.substr(0, tab), line.substr(tab + 1));
    }
    return out;
}

// help/contexts.txt: number page.
std::string TopicOfContext(const std::string& folder, DWORD_PTR context)
{
    std::ifstream in(NativePath((HelpFolder(folder) + "/contexts.txt").c_str()).GetString());
    std::string number, page;
    while (in >> number >> page) {
        if (number[0] == '#') {
            std::getline(in, page);
            continue;
        }
        if (std::stoul(number, nullptr, 0) == context)
            return page;
    }
    return {};
}

// The help view: links inside the help folder navigate, others (servers,
// mail) do not.
class CHelpView : public CHtmlView {
public:
    HWND contents = nullptr;
    std::string folder;

    void OnBeforeNavigate2(LPCTSTR url, DWORD, LPCTSTR, CByteArray&, LPCTSTR, BOOL* cancel) override
    {
        const std::string u = Lower(url);
        if (u.rfind("http:", 0) == 0 || u.rfind("https:", 0) == 0 || u.rfind("mailto:", 0) == 0 ||
            u.rfind("javascript:", 0) == 0)
            *cancel = TRUE;
    }
    void OnDocumentComplete(LPCTSTR url) override
    {
        // The contents entry of the page shown.
        const std::string shown = Lower(Slashes(url));
        const int n = int(::SendMessage(contents, LB_GETCOUNT, 0, 0));
        int match = -1;
        for (int i = 0; i < n && match < 0; ++i) {
            const auto* page = reinterpret_cast<const std::string*>(::SendMessage(contents, LB_GETITEMDATA, WPARAM(i), 0));
            if (page && shown.size() >= page->size() + 1 &&
                shown.compare(shown.size() - page->size() - 1, std::string::npos, "/" + Lower(*page)) == 0)
                match = i;
        }
        ::SendMessage(contents, LB_SETCURSEL, WPARAM(match), 0);
        const CString name = GetLocationName();
        std::string title = "Ostrel Help";
        if (!name.IsEmpty() && name != url)
            title += std::string(" - ") + name.GetString();
        ::SetWindowText(::GetParent(m_hWnd), title.c_str());
    }
};

struct Viewer {
    HWND hwnd = nullptr;
    HWND contents = nullptr;
    CHelpView* view = nullptr;
    std::string folder;
    std::vector<std::unique_ptr<std::string>> pages;  // the item data of the contents
};

Viewer g_viewer;

void FreePages() { g_viewer.pages.clear(); }

void FillContents(const std::string& folder)
{
    ::SendMessage(g_viewer.contents, LB_RESETCONTENT, 0, 0);
    FreePages();
    for (const auto& [page, title] : Contents(folder)) {
        const LRESULT i = ::SendMessage(g_viewer.contents, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(title.c_str()));
        g_viewer.pages.push_back(std::make_unique<std::string>(page));
        ::SendMessage(g_viewer.contents, LB_SETITEMDATA, WPARAM(i), reinterpret_cast<LPARAM>(g_viewer.pages.back().get()));
    }
}

void Layout(HWND hwnd)
{
    RECT rc;
    ::GetClientRect(hwnd, &rc);
    ::MoveWindow(g_viewer.contents, 0, 0, kContentsWidth, rc.bottom, TRUE);
    if (g_viewer.view && g_viewer.view->m_hWnd)
        ::MoveWindow(g_viewer.view->m_hWnd, kContentsWidth + 2, 0, std::max(0, int(rc.right) - kContentsWidth - 2),
                     rc.bottom, TRUE);
}

LRESULT CALLBACK ViewerProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_SIZE:
        Layout(hwnd);
        return 0;
    case WM_COMMAND:
        if (LOWORD(wParam) == kContentsId && HIWORD(wParam) == LBN_SELCHANGE) {
            const int sel = int(::SendMessage(g_viewer.contents, LB_GETCURSEL, 0, 0));
            const auto* page = sel >= 0 ? reinterpret_cast<const std::string*>(
                                              ::SendMessage(g_viewer.contents, LB_GETITEMDATA, WPARAM(sel), 0))
                                        : nullptr;
            if (page && g_viewer.view)
                g_viewer.view->Navigate2(TopicFile(g_viewer.folder, *page).c_str());
            return 0;
        }
        break;
    case WM_SETFOCUS:
        if (g_viewer.view && g_viewer.view->m_hWnd)
            ::SetFocus(g_viewer.view->m_hWnd);
        return 0;
    case WM_DESTROY:
        if (g_viewer.hwnd == hwnd) {
            g_viewer.hwnd = nullptr;
            g_viewer.contents = nullptr;
            g_viewer.view = nullptr;  // the view deletes itself with its window
            FreePages();
        }
        return 0;
    }
    return ::DefWindowProc(hwnd, message, wParam, lParam);
}

bool EnsureViewer(const std::string& folder)
{
    if (g_viewer.hwnd && ::IsWindow(g_viewer.hwnd)) {
        if (folder != g_viewer.folder) {
            g_viewer.folder = folder;
            g_viewer.view->folder = folder;
            FillContents(folder);
        }
        return true;
    }
    WNDCLASSEX wc{};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = ViewerProc;
    wc.hCursor = ::LoadCursor(nullptr, IDC_ARROW);
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    wc.lpszClassName = kViewerClass;
    WNDCLASSEX existing{};
    existing.cbSize = sizeof existing;
    if (!::GetClassInfoEx(nullptr, kViewerClass, &existing))
        ::RegisterClassEx(&wc);
    HWND hwnd = ::CreateWindowEx(0, kViewerClass, "Ostrel Help", WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, CW_USEDEFAULT,
                                 CW_USEDEFAULT, 900, 640, nullptr, nullptr, nullptr, nullptr);
    if (!hwnd)
        return false;
    g_viewer.hwnd = hwnd;
    g_viewer.folder = folder;
    g_viewer.contents = ::CreateWindowEx(WS_EX_CLIENTEDGE, "ListBox", "", WS_CHILD | WS_VISIBLE | WS_VSCROLL | LBS_NOTIFY,
                                         0, 0, kContentsWidth, 100, hwnd, reinterpret_cast<HMENU>(kContentsId), nullptr,
                                         nullptr);
    ::SendMessage(g_viewer.contents, WM_SETFONT, reinterpret_cast<WPARAM>(::GetStockObject(DEFAULT_GUI_FONT)), FALSE);
    auto* view = new CHelpView;
    view->contents = g_viewer.contents;
    view->folder = folder;
    CRect rc(kContentsWidth + 2, 0, 600, 400);
    if (!view->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, rc, CWnd::FromHandle(hwnd), 11, nullptr)) {
        delete view;
        ::DestroyWindow(hwnd);
        return false;
    }
    g_viewer.view = view;
    FillContents(folder);
    Layout(hwnd);
    return true;
}

HWND Show(const std::string& folder, const std::string& topic)
{
    if (!EnsureViewer(folder))
        return nullptr;
    const std::string page = TopicFile(folder, topic);
    if (Exists(page.substr(0, page.find('#')))) {
        g_viewer.view->Navigate2(page.c_str());
    } else {
        g_viewer.view->Navigate2("about:blank");
        g_viewer.view->LoadHtmlFromMemory(("<html><body><h3>No help pages</h3><p>The help pages are not installed in " +
                                           win::html::HtmlEscape(HelpFolder(folder)) + ".</p></body></html>")
                                              .c_str());
    }
    ::ShowWindow(g_viewer.hwnd, SW_SHOW);
    ::SetWindowPos(g_viewer.hwnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    return g_viewer.hwnd;
}

void Close()
{
    if (g_viewer.hwnd && ::IsWindow(g_viewer.hwnd))
        ::DestroyWindow(g_viewer.hwnd);
}

// The context number of a control from the pairs of HELP_CONTEXTMENU.
DWORD_PTR ContextOfControl(HWND control, DWORD_PTR pairs)
{
    const auto* ids = reinterpret_cast<const DWORD*>(pairs);
    if (!ids)
        return 0;
    const DWORD id = DWORD(::GetDlgCtrlID(control));
    for (; ids[0] || ids[1]; ids += 2)
        if (ids[0] == id)
            return ids[1];
    return 0;
}

} // namespace

HWND HelpViewerWindow() { return g_viewer.hwnd && ::IsWindow(g_viewer.hwnd) ? g_viewer.hwnd : nullptr; }

CString HelpViewerLocation()
{
    return HelpViewerWindow() && g_viewer.view ? g_viewer.view->GetLocationURL() : CString();
}

CString HelpTopicPath(LPCSTR pszFile)
{
    std::string folder, topic;
    SplitHelpPath(pszFile ? pszFile : "", folder, topic);
    return TopicFile(folder, topic).c_str();
}

HWND HtmlHelp(HWND hwndCaller, LPCSTR pszFile, UINT uCommand, DWORD_PTR dwData)
{
    if (uCommand == HH_CLOSE_ALL) {
        Close();
        return nullptr;
    }
    std::string folder, topic;
    SplitHelpPath(pszFile ? pszFile : "", folder, topic);
    switch (uCommand) {
    case HH_DISPLAY_TOPIC:
        if (dwData)
            topic = reinterpret_cast<const char*>(dwData);
        return Show(folder, topic);
    case HH_DISPLAY_TOC:
    case HH_DISPLAY_INDEX:
    case HH_DISPLAY_SEARCH:
        return Show(folder, "");
    case HH_HELP_CONTEXT:
        return Show(folder, TopicOfContext(folder, dwData));
    case HH_TP_HELP_CONTEXTMENU:
    case HH_TP_HELP_WM_HELP:
        return Show(folder, TopicOfContext(folder, ContextOfControl(hwndCaller, dwData)));
    }
    return nullptr;
}

BOOL WinHelp(HWND hWndMain, LPCSTR lpszHelp, UINT uCommand, ULONG_PTR dwData)
{
    std::string folder, topic;
    SplitHelpPath(lpszHelp ? lpszHelp : "", folder, topic);
    switch (uCommand) {
    case HELP_QUIT:
        Close();
        return TRUE;
    case HELP_CONTEXT:
    case HELP_CONTEXTPOPUP:
        return Show(folder, TopicOfContext(folder, dwData)) != nullptr;
    case HELP_CONTEXTMENU:
    case HELP_WM_HELP:
        return Show(folder, TopicOfContext(folder, ContextOfControl(hWndMain, dwData))) != nullptr;
    case HELP_CONTENTS:
    case HELP_FINDER:
    case HELP_HELPONHELP:
        return Show(folder, topic) != nullptr;
    case HELP_SETINDEX:
    case HELP_FORCEFILE:
        return TRUE;
    }
    return FALSE;
}
