// The Tools page of the customise sheet (CKitUserToolsPage, "Tools"): the
// user tools of the user-tools manager in an item list editor
// (CToolsListEditor), with the selected tool's command, arguments and
// initial directory. A tool exists once its item has a name; it runs its
// command with the arguments as an argument vector, never through a shell.
#pragma once

#include "kit/ItemListEditor.h"
#include "mfc/Mfc.h"

#define IDD_KIT_TOOLS_PAGE 16928
#define IDC_KIT_TOOLS_LIST 16921
#define IDC_KIT_TOOLS_COMMAND 16922
#define IDC_KIT_TOOLS_BROWSE 16923
#define IDC_KIT_TOOLS_ARGUMENTS 16924
#define IDC_KIT_TOOLS_DIRECTORY 16925
#define IDS_KIT_TOO_MANY_TOOLS 16024

class CKitUserTool;
class CKitUserToolsPage;

class CToolsListEditor : public CItemListEditor {
public:
    CKitUserToolsPage* m_pPage = nullptr;
    BOOL OnBeforeRemoveItem(int iItem) override;
    void OnAfterAddItem(int iItem) override;
    void OnAfterRenameItem(int iItem) override;
    void OnAfterMoveItemUp(int iItem) override;
    void OnAfterMoveItemDown(int iItem) override;
    void OnSelectionChanged() override;
};

class CKitUserToolsPage : public CPropertyPage {
    DECLARE_DYNAMIC(CKitUserToolsPage)
public:
    CKitUserToolsPage();
    ~CKitUserToolsPage() override;

    CToolsListEditor& Tools() { return m_wndToolsList; }
    CKitUserTool* GetSelectedTool() const { return m_pSelTool; }

protected:
    friend class CToolsListEditor;
    BOOL OnInitDialog() override;
    void OnOK() override;
    afx_msg void OnBrowse();
    afx_msg void OnFieldChanged();
    DECLARE_MESSAGE_MAP()

    void SelectTool(CKitUserTool* pTool);
    void EnableFields();
    void StoreFields();

    CToolsListEditor m_wndToolsList;
    CKitUserTool* m_pSelTool = nullptr;
    BOOL m_bLoading = FALSE;
};
