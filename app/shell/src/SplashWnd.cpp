// The start-up splash and the fade window that takes its place.
#include "shell/SplashWnd.h"

#include "DialogsIds.h"

#include "shell/AppSettings.h"
#include "win/Layered.h"

namespace {

BOOL g_bSplashEnabled = FALSE;
CSplashWnd* g_pSplash = nullptr;
const AppSettings* g_pSettings = nullptr;
CFadeWnd* g_pFade = nullptr;
CFadeWnd::UpdateLayeredProc g_pfnUpdateLayered = &::UpdateLayeredWindow;

} // namespace

// -- the splash -------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CSplashWnd, CWnd)
    ON_WM_CREATE()
    ON_WM_PAINT()
    ON_WM_TIMER()
END_MESSAGE_MAP()

void CSplashWnd::EnableSplashScreen(BOOL bEnable)
{
    g_bSplashEnabled = bEnable;
}

BOOL CSplashWnd::IsSplashEnabled()
{
    return g_bSplashEnabled;
}

void CSplashWnd::UseSettings(const AppSettings* pSettings)
{
    g_pSettings = pSettings;
}

CSplashWnd* CSplashWnd::Current()
{
    return g_pSplash;
}

void CSplashWnd::ShowSplashScreen(CWnd* pParentWnd)
{
    if (!g_bSplashEnabled || g_pSplash)
        return;
    auto* splash = new CSplashWnd;
    g_pSplash = splash;
    if (!splash->Create(pParentWnd)) {
        delete splash;  // clears the global pointer
        return;
    }
    splash->UpdateWindow();
}

CSplashWnd::~CSplashWnd()
{
    if (g_pSplash == this)
        g_pSplash = nullptr;
    m_Bitmap.DeleteObject();
}

BOOL CSplashWnd::Create(CWnd* pParentWnd)
{
    if (!m_Bitmap.LoadBitmap(kBitmapId))
        return FALSE;
    BITMAP bm{};
    m_Bitmap.GetBitmap(&bm);
    LPCTSTR cls = AfxRegisterWndClass(0, ::LoadCursor(nullptr, IDC_ARROW));
    return CreateEx(0, cls, nullptr, WS_POPUP | WS_VISIBLE, 0, 0, bm.bmWidth, bm.bmHeight,
                    pParentWnd ? pParentWnd->GetSafeHwnd() : nullptr, nullptr);
}

int CSplashWnd::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CWnd::OnCreate(lpCreateStruct) == -1)
        return -1;
    CenterWindow();
    SetTimer(kTimerId, kShowTime, nullptr);
    return 0;
}

void CSplashWnd::OnPaint()
{
    CPaintDC dc(this);
    CDC mem;
    if (!mem.CreateCompatibleDC(&dc))
        return;
    BITMAP bm{};
    m_Bitmap.GetBitmap(&bm);
    CBitmap* old = mem.SelectObject(&m_Bitmap);
    dc.BitBlt(0, 0, bm.bmWidth, bm.bmHeight, &mem, 0, 0, SRCCOPY);
    mem.SelectObject(old);
}

void CSplashWnd::OnTimer(UINT_PTR)
{
    HideSplashScreen();
}

void CSplashWnd::PostNcDestroy()
{
    delete this;
}

void CSplashWnd::HideSplashScreen()
{
    CSplashWnd* splash = g_pSplash;
    if (!splash)
        return;
    if (!g_pSettings || g_pSettings->EnableFade)
        CFadeWnd::Start(splash, 1000, 255);
    splash->DestroyWindow();
    if (CWinApp* app = AfxGetApp())
        if (app->m_pMainWnd && app->m_pMainWnd->GetSafeHwnd())
            app->m_pMainWnd->UpdateWindow();
}

BOOL CSplashWnd::PreTranslateAppMessage(MSG* pMsg)
{
    if (!g_pSplash || !g_pSplash->GetSafeHwnd())
        return FALSE;
    switch (pMsg->message) {
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
    case WM_NCLBUTTONDOWN:
    case WM_NCRBUTTONDOWN:
    case WM_NCMBUTTONDOWN:
        HideSplashScreen();
        return TRUE;  // the key or click only ends the splash
    default:
        return FALSE;
    }
}

// -- the fade window -----------------------------------------------------------------

BEGIN_MESSAGE_MAP(CFadeWnd, CWnd)
    ON_WM_TIMER()
    ON_WM_SETFOCUS()
END_MESSAGE_MAP()

void CFadeWnd::SetUpdateLayeredProc(UpdateLayeredProc proc)
{
    g_pfnUpdateLayered = proc;
}

CFadeWnd* CFadeWnd::Current()
{
    return g_pFade;
}

CFadeWnd::CFadeWnd(CWnd* pWndCover, BYTE startAlpha) : m_pWndCover(pWndCover), m_pfnUpdate(g_pfnUpdateLayered)
{
    m_Blend.SourceConstantAlpha = startAlpha;
}

CFadeWnd::~CFadeWnd()
{
    if (g_pFade == this)
        g_pFade = nullptr;
}

CFadeWnd* CFadeWnd::Start(CWnd* pWndCover, UINT duration, BYTE startAlpha)
{
    if (startAlpha < kAlphaStep)
        startAlpha = kAlphaStep;
    int enabled = 1;
    if (CWinApp* app = AfxGetApp())
        enabled = int(app->GetProfileInt("Options", "FadeWindow", 1));
    auto* fade = new CFadeWnd(pWndCover, startAlpha);
    if (!fade->m_pfnUpdate || enabled == 0 || !pWndCover || !pWndCover->GetSafeHwnd() ||
        !fade->CreateOver(duration)) {
        if (fade->GetSafeHwnd())
            fade->DestroyWindow();  // deletes it
        else
            delete fade;
        return nullptr;
    }
    return fade;
}

BOOL CFadeWnd::CreateOver(UINT duration)
{
    CRect rc;
    m_pWndCover->GetWindowRect(&rc);
    CWinApp* app = AfxGetApp();
    HWND owner = app && app->m_pMainWnd ? app->m_pMainWnd->GetSafeHwnd() : nullptr;
    const DWORD exStyle = WS_EX_LAYERED | WS_EX_TOOLWINDOW | WS_EX_TRANSPARENT | WS_EX_TOPMOST;
    if (!CreateEx(exStyle, "STATIC", "", WS_POPUP | WS_VISIBLE, rc.left, rc.top, rc.Width(), rc.Height(), owner,
                  nullptr))
        return FALSE;
    g_pFade = this;
    // The splash's picture, once; the steps change the opacity alone.
    CPoint dst = rc.TopLeft();
    CSize size = rc.Size();
    CPoint src(0, 0);
    HDC cover = ::GetDC(m_pWndCover->GetSafeHwnd());
    m_pfnUpdate(m_hWnd, nullptr, &dst, &size, cover, &src, 0, &m_Blend, ULW_ALPHA);
    ::ReleaseDC(m_pWndCover->GetSafeHwnd(), cover);
    m_nInterval = duration / (m_Blend.SourceConstantAlpha / kAlphaStep);
    SetTimer(kTimerId, m_nInterval, nullptr);
    return TRUE;
}

void CFadeWnd::OnTimer(UINT_PTR)
{
    // The last step would reach 0: the window goes instead.
    if (m_Blend.SourceConstantAlpha < 2 * kAlphaStep) {
        KillTimer(kTimerId);
        DestroyWindow();
        return;
    }
    m_Blend.SourceConstantAlpha = BYTE(m_Blend.SourceConstantAlpha - kAlphaStep);
    m_pfnUpdate(m_hWnd, nullptr, nullptr, nullptr, nullptr, nullptr, 0, &m_Blend, ULW_ALPHA);
}

void CFadeWnd::OnSetFocus(CWnd* pOldWnd)
{
    if (pOldWnd && pOldWnd->GetSafeHwnd())
        pOldWnd->SetFocus();
}

void CFadeWnd::PostNcDestroy()
{
    delete this;
}
