// CKitToolbarEditBoxButton: a single-line edit window on a toolbar, and
// CKitEditBoxEdit, the edit control it creates.
//
// Rules:
// - The button keeps the edit's contents; the window exists only while the
//   button sits on a bar window and is filled from the contents when it is
//   created, and the contents are taken back before it is destroyed.
// - A change typed in one edit reaches every edit box button with the same
//   command id (SetContents); the copies the button writes itself are not
//   reported to the bar's owner.
// - Enter in the edit sends the button's command to the bar's owner, so a
//   number typed into the box takes effect at once.
// - On a vertical bar the edit is hidden and the button shows its image or
//   text like a plain button.
#pragma once

#include "kit/ToolbarButton.h"

class CKitEditBoxEdit;

class CKitToolbarEditBoxButton : public CKitToolbarButton {
    DECLARE_SERIAL(CKitToolbarEditBoxButton)
public:
    // Child, visible, automatic horizontal scrolling.
    static constexpr DWORD kDefaultStyle = 0x50000080;
    static constexpr DWORD kForcedStyle = 0x50000000;
    static constexpr int kDefaultWidth = 150;

    CKitToolbarEditBoxButton();
    CKitToolbarEditBoxButton(UINT uiID, int iImage, DWORD dwStyle = ES_AUTOHSCROLL, int iWidth = 0);
    ~CKitToolbarEditBoxButton() override;

    // The contents and, with a window, its text (not reported as a change).
    virtual void SetContents(const CString& strContents);
    const CString& GetContents() const { return m_strContents; }
    CEdit* GetEditBox() const;
    HWND GetHwnd() override;
    BOOL HasFocus() const override;
    BOOL IsWindowVisible() const;
    BOOL IsOwnerOf(HWND hwnd) const;
    void EnableWindow(BOOL bEnable = TRUE);
    void SetStyle(UINT nStyle);
    int GetWidth() const { return m_iWidth; }
    DWORD GetEditStyle() const { return m_dwStyle; }
    BOOL IsHot() const { return m_bIsHotEdit; }
    void SetHotEdit(BOOL bHot = TRUE);
    virtual CRect GetEditBorderRect() const;

    // When set, the border follows the hot state; when clear it is always
    // drawn highlighted.
    static void EnableHotTracking(BOOL bOn = TRUE) { s_bHotTracking = bOn; }
    static BOOL IsHotTracking() { return s_bHotTracking; }

    // The first edit box button of a command on any bar, or null.
    static CKitToolbarEditBoxButton* GetByCmd(UINT uiCmd);

    // The edit's notifications from the bar (EN_ codes); TRUE sends the
    // command on to the bar's owner.
    virtual BOOL NotifyCommand(int iNotifyCode);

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

protected:
    virtual CEdit* CreateEdit(CWnd* pWndParent, const CRect& rect);
    void DestroyEdit();

    DWORD m_dwStyle = kDefaultStyle;
    CEdit* m_pWndEdit = nullptr;
    CString m_strContents;
    BOOL m_bChangingText = FALSE;
    int m_iWidth = kDefaultWidth;
    BOOL m_bIsHotEdit = FALSE;

    static BOOL s_bHotTracking;
};

class CKitEditBoxEdit : public CEdit {
public:
    explicit CKitEditBoxEdit(CKitToolbarEditBoxButton& button) : m_button(button) {}
    BOOL PreTranslateMessage(MSG* pMsg) override;

protected:
    afx_msg void OnSetFocus(CWnd* pOldWnd);
    afx_msg void OnKillFocus(CWnd* pNewWnd);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg LRESULT OnMouseLeave(WPARAM, LPARAM);
    DECLARE_MESSAGE_MAP()

private:
    CKitToolbarEditBoxButton& m_button;
    BOOL m_bTracked = FALSE;
};
