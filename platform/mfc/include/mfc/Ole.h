// Drag and drop: data offered in several formats (COleDataSource), data
// received (COleDataObject), the source's side of a drag (COleDropSource)
// and the windows that accept drops (COleDropTarget).
//
// A drag starts in the source: it caches its data and calls DoDragDrop,
// which waits until the mouse leaves the start rectangle, then follows the
// mouse in a modal loop until the button is released (a drop) or Esc or the
// other button cancels it. On the way, the drop target registered for the
// window under the mouse (or for its nearest ancestor that has one) is told
// OnDragEnter, OnDragOver (after OnDragScroll) and OnDragLeave, and each
// answers the effect a drop would have there; the source shows it
// (GiveFeedback). DoDragDrop answers the effect of the drop (a move means
// the source deletes what it gave).
//
// Drags from other programs reach the same drop targets through the
// desktop's drag and drop, with the data as CF_TEXT (UTF-8) and CF_HDROP
// (win/DragDrop.h).
#pragma once

#include "mfc/CmdTarget.h"

#include <utility>
#include <vector>

class CWnd;
class CFile;
class COleDropSource;

// -- the records of data transfer ----------------------------------------------------
typedef WORD CLIPFORMAT;
typedef LONG SCODE;

#define DVASPECT_CONTENT 1
#define DVASPECT_THUMBNAIL 2
#define DVASPECT_ICON 4
#define DVASPECT_DOCPRINT 8

#define TYMED_NULL 0
#define TYMED_HGLOBAL 1
#define TYMED_FILE 2
#define TYMED_ISTREAM 4
#define TYMED_ISTORAGE 8
#define TYMED_GDI 16
#define TYMED_MFPICT 32
#define TYMED_ENHMF 64

struct DVTARGETDEVICE;

struct FORMATETC {
    CLIPFORMAT cfFormat;
    DVTARGETDEVICE* ptd;
    DWORD dwAspect;
    LONG lindex;
    DWORD tymed;
};
typedef FORMATETC* LPFORMATETC;

struct STGMEDIUM {
    DWORD tymed;
    union {
        HBITMAP hBitmap;
        HGLOBAL hGlobal;
        LPSTR lpszFileName;
    };
    void* pUnkForRelease;
};
typedef STGMEDIUM* LPSTGMEDIUM;
// Frees what the medium holds.
void ReleaseStgMedium(LPSTGMEDIUM pmedium);

#define DRAGDROP_S_DROP ((SCODE)0x00040100L)
#define DRAGDROP_S_CANCEL ((SCODE)0x00040101L)
#define DRAGDROP_S_USEDEFAULTCURSORS ((SCODE)0x00040102L)
// The key state of drags: MK_ flags, and this one for Alt.
#define MK_ALT 0x20

// -- the data of a drag or of the clipboard -------------------------------------------
class COleDataSource : public CCmdTarget {
    DECLARE_DYNAMIC(COleDataSource)
public:
    COleDataSource() = default;
    ~COleDataSource() override;

    // The data source takes the block (global memory) and frees it.
    void CacheGlobalData(CLIPFORMAT cfFormat, HGLOBAL hGlobal, LPFORMATETC lpFormatEtc = nullptr);
    void CacheData(CLIPFORMAT cfFormat, LPSTGMEDIUM lpStgMedium, LPFORMATETC lpFormatEtc = nullptr);
    // The format is offered; OnRenderGlobalData makes it when asked.
    void DelayRenderData(CLIPFORMAT cfFormat, LPFORMATETC lpFormatEtc = nullptr);
    virtual BOOL OnRenderGlobalData(LPFORMATETC lpFormatEtc, HGLOBAL* phGlobal);
    void Empty();

    // See above. lpRectStartDrag (screen coordinates): where the mouse may
    // move before the drag starts (null: a small square around the cursor).
    DROPEFFECT DoDragDrop(DWORD dwEffects = DROPEFFECT_COPY | DROPEFFECT_MOVE | DROPEFFECT_LINK,
                          LPCRECT lpRectStartDrag = nullptr, COleDropSource* pDropSource = nullptr);
    // Puts every format on the clipboard (delayed ones rendered now).
    void SetClipboard();

    BOOL HasFormat(CLIPFORMAT cfFormat) const;
    // A copy of the data in that format, for the receiver to free; null
    // when the format is not offered or cannot be made.
    HGLOBAL GetGlobalCopy(CLIPFORMAT cfFormat);
    size_t GetFormatCount() const { return m_entries.size(); }
    CLIPFORMAT GetFormat(size_t i) const { return m_entries[i].format; }

private:
    struct Entry {
        CLIPFORMAT format;
        HGLOBAL hGlobal;  // null while delayed
        BOOL delayed;
    };
    std::vector<Entry> m_entries;
    Entry* Find(CLIPFORMAT cfFormat);
};

// Data received: from a drag (the source's data, or another program's), or
// from the clipboard.
class COleDataObject {
public:
    COleDataObject() = default;
    ~COleDataObject();
    COleDataObject(const COleDataObject&) = delete;
    COleDataObject& operator=(const COleDataObject&) = delete;

    // The data of a source in this program (not owned).
    void Attach(COleDataSource* pSource);
    // The clipboard's data, read when asked for.
    BOOL AttachClipboard();
    // Blocks this object owns and frees (another program's drag).
    void AttachBlocks(const std::vector<std::pair<CLIPFORMAT, HGLOBAL>>& blocks);
    void Release();

    BOOL IsDataAvailable(CLIPFORMAT cfFormat, LPFORMATETC lpFormatEtc = nullptr);
    // A copy the caller frees (GlobalFree); null when not available.
    HGLOBAL GetGlobalData(CLIPFORMAT cfFormat, LPFORMATETC lpFormatEtc = nullptr);
    BOOL GetData(CLIPFORMAT cfFormat, LPSTGMEDIUM lpStgMedium, LPFORMATETC lpFormatEtc = nullptr);
    // A memory file over a copy of the data; the caller deletes it.
    CFile* GetFileData(CLIPFORMAT cfFormat, LPFORMATETC lpFormatEtc = nullptr);
    void BeginEnumFormats();
    BOOL GetNextFormat(LPFORMATETC lpFormatEtc);

private:
    COleDataSource* m_pSource = nullptr;
    BOOL m_bClipboard = FALSE;
    std::vector<std::pair<CLIPFORMAT, HGLOBAL>> m_blocks;
    std::vector<CLIPFORMAT> m_enumFormats;
    size_t m_nEnum = 0;
};

// The source's side of a drag.
class COleDropSource : public CCmdTarget {
    DECLARE_DYNAMIC(COleDropSource)
public:
    COleDropSource();

    // S_OK goes on, DRAGDROP_S_DROP drops, DRAGDROP_S_CANCEL cancels: by
    // default Esc or the other button cancels, releasing the button drops.
    virtual SCODE QueryContinueDrag(BOOL bEscapePressed, DWORD dwKeyState);
    // Shows the effect; DRAGDROP_S_USEDEFAULTCURSORS lets the loop choose
    // the cursor (the "no" cursor for no effect).
    virtual SCODE GiveFeedback(DROPEFFECT dropEffect);
    // Waits until the mouse leaves m_rectStartDrag or the drag delay has
    // passed (TRUE: drag), or the button is released (FALSE).
    virtual BOOL OnBeginDrag(CWnd* pWnd);

    BOOL m_bDragStarted = FALSE;
    DWORD m_dwButtonCancel = 0;
    DWORD m_dwButtonDrop = 0;
    CRect m_rectStartDrag;

    // How far (pixels) and how long (ms) the mouse goes before a drag starts.
    static int nDragMinDist;
    static int nDragDelay;
};

// A window's acceptance of drops. Register ties it to a window (one target
// per window; a view's target calls the view's OnDragEnter... by default).
class COleDropTarget : public CCmdTarget {
    DECLARE_DYNAMIC(COleDropTarget)
public:
    COleDropTarget() = default;
    ~COleDropTarget() override;

    BOOL Register(CWnd* pWnd);
    virtual void Revoke();

    virtual DROPEFFECT OnDragEnter(CWnd* pWnd, COleDataObject* pDataObject, DWORD dwKeyState, CPoint point);
    virtual DROPEFFECT OnDragOver(CWnd* pWnd, COleDataObject* pDataObject, DWORD dwKeyState, CPoint point);
    virtual void OnDragLeave(CWnd* pWnd);
    virtual BOOL OnDrop(CWnd* pWnd, COleDataObject* pDataObject, DROPEFFECT dropEffect, CPoint point);
    // (DROPEFFECT)-1: not handled, OnDrop decides.
    virtual DROPEFFECT OnDropEx(CWnd* pWnd, COleDataObject* pDataObject, DROPEFFECT dropDefault,
                                DROPEFFECT dropList, CPoint point);
    // Near the edges of a scrolling view (within nScrollInset): the view
    // scrolls and the answer is DROPEFFECT_SCROLL with the effect, so that
    // OnDragOver is not asked. A view's OnDragScroll answering other than
    // DROPEFFECT_SCROLL decides itself.
    virtual DROPEFFECT OnDragScroll(CWnd* pWnd, DWORD dwKeyState, CPoint point);

    // The target registered for hWnd or its nearest ancestor (and that
    // window), or null.
    static COleDropTarget* FromWindow(HWND hWnd, HWND* phWndTarget);

    HWND m_hWnd = nullptr;
    // The scroll region's width and the delay and interval of scrolling (ms).
    static int nScrollInset;
    static int nScrollDelay;
    static int nScrollInterval;

protected:
    // Auto-scrolling: the scroll codes in progress (0xFFFF: none), when the
    // last step was taken and the wait before the next.
    UINT m_nTimerID = 0xFFFF;
    DWORD m_dwLastTick = 0;
    UINT m_nScrollDelay = 0;
    // The data of the drag in progress over the window.
    COleDataObject* m_pDragData = nullptr;

    friend class AfxDropSession;
};
