// Drag and drop: data sources and data objects, the drag loop of the
// source, the drop targets and the drags that come from other programs.
#include "SafeHandles.h"
#include "ThreadState.h"

#include <algorithm>
#include <cstring>
#include <unordered_map>

IMPLEMENT_DYNAMIC(COleDataSource, CCmdTarget)
IMPLEMENT_DYNAMIC(COleDropSource, CCmdTarget)
IMPLEMENT_DYNAMIC(COleDropTarget, CCmdTarget)

int COleDropSource::nDragMinDist = 2;
int COleDropSource::nDragDelay = 200;
int COleDropTarget::nScrollInset = 11;
int COleDropTarget::nScrollDelay = 50;
int COleDropTarget::nScrollInterval = 50;

namespace {

HGLOBAL CopyBlock(HGLOBAL h)
{
    if (!h)
        return nullptr;
    SIZE_T size = ::GlobalSize(h);
    HGLOBAL copy = ::GlobalAlloc(GMEM_MOVEABLE, size ? size : 1);
    if (!copy)
        return nullptr;
    const void* src = ::GlobalLock(h);
    void* dst = ::GlobalLock(copy);
    if (src && dst)
        std::memcpy(dst, src, size);
    ::GlobalUnlock(copy);
    ::GlobalUnlock(h);
    return copy;
}

// The drop targets of the thread's windows.
std::unordered_map<HWND, COleDropTarget*>& Targets()
{
    static std::unordered_map<HWND, COleDropTarget*> targets;
    return targets;
}

// A target's effect limited to what the source allows, with copy and move
// standing in for each other as the framework does.
DROPEFFECT FilterEffect(DROPEFFECT effect, DWORD allowed)
{
    if (effect & allowed)
        return effect & (allowed | DROPEFFECT_SCROLL);
    switch (effect & ~DROPEFFECT_SCROLL) {
    case DROPEFFECT_COPY:
        if (allowed & DROPEFFECT_MOVE)
            return DROPEFFECT_MOVE;
        if (allowed & DROPEFFECT_LINK)
            return DROPEFFECT_LINK;
        break;
    case DROPEFFECT_MOVE:
        if (allowed & DROPEFFECT_COPY)
            return DROPEFFECT_COPY;
        if (allowed & DROPEFFECT_LINK)
            return DROPEFFECT_LINK;
        break;
    default:
        break;
    }
    return DROPEFFECT_NONE;
}

DWORD KeyState()
{
    DWORD keys = 0;
    if (::GetKeyState(VK_LBUTTON) < 0)
        keys |= MK_LBUTTON;
    if (::GetKeyState(VK_RBUTTON) < 0)
        keys |= MK_RBUTTON;
    if (::GetKeyState(VK_MBUTTON) < 0)
        keys |= MK_MBUTTON;
    if (::GetKeyState(VK_SHIFT) < 0)
        keys |= MK_SHIFT;
    if (::GetKeyState(VK_CONTROL) < 0)
        keys |= MK_CONTROL;
    if (::GetKeyState(VK_MENU) < 0)
        keys |= MK_ALT;
    return keys;
}

} // namespace

// The target side of one drag: which target the mouse is over, and the
// calls it gets as the mouse enters, moves, leaves and drops.
class AfxDropSession {
public:
    explicit AfxDropSession(COleDataObject* pData) : m_pData(pData) {}

    bool HasTarget() const { return m_pTarget != nullptr; }

    DROPEFFECT Move(POINT screen, DWORD keys, DWORD allowed)
    {
        HWND hReg = nullptr;
        COleDropTarget* target = COleDropTarget::FromWindow(::WindowFromPoint(screen), &hReg);
        if (target != m_pTarget || hReg != m_hWndTarget) {
            Leave();
            m_pTarget = target;
            m_hWndTarget = hReg;
            if (!m_pTarget)
                return m_effect = DROPEFFECT_NONE;
            m_pTarget->m_nTimerID = 0xFFFF;
            m_pTarget->m_pDragData = m_pData;
            CWnd* pWnd = CWnd::FromHandle(m_hWndTarget);
            m_effect = FilterEffect(m_pTarget->OnDragEnter(pWnd, m_pData, keys, ClientPoint(screen)), allowed);
            return m_effect;
        }
        if (!m_pTarget)
            return m_effect = DROPEFFECT_NONE;
        CWnd* pWnd = CWnd::FromHandle(m_hWndTarget);
        CPoint pt = ClientPoint(screen);
        DROPEFFECT effect = m_pTarget->OnDragScroll(pWnd, keys, pt);
        if (!(effect & DROPEFFECT_SCROLL))
            effect = m_pTarget->OnDragOver(pWnd, m_pData, keys, pt);
        return m_effect = FilterEffect(effect, allowed);
    }

    void Leave()
    {
        if (m_pTarget && ::IsWindow(m_hWndTarget)) {
            m_pTarget->m_nTimerID = 0xFFFF;
            m_pTarget->OnDragLeave(CWnd::FromHandle(m_hWndTarget));
            m_pTarget->m_pDragData = nullptr;
        }
        m_pTarget = nullptr;
        m_hWndTarget = nullptr;
    }

    DROPEFFECT Drop(POINT screen, DWORD keys, DWORD allowed)
    {
        // A drop on another target than the one the drag was over enters it first.
        HWND hReg = nullptr;
        COleDropTarget* under = COleDropTarget::FromWindow(::WindowFromPoint(screen), &hReg);
        if (under != m_pTarget || hReg != m_hWndTarget)
            Move(screen, keys, allowed);
        if (!m_pTarget)
            return DROPEFFECT_NONE;
        COleDropTarget* target = m_pTarget;
        HWND hWnd = m_hWndTarget;
        m_pTarget = nullptr;
        m_hWndTarget = nullptr;
        target->m_nTimerID = 0xFFFF;
        CWnd* pWnd = CWnd::FromHandle(hWnd);
        CPoint pt = ClientPoint(screen, hWnd);
        // The target confirms its effect, then drops (OnDropEx first).
        DROPEFFECT effect = FilterEffect(target->OnDragOver(pWnd, m_pData, keys, pt), allowed) & ~DROPEFFECT_SCROLL;
        DROPEFFECT done = target->OnDropEx(pWnd, m_pData, effect, allowed, pt);
        if (done != DROPEFFECT(-1)) {
            effect = done;
        } else if (effect != DROPEFFECT_NONE) {
            if (!target->OnDrop(pWnd, m_pData, effect, pt))
                effect = DROPEFFECT_NONE;
        } else {
            target->OnDragLeave(pWnd);
        }
        target->m_pDragData = nullptr;
        return effect;
    }

    DROPEFFECT LastEffect() const { return m_effect; }

private:
    CPoint ClientPoint(POINT screen, HWND hWnd = nullptr) const
    {
        CPoint pt = screen;
        ::ScreenToClient(hWnd ? hWnd : m_hWndTarget, &pt);
        return pt;
    }

    COleDataObject* m_pData;
    COleDropTarget* m_pTarget = nullptr;
    HWND m_hWndTarget = nullptr;
    DROPEFFECT m_effect = DROPEFFECT_NONE;
};

void ReleaseStgMedium(LPSTGMEDIUM pmedium)
{
    if (!pmedium)
        return;
    if (pmedium->tymed == TYMED_HGLOBAL && pmedium->hGlobal)
        ::GlobalFree(pmedium->hGlobal);
    else if (pmedium->tymed == TYMED_GDI && pmedium->hBitmap)
        ::DeleteObject(pmedium->hBitmap);
    pmedium->tymed = TYMED_NULL;
    pmedium->hGlobal = nullptr;
}

// -- COleDataSource -------------------------------------------------------------------------
COleDataSource::~COleDataSource()
{
    Empty();
}

COleDataSource::Entry* COleDataSource::Find(CLIPFORMAT cfFormat)
{
    for (Entry& e : m_entries)
        if (e.format == cfFormat)
            return &e;
    return nullptr;
}

void COleDataSource::CacheGlobalData(CLIPFORMAT cfFormat, HGLOBAL hGlobal, LPFORMATETC)
{
    if (Entry* e = Find(cfFormat)) {
        if (e->hGlobal && e->hGlobal != hGlobal)
            ::GlobalFree(e->hGlobal);
        e->hGlobal = hGlobal;
        e->delayed = FALSE;
        return;
    }
    m_entries.push_back({cfFormat, hGlobal, FALSE});
}

void COleDataSource::CacheData(CLIPFORMAT cfFormat, LPSTGMEDIUM lpStgMedium, LPFORMATETC lpFormatEtc)
{
    // Only global memory travels between windows here.
    if (lpStgMedium && lpStgMedium->tymed == TYMED_HGLOBAL)
        CacheGlobalData(cfFormat, lpStgMedium->hGlobal, lpFormatEtc);
}

void COleDataSource::DelayRenderData(CLIPFORMAT cfFormat, LPFORMATETC)
{
    if (!Find(cfFormat))
        m_entries.push_back({cfFormat, nullptr, TRUE});
}

BOOL COleDataSource::OnRenderGlobalData(LPFORMATETC, HGLOBAL*)
{
    return FALSE;
}

void COleDataSource::Empty()
{
    for (Entry& e : m_entries)
        if (e.hGlobal)
            ::GlobalFree(e.hGlobal);
    m_entries.clear();
}

BOOL COleDataSource::HasFormat(CLIPFORMAT cfFormat) const
{
    return std::any_of(m_entries.begin(), m_entries.end(), [cfFormat](const Entry& e) { return e.format == cfFormat; });
}

HGLOBAL COleDataSource::GetGlobalCopy(CLIPFORMAT cfFormat)
{
    Entry* e = Find(cfFormat);
    if (!e)
        return nullptr;
    if (e->delayed && !e->hGlobal) {
        FORMATETC fe{cfFormat, nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL};
        HGLOBAL rendered = nullptr;
        if (!OnRenderGlobalData(&fe, &rendered) || !rendered)
            return nullptr;
        e = Find(cfFormat);  // the callback may have cached more formats
        e->hGlobal = rendered;
    }
    return CopyBlock(e->hGlobal);
}

void COleDataSource::SetClipboard()
{
    CWnd* main = AfxGetMainWnd();
    if (!::OpenClipboard(afx::Hwnd(main)))
        return;
    ::EmptyClipboard();
    for (size_t i = 0; i < m_entries.size(); ++i)
        if (HGLOBAL copy = GetGlobalCopy(m_entries[i].format))
            ::SetClipboardData(m_entries[i].format, copy);
    ::CloseClipboard();
}

DROPEFFECT COleDataSource::DoDragDrop(DWORD dwEffects, LPCRECT lpRectStartDrag, COleDropSource* pDropSource)
{
    COleDropSource defaultSource;
    if (!pDropSource)
        pDropSource = &defaultSource;
    POINT start{};
    ::GetCursorPos(&start);
    if (lpRectStartDrag) {
        pDropSource->m_rectStartDrag = *lpRectStartDrag;
    } else {
        CRect r(start, CSize(0, 0));
        r.InflateRect(COleDropSource::nDragMinDist, COleDropSource::nDragMinDist);
        pDropSource->m_rectStartDrag = r;
    }
    HWND hWndCapture = ::GetCapture();
    if (!hWndCapture)
        hWndCapture = ::WindowFromPoint(start);
    if (!hWndCapture)
        return DROPEFFECT_NONE;
    if (!pDropSource->OnBeginDrag(CWnd::FromHandle(hWndCapture)))
        return DROPEFFECT_NONE;

    // The modal loop of the drag: mouse and keys belong to it; everything
    // else (painting, timers) goes on as usual.
    COleDataObject data;
    data.Attach(this);
    AfxDropSession session(&data);
    ::SetCapture(hWndCapture);
    const UINT_PTR kHoverTimer = 0xDD01;
    ::SetTimer(hWndCapture, kHoverTimer, UINT(COleDropTarget::nScrollInterval), nullptr);
    HCURSOR savedCursor = ::GetCursor();
    POINT pt = start;
    BOOL escape = FALSE;
    DROPEFFECT effect = DROPEFFECT_NONE;
    auto feedback = [&](DROPEFFECT shown) {
        if (pDropSource->GiveFeedback(shown) == DRAGDROP_S_USEDEFAULTCURSORS)
            ::SetCursor(::LoadCursor(nullptr, (shown & ~DROPEFFECT_SCROLL) ? IDC_ARROW : IDC_NO));
    };
    feedback(session.Move(pt, KeyState(), dwEffects));
    for (;;) {
        DWORD keys = KeyState();
        SCODE sc = pDropSource->QueryContinueDrag(escape, keys);
        if (sc == DRAGDROP_S_DROP) {
            effect = session.Drop(pt, keys, dwEffects);
            break;
        }
        if (sc == DRAGDROP_S_CANCEL) {
            session.Leave();
            effect = DROPEFFECT_NONE;
            break;
        }
        MSG msg;
        if (!::GetMessage(&msg, nullptr, 0, 0)) {
            session.Leave();
            ::PostQuitMessage(int(msg.wParam));
            break;
        }
        if (msg.message == WM_MOUSEMOVE || msg.message == WM_NCMOUSEMOVE) {
            pt = msg.pt;
            feedback(session.Move(pt, KeyState(), dwEffects));
        } else if ((msg.message >= WM_MOUSEFIRST && msg.message <= WM_MOUSELAST) ||
                   (msg.message >= WM_NCMOUSEMOVE && msg.message <= WM_NCXBUTTONDBLCLK)) {
            // Buttons change the key state; the drag decides at the top.
            pt = msg.pt;
        } else if (msg.message >= WM_KEYFIRST && msg.message <= WM_KEYLAST) {
            if ((msg.message == WM_KEYDOWN || msg.message == WM_SYSKEYDOWN) && msg.wParam == VK_ESCAPE)
                escape = TRUE;
            else if (msg.wParam == VK_CONTROL || msg.wParam == VK_SHIFT || msg.wParam == VK_MENU)
                feedback(session.Move(pt, KeyState(), dwEffects));
        } else if (msg.message == WM_TIMER && msg.hwnd == hWndCapture && msg.wParam == kHoverTimer) {
            // Resting over a target: it may scroll.
            if (session.HasTarget())
                feedback(session.Move(pt, KeyState(), dwEffects));
        } else if (msg.message == WM_CANCELMODE) {
            escape = TRUE;
        } else {
            ::TranslateMessage(&msg);
            ::DispatchMessage(&msg);
        }
        if (::GetCapture() != hWndCapture)
            escape = TRUE;  // someone took the mouse away
    }
    if (::IsWindow(hWndCapture)) {
        ::KillTimer(hWndCapture, kHoverTimer);
        if (::GetCapture() == hWndCapture)
            ::ReleaseCapture();
    }
    ::SetCursor(savedCursor);
    return effect;
}

// -- COleDataObject ---------------------------------------------------------------------------------
COleDataObject::~COleDataObject()
{
    Release();
}

void COleDataObject::Attach(COleDataSource* pSource)
{
    Release();
    m_pSource = pSource;
}

BOOL COleDataObject::AttachClipboard()
{
    Release();
    m_bClipboard = TRUE;
    return TRUE;
}

void COleDataObject::AttachBlocks(const std::vector<std::pair<CLIPFORMAT, HGLOBAL>>& blocks)
{
    Release();
    m_blocks = blocks;
}

void COleDataObject::Release()
{
    for (auto& [format, h] : m_blocks)
        if (h)
            ::GlobalFree(h);
    m_blocks.clear();
    m_pSource = nullptr;
    m_bClipboard = FALSE;
    m_enumFormats.clear();
    m_nEnum = 0;
}

BOOL COleDataObject::IsDataAvailable(CLIPFORMAT cfFormat, LPFORMATETC)
{
    if (m_pSource)
        return m_pSource->HasFormat(cfFormat);
    if (m_bClipboard)
        return ::IsClipboardFormatAvailable(cfFormat);
    return std::any_of(m_blocks.begin(), m_blocks.end(), [cfFormat](const auto& b) { return b.first == cfFormat; });
}

HGLOBAL COleDataObject::GetGlobalData(CLIPFORMAT cfFormat, LPFORMATETC)
{
    if (m_pSource)
        return m_pSource->GetGlobalCopy(cfFormat);
    if (m_bClipboard) {
        if (!::OpenClipboard(nullptr))
            return nullptr;
        HGLOBAL copy = CopyBlock(::GetClipboardData(cfFormat));
        ::CloseClipboard();
        return copy;
    }
    for (auto& [format, h] : m_blocks)
        if (format == cfFormat)
            return CopyBlock(h);
    return nullptr;
}

BOOL COleDataObject::GetData(CLIPFORMAT cfFormat, LPSTGMEDIUM lpStgMedium, LPFORMATETC lpFormatEtc)
{
    HGLOBAL h = GetGlobalData(cfFormat, lpFormatEtc);
    if (!h)
        return FALSE;
    lpStgMedium->tymed = TYMED_HGLOBAL;
    lpStgMedium->hGlobal = h;
    lpStgMedium->pUnkForRelease = nullptr;
    return TRUE;
}

CFile* COleDataObject::GetFileData(CLIPFORMAT cfFormat, LPFORMATETC lpFormatEtc)
{
    HGLOBAL h = GetGlobalData(cfFormat, lpFormatEtc);
    if (!h)
        return nullptr;
    SIZE_T size = ::GlobalSize(h);
    auto* file = new CMemFile;
    if (const void* p = ::GlobalLock(h)) {
        file->Write(p, UINT(size));
        ::GlobalUnlock(h);
    }
    ::GlobalFree(h);
    file->SeekToBegin();
    return file;
}

void COleDataObject::BeginEnumFormats()
{
    m_enumFormats.clear();
    m_nEnum = 0;
    if (m_pSource) {
        for (size_t i = 0; i < m_pSource->GetFormatCount(); ++i)
            m_enumFormats.push_back(m_pSource->GetFormat(i));
    } else if (m_bClipboard) {
        if (::OpenClipboard(nullptr)) {
            for (UINT f = ::EnumClipboardFormats(0); f; f = ::EnumClipboardFormats(f))
                m_enumFormats.push_back(CLIPFORMAT(f));
            ::CloseClipboard();
        }
    } else {
        for (auto& [format, h] : m_blocks)
            m_enumFormats.push_back(format);
    }
}

BOOL COleDataObject::GetNextFormat(LPFORMATETC lpFormatEtc)
{
    if (m_nEnum >= m_enumFormats.size())
        return FALSE;
    *lpFormatEtc = FORMATETC{m_enumFormats[m_nEnum++], nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL};
    return TRUE;
}

// -- COleDropSource ---------------------------------------------------------------------------------------
COleDropSource::COleDropSource() = default;

SCODE COleDropSource::QueryContinueDrag(BOOL bEscapePressed, DWORD dwKeyState)
{
    if (bEscapePressed || (dwKeyState & m_dwButtonCancel)) {
        m_bDragStarted = FALSE;
        return DRAGDROP_S_CANCEL;
    }
    if (!(dwKeyState & m_dwButtonDrop))
        return m_bDragStarted ? DRAGDROP_S_DROP : DRAGDROP_S_CANCEL;
    return S_OK;
}

SCODE COleDropSource::GiveFeedback(DROPEFFECT)
{
    return DRAGDROP_S_USEDEFAULTCURSORS;
}

BOOL COleDropSource::OnBeginDrag(CWnd* pWnd)
{
    m_bDragStarted = FALSE;
    // The button held drags; the other one cancels.
    m_dwButtonDrop = 0;
    m_dwButtonCancel = 0;
    if (::GetKeyState(VK_LBUTTON) < 0) {
        m_dwButtonDrop = MK_LBUTTON;
        m_dwButtonCancel = MK_RBUTTON;
    } else if (::GetKeyState(VK_RBUTTON) < 0) {
        m_dwButtonDrop = MK_RBUTTON;
        m_dwButtonCancel = MK_LBUTTON;
    } else {
        return FALSE;  // no button held: nothing drags
    }
    HWND hWnd = afx::Hwnd(pWnd);
    ::SetCapture(hWnd);
    // The drag starts when the mouse leaves the start rectangle, or when the
    // user has held the button long enough.
    const UINT_PTR kDelayTimer = 0xDD02;
    ::SetTimer(hWnd, kDelayTimer, UINT(nDragDelay), nullptr);
    BOOL cancelled = FALSE;
    while (!m_bDragStarted && !cancelled) {
        if (::GetCapture() != hWnd)
            break;
        MSG msg;
        if (!::GetMessage(&msg, nullptr, 0, 0)) {
            ::PostQuitMessage(int(msg.wParam));
            cancelled = TRUE;
            break;
        }
        switch (msg.message) {
        case WM_LBUTTONUP:
        case WM_RBUTTONUP:
        case WM_LBUTTONDOWN:
        case WM_RBUTTONDOWN:
        case WM_MBUTTONDOWN:
            cancelled = TRUE;
            // The window sees the release that ended its press.
            ::DispatchMessage(&msg);
            break;
        case WM_MOUSEMOVE:
            m_bDragStarted = !m_rectStartDrag.PtInRect(msg.pt);
            break;
        case WM_KEYDOWN:
            if (msg.wParam == VK_ESCAPE)
                cancelled = TRUE;
            break;
        case WM_TIMER:
            if (msg.hwnd == hWnd && msg.wParam == kDelayTimer) {
                m_bDragStarted = TRUE;
                break;
            }
            [[fallthrough]];
        default:
            if (!(msg.message >= WM_KEYFIRST && msg.message <= WM_KEYLAST)) {
                ::TranslateMessage(&msg);
                ::DispatchMessage(&msg);
            }
            break;
        }
    }
    if (::IsWindow(hWnd)) {
        ::KillTimer(hWnd, kDelayTimer);
        if (!m_bDragStarted && ::GetCapture() == hWnd)
            ::ReleaseCapture();
    }
    return m_bDragStarted;
}

// -- COleDropTarget ----------------------------------------------------------------------------------
namespace {

// Drags from other programs: one at a time, from the desktop's drag and
// drop (win/DragDrop.h).
COleDataObject* g_desktopData = nullptr;
AfxDropSession* g_desktopSession = nullptr;

void EndDesktopDrag()
{
    delete g_desktopSession;
    g_desktopSession = nullptr;
    delete g_desktopData;
    g_desktopData = nullptr;
}

DWORD CALLBACK DesktopDragHandler(const DESKTOPDRAGINFO* info)
{
    if (info->phase == DESKTOPDRAG_LEAVE) {
        if (g_desktopSession)
            g_desktopSession->Leave();
        EndDesktopDrag();
        return DROPEFFECT_NONE;
    }
    if (info->phase == DESKTOPDRAG_ENTER || !g_desktopSession) {
        if (g_desktopSession)
            g_desktopSession->Leave();
        EndDesktopDrag();
        g_desktopData = new COleDataObject;
        std::vector<std::pair<CLIPFORMAT, HGLOBAL>> blocks;
        if (info->hText)
            blocks.emplace_back(CLIPFORMAT(CF_TEXT), CopyBlock(info->hText));
        if (info->hDrop)
            blocks.emplace_back(CLIPFORMAT(CF_HDROP), CopyBlock(info->hDrop));
        g_desktopData->AttachBlocks(blocks);
        g_desktopSession = new AfxDropSession(g_desktopData);
    }
    DWORD keys = info->grfKeyState;
    if (info->phase == DESKTOPDRAG_DROP) {
        DROPEFFECT effect = g_desktopSession->Drop(info->pt, keys, info->dwAllowedEffects);
        bool hadTarget = COleDropTarget::FromWindow(info->hwnd, nullptr) != nullptr;
        EndDesktopDrag();
        return hadTarget ? effect : DESKTOPDRAG_NOTARGET;
    }
    DROPEFFECT effect = g_desktopSession->Move(info->pt, keys, info->dwAllowedEffects);
    return g_desktopSession->HasTarget() ? (effect & ~DROPEFFECT_SCROLL) : DESKTOPDRAG_NOTARGET;
}

} // namespace

COleDropTarget::~COleDropTarget()
{
    Revoke();
}

BOOL COleDropTarget::Register(CWnd* pWnd)
{
    if (!pWnd || !pWnd->m_hWnd)
        return FALSE;
    Revoke();
    m_hWnd = pWnd->m_hWnd;
    Targets()[m_hWnd] = this;
    pWnd->m_pDropTarget = this;
    // Drags from other programs come to the targets too.
    ::SetDesktopDragHandler(DesktopDragHandler);
    return TRUE;
}

void COleDropTarget::Revoke()
{
    if (!m_hWnd)
        return;
    auto& targets = Targets();
    auto it = targets.find(m_hWnd);
    if (it != targets.end() && it->second == this)
        targets.erase(it);
    if (CWnd* pWnd = CWnd::FromHandlePermanent(m_hWnd))
        if (pWnd->m_pDropTarget == this)
            pWnd->m_pDropTarget = nullptr;
    m_hWnd = nullptr;
}

COleDropTarget* COleDropTarget::FromWindow(HWND hWnd, HWND* phWndTarget)
{
    auto& targets = Targets();
    for (HWND h = hWnd; h; h = ::GetAncestor(h, GA_PARENT)) {
        auto it = targets.find(h);
        if (it != targets.end()) {
            if (phWndTarget)
                *phWndTarget = h;
            return it->second;
        }
        if (h == ::GetDesktopWindow())
            break;
    }
    return nullptr;
}

DROPEFFECT COleDropTarget::OnDragEnter(CWnd* pWnd, COleDataObject* pDataObject, DWORD dwKeyState, CPoint point)
{
    if (CView* pView = DYNAMIC_DOWNCAST(CView, pWnd))
        return pView->OnDragEnter(pDataObject, dwKeyState, point);
    return DROPEFFECT_NONE;
}

DROPEFFECT COleDropTarget::OnDragOver(CWnd* pWnd, COleDataObject* pDataObject, DWORD dwKeyState, CPoint point)
{
    if (CView* pView = DYNAMIC_DOWNCAST(CView, pWnd))
        return pView->OnDragOver(pDataObject, dwKeyState, point);
    return DROPEFFECT_NONE;
}

void COleDropTarget::OnDragLeave(CWnd* pWnd)
{
    if (CView* pView = DYNAMIC_DOWNCAST(CView, pWnd))
        pView->OnDragLeave();
}

BOOL COleDropTarget::OnDrop(CWnd* pWnd, COleDataObject* pDataObject, DROPEFFECT dropEffect, CPoint point)
{
    if (CView* pView = DYNAMIC_DOWNCAST(CView, pWnd))
        return pView->OnDrop(pDataObject, dropEffect, point);
    return FALSE;
}

DROPEFFECT COleDropTarget::OnDropEx(CWnd* pWnd, COleDataObject* pDataObject, DROPEFFECT dropDefault,
                                    DROPEFFECT dropList, CPoint point)
{
    if (CView* pView = DYNAMIC_DOWNCAST(CView, pWnd))
        return pView->OnDropEx(pDataObject, dropDefault, dropList, point);
    return DROPEFFECT(-1);
}

DROPEFFECT COleDropTarget::OnDragScroll(CWnd* pWnd, DWORD dwKeyState, CPoint point)
{
    CView* pView = DYNAMIC_DOWNCAST(CView, pWnd);
    if (!pView)
        return DROPEFFECT_NONE;
    DROPEFFECT answer = pView->OnDragScroll(dwKeyState, point);
    if (answer != DROPEFFECT_SCROLL)
        return answer;

    // Within the inset of an edge the view scrolls that way, if it can.
    CRect rcClient;
    pWnd->GetClientRect(&rcClient);
    CRect rcInner = rcClient;
    rcInner.InflateRect(-nScrollInset, -nScrollInset);
    UINT nCode = 0xFFFF;
    if (rcClient.PtInRect(point) && !rcInner.PtInRect(point)) {
        BYTE h = 0xFF;
        BYTE v = 0xFF;
        if (point.x < rcInner.left)
            h = SB_LINEUP;
        else if (point.x >= rcInner.right)
            h = SB_LINEDOWN;
        if (point.y < rcInner.top)
            v = SB_LINEUP;
        else if (point.y >= rcInner.bottom)
            v = SB_LINEDOWN;
        nCode = MAKEWORD(h, v);
        if (!pView->OnScroll(nCode, 0, FALSE))
            nCode = 0xFFFF;
    }
    if (nCode == 0xFFFF) {
        if (m_nTimerID != 0xFFFF) {
            // Back from scrolling: the target is entered again.
            m_nTimerID = 0xFFFF;
            if (m_pDragData)
                OnDragEnter(pWnd, m_pDragData, dwKeyState, point);
        }
        return DROPEFFECT_NONE;
    }
    DWORD now = ::GetTickCount();
    if (nCode != m_nTimerID) {
        m_dwLastTick = now;
        m_nScrollDelay = UINT(nScrollDelay);
    }
    if (now - m_dwLastTick >= m_nScrollDelay) {
        pView->OnScroll(nCode, 0, TRUE);
        m_dwLastTick = now;
        m_nScrollDelay = UINT(nScrollInterval);
    }
    // Into scrolling: the target is left meanwhile.
    if (m_nTimerID == 0xFFFF)
        OnDragLeave(pWnd);
    m_nTimerID = nCode;
    if ((dwKeyState & (MK_CONTROL | MK_SHIFT)) == (MK_CONTROL | MK_SHIFT))
        return DROPEFFECT_SCROLL | DROPEFFECT_LINK;
    if (dwKeyState & MK_CONTROL)
        return DROPEFFECT_SCROLL | DROPEFFECT_COPY;
    return DROPEFFECT_SCROLL | DROPEFFECT_MOVE;
}
