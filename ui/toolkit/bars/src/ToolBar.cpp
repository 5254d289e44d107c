#include "kit/ToolBar.h"
#include "kit/ToolbarComboBoxButton.h"
#include "kit/ToolbarEditBoxButton.h"

#include "kit/CommandManager.h"
#include "kit/PopupMenu.h"
#include "kit/Registry.h"
#include "kit/SharedResources.h"
#include "kit/ToolkitResources.h"
#include "kit/VisualManager.h"

#include <cstring>
#include <memory>
#include <vector>

IMPLEMENT_SERIAL(CKitToolBar, CControlBar, VERSIONABLE_SCHEMA | 1)

namespace {

// The gap between two rows of a wrapped bar.
constexpr int kRowGap = 5;

// Buttons start this far inside the client area along the bar (after the
// left edge of a horizontal bar, below the top of a vertical one); the
// bar's measured length includes it.
constexpr int kLeadingGap = 1;

// The window style bits of the toolbar control a bar keeps from the style
// it is given, and those it always has (no move, no resize, no parent
// alignment, no divider).
constexpr DWORD kDroppedStyleBits = 0x40FFB1;
constexpr DWORD kControlStyleBits = 0x4E;

// The leading margin the gripper takes.
constexpr int kGripperRoom = 7;

} // namespace

const UINT KITTOOLBAR_POPUPMENU = ::RegisterWindowMessage("KITTOOLBAR_POPUPMENU");
const UINT KITTOOLBAR_CUSTOMIZE = ::RegisterWindowMessage("KITTOOLBAR_CUSTOMIZE");
const UINT KITTOOLBAR_CREATE = ::RegisterWindowMessage("KITTOOLBAR_CREATE");
const UINT KITTOOLBAR_DELETE = ::RegisterWindowMessage("KITTOOLBAR_DELETE");
const UINT KITTOOLBAR_CUSTOMIZEHELP = ::RegisterWindowMessage("KITTOOLBAR_CUSTOMIZEHELP");
const UINT KITTOOLBAR_RESETTOOLBAR = ::RegisterWindowMessage("KITTOOLBAR_RESETTOOLBAR");
const UINT KITTOOLBAR_RESETMENU = ::RegisterWindowMessage("KITTOOLBAR_RESETMENU");
const UINT KITTOOLBAR_SHOWREGULARMENU = ::RegisterWindowMessage("KITTOOLBAR_SHOWREGULARMENU");
const UINT KITTOOLBAR_RESETCONTEXTMENU = ::RegisterWindowMessage("KITTOOLBAR_RESETCONTEXTMENU");
const UINT KITTOOLBAR_RESETKEYBAORD = ::RegisterWindowMessage("KITTOOLBAR_RESETKEYBAORD");

// -- process-wide data ---------------------------------------------------------------

BOOL CKitToolBar::s_bMenuShadows = TRUE;
CSize CKitToolBar::s_sizeMenuImage(16, 15);
COLORREF CKitToolBar::s_clrHotText = COLORREF(-1);
CSize CKitToolBar::s_sizeButton(23, 22);
CSize CKitToolBar::s_sizeImage(16, 15);
BOOL CKitToolBar::s_bLargeIcons = FALSE;
CKitImageStrip CKitToolBar::s_Strips[CKitToolBar::ImageKinds];
CKitImageStrip& CKitToolBar::s_Images = CKitToolBar::s_Strips[CKitToolBar::ImagesMain];
std::map<UINT, int> CKitToolBar::s_CommandImages;
BOOL CKitToolBar::s_bKeepOriginalItems = TRUE;
HHOOK CKitToolBar::s_hookMouse = nullptr;
BOOL CKitToolBar::s_bShowTooltips = TRUE;
BOOL CKitToolBar::s_bShowShortcutKeys = TRUE;
int CKitToolBar::s_nMenuAnimation = 0;
BOOL CKitToolBar::s_bRecentlyUsedMenus = TRUE;
BOOL CKitToolBar::s_bShowAllMenusAfterDelay = TRUE;
CKitToolBar* CKitToolBar::s_pLastHookedToolbar = nullptr;

CObList& CKitToolBar::GetAllToolbars()
{
    static CObList list;
    return list;
}

COLORREF CKitToolBar::GetHotTextColor()
{
    return s_clrHotText == COLORREF(-1) ? GetSysColor(COLOR_BTNTEXT) : s_clrHotText;
}

void CKitToolBar::SetHotTextColor(COLORREF clr) { s_clrHotText = clr; }

void CKitToolBar::ReleaseSharedResources()
{
    for (CKitImageStrip& strip : s_Strips)
        strip.Clear();
    s_CommandImages.clear();
    s_sizeButton = CSize(23, 22);
    s_sizeImage = CSize(16, 15);
    s_bLargeIcons = FALSE;
}

int CKitToolBar::GetDefaultImage(UINT nID)
{
    const auto it = s_CommandImages.find(nID);
    return it == s_CommandImages.end() ? -1 : it->second;
}

namespace {

// The image sizes of a set of strips: the image size for the main, cold
// and disabled kinds and the menu images, twice it for the large sets.
void SizeStrips(CKitImageStrip* pStrips, SIZE sizeImage)
{
    const CSize sizeLarge(sizeImage.cx * 2, sizeImage.cy * 2);
    for (int i = 0; i < CKitToolBar::ImageKinds; ++i) {
        const BOOL bLarge = i == CKitToolBar::ImagesLargeCold || i == CKitToolBar::ImagesLarge ||
                            i == CKitToolBar::ImagesLargeDisabled;
        pStrips[i].SetImageSize(bLarge ? sizeLarge : CSize(sizeImage));
    }
}

// Images [from, to) of a strip copied to the end of another, scaled to its
// image size.
BOOL CopyImages(const CKitImageStrip& from, int iFirst, int iEnd, CKitImageStrip& to)
{
    const CSize sizeFrom = from.GetImageSize();
    const CSize sizeTo = to.GetImageSize();
    const int n = iEnd - iFirst;
    if (n <= 0)
        return TRUE;
    if (!from.GetImageWell() || iEnd > from.GetCount())
        return FALSE;
    HDC hScreen = ::GetDC(nullptr);
    HBITMAP hbmp = ::CreateCompatibleBitmap(hScreen, sizeTo.cx * n, sizeTo.cy);
    HDC hSrc = ::CreateCompatibleDC(hScreen);
    HDC hDst = ::CreateCompatibleDC(hScreen);
    ::ReleaseDC(nullptr, hScreen);
    BOOL bOk = FALSE;
    if (hbmp && hSrc && hDst) {
        HGDIOBJ hOldSrc = ::SelectObject(hSrc, from.GetImageWell());
        HGDIOBJ hOldDst = ::SelectObject(hDst, hbmp);
        bOk = ::StretchBlt(hDst, 0, 0, sizeTo.cx * n, sizeTo.cy, hSrc, sizeFrom.cx * iFirst, 0, sizeFrom.cx * n,
                           sizeFrom.cy, SRCCOPY);
        ::SelectObject(hSrc, hOldSrc);
        ::SelectObject(hDst, hOldDst);
        bOk = bOk && to.AddImage(hbmp) >= 0;
    }
    if (hSrc)
        ::DeleteDC(hSrc);
    if (hDst)
        ::DeleteDC(hDst);
    if (hbmp)
        ::DeleteObject(hbmp);
    return bOk;
}

} // namespace

void CKitToolBar::SetSizes(SIZE sizeButton, SIZE sizeImage)
{
    s_sizeButton = sizeButton;
    s_sizeImage = sizeImage;
    SizeStrips(s_Strips, sizeImage);
    if (s_pUserImages)
        s_pUserImages->SetImageSize(sizeImage);
}

void CKitToolBar::SetLockedSizes(SIZE sizeButton, SIZE sizeImage)
{
    m_sizeButtonLocked = sizeButton;
    m_sizeImageLocked = sizeImage;
    SizeStrips(m_StripsLocked, sizeImage);
}

void CKitToolBar::SetLargeIcons(BOOL bLargeIcons)
{
    s_bLargeIcons = bLargeIcons;
    for (POSITION pos = GetAllToolbars().GetHeadPosition(); pos;) {
        auto* pBar = static_cast<CKitToolBar*>(GetAllToolbars().GetNext(pos));
        if (pBar->GetSafeHwnd())
            pBar->AdjustLayout();
    }
}

int CKitToolBar::GetCommandButtons(UINT uiCmd, CObList& listButtons)
{
    listButtons.RemoveAll();
    for (POSITION pos = GetAllToolbars().GetHeadPosition(); pos;) {
        auto* pBar = static_cast<CKitToolBar*>(GetAllToolbars().GetNext(pos));
        if (!pBar->GetSafeHwnd())
            continue;
        for (POSITION p = pBar->m_Buttons.GetHeadPosition(); p;) {
            auto* pButton = static_cast<CKitToolbarButton*>(pBar->m_Buttons.GetNext(p));
            if (pButton->m_nID == uiCmd)
                listButtons.AddTail(pButton);
        }
    }
    return int(listButtons.GetCount());
}

BOOL CKitToolBar::SetMouseHook(BOOL bSet)
{
    if (bSet) {
        if (!s_hookMouse)
            s_hookMouse = ::SetWindowsHookEx(WH_MOUSE, ToolBarMouseProc, nullptr, ::GetCurrentThreadId());
        return s_hookMouse != nullptr;
    }
    if (s_hookMouse)
        ::UnhookWindowsHookEx(s_hookMouse);
    s_hookMouse = nullptr;
    s_pLastHookedToolbar = nullptr;
    for (POSITION pos = GetAllToolbars().GetHeadPosition(); pos;) {
        auto* pBar = static_cast<CKitToolBar*>(GetAllToolbars().GetNext(pos));
        if (pBar->GetSafeHwnd())
            pBar->OnCancelMode();
    }
    return TRUE;
}

LRESULT CALLBACK CKitToolBar::ToolBarMouseProc(int nCode, WPARAM wParam, LPARAM lParam)
{
    if (nCode == HC_ACTION && wParam == WM_MOUSEMOVE) {
        const auto* pHook = reinterpret_cast<const MOUSEHOOKSTRUCT*>(lParam);
        CKitToolBar* pBar = nullptr;
        if (HWND hwnd = ::WindowFromPoint(pHook->pt))
            pBar = DYNAMIC_DOWNCAST(CKitToolBar, CWnd::FromHandlePermanent(hwnd));
        if (pBar) {
            CPoint pt = pHook->pt;
            pBar->ScreenToClient(&pt);
            pBar->OnMouseMove(0, pt);
        }
        if (s_pLastHookedToolbar && s_pLastHookedToolbar != pBar && GetAllToolbars().Find(s_pLastHookedToolbar)) {
            CKitToolBar* pLast = s_pLastHookedToolbar;
            pLast->m_bLeaveTracking = FALSE;
            if (pLast->m_iHighlighted >= 0) {
                const int i = pLast->m_iHighlighted;
                pLast->m_iHot = -1;
                pLast->SetHot(-1);
                pLast->InvalidateButton(i);
                pLast->UpdateWindow();
            }
        }
        s_pLastHookedToolbar = pBar;
    }
    // The hooks installed before this one see every message too.
    return ::CallNextHookEx(s_hookMouse, nCode, wParam, lParam);
}

// -- construction --------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CKitToolBar, CControlBar)
    ON_WM_CREATE()
    ON_WM_DESTROY()
    ON_WM_SIZE()
    ON_WM_MOUSEMOVE()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
    ON_WM_CANCELMODE()
    ON_WM_ERASEBKGND()
    ON_WM_NCCALCSIZE()
    ON_WM_NCPAINT()
    ON_MESSAGE(WM_MOUSELEAVE, OnMouseLeave)
    ON_WM_CONTEXTMENU()
    ON_WM_SETFOCUS()
    ON_WM_KILLFOCUS()
    ON_WM_WINDOWPOSCHANGED()
    ON_WM_SETCURSOR()
    ON_WM_CTLCOLOR()
    ON_COMMAND(ID_KIT_TOOLBAR_RESET, OnToolbarReset)
    ON_COMMAND(ID_KIT_TOOLBAR_COPY_IMAGE, OnToolbarCopyImage)
    ON_COMMAND(ID_KIT_TOOLBAR_DELETE, OnToolbarDelete)
    ON_COMMAND(ID_KIT_TOOLBAR_APPEARANCE, OnToolbarAppearance)
    ON_COMMAND(ID_KIT_TOOLBAR_IMAGE, OnToolbarImage)
    ON_COMMAND(ID_KIT_TOOLBAR_TEXT, OnToolbarText)
    ON_COMMAND(ID_KIT_TOOLBAR_IMAGE_AND_TEXT, OnToolbarImageAndText)
    ON_COMMAND(ID_KIT_TOOLBAR_START_GROUP, OnToolbarStartGroup)
    ON_COMMAND(ID_KIT_TOOLBAR_NEW_MENU, OnToolbarNewMenu)
    ON_MESSAGE(TB_BUTTONCOUNT, OnButtonCount)
    ON_MESSAGE(TB_GETITEMRECT, OnGetItemRect)
    ON_MESSAGE(TB_GETBUTTONTEXT, OnGetButtonText)
END_MESSAGE_MAP()

CKitToolBar::CKitToolBar() { GetAllToolbars().AddTail(this); }

CKitToolBar::~CKitToolBar()
{
    if (s_pLastHookedToolbar == this)
        s_pLastHookedToolbar = nullptr;
    if (s_pSelToolbar == this)
        s_pSelToolbar = nullptr;
    while (!m_Buttons.IsEmpty())
        delete m_Buttons.RemoveHead();
    while (!m_OrigButtons.IsEmpty())
        delete m_OrigButtons.RemoveHead();
    if (POSITION pos = GetAllToolbars().Find(this))
        GetAllToolbars().RemoveAt(pos);
}

BOOL CKitToolBar::Create(CWnd* pParentWnd, DWORD dwStyle, UINT nID)
{
    return CreateEx(pParentWnd, TBSTYLE_FLAT, dwStyle, CRect(1, 1, 1, 1), nID);
}

BOOL CKitToolBar::CreateEx(CWnd* pParentWnd, DWORD dwCtrlStyle, DWORD dwStyle, CRect rcBorders, UINT nID)
{
    m_cxLeftBorder = rcBorders.left < 1 ? 1 : rcBorders.left;
    m_cyTopBorder = rcBorders.top < 1 ? 1 : rcBorders.top;
    m_cxRightBorder = rcBorders.right;
    m_cyBottomBorder = rcBorders.bottom;

    m_dwStyle = (dwStyle | CBRS_GRIPPER) & CBRS_ALL;
    if (nID == AFX_IDW_TOOLBAR)
        m_dwStyle |= CBRS_HIDE_INPLACE;
    // The gripper strip and its gap before the first button.
    m_cxLeftBorder += kGripperRoom;
    const DWORD dwWndStyle = (dwStyle & ~kDroppedStyleBits) | dwCtrlStyle | kControlStyleBits;

    const CString cls = AfxRegisterWndClass(CS_DBLCLKS, ::LoadCursor(nullptr, IDC_ARROW),
                                            HBRUSH(COLOR_BTNFACE + 1), nullptr);
    return CWnd::Create(cls, nullptr, dwWndStyle, CRect(0, 0, 0, 0), pParentWnd, nID);
}

int CKitToolBar::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CControlBar::OnCreate(lpCreateStruct) == -1)
        return -1;
    if (!GetAllToolbars().Find(this))
        GetAllToolbars().AddTail(this);
    // Buttons dragged while customising drop here.
    m_DropTarget.Register(this);
    return 0;
}

void CKitToolBar::OnDestroy()
{
    m_DropTarget.Revoke();
    if (m_penDrag.GetSafeHandle())
        m_penDrag.DeleteObject();
    CControlBar::OnDestroy();
    if (s_pSelToolbar == this)
        s_pSelToolbar = nullptr;
}

// -- loading -----------------------------------------------------------------------

BOOL CKitToolBar::LoadBitmap(UINT uiResID, UINT uiColdResID, UINT uiMenuResID, BOOL bLocked, UINT uiDisabledResID,
                             UINT uiMenuDisabledResID)
{
    CKitToolBarBitmapIds params;
    params.ids[0] = uiColdResID;
    params.ids[1] = uiResID;
    params.ids[2] = uiDisabledResID;
    params.ids[6] = uiMenuResID;
    params.ids[7] = uiMenuDisabledResID;
    return LoadBitmapEx(params, bLocked);
}

BOOL CKitToolBar::LoadToolBar(UINT uiResID, UINT uiColdResID, UINT uiMenuResID, BOOL bLocked, UINT uiDisabledResID,
                              UINT uiMenuDisabledResID, UINT uiHotResID)
{
    CKitToolBarBitmapIds params;
    params.ids[0] = uiColdResID;
    params.ids[1] = uiHotResID;
    params.ids[2] = uiDisabledResID;
    params.ids[6] = uiMenuResID;
    params.ids[7] = uiMenuDisabledResID;
    return LoadToolBarEx(uiResID, params, bLocked);
}

BOOL CKitToolBar::LoadBitmapEx(const CKitToolBarBitmapIds& params, BOOL bLocked)
{
    m_bLocked = bLocked;
    // Each bitmap joins the strip of its kind, appended to the images the
    // shared strips hold already; a locked bar's strips hold its own only.
    // The main bitmap comes first: the bar's first image is where it starts.
    static const ImageKind kSharedOrder[] = {ImagesMain,     ImagesCold,        ImagesMenu,        ImagesDisabled,
                                             ImagesMenuDisabled, ImagesLarge, ImagesLargeCold, ImagesLargeDisabled};
    static const ImageKind kLockedOrder[] = {ImagesMain,      ImagesCold, ImagesDisabled, ImagesLarge, ImagesLargeCold,
                                             ImagesLargeDisabled, ImagesMenu, ImagesMenuDisabled};
    for (const ImageKind kind : m_bLocked ? kLockedOrder : kSharedOrder) {
        const UINT uiResID = params.ids[kind];
        if (!uiResID)
            continue;
        CKitImageStrip& strip = GetStrip(kind);
        const HINSTANCE hinst = HINSTANCE(FindResourceModule(nullptr, MAKEINTRESOURCE(uiResID), RT_BITMAP));
        if (!hinst)
            return FALSE;
        // The shared strips number their images as the main one does: the
        // images of bars that brought none of this kind are their main
        // images, so that an image index means the same in every strip.
        if (!m_bLocked && kind != ImagesMain && strip.GetResourceOffset(uiResID) < 0 &&
            !CopyImages(s_Images, strip.GetCount(), m_iImagesOffset, strip))
            return FALSE;
        if (!strip.Load(uiResID, hinst, !m_bLocked))
            return FALSE;
        // A bitmap another bar loaded before keeps the place it has.
        if (kind == ImagesMain && !m_bLocked)
            m_iImagesOffset = strip.GetResourceOffset(uiResID);
    }
    return TRUE;
}

BOOL CKitToolBar::LoadToolBarEx(UINT uiToolbarResID, const CKitToolBarBitmapIds& paramsIn, BOOL bLocked)
{
    // The resource: version, image width, image height, item count, then
    // the items' command ids (0: separator), all 16-bit words.
    const HMODULE hinst = FindResourceModule(nullptr, MAKEINTRESOURCE(uiToolbarResID), RT_TOOLBAR);
    HRSRC hrsrc = hinst ? FindResource(hinst, MAKEINTRESOURCE(uiToolbarResID), RT_TOOLBAR) : nullptr;
    HGLOBAL hglb = hrsrc ? LoadResource(hinst, hrsrc) : nullptr;
    const auto* pData = hglb ? static_cast<const BYTE*>(LockResource(hglb)) : nullptr;
    const DWORD cb = hrsrc ? SizeofResource(hinst, hrsrc) : 0;
    if (!pData || cb < 8)
        return FALSE;
    auto word = [pData](int i) { return WORD(pData[2 * i] | (pData[2 * i + 1] << 8)); };
    const int nWidth = word(1);
    const int nHeight = word(2);
    const int nCount = word(3);
    if (cb < DWORD(8 + 2 * nCount))
        return FALSE;

    m_bLocked = bLocked;
    if (m_bLocked)
        SetLockedSizes(CSize(nWidth + 6, nHeight + 6), CSize(nWidth, nHeight));
    else
        SetSizes(CSize(nWidth + 6, nHeight + 6), CSize(nWidth, nHeight));

    CKitToolBarBitmapIds params = paramsIn;
    if (params.ids[1] == 0)
        params.ids[1] = uiToolbarResID;
    // A bar whose bitmap cannot be loaded reports the failure: a toolbar
    // without its images is not a success the caller should build on.
    if (m_uiOriginalResID == 0 && !LoadBitmapEx(params, bLocked))
        return FALSE;

    std::vector<UINT> items(static_cast<size_t>(nCount));
    int iImage = m_iImagesOffset;
    for (int i = 0; i < nCount; ++i) {
        items[size_t(i)] = word(4 + i);
        if (items[size_t(i)] != 0 && !m_bLocked)
            s_CommandImages[items[size_t(i)]] = iImage++;
    }
    m_uiOriginalResID = uiToolbarResID;
    const BOOL bOk = SetButtons(items.data(), nCount, TRUE);
    if (!bOk)
        m_uiOriginalResID = 0;
    return bOk;
}

BOOL CKitToolBar::SetButtons(const UINT* lpIDArray, int nIDCount, BOOL bRemapImages)
{
    std::unique_ptr<CCustomizeButton> chevron;
    if (m_pCustomizeBtn) {
        chevron = std::make_unique<CCustomizeButton>();
        chevron->CopyFrom(*m_pCustomizeBtn);
    }
    RemoveAllButtons();
    while (!m_OrigButtons.IsEmpty())
        delete m_OrigButtons.RemoveHead();
    if (lpIDArray) {
        int iImage = m_iImagesOffset;
        for (int i = 0; i < nIDCount; ++i) {
            const UINT id = lpIDArray[i];
            auto* pOrig = new CKitToolbarButton;
            pOrig->m_nID = id;
            if (id == 0)
                pOrig->m_nStyle = TBBS_SEPARATOR;
            m_OrigButtons.AddTail(pOrig);
            if (id == 0) {
                InsertSeparator();
                continue;
            }
            if (!bRemapImages) {
                const int iDefault = GetDefaultImage(id);
                if (iDefault >= 0)
                    InsertButton(new CKitToolbarButton(id, iDefault, nullptr, FALSE, m_bLocked));
            } else if (InsertButton(new CKitToolbarButton(id, iImage, nullptr, FALSE, m_bLocked)) >= 0 &&
                       !m_bLocked) {
                s_CommandImages[id] = iImage;
            }
            ++iImage;
        }
    }
    if (chevron) {
        m_pCustomizeBtn = chevron.release();
        m_Buttons.AddTail(m_pCustomizeBtn);
        m_pCustomizeBtn->OnChangeParentWnd(this);
    }
    if (GetSafeHwnd()) {
        AdjustLayout();
        // The frame puts back what it keeps in a bar rebuilt from its resource.
        CWnd* pTarget = m_pDockSite ? static_cast<CWnd*>(m_pDockSite) : GetParent();
        if (pTarget)
            pTarget->SendMessage(KITTOOLBAR_RESETTOOLBAR, m_uiOriginalResID, 0);
    }
    return TRUE;
}

// -- the button list ---------------------------------------------------------------

CKitToolbarButton* CKitToolBar::GetButtonAt(int iIndex) const
{
    if (iIndex < 0 || iIndex >= GetButtonCount())
        return nullptr;
    POSITION pos = m_Buttons.FindIndex(iIndex);
    return pos ? static_cast<CKitToolbarButton*>(m_Buttons.GetAt(pos)) : nullptr;
}

int CKitToolBar::CommandToIndex(UINT nID, int iIndexFirst) const
{
    int i = 0;
    for (POSITION pos = m_Buttons.GetHeadPosition(); pos; ++i) {
        auto* pButton = static_cast<CKitToolbarButton*>(m_Buttons.GetNext(pos));
        if (i >= iIndexFirst && pButton->m_nID == nID)
            return i;
    }
    return -1;
}

int CKitToolBar::InsertButton(CKitToolbarButton* pButton, int iInsertAt)
{
    if (!pButton)
        return -1;
    const int nCount = GetButtonCount();
    if ((iInsertAt == -1 || iInsertAt == nCount) && m_pCustomizeBtn) {
        // Before the chevron, which stays last.
        iInsertAt = nCount - 1;
        m_Buttons.InsertBefore(m_Buttons.FindIndex(iInsertAt), pButton);
    } else if (iInsertAt == -1 || iInsertAt == nCount) {
        m_Buttons.AddTail(pButton);
        iInsertAt = nCount;
    } else if (iInsertAt < 0 || iInsertAt > nCount) {
        return -1;
    } else {
        m_Buttons.InsertBefore(m_Buttons.FindIndex(iInsertAt), pButton);
    }
    pButton->OnChangeParentWnd(this);
    RebuildAccelerationKeys();
    return iInsertAt;
}

int CKitToolBar::InsertButton(const CKitToolbarButton& button, int iInsertAt)
{
    CObject* pObject = button.GetRuntimeClass()->CreateObject();
    auto* pButton = DYNAMIC_DOWNCAST(CKitToolbarButton, pObject);
    if (!pButton) {
        delete pObject;
        return -1;
    }
    pButton->CopyFrom(button);
    const int i = InsertButton(pButton, iInsertAt);
    if (i < 0)
        delete pButton;
    return i;
}

int CKitToolBar::InsertSeparator(int iInsertAt)
{
    if (m_Buttons.IsEmpty() || iInsertAt == 0)
        return -1;
    auto* pButton = new CKitToolbarButton;
    pButton->m_nStyle = TBBS_SEPARATOR;
    pButton->m_iImage = 0;
    const int i = InsertButton(pButton, iInsertAt);
    if (i < 0)
        delete pButton;
    return i;
}

BOOL CKitToolBar::RemoveButtonAt(int iIndex)
{
    POSITION pos = iIndex >= 0 ? m_Buttons.FindIndex(iIndex) : nullptr;
    if (!pos)
        return FALSE;
    auto* pButton = static_cast<CKitToolbarButton*>(m_Buttons.GetAt(pos));
    if (pButton == m_pCustomizeBtn)
        return FALSE;
    m_Buttons.RemoveAt(pos);
    pButton->OnCancelMode();
    delete pButton;

    auto follow = [iIndex](int& i) {
        if (i == iIndex)
            i = -1;
        else if (i > iIndex)
            --i;
    };
    const int iHotBefore = m_iHighlighted;
    follow(m_iButtonCapture);
    follow(m_iHighlighted);
    follow(m_iSelected);
    if (m_iHighlighted != iHotBefore)
        m_iHot = m_iHighlighted;

    // No separator at the end (before the chevron), none two in a row.
    for (;;) {
        const int iLast = GetButtonCount() - (m_pCustomizeBtn ? 2 : 1);
        CKitToolbarButton* pLast = GetButtonAt(iLast);
        if (!pLast || !pLast->IsSeparator())
            break;
        POSITION p = m_Buttons.FindIndex(iLast);
        delete m_Buttons.GetAt(p);
        m_Buttons.RemoveAt(p);
    }
    if (iIndex > 0 && iIndex < GetButtonCount() && GetButtonAt(iIndex - 1)->IsSeparator() &&
        GetButtonAt(iIndex)->IsSeparator()) {
        POSITION p = m_Buttons.FindIndex(iIndex);
        delete m_Buttons.GetAt(p);
        m_Buttons.RemoveAt(p);
    }
    RebuildAccelerationKeys();
    return TRUE;
}

void CKitToolBar::RemoveAllButtons()
{
    while (!m_Buttons.IsEmpty()) {
        auto* pButton = static_cast<CKitToolbarButton*>(m_Buttons.RemoveHead());
        pButton->OnCancelMode();
        delete pButton;
    }
    m_iButtonCapture = m_iHighlighted = m_iHot = -1;
    m_pCustomizeBtn = nullptr;
    m_AcellKeys.clear();
}

BOOL CKitToolBar::SetCustomizeButton(BOOL bSet, int iCustomizeCmdId, const CString& strCustomizeText)
{
    if (!bSet) {
        // Only a chevron leaves: a bar without one keeps its last button.
        if (!m_pCustomizeBtn)
            return FALSE;
        m_Buttons.RemoveTail();
        delete m_pCustomizeBtn;
        m_pCustomizeBtn = nullptr;
        AdjustLayout();
        return TRUE;
    }
    if (m_pCustomizeBtn) {
        m_pCustomizeBtn->SetCustomizeCmdId(iCustomizeCmdId);
        m_pCustomizeBtn->SetCustomizeText(strCustomizeText);
        AdjustLayout();
        return TRUE;
    }
    auto* pChevron = new CCustomizeButton(iCustomizeCmdId, strCustomizeText);
    m_Buttons.AddTail(pChevron);
    pChevron->OnChangeParentWnd(this);
    m_pCustomizeBtn = pChevron;
    AdjustLayout();
    return TRUE;
}

void CKitToolBar::RebuildAccelerationKeys()
{
    m_AcellKeys.clear();
    for (POSITION pos = m_Buttons.GetHeadPosition(); pos;) {
        auto* pButton = static_cast<CKitToolbarButton*>(m_Buttons.GetNext(pos));
        if (pButton->IsSeparator() || !pButton->m_bText)
            continue;
        if (const TCHAR c = pButton->GetMnemonic())
            m_AcellKeys[c] = pButton;
    }
}

CRect CKitToolBar::GetItemRect(int iIndex) const
{
    const CKitToolbarButton* pButton = GetButtonAt(iIndex);
    return pButton ? pButton->Rect() : CRect(0, 0, 0, 0);
}

void CKitToolBar::SetButtonStyle(int iIndex, UINT nStyle)
{
    CKitToolbarButton* pButton = GetButtonAt(iIndex);
    if (!pButton)
        return;
    if (nStyle & TBBS_DISABLED)
        nStyle &= ~TBBS_PRESSED;
    if (pButton->m_nStyle == nStyle)
        return;
    pButton->m_nStyle = nStyle;
    // Buttons with a window of their own enable it with the style.
    if (auto* pCombo = DYNAMIC_DOWNCAST(CKitToolbarComboBoxButton, pButton))
        pCombo->SetStyle(nStyle);
    else if (auto* pEdit = DYNAMIC_DOWNCAST(CKitToolbarEditBoxButton, pButton))
        pEdit->SetStyle(nStyle);
    InvalidateButton(iIndex);
}

CKitToolbarButton* CKitToolBar::FindWindowButton(HWND hwnd) const
{
    if (!hwnd)
        return nullptr;
    for (POSITION pos = m_Buttons.GetHeadPosition(); pos;) {
        auto* pButton = static_cast<CKitToolbarButton*>(m_Buttons.GetNext(pos));
        if (auto* pCombo = DYNAMIC_DOWNCAST(CKitToolbarComboBoxButton, pButton); pCombo && pCombo->IsOwnerOf(hwnd))
            return pButton;
        if (auto* pEdit = DYNAMIC_DOWNCAST(CKitToolbarEditBoxButton, pButton); pEdit && pEdit->IsOwnerOf(hwnd))
            return pButton;
    }
    return nullptr;
}

BOOL CKitToolBar::OnCommand(WPARAM wParam, LPARAM lParam)
{
    CKitToolbarButton* pButton = FindWindowButton(reinterpret_cast<HWND>(lParam));
    if (!pButton)
        return CControlBar::OnCommand(wParam, lParam);
    const int code = HIWORD(wParam);
    BOOL bPass = FALSE;
    if (auto* pCombo = DYNAMIC_DOWNCAST(CKitToolbarComboBoxButton, pButton))
        bPass = pCombo->NotifyCommand(code);
    else if (auto* pEdit = DYNAMIC_DOWNCAST(CKitToolbarEditBoxButton, pButton))
        bPass = pEdit->NotifyCommand(code);
    if (bPass)
        if (CWnd* pTarget = GetCommandTarget())
            pTarget->SendMessage(WM_COMMAND, wParam, lParam);
    return TRUE;
}

int CKitToolBar::HitTest(CPoint point)
{
    int i = 0;
    for (POSITION pos = m_Buttons.GetHeadPosition(); pos; ++i) {
        auto* pButton = static_cast<CKitToolbarButton*>(m_Buttons.GetNext(pos));
        if (!pButton->IsHidden() && !pButton->IsSeparator() && pButton->Rect().PtInRect(point))
            return i;
    }
    return -1;
}

// -- sizes ---------------------------------------------------------------------------

CSize CKitToolBar::GetButtonSizeInForce() const
{
    CSize size = m_bLocked ? m_sizeButtonLocked : s_sizeButton;
    if (s_bLargeIcons && m_bLargeIconsAreEnbaled && !m_bMenuMode)
        size = CSize(size.cx * 2, size.cy * 2);
    if (!m_bMenuMode && AllowButtonExtraSize())
        size += CKitVisualManager::GetActiveManager()->GetButtonExtraBorder();
    return size;
}

int CKitToolBar::GetRowHeight() const { return m_bTallRows ? m_nTallRowHeight : GetButtonSizeInForce().cy; }

BOOL CKitToolBar::LoadButtonText(CKitToolbarButton* pButton)
{
    if (!pButton || pButton->m_nID == 0 || pButton->m_nID == UINT(-1))
        return FALSE;
    CString str;
    if (!str.LoadString(pButton->m_nID))
        return FALSE;
    const int i = str.Find('\n');
    if (i < 0 || i + 1 >= str.GetLength())
        return FALSE;
    CString name = str.Mid(i + 1);
    const int j = name.Find('\n');
    if (j >= 0)
        name = name.Left(j);
    pButton->m_strText = name;
    return TRUE;
}

int CKitToolBar::CalcMaxButtonHeight()
{
    m_bTallRows = FALSE;
    if (!m_bTextLabels || !(IsHorizontal() || IsFloating()) || !GetSafeHwnd())
        return 0;
    CClientDC dc(this);
    CFont* pOldFont = dc.SelectObject(&kitShared.fontMenuHorz());
    const CSize sizeButton = GetButtonSizeInForce();
    int nMax = 0;
    for (POSITION pos = m_Buttons.GetHeadPosition(); pos;) {
        auto* pButton = static_cast<CKitToolbarButton*>(m_Buttons.GetNext(pos));
        if (!pButton->m_bTextBelow)
            continue;
        if (pButton->m_strText.IsEmpty())
            LoadButtonText(pButton);
        nMax = std::max(nMax, int(pButton->OnCalculateSize(&dc, sizeButton, TRUE).cy));
    }
    dc.SelectObject(pOldFont);
    m_bTallRows = nMax > sizeButton.cy;
    m_nTallRowHeight = nMax;
    return nMax;
}
int CKitToolBar::GetColumnWidth() const { return GetButtonSizeInForce().cx; }

CKitImageStrip& CKitToolBar::GetStrip(ImageKind kind) { return m_bLocked ? m_StripsLocked[kind] : s_Strips[kind]; }

CKitImageStrip& CKitToolBar::GetDrawStrip(ImageKind kind)
{
    if (s_bLargeIcons && m_bLargeIconsAreEnbaled && !IsMenuMode()) {
        const ImageKind large = kind == ImagesMain       ? ImagesLarge
                                : kind == ImagesCold     ? ImagesLargeCold
                                : kind == ImagesDisabled ? ImagesLargeDisabled
                                                         : kind;
        if (GetStrip(large).GetCount() > 0)
            return GetStrip(large);
    }
    return GetStrip(kind);
}

CKitImageStrip* CKitToolBar::GetImages() { return &GetDrawStrip(ImagesMain); }

// -- layout ----------------------------------------------------------------------------

int CKitToolBar::WrapToolBar(int nWidth, int nHeight)
{
    if (IsFloating())
        nHeight = 32767;
    const BOOL bHorz = IsHorizontal() || IsFloating();
    CClientDC dc(this);
    CFont* pOldFont = dc.SelectObject(&kitShared.fontMenuHorz());
    const CSize sizeDefault(GetColumnWidth(), GetRowHeight());
    if (m_pCustomizeBtn && !IsFloating() && IsHorizontal())
        nWidth -= m_pCustomizeBtn->OnCalculateSize(&dc, sizeDefault, TRUE).cx;
    int x = 0;
    int y = 0;
    int nRows = 1;
    CKitToolbarButton* pPrev = nullptr;
    for (POSITION pos = m_Buttons.GetHeadPosition(); pos;) {
        auto* pButton = static_cast<CKitToolbarButton*>(m_Buttons.GetNext(pos));
        if (pButton == m_pCustomizeBtn && !IsFloating())
            break;
        pButton->m_bWrap = FALSE;
        CSize size = pButton->OnCalculateSize(&dc, sizeDefault, bHorz);
        if (pButton->IsSeparator() && x == 0)
            size = CSize(0, 0);
        if (x + size.cx > nWidth && y + size.cy < nHeight && !pButton->IsSeparator() && pPrev) {
            pPrev->m_bWrap = TRUE;
            y += size.cy + kRowGap;
            x = 0;
            ++nRows;
        }
        x += size.cx;
        pPrev = pButton;
    }
    dc.SelectObject(pOldFont);
    return nRows;
}

void CKitToolBar::SizeToolBar(int nLength, BOOL bVert)
{
    if (!bVert) {
        const int nMin = WrapToolBar(0);
        const int nTarget = WrapToolBar(nLength);
        if (nMin != nTarget && nLength > 0) {
            int lo = 0;
            int hi = nLength;
            while (lo < hi) {
                const int mid = (lo + hi) / 2;
                if (WrapToolBar(mid) > nTarget)
                    lo = mid + 1;
                else
                    hi = mid;
            }
            WrapToolBar(lo);
        }
        return;
    }
    int nWidth = 32767;
    WrapToolBar(nWidth, 32767);
    CSize size = CalcSize(FALSE);
    nWidth = size.cx;
    while (size.cy > nLength && nWidth < 32767) {
        nWidth += GetColumnWidth();
        WrapToolBar(nWidth, 32767);
        const CSize next = CalcSize(FALSE);
        if (next == size)
            break;
        size = next;
    }
    WrapToolBar(nWidth, 32767);
}

CSize CKitToolBar::CalcSize(BOOL bVertDock)
{
    const CSize sizeDefault(GetColumnWidth(), GetRowHeight());
    if (m_Buttons.IsEmpty())
        return sizeDefault;
    CClientDC dc(this);
    CFont* pOldFont = dc.SelectObject(bVertDock ? &kitShared.fontMenuVert() : &kitShared.fontMenuHorz());
    CSize total(0, 0);
    int x = 0;
    int y = 0;
    int rowHeight = 0;
    BOOL bRowStart = TRUE;
    for (POSITION pos = m_Buttons.GetHeadPosition(); pos;) {
        auto* pButton = static_cast<CKitToolbarButton*>(m_Buttons.GetNext(pos));
        if (pButton == m_pCustomizeBtn && IsFloating())
            break;
        CSize size = pButton->OnCalculateSize(&dc, sizeDefault, !bVertDock);
        if (m_bTallRows && !bVertDock)
            size.cy = m_nTallRowHeight;
        if (bVertDock) {
            total.cx = std::max(total.cx, size.cx);
            total.cy += size.cy;
            continue;
        }
        if (pButton->IsSeparator() && (bRowStart || pButton->m_bWrap))
            size = CSize(bRowStart ? 0 : size.cx, 0);
        x += size.cx;
        rowHeight = std::max(rowHeight, int(size.cy));
        total.cx = std::max(total.cx, LONG(x));
        total.cy = std::max(total.cy, LONG(y + rowHeight));
        bRowStart = FALSE;
        if (pButton->m_bWrap) {
            x = 0;
            y += GetRowHeight() + kRowGap;
            rowHeight = 0;
            bRowStart = TRUE;
        }
    }
    dc.SelectObject(pOldFont);
    // The buttons are placed from one pixel in (AdjustLocations): a bar as
    // long as its buttons would push the last one past its edge.
    (bVertDock ? total.cy : total.cx) += kLeadingGap;
    return total;
}

CSize CKitToolBar::CalcLayout(DWORD dwMode, int nLength)
{
    const BOOL bHorz = (dwMode & LM_HORZ) != 0;
    if (m_pCustomizeBtn)
        m_pCustomizeBtn->SetEmpty(FALSE);
    CalcMaxButtonHeight();
    if (m_dwStyle & CBRS_SIZE_FIXED) {
        // keeps its wrapping
    } else if (m_dwStyle & CBRS_SIZE_DYNAMIC) {
        if (dwMode & LM_MRUWIDTH)
            SizeToolBar(m_nMRUWidth);
        else if (dwMode & LM_HORZDOCK)
            WrapToolBar(32767);
        else if (dwMode & LM_VERTDOCK)
            WrapToolBar(0);
        else if (nLength == -1 && IsFloating())
            SizeToolBar(m_nMRUWidth);
        else if (nLength == -1)
            WrapToolBar(bHorz ? 32767 : 0);
        else {
            CRect inside(0, 0, 0, 0);
            CalcInsideRect(inside, bHorz);
            const BOOL bVert = (dwMode & LM_LENGTHY) != 0;
            SizeToolBar(nLength + (bVert ? inside.Height() : inside.Width()), bVert);
        }
    } else {
        WrapToolBar(bHorz ? 32767 : 0);
    }
    CSize size = CalcSize(!bHorz);
    // A docked bar with a chevron is never longer than its side of the
    // frame: what does not fit goes into the chevron (AdjustLocations).
    const int nRoom = m_pCustomizeBtn ? GetDockedRoom(bHorz) : 0;
    LONG& along = bHorz ? size.cx : size.cy;
    if (m_pCustomizeBtn && m_pCustomizeBtn->GetCustomizeCmdId() <= 0) {
        // A chevron with nothing to show gives its room to the buttons;
        // docked, whether it has something is known from the room.
        m_pCustomizeBtn->SetEmpty(TRUE);
        const CSize bare = CalcSize(!bHorz);
        const BOOL bFits = nRoom > 0 ? (bHorz ? bare.cx : bare.cy) <= nRoom
                                     : m_pCustomizeBtn->GetInvisibleButtons().IsEmpty();
        if (bFits)
            size = bare;
        else
            m_pCustomizeBtn->SetEmpty(FALSE);
    }
    if (nRoom > 0 && along > nRoom)
        along = nRoom;
    if ((dwMode & LM_COMMIT) && IsFloating() && (m_dwStyle & CBRS_SIZE_DYNAMIC) && bHorz)
        m_nMRUWidth = size.cx;
    CRect inside(0, 0, 0, 0);
    CalcInsideRect(inside, bHorz);
    size.cx -= inside.Width();
    size.cy -= inside.Height();
    const CSize fixed = CControlBar::CalcFixedLayout(dwMode & LM_STRETCH, bHorz);
    size.cx = std::max(size.cx, fixed.cx);
    size.cy = std::max(size.cy, fixed.cy);
    return size;
}

int CKitToolBar::GetDockedRoom(BOOL bHorz) const
{
    if (!m_pDockBar || !m_pDockBar->GetSafeHwnd() || IsFloating() || m_pDockBar->m_bFloating)
        return 0;
    // The room the frame's layout offers the dock bar, as the dock bar
    // takes it, less the dock bar's own margins along the side.
    CRect avail = m_pDockBar->m_rectLayout;
    if (avail.IsRectEmpty())
        if (CWnd* pParent = m_pDockBar->GetParent())
            pParent->GetClientRect(avail);
    CRect margins(0, 0, 0, 0);
    m_pDockBar->CalcInsideRect(margins, bHorz);
    const int nRoom = bHorz ? avail.Width() - (margins.left - margins.right)
                            : avail.Height() - (margins.top - margins.bottom);
    // The bar's own borders are added to the buttons' length by the caller.
    CRect inside(0, 0, 0, 0);
    CalcInsideRect(inside, bHorz);
    return std::max(0, int(nRoom + (bHorz ? inside.Width() : inside.Height())));
}

CSize CKitToolBar::CalcFixedLayout(BOOL bStretch, BOOL bHorz)
{
    DWORD dwMode = bStretch ? LM_STRETCH : 0;
    dwMode |= bHorz ? LM_HORZ : 0;
    return CalcLayout(dwMode);
}

CSize CKitToolBar::CalcDynamicLayout(int nLength, DWORD dwMode)
{
    if ((nLength == -1) && !(dwMode & LM_MRUWIDTH) && !(dwMode & LM_COMMIT) &&
        ((dwMode & LM_HORZDOCK) || (dwMode & LM_VERTDOCK)))
        return CalcFixedLayout(dwMode & LM_STRETCH, dwMode & LM_HORZDOCK);
    return CalcLayout(dwMode, nLength);
}

void CKitToolBar::AdjustLocations()
{
    if (m_Buttons.IsEmpty() || !GetSafeHwnd())
        return;
    const BOOL bHorz = IsHorizontal() || IsFloating();
    CRect rectClient;
    GetClientRect(rectClient);
    CClientDC dc(this);
    CFont* pOldFont = dc.SelectObject(bHorz ? &kitShared.fontMenuHorz() : &kitShared.fontMenuVert());
    const CSize sizeDefault(GetColumnWidth(), GetRowHeight());
    int x = rectClient.left + (bHorz ? kLeadingGap : 0);
    int y = rectClient.top + (bHorz ? 0 : kLeadingGap);

    // The chevron's room is kept at the end of a docked bar.
    const BOOL bChevron = m_pCustomizeBtn && !IsFloating() && !IsCustomizeMode();
    CSize sizeChevron(0, 0);
    BOOL bChevronWasEmpty = FALSE;
    if (bChevron) {
        m_pCustomizeBtn->GetInvisibleButtons().RemoveAll();
        bChevronWasEmpty = m_pCustomizeBtn->IsEmpty();
        m_pCustomizeBtn->SetEmpty(FALSE);
        sizeChevron = m_pCustomizeBtn->OnCalculateSize(&dc, sizeDefault, bHorz);
    }
    const int nLimit = bHorz ? rectClient.right : rectClient.bottom;
    BOOL bPrevSeparator = TRUE;  // a separator never starts a row
    for (POSITION pos = m_Buttons.GetHeadPosition(); pos;) {
        auto* pButton = static_cast<CKitToolbarButton*>(m_Buttons.GetNext(pos));
        if (pButton == m_pCustomizeBtn)
            continue;
        CSize size = pButton->OnCalculateSize(&dc, sizeDefault, bHorz);
        if (pButton->m_bTextBelow && bHorz)
            size.cy = GetRowHeight();
        BOOL bHide = FALSE;
        if (pButton->IsSeparator()) {
            if (bPrevSeparator) {
                size = CSize(0, 0);
                bHide = TRUE;
            }
            bPrevSeparator = TRUE;
        } else {
            bPrevSeparator = FALSE;
        }
        CRect rect = bHorz ? CRect(x, y, x + size.cx, y + size.cy)
                           : CRect(rectClient.left, y, rectClient.left + size.cx, y + size.cy);
        if (bChevron && !bHide) {
            // The button just before an empty chevron may use its room.
            const BOOL bLastBeforeChevron = pos && m_Buttons.GetAt(pos) == m_pCustomizeBtn;
            const int reserve = (bLastBeforeChevron && m_pCustomizeBtn->GetCustomizeCmdId() <= 0 &&
                                 m_pCustomizeBtn->GetInvisibleButtons().IsEmpty())
                                    ? 0
                                    : (bHorz ? sizeChevron.cx : sizeChevron.cy);
            if ((bHorz ? rect.right : rect.bottom) > nLimit - reserve) {
                bHide = TRUE;
                m_pCustomizeBtn->GetInvisibleButtons().AddTail(pButton);
                rect = CRect(0, 0, 0, 0);
                size = CSize(0, 0);
            }
        }
        pButton->Show(!bHide);
        if (rect != pButton->Rect()) {
            pButton->SetRect(rect);
            pButton->OnMove();
        }
        if (bHorz)
            x += size.cx;
        else
            y += size.cy;
        if (pButton->m_bWrap && bHorz) {
            x = rectClient.left + kLeadingGap;
            y += GetRowHeight() + kRowGap;
            bPrevSeparator = TRUE;
        }
    }
    if (m_pCustomizeBtn) {
        const BOOL bShow = bChevron && (m_pCustomizeBtn->GetCustomizeCmdId() > 0 ||
                                        !m_pCustomizeBtn->GetInvisibleButtons().IsEmpty());
        CRect rect(0, 0, 0, 0);
        if (bShow) {
            // The last place, within the room kept for it: it starts where the
            // buttons had to stop and leaves the bar's last pixel free.
            rect = bHorz ? CRect(rectClient.right - sizeChevron.cx, rectClient.top, rectClient.right - 1,
                                 rectClient.bottom)
                         : CRect(rectClient.left, rectClient.bottom - sizeChevron.cy, rectClient.right,
                                 rectClient.bottom - 1);
        } else {
            m_pCustomizeBtn->SetEmpty(bChevronWasEmpty);
        }
        m_pCustomizeBtn->Show(bShow);
        m_pCustomizeBtn->SetRect(rect);
    }
    dc.SelectObject(pOldFont);
}

void CKitToolBar::AdjustLayout()
{
    if (!GetSafeHwnd())
        return;
    const BOOL bHorz = IsHorizontal() || IsFloating();
    for (POSITION pos = m_Buttons.GetHeadPosition(); pos;) {
        auto* pButton = static_cast<CKitToolbarButton*>(m_Buttons.GetNext(pos));
        pButton->m_bTextBelow = !pButton->IsSeparator() && m_bTextLabels && bHorz;
    }
    CalcMaxButtonHeight();
    if (CFrameWnd* pFrame = GetParentFrame())
        pFrame->RecalcLayout();
    AdjustLocations();
    Invalidate();
}

void CKitToolBar::OnSize(UINT nType, int cx, int cy)
{
    CControlBar::OnSize(nType, cx, cy);
    if (IsCustomizeMode())
        EndStretch(FALSE);
    AdjustLocations();
    Invalidate();
}

void CKitToolBar::CalcInsideRect(CRect& rect, BOOL bHorz) const
{
    const int b = (m_dwStyle & CBRS_BORDER_3D) ? 2 : 1;
    rect.left += (m_dwStyle & CBRS_BORDER_LEFT) ? b : 0;
    rect.top += (m_dwStyle & CBRS_BORDER_TOP) ? b : 0;
    rect.right -= (m_dwStyle & CBRS_BORDER_RIGHT) ? b : 0;
    rect.bottom -= (m_dwStyle & CBRS_BORDER_BOTTOM) ? b : 0;
    if (bHorz) {
        rect.left += m_cxLeftBorder;
        rect.right -= m_cxRightBorder;
        rect.top += m_cyTopBorder;
        rect.bottom -= m_cyBottomBorder;
    } else {
        rect.left += m_cyTopBorder;
        rect.right -= m_cyBottomBorder;
        rect.top += m_cxLeftBorder;
        rect.bottom -= m_cxRightBorder;
    }
}

void CKitToolBar::OnNcCalcSize(BOOL, NCCALCSIZE_PARAMS* lpncsp)
{
    CRect rect(lpncsp->rgrc[0]);
    m_Impl.OnNcCalcSize(rect);
    lpncsp->rgrc[0] = rect;
}

void CKitToolBar::OnNcPaint() { m_Impl.OnNcPaint(); }

// -- painting ------------------------------------------------------------------------

BOOL CKitToolBar::OnEraseBkgnd(CDC*) { return TRUE; }

CKitImageStrip* CKitToolBar::ChooseButtonStrip(const CKitToolbarButton* pButton, BOOL bHighlighted, BOOL bDisabled,
                                               BOOL* pbDisabledStrip)
{
    // A strip serves the button when it holds the button's image.
    const int iImage = pButton->GetImage();
    auto holds = [iImage](CKitImageStrip& strip) { return strip.GetCount() > 0 && iImage < strip.GetCount(); };
    *pbDisabledStrip = FALSE;
    // A user image is in the user's own strip only (greyed as it is drawn):
    // never the standard image of the same index.
    if (pButton->m_bUserButton) {
        static CKitImageStrip noImages;
        return s_pUserImages && holds(*s_pUserImages) ? s_pUserImages : &noImages;
    }
    if (IsMenuMode()) {
        // Menu-like bars draw from the menu sets when they hold images.
        if (bDisabled && holds(GetStrip(ImagesMenuDisabled))) {
            *pbDisabledStrip = TRUE;
            return &GetStrip(ImagesMenuDisabled);
        }
        if (holds(GetStrip(ImagesMenu)))
            return &GetStrip(ImagesMenu);
    }
    if (bDisabled && holds(GetDrawStrip(ImagesDisabled))) {
        *pbDisabledStrip = TRUE;
        return &GetDrawStrip(ImagesDisabled);
    }
    // Cold images for the buttons that are neither hot, pressed, disabled
    // nor dropped down.
    CKitImageStrip& cold = GetDrawStrip(ImagesCold);
    if (!IsMenuMode() && !bHighlighted && !bDisabled && !(pButton->m_nStyle & TBBS_PRESSED) && holds(cold) &&
        !pButton->IsDroppedDown())
        return &cold;
    // The large images when there is one for the button.
    return holds(GetDrawStrip(ImagesMain)) ? &GetDrawStrip(ImagesMain) : &GetStrip(ImagesMain);
}

void CKitToolBar::DrawButton(CDC* pDC, CKitToolbarButton* pButton, CKitImageStrip* pImages, BOOL bHighlighted,
                             BOOL bDisabledImages)
{
    if (pButton->IsHidden() || !pDC->RectVisible(pButton->Rect()))
        return;
    // A disabled strip already shows the disabled look.
    pButton->OnDraw(pDC, pButton->Rect(), pImages, IsHorizontal() || IsFloating(), IsCustomizeMode(), bHighlighted,
                    TRUE, !bDisabledImages);
}

void CKitToolBar::DoPaint(CDC* pDC)
{
    CRect rectClient;
    GetClientRect(rectClient);
    CRect rectClip;
    pDC->GetClipBox(rectClip);
    CKitVisualManager* pLook = CKitVisualManager::GetActiveManager();
    pLook->PaintBarBackground(pDC, this, rectClient, rectClip);

    const BOOL bHorz = IsHorizontal() || IsFloating();
    CFont* pOldFont = pDC->SelectObject(bHorz ? &kitShared.fontMenuHorz() : &kitShared.fontMenuVert());
    // Cold images replace the look's fading of the images that are not hot.
    const BOOL bFadeWas = pLook->m_bFadeInactiveImage;
    if (GetDrawStrip(ImagesCold).GetCount() > 0)
        pLook->m_bFadeInactiveImage = FALSE;

    // One draw batch per run of buttons that share a strip.
    CKitImageStrip* pBatchStrip = nullptr;
    CKitImageDrawBatch batch;
    BOOL bBatch = FALSE;
    auto endBatch = [&] {
        if (bBatch)
            pBatchStrip->EndDraw(batch);
        bBatch = FALSE;
        pBatchStrip = nullptr;
    };
    int i = 0;
    for (POSITION pos = m_Buttons.GetHeadPosition(); pos; ++i) {
        auto* pButton = static_cast<CKitToolbarButton*>(m_Buttons.GetNext(pos));
        if (pButton->IsHidden() || pButton->Rect().IsRectEmpty())
            continue;
        if (!CRect().IntersectRect(rectClip, pButton->Rect()))
            continue;
        if (pButton->IsSeparator()) {
            pLook->PaintSeparator(pDC, this, pButton->Rect(), bHorz);
            continue;
        }
        const BOOL bHighlight = i == m_iHighlighted || (i == m_iButtonCapture);
        const BOOL bDisabled = (pButton->m_nStyle & TBBS_DISABLED) && !IsCustomizeMode();
        BOOL bDisabledStrip = FALSE;
        CKitImageStrip* pStrip = ChooseButtonStrip(pButton, bHighlight, bDisabled, &bDisabledStrip);
        if (pStrip != pBatchStrip) {
            endBatch();
            pBatchStrip = pStrip;
            bBatch = pStrip->GetCount() > 0 && pStrip->PrepareDraw(batch);
        }
        DrawButton(pDC, pButton, bBatch ? pStrip : nullptr, bHighlight, bDisabledStrip);
    }
    endBatch();
    pLook->m_bFadeInactiveImage = bFadeWas;
    pDC->SelectObject(pOldFont);
    DrawCustomizeSelection(pDC);
    DrawDragMarker(pDC);
}

void CKitToolBar::InvalidateButton(int nIndex)
{
    const CKitToolbarButton* pButton = GetButtonAt(nIndex);
    if (pButton && GetSafeHwnd()) {
        CRect rect = pButton->Rect();
        rect.InflateRect(1, 1);
        InvalidateRect(rect);
    }
}

// -- hot tracking and commands --------------------------------------------------------

CKitToolbarButton* CKitToolBar::GetHotButton() const { return GetButtonAt(m_iHighlighted); }

int CKitToolBar::SetHot(int iHot)
{
    const int iOld = m_iHighlighted;
    m_iHot = (iHot == m_iHot && iHot >= 0) ? -1 : iHot;
    if (m_iHot >= 0 && m_iHot < GetButtonCount()) {
        // While customising, the button the keys move to is the selected
        // one; a drop passing over the bar leaves the selection alone.
        if (IsCustomizeMode() && !m_bDropOver && !m_bLocked)
            SelectButton(m_iHot);
        if (m_iHot != m_iHighlighted) {
            InvalidateButton(m_iHighlighted);
            m_iHighlighted = m_iHot;
            InvalidateButton(m_iHighlighted);
            if (GetSafeHwnd())
                UpdateWindow();
        }
    } else {
        m_iHot = -1;
        if (m_iHighlighted >= 0) {
            InvalidateButton(m_iHighlighted);
            m_iHighlighted = -1;
        }
    }
    return iOld;
}

BOOL CKitToolBar::SetHotButton(CKitToolbarButton* pButton)
{
    if (!pButton) {
        m_iHot = -1;
        return TRUE;
    }
    POSITION pos = m_Buttons.Find(pButton);
    if (!pos)
        return FALSE;
    int i = 0;
    for (POSITION p = m_Buttons.GetHeadPosition(); p != pos; m_Buttons.GetNext(p))
        ++i;
    if (m_iHot != i)
        SetHot(i);
    return TRUE;
}

CWnd* CKitToolBar::GetCommandTarget() const
{
    CWnd* pOwner = GetOwner();
    if (!pOwner)
        pOwner = GetParent();
    if (pOwner && !pOwner->IsFrameWnd())
        if (CFrameWnd* pFrame = GetParentFrame())
            return pFrame;
    return pOwner;
}

BOOL CKitToolBar::ProcessCommand(CKitToolbarButton* pButton)
{
    if (!pButton || pButton->m_nID == 0 || pButton->m_nID == UINT(-1))
        return FALSE;
    CWnd* pOwner = GetOwner() ? GetOwner() : GetParent();
    if (!pOwner)
        return FALSE;
    KitCommandUsage().AddCmd(pButton->m_nID);
    pOwner->PostMessage(WM_COMMAND, pButton->m_nID, 0);
    return TRUE;
}

BOOL CKitToolBar::ProcessCommandKey(UINT nChar)
{
    const TCHAR c = TCHAR(nChar >= 'a' && nChar <= 'z' ? nChar - 'a' + 'A' : nChar);
    const auto it = m_AcellKeys.find(c);
    if (it == m_AcellKeys.end())
        return FALSE;
    ProcessCommand(it->second);
    return TRUE;
}

BOOL CKitToolBar::Deactivate()
{
    if (m_iHighlighted >= 0 && m_iHighlighted < GetButtonCount()) {
        m_iHot = -1;
        const int i = m_iHighlighted;
        m_iHighlighted = -1;
        InvalidateButton(i);
        ShowCommandMessageString(UINT(-1));
    }
    RestoreFocus();
    return TRUE;
}

void CKitToolBar::RestoreFocus()
{
    if (m_hwndLastFocus && ::IsWindow(m_hwndLastFocus))
        ::SetFocus(m_hwndLastFocus);
    m_hwndLastFocus = nullptr;
}

void CKitToolBar::ShowCommandMessageString(UINT uiCmdId)
{
    if (s_hookMouse)
        return;
    CWnd* pOwner = GetOwner() ? GetOwner() : GetParent();
    if (!pOwner)
        return;
    UINT id = uiCmdId == UINT(-1) ? AFX_IDS_IDLEMESSAGE : uiCmdId;
    if (id >= 0xF000 && id <= 0xF1EF)
        id = 0xEF00 + (id - 0xF000) / 16;
    else if (id >= 0xFF00)
        id = 0xEF1F;
    pOwner->SendMessage(WM_SETMESSAGESTRING, id);
}

INT_PTR CKitToolBar::OnToolHitTest(CPoint point, TOOLINFO* pTI) const
{
    const int i = const_cast<CKitToolBar*>(this)->HitTest(point);
    const CKitToolbarButton* pButton = GetButtonAt(i);
    if (!pButton || pButton == m_pCustomizeBtn || pButton->m_nID == 0 || pButton->m_nID == UINT(-1))
        return CControlBar::OnToolHitTest(point, pTI);
    if (!s_bShowTooltips && pTI)
        return -1;
    if (pTI) {
        pTI->hwnd = m_hWnd;
        pTI->uId = pButton->m_nID;
        pTI->rect = pButton->Rect();
        pTI->lpszText = LPSTR_TEXTCALLBACK;
    }
    return INT_PTR(pButton->m_nID);
}

// -- mouse -----------------------------------------------------------------------------

void CKitToolBar::SetPressed(int iIndex)
{
    if (CKitToolbarButton* pOld = GetButtonAt(m_iButtonCapture)) {
        pOld->m_nStyle &= ~TBBS_PRESSED;
        InvalidateButton(m_iButtonCapture);
    }
    m_iButtonCapture = iIndex;
    if (CKitToolbarButton* pNew = GetButtonAt(iIndex)) {
        pNew->m_nStyle |= TBBS_PRESSED;
        InvalidateButton(iIndex);
    }
}

void CKitToolBar::OnMouseMove(UINT nFlags, CPoint point)
{
    if (OnCustomizeMouseMove(nFlags, point))
        return;
    if (!m_bLeaveTracking) {
        TRACKMOUSEEVENT tme{};
        tme.cbSize = sizeof(tme);
        tme.dwFlags = TME_LEAVE;
        tme.hwndTrack = GetSafeHwnd();
        m_bLeaveTracking = ::TrackMouseEvent(&tme);
    }
    const int iHit = HitTest(point);
    if (m_iButtonCapture >= 0) {
        // While pressed, the button shows pressed only with the mouse on it.
        CKitToolbarButton* pButton = GetButtonAt(m_iButtonCapture);
        const BOOL bOn = iHit == m_iButtonCapture;
        const UINT nStyle = bOn ? (pButton->m_nStyle | TBBS_PRESSED) : (pButton->m_nStyle & ~TBBS_PRESSED);
        if (nStyle != pButton->m_nStyle) {
            pButton->m_nStyle = nStyle;
            InvalidateButton(m_iButtonCapture);
        }
        return;
    }
    if (iHit != m_iHighlighted) {
        m_iHot = -1;
        SetHot(iHit);
        if (CKitToolbarButton* pButton = GetButtonAt(iHit))
            ShowCommandMessageString(pButton->m_nID);
        else
            ShowCommandMessageString(UINT(-1));
    }
    CControlBar::OnMouseMove(nFlags, point);
}

LRESULT CKitToolBar::OnMouseLeave(WPARAM, LPARAM)
{
    if (s_hookMouse)
        return 0;
    m_bLeaveTracking = FALSE;
    if (m_iHighlighted >= 0 && m_iButtonCapture < 0 && ::GetFocus() != GetSafeHwnd()) {
        m_iHot = -1;
        SetHot(-1);
        ShowCommandMessageString(UINT(-1));
    }
    return 0;
}

void CKitToolBar::OnLButtonDown(UINT nFlags, CPoint point)
{
    if (OnCustomizeLButtonDown(nFlags, point))
        return;
    const int iHit = HitTest(point);
    CKitToolbarButton* pButton = GetButtonAt(iHit);
    if (!pButton || IsCustomizeMode()) {
        CControlBar::OnLButtonDown(nFlags, point);  // the bar's own drag
        return;
    }
    if (pButton->m_nStyle & TBBS_DISABLED)
        return;
    if (pButton->OnClick(this, FALSE))
        return;
    SetCapture();
    SetPressed(iHit);
    m_iHighlighted = iHit;
    UpdateWindow();
}

void CKitToolBar::OnLButtonUp(UINT nFlags, CPoint point)
{
    if (OnCustomizeLButtonUp(nFlags, point))
        return;
    if (m_iButtonCapture < 0) {
        CControlBar::OnLButtonUp(nFlags, point);
        return;
    }
    const int iPressed = m_iButtonCapture;
    CKitToolbarButton* pButton = GetButtonAt(iPressed);
    SetPressed(-1);
    if (GetCapture() == this)
        ReleaseCapture();
    const int iHit = HitTest(point);
    if (iHit != iPressed || !pButton) {
        // Released elsewhere: the press ends without a command, and
        // whatever the button started with it (a press-and-hold) stops.
        if (pButton)
            pButton->OnCancelMode();
        SetHot(iHit);
        return;
    }
    if (pButton->m_nStyle & TBBS_CHECKBOX)
        pButton->m_nStyle ^= TBBS_CHECKED;
    InvalidateButton(iPressed);
    if (!pButton->OnClickUp())
        ProcessCommand(pButton);
}

BOOL CKitToolBar::PreTranslateMessage(MSG* pMsg)
{
    if (pMsg->message == WM_KEYDOWN && pMsg->wParam == VK_ESCAPE && m_bStretchButton) {
        EndStretch(FALSE);
        return TRUE;
    }
    if (pMsg->message == WM_KEYDOWN && pMsg->wParam == VK_ESCAPE && !GetDroppedDownMenu()) {
        Deactivate();
        return TRUE;
    }
    return CControlBar::PreTranslateMessage(pMsg);
}

void CKitToolBar::OnSetFocus(CWnd* pOldWnd)
{
    CControlBar::OnSetFocus(pOldWnd);
    // The window to give the focus back to: not a bar, not a bar's child.
    if (pOldWnd && pOldWnd->GetSafeHwnd() && !DYNAMIC_DOWNCAST(CKitToolBar, pOldWnd) &&
        !DYNAMIC_DOWNCAST(CKitToolBar, pOldWnd->GetParent()))
        m_hwndLastFocus = pOldWnd->GetSafeHwnd();
}

void CKitToolBar::OnKillFocus(CWnd* pNewWnd)
{
    CControlBar::OnKillFocus(pNewWnd);
    if (!IsCustomizeMode() && !DYNAMIC_DOWNCAST(CKitPopupMenu, pNewWnd ? pNewWnd->GetParentFrame() : nullptr)) {
        // Deactivate gives the focus back only while it still has it.
        m_hwndLastFocus = nullptr;
        Deactivate();
    }
}

CKitToolbarMenuButton* CKitToolBar::GetDroppedDownMenu(int* pIndex) const
{
    int i = 0;
    for (POSITION pos = m_Buttons.GetHeadPosition(); pos; ++i) {
        auto* pMenu = DYNAMIC_DOWNCAST(CKitToolbarMenuButton, m_Buttons.GetNext(pos));
        if (pMenu && pMenu->IsDroppedDown()) {
            if (pIndex)
                *pIndex = i;
            return pMenu;
        }
    }
    if (pIndex)
        *pIndex = -1;
    return nullptr;
}

void CKitToolBar::OnContextMenu(CWnd*, CPoint point)
{
    if (IsCustomizeMode()) {
        OnCustomizeContextMenu(point);
        return;
    }
    CFrameWnd* pFrame = m_pDockSite ? m_pDockSite : GetParentFrame();
    if (pFrame)
        pFrame->SendMessage(KITTOOLBAR_POPUPMENU, WPARAM(GetSafeHwnd()), MAKELPARAM(point.x, point.y));
}

void CKitToolBar::OnCancelMode()
{
    CControlBar::OnCancelMode();
    EndStretch(FALSE);
    SetPressed(-1);
    if (GetCapture() == this)
        ReleaseCapture();
    m_iHot = -1;
    SetHot(-1);
}

// -- command UI --------------------------------------------------------------------------

void CKitToolCmdUI::Enable(BOOL bOn)
{
    m_bEnableChanged = TRUE;
    auto* pBar = static_cast<CKitToolBar*>(m_pOther);
    CKitToolbarButton* pButton = pBar->GetButtonAt(int(m_nIndex));
    if (!pButton)
        return;
    UINT nStyle = pButton->m_nStyle & ~TBBS_DISABLED;
    if (!bOn)
        nStyle |= TBBS_DISABLED;
    pBar->SetButtonStyle(int(m_nIndex), nStyle);
}

void CKitToolCmdUI::SetCheck(int nCheck)
{
    auto* pBar = static_cast<CKitToolBar*>(m_pOther);
    CKitToolbarButton* pButton = pBar->GetButtonAt(int(m_nIndex));
    if (!pButton)
        return;
    UINT nStyle = pButton->m_nStyle & ~(TBBS_CHECKED | TBBS_INDETERMINATE);
    if (nCheck == 1)
        nStyle |= TBBS_CHECKED;
    else if (nCheck == 2)
        nStyle |= TBBS_INDETERMINATE;
    pBar->SetButtonStyle(int(m_nIndex), nStyle | TBBS_CHECKBOX);
}

void CKitToolBar::OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler)
{
    CKitToolCmdUI state;
    state.m_pOther = this;
    state.m_nIndexMax = UINT(GetButtonCount());
    for (state.m_nIndex = 0; state.m_nIndex < state.m_nIndexMax; ++state.m_nIndex) {
        CKitToolbarButton* pButton = GetButtonAt(int(state.m_nIndex));
        if (!pButton || pButton->IsSeparator() || pButton->m_nID == 0)
            continue;
        state.m_nID = pButton->m_nID;
        state.m_bEnableChanged = FALSE;
        state.DoUpdate(pTarget, bDisableIfNoHndler);
    }
}

// -- state in the registry ------------------------------------------------------------

namespace {

void DeleteAll(CObList& list)
{
    while (!list.IsEmpty())
        delete list.RemoveHead();
}

// Two items of a toolbar resource are the same item.
BOOL SameItem(const CKitToolbarButton* a, const CKitToolbarButton* b)
{
    return a->m_nID == b->m_nID && a->IsSeparator() == b->IsSeparator();
}

BOOL Contains(const CObList& list, const CKitToolbarButton* pItem)
{
    for (POSITION pos = list.GetHeadPosition(); pos;)
        if (SameItem(static_cast<const CKitToolbarButton*>(list.GetNext(pos)), pItem))
            return TRUE;
    return FALSE;
}

// The loaded list holds buttons only, each whole.
BOOL AllButtons(const CObList& list)
{
    for (POSITION pos = list.GetHeadPosition(); pos;) {
        const CObject* pObject = list.GetNext(pos);
        if (!pObject || !pObject->IsKindOf(RUNTIME_CLASS(CKitToolbarButton)))
            return FALSE;
    }
    return TRUE;
}

} // namespace

CString CKitToolBar::GetStateKey(LPCTSTR lpszProfileName, int nIndex, UINT uiID) const
{
    const CString path = KitBuildRegPath("KitToolBars", lpszProfileName);
    const int id = uiID == UINT(-1) ? (GetSafeHwnd() ? GetDlgCtrlID() : 0) : int(uiID);
    CString key;
    if (nIndex == -1)
        key.Format("%sKitToolBar-%d", LPCTSTR(path), id);
    else
        key.Format("%sKitToolBar-%d%x", LPCTSTR(path), id, nIndex);
    return key;
}

void CKitToolBar::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        CObList list;
        for (POSITION pos = m_Buttons.GetHeadPosition(); pos;) {
            auto* pButton = static_cast<CKitToolbarButton*>(m_Buttons.GetNext(pos));
            // The chevron and the buttons lent by other windows (a
            // maximised child's caption buttons) are never stored.
            if (pButton != m_pCustomizeBtn && pButton->CanBeStored())
                list.AddTail(pButton);
        }
        list.Serialize(ar);
        ar << m_bTextLabels;
        CString name;
        if (GetSafeHwnd())
            GetWindowText(name);
        ar << name;
        return;
    }

    // Everything is read before anything changes: a record that ends early
    // or names another class leaves the bar as it was.
    CObList loaded;
    BOOL bTextLabels = FALSE;
    CString name;
    try {
        loaded.Serialize(ar);
        ar >> bTextLabels >> name;
    } catch (CException*) {
        DeleteAll(loaded);
        throw;
    }
    if (!AllButtons(loaded)) {
        for (POSITION pos = loaded.GetHeadPosition(); pos;)
            delete loaded.GetNext(pos);
        loaded.RemoveAll();
        AfxThrowArchiveException(CArchiveException::badClass);
    }
    std::unique_ptr<CCustomizeButton> chevron;
    if (m_pCustomizeBtn) {
        chevron = std::make_unique<CCustomizeButton>();
        chevron->CopyFrom(*m_pCustomizeBtn);
    }
    RemoveAllButtons();
    while (!loaded.IsEmpty()) {
        auto* pButton = static_cast<CKitToolbarButton*>(loaded.RemoveHead());
        pButton->m_nStyle &= ~(TBBS_CHECKED | TBBS_PRESSED);
        m_Buttons.AddTail(pButton);
        pButton->OnChangeParentWnd(this);
    }
    if (chevron) {
        m_pCustomizeBtn = chevron.release();
        m_Buttons.AddTail(m_pCustomizeBtn);
        m_pCustomizeBtn->OnChangeParentWnd(this);
    }
    m_bTextLabels = bTextLabels;
    RebuildAccelerationKeys();
    if (GetSafeHwnd()) {
        AdjustLocations();
        if (!name.IsEmpty())
            SetWindowText(name);
    }
}

BOOL CKitToolBar::SaveState(LPCTSTR lpszProfileName, int nIndex, UINT uiID)
{
    CKitRegistry reg(FALSE, FALSE);
    if (!reg.CreateKey(GetStateKey(lpszProfileName, nIndex, uiID)))
        return FALSE;
    if (GetSafeHwnd()) {
        CString name;
        GetWindowText(name);
        reg.Write("Name", LPCTSTR(name));
    }
    if (!reg.Write("Buttons", static_cast<CObject&>(*this)))
        return FALSE;
    if (s_bKeepOriginalItems && !m_OrigButtons.IsEmpty())
        reg.Write("OriginalItems", m_OrigButtons);
    return TRUE;
}

BOOL CKitToolBar::LoadState(LPCTSTR lpszProfileName, int nIndex, UINT uiID)
{
    CKitRegistry reg(FALSE, TRUE);
    if (!reg.Open(GetStateKey(lpszProfileName, nIndex, uiID)))
        return FALSE;
    if (!reg.Read("Buttons", static_cast<CObject&>(*this))) {
        // Damaged or foreign data: the buttons the bar has stay.
        return FALSE;
    }
    if (s_bKeepOriginalItems) {
        CObList saved;
        if (reg.Read("OriginalItems", saved)) {
            if (AllButtons(saved))
                SmartUpdate(saved);
            DeleteAll(saved);
        }
    }
    AdjustLayout();
    return TRUE;
}

BOOL CKitToolBar::RemoveStateFromRegistry(LPCTSTR lpszProfileName, int nIndex, UINT uiID)
{
    CKitRegistry reg(FALSE, FALSE);
    return reg.DeleteKey(GetStateKey(lpszProfileName, nIndex, uiID));
}

BOOL CKitToolBar::SmartUpdate(const CObList& lstPrevButtons)
{
    m_bResourceWasChanged = FALSE;
    // Items the resource dropped leave the bar.
    for (POSITION pos = lstPrevButtons.GetHeadPosition(); pos;) {
        const auto* pSaved = static_cast<const CKitToolbarButton*>(lstPrevButtons.GetNext(pos));
        if (Contains(m_OrigButtons, pSaved))
            continue;
        m_bResourceWasChanged = TRUE;
        const int i = pSaved->IsSeparator() ? -1 : CommandToIndex(pSaved->m_nID);
        if (i >= 0)
            RemoveButtonAt(i);
    }
    // Items the resource gained join it at their place.
    int iOrig = 0;
    for (POSITION pos = m_OrigButtons.GetHeadPosition(); pos; ++iOrig) {
        const auto* pItem = static_cast<const CKitToolbarButton*>(m_OrigButtons.GetNext(pos));
        if (Contains(lstPrevButtons, pItem))
            continue;
        m_bResourceWasChanged = TRUE;
        const int iAt = std::min(iOrig, GetButtonCount());
        if (pItem->IsSeparator()) {
            InsertSeparator(iAt);
        } else {
            auto* pButton = new CKitToolbarButton(pItem->m_nID, GetDefaultImage(pItem->m_nID), nullptr, FALSE,
                                                  m_bLocked);
            if (InsertButton(pButton, iAt) < 0)
                delete pButton;
        }
    }
    if (lstPrevButtons.GetCount() != m_OrigButtons.GetCount()) {
        m_bResourceWasChanged = TRUE;
    } else {
        POSITION a = lstPrevButtons.GetHeadPosition();
        POSITION b = m_OrigButtons.GetHeadPosition();
        while (a && b)
            if (!SameItem(static_cast<const CKitToolbarButton*>(lstPrevButtons.GetNext(a)),
                          static_cast<const CKitToolbarButton*>(m_OrigButtons.GetNext(b))))
                m_bResourceWasChanged = TRUE;
    }
    return m_bResourceWasChanged;
}

BOOL CKitToolBar::RestoreOriginalState()
{
    if (m_uiOriginalResID == 0)
        return FALSE;
    const BOOL bOk = LoadToolBar(m_uiOriginalResID);
    AdjustLayout();
    return bOk;
}

BOOL CKitToolBar::SaveParameters(LPCTSTR lpszProfileName)
{
    CString key;
    key.Format("%sKitToolbarParameters", LPCTSTR(KitBuildRegPath("KitToolBars", lpszProfileName)));
    CKitRegistry reg(FALSE, FALSE);
    if (!reg.CreateKey(key))
        return FALSE;
    CKitVisualManager* pLook = CKitVisualManager::GetActiveManager();
    return reg.Write("Tooltips", s_bShowTooltips) && reg.Write("ShortcutKeys", s_bShowShortcutKeys) &&
           reg.Write("LargeIcons", s_bLargeIcons) && reg.Write("MenuAnimation", s_nMenuAnimation) &&
           reg.Write("RecentlyUsedMenus", s_bRecentlyUsedMenus) && reg.Write("MenuShadows", s_bMenuShadows) &&
           reg.Write("ShowAllMenusAfterDelay", s_bShowAllMenusAfterDelay) &&
           reg.Write("Look2000", int(pLook->IsLook2000())) &&
           reg.Write("CommandsUsage", static_cast<CObject&>(KitCommandUsage()));
}

BOOL CKitToolBar::LoadParameters(LPCTSTR lpszProfileName)
{
    CString key;
    key.Format("%sKitToolbarParameters", LPCTSTR(KitBuildRegPath("KitToolBars", lpszProfileName)));
    CKitRegistry reg(FALSE, TRUE);
    if (!reg.Open(key))
        return FALSE;
    int nAnimation = 0;
    int nLook2000 = 0;
    const BOOL bAll = reg.Read("Tooltips", s_bShowTooltips) && reg.Read("ShortcutKeys", s_bShowShortcutKeys) &&
                      reg.Read("LargeIcons", s_bLargeIcons) && reg.Read("MenuAnimation", nAnimation) &&
                      reg.Read("RecentlyUsedMenus", s_bRecentlyUsedMenus) && reg.Read("MenuShadows", s_bMenuShadows) &&
                      reg.Read("ShowAllMenusAfterDelay", s_bShowAllMenusAfterDelay) &&
                      reg.Read("Look2000", nLook2000) &&
                      reg.Read("CommandsUsage", static_cast<CObject&>(KitCommandUsage()));
    s_nMenuAnimation = nAnimation;
    SetLargeIcons(s_bLargeIcons);
    CKitVisualManager::GetActiveManager()->SetLook2000(nLook2000 != 0);
    return bAll;
}

void CKitToolBar::SetShowTextLabels(BOOL bValue)
{
    if (m_bMenuMode)
        return;
    m_bTextLabels = bValue;
    AdjustLayout();
}

// -- compatibility answers ------------------------------------------------------------------

LRESULT CKitToolBar::OnButtonCount(WPARAM, LPARAM) { return GetButtonCount(); }

LRESULT CKitToolBar::OnGetItemRect(WPARAM wParam, LPARAM lParam)
{
    if (auto* pRect = reinterpret_cast<RECT*>(lParam))
        *pRect = GetItemRect(int(wParam));
    return TRUE;
}

LRESULT CKitToolBar::OnGetButtonText(WPARAM wParam, LPARAM lParam)
{
    const int i = CommandToIndex(UINT(wParam));
    const CKitToolbarButton* pButton = GetButtonAt(i);
    if (!pButton)
        return -1;
    if (auto* psz = reinterpret_cast<LPTSTR>(lParam))
        std::memcpy(psz, LPCTSTR(pButton->m_strText), size_t(pButton->m_strText.GetLength() + 1));
    return pButton->m_strText.GetLength();
}

// -- popup menus --------------------------------------------------------------------------
