// A toolkit frame put together as the program's main frame is: a caption
// bar, two sizing bars sharing the left row, a tab view of four pages. The
// headless tests and the on-screen program both build it.
#pragma once

#include "kit/CaptionBar.h"
#include "kit/FrameWnd.h"
#include "kit/SizingControlBar.h"
#include "kit/TabView.h"

#include <functional>

class CFrameGallery : public CKitFrameWnd {
public:
    static constexpr UINT ID_CAPTION = 0xE880;
    static constexpr UINT ID_WORKSPACE = 0xE901;
    static constexpr UINT ID_OUTPUT = 0xE902;
    static constexpr UINT ID_CAPTION_BUTTON = 0x8100;

    // Made on the heap; the window deletes itself when it goes.
    BOOL CreateGallery(const CRect& rect);

    CKitCaptionBar caption;
    CKitSizingControlBar workspace;
    CKitSizingControlBar output;
    CWnd workspacePane;  // stubs of fixed size
    CWnd outputPane;
    CKitTabView* view = nullptr;
    int captionCommands = 0;
    int barMenus = 0;  // the bars' menu asked for (a right click on a bar)

    std::function<void()> onClose;  // before the frame closes

    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
};
