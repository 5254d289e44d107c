// The toolkit's two in-place frames, shells over the framework's in-place
// frame classes (the program is no OLE server; toolkit code meets them only
// through type tests). While one is active it is the toolkit's registered
// top-level frame, the frame that popup menus and the workspace send their
// commands to; deactivated or destroyed, it hands that role back to the
// frame that had it before.
#pragma once

#include "kit/FrameWnd.h"
#include "mfc/Mfc.h"

// The registered top-level frame (none by default).
CFrameWnd* KitGetTopLevelFrame();
void KitSetTopLevelFrame(CFrameWnd* pFrame);

class CKitOleIPFrameWnd : public COleIPFrameWnd {
    DECLARE_DYNCREATE(CKitOleIPFrameWnd)
public:
    CKitOleIPFrameWnd();
    ~CKitOleIPFrameWnd() override;
    BOOL LoadFrame(UINT nIDResource, DWORD dwDefaultStyle = WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE,
                   CWnd* pParentWnd = nullptr, CCreateContext* pContext = nullptr) override;
    CKitFrameHelper& GetHelper() { return m_Impl; }

protected:
    afx_msg void OnActivate(UINT nState, CWnd* pWndOther, BOOL bMinimized);
    afx_msg void OnDestroy();
    DECLARE_MESSAGE_MAP()

    CKitFrameHelper m_Impl;
    BOOL m_bContextHelp = FALSE;
    HWND m_hwndLastTopLevelFrame = nullptr;
};

class CKitOleDocIPFrameWnd : public COleDocIPFrameWnd {
    DECLARE_DYNCREATE(CKitOleDocIPFrameWnd)
public:
    CKitOleDocIPFrameWnd();
    ~CKitOleDocIPFrameWnd() override;
    BOOL LoadFrame(UINT nIDResource, DWORD dwDefaultStyle = WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE,
                   CWnd* pParentWnd = nullptr, CCreateContext* pContext = nullptr) override;
    CKitFrameHelper& GetHelper() { return m_Impl; }

protected:
    afx_msg void OnActivate(UINT nState, CWnd* pWndOther, BOOL bMinimized);
    afx_msg void OnDestroy();
    DECLARE_MESSAGE_MAP()

    CKitFrameHelper m_Impl;
    BOOL m_bContextHelp = FALSE;
    HWND m_hwndLastTopLevelFrame = nullptr;
};
