// The cross-window drag of objects: the stored object and the capture
// window that follows the mouse.
#include "shell/DragDrop.h"

#include "ShellIds.h"
#include "base/MemFile.h"

#include <vector>

namespace {

// The archive image of the object being dragged.
std::vector<BYTE>& DragData()
{
    static std::vector<BYTE> data;
    return data;
}

LPARAM PackPoint(CPoint pt)
{
    return LPARAM(MAKELONG(short(pt.x), short(pt.y)));
}

// An invisible popup window that holds the mouse capture during a drag.
class CDragCaptureWnd : public CWnd {
public:
    CDragCaptureWnd(HWND hSource, DWORD dwData) : m_hSource(hSource), m_dwData(dwData) {}

    BOOL Start()
    {
        static CString cls = AfxRegisterWndClass(0);
        if (!CreateEx(0, cls, "", WS_POPUP, CRect(0, 0, 0, 0), nullptr, 0))
            return FALSE;
        m_hStartCursor = ::GetCursor();
        m_hAllowed = AfxGetApp()->LoadCursor(IDC_DROP_ALLOWED);
        m_hRefused = AfxGetApp()->LoadCursor(IDC_DROP_REFUSED);
        if (!m_hAllowed)
            m_hAllowed = ::LoadCursor(nullptr, IDC_ARROW);
        if (!m_hRefused)
            m_hRefused = ::LoadCursor(nullptr, IDC_NO);
        CWnd* pPrevious = GetCapture();
        m_hPreviousCapture = pPrevious ? pPrevious->m_hWnd : nullptr;
        SetCapture();
        return TRUE;
    }

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_MOUSEMOVE) {
            CPoint pt(short(LOWORD(lParam)), short(HIWORD(lParam)));
            ClientToScreen(&pt);
            OnMove(pt);
            return 0;
        }
        if (message == WM_LBUTTONUP) {
            CPoint pt(short(LOWORD(lParam)), short(HIWORD(lParam)));
            ClientToScreen(&pt);
            OnRelease(pt);
            return 0;
        }
        return CWnd::WindowProc(message, wParam, lParam);
    }

    void PostNcDestroy() override { delete this; }

private:
    void OnMove(CPoint pt)
    {
        HWND hWnd = ::WindowFromPoint(pt);
        if (!hWnd) {
            ::SetCursor(m_hRefused);
            m_hTarget = nullptr;
            return;
        }
        if (hWnd == m_hTarget)
            return;
        if (hWnd == m_hSource) {
            ::SetCursor(m_hAllowed);
            m_hTarget = hWnd;
            return;
        }
        LRESULT answer = ::SendMessage(hWnd, DDCQueryDropMessage(), WPARAM(m_dwData), PackPoint(pt));
        ::SetCursor(answer ? m_hAllowed : m_hRefused);
        m_hTarget = hWnd;
    }

    void OnRelease(CPoint pt)
    {
        HWND hTarget = m_hTarget;
        if (hTarget && hTarget != m_hSource && ::IsWindow(hTarget)) {
            if (::SendMessage(hTarget, DDCQueryDropMessage(), WPARAM(m_dwData), 0))
                ::SendMessage(hTarget, DDCDoDropMessage(), WPARAM(m_dwData), PackPoint(pt));
        }
        ::SetCursor(m_hStartCursor);
        ReleaseCapture();
        if (m_hPreviousCapture && ::IsWindow(m_hPreviousCapture))
            ::SetCapture(m_hPreviousCapture);
        DestroyWindow();
    }

    HWND m_hSource;
    DWORD m_dwData;
    HWND m_hPreviousCapture = nullptr;
    HWND m_hTarget = nullptr;
    HCURSOR m_hStartCursor = nullptr;
    HCURSOR m_hAllowed = nullptr;
    HCURSOR m_hRefused = nullptr;
};

} // namespace

UINT DDCQueryDropMessage()
{
    static const UINT message = ::RegisterWindowMessage("DDCQUERYDROP");
    return message;
}

UINT DDCDoDropMessage()
{
    static const UINT message = ::RegisterWindowMessage("DDCDODROP");
    return message;
}

UINT DDCBeginDragDropMessage()
{
    static const UINT message = ::RegisterWindowMessage("DDCBEGINDRAGDROP");
    return message;
}

BOOL BeginObjectDragDrop(CWnd* pSource, DWORD dwData, CObject* pObject)
{
    if (!pObject)
        return FALSE;
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store, 4096);
        pObject->Serialize(ar);
        ar.Close();
    }
    ULONGLONG length = file.GetLength();
    std::vector<BYTE> data(static_cast<size_t>(length));
    file.SeekToBegin();
    if (length)
        file.Read(data.data(), UINT(length));
    DragData() = std::move(data);

    auto* pCapture = new CDragCaptureWnd(pSource ? pSource->GetSafeHwnd() : nullptr, dwData);
    if (!pCapture->Start()) {
        delete pCapture;
        return FALSE;
    }
    return TRUE;
}

int ReadDragDropObject(CObject* pObject)
{
    const std::vector<BYTE>& data = DragData();
    if (!pObject || data.empty())
        return 0;
    CMemFile file(const_cast<BYTE*>(data.data()), UINT(data.size()));
    CArchive ar(&file, CArchive::load, 4096);
    pObject->Serialize(ar);
    ar.Close();
    return 1;
}
