// The object dialogs: Create New Database, New View, Database Tools, Select
// Database Object, New Domain and Column Properties. Each is built on the
// stack by its caller with the connection it works on, run modally and read
// back from its members after IDOK. They ask the connection what its engine
// supports, so one dialog adapts to every engine.
//
// Rules:
// - Control states come from update handlers that run whenever the modal
//   loop is idle; OK handlers read the controls into the members.
// - The dialogs show no messages of their own: a failed driver or catalog
//   read leaves a list empty and the dialog still opens.
// - Create New Database, New View, Database Tools, New Domain and Column
//   Properties draw black on a white panel above a 44-pixel button strip.
#pragma once

#include "mfc/Mfc.h"
#include "corvale/Records.h"

#include <map>
#include <memory>

class CSQLDB;
class CSystemCatalog;
class CDBTableDef;
class CBannerCtrl;

// The white panel shared by the object dialogs: a white brush for the
// controls and the painted frame above the button strip.
class CWhitePanelDialog : public CDialog {
public:
    CWhitePanelDialog(UINT nIDTemplate, CWnd* pParent);
    ~CWhitePanelDialog() override;

protected:
    BOOL OnInitDialog() override;
    afx_msg HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor);
    afx_msg void OnPaint();
    afx_msg LRESULT OnKickIdle(WPARAM, LPARAM);
    DECLARE_MESSAGE_MAP()

    // The program's banner across the top, nHeight high, with the icon, a
    // bold title and a text.
    void SetBanner(int nHeight, const CString& title, const CString& text, UINT nIcon = 0);
    // The combo box control of the dialog, subclassed on first use.
    CComboBox* ComboOf(int nID) const;

    CBrush m_WhiteBrush;
    std::unique_ptr<CBannerCtrl> m_pBanner;
    mutable std::map<int, std::unique_ptr<CComboBox>> m_Combos;
};

// Create New Database (IDD 230).
class CCreateDatabaseDlg : public CWhitePanelDialog {
public:
    // pCatalog gives the character sets of the engine; null leaves the list empty.
    CCreateDatabaseDlg(CSQLDB* pConnection, CWnd* pParent = nullptr, CSystemCatalog* pCatalog = nullptr);

    CString m_strName;
    CString m_strEncoding;
    int m_nEncoding = -1;
    CString m_strPath;

    // The browse button's result, also for callers that choose the path
    // another way: the path, and the name when none was typed.
    void TakeChosenPath(const CString& strPath, BOOL bFolder);

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    afx_msg void OnBrowse();
    afx_msg void OnUpdateBrowse(CCmdUI* pCmdUI);
    afx_msg void OnUpdateEncoding(CCmdUI* pCmdUI);
    afx_msg void OnUpdateOK(CCmdUI* pCmdUI);
    DECLARE_MESSAGE_MAP()

private:
    BOOL HasCap(DWORD bit) const;
    CSQLDB* m_pConnection;
    CSystemCatalog* m_pCatalog;
};

// New View (IDD 261).
class CNewViewDlg : public CWhitePanelDialog {
public:
    CNewViewDlg(CSQLDB* pConnection, const CString& strDatabase, CWnd* pParent = nullptr);

    CString m_strSchema;
    CString m_strName;
    CString m_strSQL;
    CString m_strDatabase;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    afx_msg void OnDesigner();
    afx_msg void OnUpdateOK(CCmdUI* pCmdUI);
    DECLARE_MESSAGE_MAP()

private:
    CComboBox m_SchemaList;
    CSQLDB* m_pConnection;
};

// Database Tools (IDD 263): the server's extra tools.
class CDatabaseToolsDlg : public CWhitePanelDialog {
public:
    CDatabaseToolsDlg(CSQLDB* pConnection, const CString& strDatabase, CWnd* pParent = nullptr);

    int m_nSelected = -1;      // list index of the chosen tool after IDOK
    int m_nToolId = -1;        // its tool id
    CString m_strDatabase;

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    afx_msg void OnUpdateOK(CCmdUI* pCmdUI);
    DECLARE_MESSAGE_MAP()

private:
    CListBox m_List;
    CSQLDB* m_pConnection;
};

// Select Database Object (IDD 275): a database (mode 3), a table or view
// (mode 5) or a column (mode 7) of one connection.
class CSelectObjectDlg : public CDialog {
public:
    enum Mode { SelectDatabase = 3, SelectTable = 5, SelectColumn = 7 };
    CSelectObjectDlg(CSQLDB* pConnection, int nMode, CWnd* pParent = nullptr);

    // Limits the tree to one database (set before DoModal).
    void SetDatabase(const CString& strName) { m_strDatabase = strName; }

    CString m_strDatabase;
    CString m_strTable;
    CString m_strColumn;

    // Whether OK may close the dialog with this item kind selected.
    static BOOL AcceptsKind(int nMode, int kind);

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    afx_msg void OnSelChanged(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnUpdateOK(CCmdUI* pCmdUI);
    afx_msg LRESULT OnKickIdle(WPARAM, LPARAM);
    DECLARE_MESSAGE_MAP()

private:
    void FillTree();
    CSQLDB* m_pConnection;
    int m_nMode;
    CTreeCtrl m_Tree;
    CImageList m_Images;
};

// New Domain (IDD 257). "Apply" closes with IDOK.
class CNewDomainDlg : public CWhitePanelDialog {
public:
    CNewDomainDlg(CSQLDB* pConnection, CWnd* pParent = nullptr);

    CString m_strName;
    int m_nSchema = -1;        // index in the (sorted) Namespace list
    CString m_strSchema;       // its text
    int m_nType = -1;          // index in the engine's type list
    CString m_strType;         // its name
    CString m_strLength;
    CString m_strDecimals;
    BOOL m_bNotNull = FALSE;
    CString m_strDefault;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    afx_msg void OnUpdateApply(CCmdUI* pCmdUI);
    DECLARE_MESSAGE_MAP()

private:
    CSQLDB* m_pConnection;
};

// Column Properties (IDD 254): one column, new (mode 0) or changed
// (mode 1). On IDOK the column record has been rewritten; Position is -1 at
// the end of the table, 0 first, k after the k-th column.
class CColumnPropertiesDlg : public CWhitePanelDialog {
public:
    enum Mode { NewColumn = 0, ChangeColumn = 1 };
    CColumnPropertiesDlg(CSQLDB* pConnection, CDBTableDef* pTable, DBTableColumnInfo* pColumn, int nMode,
                         CWnd* pParent = nullptr);

    // What the controls hold.
    CString m_strName;
    int m_nType = -1;
    int m_nSize = 0;
    int m_nDecimals = 0;
    CString m_strDefault;
    CString m_strComment;      // the comment, or on MySQL the enumeration values
    CString m_strCheck;
    BOOL m_bNotNull = FALSE;
    BOOL m_bPrimaryKey = FALSE;
    BOOL m_bAutoIncrement = FALSE;
    BOOL m_bUnsigned = FALSE;
    BOOL m_bZeroFill = FALSE;
    BOOL m_bBinary = FALSE;
    int m_nPosition = 0;       // index in the position list

    // Writes the controls' values into the column record (what OK does
    // before it closes).
    void WriteColumn();

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;
    afx_msg void OnTypeChanged();
    afx_msg void OnHelp();
    afx_msg void OnUpdateOK(CCmdUI* pCmdUI);
    afx_msg void OnUpdateSize(CCmdUI* pCmdUI);
    afx_msg void OnUpdateDecimals(CCmdUI* pCmdUI);
    afx_msg void OnUpdateTypeFlag(CCmdUI* pCmdUI);
    afx_msg void OnUpdateComment(CCmdUI* pCmdUI);
    DECLARE_MESSAGE_MAP()

private:
    const DBEngineTypeInfo* SelectedType() const;
    DWORD Mask() const;
    BOOL IsMySQL() const;
    // Shows the value list of a value-list type, or the comment.
    void ShowCommentOrValues();

    CSQLDB* m_pConnection;
    CDBTableDef* m_pTable;
    DBTableColumnInfo* m_pColumn;
    int m_nMode;
    CArray<DBEngineTypeInfo> m_Types;
    int m_nShownType = -2;     // the type whose text the comment edit shows
};
