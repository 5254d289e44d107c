// Who owns what: windows that delete themselves after their last message,
// wrappers that destroy their windows, and the handle maps that answer a
// wrapper for any handle (permanent ones for the program's objects,
// temporary ones, deleted at idle, for everything else).
#include "MfcTest.h"

using namespace mfctest;

namespace {

class Lifetime : public MfcTest {};

// Records its end: PostNcDestroy runs after the last message, the
// destructor when the object goes.
class CTracedWnd : public CWnd {
public:
    std::vector<std::string>* events = nullptr;
    bool deleteItself = false;
    ~CTracedWnd() override
    {
        if (events)
            events->push_back("destructor");
    }

protected:
    afx_msg void OnDestroy()
    {
        events->push_back("destroy");
        CWnd::OnDestroy();
    }
    void PostNcDestroy() override
    {
        events->push_back(m_hWnd ? "post-nc-destroy with handle" : "post-nc-destroy");
        if (deleteItself)
            delete this;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CTracedWnd, CWnd)
    ON_WM_DESTROY()
END_MESSAGE_MAP()

CTracedWnd* MakeTraced(CWnd* parent, std::vector<std::string>* events, bool deleteItself)
{
    auto* w = new CTracedWnd;
    w->events = events;
    w->deleteItself = deleteItself;
    if (parent)
        w->Create(nullptr, "child", WS_CHILD | WS_VISIBLE, CRect(0, 0, 50, 50), parent, 7);
    else
        w->CreateEx(0, AfxRegisterWndClass(0), "top", WS_OVERLAPPEDWINDOW, 0, 0, 100, 100, nullptr, nullptr);
    return w;
}

TEST_F(Lifetime, SelfDeletingWindowGoesAfterItsLastMessage)
{
    std::vector<std::string> events;
    CTracedWnd* w = MakeTraced(nullptr, &events, true);
    HWND h = w->m_hWnd;
    ASSERT_TRUE(h);
    EXPECT_EQ(CWnd::FromHandlePermanent(h), w);
    w->DestroyWindow();
    // The handle is let go of before PostNcDestroy, so the object may go.
    EXPECT_EQ(events, (std::vector<std::string>{"destroy", "post-nc-destroy", "destructor"}));
    EXPECT_FALSE(::IsWindow(h));
    EXPECT_EQ(CWnd::FromHandlePermanent(h), nullptr);
}

TEST_F(Lifetime, ChildWindowsEndWithTheirParent)
{
    std::vector<std::string> events;
    CTracedWnd* parent = MakeTraced(nullptr, &events, true);
    CTracedWnd child;
    child.events = &events;
    ASSERT_TRUE(child.Create(nullptr, "child", WS_CHILD | WS_VISIBLE, CRect(0, 0, 10, 10), parent, 1));
    HWND hChild = child.m_hWnd;
    ::DestroyWindow(parent->m_hWnd);
    // The parent is told first, the children last; the child's object stays
    // (it lives on the stack here) without its window.
    EXPECT_EQ(events, (std::vector<std::string>{"destroy", "destroy", "post-nc-destroy", "post-nc-destroy",
                                                "destructor"}));
    EXPECT_EQ(child.m_hWnd, nullptr);
    EXPECT_EQ(CWnd::FromHandlePermanent(hChild), nullptr);
    child.events = nullptr;
}

TEST_F(Lifetime, WrapperDestroysTheWindowItOwnsAndNotAnAttachedOnesOwner)
{
    HWND h;
    {
        CWnd w;
        ASSERT_TRUE(w.CreateEx(0, AfxRegisterWndClass(0), "owned", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr));
        h = w.m_hWnd;
    }
    EXPECT_FALSE(::IsWindow(h));

    h = ::CreateWindowEx(0, "Static", "foreign", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    {
        CWnd w;
        ASSERT_TRUE(w.Attach(h));
        EXPECT_EQ(CWnd::FromHandlePermanent(h), &w);
        EXPECT_EQ(CWnd::FromHandle(h), &w);
        EXPECT_EQ(w.Detach(), h);
        EXPECT_EQ(CWnd::FromHandlePermanent(h), nullptr);
    }
    EXPECT_TRUE(::IsWindow(h));
    ::DestroyWindow(h);
}

TEST_F(Lifetime, TemporaryWrappersLastUntilIdle)
{
    HWND h = ::CreateWindowEx(0, "Static", "foreign", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    AfxLockTempMaps();
    AfxUnlockTempMaps(TRUE);
    ASSERT_EQ(AfxGetTempObjectCount(), 0u);

    CWnd* temp = CWnd::FromHandle(h);
    ASSERT_NE(temp, nullptr);
    EXPECT_EQ(temp->m_hWnd, h);
    EXPECT_EQ(CWnd::FromHandle(h), temp);  // one wrapper per handle
    EXPECT_EQ(CWnd::FromHandlePermanent(h), nullptr);
    CPen* stockPen = CPen::FromHandle(static_cast<HPEN>(::GetStockObject(BLACK_PEN)));
    CDC* screen = CDC::FromHandle(::GetDC(nullptr));
    EXPECT_EQ(AfxGetTempObjectCount(), 3u);

    // A locked map keeps them over an idle pass (a modal loop in a handler
    // that still holds them)...
    AfxLockTempMaps();
    Idle();
    EXPECT_EQ(AfxGetTempObjectCount(), 3u);
    AfxUnlockTempMaps(FALSE);
    // ...and the next idle pass deletes them, leaving their handles alone.
    Idle();
    EXPECT_EQ(AfxGetTempObjectCount(), 0u);
    EXPECT_TRUE(::IsWindow(h));
    EXPECT_EQ(::GetObjectType(::GetStockObject(BLACK_PEN)), DWORD(OBJ_PEN));
    (void)stockPen;
    (void)screen;
    ::DestroyWindow(h);
}

TEST_F(Lifetime, SelectObjectAnswersThePreviousObjectsWrapper)
{
    CClientDC dc(nullptr);
    CPen red(PS_SOLID, 1, RGB(255, 0, 0));
    CPen blue(PS_SOLID, 1, RGB(0, 0, 255));
    CPen* first = dc.SelectObject(&red);
    // The DC's own pen: a temporary wrapper of the right type.
    ASSERT_NE(first, nullptr);
    EXPECT_NE(first, &red);
    EXPECT_TRUE(first->IsKindOf(RUNTIME_CLASS(CPen)));
    // A pen the program owns comes back as the program's object.
    EXPECT_EQ(dc.SelectObject(&blue), &red);
    EXPECT_EQ(dc.SelectObject(first), &blue);
    CFont* oldFont = dc.SelectObject(CFont::FromHandle(static_cast<HFONT>(::GetStockObject(DEFAULT_GUI_FONT))));
    ASSERT_NE(oldFont, nullptr);
    EXPECT_TRUE(oldFont->IsKindOf(RUNTIME_CLASS(CFont)));
    dc.SelectObject(oldFont);
    CGdiObject* oldBrush = dc.SelectStockObject(WHITE_BRUSH);
    ASSERT_NE(oldBrush, nullptr);
    EXPECT_EQ(::GetCurrentObject(dc.m_hDC, OBJ_BRUSH), ::GetStockObject(WHITE_BRUSH));
    dc.SelectObject(oldBrush);
}

} // namespace
