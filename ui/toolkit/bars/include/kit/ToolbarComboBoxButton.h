// CKitToolbarComboBoxButton: a real combo box window on a toolbar, and
// CKitComboEdit, the borderless edit laid over an editable flat combo.
//
// Rules:
// - The button keeps the items, their data, the selection and the text
//   itself. The combo window exists only while the button sits on a bar
//   window (OnChangeParentWnd); each new window is filled from the button,
//   and the button is refreshed from the window before it is stored.
// - Typing in one combo copies the text into every combo button with the
//   same command id on any bar; a completed selection selects the same
//   index in the others, without notifying them.
// - The bar hands the combo's notifications to NotifyCommand; only those
//   answered TRUE reach the bar's owner as commands.
// - In flat mode (class-wide, set by the application before it builds its
//   bars) the button draws the combo through the current look and the
//   window stays hidden; an editable flat combo gets a CKitComboEdit.
// - A combo window that cannot be created leaves a plain button that
//   answers FALSE to notifications.
#pragma once

#include "kit/ToolbarButton.h"

class CKitComboEdit;

class CKitToolbarComboBoxButton : public CKitToolbarButton {
    DECLARE_SERIAL(CKitToolbarComboBoxButton)
public:
    // Child, visible, vertical scroll bar, drop-down list, no integral height.
    static constexpr DWORD kDefaultStyle = 0x50200403;
    static constexpr DWORD kForcedStyle = 0x50200000;
    static constexpr int kDefaultWidth = 150;

    CKitToolbarComboBoxButton();
    CKitToolbarComboBoxButton(UINT uiID, int iImage, DWORD dwStyle = CBS_DROPDOWNLIST, int iWidth = 0);
    ~CKitToolbarComboBoxButton() override;

    // -- items --------------------------------------------------------------------
    // Appends the text (when new) and answers the index of the last item;
    // with a window the entry is also selected there.
    virtual int AddItem(LPCTSTR lpszItem, DWORD_PTR dwData = 0);
    // Index -1: the current selection. NULL (0) when out of range.
    LPCTSTR GetItem(int iIndex = -1) const;
    DWORD_PTR GetItemData(int iIndex = -1) const;
    int GetCount() const { return int(m_lstItems.GetCount()); }
    void RemoveAllItems();
    BOOL SelectItem(int iIndex, BOOL bNotify = TRUE);
    BOOL SelectItem(LPCTSTR lpszText);
    int GetCurSel() const { return m_iSelIndex; }
    LPCTSTR GetText() const { return m_strEdit; }

    // -- windows -------------------------------------------------------------------
    CComboBox* GetComboBox() const { return m_pWndCombo; }
    CKitComboEdit* GetEditCtrl() const { return m_pWndEdit; }
    HWND GetHwnd() override;
    BOOL IsDroppedDown() const override;
    BOOL HasFocus() const override;
    BOOL IsWindowVisible() const;
    BOOL IsOwnerOf(HWND hwnd) const;
    void EnableWindow(BOOL bEnable = TRUE);
    void SetStyle(UINT nStyle);
    const CRect& GetComboRect() const { return m_rectCombo; }
    const CRect& GetDropButtonRect() const { return m_rectButton; }
    int GetWidth() const { return m_iWidth; }
    int GetDropDownHeight() const { return m_nDropDownHeight; }
    void SetDropDownHeight(int nHeight) { m_nDropDownHeight = nHeight; }
    DWORD GetComboStyle() const { return m_dwStyle; }
    BOOL IsHot() const { return m_bIsHotEdit; }
    void SetHotEdit(BOOL bHot = TRUE);

    // Flat mode, class-wide.
    static void SetFlatMode(BOOL bFlat = TRUE) { s_bFlat = bFlat; }
    static BOOL IsFlatMode() { return s_bFlat; }

    // The bar's and the edit's notifications (the combo box codes); TRUE
    // sends the command on to the bar's owner.
    virtual BOOL NotifyCommand(int iNotifyCode);

    // -- the button's overrides ----------------------------------------------------------
    void CopyFrom(const CKitToolbarButton& src) override;
    void Serialize(CArchive& ar) override;
    SIZE OnCalculateSize(CDC* pDC, const CSize& sizeDefault, BOOL bHorz) override;
    void OnDraw(CDC* pDC, const CRect& rect, CKitImageStrip* pImages, BOOL bHorz = TRUE, BOOL bCustomizeMode = FALSE,
                BOOL bHighlight = FALSE, BOOL bDrawBorder = TRUE, BOOL bGrayDisabledButtons = TRUE) override;
    BOOL OnClick(CWnd* pWnd, BOOL bDelay = TRUE) override;
    void OnChangeParentWnd(CWnd* pWndParent) override;
    void OnMove() override;
    void OnShow(BOOL bShow) override;
    void OnSize(int iSize) override;
    BOOL CanBeStretched() const override { return TRUE; }
    void OnAddToCustomizePage() override;

    // The edit window's text colours (shared with the edit box button).
    static HBRUSH OnCtlColor(CDC* pDC, UINT nCtlColor);

    BOOL m_bStoreItems = TRUE;

protected:
    virtual CComboBox* CreateCombo(CWnd* pWndParent, const CRect& rect);
    virtual void SerializeItems(CArchive& ar);
    // Derived combos that own objects behind item data copy and free them.
    virtual void DuplicateData() {}
    virtual void ClearData() {}
    virtual BOOL CanSyncSelection() { return TRUE; }

    void AdjustRect();
    void DestroyWindows();
    void FillWindowFromItems();
    void TakeItemsFromWindow();
    void SetEditText(const CString& strText);
    void RedrawCombo();
    // The other buttons of the command that are combo buttons.
    void ForOthers(void (*fn)(CKitToolbarComboBoxButton& other, CKitToolbarComboBoxButton& self));

    DWORD m_dwStyle = kDefaultStyle;
    CComboBox* m_pWndCombo = nullptr;
    CKitComboEdit* m_pWndEdit = nullptr;
    CStringList m_lstItems;
    CList<DWORD_PTR, DWORD_PTR> m_lstItemData;
    int m_iWidth = kDefaultWidth;
    int m_iSelIndex = -1;
    CString m_strEdit;
    CRect m_rectCombo;
    CRect m_rectButton;
    int m_nDropDownHeight = 150;
    BOOL m_bIsHotEdit = FALSE;

    static BOOL s_bFlat;

    friend class CKitComboEdit;
};

class CKitComboEdit : public CEdit {
public:
    explicit CKitComboEdit(CKitToolbarComboBoxButton& combo) : m_combo(combo) {}
    BOOL PreTranslateMessage(MSG* pMsg) override;

protected:
    afx_msg void OnSetFocus(CWnd* pOldWnd);
    afx_msg void OnKillFocus(CWnd* pNewWnd);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg LRESULT OnMouseLeave(WPARAM, LPARAM);
    afx_msg void OnChange();
    DECLARE_MESSAGE_MAP()

private:
    CKitToolbarComboBoxButton& m_combo;
    BOOL m_bTracked = FALSE;
};
