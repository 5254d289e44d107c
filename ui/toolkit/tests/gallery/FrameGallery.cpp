#include "FrameGallery.h"

#include "kit/ToolBar.h"

namespace {

// A page: white, with its name.
class CGalleryPage : public CView {
    DECLARE_DYNCREATE(CGalleryPage)
public:
    void OnDraw(CDC* pDC) override
    {
        CRect r;
        GetClientRect(r);
        pDC->FillSolidRect(r, RGB(255, 255, 255));
        pDC->SetBkMode(TRANSPARENT);
        pDC->TextOut(10, 10, "Page");
    }
};
IMPLEMENT_DYNCREATE(CGalleryPage, CView)

class CGalleryTabView : public CKitTabView {
    DECLARE_DYNCREATE(CGalleryTabView)
public:
    void OnInitialUpdate() override
    {
        CKitTabView::OnInitialUpdate();
        if (GetTabControl().GetTabsNum() == 0)
            for (const char* label : {"Objects", "Details", "Metadata", "Data"})
                AddView(RUNTIME_CLASS(CGalleryPage), label);
    }
};
IMPLEMENT_DYNCREATE(CGalleryTabView, CKitTabView)

} // namespace

BOOL CFrameGallery::CreateGallery(const CRect& rect)
{
    CCreateContext context;
    context.m_pNewViewClass = RUNTIME_CLASS(CGalleryTabView);
    if (!CreateFrame("Ostrel", rect, &context))
        return FALSE;
    // The caption bar first: it takes the top before the dock bars.
    if (!caption.Create(WS_CHILD | WS_VISIBLE, this, ID_CAPTION))
        return FALSE;
    caption.SetText("Objects of the database", CKitCaptionBar::ALIGN_LEFT);
    caption.m_strBtnText = "Tables";
    caption.m_uiBtnID = ID_CAPTION_BUTTON;
    EnableDocking(CBRS_ALIGN_ANY);
    if (!workspace.Create("Workspace", this, 200, 260, TRUE, ID_WORKSPACE, WS_CHILD | WS_VISIBLE | CBRS_LEFT) ||
        !output.Create("Output", this, 200, 200, TRUE, ID_OUTPUT, WS_CHILD | WS_VISIBLE | CBRS_LEFT))
        return FALSE;
    for (CKitSizingControlBar* bar : {&workspace, &output}) {
        bar->SetMinSize(60, 60);
        bar->EnableDocking(CBRS_ALIGN_ANY);
        CWnd& pane = bar == &workspace ? workspacePane : outputPane;
        const CString cls = AfxRegisterWndClass(0, nullptr, ::GetSysColorBrush(COLOR_WINDOW));
        pane.CreateEx(WS_EX_CLIENTEDGE, cls, "", WS_CHILD | WS_VISIBLE, CRect(4, 4, 124, 64), bar, 1);
    }
    DockControlBar(&workspace, AFX_IDW_DOCKBAR_LEFT);
    RecalcLayout();
    CRect r;
    workspace.GetWindowRect(r);
    r.OffsetRect(0, r.Height());
    DockControlBar(&output, AFX_IDW_DOCKBAR_LEFT, r);
    InitialUpdateFrame(nullptr, TRUE);
    RecalcLayout();
    caption.RecalcLayout();
    view = DYNAMIC_DOWNCAST(CKitTabView, GetDescendantWindow(AFX_IDW_PANE_FIRST, TRUE));
    return view != nullptr;
}

BOOL CFrameGallery::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (LOWORD(wParam) == ID_CAPTION_BUTTON) {
        ++captionCommands;
        return TRUE;
    }
    return CKitFrameWnd::OnCommand(wParam, lParam);
}

LRESULT CFrameGallery::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_CLOSE && onClose)
        onClose();
    if (message == KITTOOLBAR_POPUPMENU)
        ++barMenus;
    return CKitFrameWnd::WindowProc(message, wParam, lParam);
}
