// The in-cell editors: the plain edit, the masked edit and the drop-list
// box.
//
// The two edit controls share CLatticeEditBase, which decides which keys end
// or move the edit (Tab, Shift+Tab, Enter, Up, Down, Esc), filters typed
// characters through the data source and the grid's OnCheckEditKey, and on
// losing the focus hands the text to CLatticeCtrl::FinishEdit; a vetoed
// finish takes the focus back so editing goes on with the text unchanged.
//
// The masked edit accepts only text that fits the cell's edit mask:
//   0 digit   9 digit or space   # digit, space, + or -
//   L letter  ? letter or space  A letter or digit  a letter, digit or space
//   & C any printable character  \x the literal x; anything else a literal
// Literals are typed automatically when the caret reaches them.
#pragma once

#include "mfc/Controls.h"

class CLatticeCtrl;
class CLatticeDropListType;

class CLatticeEditBase : public CEdit {
public:
    void SetGrid(CLatticeCtrl* grid) { m_grid = grid; }
    int m_targetCol = -1, m_targetRow = -1;
    int m_cancelled = 0;
    int m_move = 0;
    UINT m_lastKey = 0;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    // The class's own set-up when the control gets the focus.
    virtual void OnFocusSetup() {}
    virtual void OnFocusGone() {}
    // A character that passed the data source and the grid's key hook.
    virtual LRESULT OnFilteredChar(WPARAM ch, LPARAM lParam) { return CEdit::WindowProc(WM_CHAR, ch, lParam); }
    void EndTo(int col, int row);
    void Cancel();
    CLatticeCtrl* Grid();
    BOOL FilterKey(UINT* key);

    CLatticeCtrl* m_grid = nullptr;
};

class CLatticeEdit : public CLatticeEditBase {
public:
    BOOL PreTranslateMessage(MSG* pMsg) override;

protected:
    void OnFocusSetup() override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
};

class CLatticeMaskedEdit : public CLatticeEditBase {
public:
    BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) override;
    // Parses a mask; an empty or null mask switches masking off.
    int SetMask(LPCTSTR mask);
    int IsMasking() const { return m_masking; }
    // Rebuilds text to fit the mask: 1 without change when masking is off.
    int FitTextToMask(CString& text) const;
    // Whether a typed character may be inserted at the caret (typing the
    // literal in front of it when the caret stands on one).
    int IsCharAllowed(UINT ch);
    void ConformText();
    // Whether the mask character admits ch.
    static BOOL Admits(char maskChar, UINT ch);
    const CString& Placeholders() const { return m_placeholders; }
    const CString& Literals() const { return m_literals; }

protected:
    void OnFocusSetup() override;
    void OnFocusGone() override;
    LRESULT OnFilteredChar(WPARAM ch, LPARAM lParam) override;

private:
    int m_reentrant = 0;
    int m_masking = 0;
    CString m_mask;
    CString m_placeholders;
    CString m_literals;
};

class CLatticeDropListBox : public CListBox {
public:
    void Attach(CLatticeCtrl* grid, CLatticeDropListType* type, int index)
    {
        m_grid = grid;
        m_type = type;
        m_typeIndex = index;
    }
    void SetCell(int* col, int* row) { m_col = col; m_row = row; }
    int IsOpen() const { return m_open && GetSafeHwnd(); }
    int Chosen() const { return m_chosen; }
    void Choose();

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    CLatticeCtrl* m_grid = nullptr;
    CLatticeDropListType* m_type = nullptr;
    int m_typeIndex = -1;
    int* m_col = nullptr;
    int* m_row = nullptr;
    int m_open = 0;
    int m_chosen = 0;
};
