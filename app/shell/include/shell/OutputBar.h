// COutputBar: the docking bar "Output" at the bottom of the main frame: a
// tab window with the Messages list (the application's log), the SQL list
// (statements sent to servers) and the Editor page (a multi-line edit in a
// fixed-pitch font). It hands its two lists and the editor to the
// application object when it is created; the application appends to them.
//
// COutputList: one of the two lists. Its context menu clears it or saves its
// lines to a text file; a double-click shows the line in a message box; it
// never shows a horizontal scroll bar.
#pragma once

#include "kit/SizingControlBar.h"
#include "kit/TabWnd.h"
#include "mfc/Mfc.h"

class COutputList : public CListBox {
public:
    COutputList() = default;

    // Writes every line, in order, each ended by a line end, to the file;
    // FALSE when the file cannot be created (nothing is written then).
    BOOL SaveLines(const CString& path);

protected:
    afx_msg void OnWindowPosChanging(WINDOWPOS* lpwndpos);
    afx_msg void OnContextMenu(CWnd* pWnd, CPoint point);
    afx_msg void OnSave();
    afx_msg void OnClear();
    afx_msg void OnDblClk();
    DECLARE_MESSAGE_MAP()
};

class COutputBar : public CKitSizingControlBar {
public:
    COutputBar();
    ~COutputBar() override;

    enum Tab { kMessagesTab = 0, kSQLTab = 1, kEditorTab = 2 };

    void ShowTab(int tab);
    int GetActiveTab() const;
    COutputList& GetMessagesList() { return m_wndMessages; }
    COutputList& GetSQLList() { return m_wndSQL; }
    CEdit& GetEditor() { return m_wndEditor; }
    CKitTabWnd& GetTabs() { return m_wndTabs; }

protected:
    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnDestroy();
    afx_msg void OnSize(UINT nType, int cx, int cy);
    DECLARE_MESSAGE_MAP()

private:
    CKitTabWnd m_wndTabs;
    HFONT m_hListFont = nullptr;
    COutputList m_wndMessages;
    COutputList m_wndSQL;
    CEdit m_wndEditor;
    CFont m_editorFont;
};
