// The drag image over a window: drawn where the mouse is, what it covered
// put back when it moves or hides.
#include "TestWindow.h"
#include "data/ResourceIds.h"

#include "win/Testing.h"

#include <gtest/gtest.h>

namespace wt = win::testing;

TEST(DragImage, FollowsTheMouseAndLeavesNoTrace)
{
    wt::HeadlessDesktop desk(800, 600);
    restest::TestWindow window("Target", WS_OVERLAPPEDWINDOW | WS_VISIBLE, RECT{50, 50, 450, 350});
    wt::pump_until_idle();
    HIMAGELIST list = ImageList_LoadBitmap(nullptr, MAKEINTRESOURCE(IDB_STRIP), 16, 1, RGB(255, 0, 255));
    ASSERT_NE(list, nullptr);
    RECT w{};
    GetWindowRect(window, &w);
    // The image's red square lies at (5..10, 5..10); the hot spot at (2, 2).
    auto red = [&](int x, int y) { return wt::screen_pixel(POINT{w.left + x, w.top + y}) == RGB(255, 0, 0); };
    const COLORREF background = wt::screen_pixel(POINT{w.left + 105, w.top + 105});

    ASSERT_TRUE(ImageList_BeginDrag(list, 0, 2, 2));
    ASSERT_TRUE(ImageList_DragEnter(window, 100, 100));
    EXPECT_TRUE(red(100 - 2 + 7, 100 - 2 + 7));
    // The transparent part shows what is below.
    EXPECT_EQ(wt::screen_pixel(POINT{w.left + 98, w.top + 98}), background);

    POINT at{}, hot{};
    EXPECT_NE(ImageList_GetDragImage(&at, &hot), nullptr);
    EXPECT_EQ(at.x, 100);
    EXPECT_EQ(hot.x, 2);

    ASSERT_TRUE(ImageList_DragMove(200, 150));
    EXPECT_FALSE(red(105, 105));
    EXPECT_EQ(wt::screen_pixel(POINT{w.left + 105, w.top + 105}), background);
    EXPECT_TRUE(red(205, 155));

    // Hidden while the window draws below it, shown again after.
    ImageList_DragShowNolock(FALSE);
    EXPECT_FALSE(red(205, 155));
    ImageList_DragShowNolock(TRUE);
    EXPECT_TRUE(red(205, 155));

    ImageList_DragLeave(window);
    EXPECT_FALSE(red(205, 155));
    ImageList_EndDrag();
    EXPECT_EQ(ImageList_GetDragImage(nullptr, nullptr), nullptr);
    EXPECT_FALSE(ImageList_DragMove(1, 1));
    ImageList_Destroy(list);
}
