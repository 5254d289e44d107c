// CKitToolbarCustomize: the modeless Customize sheet, and the command
// catalogue its pages draw from.
//
// While the sheet is open every toolkit toolbar is in customise mode and
// the other children of the main frame are disabled (SetFrameCustomizeMode);
// buttons are dragged between the bars and the Commands page. One sheet at
// a time: while its window exists KitGetToolbarCustomize() answers it, and
// null otherwise. The sheet is created with new and deletes itself when its
// window goes.
//
// The catalogue: named categories, each an ordered list of button copies the
// sheet owns, plus "All Commands" that holds every catalogued command once.
// Rules:
// - The framework's own commands (recent files, system commands, object
//   verbs, ids from 0xFF00 up), the user tools' menu placeholder and the
//   forbidden commands are never catalogued.
// - A button without text takes the tooltip part of its command's string;
//   a button still without text is not catalogued. Texts lose their '&'
//   marks and whatever follows a tab.
// - A category holds a command id once (id -1: a text once); a second add
//   only gives an empty-text duplicate the new text.
// - Category names keep the order of their first add; "All Commands" is
//   never among them and is always listed last.
#pragma once

#include "kit/BarServices.h"
#include "kit/ToolbarButton.h"
#include "mfc/Mfc.h"

#include <map>

// Option flags of the sheet.
#define KIT_CUSTOMIZE_MENU_SHADOWS 0x01  // the Menu page shows "Menu s&hadows"
#define KIT_CUSTOMIZE_TEXT_LABELS 0x02   // the Toolbars page shows "&Show text labels"
#define KIT_CUSTOMIZE_LOOK2000 0x04      // the Options page shows "Look &2000"
#define KIT_CUSTOMIZE_MENU_ANIMATION 0x08 // the Menu page shows the animations combo
#define KIT_CUSTOMIZE_NOHELP 0x10        // no Help button
#define KIT_CUSTOMIZE_CONTEXTHELP 0x20   // "?" in the caption, popup help on controls
#define KIT_CUSTOMIZE_RESERVED 0x40      // never kept
#define KIT_CUSTOMIZE_DEFAULT                                                                                  \
    (KIT_CUSTOMIZE_MENU_SHADOWS | KIT_CUSTOMIZE_TEXT_LABELS | KIT_CUSTOMIZE_LOOK2000 | KIT_CUSTOMIZE_MENU_ANIMATION)

// The sheet's strings and bitmaps (ui/toolkit/res/Toolkit.rc).
#define IDS_KIT_NEW_MENU 16014
#define IDS_KIT_CUSTOMIZE 16103
#define IDS_KIT_CLOSE 16105
#define IDS_KIT_ALL_COMMANDS 16110
#define IDB_KIT_HELP_BUTTON 16131

class CComboBox;
class CListBox;
class CKitToolBar;
class CKitUserTool;
class CKitCustomizePage;
class CKitToolbarsPage;
class CKitUserToolsPage;
class CKitKeyboardPage;
class CKitMenuPage;
class CKitMousePage;
class CKitOptionsPage;

typedef CList<const CRuntimeClass*, const CRuntimeClass*> CKitRuntimeClassList;

class CKitToolbarCustomize : public CPropertySheet {
    DECLARE_DYNAMIC(CKitToolbarCustomize)
public:
    // Builds the pages and, with bAutoSetFromMenus, the catalogue from the
    // frame's menus; plistCustomPages names pages of the caller's classes,
    // added after the toolkit's own.
    CKitToolbarCustomize(CFrameWnd* pWndParentFrame, BOOL bAutoSetFromMenus = FALSE,
                         UINT uiFlags = KIT_CUSTOMIZE_DEFAULT, const CKitRuntimeClassList* plistCustomPages = nullptr);
    ~CKitToolbarCustomize() override;
    CKitToolbarCustomize(const CKitToolbarCustomize&) = delete;
    CKitToolbarCustomize& operator=(const CKitToolbarCustomize&) = delete;

    // -- the catalogue ----------------------------------------------------------------------
    // Adds a copy of the button to the category (before iInsertAt when that
    // position exists) and, unless the category is "All Commands", to "All
    // Commands" too. TRUE when the category got a new button.
    BOOL AddCommandButton(LPCTSTR lpszCategory, const CKitToolbarButton& button, int iInsertAt = -1);
    // Catalogues the commands of a menu: with bAutoSetFromMenus each popup
    // of the top level is a category named by its text (or lpszCategory),
    // its commands' list texts prefixed by lpszMenuPath.
    void CatalogueMenu(CMenu& menu, BOOL bPopup, LPCTSTR lpszCategory = nullptr, LPCTSTR lpszMenuPath = nullptr);
    // The shared menu of every multiple-document template, then the frame's
    // default menu (or the menu bar's when the frame has none).
    void CatalogueFrameMenus();
    // Every catalogued button of the command becomes a copy of pButton (of
    // its class), keeping the old text when the new one has none.
    void ReplaceButton(UINT uiCmd, const CKitToolbarButton& button);
    // The text of the command in "All Commands", or null.
    LPCTSTR FindCommandText(UINT uiCmd) const;
    // The category names in order and "All Commands" last, each with its
    // button list (const CObList*) as item data. Without bAddEmpty a category
    // is listed only when it has a button with a real command.
    void FillCategoryCombo(CComboBox& wndCategory, BOOL bAddEmpty = TRUE) const;
    void FillCategoryList(CListBox& wndCategory, BOOL bAddEmpty = TRUE) const;
    // Every "All Commands" button's list text, with its command id as data.
    virtual void FillAllCommandsList(CListBox& wndListOfCommands) const;

    const CStringList& GetCategoryNames() const { return m_lstCategories; }
    // The buttons (CKitToolbarButton*) of a category, or null.
    const CObList* GetCategoryButtons(LPCTSTR lpszCategory) const;
    const CString& GetAllCommandsName() const { return m_strAllCommands; }
    // The text a customise list shows for a button: its second text when
    // it has one, else its text.
    static CString GetListText(const CKitToolbarButton& button);
    // Commands kept out of customisation (empty unless the program fills it).
    static CKitCommandList& ForbiddenCommands();

    // -- the user tools hooks -------------------------------------------------------------------
    virtual void OnToolsPageInit() {}
    virtual void OnToolChanging(CKitUserTool* pTool) {}
    virtual void OnToolChanged(CKitUserTool* pTool) {}
    // Asked before the sheet closes; FALSE shows the Tools page and keeps
    // the sheet open.
    virtual BOOL ValidateTools(const CObList& lstTools) { return TRUE; }

    // -- the window -------------------------------------------------------------------------
    // Creates the modeless window over the frame and enters customise mode.
    // FALSE leaves customise mode off and the object to the caller.
    virtual BOOL Create();
    // Customise mode for the frame: its other children disabled (enabled
    // again), the sizing bars told, every toolbar switched, the frame sent
    // "KITTOOLBAR_CUSTOMIZE".
    void SetFrameCustomizeMode(BOOL bCustomize);
    // Ticks or clears the bar in the Toolbars page's list.
    void SetToolBarCheck(CKitToolBar* pToolBar, BOOL bCheck);
    // Lets the Toolbars page create, rename and delete user toolbars.
    void EnableUserDefinedToolbars(BOOL bEnable = TRUE);

    CFrameWnd* GetCustomizedFrame() const { return m_pParentFrame; }
    BOOL IsAutoSetFromMenus() const { return m_bAutoSetFromMenus; }
    UINT GetFlags() const { return m_uiFlags; }
    // Whether the frame has a toolkit menu bar.
    BOOL FrameHasMenuBar() const;

    CKitCustomizePage* GetCommandsPage() const { return m_pCustomizePage; }
    CKitToolbarsPage* GetToolbarsPage() const { return m_pToolbarsPage; }
    CKitUserToolsPage* GetToolsPage() const { return m_pToolsPage; }
    CKitKeyboardPage* GetKeyboardPage() const { return m_pKeyboardPage; }
    CKitMenuPage* GetMenuPage() const { return m_pMenuPage; }
    CKitMousePage* GetMousePage() const { return m_pMousePage; }
    CKitOptionsPage* GetOptionsPage() const { return m_pOptionsPage; }

    // The program's context-help handler, called with 0x20 for a right
    // click in the sheet: the window and pairs of control id and help id
    // ending in 0, 0.
    typedef void (*ContextHelpProc)(HWND hWnd, const DWORD* pHelpIds);
    static void SetContextHelpHandler(ContextHelpProc pfn) { s_pfnContextHelp = pfn; }
    static const DWORD* GetHelpIds();

protected:
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void PostNcDestroy() override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg LRESULT OnHelp(WPARAM wParam, LPARAM lParam);
    afx_msg void OnContextMenu(CWnd* pWnd, CPoint point);
    DECLARE_MESSAGE_MAP()

    void OnClose();
    void OnHelpButton();
    // The pages (SheetPages.cpp): made in the constructor, added by their
    // conditions, deleted with the sheet whether added or not.
    void CreatePages();
    void AddPages();
    void DeletePages();
    // The list of a category, made (and named) when it is new.
    CObList& CategoryList(const CString& strCategory);
    BOOL AddToCategory(const CString& strCategory, const CKitToolbarButton& button, const CString& strText,
                       const CString& strRawText, BOOL bUserTool, int iInsertAt);
    void AddUserTools(LPCTSTR lpszCategory);

    std::map<CString, CObList*> m_Categories;
    CStringList m_lstCategories{10};
    CString m_strAllCommands;
    CFrameWnd* m_pParentFrame = nullptr;
    BOOL m_bAutoSetFromMenus = FALSE;
    UINT m_uiFlags = 0;

    CKitCustomizePage* m_pCustomizePage = nullptr;
    CKitToolbarsPage* m_pToolbarsPage = nullptr;
    CKitUserToolsPage* m_pToolsPage = nullptr;
    CKitKeyboardPage* m_pKeyboardPage = nullptr;
    CKitMenuPage* m_pMenuPage = nullptr;
    CKitMousePage* m_pMousePage = nullptr;
    CKitOptionsPage* m_pOptionsPage = nullptr;
    CObList m_listCustomPages;
    CBitmap m_bmpHelp;
    BOOL m_bUserDefinedToolbars = FALSE;
    BOOL m_bCreating = FALSE;
    static ContextHelpProc s_pfnContextHelp;
};

// The open Customize sheet, or null while none is open.
CKitToolbarCustomize* KitGetToolbarCustomize();
