// CItemListEditor: a captioned list of named items with small command
// buttons (New, Delete, Move Item Up, Move Item Down), keys for them
// (Insert, Delete, Alt+Up, Alt+Down) and in-place renaming through
// CItemLabelEdit. The Tools page of the customise sheet builds on it.
//
// Rules:
// - A new item exists only once it has a name: leaving the name empty drops
//   it again.
// - Moving keeps an item's text and data and reports no removal; Up on the
//   first item and Down on the last do nothing.
// - The notifications (virtual, neutral here) let an owner keep its own
//   objects in step: a removal may be refused.
#pragma once

#include "kit/Button.h"
#include "mfc/Mfc.h"

#include <memory>
#include <vector>

class CItemListEditor;

class CItemLabelEdit : public CEdit {
public:
    CItemListEditor* m_pOwner = nullptr;

protected:
    BOOL PreTranslateMessage(MSG* pMsg) override;
    afx_msg void OnKillFocus(CWnd* pNewWnd);
    DECLARE_MESSAGE_MAP()
};

class CItemListEditor : public CStatic {
    DECLARE_DYNAMIC(CItemListEditor)
public:
    enum StandardButton { ButtonNew = 1, ButtonDelete = 2, ButtonUp = 4, ButtonDown = 8 };
    enum Command { CommandNew = -11, CommandDelete = -12, CommandUp = -13, CommandDown = -14 };

    CItemListEditor();
    ~CItemListEditor() override;

    BOOL Create(LPCTSTR lpszCaption, const CRect& rect, CWnd* pParent, UINT nID);
    BOOL AddStandardButtons(UINT uiButtons = ButtonNew | ButtonDelete | ButtonUp | ButtonDown);
    int InsertItem(const CString& strText, DWORD_PTR dwData = 0, int iIndex = -1);
    BOOL DeleteItem(int iIndex);
    int GetItemCount() const;
    CString GetItemText(int iIndex) const;
    DWORD_PTR GetItemData(int iIndex) const;
    void SetItemData(int iIndex, DWORD_PTR dwData);
    void SetItemText(int iIndex, const CString& strText);
    int GetSelectedItem() const;
    void SetSelectedItem(int iIndex);
    void BeginRename(int iIndex);
    BOOL IsRenaming() const { return m_wndEdit.GetSafeHwnd() != nullptr; }
    CListCtrl& List() { return m_wndList; }

    // Runs a command (a button click or its key).
    void RunCommand(int nCommand);

    // -- notifications -----------------------------------------------------------------
    virtual void CreateNewItem();
    virtual BOOL OnBeforeRemoveItem(int iItem) { return TRUE; }
    virtual void OnAfterAddItem(int iItem) {}
    virtual void OnAfterRenameItem(int iItem) {}
    virtual void OnAfterMoveItemUp(int iItem) {}
    virtual void OnAfterMoveItemDown(int iItem) {}
    virtual void OnSelectionChanged() {}
    virtual void OnKey(UINT nKey, UINT uiFlags) {}

    BOOL PreTranslateMessage(MSG* pMsg) override;

protected:
    friend class CItemLabelEdit;
    afx_msg void OnPaint();
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnEnable(BOOL bEnable);
    DECLARE_MESSAGE_MAP()
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

    void Layout();
    void EndRename(BOOL bCommit);
    void Move(int iStep);
    int CaptionHeight() const;

    struct Binding {
        std::unique_ptr<CKitButton> button;
        UINT nKey = 0;
        UINT uiModifiers = 0;
        int nCommand = 0;
    };
    std::vector<Binding> m_Buttons;
    UINT m_uiStandardButtons = 0;
    CListCtrl m_wndList;
    CItemLabelEdit m_wndEdit;
    int m_iRenaming = -1;
    BOOL m_bNewItem = FALSE;
    BOOL m_bNotify = TRUE;
};
