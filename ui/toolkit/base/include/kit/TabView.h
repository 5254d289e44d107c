// CKitTabView: a document view whose whole client area is a tab window with
// one view per tab. Derived views add their pages with AddView and switch
// them with SetActiveView; a click on a tab makes its view the frame's
// active view and calls OnActivateTab.
#pragma once

#include "kit/TabWnd.h"
#include "mfc/Mfc.h"

class CKitTabView : public CView {
    DECLARE_DYNCREATE(CKitTabView)
public:
    CKitTabView();
    ~CKitTabView() override;

    // Creates a view of pViewClass as a page at nPos (-1: at the end).
    // Answers the index of the new tab, or -1 when the view could not be made.
    int AddView(const CRuntimeClass* pViewClass, const CString& strViewLabel, int nPos = -1,
                CCreateContext* pContext = nullptr);
    BOOL RemoveView(int iTabNum);
    BOOL SetActiveView(int iTabNum);
    CView* GetActiveView() const;
    CKitTabWnd& GetTabControl() { return m_wndTabs; }

    virtual void OnActivateTab(CView* pView);
    virtual BOOL IsScrollBar() const;

    void OnDraw(CDC* pDC) override;

protected:
    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg int OnMouseActivate(CWnd* pDesktopWnd, UINT nHitTest, UINT message);
    afx_msg LRESULT OnChangeActiveTab(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

    CKitTabWnd m_wndTabs;
};
