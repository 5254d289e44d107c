#include "BarsGallery.h"

#include "res/BarsIds.h"

namespace {

const UINT kToolbars[] = {IDR_BARS_STANDARD, IDR_BARS_EDIT, IDR_BARS_FORMAT, IDR_BARS_NAVIGATE, IDR_BARS_HELP};

// A small square icon of one colour with a dark edge.
HICON MakeSquareIcon(COLORREF clr)
{
    HDC screen = GetDC(nullptr);
    HBITMAP color = CreateCompatibleBitmap(screen, 16, 16);
    HBITMAP mask = CreateBitmap(16, 16, 1, 1, nullptr);
    HDC dc = CreateCompatibleDC(screen);
    HGDIOBJ old = SelectObject(dc, color);
    CBrush edge(RGB(0, 64, 0));
    CBrush face(clr);
    FillRect(dc, CRect(0, 0, 16, 16), HBRUSH(edge.GetSafeHandle()));
    FillRect(dc, CRect(1, 1, 15, 15), HBRUSH(face.GetSafeHandle()));
    SelectObject(dc, mask);
    PatBlt(dc, 0, 0, 16, 16, BLACKNESS);
    SelectObject(dc, old);
    DeleteDC(dc);
    ReleaseDC(nullptr, screen);
    ICONINFO info{TRUE, 0, 0, mask, color};
    HICON icon = CreateIconIndirect(&info);
    DeleteObject(color);
    DeleteObject(mask);
    return icon;
}

} // namespace

CBarsGallery::CBarsGallery() = default;

CBarsGallery::~CBarsGallery()
{
    if (m_hIcon)
        DestroyIcon(m_hIcon);
}

BOOL CBarsGallery::CreateGallery(int x, int y, int cx, int cy)
{
    if (!Create(nullptr, "Bars", WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN | WS_VISIBLE, CRect(x, y, x + cx, y + cy),
                nullptr, MAKEINTRESOURCE(IDR_BARS_MENU)))
        return FALSE;
    EnableDocking(CBRS_ALIGN_ANY);
    // The menu bar takes the frame's menu and has the top row to itself.
    if (!m_menuBar.Create(this, WS_CHILD | WS_VISIBLE | CBRS_TOP | CBRS_SIZE_DYNAMIC))
        return FALSE;
    m_menuBar.EnableDocking(CBRS_ALIGN_ANY);
    DockControlBar(&m_menuBar, AFX_IDW_DOCKBAR_TOP);
    RecalcLayout();
    ContextMenus().AddMenu("Bars", IDR_BARS_CONTEXT);
    UINT nID = AFX_IDW_TOOLBAR;
    CKitToolBar* pLeftOf = nullptr;
    for (UINT uiResID : kToolbars) {
        auto bar = std::make_unique<CKitToolBar>();
        if (!bar->Create(this, WS_CHILD | WS_VISIBLE | CBRS_TOP | CBRS_TOOLTIPS | CBRS_SIZE_DYNAMIC, nID) ||
            !bar->LoadToolBar(uiResID))
            return FALSE;
        nID = nID == AFX_IDW_TOOLBAR ? AFX_IDW_CONTROLBAR_FIRST + 40 : nID + 1;
        bar->EnableDocking(CBRS_ALIGN_ANY);
        if (pLeftOf) {
            // Side by side on the top row.
            RecalcLayout();
            CRect rect;
            pLeftOf->GetWindowRect(rect);
            rect.OffsetRect(rect.Width() + 2, 0);
            DockControlBar(bar.get(), AFX_IDW_DOCKBAR_TOP, &rect);
        } else {
            // A row below the menu bar.
            CRect rect;
            m_menuBar.GetWindowRect(rect);
            rect.OffsetRect(0, rect.Height() + 1);
            DockControlBar(bar.get(), AFX_IDW_DOCKBAR_TOP, &rect);
        }
        pLeftOf = bar.get();
        m_bars.push_back(std::move(bar));
    }
    if (!m_status.Create(this))
        return FALSE;
    const UINT panes[] = {0, ID_BARS_INDICATOR_LINE, ID_BARS_INDICATOR_CAPS};
    if (!m_status.SetIndicators(panes, 3))
        return FALSE;
    m_status.SetPaneWidth(1, 80);
    m_status.SetPaneProgress(1, 60, 100);
    m_hIcon = MakeSquareIcon(RGB(60, 170, 60));
    m_status.SetPaneIcon(2, m_hIcon);
    RecalcLayout();
    SetMessageText("Ready");
    return TRUE;
}

CKitContextMenuManager& CBarsGallery::ContextMenus()
{
    if (CKitContextMenuManager* pManager = CKitContextMenuManager::GetInstance())
        return *pManager;
    m_ownContextMenus = std::make_unique<CKitContextMenuManager>();
    return *m_ownContextMenus;
}

BOOL CBarsGallery::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pInfo)
{
    if ((nID >= ID_BARS_NEW && nID <= ID_BARS_HELP) || nID == ID_BARS_EXIT || nID == ID_BARS_ABOUT ||
        (nID >= ID_BARS_TALL_FIRST && nID < ID_BARS_TALL_FIRST + 100)) {
        if (nCode == int(CN_UPDATE_COMMAND_UI)) {
            auto* pCmdUI = static_cast<CCmdUI*>(pExtra);
            pCmdUI->Enable(nID != ID_BARS_PASTE);
            if (nID == ID_BARS_BOLD)
                pCmdUI->SetCheck(1);
            return TRUE;
        }
        if (nCode == CN_COMMAND) {
            if (!pInfo && onCommand)
                onCommand(nID);
            return TRUE;
        }
    }
    if ((nID == ID_BARS_INDICATOR_LINE || nID == ID_BARS_INDICATOR_CAPS) && nCode == int(CN_UPDATE_COMMAND_UI)) {
        static_cast<CCmdUI*>(pExtra)->Enable(TRUE);
        return TRUE;
    }
    return CKitFrameWnd::OnCmdMsg(nID, nCode, pExtra, pInfo);
}

LRESULT CBarsGallery::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_CLOSE && onClose)
        onClose();
    if (message == WM_CONTEXTMENU && HWND(wParam) == m_hWnd) {
        // A right click in the client area: the fixture's context menu.
        CPoint pt(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
        ContextMenus().ShowMenuById(IDR_BARS_CONTEXT, pt.x, pt.y, this);
        return 0;
    }
    return CKitFrameWnd::WindowProc(message, wParam, lParam);
}
