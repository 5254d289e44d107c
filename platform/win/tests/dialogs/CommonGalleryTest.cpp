// The common-controls gallery headless: a tree with images and lines and a
// report list sorted by a column, in a dialog from a resource script, driven
// by injected input, and the screenshot a person would see.
#include "DialogFixture.h"

#include "data/CommonGalleryIds.h"
#include "gallery/CommonGallery.h"

#include "win/CommonControls.h"
#include "win/Responder.h"

using namespace dlgtest;
namespace inject = win::testing::inject;

namespace {

void Snapshot(win::testing::HeadlessDesktop* desk, const char* name)
{
    MSG msg;
    while (PeekMessage(&msg, nullptr, WM_PAINT, WM_PAINT, PM_REMOVE))
        DispatchMessage(&msg);
    desk->screenshot(name);
}

HTREEITEM Find(HWND tree, const std::string& text)
{
    for (HTREEITEM item = TreeView_GetRoot(tree); item; item = TreeView_GetNextVisible(tree, item)) {
        char buf[64] = {};
        TVITEM tv{};
        tv.mask = TVIF_TEXT;
        tv.hItem = item;
        tv.pszText = buf;
        tv.cchTextMax = sizeof buf;
        TreeView_GetItem(tree, &tv);
        if (text == buf)
            return item;
    }
    return nullptr;
}

POINT Centre(const RECT& r) { return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2}; }

std::string Row(HWND list, int i)
{
    char buf[64] = {};
    ListView_GetItemText(list, i, 0, buf, sizeof buf);
    return buf;
}

} // namespace

TEST_F(DialogTest, TheCommonControlsGalleryShowsATreeAndASortedReportList)
{
    commongallery::Log log;
    HWND dlg = commongallery::Create(owner, &log);
    ASSERT_TRUE(dlg);
    win::testing::pump_dialog(dlg);
    HWND tree = GetDlgItem(dlg, IDC_CG_TREE);
    HWND list = GetDlgItem(dlg, IDC_CG_LIST);
    ASSERT_TRUE(tree && list);
    EXPECT_EQ(Row(list, 0), "customers") << "sorted by name at first";
    Snapshot(desk, "common-gallery.png");

    // The tree: a click selects, the button opens.
    HTREEITEM sales = Find(tree, "sales");
    ASSERT_TRUE(sales);
    RECT label{};
    TreeView_GetItemRect(tree, sales, &label, TRUE);
    inject::click(tree, Centre(label));
    POINT button{label.left - 16 - 3 - static_cast<LONG>(TreeView_GetIndent(tree)) / 2, Centre(label).y};
    inject::click(tree, button);
    win::testing::pump_dialog(dlg);
    EXPECT_EQ(TreeView_GetSelection(tree), sales);
    EXPECT_EQ(TreeView_GetItemState(tree, sales, TVIS_EXPANDED), UINT(TVIS_EXPANDED));

    // The list: a click on the Rows title sorts by it, a second one turns it round.
    HWND header = ListView_GetHeader(list);
    RECT rows{};
    Header_GetItemRect(header, 2, &rows);
    inject::click(header, Centre(rows));
    win::testing::pump_dialog(dlg);
    EXPECT_EQ(Row(list, 0), "ledger");
    inject::wait(1000);
    inject::click(header, Centre(rows));
    win::testing::pump_dialog(dlg);
    EXPECT_EQ(Row(list, 0), "shipments");
    HDITEM hd{};
    hd.mask = HDI_FORMAT;
    Header_GetItem(header, 2, &hd);
    EXPECT_TRUE(hd.fmt & HDF_SORTDOWN) << "the arrow shows the order";

    RECT first{};
    ListView_GetItemRect(list, 1, &first, LVIR_BOUNDS);
    inject::click(list, Centre(first));
    win::testing::pump_dialog(dlg);
    Snapshot(desk, "common-gallery-sorted.png");
    SendMessage(dlg, WM_COMMAND, IDOK, 0);
    win::testing::pump_dialog(dlg);
    EXPECT_EQ(log.events, (std::vector<std::string>{"tree: sales", "expanded: sales", "sorted: Rows up",
                                                    "sorted: Rows down", "list: orders"}));
    EXPECT_EQ(log.finalState, (std::vector<std::string>{"tree: sales", "list: shipments, orders"}));
}
