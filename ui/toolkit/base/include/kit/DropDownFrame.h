// CKitDropDownFrame: the small pop-up that a held drop-down toolbar button
// opens, holding a CKitDropDownToolBar with the alternative commands. It
// never takes the activation, closes when the application is deactivated
// and deletes itself when its window goes.
//
// The toolbar inside shows copies of the source toolbar's buttons with its
// images, holds the mouse while open, and on a release over an enabled
// command posts that command to the source's owner and makes it the
// originating button's default; a release outside it closes the frame.
#pragma once

#include "kit/ToolBar.h"
#include "mfc/Mfc.h"

class CKitDropDownToolbarButton;
class CKitDropDownFrame;

class CKitDropDownToolBar : public CKitToolBar {
    DECLARE_DYNCREATE(CKitDropDownToolBar)
public:
    static constexpr UINT kId = 59431;
    CKitDropDownToolBar() { m_bLocked = TRUE; }  // its images are its own, not the shared ones
    CSize CalcFixedLayout(BOOL bStretch, BOOL bHorz) override;
    // The toolbar's loading, always into its own images.
    BOOL LoadBitmap(UINT uiResID, UINT uiColdResID = 0, UINT uiMenuResID = 0, BOOL bLocked = TRUE,
                    UINT uiDisabledResID = 0, UINT uiMenuDisabledResID = 0) override;
    BOOL LoadToolBar(UINT uiResID, UINT uiColdResID = 0, UINT uiMenuResID = 0, BOOL bLocked = TRUE,
                     UINT uiDisabledResID = 0, UINT uiMenuDisabledResID = 0, UINT uiHotResID = 0) override;
    // Copies of the source's buttons, over the source's images.
    void ShowButtonsOf(CKitToolBar& source);

protected:
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    DECLARE_MESSAGE_MAP()
    CKitDropDownFrame* GetFrame() const;
};

class CKitDropDownFrame : public CMiniFrameWnd {
    DECLARE_DYNCREATE(CKitDropDownFrame)
public:
    static constexpr int kMargin = 6;      // around the toolbar
    static constexpr int kBelowParent = 5; // the default place under the parent

    CKitDropDownFrame();
    ~CKitDropDownFrame() override;

    // At (x, y) on the screen, or 5 pixels right of and below the parent's
    // client area when both are -1.
    virtual BOOL Create(CWnd* pWndParent, int x, int y, CKitToolBar* pWndOriginToolbar);

    // Where a frame of `size` opened at `pt` goes on `screen`: left of a
    // vertical origin bar or against the right edge when it would pass it,
    // above the button (or up by its own height) when it would pass the
    // bottom; without a button never above the top.
    static CRect PlaceFrame(CSize size, CPoint pt, const CRect& screen, const CRect* pButton, BOOL bOriginVertical,
                            const CRect& rectOriginBar);

    CKitDropDownToolBar& GetToolBar() { return m_wndToolBar; }
    CRect m_rectButton;          // the originating button on the screen (empty: none)
    BOOL m_bOriginVertical = FALSE;
    CRect m_rectOriginBar;
    BOOL m_bAutoDestroyParent = TRUE;
    CString m_strCaption;
    // The button that opened the frame (null when opened otherwise).
    CKitDropDownToolbarButton* m_pParentBtn = nullptr;
    // A command picked in the toolbar: posted to the source's owner, made
    // the button's default, the frame closed.
    void SendCommand(UINT uiCmd);

protected:
    void RecalcLayout(BOOL bNotify = TRUE) override;
    void PostNcDestroy() override;

    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnPaint();
    afx_msg int OnMouseActivate(CWnd* pDesktopWnd, UINT nHitTest, UINT message);
    afx_msg void OnActivateApp(BOOL bActive, DWORD dwThreadID);
    afx_msg void OnDestroy();
    DECLARE_MESSAGE_MAP()

    CKitDropDownToolBar m_wndToolBar;
    CKitToolBar* m_pWndOriginToolbar = nullptr;
    CPoint m_ptPos;
    static CString s_strClassName;
};
