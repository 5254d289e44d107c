// Fills a tree view with 100,000 items and a report list view with 100,000
// rows of 5 columns through their messages, as the object browser and the
// grid's pick lists would, then opens or scrolls to the end and repaints.
// Prints the time of each step and the resident memory per item.
//
//   commctl-bench [items]
#include "win/CommonControls.h"
#include "win/Testing.h"
#include "win/Win.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

namespace {

using Clock = std::chrono::steady_clock;

double Ms(Clock::time_point from) { return std::chrono::duration<double, std::milli>(Clock::now() - from).count(); }

// Resident memory in bytes.
long Resident()
{
    std::ifstream statm("/proc/self/statm");
    long size = 0, resident = 0;
    statm >> size >> resident;
    return resident * 4096;
}

HWND Make(HWND parent, const char* cls, DWORD style)
{
    return CreateWindowEx(0, cls, "", WS_CHILD | WS_VISIBLE | WS_BORDER | style, 0, 0, 1000, 800, parent, nullptr,
                          nullptr, nullptr);
}

// Invalidates the whole control and paints it now: one frame.
double Repaint(HWND h)
{
    auto t = Clock::now();
    InvalidateRect(h, nullptr, TRUE);
    UpdateWindow(h);
    return Ms(t);
}

void TreeBench(HWND parent, int items)
{
    HWND tree = Make(parent, WC_TREEVIEW, TVS_HASBUTTONS | TVS_HASLINES | TVS_LINESATROOT);
    UpdateWindow(tree);
    long before = Resident();
    auto t = Clock::now();
    // One folder holding them all: the worst case for opening and scrolling.
    TVINSERTSTRUCT is{};
    is.hParent = TVI_ROOT;
    is.hInsertAfter = TVI_LAST;
    is.item.mask = TVIF_TEXT | TVIF_PARAM;
    is.item.pszText = const_cast<char*>("Tables");
    HTREEITEM folder = TreeView_InsertItem(tree, &is);
    char text[64];
    HTREEITEM last = nullptr;
    is.hParent = folder;
    for (int i = 1; i < items; ++i) {
        std::snprintf(text, sizeof text, "table_%06d", i);
        is.item.pszText = text;
        is.item.lParam = i;
        last = TreeView_InsertItem(tree, &is);
    }
    double insert = Ms(t);
    long memory = Resident() - before;
    UpdateWindow(tree);

    t = Clock::now();
    TreeView_Expand(tree, folder, TVE_EXPAND);
    UpdateWindow(tree);
    double expand = Ms(t);

    t = Clock::now();
    TreeView_EnsureVisible(tree, last);
    UpdateWindow(tree);
    double toEnd = Ms(t);
    double frame = Repaint(tree);

    t = Clock::now();
    TreeView_SelectItem(tree, last);
    UpdateWindow(tree);
    double select = Ms(t);

    std::printf("tree  %d items: insert %.1f ms, open and repaint %.2f ms, scroll to the end and repaint %.2f ms, "
                "repaint %.2f ms, select the last %.2f ms, %.0f bytes an item\n",
                items, insert, expand, toEnd, frame, select, double(memory) / items);
    DestroyWindow(tree);
}

void ListBench(HWND parent, int rows)
{
    HWND list = Make(parent, WC_LISTVIEW, LVS_REPORT | LVS_SHOWSELALWAYS);
    ListView_SetExtendedListViewStyle(list, LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES);
    const char* titles[] = {"Name", "Type", "Rows", "Owner", "Comment"};
    for (int c = 0; c < 5; ++c) {
        LVCOLUMN col{};
        col.mask = LVCF_TEXT | LVCF_WIDTH | LVCF_SUBITEM;
        col.pszText = const_cast<char*>(titles[c]);
        col.cx = 180;
        col.iSubItem = c;
        ListView_InsertColumn(list, c, &col);
    }
    UpdateWindow(list);
    long before = Resident();
    auto t = Clock::now();
    ListView_SetItemCount(list, rows);
    char text[64];
    LVITEM item{};
    for (int i = 0; i < rows; ++i) {
        item.mask = LVIF_TEXT | LVIF_PARAM;
        item.iItem = i;
        std::snprintf(text, sizeof text, "table_%06d", i);
        item.pszText = text;
        item.lParam = i;
        ListView_InsertItem(list, &item);
        ListView_SetItemText(list, i, 1, "BASE TABLE");
        std::snprintf(text, sizeof text, "%d", i * 7);
        ListView_SetItemText(list, i, 2, text);
        ListView_SetItemText(list, i, 3, "postgres");
        ListView_SetItemText(list, i, 4, "imported from the ledger");
    }
    double insert = Ms(t);
    long memory = Resident() - before;
    UpdateWindow(list);

    t = Clock::now();
    ListView_EnsureVisible(list, rows - 1, FALSE);
    UpdateWindow(list);
    double toEnd = Ms(t);
    double frame = Repaint(list);

    t = Clock::now();
    ListView_SetItemState(list, rows - 1, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    ListView_SetItemState(list, -1, 0, LVIS_SELECTED);
    UpdateWindow(list);
    double deselect = Ms(t);

    std::printf("list  %d rows x 5 columns: insert %.1f ms, scroll to the end and repaint %.2f ms, repaint %.2f ms, "
                "select and clear all %.2f ms, %.0f bytes a row\n",
                rows, insert, toEnd, frame, deselect, double(memory) / rows);
    DestroyWindow(list);
}

} // namespace

int main(int argc, char** argv)
{
    int items = argc > 1 ? std::atoi(argv[1]) : 100000;
    win::testing::HeadlessDesktop desk(1280, 1024);
    HWND parent = CreateWindowEx(0, "Static", "bench", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 1100, 900, nullptr,
                                 nullptr, nullptr, nullptr);
    TreeBench(parent, items);
    ListBench(parent, items);
    DestroyWindow(parent);
    return 0;
}
