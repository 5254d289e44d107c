// CSplashWnd and CFadeWnd: the picture shown in the middle of the screen
// while the main window builds itself at start-up, and the short-lived
// layered popup that fades it out.
//
// Rules:
// - One splash at a time, reached through CSplashWnd::Current(); it hides
//   after 1700 ms (timer 1) or at the first key or mouse press, which it
//   consumes (PreTranslateAppMessage).
// - With EnableFade on, hiding puts a CFadeWnd over the splash: alpha 255
//   down by 5 every 1000 / 51 ms; the window goes at the step that finds
//   the alpha below 5. A profile value "FadeWindow" of 0 (section
//   "Options") or a system without layered windows skips the fade.
// - Both windows delete themselves when destroyed.
#pragma once

#include "mfc/Mfc.h"

struct AppSettings;

class CSplashWnd : public CWnd {
public:
    static constexpr UINT kTimerId = 1;
    static constexpr UINT kShowTime = 1700;
    static constexpr UINT kBitmapId = 108;

    static void EnableSplashScreen(BOOL bEnable);
    static BOOL IsSplashEnabled();
    // The settings the hiding reads EnableFade from (the application's);
    // null: fading on.
    static void UseSettings(const AppSettings* pSettings);
    static void ShowSplashScreen(CWnd* pParentWnd = nullptr);
    static BOOL PreTranslateAppMessage(MSG* pMsg);
    static void HideSplashScreen();
    static CSplashWnd* Current();

    ~CSplashWnd() override;

protected:
    CSplashWnd() = default;
    BOOL Create(CWnd* pParentWnd);
    void PostNcDestroy() override;
    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnPaint();
    afx_msg void OnTimer(UINT_PTR nIDEvent);
    DECLARE_MESSAGE_MAP()

    CBitmap m_Bitmap;
};

class CFadeWnd : public CWnd {
public:
    using UpdateLayeredProc = BOOL (*)(HWND, HDC, POINT*, SIZE*, HDC, POINT*, COLORREF, BLENDFUNCTION*, DWORD);
    static constexpr UINT kTimerId = 1;
    static constexpr int kAlphaStep = 5;

    // Fades out a picture of pWndCover over `duration` ms from `startAlpha`
    // (at least 5). The object owns itself: it is deleted when its window
    // goes, or at once when there is nothing to fade.
    static CFadeWnd* Start(CWnd* pWndCover, UINT duration = 1000, BYTE startAlpha = 255);

    BYTE GetAlpha() const { return m_Blend.SourceConstantAlpha; }
    UINT GetInterval() const { return m_nInterval; }
    // The fade window alive now, or null (for start-up's clean-up and tests).
    static CFadeWnd* Current();
    // The system's layered-window update; null stands for a system without one.
    static void SetUpdateLayeredProc(UpdateLayeredProc proc);

protected:
    CFadeWnd(CWnd* pWndCover, BYTE startAlpha);
    ~CFadeWnd() override;
    BOOL CreateOver(UINT duration);
    void PostNcDestroy() override;
    afx_msg void OnTimer(UINT_PTR nIDEvent);
    afx_msg void OnSetFocus(CWnd* pOldWnd);
    DECLARE_MESSAGE_MAP()

    CWnd* m_pWndCover;
    UpdateLayeredProc m_pfnUpdate;
    BLENDFUNCTION m_Blend{AC_SRC_OVER, 0, 255, 0};
    UINT m_nInterval = 0;
};
