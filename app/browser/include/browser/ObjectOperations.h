// CObjectOperations: the class behind every command that acts on an object
// chosen in the object tree: connect, disconnect, refresh, create, change,
// copy, rename, empty, dump, load, export, print and the data wizards.
//
// Rules:
// - It holds no state: every command handler builds one on the stack, calls
//   one operation with the tree item the command applies to and lets it go.
// - Everything an operation needs (tree, server registry, catalog,
//   settings, output bar) it looks up in the application object.
// - Each operation reports its own failures to the user (the driver's or
//   the catalog's text, exclamation icon) and leaves the tree as it was.
// - Names reach SQL only through the driver's quoting; never as a format.
#pragma once

#include "mfc/Mfc.h"

class CSQLDB;
class CDC;
class CPrintInfo;
class CDBQuery;

class CObjectOperations {
public:
    CObjectOperations() = default;
    virtual ~CObjectOperations() = default;
    CObjectOperations(const CObjectOperations&) = delete;
    CObjectOperations& operator=(const CObjectOperations&) = delete;

    // Tree lookups shared by the operations and the object pages.
    static CString GetPageTemplate();
    HTREEITEM FindItemOfKind(HTREEITEM hStart, int kind) const;
    CTreeCtrl* GetObjectTree() const;
    int GetServerIndex(HTREEITEM hItem) const;
    HTREEITEM GetSelectedItem() const;
    HTREEITEM FindChildByText(HTREEITEM hParent, const CString& text) const;
    BOOL IsServerConnected(HTREEITEM hItem) const;
    static int SplitString(const CString& text, CStringArray& parts);

    // Connections.
    void Connect(HTREEITEM hServer);
    void Disconnect(HTREEITEM hServer);
    void RefreshServer(HTREEITEM hServer);

    // Creating and changing objects.
    void CreateDatabase(HTREEITEM hItem);
    void EditTableStructure(HTREEITEM hItem);
    int AddColumn(HTREEITEM hItem);
    void ManageUsersAndGroups(HTREEITEM hItem);
    void EditUserObjects(HTREEITEM hItem);
    void CreateView(HTREEITEM hItem);
    void ChangePassword(HTREEITEM hItem);
    void EmptyTable(HTREEITEM hItem);
    void CopyTable(HTREEITEM hItem);
    int RenameTable(HTREEITEM hItem);
    void NewRelationship(HTREEITEM hItem);

    // Dump, load, export, table data and the wizards.
    void DumpTable(HTREEITEM hItem);
    void LoadDump(HTREEITEM hItem);
    void ExportTable(HTREEITEM hItem);
    void ExportDatabase(HTREEITEM hItem);
    void OpenTableData(HTREEITEM hItem);
    void RunPHPGenerator(HTREEITEM hItem);
    void RunDumpWizard(HTREEITEM hItem);
    void RunExportWizard(HTREEITEM hItem);
    void RunImportWizard(HTREEITEM hItem);
    void RunTextImportWizard(HTREEITEM hItem);

    // Properties, column changes, branch rebuild, wizard choice.
    void ShowProperties(HTREEITEM hItem);
    void EditUserPrivileges(HTREEITEM hItem);
    void EditTableProperties(HTREEITEM hItem);
    void EditGroupProperties(HTREEITEM hItem);
    void AlterColumn(HTREEITEM hItem);
    // Changes the named column of the table item.
    void AlterColumn(HTREEITEM hItem, const CString& columnName);
    void RefreshBranch(HTREEITEM hItem);
    // RefreshBranch's work: 1 when the item is a folder it rebuilds.
    int RefreshFolder(HTREEITEM hItem);
    void DeleteChildItems(HTREEITEM hItem);
    void ChooseWizard(HTREEITEM hItem);

    // Printing and copies by drag and drop.
    void PrintStructure(HTREEITEM hItem);
    // Prints a table's structure on a started document and ends it; a
    // database that cannot be selected or a table that cannot be read
    // abandons the document (no file, no page) and says why.
    BOOL PrintTableStructure(CDC* pDC, CPrintInfo* pInfo, CSQLDB* pConnection,
                             const CString& database, const CString& table);
    void PrintLine(CDC* pDC, CPrintInfo* pInfo, const CString& text);
    void PrintPageFooter(CDC* pDC, CPrintInfo* pInfo, int nPage);
    int NewPrintPage(int x, int nLine, CDC* pDC, CPrintInfo* pInfo, const CString& text, int nLowest);
    void CopyTablesTo(HTREEITEM hTable, HTREEITEM hTablesFolder);
    void CopyDatabaseTo(HTREEITEM hDatabase, HTREEITEM hDatabasesFolder);

    // Asks for one line of text (a name, or a password masked) in the
    // program's one-line prompt, CRequiredInfoDlg; FALSE on Cancel.
    static BOOL AskText(const CString& caption, const CString& initial, BOOL bPassword, CString& answer);
    // Exports a query's rows to a file the user names; the file's extension
    // chooses text, HTML or XML. Every outcome is reported.
    void ExportQueryToFile(CSQLDB* pConnection, CDBQuery& query, const CString& title);
    // Export to Other Format of a saved query: read from the catalog, its
    // macros expanded, run on the server it was saved for (else the
    // selected one) and exported as ExportQueryToFile does.
    void ExportSavedQuery(const CString& name);
    // A saved text or data definition of the Components tree run again on
    // the server it was saved for, as its wizard's runner runs it after
    // Finish: the processing dialog, the outcome and the message list.
    void RunTextDefinition(const CString& name);
    void RunDataDefinition(const CString& name);

    // The current page and the header text while a structure prints.
    int GetPrintPage() const { return m_nPrintPage; }

private:
    int m_nPrintPage = 1;
    int m_nLineHeight = 0;
    CString m_strPrintHeader;
};
