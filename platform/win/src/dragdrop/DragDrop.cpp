// Dropped files (HDROP and WM_DROPFILES) and the drags that come from the
// desktop.
#include "dragdrop/DragDrop.h"

#include "core/Thread.h"
#include "win/DragDrop.h"
#include "win/Queue.h"
#include "win/Styles.h"
#include "win/Window.h"

#include "base/GlobalMemory.h"

#include <atomic>
#include <cstring>

namespace {

std::atomic<DESKTOPDRAGPROC> g_handler{nullptr};
// What the handler answered for the latest phase; read by the display's
// thread while the drag goes on.
std::atomic<DWORD> g_lastEffect{DROPEFFECT_NONE};
std::atomic<DWORD> g_lastDelivered{DROPEFFECT_NONE};

const DROPFILES* Header(HDROP hDrop, SIZE_T* size)
{
    *size = GlobalSize(hDrop);
    if (*size < sizeof(DROPFILES))
        return nullptr;
    auto* head = static_cast<const DROPFILES*>(GlobalLock(hDrop));
    if (head && (head->pFiles < sizeof(DROPFILES) || head->pFiles >= *size || head->fWide)) {
        GlobalUnlock(hDrop);
        return nullptr;
    }
    return head;
}

// The names of a block, each a pointer into it; the block must stay locked.
std::vector<const char*> Names(const DROPFILES* head, SIZE_T size)
{
    std::vector<const char*> names;
    const char* base = reinterpret_cast<const char*>(head);
    SIZE_T at = head->pFiles;
    while (at < size && base[at]) {
        const void* end = std::memchr(base + at, 0, size - at);
        if (!end)
            break;  // a damaged block: the last name has no terminator
        names.push_back(base + at);
        at = static_cast<const char*>(end) - base + 1;
    }
    return names;
}

HGLOBAL TextBlock(const std::string& text)
{
    HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE, text.size() + 1);
    if (!h)
        return nullptr;
    char* p = static_cast<char*>(GlobalLock(h));
    std::memcpy(p, text.c_str(), text.size() + 1);
    GlobalUnlock(h);
    return h;
}

// The window that takes files dropped on hwnd: it or its nearest ancestor
// with WS_EX_ACCEPTFILES.
HWND FileAcceptor(HWND hwnd)
{
    for (HWND w = hwnd; w; w = GetAncestor(w, GA_PARENT)) {
        if (w == GetDesktopWindow())
            break;
        if (GetWindowLong(w, GWL_EXSTYLE) & WS_EX_ACCEPTFILES)
            return w;
    }
    return nullptr;
}

void Deliver(UINT phase, POINT pt, DWORD keyState, DWORD allowed, const dragdrop::DesktopData& data)
{
    DESKTOPDRAGINFO info{};
    info.phase = phase;
    info.hwnd = phase == DESKTOPDRAG_LEAVE ? nullptr : WindowFromPoint(pt);
    info.pt = pt;
    info.grfKeyState = keyState;
    info.dwAllowedEffects = allowed;
    std::vector<const char*> names;
    for (const std::string& f : data.files)
        names.push_back(f.c_str());
    if (phase != DESKTOPDRAG_LEAVE) {
        info.hText = data.hasText ? TextBlock(data.text) : nullptr;
        info.hDrop = names.empty() ? nullptr : CreateDropFiles(names.data(), UINT(names.size()), pt, TRUE);
    }

    DWORD effect = DESKTOPDRAG_NOTARGET;
    if (DESKTOPDRAGPROC handler = g_handler.load())
        effect = handler(&info);

    if (effect == DESKTOPDRAG_NOTARGET) {
        effect = DROPEFFECT_NONE;
        HWND acceptor = info.hDrop && (allowed & DROPEFFECT_COPY) ? FileAcceptor(info.hwnd) : nullptr;
        if (acceptor) {
            effect = DROPEFFECT_COPY;
            if (phase == DESKTOPDRAG_DROP) {
                // The receiver owns the block from here on (DragFinish).
                auto* head = static_cast<DROPFILES*>(GlobalLock(info.hDrop));
                POINT client = pt;
                ScreenToClient(acceptor, &client);
                RECT rc{};
                GetClientRect(acceptor, &rc);
                head->fNC = !(client.x >= rc.left && client.x < rc.right && client.y >= rc.top && client.y < rc.bottom);
                head->pt = client;
                GlobalUnlock(info.hDrop);
                if (PostMessage(acceptor, WM_DROPFILES, reinterpret_cast<WPARAM>(info.hDrop), 0))
                    info.hDrop = nullptr;
            }
        }
    }
    if (info.hText)
        GlobalFree(info.hText);
    if (info.hDrop)
        GlobalFree(info.hDrop);
    g_lastDelivered = effect;
    g_lastEffect = phase == DESKTOPDRAG_LEAVE || phase == DESKTOPDRAG_DROP ? DROPEFFECT_NONE : effect;
}

} // namespace

namespace dragdrop {

DWORD FromDesktop(UINT phase, POINT screen, DWORD keyState, DWORD allowedEffects, DesktopData data)
{
    DWORD shown = g_lastEffect.load();
    auto q = core::CurrentQueue();
    {
        std::lock_guard<std::mutex> guard(q->lock);
        q->displayWork.push_back([phase, screen, keyState, allowedEffects, data = std::move(data)] {
            Deliver(phase, screen, keyState, allowedEffects, data);
        });
    }
    q->wake();
    return shown;
}

DWORD LastDelivered()
{
    return g_lastDelivered.load();
}

} // namespace dragdrop

// -- the API ---------------------------------------------------------------------
void DragAcceptFiles(HWND hWnd, BOOL fAccept)
{
    LONG ex = GetWindowLong(hWnd, GWL_EXSTYLE);
    LONG want = fAccept ? (ex | WS_EX_ACCEPTFILES) : (ex & ~LONG(WS_EX_ACCEPTFILES));
    if (want != ex)
        SetWindowLong(hWnd, GWL_EXSTYLE, want);
}

UINT DragQueryFile(HDROP hDrop, UINT iFile, LPSTR lpszFile, UINT cch)
{
    SIZE_T size = 0;
    const DROPFILES* head = Header(hDrop, &size);
    if (!head) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    std::vector<const char*> names = Names(head, size);
    UINT answer = 0;
    if (iFile == 0xFFFFFFFFu) {
        answer = UINT(names.size());
    } else if (iFile < names.size()) {
        UINT len = UINT(std::strlen(names[iFile]));
        answer = len;
        if (lpszFile && cch > 0) {
            UINT n = len < cch - 1 ? len : cch - 1;
            std::memcpy(lpszFile, names[iFile], n);
            lpszFile[n] = 0;
            answer = n;
        }
    }
    GlobalUnlock(hDrop);
    return answer;
}

BOOL DragQueryPoint(HDROP hDrop, LPPOINT lppt)
{
    SIZE_T size = 0;
    const DROPFILES* head = Header(hDrop, &size);
    if (!head || !lppt)
        return FALSE;
    *lppt = head->pt;
    BOOL client = !head->fNC;
    GlobalUnlock(hDrop);
    return client;
}

void DragFinish(HDROP hDrop)
{
    GlobalFree(hDrop);
}

HDROP CreateDropFiles(const char* const* files, UINT count, POINT pt, BOOL fNC)
{
    SIZE_T size = sizeof(DROPFILES) + 1;
    for (UINT i = 0; i < count; ++i)
        size += std::strlen(files[i]) + 1;
    HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, size);
    if (!h)
        return nullptr;
    auto* head = static_cast<DROPFILES*>(GlobalLock(h));
    head->pFiles = sizeof(DROPFILES);
    head->pt = pt;
    head->fNC = fNC;
    head->fWide = FALSE;
    char* out = reinterpret_cast<char*>(head) + sizeof(DROPFILES);
    for (UINT i = 0; i < count; ++i) {
        size_t n = std::strlen(files[i]) + 1;
        std::memcpy(out, files[i], n);
        out += n;
    }
    GlobalUnlock(h);
    return h;
}

DESKTOPDRAGPROC SetDesktopDragHandler(DESKTOPDRAGPROC pfnHandler)
{
    return g_handler.exchange(pfnHandler);
}
