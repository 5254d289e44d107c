// The SQL designer's canvas: CContainerCtrl, a scrollable window of table
// boxes (CTableBoxDlg, one per table of the design, listing "*" and the
// table's columns) joined by lines, one per join. Joins come from the
// relationships stored in the catalog, looked up when a table is added,
// and from columns dragged from one box onto another (CStrList carries the
// dragged "table|column" strings). There is at most one join between two
// tables. The canvas tells its owner (or parent) with WM_NOTIFY when a join
// was added (CCN_JOINADDED) or a join or a table was removed
// (CCN_JOINREMOVED). Nothing is written to the catalog.
#pragma once

#include "mfc/Mfc.h"
#include "shell/DraggableListBox.h"

#include "base/Array.h"
#include "base/List.h"
#include "base/String.h"

class CSQLDB;
class CDBRelationDef;
class CChoiceListGrid;
class CContainerCtrl;

#define CCN_JOINADDED 0x8100
#define CCN_JOINREMOVED 0x8101

// A list of heap strings, each "table|column", that a column drag carries.
class CStrList : public CPtrList {
    DECLARE_SERIAL(CStrList)
public:
    CStrList() : CPtrList(10) {}
    ~CStrList() override;
    CStrList(const CStrList&) = delete;
    CStrList& operator=(const CStrList&) = delete;

    void AddString(const CString& str) { AddTail(new CString(str)); }
    CString GetStringAt(POSITION pos) const { return *static_cast<CString*>(GetAt(pos)); }
    void RemoveAll();
    void Serialize(CArchive& ar) override;
};

class CTableBoxDlg : public CDialog {
public:
    explicit CTableBoxDlg(CWnd* pParent = nullptr);

    BOOL Create(CWnd* pCanvas);
    void SetGrid(CChoiceListGrid* pGrid) { m_pGrid = pGrid; }
    void SetColumns(const CStringArray& columns);
    void SetTable(const CString& strName, const CString& strDatabase, int nServerId);
    const CString& GetTable() const { return m_strTable; }
    CDraggableListBox& Columns() { return m_Columns; }

    // What a drop of these dragged columns on the box does: the join it
    // makes from the box's selected entries (or the entry under the drop
    // for a single column), or a message when the choice does not fit.
    void DropColumns(const CStrList& dragged, int nItemUnderDrop);
    // A double-click on an entry: adds or removes its grid row.
    void ToggleEntry(int nItem);
    // The dragged strings for the box's selected entries.
    void BuildDragList(CStrList& list);

    BOOL PreTranslateMessage(MSG* pMsg) override;

protected:
    BOOL OnInitDialog() override;
    void PostNcDestroy() override;
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnMove(int x, int y);
    afx_msg void OnClose();
    afx_msg void OnColumnsDblClk();
    afx_msg LRESULT OnQueryDrop(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnBeginDrag(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnDoDrop(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

private:
    CContainerCtrl* Canvas() const;

    CString m_strTable;
    CDraggableListBox m_Columns;
    int m_nServerId = 0;
    CString m_strDatabase;
    CChoiceListGrid* m_pGrid = nullptr;
};

class CContainerCtrl : public CWnd {
public:
    CContainerCtrl();
    ~CContainerCtrl() override;

    void SetConnection(CSQLDB* pConnection, const CString& strDatabase, CChoiceListGrid* pGrid);
    void AddTable(const CString& strName, BOOL bView);
    void RemoveTable(const CString& strName);
    int AddJoin(const CDBRelationDef& relation);
    int GetJoinCount() const { return m_Joins.GetSize(); }
    int GetItemCount() const { return m_Items.GetSize(); }
    int GetJoin(int nIndex, CDBRelationDef& relation) const;
    CTableBoxDlg* FindBox(const CString& strName) const;
    // Whether join nIndex is selected (a click on its line).
    BOOL IsJoinSelected(int nIndex) const;
    // The segment a click must come near to select join nIndex.
    CRect GetHitSegment(int nIndex) const;

    // Distance rule of the line hit test: whether (px, py) lies within two
    // pixels of the segment, between its ends.
    static BOOL HitsSegment(int x1, int y1, int x2, int y2, int px, int py);
    // The scroll position after a scroll code (SB_...); -1 for a code the
    // canvas ignores.
    static int ScrollTarget(int nCode, int nPos, int nMin, int nMax, int nThumb);

    void DrawJoinLines(BOOL bErase);
    void RedrawJoinLines();

protected:
    void PreSubclassWindow() override;
    afx_msg void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    afx_msg void OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg void OnDestroy();
    DECLARE_MESSAGE_MAP()

private:
    void DestroyBoxes();
    struct Join {
        CString PKTable, FKTable, PKColumns, FKColumns;
    };
    struct Item {
        CString Name;
        CTableBoxDlg* Box = nullptr;
    };
    struct Line {
        CTableBoxDlg* First = nullptr;
        CTableBoxDlg* Second = nullptr;
        CRect FirstRect{0, 0, 0, 0}, SecondRect{0, 0, 0, 0};
        CRect Hit{0, 0, 0, 0};
        BOOL Selected = FALSE;
    };

    void Notify(UINT nCode);
    CPoint NextBoxPosition(CTableBoxDlg* pNew);
    void Scroll(int nBar, UINT nCode, UINT nThumb);

    CArray<Join> m_Joins;
    CPen m_ErasePen, m_SelectedErasePen, m_DrawPen, m_SelectedDrawPen;
    COLORREF m_ShadowColor = 0;
    int m_nStub = 10;
    CChoiceListGrid* m_pGrid = nullptr;
    CString m_strDatabase;
    CSQLDB* m_pConnection = nullptr;
    CArray<Item> m_Items;
    CArray<Line> m_Lines;
};
