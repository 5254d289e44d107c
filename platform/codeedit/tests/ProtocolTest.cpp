// The completion list and the function tip, driven by a parent that answers
// the notifications as the SQL editor view does.
#include "EditorFixture.h"

#include "win/ListBox.h"

#include <cctype>

using namespace cetest;
namespace inject = win::testing::inject;

namespace {

std::string ItemText(HWND list, int i)
{
    const auto len = SendMessage(list, LB_GETTEXTLEN, WPARAM(i), 0);
    std::string s(size_t(len) + 1, '\0');
    SendMessage(list, LB_GETTEXT, WPARAM(i), reinterpret_cast<LPARAM>(s.data()));
    s.resize(size_t(len));
    return s;
}

class Completion : public EditorTest {
protected:
    void SetUp() override
    {
        EditorTest::SetUp();
        onNotify(CEN_LISTWANTED, [this](NMHDR* h) -> LRESULT {
            auto* n = reinterpret_cast<CE_LISTNOTIFY*>(h);
            list = n->hwndList;
            if (!offerList)
                return 0;
            for (const char* item : {"SELECT", "SET", "SUM()", "substr()"}) {
                const auto i = SendMessage(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item));
                SendMessage(list, LB_SETITEMDATA, WPARAM(i), 10 + i);
            }
            return 1;
        });
        onNotify(CEN_LISTCHOSEN, [this](NMHDR* h) -> LRESULT {
            auto* n = reinterpret_cast<CE_LISTNOTIFY*>(h);
            std::string item = ItemText(n->hwndList, n->item);
            if (item.size() > 2 && item.substr(item.size() - 2) == "()")
                item.resize(item.size() - 2);
            chosenData = SendMessage(n->hwndList, LB_GETITEMDATA, WPARAM(n->item), 0);
            // Replace the word before the caret with the item.
            const CE_RANGE r = sel();
            const std::string l = line(r.endLine);
            int start = r.endColumn;
            while (start > 0 && (std::isalnum(static_cast<unsigned char>(l[size_t(start - 1)])) || l[size_t(start - 1)] == '_'))
                --start;
            setSel(r.endLine, start, r.endLine, r.endColumn);
            send(CEM_REPLACESEL, 0, reinterpret_cast<LPARAM>(item.c_str()));
            return 0;
        });
        onNotify(CEN_LISTHINT, [this](NMHDR* h) -> LRESULT {
            auto* n = reinterpret_cast<CE_LISTNOTIFY*>(h);
            const std::string hint = "hint of " + ItemText(n->hwndList, n->item);
            snprintf(n->text, size_t(n->cchText), "%s", hint.c_str());
            return 0;
        });
    }
    HWND listWindow() const { return FindWindow("CodeEditList", nullptr); }
    int itemOf(UINT code) const
    {
        for (const auto& n : notes())
            if (n.code == code)
                return n.item;
        return -99;
    }
    int count() const { return int(SendMessage(list, LB_GETCOUNT, 0, 0)); }
    int current() const { return int(SendMessage(list, LB_GETCURSEL, 0, 0)); }

    HWND list = nullptr;
    bool offerList = true;
    LRESULT chosenData = -1;
};

TEST_F(Completion, OpensUnderTheCaretNarrowsWhileTypingAndInsertsTheChoice)
{
    inject::type("select x from t where s");
    pump();
    ASSERT_TRUE(send(CEM_COMMAND, CE_CMD_LISTMEMBERS));
    EXPECT_EQ(codes(), std::vector<UINT>{CEN_LISTWANTED});
    HWND popup = listWindow();
    ASSERT_TRUE(popup);
    EXPECT_TRUE(IsWindowVisible(popup));
    EXPECT_EQ(GetParent(list), popup);
    EXPECT_EQ(GetFocus(), editor()) << "the editor keeps the keyboard";
    // Below the caret's line, at the word's start.
    RECT pr;
    GetWindowRect(popup, &pr);
    POINT wordStart = cellPoint(0, 22);
    ClientToScreen(editor(), &wordStart);
    EXPECT_GE(pr.top, wordStart.y + lineHeight() / 2 - 1);
    EXPECT_LE(std::abs(int(pr.left) - int(wordStart.x)), charWidth());

    // "s" already typed: everything starting with s; "u" narrows to two.
    EXPECT_EQ(count(), 4);
    inject::type("u");
    pump();
    EXPECT_EQ(count(), 2);
    EXPECT_EQ(ItemText(list, 0), "SUM()");
    inject::type("b");
    pump();
    ASSERT_EQ(count(), 1);
    // Backspace widens again.
    inject::key(VK_BACK);
    pump();
    EXPECT_EQ(count(), 2);
    EXPECT_EQ(current(), 0);
    inject::key(VK_DOWN);
    pump();
    EXPECT_EQ(current(), 1);
    inject::key(VK_RETURN);
    pump();
    EXPECT_EQ(codes(), (std::vector<UINT>{CEN_LISTWANTED, CEN_LISTCHOSEN}));
    EXPECT_EQ(itemOf(CEN_LISTCHOSEN), 1);
    EXPECT_EQ(chosenData, 13) << "the item data the parent gave survives narrowing";
    EXPECT_EQ(text(), "select x from t where substr");
    EXPECT_EQ(sel().endColumn, 28);
    EXPECT_FALSE(listWindow());
    EXPECT_FALSE(IsWindow(popup));
}

TEST_F(Completion, KeysMoveTheSelectionAndTabChooses)
{
    ASSERT_TRUE(send(CEM_COMMAND, CE_CMD_LISTMEMBERS));
    EXPECT_EQ(current(), 0);
    struct Step {
        int vk;
        int expected;
    };
    for (const Step& s : {Step{VK_DOWN, 1}, Step{VK_DOWN, 2}, Step{VK_NEXT, 3}, Step{VK_UP, 2}, Step{VK_PRIOR, 0}, Step{VK_UP, 0}}) {
        inject::key(s.vk);
        pump();
        EXPECT_EQ(current(), s.expected);
    }
    inject::key(VK_DOWN);
    inject::key(VK_TAB);
    pump();
    EXPECT_EQ(codes(), (std::vector<UINT>{CEN_LISTWANTED, CEN_LISTCHOSEN}));
    EXPECT_EQ(text(), "SET");
}

TEST_F(Completion, ClosesWithoutAChoice)
{
    struct Case {
        const char* name;
        std::function<void(Completion&)> act;
    };
    const Case cases[] = {
        {"Esc", [](Completion&) { inject::key(VK_ESCAPE); }},
        {"a sign that ends the word", [](Completion&) { inject::type(" "); }},
        {"a word nothing begins with", [](Completion&) { inject::type("zz"); }},
        {"a click in the text", [](Completion& t) { inject::click(t.editor(), t.cellPoint(0, 0)); }},
        {"the caret leaving the word", [](Completion&) { inject::key(VK_HOME); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        setText("a s");
        setSel(0, 3, 0, 3);
        clearNotes();
        ASSERT_TRUE(send(CEM_COMMAND, CE_CMD_LISTMEMBERS));
        c.act(*this);
        pump();
        EXPECT_EQ(codes(), (std::vector<UINT>{CEN_LISTWANTED, CEN_LISTCANCELLED}));
        EXPECT_FALSE(listWindow());
    }
    // A parent that offers nothing: no list at all.
    offerList = false;
    clearNotes();
    EXPECT_FALSE(send(CEM_COMMAND, CE_CMD_LISTMEMBERS));
    EXPECT_EQ(codes(), std::vector<UINT>{CEN_LISTWANTED});
    EXPECT_FALSE(listWindow());
}

TEST_F(Completion, HoverAsksForTheHintAndDoubleClickChooses)
{
    ASSERT_TRUE(send(CEM_COMMAND, CE_CMD_LISTMEMBERS));
    const int itemH = int(SendMessage(list, LB_GETITEMHEIGHT, 0, 0));
    inject::move(list, {20, itemH + itemH / 2});
    inject::move(list, {22, itemH + itemH / 2});
    inject::wait(600);
    pump();
    win::testing::advance(600);
    pump();
    ASSERT_EQ(codes(), (std::vector<UINT>{CEN_LISTWANTED, CEN_LISTHINT}));
    EXPECT_EQ(itemOf(CEN_LISTHINT), 1);
    HWND hint = FindWindow("CodeEditTip", "hint of SET");
    ASSERT_TRUE(hint);
    EXPECT_TRUE(IsWindowVisible(hint));
    inject::double_click(list, {20, 2 * itemH + itemH / 2});
    pump();
    EXPECT_EQ(codes().back(), UINT(CEN_LISTCHOSEN));
    EXPECT_EQ(text(), "SUM");
    EXPECT_FALSE(IsWindow(hint));
    EXPECT_EQ(GetFocus(), editor());
}

// A parent that shows "substr(text, from, count)" and follows the commas
// typed after the tip opened.
class FunctionTip : public EditorTest {
protected:
    void SetUp() override
    {
        EditorTest::SetUp();
        onNotify(CEN_TIPWANTED, [this](NMHDR*) -> LRESULT { return wantTip; });
        onNotify(CEN_TIPINIT, [this](NMHDR* h) -> LRESULT {
            auto* n = reinterpret_cast<CE_TIPNOTIFY*>(h);
            tip = n->hwndTip;
            anchor = sel();
            SetWindowText(n->hwndTip, "substr(text, from, count)");
            n->currentArgument = 0;
            n->prototypeCount = 2;
            n->background = RGB(255, 255, 225);
            return 1;
        });
        onNotify(CEN_TIPUPDATE, [this](NMHDR* h) -> LRESULT {
            auto* n = reinterpret_cast<CE_TIPNOTIFY*>(h);
            const CE_RANGE r = sel();
            const std::string l = line(r.endLine).substr(size_t(anchor.endColumn), size_t(r.endColumn - anchor.endColumn));
            int commas = 0;
            for (char c : l) {
                if (c == ',')
                    ++commas;
                if (c == ')')
                    n->close = 1;
            }
            n->currentArgument = commas;
            lastArgument = commas;
            lastPrototype = n->currentPrototype;
            return 1;
        });
        onNotify(CEN_TIPCLICKED, [](NMHDR*) -> LRESULT { return 1; });
    }
    LRESULT wantTip = CE_TIP_SHOW;
    HWND tip = nullptr;
    CE_RANGE anchor{};
    int lastArgument = -1;
    int lastPrototype = -1;
};

TEST_F(FunctionTip, OpensAboveTheCaretFollowsTheArgumentsAndClosesOnTheParenthesis)
{
    inject::type("select substr(");
    pump();
    ASSERT_TRUE(send(CEM_COMMAND, CE_CMD_FUNCTIONTIP));
    EXPECT_EQ(codes(), (std::vector<UINT>{CEN_TIPWANTED, CEN_TIPINIT}));
    ASSERT_TRUE(IsWindow(tip));
    EXPECT_TRUE(IsWindowVisible(tip));
    char buf[64] = "";
    GetWindowText(tip, buf, sizeof buf);
    EXPECT_STREQ(buf, "substr(text, from, count)");
    RECT tr;
    GetWindowRect(tip, &tr);
    POINT lineTop{0, 0};
    ClientToScreen(editor(), &lineTop);
    EXPECT_LE(tr.bottom, lineTop.y + 1) << "above the caret's line";

    inject::type("name, 1");
    pump();
    EXPECT_EQ(lastArgument, 1);
    EXPECT_EQ(codes().back(), UINT(CEN_TIPUPDATE));
    inject::type(",");
    pump();
    EXPECT_EQ(lastArgument, 2);
    // Clicking the tip asks for the next prototype.
    inject::click(tip, {5, 5});
    pump();
    EXPECT_EQ(lastPrototype, 1);
    EXPECT_TRUE(IsWindow(tip));
    inject::type("3)");
    pump();
    EXPECT_FALSE(IsWindow(tip));
    EXPECT_FALSE(FindWindow("CodeEditTip", nullptr));
}

TEST_F(FunctionTip, ClosesOrNeverOpens)
{
    struct Case {
        const char* name;
        std::function<void(FunctionTip&)> act;
    };
    const Case cases[] = {
        {"Esc", [](FunctionTip&) { inject::key(VK_ESCAPE); }},
        {"the caret before the opening", [](FunctionTip&) { inject::key(VK_HOME); }},
        {"a ) the control sees closing the call, whatever the parent",
         [](FunctionTip& t) {
             t.onNotify(CEN_TIPUPDATE, [](NMHDR*) -> LRESULT { return 1; });
             inject::type("(a))");
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        setText("f(");
        setSel(0, 2, 0, 2);
        ASSERT_TRUE(send(CEM_COMMAND, CE_CMD_FUNCTIONTIP));
        ASSERT_TRUE(IsWindow(tip));
        c.act(*this);
        pump();
        EXPECT_FALSE(IsWindow(tip));
    }
    wantTip = 0;
    clearNotes();
    EXPECT_FALSE(send(CEM_COMMAND, CE_CMD_FUNCTIONTIP));
    EXPECT_EQ(codes(), std::vector<UINT>{CEN_TIPWANTED});
    EXPECT_FALSE(FindWindow("CodeEditTip", nullptr));
}

} // namespace
