// The handle behind a wrapper pointer that may be null, and the sizes of
// creation rectangles.
//
// The framework's own calls go through the handle helpers instead of
// p->GetSafeHwnd() and its kin, so that no member function is ever called
// through a null pointer (which the undefined-behaviour sanitizer rightly
// refuses).
#pragma once

#include "mfc/Gdi.h"
#include "mfc/ImageList.h"
#include "mfc/Menu.h"
#include "mfc/Wnd.h"

namespace afx {

inline HWND Hwnd(const CWnd* p) { return p ? p->m_hWnd : nullptr; }
inline HDC Hdc(const CDC* p) { return p ? p->m_hDC : nullptr; }
inline HGDIOBJ Handle(const CGdiObject* p) { return p ? p->m_hObject : nullptr; }
inline HMENU Hmenu(const CMenu* p) { return p ? p->m_hMenu : nullptr; }
inline HIMAGELIST Handle(const CImageList* p) { return p ? p->m_hImageList : nullptr; }

// The extent of a creation rectangle. The default rectangle of frames puts
// CW_USEDEFAULT in its origin and leaves the extent to the window system
// too (right - left would overflow there).
inline int CreateWidth(const RECT& r) { return r.left == int(CW_USEDEFAULT) ? int(CW_USEDEFAULT) : r.right - r.left; }
inline int CreateHeight(const RECT& r) { return r.left == int(CW_USEDEFAULT) ? int(CW_USEDEFAULT) : r.bottom - r.top; }

} // namespace afx
