// COstrelApp: the program's one application object and the meeting point
// through which every other part of the program reaches the catalog, the
// object tree and the Components tree, the output lists, the main tab view,
// the registered servers with their connections and the settings.
//
// Rules:
// - One instance for the life of the process; reach it with TheApp().
// - The tree, output-list and tab-view pointers are registered by their
//   owners while the main frame builds itself and are valid only while the
//   main frame exists; every accessor may answer null before that.
// - Server entries are copied by value; a copy shares the connection, only
//   CloseAllServers deletes it.
// - Everything runs on the user-interface thread; driver calls block it
//   with the wait cursor shown.
#pragma once

#include "catalog/SystemCatalog.h"
#include "kit/ImageStrip.h"
#include "kit/Workspace.h"
#include "mfc/Mfc.h"
#include "shell/AppSettings.h"
#include "shell/ObjectNodeKind.h"
#include "shell/ServerEntry.h"

class CTabView;
class CObjectTreeCtrl;
class CDBQuery;
class CSQLDB;

class COstrelApp : public CWinApp, public CKitWorkspace {
public:
    COstrelApp();
    ~COstrelApp() override;

    BOOL InitInstance() override;
    int ExitInstance() override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    void PreLoadState() override;

    // The catalog document's store and the settings block.
    CSystemCatalog& GetCatalog() { return m_Catalog; }
    // The images the user draws for toolbar buttons ("UserImages.bmp" in
    // the user's data folder), the toolbars' user-image strip while the
    // program runs; stored with the workspace.
    CKitImageStrip& GetUserImages() { return m_UserImages; }
    AppSettings& Settings() { return m_Settings; }
    void LoadSettings();
    void SaveSettings();
    // Whether the database-access engine is registered: version 35 asks for
    // the 3.5 engine, any other value for the 4.0 one.
    static BOOL IsJetEngineInstalled(int version);
    // The version text of the engine in use ("Unknown" without one).
    static CString GetDaoVersion();
    // The profile name settings are kept under ("Ostrel\220\EN").
    CString GetProfileName() const { return m_pszProfileName ? CString(m_pszProfileName) : CString(); }

    // The program's installation folder (no trailing separator) and the
    // module name the object pages put into their res:// addresses.
    const CString& GetInstallFolder() const { return m_strInstallFolder; }
    const CString& GetResourceModuleName() const { return m_strResourceModule; }
    UINT GetStringListFormat() const { return m_cfStringList; }

    // Windows registered by their owners.
    void SetObjectTree(CObjectTreeCtrl* pTree) { m_pObjectTree = pTree; }
    CObjectTreeCtrl* GetObjectTree() const { return m_pObjectTree; }
    void SetComponentsTree(CTreeCtrl* pTree) { m_pComponentsTree = pTree; }
    CTreeCtrl* GetComponentsTree() const { return m_pComponentsTree; }
    void SetOutputList(CListBox* pList, int which);   // 0 the log, 1 the server SQL
    CListBox* GetOutputList(int which) const { return which == 0 ? m_pLogList : which == 1 ? m_pServerSQLList : nullptr; }
    void SetOutputEditor(CEdit* pEditor) { m_pOutputEditor = pEditor; }
    CEdit* GetOutputEditor() const { return m_pOutputEditor; }
    void SetTabView(CTabView* pView) { m_pTabView = pView; }
    CTabView* GetTabView() const { return m_pTabView; }

    // Output lines; nothing is written when the list is missing, its switch
    // is off or the line is empty. Password literals are masked first.
    void WriteLog(CString line);
    void WriteServerSQL(CString line);

    // The server registry and its tree nodes.
    CArray<DBServerEntry>& GetServers() { return m_Servers; }
    void LoadServers();
    BOOL AddServerNode(int index);
    void CloseAllServers();
    void AutoConnectServers();
    void CloseServerViews(int serverId);
    BOOL FillServerBranch(DBServerEntry entry, HTREEITEM hServer);
    BOOL FillDatabaseNodes(DBServerEntry entry, HTREEITEM hFolder);
    BOOL FillDatabaseBranch(DBServerEntry entry, HTREEITEM hDatabase);
    BOOL FillTableNodes(DBServerEntry entry, HTREEITEM hFolder);
    BOOL FillViewNodes(DBServerEntry entry, HTREEITEM hFolder);
    BOOL FillUserNodes(DBServerEntry entry, HTREEITEM hFolder);
    BOOL FillGroupNodes(DBServerEntry entry, HTREEITEM hFolder);

    // Questions about the object tree's selection and its nodes.
    int GetSelectedServerIndex() const;
    CSQLDB* GetSelectedConnection() const;
    HTREEITEM FindAncestorOfKind(HTREEITEM hItem, int kind) const;
    CString GetAncestorText(HTREEITEM hItem, int kind) const;
    HTREEITEM FindTreeItemOfKind(HTREEITEM hItem, int kind) const;
    BOOL IsSystemObject(HTREEITEM hItem) const;

    // Runs the Server Manager and offers to reload the servers.
    afx_msg void OnServerManager();
    // Runs the Tip of the Day when the command line asks for the splash and
    // the user has not switched it off.
    void ShowStartupTip();
    // Copies the servers, queries, relationships and import definitions of
    // another catalog into the open one.
    afx_msg void OnImportCatalogData();
    void ImportCatalogData(const CString& path);
    // Runs a query's statement in the Datasheet tab and activates it.
    void RunQueryInDatasheet(CDBQuery& query);

    // The row limit shared by the result grids and the Record toolbar.
    int GetRowLimit() const;
    void SetRowLimit(int rows);

protected:
    // The commands (AppCommands.cpp).
    afx_msg void OnTipOfTheDay();
    afx_msg void OnAppAbout();
    afx_msg void OnUpdateServerManager(CCmdUI* pCmdUI);
    afx_msg void OnConnect();
    afx_msg void OnDisconnect();
    afx_msg void OnRefreshServer();
    afx_msg void OnSelectActiveDatabase();
    afx_msg void OnDrop();
    afx_msg void OnCreateDatabase();
    afx_msg void OnTableEditor();
    afx_msg void OnManageUsers();
    afx_msg void OnImportWizard();
    afx_msg void OnUserObjects();
    afx_msg void OnCreateView();
    afx_msg void OnChangePassword();
    afx_msg void OnDumpTable();
    afx_msg void OnExport();
    afx_msg void OnEmptyTable();
    afx_msg void OnOpenTableData();
    afx_msg void OnCopyTable();
    afx_msg void OnRenameTable();
    afx_msg void OnCreateNewQuery();
    afx_msg void OnCloseSelectedQuery();
    afx_msg void OnDumpWizard();
    afx_msg void OnExportWizard();
    afx_msg void OnTextImportWizard();
    afx_msg void OnProperties();
    afx_msg void OnHelpContents();
    afx_msg void OnTypeConversion();
    afx_msg void OnChooseWizard();
    afx_msg void OnPreferences();
    afx_msg void OnLoadDump();
    afx_msg void OnAddColumn();
    afx_msg void OnPrintStructure();
    afx_msg void OnExtraDatabaseTools();
    afx_msg void OnUpdateCommand(CCmdUI* pCmdUI);
    DECLARE_MESSAGE_MAP()

private:
    BOOL InitProfile();
    void WriteSettings();
    void LoadLanguageModule();
    BOOL RegisterEditorControl();
    void UnregisterEditorControl();
    BOOL CheckDatabaseEngine();
    void InitUserImages();
    HTREEITEM GetSelectedItem() const;

    CTabView* m_pTabView = nullptr;
    AppSettings m_Settings;
    CString m_strInstallFolder;
    CString m_strResourceModule = "Ostrel.EXE";
    UINT m_cfStringList = 0;
    CArray<DBServerEntry> m_Servers;
    HINSTANCE m_hLanguageModule = nullptr;
    CListBox* m_pLogList = nullptr;
    CListBox* m_pServerSQLList = nullptr;
    CObjectTreeCtrl* m_pObjectTree = nullptr;
    CTreeCtrl* m_pComponentsTree = nullptr;
    CEdit* m_pOutputEditor = nullptr;
    HINSTANCE m_hEditorLibrary = nullptr;
    CSystemCatalog m_Catalog;
    CKitImageStrip m_UserImages;
};

// The application object (the framework's application pointer, typed).
COstrelApp& TheApp();
