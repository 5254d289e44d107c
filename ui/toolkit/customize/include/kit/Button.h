// The toolkit's owner-drawn buttons.
//
// CKitButton replaces the system look of a dialog push button with its own:
// an image (six image lists: normal, hot and disabled, for the unchecked and
// the checked state, or one of the menu glyphs), a text, a 3-D, flat,
// semi-flat or borderless frame, hot tracking, check-box and radio
// behaviour, a cursor of its own and an auto-repeat click. CKitMenuButton
// drops a popup menu and reports the chosen command; CKitURLLinkButton is an
// underlined link opened through the shell (http, https and mailto only).
//
// Every click reaches the parent as BN_CLICKED; keyboard and auto-repeat
// clicks come as WM_COMMAND with the control id and the button's window.
#pragma once

#include "mfc/Mfc.h"

class CKitButton : public CButton {
    DECLARE_DYNCREATE(CKitButton)
public:
    enum FlatStyle { BUTTONSTYLE_3D = 0, BUTTONSTYLE_FLAT = 1, BUTTONSTYLE_SEMIFLAT = 2, BUTTONSTYLE_NOBORDERS = 3 };
    enum AlignStyle { ALIGN_LEFT = 0, ALIGN_RIGHT = 1, ALIGN_CENTER = 2 };

    CKitButton();
    ~CKitButton() override;

    void SetImage(UINT uiBmpResId, UINT uiBmpHotResId = 0, BOOL bChecked = FALSE);
    void SetImage(HBITMAP hBitmap, BOOL bAutoDestroy = TRUE, HBITMAP hBitmapHot = nullptr,
                  BOOL bGrayTransparent = TRUE, BOOL bChecked = FALSE);
    void SetStdImage(int nGlyph);
    void SetTooltip(LPCTSTR pszToolTip);
    const CString& GetTooltip() const { return m_strToolTip; }
    void SetMouseCursor(HCURSOR hCursor) { m_hCursor = hCursor; }
    void SetMouseCursorHand();
    void SetAutoRepeatDelay(int nDelay) { m_nAutoRepeatTimeDelay = nDelay; }
    BOOL IsPushed() const { return m_bPushed; }
    BOOL IsHighlighted() const { return m_bHighlighted; }
    BOOL IsChecked() const { return m_bChecked; }

    virtual void CleanUp();
    virtual CSize SizeToContent(BOOL bCalcOnly = FALSE);
    // The frame of the button, shrinking the rectangle; the looks' push
    // buttons use the same routine.
    void DrawDefaultBorder(CDC* pDC, CRect& rectClient, UINT uiState);

    int m_nFlatStyle = BUTTONSTYLE_3D;
    int m_nAlignStyle = ALIGN_CENTER;
    BOOL m_bRightImage = FALSE;
    BOOL m_bTransparent = FALSE;
    BOOL m_bDrawFocus = TRUE;
    BOOL m_bHighlightChecked = TRUE;
    BOOL m_bGrayDisabled = TRUE;
    BOOL m_bHoverHighlight = FALSE;  // kept for the tab window's buttons
    SIZE m_sizePushOffset = {2, 2};
    COLORREF m_clrRegular = COLORREF(-1);
    COLORREF m_clrHover = COLORREF(-1);
    COLORREF m_clrFace = COLORREF(-1);
    HFONT m_hFont = nullptr;
    BOOL m_bToolTipOnLongText = FALSE;

    // The hand cursor all buttons share.
    static HCURSOR GetHandCursor();

protected:
    void PreSubclassWindow() override;
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    void DrawItem(LPDRAWITEMSTRUCT lpDIS) override;

    virtual void OnFillBackground(CDC* pDC, const CRect& rectClient);
    virtual void OnDrawBorder(CDC* pDC, CRect& rectClient, UINT uiState);
    virtual void OnDrawFocusRect(CDC* pDC, const CRect& rectClient);
    virtual void OnDraw(CDC* pDC, const CRect& rect, UINT uiState);
    virtual void OnDrawText(CDC* pDC, const CRect& rect, const CString& strText, UINT uiDTFlags, UINT uiState);
    virtual BOOL CreateDisabledImage(HBITMAP hBitmap, BOOL bChecked);
    virtual CFont* SelectFont(CDC* pDC);

    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnLButtonDblClk(UINT nFlags, CPoint point);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnTimer(UINT_PTR nIDEvent);
    afx_msg void OnCancelMode();
    afx_msg void OnKillFocus(CWnd* pNewWnd);
    afx_msg void OnEnable(BOOL bEnable);
    afx_msg BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg LRESULT OnSetCheck(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnGetCheck(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnSetFont(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnGetFont(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

    void ReadKind(DWORD dwStyle);
    void NotifyParent();
    void UncheckOtherRadios();
    void RedrawNow();
    CImageList* ChooseImages(BOOL bDisabled);

    BOOL m_bPushed = FALSE;
    BOOL m_bClicked = FALSE;
    BOOL m_bHighlighted = FALSE;
    BOOL m_bCaptured = FALSE;
    BOOL m_bMouseInside = FALSE;
    BOOL m_bChecked = FALSE;
    BOOL m_bCheckButton = FALSE;
    BOOL m_bRadioButton = FALSE;
    BOOL m_bAutoCheck = FALSE;
    SIZE m_sizeImage = {0, 0};
    CImageList m_Image, m_ImageHot, m_ImageDisabled;
    CImageList m_ImageChecked, m_ImageCheckedHot, m_ImageCheckedDisabled;
    BOOL m_bDelayFullTextTooltipSet = FALSE;
    int m_nStdImageId = -1;
    CString m_strToolTip;
    HCURSOR m_hCursor = nullptr;
    int m_nAutoRepeatTimeDelay = 0;
};

class CKitMenuButton : public CKitButton {
    DECLARE_DYNCREATE(CKitMenuButton)
public:
    CKitMenuButton() = default;

    CSize SizeToContent(BOOL bCalcOnly = FALSE) override;

    BOOL m_bRightArrow = FALSE;
    HMENU m_hMenu = nullptr;
    UINT m_nMenuResult = 0;
    BOOL m_bStayPressed = FALSE;
    BOOL m_bOSMenu = TRUE;
    BOOL m_bRightAlign = FALSE;

protected:
    void OnDraw(CDC* pDC, const CRect& rect, UINT uiState) override;
    virtual void OnShowMenu();

    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg void OnKillFocus(CWnd* pNewWnd);
    afx_msg UINT OnGetDlgCode();
    DECLARE_MESSAGE_MAP()

    BOOL m_bMenuIsActive = FALSE;
};

class CKitURLLinkButton : public CKitButton {
    DECLARE_DYNCREATE(CKitURLLinkButton)
public:
    CKitURLLinkButton();

    void SetURL(LPCTSTR pszURL) { m_strURL = pszURL; }
    void SetURLPrefix(LPCTSTR pszPrefix) { m_strPrefix = pszPrefix; }
    // What a click opens: the prefix and the address (or the caption).
    CString GetTarget() const;

    // Opens a target through the shell; replaceable in tests.
    static BOOL (*s_pfnOpen)(LPCTSTR pszTarget);

protected:
    BOOL PreTranslateMessage(MSG* pMsg) override;
    void OnDrawFocusRect(CDC* pDC, const CRect& rectClient) override;
    void OnDraw(CDC* pDC, const CRect& rect, UINT uiState) override;
    afx_msg void OnClicked();
    DECLARE_MESSAGE_MAP()

    CString m_strURL;
    CString m_strPrefix;
};
