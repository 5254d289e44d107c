// Command targets and message maps: the objects that receive messages and
// commands, the tables that say which member handles what, and CCmdUI, the
// object through which a command's handler of "update" kind tells a menu
// item, a button or a bar how the command looks now.
//
// A class that handles messages declares a message map and defines it in one
// source file with the ON_ entries of mfc/MessageMap.h:
//
//     class CMyView : public CView {
//         ...
//         afx_msg void OnSize(UINT nType, int cx, int cy);
//         afx_msg void OnFileSave();
//         afx_msg void OnUpdateFileSave(CCmdUI* pCmdUI);
//         DECLARE_MESSAGE_MAP()
//     };
//
//     BEGIN_MESSAGE_MAP(CMyView, CView)
//         ON_WM_SIZE()
//         ON_COMMAND(ID_FILE_SAVE, OnFileSave)
//         ON_UPDATE_COMMAND_UI(ID_FILE_SAVE, CMyView::OnUpdateFileSave)
//     END_MESSAGE_MAP()
//
// A handler is named without "&": either alone (OnFileSave) or qualified by
// the class or one of its bases (CMyView::OnFileSave); the entries qualify
// it with the class themselves. Each entry checks its handler's signature
// when it is compiled: ON_WM_SIZE() needs a member void OnSize(UINT, int,
// int) of the class or a base, and anything else does not compile.
//
// Lookup goes from the class's own map to its base's and so on up to
// CCmdTarget, so an entry in a derived class replaces the base's entry for
// the same message. Window messages are looked up once per class and
// message and then remembered.
#pragma once

#include "base/Base.h"
#include "win/Win.h"
#include "mfc/FrameworkMessages.h"
#include "mfc/ResourceIds.h"

class CCmdTarget;
class CCmdUI;
class CWnd;
class CMenu;

// -- command codes (the nCode of OnCmdMsg) -------------------------------------------
// A command from a menu, an accelerator or a button: WM_COMMAND's code 0.
#define CN_COMMAND 0
// The "update" question of a command: pExtra is a CCmdUI.
#define CN_UPDATE_COMMAND_UI ((UINT)(-1))
#define CN_EVENT ((UINT)(-2))

// What OnCmdMsg reports when it is only asked whether a handler exists.
struct AFX_CMDHANDLERINFO {
    CCmdTarget* pTarget;
    const struct AFX_MSGMAP_ENTRY* pEntry;
};

// -- message maps --------------------------------------------------------------------
// What a handler's adaptor receives: the message and, for commands, the id,
// the code and the extra record (CCmdUI*, AFX_NOTIFY*).
struct AFX_MSGCALL {
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    UINT nID;
    UINT nCode;
    void* pExtra;
};

// An adaptor calls one handler with the arguments cracked from the call.
// For window messages it answers the message's result; for commands
// whether the command was handled (FALSE from an ON_COMMAND_EX handler
// routes the command on).
typedef LRESULT (*AFX_MSGTHUNK)(CCmdTarget* pTarget, const AFX_MSGCALL& call);

enum AfxSig : UINT {
    AfxSig_end = 0,
    AfxSig_message,        // a window message
    AfxSig_registered,     // a registered message: *pnRegisteredMessage
    AfxSig_command,        // WM_COMMAND, WM_NOTIFY and their reflected forms
    AfxSig_threadMessage,  // a message posted to the thread (no window)
    AfxSig_registeredThreadMessage,
};

struct AFX_MSGMAP_ENTRY {
    UINT nMessage;  // the window message; WM_COMMAND or WM_NOTIFY (+WM_REFLECT_BASE) for commands
    UINT nCode;     // the control's notification code, CN_COMMAND or CN_UPDATE_COMMAND_UI
    UINT nID;       // the first command or control id
    UINT nLastID;   // the last one of a range (nID otherwise)
    AfxSig nSig;
    const UINT* pnRegisteredMessage;
    AFX_MSGTHUNK pfn;
};

struct AFX_MSGMAP {
    const AFX_MSGMAP* (*pfnGetBaseMap)();
    const AFX_MSGMAP_ENTRY* lpEntries;
};

#define DECLARE_MESSAGE_MAP()                         \
protected:                                            \
    static const AFX_MSGMAP* GetThisMessageMap();     \
    const AFX_MSGMAP* GetMessageMap() const override;

// Inside the map the class is ThisClass, so that a handler named alone
// (OnFileSave) or qualified (CMyView::OnFileSave) is the member of the class
// or of one of its bases.
#define BEGIN_MESSAGE_MAP(theClass, baseClass)                                            \
    const AFX_MSGMAP* theClass::GetMessageMap() const { return GetThisMessageMap(); }    \
    const AFX_MSGMAP* theClass::GetThisMessageMap()                                      \
    {                                                                                     \
        [[maybe_unused]] typedef theClass ThisClass;                                      \
        typedef baseClass TheBaseClass;                                                   \
        static const AFX_MSGMAP_ENTRY _messageEntries[] = {

#define END_MESSAGE_MAP()                                                                 \
            {0, 0, 0, 0, AfxSig_end, nullptr, nullptr}                                    \
        };                                                                                \
        static const AFX_MSGMAP messageMap = {&TheBaseClass::GetThisMessageMap, &_messageEntries[0]}; \
        return &messageMap;                                                               \
    }

// For a class template: BEGIN_TEMPLATE_MESSAGE_MAP(CMyList, T, CListBox).
#define BEGIN_TEMPLATE_MESSAGE_MAP(theClass, type_name, baseClass)                        \
    template <class type_name>                                                            \
    const AFX_MSGMAP* theClass<type_name>::GetMessageMap() const { return GetThisMessageMap(); } \
    template <class type_name>                                                            \
    const AFX_MSGMAP* theClass<type_name>::GetThisMessageMap()                            \
    {                                                                                     \
        [[maybe_unused]] typedef theClass<type_name> ThisClass;                           \
        typedef baseClass TheBaseClass;                                                   \
        static const AFX_MSGMAP_ENTRY _messageEntries[] = {

// -- CCmdTarget ----------------------------------------------------------------------
class CCmdTarget : public CObject {
    DECLARE_DYNAMIC(CCmdTarget)
public:
    CCmdTarget() = default;
    ~CCmdTarget() override = default;

    // Routes a command (nCode CN_COMMAND, a control's notification code, or
    // MAKELONG(code, WM_NOTIFY)) or its update question (CN_UPDATE_COMMAND_UI,
    // pExtra a CCmdUI) to this object's handler. With pHandlerInfo it only
    // asks whether a handler exists and fills the record. Windows, documents
    // and frames override it to pass the command on to the next target.
    virtual BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo);

    // The wait cursor, counted: each Begin needs its End.
    void BeginWaitCursor();
    void EndWaitCursor();
    void RestoreWaitCursor();

    // The entry of this object's map (or a base's) for a window message;
    // null when none handles it.
    const AFX_MSGMAP_ENTRY* FindMessageEntry(UINT message) const;
    // The entry for a command, a notification or an update question.
    const AFX_MSGMAP_ENTRY* FindCommandEntry(UINT nMessage, UINT nCode, UINT nID) const;

protected:
    static const AFX_MSGMAP* GetThisMessageMap();
    virtual const AFX_MSGMAP* GetMessageMap() const;
};

// -- CCmdUI --------------------------------------------------------------------------
// The state of one user-interface item of a command, handed to the
// command's ON_UPDATE_COMMAND_UI handler: a menu item (m_pMenu, m_nIndex),
// a control (m_pOther) or a part of a bar (bars derive their own CCmdUI).
class CCmdUI {
public:
    CCmdUI();
    virtual ~CCmdUI() = default;

    UINT m_nID = 0;
    UINT m_nIndex = 0;
    // The menu holding the item; m_pSubMenu when the item opens a popup
    // whose first item's command is being asked; m_pParentMenu the menu bar
    // (or the tracked popup itself) that holds m_pMenu.
    CMenu* m_pMenu = nullptr;
    CMenu* m_pSubMenu = nullptr;
    CMenu* m_pParentMenu = nullptr;
    // The window that stands for the command (a button of a dialog or bar).
    CWnd* m_pOther = nullptr;
    // Set by Enable: DoUpdate then leaves enabling alone.
    BOOL m_bEnableChanged = FALSE;
    // A handler that calls ContinueRouting lets later targets answer too.
    BOOL m_bContinueRouting = FALSE;
    UINT m_nIndexMax = 0;

    virtual void Enable(BOOL bOn = TRUE);
    // 0 unchecked, 1 checked, 2 indeterminate (a button's third state).
    virtual void SetCheck(int nCheck = 1);
    virtual void SetRadio(BOOL bOn = TRUE);
    virtual void SetText(LPCTSTR lpszText);
    void ContinueRouting() { m_bContinueRouting = TRUE; }

    // Asks pTarget's routing for the item's state. With bDisableIfNoHndler a
    // command that nothing handles (and whose handler did not enable it) is
    // disabled. Answers whether an update handler answered.
    BOOL DoUpdate(CCmdTarget* pTarget, BOOL bDisableIfNoHndler);
};
