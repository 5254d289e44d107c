// CKitDropDownToolbarButton: a toolbar button that stands for a small
// toolbar of alternative commands. A short click runs the button's current
// (default) command; holding the button down for half a second drops the
// small toolbar in a CKitDropDownFrame under (or beside) the button, and
// the command picked there becomes the new default.
//
// Rules:
// - One press-and-hold timer runs in the process at a time, on the bar
//   that holds the button (id kTimerId, kHoldMs on the UI clock).
// - A release before the timer fires runs the default command; a release
//   after the frame opened runs nothing.
// - The dropped toolbar is not owned. A stored button finds it again among
//   the live toolbars by its resource id; none found, it never drops.
// - The button is locked: customising cannot reset its image.
//
// KitTrackMouseEventEmulation is the toolkit's stand-in for mouse-leave
// tracking where the system offers none: a 100 ms poll that posts
// WM_MOUSELEAVE once the cursor has left the window.
#pragma once

#include "kit/ToolbarButton.h"

class CKitDropDownToolBar;
class CKitDropDownFrame;

class CKitDropDownToolbarButton : public CKitToolbarButton {
    DECLARE_SERIAL(CKitDropDownToolbarButton)
public:
    static constexpr UINT kTimerId = 1;
    static constexpr UINT kHoldMs = 500;
    // The drop arrow's room beside the image (large icons: the wider one).
    static constexpr int kArrowWidth = 4;
    static constexpr int kArrowWidthLarge = 9;

    CKitDropDownToolbarButton();
    CKitDropDownToolbarButton(LPCTSTR lpszName, CKitDropDownToolBar* pToolBar);
    ~CKitDropDownToolbarButton() override;

    // The command becomes the button's; its image comes from the first
    // button of the dropped toolbar with that command (0 when none).
    void SetDefaultCommand(UINT uiCmd);
    int GetDefaultImage() const { return m_iDefaultImage; }

    BOOL OnClick(CWnd* pWnd, BOOL bDelay = TRUE) override;
    BOOL OnClickUp() override;
    // Stops a press-and-hold that is still waiting.
    void OnCancelMode() override;
    // Opens the frame under a horizontal bar's button or right of a
    // vertical one; FALSE without a toolbar or while the frame is open.
    virtual BOOL DropDownToolbar(CWnd* pWnd);
    SIZE OnCalculateSize(CDC* pDC, const CSize& sizeDefault, BOOL bHorz) override;
    void OnDraw(CDC* pDC, const CRect& rect, CKitImageStrip* pImages, BOOL bHorz = TRUE, BOOL bCustomizeMode = FALSE,
                BOOL bHighlight = FALSE, BOOL bDrawBorder = TRUE, BOOL bGrayDisabledButtons = TRUE) override;
    void OnChangeParentWnd(CWnd* pWndParent) override;
    void CopyFrom(const CKitToolbarButton& src) override;
    // The base record, then the dropped toolbar's resource id, the name and
    // the default image.
    void Serialize(CArchive& ar) override;
    // The menu form: a popup of the dropped toolbar's commands.
    virtual void ExportToMenuButton(CKitToolbarMenuButton& menuButton) const;

    BOOL IsDroppedDown() const override { return m_pPopupMenu != nullptr; }
    BOOL IsTimerRunning() const { return m_uiTimer != 0; }
    CKitDropDownToolBar* GetDropDownToolBar() const { return m_pToolBar; }
    CKitDropDownFrame* GetDropDownFrame() const { return m_pPopupMenu; }
    const CString& GetName() const { return m_strName; }

    // Told by the frame when its window goes.
    void OnFrameDestroyed();
    // Told by the frame when a command was picked in it.
    void OnCommandPicked(UINT uiCmd);

protected:
    void CloseFrame();
    static void CALLBACK OnHoldTimer(HWND hwnd, UINT, UINT_PTR idEvent, DWORD);

    CKitDropDownToolBar* m_pToolBar = nullptr;
    CString m_strName;
    CKitDropDownFrame* m_pPopupMenu = nullptr;
    UINT_PTR m_uiTimer = 0;
    int m_iDefaultImage = 0;
    BOOL m_bInternal = FALSE;
    BOOL m_bDefaultImageIsUser = FALSE;

    static CKitDropDownToolbarButton* s_pButtonWithTimer;
};

// Mouse-leave tracking by polling: TRUE when the 100 ms poll was set up.
BOOL KitTrackMouseEventEmulation(LPTRACKMOUSEEVENT lpEventTrack);
