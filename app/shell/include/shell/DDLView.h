// CDDLView: the Metadata tab, a view over the SQL editor control that shows
// the definition script of the node selected in the object tree (a
// database, a table, a view, a user or a group), as the engine's driver
// writes it, framed by comment lines.
//
// Rules:
// - The script is rebuilt from the server on every selection and every
//   activation of the tab; edits in the control are never used.
// - Without a connected server, or for a node of another kind, the text is
//   the title comment alone. Line ends in the control are CR LF.
// - BuildDDLText is the whole of the text's making; it needs no window.
#pragma once

#include "mfc/Mfc.h"

class CSQLDB;
class CTreeCtrl;
class IObjectPageHost;

class CDDLView : public CCtrlView {
    DECLARE_DYNCREATE(CDDLView)
public:
    CDDLView();

    // The host the view asks for the tree and the servers (shared with the
    // object page view); null goes back to the application object.
    void SetHost(IObjectPageHost* pHost) { m_pHost = pHost; }

    // Shows the script of the object tree's caret item.
    void RefreshDDL();
    // Builds and shows the script of one node.
    void ShowNodeDDL(CTreeCtrl* pTree, HTREEITEM hItem);

    // The text for a node of `kind` (its item data, not clamped) named
    // `nodeText` under the database `database`; LF line ends.
    static CString BuildDDLText(CSQLDB* pConnection, int kind, const CString& nodeText,
                                const CString& database, const CString& title);
    // The script builders; each answers an empty text for a kind it does
    // not handle.
    static CString DatabaseDDL(CSQLDB* pDB, int kind, const CString& name, const CString& title);
    static CString TableDDL(CSQLDB* pDB, int kind, const CString& database, const CString& name,
                            const CString& title);
    static CString ViewDDL(CSQLDB* pDB, int kind, const CString& database, const CString& name,
                           const CString& title);
    static CString UserDDL(CSQLDB* pDB, int kind, const CString& name, const CString& title);
    static CString GroupDDL(CSQLDB* pDB, int kind, const CString& name, const CString& title);

    const CString& GetTitle() const { return m_strTitle; }
    // Puts `text` into the control with CR LF line ends.
    void SetScript(const CString& text);

protected:
    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnHelpContents();
    DECLARE_MESSAGE_MAP()

private:
    CString m_strTitle;
    IObjectPageHost* m_pHost = nullptr;
};
