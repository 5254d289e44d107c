// CKitCaptionBar: a bar across the top of a frame with up to three elements
// on one line: an image (icon or bitmap), a text, and a flat button with its
// own text that sends a command. The looks fill it with its own background
// colour.
//
// Rules:
// - Alignments are 1 left, 2 right, 3 centre; centred elements stand side by
//   side around the middle in the order image, button, text.
// - Elements never cover one another: overlapping ones are cut back.
// - The button is hot and sends its command only with a command id and
//   m_bBtnEnabled on.
#pragma once

#include "mfc/Mfc.h"

class CKitCaptionBar : public CControlBar {
    DECLARE_DYNCREATE(CKitCaptionBar)
public:
    enum Alignment { ALIGN_LEFT = 1, ALIGN_RIGHT = 2, ALIGN_CENTER = 3 };

    CKitCaptionBar();
    ~CKitCaptionBar() override;

    BOOL Create(DWORD dwStyle, CWnd* pParentWnd, UINT uID, int nHeight = -1);
    void SetBitmap(HBITMAP hBitmap, COLORREF clrTransparent, BOOL bStretch = FALSE, int nAlignment = ALIGN_LEFT);
    void SetText(const CString& strText, int nAlignment = ALIGN_LEFT);

    int GetBarHeight() const { return m_nCurrentHeight; }
    CRect GetImageRect() const { return m_rectImage; }
    CRect GetTextRect() const { return m_rectText; }
    CRect GetButtonRect() const { return m_rectButton; }
    BOOL IsButtonHot() const { return m_bBtnHot; }
    BOOL IsButtonPushed() const { return m_bBtnPressed; }

    // -1: the look's button-shadow colour.
    COLORREF m_clrBarBackground = COLORREF(-1);
    COLORREF m_clrBarText = COLORREF(-1);
    COLORREF m_clrBarBorder = COLORREF(-1);
    HICON m_hIcon = nullptr;
    CString m_strBtnText;
    UINT m_uiBtnID = 0;
    int m_nBtnAlignment = ALIGN_LEFT;
    BOOL m_bBtnEnabled = TRUE;
    BOOL m_bFlatBorder = FALSE;
    int m_nBorderSize = 4;
    int m_nMargin = 4;
    int m_nHorzElementOffset = 4;  // spacing between elements

    virtual void OnDrawBackground(CDC* pDC, CRect rect);
    virtual void OnDrawBorder(CDC* pDC, CRect rect);
    virtual void OnDrawText(CDC* pDC, CRect rect, const CString& strText);
    virtual void OnDrawImage(CDC* pDC, CRect rect);
    virtual void OnDrawButton(CDC* pDC, CRect rect, const CString& strButton, BOOL bEnabled);
    virtual void RecalcLayoutAndRedraw();
    virtual void RecalcLayout();

    CSize CalcFixedLayout(BOOL bStretch, BOOL bHorz) override;
    void OnUpdateCmdUI(CFrameWnd*, BOOL) override {}

protected:
    CSize ImageSize() const;
    CFont* BarFont() const;
    BOOL ButtonActive() const { return !m_strBtnText.IsEmpty() && m_uiBtnID != 0 && m_bBtnEnabled; }

    afx_msg void OnNcCalcSize(BOOL bCalcValidRects, NCCALCSIZE_PARAMS* lpncsp);
    afx_msg void OnNcPaint();
    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    afx_msg LRESULT OnMouseLeave(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnSetFont(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnGetFont(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

    CBitmap m_bitmap;
    CSize m_sizeBitmap;
    COLORREF m_clrTransparent = COLORREF(-1);
    BOOL m_bStretchImage = FALSE;
    int m_nBmpAlignment = ALIGN_LEFT;
    CRect m_rectImage;
    HFONT m_hFont = nullptr;
    CString m_strText;
    int m_nTextAlignment = ALIGN_LEFT;
    CRect m_rectText;
    CRect m_rectButton;
    BOOL m_bBtnPressed = FALSE;
    BOOL m_bBtnHot = FALSE;
    BOOL m_bTracked = FALSE;
    int m_nDefaultHeight = -1;
    int m_nCurrentHeight = 0;
};
