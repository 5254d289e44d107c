// User tools: external programs the user adds to the toolkit's menus.
//
// Each CKitUserTool has a caption, a command line (the program), arguments
// and a start folder, and owns one command id from the manager's reserved
// range. Running a tool starts the program directly with its arguments as
// an argument vector, in its start folder: no shell ever reads what the user
// typed. The manager registers itself as the toolkit's instance
// (KitGetUserToolsManager) and clears that when it goes; a program that never
// creates one has no user tools, and everything that asks skips them.
#pragma once

#include "base/List.h"
#include "base/Object.h"
#include "base/String.h"
#include "win/Gdi.h"
#include "win/Icons.h"

class CDC;

class CKitUserTool : public CObject {
    DECLARE_SERIAL(CKitUserTool)
public:
    CKitUserTool() = default;
    ~CKitUserTool() override;
    CKitUserTool(const CKitUserTool&) = delete;
    CKitUserTool& operator=(const CKitUserTool&) = delete;

    void Serialize(CArchive& ar) override;
    virtual BOOL Invoke();
    virtual HICON LoadToolIcon();
    virtual HICON GetDefaultIcon();
    virtual void DeleteIcon();

    void SetCommand(LPCTSTR pszCommand);
    const CString& GetCommand() const { return m_strCommand; }
    void DrawToolIcon(CDC* pDC, const CRect& rect);
    BOOL CopyIconToClipboard();
    HICON GetIcon() const { return m_hIcon; }

    CString m_strMenuText;        // the caption
    CString m_strArguments;
    CString m_strInitialDirectory;
    UINT m_uiCmdId = 0;

    // The words of an argument text: blanks separate them, double quotes
    // group (a doubled quote inside quotes is a quote).
    static void SplitArguments(LPCTSTR pszArguments, CStringArray& words);

protected:
    CString m_strCommand;
    HICON m_hIcon = nullptr;
};

class CKitUserToolsManager {
public:
    CKitUserToolsManager(UINT uiPlaceholderCmd, UINT uiFirstCmd, UINT uiLastCmd,
                         const CRuntimeClass* pToolClass = RUNTIME_CLASS(CKitUserTool));
    ~CKitUserToolsManager();
    CKitUserToolsManager(const CKitUserToolsManager&) = delete;
    CKitUserToolsManager& operator=(const CKitUserToolsManager&) = delete;

    BOOL LoadState(LPCTSTR pszProfile = nullptr);
    BOOL SaveState(LPCTSTR pszProfile = nullptr);
    CKitUserTool* CreateNewTool();
    BOOL RemoveTool(CKitUserTool* pTool);
    BOOL MoveToolUp(CKitUserTool* pTool);
    BOOL MoveToolDown(CKitUserTool* pTool);
    CKitUserTool* FindTool(UINT uiCmdId) const;
    BOOL InvokeTool(UINT uiCmdId);

    const CObList& GetUserTools() const { return m_lstUserTools; }
    UINT GetPlaceholderCommand() const { return m_uiPlaceholderCmd; }
    UINT GetFirstCommand() const { return m_uiFirstCmd; }
    UINT GetLastCommand() const { return m_uiLastCmd; }

    // Called for each toolbar when a tool is removed, so that the bars drop
    // the tool's buttons; the toolbars install it.
    static void (*s_pfnRemoveToolButtons)(UINT uiCmdId);

private:
    void DeleteAllTools();

    CObList m_lstUserTools;
    UINT m_uiPlaceholderCmd;
    UINT m_uiFirstCmd;
    UINT m_uiLastCmd;
    const CRuntimeClass* m_pToolClass;
};

CKitUserToolsManager* KitGetUserToolsManager();
