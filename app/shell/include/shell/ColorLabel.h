// CColorLabel: a static text control that paints itself: chosen text and
// background colours or a two-colour gradient, any font, rotation, raised
// or sunken 3-D text, blinking text, and a link behaviour (a click opens
// the text with the shell or notifies the parent with NM_COLORLABEL_CLICK).
// Every setter returns the control for chaining and repaints it.
#pragma once

#include "mfc/Mfc.h"

// The WM_NOTIFY code a link label sends its parent when notify-parent is set.
constexpr UINT NM_COLORLABEL_CLICK = 0x8200;

class CColorLabel : public CStatic {
public:
    enum BlinkMode { BLINK_NONE = 0, BLINK_TEXT = 1, BLINK_BACKGROUND = 2 };
    static constexpr UINT kBlinkTimer = 1;
    static constexpr UINT kBlinkInterval = 500;
    static constexpr int kMaxGradientBands = 100;

    CColorLabel();
    ~CColorLabel() override;

    CColorLabel& SetText(const CString& strText);
    CColorLabel& SetTextColor(COLORREF crText);
    CColorLabel& Set3DTextColor(COLORREF cr3D);
    CColorLabel& SetBackground(COLORREF crFirst, COLORREF crSecond = 0, BOOL bGradient = FALSE);
    CColorLabel& SetFontBold(BOOL bBold);
    CColorLabel& SetFontItalic(BOOL bItalic);
    CColorLabel& SetFontUnderline(BOOL bUnderline);
    CColorLabel& SetFontName(const CString& strFace, BYTE nCharSet = DEFAULT_CHARSET);
    CColorLabel& SetFontSize(int nPoints);
    CColorLabel& SetRotation(int nDegrees, BOOL bOn);
    CColorLabel& SetSunken(BOOL bSunken);
    CColorLabel& SetBorder(BOOL bBorder);
    CColorLabel& SetTransparent(BOOL bTransparent);
    CColorLabel& Set3DText(BOOL bOn, BOOL bDownRight);
    CColorLabel& SetLink(BOOL bLink, BOOL bNotifyParent);
    CColorLabel& SetLinkCursor(HCURSOR hCursor);
    CColorLabel& FlashText(BOOL bOn);
    CColorLabel& FlashBackground(BOOL bOn);

    int GetBlinkMode() const { return m_nBlinkMode; }
    BOOL IsTimerRunning() const { return m_bTimer; }
    int GetBlinkState() const { return m_nBlinkState; }
    const LOGFONT& GetLogFont() const { return m_lf; }
    // The bands of a gradient over a width (at most 100, one per pixel below).
    static int GradientBands(int width);

protected:
    void PreSubclassWindow() override;
    afx_msg void OnPaint();
    afx_msg void OnTimer(UINT_PTR nIDEvent);
    afx_msg BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnSysColorChange();
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    DECLARE_MESSAGE_MAP()

private:
    void RecreateFont();
    void Repaint();
    void PaintBackground(CDC& dc, const CRect& rc);
    void StopBlink();

    COLORREF m_crText;
    COLORREF m_cr3DText = RGB(255, 255, 255);
    CBrush m_brFace;
    CBrush m_brBackground;
    LOGFONT m_lf{};
    CFont m_Font;
    int m_nBlinkState = 0;
    BOOL m_bTimer = FALSE;
    BOOL m_bLink = FALSE;
    BOOL m_bTransparent = FALSE;
    BOOL m_b3DText = FALSE;
    BOOL m_bNotifyParent = FALSE;
    BOOL m_bRotation = FALSE;
    int m_nBlinkMode = BLINK_NONE;
    HCURSOR m_hLinkCursor = nullptr;
    BOOL m_b3DDownRight = FALSE;
    BOOL m_bGradient = FALSE;
    COLORREF m_crGradientSecond = 0;
    COLORREF m_crGradientFirst = 0;
};
