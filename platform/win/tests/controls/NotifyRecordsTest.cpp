// The notification records of the common controls keep the layouts programs
// read them by: each starts with NMHDR, and the key records are packed so
// that flags follow the two bytes of the key.
#include "win/CommonControls.h"

#include <gtest/gtest.h>

#include <cstddef>

TEST(NotifyRecords, KeepTheirLayouts)
{
    constexpr size_t head = sizeof(NMHDR);
    struct Case {
        const char* what;
        size_t offset;
        size_t expected;
    } cases[] = {
        {"NMTVKEYDOWN flags follow the key", offsetof(NMTVKEYDOWN, flags), head + 2},
        {"NMLVKEYDOWN flags follow the key", offsetof(NMLVKEYDOWN, flags), head + 2},
        {"NMTREEVIEW action", offsetof(NMTREEVIEWA, action), head},
        {"NMTREEVIEW itemNew after itemOld", offsetof(NMTREEVIEWA, itemNew),
         offsetof(NMTREEVIEWA, itemOld) + sizeof(TVITEMA)},
        {"NMLISTVIEW iItem", offsetof(NMLISTVIEW, iItem), head},
        {"NMITEMACTIVATE shares NMLISTVIEW's start", offsetof(NMITEMACTIVATE, lParam), offsetof(NMLISTVIEW, lParam)},
        {"NMHEADER iItem", offsetof(NMHEADERA, iItem), head},
        {"NMTTDISPINFO szText after lpszText", offsetof(NMTTDISPINFOA, szText), head + sizeof(LPSTR)},
        {"TVINSERTSTRUCT item after the two handles", offsetof(TVINSERTSTRUCTA, item), 2 * sizeof(HTREEITEM)},
        {"TVITEMEX starts as TVITEM", offsetof(TVITEMEXA, lParam), offsetof(TVITEMA, lParam)},
    };
    for (const Case& k : cases)
        EXPECT_EQ(k.offset, k.expected) << k.what;
    EXPECT_EQ(sizeof(NMTVKEYDOWN), head + 6);
    EXPECT_EQ(sizeof(((NMTTDISPINFOA*)nullptr)->szText), 80u);
}
