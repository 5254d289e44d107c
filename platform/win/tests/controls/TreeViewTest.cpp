// SysTreeView32: insertion order and navigation, the order and action codes
// of the selection and expansion notifications (refusals included), label
// editing with Enter, Esc and a refused end, drags with their image,
// type-ahead and keys, callbacks, sorting, scrolling and the classic look.
#include "ControlFixture.h"

#include "win/Edit.h"
#include "win/TreeView.h"

#include <algorithm>
#include <functional>
#include <map>
#include <string>

using namespace ctltest;
namespace inject = win::testing::inject;

namespace {

struct Notice {
    UINT code;
    UINT action = 0;
    HTREEITEM oldItem = nullptr;
    HTREEITEM newItem = nullptr;
    HTREEITEM caretThen = nullptr;  // TVM_GETNEXTITEM(TVGN_CARET) when the parent got it
    std::string text;               // ENDLABELEDIT's text, "(null)" when cancelled
    POINT pt{};
    bool editThen = false;  // LVM_GETEDITCONTROL answered an edit when the parent got it
};

class TreeViewTest : public ControlTest {
protected:
    void SetUp() override
    {
        ControlTest::SetUp();
        on(WM_NOTIFY, [this](HWND, UINT, WPARAM, LPARAM l, LRESULT& result) {
            auto* hdr = reinterpret_cast<NMHDR*>(l);
            if (hdr->code == TVN_GETDISPINFO) {
                result = dispInfo ? dispInfo(reinterpret_cast<NMTVDISPINFO*>(l)) : 0;
                return true;
            }
            Notice n{hdr->code};
            n.caretThen = TreeView_GetSelection(hdr->hwndFrom);
            if (hdr->code <= TVN_FIRST && hdr->code >= TVN_LAST && hdr->code != TVN_KEYDOWN &&
                hdr->code != TVN_BEGINLABELEDIT && hdr->code != TVN_ENDLABELEDIT) {
                auto* nm = reinterpret_cast<NMTREEVIEW*>(l);
                n.action = nm->action;
                n.oldItem = nm->itemOld.hItem;
                n.newItem = nm->itemNew.hItem;
                n.pt = nm->ptDrag;
            }
            if (hdr->code == TVN_BEGINLABELEDIT)
                n.editThen = TreeView_GetEditControl(hdr->hwndFrom) != nullptr;
            if (hdr->code == TVN_ENDLABELEDIT) {
                auto* di = reinterpret_cast<NMTVDISPINFO*>(l);
                n.newItem = di->item.hItem;
                n.text = di->item.pszText ? di->item.pszText : "(null)";
            }
            notices.push_back(n);
            if (react)
                react(hdr);
            result = answers.count(hdr->code) ? answers[hdr->code] : 0;
            return true;
        });
    }

    HWND tree(DWORD style = TVS_HASBUTTONS | TVS_HASLINES | TVS_LINESATROOT, RECT r = {10, 10, 310, 410})
    {
        HWND h = make(WC_TREEVIEW, "", style | WS_TABSTOP | WS_BORDER, r, 200);
        pump();
        return h;
    }

    static HTREEITEM add(HWND h, const char* text, HTREEITEM parent = TVI_ROOT, HTREEITEM after = TVI_LAST,
                         LPARAM param = 0)
    {
        TVINSERTSTRUCT is{};
        is.hParent = parent;
        is.hInsertAfter = after;
        is.item.mask = TVIF_TEXT | TVIF_PARAM;
        is.item.pszText = const_cast<char*>(text);
        is.item.lParam = param;
        return TreeView_InsertItem(h, &is);
    }

    static std::string text(HWND h, HTREEITEM item)
    {
        char buf[64] = {};
        TVITEM tv{};
        tv.mask = TVIF_TEXT;
        tv.hItem = item;
        tv.pszText = buf;
        tv.cchTextMax = sizeof buf;
        TreeView_GetItem(h, &tv);
        return buf;
    }

    static std::vector<std::string> children(HWND h, HTREEITEM parent)
    {
        std::vector<std::string> out;
        HTREEITEM c = parent == TVI_ROOT ? TreeView_GetRoot(h) : TreeView_GetChild(h, parent);
        for (; c; c = TreeView_GetNextSibling(h, c))
            out.push_back(text(h, c));
        return out;
    }

    static RECT labelRect(HWND h, HTREEITEM item)
    {
        RECT r{};
        TreeView_GetItemRect(h, item, &r, TRUE);
        return r;
    }
    static POINT centre(const RECT& r) { return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2}; }

    std::vector<UINT> codes(std::initializer_list<UINT> only = {}) const
    {
        std::vector<UINT> out;
        for (const Notice& n : notices)
            if (only.size() == 0 || std::find(only.begin(), only.end(), n.code) != only.end())
                out.push_back(n.code);
        return out;
    }
    const Notice* find(UINT code) const
    {
        for (const Notice& n : notices)
            if (n.code == code)
                return &n;
        return nullptr;
    }

    std::vector<Notice> notices;
    std::map<UINT, LRESULT> answers;
    std::function<LRESULT(NMTVDISPINFO*)> dispInfo;
    std::function<void(NMHDR*)> react;
};

const std::initializer_list<UINT> kSelection = {TVN_SELCHANGING, TVN_SELCHANGED};
const std::initializer_list<UINT> kExpansion = {TVN_ITEMEXPANDING, TVN_ITEMEXPANDED};

} // namespace

TEST_F(TreeViewTest, InsertionPlacesItemsAndEveryNavigationCodeFindsThem)
{
    HWND h = tree();
    HTREEITEM b = add(h, "beta");
    HTREEITEM a = add(h, "alpha", TVI_ROOT, TVI_FIRST);
    HTREEITEM d = add(h, "delta");
    HTREEITEM c = add(h, "Charlie", TVI_ROOT, TVI_SORT);
    HTREEITEM c2 = add(h, "child", c);
    add(h, "after-child", c, c2);
    EXPECT_EQ(add(h, "x", reinterpret_cast<HTREEITEM>(0x1234)), nullptr) << "an unknown parent is refused";
    EXPECT_EQ(children(h, TVI_ROOT), (std::vector<std::string>{"alpha", "beta", "Charlie", "delta"}));
    EXPECT_EQ(children(h, c), (std::vector<std::string>{"child", "after-child"}));
    EXPECT_EQ(TreeView_GetCount(h), 6u);

    struct Case {
        HTREEITEM from;
        UINT code;
        HTREEITEM expected;
    } cases[] = {
        {nullptr, TVGN_ROOT, a},     {b, TVGN_NEXT, c},         {b, TVGN_PREVIOUS, a},       {c2, TVGN_PARENT, c},
        {c, TVGN_CHILD, c2},         {a, TVGN_PARENT, nullptr}, {nullptr, TVGN_FIRSTVISIBLE, a},
        {b, TVGN_NEXTVISIBLE, c},    {c, TVGN_NEXTVISIBLE, d},  {d, TVGN_PREVIOUSVISIBLE, c},
        {nullptr, TVGN_LASTVISIBLE, d}, {c2, TVGN_NEXTVISIBLE, nullptr},  // hidden: its parent is closed
        {nullptr, TVGN_CARET, nullptr}, {nullptr, TVGN_DROPHILITE, nullptr},
    };
    for (const Case& k : cases)
        EXPECT_EQ(TreeView_GetNextItem(h, k.from, k.code), k.expected) << "code " << k.code;

    TreeView_Expand(h, c, TVE_EXPAND);
    EXPECT_EQ(TreeView_GetNextItem(h, c, TVGN_NEXTVISIBLE), c2) << "open: the children show";
    EXPECT_EQ(TreeView_GetNextItem(h, TreeView_GetLastVisible(h), TVGN_PREVIOUSVISIBLE), TreeView_GetNextSibling(h, c2));

    TVITEM item{};
    item.mask = TVIF_PARAM | TVIF_CHILDREN | TVIF_STATE;
    item.hItem = c;
    item.stateMask = TVIS_EXPANDED;
    ASSERT_TRUE(TreeView_GetItem(h, &item));
    EXPECT_EQ(item.cChildren, 1);
    EXPECT_EQ(item.state, UINT(TVIS_EXPANDED));
    item.mask = TVIF_PARAM;
    item.lParam = 4711;
    EXPECT_TRUE(TreeView_SetItem(h, &item));
    item.lParam = 0;
    TreeView_GetItem(h, &item);
    EXPECT_EQ(item.lParam, 4711);

    char small[4];
    item.mask = TVIF_TEXT;
    item.pszText = small;
    item.cchTextMax = sizeof small;
    TreeView_GetItem(h, &item);
    EXPECT_STREQ(small, "Cha") << "the text is cut to the buffer";
}

TEST_F(TreeViewTest, DeletingSendsDeleteItemChildrenFirstAndMovesTheCaret)
{
    HWND h = tree();
    HTREEITEM a = add(h, "a");
    HTREEITEM b = add(h, "b");
    HTREEITEM b1 = add(h, "b1", b);
    HTREEITEM b2 = add(h, "b2", b);
    HTREEITEM c = add(h, "c");
    TreeView_SelectItem(h, b2);
    notices.clear();
    EXPECT_TRUE(TreeView_DeleteItem(h, b));
    std::vector<HTREEITEM> deleted;
    for (const Notice& n : notices)
        if (n.code == TVN_DELETEITEM)
            deleted.push_back(n.oldItem);
    EXPECT_EQ(deleted, (std::vector<HTREEITEM>{b1, b2, b}));
    EXPECT_EQ(TreeView_GetSelection(h), c) << "the caret goes to the next sibling";
    EXPECT_EQ(codes(kSelection), (std::vector<UINT>(kSelection)));
    EXPECT_EQ(TreeView_GetCount(h), 2u);
    EXPECT_FALSE(TreeView_DeleteItem(h, b)) << "a deleted handle is no item";

    notices.clear();
    TreeView_DeleteAllItems(h);
    EXPECT_EQ(codes(), (std::vector<UINT>{TVN_DELETEITEM, TVN_DELETEITEM}));
    EXPECT_EQ(TreeView_GetCount(h), 0u);
    EXPECT_EQ(TreeView_GetSelection(h), nullptr);
    (void)a;
}

TEST_F(TreeViewTest, SelectionIsAskedThenToldWithTheActionThatMovedIt)
{
    HWND h = tree();
    HTREEITEM a = add(h, "alpha");
    HTREEITEM b = add(h, "beta");
    HTREEITEM c = add(h, "gamma");
    pump();

    struct Case {
        const char* how;
        std::function<void()> act;
        HTREEITEM from, to;
        UINT action;
    } cases[] = {
        {"message", [&] { TreeView_SelectItem(h, a); }, nullptr, a, UINT(TVC_UNKNOWN)},
        {"click", [&] { inject::click(h, centre(labelRect(h, c))); }, a, c, UINT(TVC_BYMOUSE)},
        {"up arrow", [&] { inject::key(VK_UP); }, c, b, UINT(TVC_BYKEYBOARD)},
        {"home", [&] { inject::key(VK_HOME); }, b, a, UINT(TVC_BYKEYBOARD)},
        {"end", [&] { inject::key(VK_END); }, a, c, UINT(TVC_BYKEYBOARD)},
    };
    for (const Case& k : cases) {
        notices.clear();
        k.act();
        pump();
        std::vector<Notice> sel;
        for (const Notice& n : notices)
            if (n.code == TVN_SELCHANGING || n.code == TVN_SELCHANGED)
                sel.push_back(n);
        ASSERT_EQ(sel.size(), 2u) << k.how;
        EXPECT_EQ(sel[0].code, TVN_SELCHANGING) << k.how;
        EXPECT_EQ(sel[0].caretThen, k.from) << k.how << ": asked before the move";
        EXPECT_EQ(sel[1].caretThen, k.to) << k.how << ": told after it";
        for (const Notice& n : sel) {
            EXPECT_EQ(n.action, k.action) << k.how;
            EXPECT_EQ(n.oldItem, k.from) << k.how;
            EXPECT_EQ(n.newItem, k.to) << k.how;
        }
    }
    EXPECT_EQ(GetFocus(), h);
    EXPECT_EQ(TreeView_GetItemState(h, c, TVIS_SELECTED), UINT(TVIS_SELECTED));

    // A click sends NM_CLICK after the selection moved.
    notices.clear();
    inject::click(h, centre(labelRect(h, a)));
    pump();
    EXPECT_EQ(codes({TVN_SELCHANGING, TVN_SELCHANGED, NM_CLICK}),
              (std::vector<UINT>{TVN_SELCHANGING, TVN_SELCHANGED, NM_CLICK}));

    answers[TVN_SELCHANGING] = TRUE;
    notices.clear();
    inject::key(VK_DOWN);
    pump();
    EXPECT_EQ(codes(kSelection), (std::vector<UINT>{TVN_SELCHANGING})) << "refused: nothing told";
    EXPECT_EQ(TreeView_GetSelection(h), a);
    EXPECT_FALSE(TreeView_SelectItem(h, b));
    EXPECT_EQ(TreeView_GetItemState(h, b, TVIS_SELECTED), 0u);
}

TEST_F(TreeViewTest, ExpansionNotifiesTheUserAlwaysAndTheProgramOnlyTheFirstTime)
{
    HWND h = tree();
    HTREEITEM top = add(h, "top");
    HTREEITEM kid = add(h, "kid", top);
    add(h, "grandchild", kid);
    HTREEITEM lone = add(h, "lone");
    pump();

    EXPECT_TRUE(TreeView_Expand(h, top, TVE_EXPAND));
    ASSERT_EQ(codes(), (std::vector<UINT>(kExpansion)));
    EXPECT_EQ(notices[0].action, UINT(TVE_EXPAND));
    EXPECT_EQ(notices[0].newItem, top);
    EXPECT_EQ(TreeView_GetItemState(h, top, TVIS_EXPANDED | TVIS_EXPANDEDONCE),
              UINT(TVIS_EXPANDED | TVIS_EXPANDEDONCE));
    notices.clear();
    EXPECT_TRUE(TreeView_Expand(h, top, TVE_COLLAPSE));
    EXPECT_TRUE(TreeView_Expand(h, top, TVE_TOGGLE));
    EXPECT_TRUE(notices.empty()) << "once opened, the program's expansion is silent";
    EXPECT_FALSE(TreeView_Expand(h, lone, TVE_EXPAND)) << "no children, nothing to open";

    // The user's click on the button: asked and told, with the action.
    RECT row{};
    TreeView_GetItemRect(h, kid, &row, TRUE);
    POINT button{labelRect(h, kid).left - static_cast<LONG>(TreeView_GetIndent(h)) / 2, centre(row).y};
    notices.clear();
    inject::click(h, button);
    pump();
    EXPECT_EQ(codes(kExpansion), (std::vector<UINT>(kExpansion)));
    EXPECT_EQ(TreeView_GetItemState(h, kid, TVIS_EXPANDED), UINT(TVIS_EXPANDED));
    EXPECT_EQ(codes(kSelection), std::vector<UINT>{}) << "a click on the button leaves the caret";

    // A refusal keeps the item closed and tells nothing more.
    answers[TVN_ITEMEXPANDING] = TRUE;
    notices.clear();
    inject::click(h, button);
    pump();
    EXPECT_EQ(codes(kExpansion), (std::vector<UINT>{TVN_ITEMEXPANDING}));
    EXPECT_EQ(TreeView_GetItemState(h, kid, TVIS_EXPANDED), UINT(TVIS_EXPANDED));
    answers.clear();

    // Closing over the caret moves it to the item closed: expanding first,
    // then the selection, then expanded.
    HTREEITEM grandchild = TreeView_GetChild(h, kid);
    TreeView_SelectItem(h, grandchild);
    SetFocus(h);
    notices.clear();
    inject::key(VK_SUBTRACT);  // on the grandchild: no children, nothing happens
    inject::key(VK_LEFT);      // to the parent
    inject::key(VK_LEFT);      // closes it
    pump();
    EXPECT_EQ(codes({TVN_SELCHANGING, TVN_SELCHANGED, TVN_ITEMEXPANDING, TVN_ITEMEXPANDED}),
              (std::vector<UINT>{TVN_SELCHANGING, TVN_SELCHANGED, TVN_ITEMEXPANDING, TVN_ITEMEXPANDED}));
    EXPECT_EQ(TreeView_GetSelection(h), kid);
    EXPECT_EQ(TreeView_GetItemState(h, kid, TVIS_EXPANDED), 0u);
    EXPECT_EQ(codes({TVN_KEYDOWN}), (std::vector<UINT>{TVN_KEYDOWN, TVN_KEYDOWN, TVN_KEYDOWN})) << "every key is told first";

    TreeView_SelectItem(h, kid);
    TreeView_Expand(h, top, TVE_COLLAPSE);
    EXPECT_EQ(TreeView_GetSelection(h), top) << "a closed branch cannot hold the caret";
    TreeView_EnsureVisible(h, grandchild);
    EXPECT_EQ(TreeView_GetItemState(h, top, TVIS_EXPANDED), UINT(TVIS_EXPANDED));
    EXPECT_EQ(TreeView_GetItemState(h, kid, TVIS_EXPANDED), UINT(TVIS_EXPANDED));

    TreeView_SelectItem(h, top);
    TreeView_Expand(h, top, TVE_COLLAPSE);
    inject::key(VK_MULTIPLY);
    pump();
    EXPECT_EQ(TreeView_GetItemState(h, kid, TVIS_EXPANDED), UINT(TVIS_EXPANDED)) << "* opens the whole branch";
    TreeView_Expand(h, top, TVE_COLLAPSE | TVE_COLLAPSERESET);
    EXPECT_EQ(TreeView_GetChild(h, top), nullptr) << "a reset drops the children";
}

TEST_F(TreeViewTest, ADoubleClickTogglesUnlessTheParentTakesIt)
{
    HWND h = tree();
    HTREEITEM top = add(h, "top");
    add(h, "kid", top);
    pump();
    inject::double_click(h, centre(labelRect(h, top)));
    pump();
    EXPECT_EQ(TreeView_GetItemState(h, top, TVIS_EXPANDED), UINT(TVIS_EXPANDED));
    EXPECT_NE(find(NM_DBLCLK), nullptr);
    answers[NM_DBLCLK] = 1;
    inject::wait(1000);
    inject::double_click(h, centre(labelRect(h, top)));
    pump();
    EXPECT_EQ(TreeView_GetItemState(h, top, TVIS_EXPANDED), UINT(TVIS_EXPANDED)) << "handled: stays open";
}

TEST_F(TreeViewTest, LabelEditKeepsTextOnEnterDropsItOnEscAndHonoursARefusal)
{
    HWND h = tree(TVS_HASLINES | TVS_EDITLABELS);
    HTREEITEM item = add(h, "orders");
    pump();

    struct Case {
        const char* how;
        int key;
        LRESULT answer;
        const char* told;
        const char* after;
    } cases[] = {
        {"enter", VK_RETURN, TRUE, "invoices", "invoices"},
        {"escape", VK_ESCAPE, TRUE, "(null)", "invoices"},
        {"refused", VK_RETURN, FALSE, "receipts", "invoices"},
    };
    for (const Case& k : cases) {
        notices.clear();
        answers[TVN_ENDLABELEDIT] = k.answer;
        HWND edit = TreeView_EditLabel(h, item);
        ASSERT_TRUE(edit) << k.how;
        EXPECT_EQ(TreeView_GetEditControl(h), edit);
        EXPECT_EQ(GetFocus(), edit);
        EXPECT_EQ(textOf(edit), text(h, item)) << "starts with the label";
        // The typed text replaces the selected label.
        inject::type(k.key == VK_ESCAPE ? "ignored" : k.told);
        inject::key(k.key);
        pump();
        ASSERT_NE(find(TVN_ENDLABELEDIT), nullptr) << k.how;
        EXPECT_EQ(find(TVN_ENDLABELEDIT)->text, k.told) << k.how;
        EXPECT_EQ(text(h, item), k.after) << k.how;
        EXPECT_FALSE(IsWindow(edit)) << k.how << ": the edit is gone";
        EXPECT_EQ(TreeView_GetEditControl(h), nullptr);
        EXPECT_EQ(GetFocus(), h) << k.how;
        EXPECT_EQ(codes({TVN_BEGINLABELEDIT, TVN_ENDLABELEDIT}),
                  (std::vector<UINT>{TVN_BEGINLABELEDIT, TVN_ENDLABELEDIT}));
        EXPECT_TRUE(find(TVN_BEGINLABELEDIT)->editThen) << "the parent may subclass the edit as it begins";
    }

    answers[TVN_BEGINLABELEDIT] = TRUE;
    EXPECT_EQ(TreeView_EditLabel(h, item), nullptr) << "the parent may refuse to start";
    EXPECT_EQ(TreeView_GetEditControl(h), nullptr) << "and the edit is gone";
    answers.clear();

    // F2 starts the edit; a click elsewhere ends it keeping the text.
    TreeView_SelectItem(h, item);
    SetFocus(h);
    inject::key(VK_F2);
    pump();
    HWND edit = TreeView_GetEditControl(h);
    ASSERT_TRUE(edit);
    inject::type("ledger");
    pump();
    answers[TVN_ENDLABELEDIT] = TRUE;
    SetFocus(parent());
    pump();
    EXPECT_EQ(text(h, item), "ledger");
}

TEST_F(TreeViewTest, ClickingTheCaretsLabelAgainEditsAfterTheDoubleClickTime)
{
    HWND h = tree(TVS_EDITLABELS);
    HTREEITEM item = add(h, "orders");
    pump();
    inject::click(h, centre(labelRect(h, item)));
    pump();
    EXPECT_EQ(TreeView_GetEditControl(h), nullptr) << "the first click only selects";
    inject::wait(GetDoubleClickTime() + 10);
    inject::click(h, centre(labelRect(h, item)));
    pump();
    win::testing::advance(GetDoubleClickTime() + 10);
    pump();
    EXPECT_NE(TreeView_GetEditControl(h), nullptr);
}

TEST_F(TreeViewTest, DraggingAnItemStartsTheParentsDragWithAnImageOfIt)
{
    HIMAGELIST images = ImageList_Create(16, 16, ILC_COLOR32 | ILC_MASK, 2, 1);
    ImageList_SetImageCount(images, 2);
    HWND h = tree();
    TreeView_SetImageList(h, images, TVSIL_NORMAL);
    HTREEITEM a = add(h, "tables");
    HTREEITEM b = add(h, "customers");
    pump();
    POINT from = centre(labelRect(h, b));
    inject::drag(h, from, POINT{from.x + 30, from.y + 40});
    pump();
    const Notice* drag = find(TVN_BEGINDRAG);
    ASSERT_NE(drag, nullptr);
    EXPECT_EQ(drag->newItem, b);
    EXPECT_EQ(drag->pt.x, from.x) << "where the button went down";
    EXPECT_EQ(drag->pt.y, from.y);
    EXPECT_EQ(find(NM_CLICK), nullptr) << "a drag is no click";

    HIMAGELIST dragImage = TreeView_CreateDragImage(h, b);
    ASSERT_TRUE(dragImage);
    int cx = 0, cy = 0;
    ImageList_GetIconSize(dragImage, &cx, &cy);
    RECT label = labelRect(h, b);
    EXPECT_EQ(cx, 16 + 3 + (label.right - label.left)) << "the image and the label";
    EXPECT_EQ(cy, TreeView_GetItemHeight(h));
    EXPECT_EQ(ImageList_GetImageCount(dragImage), 1);
    ImageList_Destroy(dragImage);

    // The right button, and the style that forbids dragging.
    notices.clear();
    inject::drag(h, centre(labelRect(h, a)), POINT{200, 200}, 4, VK_RBUTTON);
    pump();
    EXPECT_NE(find(TVN_BEGINRDRAG), nullptr);
    EXPECT_EQ(TreeView_GetDropHilight(h), nullptr) << "the right button's mark goes with the drag";
    HWND fixed = tree(TVS_DISABLEDRAGDROP, {320, 10, 600, 300});
    HTREEITEM f = add(fixed, "fixed");
    pump();
    notices.clear();
    inject::drag(fixed, centre(labelRect(fixed, f)), POINT{100, 200});
    pump();
    EXPECT_EQ(find(TVN_BEGINDRAG), nullptr);

    // The drop highlight a drag target shows.
    EXPECT_TRUE(TreeView_SelectDropTarget(h, a));
    EXPECT_EQ(TreeView_GetDropHilight(h), a);
    EXPECT_EQ(TreeView_GetItemState(h, a, TVIS_DROPHILITED), UINT(TVIS_DROPHILITED));
    TreeView_SelectDropTarget(h, nullptr);
    EXPECT_EQ(TreeView_GetItemState(h, a, TVIS_DROPHILITED), 0u);
    ImageList_Destroy(images);
}

TEST_F(TreeViewTest, TypingFindsTheNextVisibleItemByItsBeginning)
{
    HWND h = tree();
    for (const char* name : {"accounts", "banks", "bills", "budget", "cash"})
        add(h, name);
    HTREEITEM hidden = add(h, "bonds", TreeView_GetRoot(h));
    (void)hidden;
    SetFocus(h);
    struct Step {
        const char* typed;
        DWORD pause;
        const char* expected;
    } steps[] = {
        {"b", 0, "banks"},
        {"b", 1500, "bills"},      // the same letter again moves on
        {"c", 1500, "cash"},
        {"b", 1500, "banks"},      // wraps to the first "b", never the closed "bonds"
        {"bu", 1500, "budget"},
        {"Z", 1500, "budget"},     // nothing starts so: the caret stays
    };
    for (const Step& s : steps) {
        inject::wait(s.pause);
        inject::type(s.typed);
        pump();
        EXPECT_EQ(text(h, TreeView_GetSelection(h)), s.expected) << "typed " << s.typed;
    }
}

TEST_F(TreeViewTest, CallbackItemsAskTheParentAndMayBeKept)
{
    HWND h = tree();
    HIMAGELIST images = ImageList_Create(16, 16, ILC_COLOR32, 4, 1);
    ImageList_SetImageCount(images, 4);
    TreeView_SetImageList(h, images, TVSIL_NORMAL);
    int asked = 0;
    dispInfo = [&](NMTVDISPINFO* di) {
        ++asked;
        if (di->item.mask & TVIF_TEXT)
            lstrcpyn(di->item.pszText, "late", di->item.cchTextMax);
        if (di->item.mask & TVIF_IMAGE)
            di->item.iImage = 2;
        if (di->item.mask & TVIF_SELECTEDIMAGE)
            di->item.iSelectedImage = 3;
        if (di->item.mask & TVIF_CHILDREN)
            di->item.cChildren = 1;
        di->item.mask |= TVIF_DI_SETITEM;
        return LRESULT(0);
    };
    TVINSERTSTRUCT is{};
    is.hParent = TVI_ROOT;
    is.hInsertAfter = TVI_LAST;
    is.item.mask = TVIF_TEXT | TVIF_IMAGE | TVIF_SELECTEDIMAGE | TVIF_CHILDREN;
    is.item.pszText = LPSTR_TEXTCALLBACK;
    is.item.iImage = I_IMAGECALLBACK;
    is.item.iSelectedImage = I_IMAGECALLBACK;
    is.item.cChildren = I_CHILDRENCALLBACK;
    HTREEITEM item = TreeView_InsertItem(h, &is);
    ASSERT_TRUE(item);
    EXPECT_EQ(text(h, item), "late");
    UpdateWindow(h);
    EXPECT_GT(asked, 0);
    notices.clear();
    EXPECT_TRUE(TreeView_Expand(h, item, TVE_EXPAND)) << "the parent says it has children";
    EXPECT_EQ(codes(kExpansion), (std::vector<UINT>(kExpansion))) << "the parent fills them now";
    int before = asked;
    InvalidateRect(h, nullptr, TRUE);
    UpdateWindow(h);
    EXPECT_EQ(text(h, item), "late");
    EXPECT_EQ(asked, before) << "TVIF_DI_SETITEM: kept, not asked again";
    ImageList_Destroy(images);
}

namespace {
int CALLBACK ByParamDescending(LPARAM a, LPARAM b, LPARAM sign) { return static_cast<int>((b - a) * sign); }
} // namespace

TEST_F(TreeViewTest, SortingByTextOrByTheProgramsComparison)
{
    HWND h = tree();
    HTREEITEM root = add(h, "root");
    add(h, "pear", root, TVI_LAST, 2);
    add(h, "Apple", root, TVI_LAST, 3);
    HTREEITEM fig = add(h, "fig", root, TVI_LAST, 1);
    add(h, "zeta", fig, TVI_LAST, 0);
    add(h, "eta", fig, TVI_LAST, 0);
    EXPECT_TRUE(TreeView_SortChildren(h, root, FALSE));
    EXPECT_EQ(children(h, root), (std::vector<std::string>{"Apple", "fig", "pear"}));
    EXPECT_EQ(children(h, fig), (std::vector<std::string>{"zeta", "eta"})) << "not recursive";
    TreeView_SortChildren(h, root, TRUE);
    EXPECT_EQ(children(h, fig), (std::vector<std::string>{"eta", "zeta"}));
    TVSORTCB cb{root, ByParamDescending, 1};
    EXPECT_TRUE(TreeView_SortChildrenCB(h, &cb, FALSE));
    EXPECT_EQ(children(h, root), (std::vector<std::string>{"Apple", "pear", "fig"}));
}

TEST_F(TreeViewTest, HitTestAndItemRectanglesFollowScrolling)
{
    HWND h = tree(TVS_HASBUTTONS | TVS_HASLINES | TVS_LINESATROOT, {10, 10, 310, 210});
    std::vector<HTREEITEM> items;
    for (int i = 0; i < 100; ++i)
        items.push_back(add(h, ("row " + std::to_string(i)).c_str()));
    add(h, "kid", items[0]);
    pump();
    int height = TreeView_GetItemHeight(h);
    ASSERT_GT(height, 0);
    RECT client{};
    GetClientRect(h, &client);
    EXPECT_EQ(TreeView_GetVisibleCount(h), UINT(client.bottom / height));

    RECT label = labelRect(h, items[2]);
    EXPECT_EQ(label.top, 2 * height);
    struct Case {
        POINT pt;
        UINT flags;
        HTREEITEM item;
    } cases[] = {
        {centre(label), UINT(TVHT_ONITEMLABEL), items[2]},
        {POINT{label.right + 20, label.top + 1}, UINT(TVHT_ONITEMRIGHT), items[2]},
        {POINT{2, label.top + 1}, UINT(TVHT_ONITEMINDENT), items[2]},
        {POINT{static_cast<LONG>(TreeView_GetIndent(h) / 2), height / 2}, UINT(TVHT_ONITEMBUTTON), items[0]},
        {POINT{10, -5}, UINT(TVHT_ABOVE), nullptr},
        {POINT{-3, 10}, UINT(TVHT_TOLEFT), nullptr},
    };
    for (const Case& k : cases) {
        TVHITTESTINFO info{k.pt};
        EXPECT_EQ(TreeView_HitTest(h, &info), k.item) << k.pt.x << "," << k.pt.y;
        EXPECT_EQ(info.flags, k.flags) << k.pt.x << "," << k.pt.y;
    }

    EXPECT_TRUE(TreeView_EnsureVisible(h, items[99]));
    HTREEITEM first = TreeView_GetFirstVisible(h);
    EXPECT_EQ(first, items[100 - TreeView_GetVisibleCount(h)]);
    EXPECT_EQ(labelRect(h, items[99]).bottom / height, int(TreeView_GetVisibleCount(h)));
    SCROLLINFO si{sizeof si, SIF_ALL};
    GetScrollInfo(h, SB_VERT, &si);
    EXPECT_EQ(si.nMax, 99) << "the closed item's child is no row";
    SendMessage(h, WM_VSCROLL, SB_TOP, 0);
    EXPECT_EQ(TreeView_GetFirstVisible(h), items[0]);
    SendMessage(h, WM_VSCROLL, SB_LINEDOWN, 0);
    EXPECT_EQ(TreeView_GetFirstVisible(h), items[1]);
    EXPECT_TRUE(TreeView_SelectSetFirstVisible(h, items[10]));
    EXPECT_EQ(TreeView_GetFirstVisible(h), items[10]);
    SetFocus(h);
    inject::wheel(h, POINT{50, 50}, -120);
    pump();
    EXPECT_EQ(TreeView_GetFirstVisible(h), items[13]) << "three lines a notch";
    SetFocus(h);
    TreeView_SelectItem(h, items[13]);
    inject::key(VK_NEXT);
    pump();
    EXPECT_EQ(TreeView_GetSelection(h), items[13 + TreeView_GetVisibleCount(h) - 1]) << "a page down";
}

TEST_F(TreeViewTest, TheClassicLookShowsLinesButtonsAndTheMarkedCaret)
{
    HWND h = tree(TVS_HASBUTTONS | TVS_HASLINES | TVS_LINESATROOT | TVS_SHOWSELALWAYS);
    HTREEITEM top = add(h, "Servers");
    HTREEITEM child = add(h, "localhost", top);
    add(h, "postgres", child);
    TreeView_Expand(h, top, TVE_EXPAND);
    TreeView_SelectItem(h, child);
    SetFocus(h);
    pump();
    RECT label = labelRect(h, child);
    COLORREF highlight = GetSysColor(COLOR_HIGHLIGHT);
    EXPECT_GT(CountColor(h, label, highlight), (label.right - label.left) * 4) << "the focused caret is highlighted";
    int indent = static_cast<int>(TreeView_GetIndent(h));
    RECT button{indent / 2 - 4, 0, indent / 2 + 5, TreeView_GetItemHeight(h)};
    EXPECT_GT(CountColor(h, button, GetSysColor(COLOR_WINDOWTEXT)), 4) << "the minus of the open item";
    // The child's line hangs below its parent's image, in the child's own cell.
    RECT line{2 * indent - indent / 2, TreeView_GetItemHeight(h), 2 * indent - indent / 2 + 1, 2 * TreeView_GetItemHeight(h)};
    EXPECT_GT(CountColor(h, line, GetSysColor(COLOR_GRAYTEXT)), 2) << "the dotted line down to the child";

    SetFocus(parent());
    pump();
    EXPECT_EQ(CountColor(h, label, highlight), 0);
    EXPECT_GT(CountColor(h, label, GetSysColor(COLOR_BTNFACE)), (label.right - label.left) * 4)
        << "without the focus the caret stays marked in button face";
    desk->screenshot("tree-view.png");
}

TEST_F(TreeViewTest, ARightClickLeavesTheCaretAndBecomesAContextMenuUnlessTaken)
{
    HWND h = tree();
    HTREEITEM a = add(h, "alpha");
    HTREEITEM b = add(h, "beta");
    TreeView_SelectItem(h, a);
    std::vector<HWND> menus;
    on(WM_CONTEXTMENU, [&](HWND, UINT, WPARAM w, LPARAM, LRESULT& result) {
        menus.push_back(reinterpret_cast<HWND>(w));
        result = 0;
        return true;
    });
    notices.clear();
    inject::click(h, centre(labelRect(h, b)), VK_RBUTTON);
    pump();
    EXPECT_EQ(codes({NM_RCLICK, TVN_SELCHANGING}), (std::vector<UINT>{NM_RCLICK}));
    EXPECT_EQ(TreeView_GetSelection(h), a) << "the program selects on NM_RCLICK if it wants";
    EXPECT_EQ(menus, (std::vector<HWND>{h})) << "unanswered: WM_CONTEXTMENU naming the tree";
    EXPECT_EQ(TreeView_GetDropHilight(h), nullptr) << "the mark of the press is gone";

    menus.clear();
    answers[NM_RCLICK] = 1;
    inject::wait(1000);
    inject::click(h, centre(labelRect(h, b)), VK_RBUTTON);
    pump();
    EXPECT_TRUE(menus.empty()) << "taken by the parent";
}

TEST_F(TreeViewTest, AParentThatDestroysTheTreeWhileToldLeavesNothingBehind)
{
    for (UINT code : {UINT(TVN_SELCHANGED), UINT(TVN_ITEMEXPANDED), UINT(NM_DBLCLK), UINT(TVN_DELETEITEM)}) {
        HWND h = tree();
        HTREEITEM a = add(h, "alpha");
        add(h, "kid", a);
        add(h, "beta");
        pump();
        react = [&, code](NMHDR* hdr) {
            if (hdr->code == code && IsWindow(h))
                DestroyWindow(h);
        };
        if (code == TVN_DELETEITEM) {
            TreeView_DeleteItem(h, a);
        } else {
            SetFocus(h);
            inject::double_click(h, centre(labelRect(h, a)));
            inject::key(VK_DOWN);
        }
        pump();
        EXPECT_FALSE(IsWindow(h)) << code;
        react = nullptr;
        inject::wait(1000);
    }
}

TEST_F(TreeViewTest, CheckBoxesToggleByClickAndSpace)
{
    HWND h = tree(TVS_CHECKBOXES | TVS_HASLINES);
    HTREEITEM a = add(h, "orders");
    HTREEITEM b = add(h, "invoices");
    pump();
    auto state = [&](HTREEITEM item) { return TreeView_GetItemState(h, item, TVIS_STATEIMAGEMASK) >> 12; };
    EXPECT_EQ(state(a), 1u) << "new items start unchecked";
    RECT label = labelRect(h, a);
    inject::click(h, POINT{label.left - 8, centre(label).y});
    pump();
    EXPECT_EQ(state(a), 2u) << "a click on the box checks it";
    EXPECT_EQ(TreeView_GetSelection(h), nullptr) << "and selects nothing";
    TreeView_SelectItem(h, b);
    SetFocus(h);
    inject::key(VK_SPACE);
    pump();
    EXPECT_EQ(state(b), 2u);
    inject::key(VK_SPACE);
    pump();
    EXPECT_EQ(state(b), 1u);
    TVHITTESTINFO info{POINT{label.left - 8, centre(label).y}};
    TreeView_HitTest(h, &info);
    EXPECT_EQ(info.flags, UINT(TVHT_ONITEMSTATEICON));
}
