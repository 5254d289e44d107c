// What the framework keeps per thread: the handle maps that tie handles to
// wrapper objects, the window being created, the message being processed,
// the routing of the command being routed.
#pragma once

#include "mfc/Mfc.h"
#include "base/Library.h"

#include <unordered_map>
#include <vector>

namespace afx {

// Permanent entries belong to their objects (which remove themselves);
// temporary ones are made on demand and deleted by DeleteTemporaries.
template <class Object, class Handle> class HandleMap {
public:
    Object* Permanent(Handle h) const
    {
        auto it = m_permanent.find(h);
        return it == m_permanent.end() ? nullptr : it->second;
    }
    Object* Temporary(Handle h) const
    {
        auto it = m_temporary.find(h);
        return it == m_temporary.end() ? nullptr : it->second;
    }
    void SetPermanent(Handle h, Object* p) { m_permanent[h] = p; }
    void RemovePermanent(Handle h, const Object* p)
    {
        auto it = m_permanent.find(h);
        if (it != m_permanent.end() && it->second == p)
            m_permanent.erase(it);
    }
    void RemoveTemporary(Handle h) { m_temporary.erase(h); }
    // The permanent object, else the temporary one, else a new temporary
    // made by make(h).
    template <class Make> Object* FromHandle(Handle h, Make make)
    {
        if (!h)
            return nullptr;
        if (Object* p = Permanent(h))
            return p;
        if (Object* p = Temporary(h))
            return p;
        Object* p = make(h);
        m_temporary[h] = p;
        return p;
    }
    // Deletes the temporaries; detach(p) first clears the handle so that
    // the destructor leaves it alone.
    template <class Detach> void DeleteTemporaries(Detach detach)
    {
        // A destructor may make new temporaries: take the map first.
        auto temps = std::move(m_temporary);
        m_temporary.clear();
        for (auto& [h, p] : temps) {
            detach(p);
            delete p;
        }
    }
    size_t TemporaryCount() const { return m_temporary.size(); }

private:
    std::unordered_map<Handle, Object*> m_permanent;
    std::unordered_map<Handle, Object*> m_temporary;
};

struct ThreadState {
    // The window CreateEx is creating: the CBT hook ties it to the new HWND.
    CWnd* pWndInit = nullptr;
    HHOOK hCbtHook = nullptr;
    int nHookDepth = 0;
    HHOOK hMsgFilterHook = nullptr;

    // The message being processed by the innermost AfxCallWndProc.
    MSG lastSentMsg{};

    HandleMap<CWnd, HWND> windows;
    HandleMap<CDC, HDC> dcs;
    HandleMap<CGdiObject, HGDIOBJ> gdiObjects;
    HandleMap<CMenu, HMENU> menus;
    HandleMap<CImageList, HIMAGELIST> imageLists;
    int nTempMapLock = 0;

    // The frame and view a command is being routed through.
    CFrameWnd* pRoutingFrame = nullptr;
    CView* pRoutingView = nullptr;
    // Control notifications of this window are ignored (while it reflects).
    HWND hLockoutNotifyWindow = nullptr;
    // The popup a frame tracks with TrackPopupMenu (menus update it alone).
    HMENU hTrackingMenu = nullptr;

    // Tool tips: the window and tool under the mouse last time.
    HWND hWndToolTipOwner = nullptr;
    INT_PTR nLastToolHit = -1;
    TOOLINFO lastToolInfo{};

    // The frames of the thread, for the idle updates.
    std::vector<CFrameWnd*> frames;
};

ThreadState& State();

// The framework's own module (its resources: strings, the preview's menu).
HINSTANCE FrameworkModule();

// A string the program may redefine: the resource module's, else the
// program's, else the framework's own. Empty when none has it.
CString LoadText(UINT nID);

} // namespace afx
