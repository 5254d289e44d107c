// CEditorView: the Editor tab of a query tab, an SQL editor over the
// "CodeEdit" control.
//
// The view keeps one CDBQuery (text, name, database, server, saved-query id,
// engine type), binds it to the server selected in the object tree and opens
// or borrows that server's connection. It fills the control's completion
// list with the engine's functions and keywords from the catalog, or with a
// table's columns after "name."; it keeps the function tip in step with the
// argument the caret is in; it saves the text as a saved query of the
// catalog and runs it in the tab's result view (SetGridView).
//
// Rules:
// - The view owns a connection it opened itself and closes it when it goes;
//   a borrowed connection belongs to the application.
// - The completion and tip logic works on plain text (CSqlTextScan below),
//   so it is the same whether the control or a test asks.
// - Everything runs on the user-interface thread.
#pragma once

#include "query/CodeEditView.h"

#include "base/Array.h"
#include "base/String.h"
#include "catalog/CatalogRecords.h"
#include "corvale/QueryMetadata.h"
#include "corvale/TableMetadata.h"
#include "mfc/CommonControls.h"
#include "mfc/ImageList.h"

class CGridView;
class CSQLDB;
class CSystemCatalog;

// Word and argument scanning of SQL text for completion and tips.
struct CSqlTextScan {
    // The word that ends at column nColumn of szLine (the caret column):
    // a "(" right before the caret and blanks before it are stepped over;
    // the word runs left over letters, digits, "_", "." and multibyte
    // characters. Answers the word and, in nStart, its first column (-1 when
    // empty).
    static CString WordBeforeCaret(const CString& strLine, int nColumn, int* pnStart = nullptr);
    // The index of the argument the caret is in, for a call whose "(" is the
    // first one on the anchor line at or after nAnchorColumn's word: the
    // commas at nesting level 0 outside strings and comments, between the
    // "(" and the caret; -1 once the call's ")" was passed. lines hold the
    // text from the anchor line to the caret line, the last one cut at the
    // caret.
    static int CurrentArgument(const CStringArray& lines, int nAnchorColumn);
};

class CEditorView : public CCodeEditView {
    DECLARE_DYNCREATE(CEditorView)
public:
    CEditorView();
    ~CEditorView() override;

    // Binds the query to the tree's selected server and a connection.
    void BindToServer();
    // Reads the saved query of that name into the view and shows its text;
    // an unknown name changes nothing.
    void LoadSavedQuery(const CString& strName);
    // The query tab's result view, where Run shows the rows.
    void SetGridView(CGridView* pGridView) { m_pGridView = pGridView; }
    CGridView* GetGridView() const { return m_pGridView; }

    // -- the parts that do not need the application ---------------------------
    // Binds to an explicit server: the catalog's row nServerId, and the
    // connection pConnection (borrowed) or, when null, one opened here.
    BOOL BindTo(CSystemCatalog& catalog, int nServerId, CSQLDB* pConnection);
    // Copies the control's text into the query.
    void TakeText();
    CString GetText();
    void SetText(const CString& strText);
    // Saves under a new name (a new query) or updates the saved query.
    BOOL SaveQuery(CSystemCatalog& catalog, const CString& strNewName);
    // Run: the text into the query, handed to the result view.
    void RunQuery();

    CDBQuery& GetQuery() { return m_Query; }
    CSQLDB* GetConnection() const { return m_pConnection; }
    const CArray<CatalogSqlFunction>& GetFunctions() const { return m_Functions; }
    // The function record whose name (without "()") equals the word, or null.
    const CatalogSqlFunction* FindFunction(const CString& strWord) const;
    // In member mode: the columns of the table whose list is shown.
    CDBTableDef& GetMemberTable() { return m_TableDef; }
    int IsMemberListMode() const { return m_bMemberList; }
    // The control's completion list while it is open, the function tip while
    // it is shown, and the argument the tip marks (-1: no tip).
    HWND GetCompletionListWnd() const { return m_hList; }
    HWND GetTipWnd() const { return m_hTip; }
    int GetTipArgument() const { return m_nTipArgument; }

protected:
    // Notifications of the control (reflected WM_NOTIFY), by code.
    LRESULT OnEditorNotify(int nCode, NMHDR* pHeader);
    int OnListWanted(CE_LISTNOTIFY* pNotify);
    int OnListChosen(CE_LISTNOTIFY* pNotify);
    int OnListHint(CE_LISTNOTIFY* pNotify);
    int OnTipWanted(CE_TIPNOTIFY* pNotify);
    int OnTipInit(CE_TIPNOTIFY* pNotify);
    int OnTipUpdate(CE_TIPNOTIFY* pNotify);
    // The word before the caret; in function mode only a known function's
    // name, else empty. Remembers the tip anchor.
    CString WordAtCaret(BOOL bFunctionMode);
    void CloseOwnedConnection();
    void ReloadFunctions(CSystemCatalog& catalog);

    afx_msg int OnCreate(LPCREATESTRUCT lpcs);
    afx_msg void OnDestroy();
    afx_msg void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg void OnRun();
    afx_msg void OnUpdateRun(CCmdUI* pCmdUI);
    afx_msg void OnSaveChanges();
    afx_msg void OnUpdateSaveChanges(CCmdUI* pCmdUI);
    afx_msg void OnOpenDesigner();
    afx_msg void OnUpdateOpenDesigner(CCmdUI* pCmdUI);
    afx_msg void OnUpdateConnected(CCmdUI* pCmdUI);
    afx_msg void OnEditCut();
    afx_msg void OnEditCopy();
    afx_msg void OnEditPaste();
    afx_msg void OnEditUndo();
    afx_msg void OnEditRedo();
    afx_msg void OnUpdateEditCut(CCmdUI* pCmdUI);
    afx_msg void OnUpdateEditCopy(CCmdUI* pCmdUI);
    afx_msg void OnUpdateEditPaste(CCmdUI* pCmdUI);
    afx_msg void OnUpdateEditUndo(CCmdUI* pCmdUI);
    afx_msg void OnUpdateEditRedo(CCmdUI* pCmdUI);
    afx_msg void OnPrint();
    afx_msg void OnHelpContents();
    BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    DECLARE_MESSAGE_MAP()

private:
    int m_nTipLine = 0;
    int m_nTipColumn = 0;
    int m_bOwnsConnection = 0;
    int m_bMemberList = 0;
    CDBTableDef m_TableDef;
    CSQLDB* m_pConnection = nullptr;
    CArray<CatalogSqlFunction> m_Functions;
    CImageList m_Images;
    CDBQuery m_Query;
    CString m_strTipFunction;
    HWND m_hList = nullptr;
    HWND m_hTip = nullptr;
    int m_nTipArgument = -1;
    CGridView* m_pGridView = nullptr;
    CSystemCatalog* m_pCatalog = nullptr;  // of the last binding
};
