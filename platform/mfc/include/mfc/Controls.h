// The control wrappers: CStatic, CButton, CEdit, CListBox, CCheckListBox,
// CComboBox, CScrollBar and CTabCtrl. Each is a CWnd over a control of the
// window system whose members send the control's messages; a wrapper made
// with Create owns a new control, one bound with DDX_Control or
// SubclassDlgItem takes over a control of a dialog.
//
// Owner-drawn controls draw themselves: the WM_DRAWITEM, WM_MEASUREITEM,
// WM_COMPAREITEM and WM_DELETEITEM the control sends its parent are handed
// back to the control's own object (reflection), whose DrawItem,
// MeasureItem, CompareItem and DeleteItem a derived class overrides.
#pragma once

#include "mfc/Gdi.h"
#include "mfc/ImageList.h"
#include "mfc/Wnd.h"
#include "win/Controls.h"
#include "win/TabControl.h"

#include <vector>

// -- what owner-drawn controls share ------------------------------------------------------
// The WM_DRAWITEM an owner-drawn control sends its parent comes back to the
// control's own DrawItem; the parent then answers TRUE, as a parent that
// drew the item itself would.
class COwnerDrawnControl : public CWnd {
public:
    // The default draws nothing.
    virtual void DrawItem(LPDRAWITEMSTRUCT) {}

protected:
    BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override
    {
        if (message != WM_DRAWITEM)
            return CWnd::OnChildNotify(message, wParam, lParam, pResult);
        DrawItem(reinterpret_cast<LPDRAWITEMSTRUCT>(lParam));
        if (pResult)
            *pResult = TRUE;
        return TRUE;
    }
};

// -- what the picture controls share ----------------------------------------------------
// Statics and buttons show an icon, a bitmap or a cursor alike and differ
// only in the pair of messages that carries it; either may be owner-drawn
// (SS_OWNERDRAW statics, BS_OWNERDRAW buttons).
template <UINT SetImageMsg, UINT GetImageMsg> class CPictureControl : public COwnerDrawnControl {
public:
    // The image shown; each setter answers the previous one.
    HICON SetIcon(HICON hIcon) { return static_cast<HICON>(SetImage(IMAGE_ICON, hIcon)); }
    HICON GetIcon() const { return static_cast<HICON>(GetImage(IMAGE_ICON)); }
    HBITMAP SetBitmap(HBITMAP hBitmap) { return static_cast<HBITMAP>(SetImage(IMAGE_BITMAP, hBitmap)); }
    HBITMAP GetBitmap() const { return static_cast<HBITMAP>(GetImage(IMAGE_BITMAP)); }
    HCURSOR SetCursor(HCURSOR hCursor) { return static_cast<HCURSOR>(SetImage(IMAGE_CURSOR, hCursor)); }
    HCURSOR GetCursor() { return static_cast<HCURSOR>(GetImage(IMAGE_CURSOR)); }

private:
    void* SetImage(UINT nType, void* hImage)
    {
        return reinterpret_cast<void*>(SendMessage(SetImageMsg, nType, reinterpret_cast<LPARAM>(hImage)));
    }
    void* GetImage(UINT nType) const { return reinterpret_cast<void*>(SendMessage(GetImageMsg, nType)); }
};

// -- CStatic ------------------------------------------------------------------------------
class CStatic : public CPictureControl<STM_SETIMAGE, STM_GETIMAGE> {
    DECLARE_DYNAMIC(CStatic)
public:
    CStatic() = default;
    ~CStatic() override;

    virtual BOOL Create(LPCTSTR lpszText, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID = 0xFFFF);
};

// -- CButton -----------------------------------------------------------------------------
class CButton : public CPictureControl<BM_SETIMAGE, BM_GETIMAGE> {
    DECLARE_DYNAMIC(CButton)
public:
    CButton() = default;
    ~CButton() override;

    virtual BOOL Create(LPCTSTR lpszCaption, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);
    // BST_ flags: the check state, BST_PUSHED, BST_FOCUS.
    UINT GetState() const;
    void SetState(BOOL bHighlight);
    int GetCheck() const;
    void SetCheck(int nCheck);
    // The kind (BS_PUSHBUTTON, BS_DEFPUSHBUTTON, BS_AUTOCHECKBOX...).
    UINT GetButtonStyle() const;
    void SetButtonStyle(UINT nStyle, BOOL bRedraw = TRUE);
};

// -- CEdit -------------------------------------------------------------------------------
class CEdit : public CWnd {
    DECLARE_DYNAMIC(CEdit)
public:
    CEdit() = default;
    ~CEdit() override;

    virtual BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);

    BOOL CanUndo() const;
    int GetLineCount() const;
    BOOL GetModify() const;
    void SetModify(BOOL bModified = TRUE);
    void GetRect(LPRECT lpRect) const;
    // The selection: start in the low word, end in the high word.
    DWORD GetSel() const;
    void GetSel(int& nStartChar, int& nEndChar) const;
    // Copies line nIndex into the buffer (its first WORD giving the size
    // when nMaxLength is not); answers the bytes copied, not terminated.
    int GetLine(int nIndex, LPTSTR lpszBuffer) const;
    int GetLine(int nIndex, LPTSTR lpszBuffer, int nMaxLength) const;
    int GetFirstVisibleLine() const;
    TCHAR GetPasswordChar() const;
    UINT GetLimitText() const;
    void SetLimitText(UINT nMax);
    void LimitText(int nChars = 0);
    int LineFromChar(int nIndex = -1) const;
    int LineIndex(int nLine = -1) const;
    int LineLength(int nLine = -1) const;
    void LineScroll(int nLines, int nChars = 0);
    void ReplaceSel(LPCTSTR lpszNewText, BOOL bCanUndo = FALSE);
    void SetPasswordChar(TCHAR ch);
    void SetRect(LPCRECT lpRect);
    void SetRectNP(LPCRECT lpRect);
    void SetSel(DWORD dwSelection, BOOL bNoScroll = FALSE);
    void SetSel(int nStartChar, int nEndChar, BOOL bNoScroll = FALSE);
    void SetTabStops();                   // every 32 dialog units
    BOOL SetTabStops(const int& cxEachStop);
    BOOL SetTabStops(int nTabStops, LPINT rgTabStops);
    BOOL SetReadOnly(BOOL bReadOnly = TRUE);
    void SetMargins(UINT nLeft, UINT nRight);
    DWORD GetMargins() const;
    CPoint PosFromChar(UINT nChar) const;
    // The character nearest the point in the low word, its line in the high word.
    int CharFromPos(CPoint pt) const;
    void EmptyUndoBuffer();
    BOOL FmtLines(BOOL bAddEOL);
    BOOL Undo();
    void Clear();
    void Copy();
    void Cut();
    void Paste();
};

// -- what the list boxes and combo boxes share -------------------------------------------------
// The item members of LISTBOX and COMBOBOX controls, which the two carry
// under messages of their own (Messages names them: ListBoxMessages,
// ComboBoxMessages), and the owner-draw virtuals with their reflection.
struct ListBoxMessages {
    static constexpr UINT GetCount = LB_GETCOUNT, GetCurSel = LB_GETCURSEL, SetCurSel = LB_SETCURSEL,
                          GetLocale = LB_GETLOCALE, SetLocale = LB_SETLOCALE, GetTopIndex = LB_GETTOPINDEX,
                          SetTopIndex = LB_SETTOPINDEX, InitStorage = LB_INITSTORAGE, GetItemData = LB_GETITEMDATA,
                          SetItemData = LB_SETITEMDATA, GetItemHeight = LB_GETITEMHEIGHT,
                          SetItemHeight = LB_SETITEMHEIGHT, GetText = LB_GETTEXT, GetTextLen = LB_GETTEXTLEN,
                          AddString = LB_ADDSTRING, DeleteString = LB_DELETESTRING, InsertString = LB_INSERTSTRING,
                          ResetContent = LB_RESETCONTENT, Dir = LB_DIR, FindString = LB_FINDSTRING,
                          FindStringExact = LB_FINDSTRINGEXACT, SelectString = LB_SELECTSTRING;
};
struct ComboBoxMessages {
    static constexpr UINT GetCount = CB_GETCOUNT, GetCurSel = CB_GETCURSEL, SetCurSel = CB_SETCURSEL,
                          GetLocale = CB_GETLOCALE, SetLocale = CB_SETLOCALE, GetTopIndex = CB_GETTOPINDEX,
                          SetTopIndex = CB_SETTOPINDEX, InitStorage = CB_INITSTORAGE, GetItemData = CB_GETITEMDATA,
                          SetItemData = CB_SETITEMDATA, GetItemHeight = CB_GETITEMHEIGHT,
                          SetItemHeight = CB_SETITEMHEIGHT, GetText = CB_GETLBTEXT, GetTextLen = CB_GETLBTEXTLEN,
                          AddString = CB_ADDSTRING, DeleteString = CB_DELETESTRING, InsertString = CB_INSERTSTRING,
                          ResetContent = CB_RESETCONTENT, Dir = CB_DIR, FindString = CB_FINDSTRING,
                          FindStringExact = CB_FINDSTRINGEXACT, SelectString = CB_SELECTSTRING;
};

template <class Messages> class CItemListControl : public COwnerDrawnControl {
public:
    int GetCount() const { return int(SendMessage(Messages::GetCount)); }
    // Single selection (-1: none).
    int GetCurSel() const { return int(SendMessage(Messages::GetCurSel)); }
    int SetCurSel(int nSelect) { return int(SendMessage(Messages::SetCurSel, WPARAM(nSelect))); }
    LCID GetLocale() const { return LCID(SendMessage(Messages::GetLocale)); }
    LCID SetLocale(LCID nNewLocale) { return LCID(SendMessage(Messages::SetLocale, WPARAM(nNewLocale))); }
    int GetTopIndex() const { return int(SendMessage(Messages::GetTopIndex)); }
    int SetTopIndex(int nIndex) { return int(SendMessage(Messages::SetTopIndex, WPARAM(nIndex))); }
    int InitStorage(int nItems, UINT nBytes) { return int(SendMessage(Messages::InitStorage, WPARAM(nItems), nBytes)); }
    DWORD_PTR GetItemData(int nIndex) const { return DWORD_PTR(SendMessage(Messages::GetItemData, WPARAM(nIndex))); }
    int SetItemData(int nIndex, DWORD_PTR dwItemData)
    {
        return int(SendMessage(Messages::SetItemData, WPARAM(nIndex), LPARAM(dwItemData)));
    }
    void* GetItemDataPtr(int nIndex) const { return reinterpret_cast<void*>(GetItemData(nIndex)); }
    int SetItemDataPtr(int nIndex, void* pData) { return SetItemData(nIndex, reinterpret_cast<DWORD_PTR>(pData)); }
    // A combo box's -1 is its edit or static part.
    int SetItemHeight(int nIndex, UINT cyItemHeight)
    {
        return int(SendMessage(Messages::SetItemHeight, WPARAM(nIndex), MAKELPARAM(cyItemHeight, 0)));
    }
    int GetItemHeight(int nIndex) const { return int(SendMessage(Messages::GetItemHeight, WPARAM(nIndex))); }

    // The index of the new item, LB_ERR/CB_ERR or LB_ERRSPACE/CB_ERRSPACE.
    int AddString(LPCTSTR lpszItem) { return int(SendMessage(Messages::AddString, 0, Text(lpszItem))); }
    int DeleteString(UINT nIndex) { return int(SendMessage(Messages::DeleteString, nIndex)); }
    int InsertString(int nIndex, LPCTSTR lpszItem)
    {
        return int(SendMessage(Messages::InsertString, WPARAM(nIndex), Text(lpszItem)));
    }
    void ResetContent() { SendMessage(Messages::ResetContent); }
    int Dir(UINT attr, LPCTSTR lpszWildCard) { return int(SendMessage(Messages::Dir, attr, Text(lpszWildCard))); }
    // The first item after nStartAfter (-1: from the top) that begins with
    // the text, or (Exact) equals it, without regard to case.
    int FindString(int nStartAfter, LPCTSTR lpszItem) const
    {
        return int(SendMessage(Messages::FindString, WPARAM(nStartAfter), Text(lpszItem)));
    }
    int FindStringExact(int nIndexStart, LPCTSTR lpszFind) const
    {
        return int(SendMessage(Messages::FindStringExact, WPARAM(nIndexStart), Text(lpszFind)));
    }
    int SelectString(int nStartAfter, LPCTSTR lpszItem)
    {
        return int(SendMessage(Messages::SelectString, WPARAM(nStartAfter), Text(lpszItem)));
    }

    // Owner-drawn lists (DrawItem with the other owner-drawn controls); the
    // defaults measure nothing and keep the order of insertion (CompareItem
    // answers 0).
    virtual void MeasureItem(LPMEASUREITEMSTRUCT) {}
    virtual int CompareItem(LPCOMPAREITEMSTRUCT) { return 0; }
    virtual void DeleteItem(LPDELETEITEMSTRUCT) {}

protected:
    int ItemText(int nIndex, LPTSTR lpszBuffer) const
    {
        return int(SendMessage(Messages::GetText, WPARAM(nIndex), reinterpret_cast<LPARAM>(lpszBuffer)));
    }
    int ItemTextLen(int nIndex) const { return int(SendMessage(Messages::GetTextLen, WPARAM(nIndex))); }
    void ItemText(int nIndex, CString& rString) const
    {
        int n = ItemTextLen(nIndex);
        if (n <= 0) {
            rString.Empty();
            return;
        }
        ItemText(nIndex, rString.GetBuffer(n + 1));
        rString.ReleaseBuffer();
    }
    BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override
    {
        LRESULT result = TRUE;
        switch (message) {
        case WM_MEASUREITEM:
            MeasureItem(reinterpret_cast<LPMEASUREITEMSTRUCT>(lParam));
            break;
        case WM_COMPAREITEM:
            result = CompareItem(reinterpret_cast<LPCOMPAREITEMSTRUCT>(lParam));
            break;
        case WM_DELETEITEM:
            DeleteItem(reinterpret_cast<LPDELETEITEMSTRUCT>(lParam));
            break;
        default:
            return COwnerDrawnControl::OnChildNotify(message, wParam, lParam, pResult);
        }
        if (pResult)
            *pResult = result;
        return TRUE;
    }

private:
    static LPARAM Text(LPCTSTR lpsz) { return reinterpret_cast<LPARAM>(lpsz); }
};

// -- CListBox -----------------------------------------------------------------------------
class CListBox : public CItemListControl<ListBoxMessages> {
    DECLARE_DYNAMIC(CListBox)
public:
    CListBox() = default;
    ~CListBox() override;

    virtual BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);

    int GetHorizontalExtent() const;
    void SetHorizontalExtent(int cxExtent);
    int GetItemRect(int nIndex, LPRECT lpRect) const;
    // The item nearest the point; bOutside TRUE when the point lies outside
    // every item.
    UINT ItemFromPoint(CPoint pt, BOOL& bOutside) const;
    int GetSel(int nIndex) const;
    int GetText(int nIndex, LPTSTR lpszBuffer) const { return ItemText(nIndex, lpszBuffer); }
    void GetText(int nIndex, CString& rString) const { ItemText(nIndex, rString); }
    int GetTextLen(int nIndex) const { return ItemTextLen(nIndex); }
    void SetColumnWidth(int cxWidth);
    void SetTabStops();
    BOOL SetTabStops(const int& cxEachStop);
    BOOL SetTabStops(int nTabStops, LPINT rgTabStops);

    // Multiple selection.
    int SetSel(int nIndex, BOOL bSelect = TRUE);
    int GetCaretIndex() const;
    int SetCaretIndex(int nIndex, BOOL bScroll = TRUE);
    int GetSelCount() const;
    int GetSelItems(int nMaxItems, LPINT rgIndex) const;
    int SelItemRange(BOOL bSelect, int nFirstItem, int nLastItem);
    void SetAnchorIndex(int nIndex);
    int GetAnchorIndex() const;

    // LBS_WANTKEYBOARDINPUT: -1 default action, -2 handled, else the item to select.
    virtual int VKeyToItem(UINT nKey, UINT nIndex);
    virtual int CharToItem(UINT nKey, UINT nIndex);

protected:
    BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
};

// -- CCheckListBox -----------------------------------------------------------------------------
// A list box whose items carry a check box drawn at their left. The list
// must be owner-drawn (LBS_OWNERDRAWFIXED or LBS_OWNERDRAWVARIABLE),
// normally with LBS_HASSTRINGS. Clicking an item's box (or Space on the
// selected items) changes its check with the automatic check styles and
// tells the parent with WM_COMMAND CLBN_CHKCHANGE; a disabled item's box
// does not change, and clicks on it are ignored. The item data stays the
// program's own.
#define CLBN_CHKCHANGE 40

class CCheckListBox : public CListBox {
    DECLARE_DYNAMIC(CCheckListBox)
public:
    CCheckListBox() = default;
    ~CCheckListBox() override;

    BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) override;

    // BS_CHECKBOX, BS_AUTOCHECKBOX (the default), BS_3STATE or BS_AUTO3STATE.
    void SetCheckStyle(UINT nStyle);
    UINT GetCheckStyle();
    // 0 clear, 1 checked, 2 indeterminate.
    void SetCheck(int nIndex, int nCheck);
    int GetCheck(int nIndex);
    void Enable(int nIndex, BOOL bEnabled = TRUE);
    BOOL IsEnabled(int nIndex);
    // Where the check box of an item goes (rectCheckBox: its size at the
    // item's left); a derived class may place it elsewhere.
    virtual CRect OnGetCheckPosition(CRect rectItem, CRect rectCheckBox);

    void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override;
    void MeasureItem(LPMEASUREITEMSTRUCT lpMeasureItemStruct) override;
    void PreSubclassWindow() override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

protected:
    // The check box is drawn here, before DrawItem draws the rest of the
    // item to its right.
    BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
    // The item under a point and whether the point is on its check box.
    int CheckFromPoint(CPoint point, BOOL& bInCheck);
    void InvalidateCheck(int nIndex);
    // The box's side for the list's font.
    int CheckBoxSize() const;

private:
    struct ItemState {
        int check = 0;
        bool enabled = true;
    };
    // Kept beside the list's items as they are added, inserted and deleted.
    std::vector<ItemState> m_states;
    UINT m_nStyle = BS_AUTOCHECKBOX;

    ItemState& StateOf(int nIndex);
    // Turns the item's check on to its next state and tells the parent.
    void ToggleAt(int nIndex);
    void DrawCheck(LPDRAWITEMSTRUCT lpDrawItemStruct);
};

// -- CComboBox -------------------------------------------------------------------------------
class CComboBox : public CItemListControl<ComboBoxMessages> {
    DECLARE_DYNAMIC(CComboBox)
public:
    CComboBox() = default;
    ~CComboBox() override;

    virtual BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);

    void SetHorizontalExtent(UINT nExtent);
    UINT GetHorizontalExtent() const;
    int SetDroppedWidth(UINT nWidth);
    int GetDroppedWidth() const;
    // The edit's selection: start in the low word, end in the high word.
    DWORD GetEditSel() const;
    BOOL LimitText(int nMaxChars);
    BOOL SetEditSel(int nStartChar, int nEndChar);
    int GetLBText(int nIndex, LPTSTR lpszText) const { return ItemText(nIndex, lpszText); }
    void GetLBText(int nIndex, CString& rString) const { ItemText(nIndex, rString); }
    int GetLBTextLen(int nIndex) const { return ItemTextLen(nIndex); }
    int SetExtendedUI(BOOL bExtended = TRUE);
    BOOL GetExtendedUI() const;
    void GetDroppedControlRect(LPRECT lprect) const;
    BOOL GetDroppedState() const;
    BOOL GetComboBoxInfo(PCOMBOBOXINFO pcbi) const;

    void ShowDropDown(BOOL bShowIt = TRUE);
    // The edit's clipboard commands.
    void Clear();
    void Copy();
    void Cut();
    void Paste();
};

// -- CScrollBar --------------------------------------------------------------------------------
class CScrollBar : public CWnd {
    DECLARE_DYNAMIC(CScrollBar)
public:
    CScrollBar() = default;
    ~CScrollBar() override;

    virtual BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);

    int GetScrollPos() const;
    int SetScrollPos(int nPos, BOOL bRedraw = TRUE);
    void GetScrollRange(LPINT lpMinPos, LPINT lpMaxPos) const;
    void SetScrollRange(int nMinPos, int nMaxPos, BOOL bRedraw = TRUE);
    void ShowScrollBar(BOOL bShow = TRUE);
    BOOL EnableScrollBar(UINT nArrowFlags = ESB_ENABLE_BOTH);
    BOOL SetScrollInfo(LPSCROLLINFO lpScrollInfo, BOOL bRedraw = TRUE);
    BOOL GetScrollInfo(LPSCROLLINFO lpScrollInfo, UINT nMask = SIF_ALL);
    // The largest position the thumb reaches: the range's end less the page.
    int GetScrollLimit();
    BOOL GetScrollBarInfo(PSCROLLBARINFO pScrollInfo) const;
};

// -- CTabCtrl ---------------------------------------------------------------------------------------
class CTabCtrl : public COwnerDrawnControl {
    DECLARE_DYNAMIC(CTabCtrl)
public:
    CTabCtrl() = default;
    ~CTabCtrl() override;

    virtual BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);

    CImageList* GetImageList() const;
    CImageList* SetImageList(CImageList* pImageList);
    int GetItemCount() const;
    BOOL GetItem(int nItem, TCITEM* pTabCtrlItem) const;
    BOOL SetItem(int nItem, TCITEM* pTabCtrlItem);
    BOOL SetItemExtra(int nBytes);
    BOOL GetItemRect(int nItem, LPRECT lpRect) const;
    int GetCurSel() const;
    int SetCurSel(int nItem);
    void SetCurFocus(int nItem);
    int GetCurFocus() const;
    CSize SetItemSize(CSize size);
    void SetPadding(CSize size);
    int GetRowCount() const;
    HWND GetToolTips() const;
    void SetToolTips(HWND hWndTip);
    int SetMinTabWidth(int cx);
    DWORD GetExtendedStyle();
    DWORD SetExtendedStyle(DWORD dwNewStyle, DWORD dwExMask = 0);

    LONG InsertItem(int nItem, TCITEM* pTabCtrlItem);
    LONG InsertItem(int nItem, LPCTSTR lpszItem);
    LONG InsertItem(int nItem, LPCTSTR lpszItem, int nImage);
    LONG InsertItem(UINT nMask, int nItem, LPCTSTR lpszItem, int nImage, LPARAM lParam);
    LONG InsertItem(UINT nMask, int nItem, LPCTSTR lpszItem, int nImage, LPARAM lParam, DWORD dwState,
                    DWORD dwStateMask);
    BOOL DeleteItem(int nItem);
    BOOL DeleteAllItems();
    void AdjustRect(BOOL bLarger, LPRECT lpRect);
    void RemoveImage(int nImage);
    int HitTest(TCHITTESTINFO* pHitTestInfo) const;
    void DeselectAll(BOOL bExcludeFocus);
    BOOL HighlightItem(int idItem, BOOL fHighlight = TRUE);

    // TCS_OWNERDRAWFIXED tabs draw in DrawItem, as other owner-drawn
    // controls do.
};
