// The two sides of dragging toolbar buttons while the bars are customised.
//
// CToolbarButtonDropSource is the one drag source of the process: a bar
// dragging one of its buttons out, and the Customize sheet's command lists
// dragging a command onto a bar, both pass it to DoDragDrop. It shows the
// move cursor over a bar that would take the button, the copy cursor when
// Ctrl copies it, and the delete cursor elsewhere (a button dragged off its
// bar and dropped there leaves the bar). After the drag the source bar reads
// m_bDragStarted (the mouse really left the start rectangle) and
// m_dwLastKeyState (the keys held when the drag ended).
//
// CToolbarDropTarget is constructed with every toolbar and registered on its
// window when the window is created. While customise mode is on and the
// data carries the toolbar-button clipboard format it hands the drag to the
// bar's OnDragEnter, OnDragOver, OnDragLeave and OnDrop; otherwise it
// refuses the drop.
#pragma once

#include "mfc/Mfc.h"
#include "mfc/Ole.h"

class CKitToolBar;

class CToolbarButtonDropSource : public COleDropSource {
    DECLARE_DYNAMIC(CToolbarButtonDropSource)
public:
    CToolbarButtonDropSource();
    ~CToolbarButtonDropSource() override;
    CToolbarButtonDropSource(const CToolbarButtonDropSource&) = delete;
    CToolbarButtonDropSource& operator=(const CToolbarButtonDropSource&) = delete;

    // The process-wide source (its cursors are freed at exit).
    static CToolbarButtonDropSource& Get();

    BOOL OnBeginDrag(CWnd* pWnd) override;
    SCODE QueryContinueDrag(BOOL bEscapePressed, DWORD dwKeyState) override;
    SCODE GiveFeedback(DROPEFFECT dropEffect) override;

    // Whether a button dropped outside every bar is removed from its bar
    // (the delete cursor shows while the drag is off the bars).
    BOOL m_bDeleteOnDrop = TRUE;
    // Esc was pressed during the drag.
    BOOL m_bEscapePressed = FALSE;
    // The key state of the last continue query (MK_ flags, MK_ALT).
    DWORD m_dwLastKeyState = 0;
    // Set when the drag leaves a toolbar, cleared when it enters one.
    BOOL m_bDraggedOut = FALSE;

    // The cursors (loaded on the first drag; null when missing).
    HCURSOR GetDeleteCursor() const { return m_hcurDelete; }
    HCURSOR GetMoveCursor() const { return m_hcurMove; }
    HCURSOR GetCopyCursor() const { return m_hcurCopy; }

private:
    void LoadCursors();
    BOOL m_bCursorsLoaded = FALSE;
    HCURSOR m_hcurDelete = nullptr;
    HCURSOR m_hcurMove = nullptr;
    HCURSOR m_hcurCopy = nullptr;
};

class CToolbarDropTarget : public COleDropTarget {
    DECLARE_DYNAMIC(CToolbarDropTarget)
public:
    CToolbarDropTarget() = default;

    // Keeps the bar and registers its window as a drop target.
    BOOL Register(CKitToolBar* pOwner);
    CKitToolBar* GetOwner() const { return m_pOwner; }

    DROPEFFECT OnDragEnter(CWnd* pWnd, COleDataObject* pDataObject, DWORD dwKeyState, CPoint point) override;
    DROPEFFECT OnDragOver(CWnd* pWnd, COleDataObject* pDataObject, DWORD dwKeyState, CPoint point) override;
    void OnDragLeave(CWnd* pWnd) override;
    BOOL OnDrop(CWnd* pWnd, COleDataObject* pDataObject, DROPEFFECT dropEffect, CPoint point) override;

private:
    // Customise mode is on and the data holds a toolbar button.
    static BOOL Accepts(COleDataObject* pDataObject);
    CKitToolBar* m_pOwner = nullptr;
};
