// The bars gallery: a docking frame with the toolkit's menu bar on a row of
// its own, five toolbars loaded from their resources, a context menu on a
// right click in its client area and a three-pane status bar (message, a
// progress pane, an icon pane, the size grip). The headless tests and the on-screen program
// show the same frame; its resources (res/BarsIds.h) are linked into both.
#pragma once

#include "kit/ContextMenuManager.h"
#include "kit/FrameWnd.h"
#include "kit/MenuBar.h"
#include "kit/StatusBar.h"
#include "kit/ToolBar.h"

#include <functional>
#include <memory>
#include <vector>

class CBarsGallery : public CKitFrameWnd {
public:
    CBarsGallery();
    ~CBarsGallery() override;

    // A top-level frame at (x, y) of the given size with its bars docked.
    BOOL CreateGallery(int x, int y, int cx = 640, int cy = 400);
    CKitToolBar& Bar(int i) { return *m_bars[size_t(i)]; }
    int BarCount() const { return int(m_bars.size()); }
    CKitStatusBar& Status() { return m_status; }
    CKitMenuBar& MenuBar() { return m_menuBar; }
    // The context menu's manager (the program's, else the gallery's own).
    CKitContextMenuManager& ContextMenus();

    // Called with each command a toolbar button sends, and when the window
    // is asked to close (while it still shows).
    std::function<void(UINT)> onCommand;
    std::function<void()> onClose;

    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pInfo) override;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    CKitMenuBar m_menuBar;
    std::unique_ptr<CKitContextMenuManager> m_ownContextMenus;
    std::vector<std::unique_ptr<CKitToolBar>> m_bars;
    CKitStatusBar m_status;
    HICON m_hIcon = nullptr;
};
