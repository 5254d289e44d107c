// CObjectTreeCtrl: the Servers tab's tree of registered servers and their
// objects. Every node's item data is its ObjectNodeKind (server nodes:
// kServerBase + registry index). The workspace bar creates it with its root
// node and registers it with the application (COstrelApp::SetObjectTree).
//
// Selecting a node sets the caption bar's text and refreshes the page of the
// main tab view in front; right-clicking opens the menu of the node's kind;
// double-clicking a server connects it; dragging a table onto a tables
// folder, or a database onto a databases folder, copies it.
#pragma once

#include "mfc/Mfc.h"
#include "shell/ObjectNodeKind.h"

#include <memory>

class CObjectTreeCtrl : public CTreeCtrl {
public:
    CObjectTreeCtrl();
    ~CObjectTreeCtrl() override;

    // The item's kind, clamped (every server node answers kServer).
    int GetItemKind(HTREEITEM hItem) const { return hItem ? ClampNodeKind(long(GetItemData(hItem))) : kNone; }

    // The image list and the root node "Default Servers".
    void InitTree();
    // The selection changed: caption text, the page in front, the database
    // combo, and the datasheet when it is in front.
    void OnSelChanged();
    // The menu resource of a node kind (0: none).
    static UINT MenuOfKind(int kind);
    // Whether dropping hDragged onto hTarget copies it.
    BOOL CanDrop(HTREEITEM hDragged, HTREEITEM hTarget) const;
    BOOL IsDragging() const { return m_bDragging; }

    // The hover timer's id and delay during a drag.
    static constexpr UINT_PTR kHoverTimer = 2;
    static constexpr UINT kHoverDelay = 750;

protected:
    afx_msg void OnReflectSelChanged(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnBeginDrag(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnRClick(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnRButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnDblClk(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnTimer(UINT_PTR nIDEvent);
    DECLARE_MESSAGE_MAP()

private:
    void EndDrag();

    std::unique_ptr<CImageList> m_pDragImage;
    HTREEITEM m_hDropTarget = nullptr;
    HTREEITEM m_hDragged = nullptr;
    BOOL m_bDragging = FALSE;
    CPoint m_ptRightClick;
    CImageList m_images;
    CPoint m_ptHover;
    UINT_PTR m_nHoverTimer = 0;
};
