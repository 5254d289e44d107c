// Docking: the dock bars on a frame's sides, the drag and resize tracking
// of a bar (CDockContext), the small frames floating bars live in
// (CMiniDockFrameWnd), and the record of where every bar is (CDockState).
//
// A frame that calls EnableDocking gets one CDockBar per side asked for
// (ids AFX_IDW_DOCKBAR_TOP, _LEFT, _RIGHT, _BOTTOM). A dock bar lists its
// bars in m_arrBars in rows: slot 0 is always null (the marker the first row
// starts after), a null slot ends a row, and the array ends with one. A slot
// may also hold a placeholder: the id of a bar that left (a value below
// 0x10000 instead of a pointer), where ReDockControlBar puts it back.
// CalcFixedLayout lays the rows out along the side: each bar at its own size
// (CalcDynamicLayout), neighbours overlapping by cxBorder2, a bar kept where
// it stands when that is further along, pulled back when it would run past
// the end, and wrapped to a new row when it still does not fit (the row end
// stays when the room grows again); the answer is the thickness of all rows.
//
// A floating bar sits in the floating dock bar (AFX_IDW_DOCKBAR_FLOAT,
// m_bFloating) of a CMiniDockFrameWnd owned by the docking frame. The small
// frame sizes itself to its bar, moves by its caption (a drag of the bar,
// which can dock it), sizes a CBRS_SIZE_DYNAMIC bar by its edges and corners
// through the bar's CalcDynamicLayout, and hides its bar when closed.
//
// CDockContext tracks one drag or resize at a time with its own capture and
// message loop: the outline is an XOR rectangle on the desktop (locked
// against updates while it shows), thin where the bar would dock, thick where
// it would float. Ctrl held keeps it floating, Shift flips its orientation,
// Esc or the right button cancels and leaves everything as it was. The
// context remembers the last place docked and floated (m_uMRUDockID,
// m_rectMRUDockPos, m_dwMRUFloatStyle, m_ptMRUFloatPos), which ToggleDocking
// (a double-click on the gripper or the floating caption) goes back to.
//
// CDockState holds one CControlBarInfo per bar of a frame (GetDockState /
// SetDockState), saved in the application's profile under "<name>-Summary"
// and "<name>-Bar<n>" or in an archive. Applying a state is forgiving: bars
// it names that the frame does not have are skipped, bars of the frame it
// does not mention stay where they are, floating positions recorded on
// another screen size are scaled, and positions off the screen are brought
// back inside m_rectClip.
#pragma once

#include "mfc/ControlBar.h"
#include "mfc/Frame.h"

// WM_FLOATSTATUS, wParam: what the docking frame tells its floating frames.
#define FS_SHOW 0x01
#define FS_HIDE 0x02
#define FS_ACTIVATE 0x04
#define FS_DEACTIVATE 0x08
#define FS_ENABLE 0x10
#define FS_DISABLE 0x20
#define FS_SYNCACTIVE 0x40

class CDockBar : public CControlBar {
    DECLARE_DYNAMIC(CDockBar)
public:
    explicit CDockBar(BOOL bFloating = FALSE);
    ~CDockBar() override;

    // A dock bar of pParentWnd along the side dwStyle names (CBRS_ALIGN_).
    virtual BOOL Create(CWnd* pParentWnd, DWORD dwStyle, UINT nID);

    BOOL m_bFloating;
    // The rows: see the header comment.
    CPtrArray m_arrBars;
    // The room the frame's layout offered last (its client coordinates).
    CRect m_rectLayout;
    // The layout being made only measures: no window moves.
    BOOL m_bLayoutQuery = FALSE;

    // Bars held, and those of them visible.
    int GetDockedCount() const;
    virtual int GetDockedVisibleCount() const;
    // The bar of slot nPos (null for a row end or a placeholder).
    CControlBar* GetDockedControlBar(int nPos) const;
    // The slot of pBar (pointer or placeholder), -1 when absent.
    int FindBar(CControlBar* pBar, int nPosExclude = -1);
    // Takes pBar in; lpRect (screen) chooses the row and the place in it,
    // without one it starts a row of its own at the end.
    void DockControlBar(CControlBar* pBar, LPCRECT lpRect = nullptr);
    // Puts pBar where its placeholder stands (else as DockControlBar).
    void ReDockControlBar(CControlBar* pBar, LPCRECT lpRect = nullptr);
    // Lets pBar go; with bAddPlaceHolder its id stays in its slot. nPosExclude:
    // a slot not to look at (the one the bar was just inserted in).
    BOOL RemoveControlBar(CControlBar* pBar, int nPosExclude = -1, int nAddPlaceHolder = 0);
    void RemovePlaceHolder(CControlBar* pBar);
    // The slot a bar dropped at rect (dock-bar client coordinates, ptMid its
    // centre) goes in; inserts a row end where it starts a new row.
    int Insert(CControlBar* pBar, CRect rect, CPoint ptMid);

    BOOL IsDockBar() const override { return TRUE; }
    CSize CalcFixedLayout(BOOL bStretch, BOOL bHorz) override;
    void GetBarInfo(CControlBarInfo* pInfo) override;
    void SetBarInfo(CControlBarInfo* pInfo, CFrameWnd* pFrameWnd) override;
    void DoPaint(CDC* pDC) override;

protected:
    // Collapses doubled row ends and keeps the marker and the last row end.
    void TidyRows();
    // The side runs across the frame (top, bottom, or a floating bar laid
    // out horizontally).
    BOOL IsHorzDock() const;

    // -- steps of a layout, for dock bars that lay their rows out their own way --
    // The room a layout has on the side: where the first row and its first
    // bar start, the margins kept at the far ends, and where a row ends.
    struct LayoutRoom {
        int startAlong = 0;
        int startAcross = 0;
        int endMarginAlong = 0;
        int endMarginAcross = 0;
        int endAlong = 0;
    };
    LayoutRoom GetLayoutRoom(bool horz);
    // The bar of slot nPos a layout places, its delayed showing settled when
    // the layout moves windows; null for a row end, a placeholder or a
    // hidden bar.
    CControlBar* GetBarToLayOut(int nPos);
    // The size pBar asks for docked on this side.
    static CSize GetDockedSize(CControlBar* pBar, bool horz);
    // pBar's rectangle in this bar's client coordinates.
    CRect GetBarRect(CControlBar* pBar);
    // Where pBar is docked now is where a toggle brings it back; only when
    // the layout moves windows and the bar is on a frame's side.
    void RememberDockPlace(CControlBar* pBar, const CRect& rect);

    DECLARE_MESSAGE_MAP()
};

class CDockContext {
public:
    explicit CDockContext(CControlBar* pBar);
    virtual ~CDockContext();

    // -- the drag ------------------------------------------------------------------
    virtual void StartDrag(CPoint pt);
    void Move(CPoint pt);
    void EndDrag();
    void OnKey(int nChar, BOOL bDown);
    // -- the resize of a floating bar ------------------------------------------------
    virtual void StartResize(int nHitTest, CPoint pt);
    void Stretch(CPoint pt);
    void EndResize();
    // Docks a floating bar at its last place, floats a docked one at its own.
    virtual void ToggleDocking();

    // -- the loop ----------------------------------------------------------------------
    void InitLoop();
    void CancelLoop();
    // Runs until the button goes up (TRUE), or the drag is cancelled or the
    // capture lost (FALSE).
    virtual BOOL Track();
    // Draws the outline where the bar would go (erasing the last one);
    // bRemoveRect only erases.
    void DrawFocusRect(BOOL bRemoveRect = FALSE);
    void UpdateState(BOOL* pFlag, BOOL bNewValue);
    // The side under the outline (CBRS_ALIGN_), 0 to float.
    DWORD CanDock();
    CDockBar* GetDockBar(DWORD dwOverDockStyle);
    // The floating frame's rectangle around a bar's rectangle.
    void AdjustWindowForFloat(CRect& rect);

    // -- what the loop keeps (screen coordinates) ---------------------------------------
    CPoint m_ptLast;
    CRect m_rectLast;
    CSize m_sizeLast;
    BOOL m_bDitherLast = FALSE;
    // The outline docked horizontally and vertically, and floating each way.
    CRect m_rectDragHorz;
    CRect m_rectDragVert;
    CRect m_rectFrameDragHorz;
    CRect m_rectFrameDragVert;
    // Resize: the rectangle asked for, the bar's answer, its frame's, the
    // frame's borders around the bar, and the size they add.
    CRect m_rectRequestedSize;
    CRect m_rectActualSize;
    CRect m_rectActualFrameSize;
    CRect m_rectFrameBorders;
    CSize m_sizeDiff;
    int m_nHitTest = HTNOWHERE;

    CControlBar* m_pBar;
    CFrameWnd* m_pDockSite = nullptr;
    DWORD m_dwDockStyle = 0;
    DWORD m_dwOverDockStyle = 0;
    DWORD m_dwStyle = 0;
    BOOL m_bFlip = FALSE;
    BOOL m_bForceFrame = FALSE;
    BOOL m_bDragging = FALSE;
    CDC* m_pDC = nullptr;

    // The last place docked and the last place floated.
    UINT m_uMRUDockID = 0;
    CRect m_rectMRUDockPos;
    DWORD m_dwMRUFloatStyle = 0;
    CPoint m_ptMRUFloatPos;

protected:
    // Moves rect so that pt lies inside it.
    static void AdjustRectangle(CRect& rect, CPoint pt);
    // The sizes a resize starts from, the pointer at pt (screen): the bar's
    // rectangle and the size it asks for, its frame's borders around it.
    void MeasureResizeStart(CPoint pt);
    // One step of a resize to the pointer at pt (screen), from Track.
    virtual void ResizeStep(CPoint pt) { Stretch(pt); }
    HWND m_hWndDesktop = nullptr;
    HDC m_hDC = nullptr;
};

class CMiniDockFrameWnd : public CMiniFrameWnd {
    DECLARE_DYNCREATE(CMiniDockFrameWnd)
public:
    CMiniDockFrameWnd();

    // The floating frame of pParent's bars of style dwBarStyle (the
    // orientation, CBRS_SIZE_DYNAMIC, CBRS_FLOAT_MULTI).
    virtual BOOL Create(CWnd* pParent, DWORD dwBarStyle);
    using CMiniFrameWnd::Create;

    CDockBar m_wndDockBar;

    // Sizes the frame to its bars; hides it while none is visible.
    void RecalcLayout(BOOL bNotify = TRUE) override;

protected:
    // The bar it carries (the first of its dock bar), or null.
    CControlBar* CarriedBar() const;

    afx_msg void OnClose();
    afx_msg void OnNcLButtonDown(UINT nHitTest, CPoint point);
    afx_msg void OnNcLButtonDblClk(UINT nHitTest, CPoint point);
    afx_msg void OnGetMinMaxInfo(MINMAXINFO* lpMMI);
    afx_msg LRESULT OnDestroyIfEmpty(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

    friend class CDockBar;
};

// What a dock state records of one bar.
class CControlBarInfo {
public:
    CControlBarInfo();

    UINT m_nBarID = 0;
    BOOL m_bVisible = TRUE;
    BOOL m_bFloating = FALSE;
    BOOL m_bHorz = TRUE;
    BOOL m_bDockBar = FALSE;
    // The bar's place in its dock bar; a floating dock bar's: its frame's
    // place on the screen.
    CPoint m_pointPos;
    UINT m_nMRUWidth = 32767;
    BOOL m_bDocking = FALSE;
    UINT m_uMRUDockID = 0;
    CRect m_rectMRUDockPos;
    DWORD m_dwMRUFloatStyle = 0;
    CPoint m_ptMRUFloatPos;
    // A dock bar's slots: 0 a row end, a bar's id, or a placeholder's
    // (id | 0x10000).
    CPtrArray m_arrBarID;
    // The bar the record was made from, or is applied to.
    CControlBar* m_pBar = nullptr;

    BOOL SaveState(LPCTSTR lpszProfileName, int nIndex);
    BOOL LoadState(LPCTSTR lpszProfileName, int nIndex, CDockState* pDockState);
    void Serialize(CArchive& ar, CDockState* pDockState);
};

class CDockState : public CObject {
    DECLARE_SERIAL(CDockState)
public:
    CDockState();
    ~CDockState() override;

    CPtrArray m_arrBarInfo;  // CControlBarInfo*, owned
    // The screen the state was made on, and where floating frames must stay.
    CRect m_rectDevice;
    CRect m_rectClip;
    DWORD m_dwVersion = 2;

    void LoadState(LPCTSTR lpszProfileName);
    void SaveState(LPCTSTR lpszProfileName);
    void Clear();
    DWORD GetVersion() const { return m_dwVersion; }
    void Serialize(CArchive& ar) override;

    // The screen the state was made on.
    CSize GetScreenSize() const { return m_rectDevice.Size(); }
    void SetScreenSize(const CSize& size);
    // A position of the screen the state was made on, on the present one
    // (scaled when the sizes differ), inside the clip rectangle.
    void ScalePoint(CPoint& pt);
    void ScaleRectPos(CRect& rect);

private:
    // The present screen's size and clip rectangle.
    void ResetToScreen();
    CSize m_sizeSaved;  // the screen size the loaded state names
    BOOL m_bScaling = FALSE;
};
