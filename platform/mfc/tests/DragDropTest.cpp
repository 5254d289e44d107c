// Drag and drop inside the program (a source window dragging text onto a
// target window) and from other programs (text and files arriving through
// the desktop's drag and drop).
#include "MfcTest.h"

#include "win/DragDropTesting.h"

#include <cstring>
#include <functional>

using namespace mfctest;

namespace {

HGLOBAL TextBlock(const char* text)
{
    HGLOBAL h = ::GlobalAlloc(GMEM_MOVEABLE, std::strlen(text) + 1);
    std::strcpy(static_cast<char*>(::GlobalLock(h)), text);
    ::GlobalUnlock(h);
    return h;
}

std::string TextOf(COleDataObject* data)
{
    HGLOBAL h = data->GetGlobalData(CF_TEXT);
    if (!h)
        return "(no text)";
    std::string text = static_cast<const char*>(::GlobalLock(h));
    ::GlobalUnlock(h);
    ::GlobalFree(h);
    return text;
}

// Shows what the drag's effect would be, as the source sees it.
class CRecordingSource : public COleDropSource {
public:
    std::vector<DROPEFFECT> feedback;
    SCODE GiveFeedback(DROPEFFECT effect) override
    {
        if (feedback.empty() || feedback.back() != effect)
            feedback.push_back(effect);
        return COleDropSource::GiveFeedback(effect);
    }
};

// Starts a drag of its text when the button goes down on it.
class CDragSource : public CWnd {
public:
    DROPEFFECT result = DWORD(-1);
    DWORD allowed = DROPEFFECT_COPY | DROPEFFECT_MOVE;
    CRecordingSource dropSource;

protected:
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point)
    {
        COleDataSource source;
        source.CacheGlobalData(CF_TEXT, TextBlock("dragged text"));
        dropSource.feedback.clear();
        result = source.DoDragDrop(allowed, nullptr, &dropSource);
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CDragSource, CWnd)
    ON_WM_LBUTTONDOWN()
END_MESSAGE_MAP()

// Answers as the usual editors do: Ctrl+Shift links, Ctrl copies, anything
// else moves; refuses everything when closed.
class CRecordingTarget : public COleDropTarget {
public:
    std::vector<std::string>* log = nullptr;
    bool closed = false;

    DROPEFFECT OnDragEnter(CWnd* pWnd, COleDataObject* pData, DWORD dwKeyState, CPoint point) override
    {
        log->push_back("enter " + TextOf(pData));
        return Effect(dwKeyState);
    }
    DROPEFFECT OnDragOver(CWnd* pWnd, COleDataObject* pData, DWORD dwKeyState, CPoint point) override
    {
        if (log->empty() || log->back() != "over")
            log->push_back("over");
        return Effect(dwKeyState);
    }
    void OnDragLeave(CWnd* pWnd) override { log->push_back("leave"); }
    BOOL OnDrop(CWnd* pWnd, COleDataObject* pData, DROPEFFECT effect, CPoint point) override
    {
        std::string what = pData->IsDataAvailable(CF_HDROP) ? Files(pData) : TextOf(pData);
        const char* how = effect == DROPEFFECT_COPY ? " (copy)" : effect == DROPEFFECT_MOVE ? " (move)" : " (link)";
        log->push_back("drop " + what + how);
        return TRUE;
    }

private:
    DROPEFFECT Effect(DWORD keys) const
    {
        if (closed)
            return DROPEFFECT_NONE;
        if ((keys & (MK_CONTROL | MK_SHIFT)) == (MK_CONTROL | MK_SHIFT))
            return DROPEFFECT_LINK;
        return (keys & MK_CONTROL) ? DROPEFFECT_COPY : DROPEFFECT_MOVE;
    }
    static std::string Files(COleDataObject* pData)
    {
        HGLOBAL h = pData->GetGlobalData(CF_HDROP);
        std::string names;
        char name[MAX_PATH];
        HDROP drop = static_cast<HDROP>(h);
        for (UINT i = 0, n = ::DragQueryFile(drop, 0xFFFFFFFF, nullptr, 0); i < n; ++i) {
            ::DragQueryFile(drop, i, name, sizeof name);
            names += (i ? " " : "") + std::string(name);
        }
        ::GlobalFree(h);
        return names;
    }
};

// A frame that takes the files dropped on it the old way.
class CFilesFrame : public CFrameWnd {
public:
    std::vector<std::string> files;

protected:
    afx_msg void OnDropFiles(HDROP hDropInfo)
    {
        char name[MAX_PATH];
        for (UINT i = 0, n = ::DragQueryFile(hDropInfo, 0xFFFFFFFF, nullptr, 0); i < n; ++i) {
            ::DragQueryFile(hDropInfo, i, name, sizeof name);
            files.push_back(name);
        }
        ::DragFinish(hDropInfo);
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CFilesFrame, CFrameWnd)
    ON_WM_DROPFILES()
END_MESSAGE_MAP()

class DragDrop : public MfcTest {
protected:
    void SetUp() override
    {
        MfcTest::SetUp();
        frame = new CFilesFrame;
        ASSERT_TRUE(frame->Create(nullptr, "Drag", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 600, 400)));
        ASSERT_TRUE(source.Create(nullptr, "source", WS_CHILD | WS_VISIBLE, CRect(10, 10, 110, 110), frame, 1));
        ASSERT_TRUE(target.Create(nullptr, "target", WS_CHILD | WS_VISIBLE, CRect(300, 10, 500, 210), frame, 2));
        dropTarget.log = &log;
        ASSERT_TRUE(dropTarget.Register(&target));
    }
    void TearDown() override
    {
        frame->DestroyWindow();
        MfcTest::TearDown();
    }

    // A point of the target in the source's client coordinates.
    CPoint OnTarget(int x = 100, int y = 100) const
    {
        CPoint pt(x, y);
        target.ClientToScreen(&pt);
        source.ScreenToClient(&pt);
        return pt;
    }
    CPoint TargetOnScreen(int x = 100, int y = 100) const
    {
        CPoint pt(x, y);
        target.ClientToScreen(&pt);
        return pt;
    }

    CFilesFrame* frame = nullptr;
    CDragSource source;
    CWnd target;
    CRecordingTarget dropTarget;
};

using Log = std::vector<std::string>;

// The effect of a drop follows the keys held, limited to what the source
// allows: a copy stands in for a move the source refuses and the other way
// round, a link for either when only links are; a link asked for is
// refused unless allowed.
TEST_F(DragDrop, DropEffectFollowsKeysAndWhatTheSourceAllows)
{
    const Log dropped{"enter dragged text", "over", "drop dragged text (move)"};
    const Log copied{"enter dragged text", "over", "drop dragged text (copy)"};
    const Log linked{"enter dragged text", "over", "drop dragged text (link)"};
    const Log refused{"enter dragged text", "over", "leave"};
    struct Case {
        const char* name;
        std::vector<int> keys;
        DWORD allowed;
        bool closed;
        DROPEFFECT result;
        Log log;
    } cases[] = {
        {"plain", {}, DROPEFFECT_COPY | DROPEFFECT_MOVE, false, DROPEFFECT_MOVE, dropped},
        {"ctrl", {VK_CONTROL}, DROPEFFECT_COPY | DROPEFFECT_MOVE, false, DROPEFFECT_COPY, copied},
        {"shift", {VK_SHIFT}, DROPEFFECT_COPY | DROPEFFECT_MOVE, false, DROPEFFECT_MOVE, dropped},
        {"ctrl+shift, link allowed", {VK_CONTROL, VK_SHIFT}, DROPEFFECT_COPY | DROPEFFECT_LINK, false,
         DROPEFFECT_LINK, linked},
        {"ctrl+shift, link refused", {VK_CONTROL, VK_SHIFT}, DROPEFFECT_COPY | DROPEFFECT_MOVE, false,
         DROPEFFECT_NONE, refused},
        {"move refused: copies", {}, DROPEFFECT_COPY, false, DROPEFFECT_COPY, copied},
        {"copy refused: moves", {VK_CONTROL}, DROPEFFECT_MOVE, false, DROPEFFECT_MOVE, dropped},
        {"only links: a move links", {}, DROPEFFECT_LINK, false, DROPEFFECT_LINK, linked},
        {"target refuses", {}, DROPEFFECT_COPY | DROPEFFECT_MOVE, true, DROPEFFECT_NONE, refused},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log.clear();
        source.allowed = c.allowed;
        dropTarget.closed = c.closed;
        // A press soon after the last one at the same place would be a double click.
        win::testing::inject::wait(::GetDoubleClickTime() + 1);
        for (int vk : c.keys)
            win::testing::inject::key_down(vk);
        win::testing::inject::drag(source.m_hWnd, {20, 20}, OnTarget(), 8);
        for (int vk : c.keys)
            win::testing::inject::key_up(vk);
        Pump();
        EXPECT_EQ(source.result, c.result);
        EXPECT_EQ(log, c.log);
        EXPECT_EQ(::GetCapture(), nullptr);
    }
}

// The source is told the effect as it changes: none over itself, the
// target's over the target; the cursor says "no" where nothing can drop.
TEST_F(DragDrop, SourceSeesTheEffectAndTheCursorFollowsIt)
{
    using namespace win::testing::inject;
    int cursorOverSource = -1;
    int cursorOverTarget = -1;
    move(source.m_hWnd, {20, 20});
    press();
    move(source.m_hWnd, {40, 40});
    then([&] { cursorOverSource = win::testing::cursor_id(); });
    move(source.m_hWnd, OnTarget());
    then([&] { cursorOverTarget = win::testing::cursor_id(); });
    release();
    Pump();
    EXPECT_EQ(source.result, DWORD(DROPEFFECT_MOVE));
    EXPECT_EQ(source.dropSource.feedback, (std::vector<DROPEFFECT>{DROPEFFECT_NONE, DROPEFFECT_MOVE}));
    EXPECT_EQ(cursorOverSource, int(reinterpret_cast<ULONG_PTR>(IDC_NO)));
    EXPECT_EQ(cursorOverTarget, int(reinterpret_cast<ULONG_PTR>(IDC_ARROW)));
}

// Esc, the other button, and releasing away from any target all end the
// drag with no effect; the target that was entered is left.
TEST_F(DragDrop, CancelledDragLeavesTheTarget)
{
    using namespace win::testing::inject;
    struct Case {
        const char* name;
        std::function<void()> end;
    } cases[] = {
        {"escape", [] { key(VK_ESCAPE); }},
        {"right button", [] { press(VK_RBUTTON); release(VK_RBUTTON); }},
        {"released elsewhere", [this] { move(source.m_hWnd, OnTarget(100, 350)); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log.clear();
        wait(::GetDoubleClickTime() + 1);
        move(source.m_hWnd, {20, 20});
        press();
        for (int i = 1; i <= 6; ++i)
            move(source.m_hWnd, {20 + (OnTarget().x - 20) * i / 6, 20 + (OnTarget().y - 20) * i / 6});
        c.end();
        release();
        Pump();
        EXPECT_EQ(source.result, DWORD(DROPEFFECT_NONE));
        EXPECT_EQ(log, (Log{"enter dragged text", "over", "leave"}));
        EXPECT_EQ(::GetCapture(), nullptr);
    }
}

TEST_F(DragDrop, ClickWithoutMovingIsNoDrag)
{
    win::testing::inject::click(source.m_hWnd, {20, 20});
    Pump();
    EXPECT_EQ(source.result, DWORD(DROPEFFECT_NONE));
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(::GetCapture(), nullptr);
}

TEST_F(DragDrop, TextFromAnotherProgramDropsOnTheTarget)
{
    win::testing::DesktopDragData text{true, "from outside", {}};
    using win::testing::desktop_drag;
    EXPECT_EQ(desktop_drag(DESKTOPDRAG_ENTER, TargetOnScreen(), text), DWORD(DROPEFFECT_MOVE));
    EXPECT_EQ(desktop_drag(DESKTOPDRAG_OVER, TargetOnScreen(110, 110), text, DROPEFFECT_COPY | DROPEFFECT_MOVE,
                           MK_CONTROL),
              DWORD(DROPEFFECT_COPY));
    EXPECT_EQ(desktop_drag(DESKTOPDRAG_DROP, TargetOnScreen(110, 110), text, DROPEFFECT_COPY | DROPEFFECT_MOVE,
                           MK_CONTROL),
              DWORD(DROPEFFECT_COPY));
    EXPECT_EQ(log, (std::vector<std::string>{"enter from outside", "over", "drop from outside (copy)"}));

    // A drag that passes over and goes away elsewhere leaves the target.
    log.clear();
    desktop_drag(DESKTOPDRAG_ENTER, TargetOnScreen(), text);
    desktop_drag(DESKTOPDRAG_LEAVE, TargetOnScreen(), text);
    EXPECT_EQ(log, (std::vector<std::string>{"enter from outside", "leave"}));
}

TEST_F(DragDrop, FilesFromAnotherProgramReachTargetsAndWindowsThatAcceptFiles)
{
    win::testing::DesktopDragData files{false, "", {"/tmp/one.csv", "/tmp/two.dbf"}};
    using win::testing::desktop_drag;
    desktop_drag(DESKTOPDRAG_ENTER, TargetOnScreen(), files);
    desktop_drag(DESKTOPDRAG_DROP, TargetOnScreen(), files);
    EXPECT_EQ(log.back(), "drop /tmp/one.csv /tmp/two.dbf (move)");

    // Elsewhere on the frame there is no drop target; the frame takes files.
    frame->DragAcceptFiles(TRUE);
    CPoint onFrame(200, 300);
    frame->ClientToScreen(&onFrame);
    EXPECT_EQ(desktop_drag(DESKTOPDRAG_ENTER, onFrame, files), DWORD(DROPEFFECT_COPY));
    desktop_drag(DESKTOPDRAG_DROP, onFrame, files);
    Pump();
    EXPECT_EQ(frame->files, (std::vector<std::string>{"/tmp/one.csv", "/tmp/two.dbf"}));

    // A frame that does not accept files refuses them.
    frame->DragAcceptFiles(FALSE);
    frame->files.clear();
    EXPECT_EQ(desktop_drag(DESKTOPDRAG_ENTER, onFrame, files), DWORD(DROPEFFECT_NONE));
    desktop_drag(DESKTOPDRAG_DROP, onFrame, files);
    Pump();
    EXPECT_TRUE(frame->files.empty());
}

} // namespace
