// The entries of message maps (see mfc/CmdTarget.h for how a map is
// declared and looked up).
//
// Each entry pairs a message, a command or a notification with a handler
// and an adaptor that cracks the message's parameters into the handler's
// arguments. The adaptor is made for the handler's own signature: an entry
// whose handler has another signature does not compile, and the error names
// the signature the entry needs. Handlers are named without "&" (OnSize or
// CMyWnd::OnSize) and must not be overloaded.
//
// The entries, by kind:
//   window messages       ON_WM_SIZE() ... (handler names fixed: OnSize...)
//   any message           ON_MESSAGE(WM_xxx, fn)            LRESULT fn(WPARAM, LPARAM)
//   registered messages   ON_REGISTERED_MESSAGE(nVar, fn)   LRESULT fn(WPARAM, LPARAM)
//   thread messages       ON_THREAD_MESSAGE(WM_xxx, fn)     void fn(WPARAM, LPARAM)
//   commands              ON_COMMAND(id, fn)                void fn()
//                         ON_COMMAND_EX(id, fn)             BOOL fn(UINT id): FALSE routes on
//                         ON_COMMAND_RANGE(id1, id2, fn)    void fn(UINT id)
//                         ON_UPDATE_COMMAND_UI(id, fn)      void fn(CCmdUI*)
//                         ON_UPDATE_COMMAND_UI_RANGE(id1, id2, fn)
//   control notifications ON_CONTROL(code, id, fn)          void fn()
//                         ON_BN_CLICKED(id, fn), ON_EN_CHANGE(id, fn), ON_LBN_..., ON_CBN_...
//                         ON_NOTIFY(code, id, fn)           void fn(NMHDR*, LRESULT*)
//                         ON_NOTIFY_RANGE(code, id1, id2, fn)  void fn(UINT id, NMHDR*, LRESULT*)
//                         ON_NOTIFY_EX(code, id, fn)        BOOL fn(UINT id, NMHDR*, LRESULT*)
//   reflected to the control itself
//                         ON_CONTROL_REFLECT(code, fn)      void fn()
//                         ON_CONTROL_REFLECT_EX(code, fn)   BOOL fn(): FALSE lets the parent see it
//                         ON_NOTIFY_REFLECT(code, fn)       void fn(NMHDR*, LRESULT*)
//                         ON_NOTIFY_REFLECT_EX(code, fn)    BOOL fn(NMHDR*, LRESULT*)
//                         ON_WM_CTLCOLOR_REFLECT()          HBRUSH CtlColor(CDC*, UINT)
//                         ON_WM_DRAWITEM_REFLECT()          void DrawItem(LPDRAWITEMSTRUCT)
//                         ON_WM_MEASUREITEM_REFLECT()       void MeasureItem(LPMEASUREITEMSTRUCT)
//                         ON_UPDATE_COMMAND_UI_REFLECT(fn)  void fn(CCmdUI*)
#pragma once

#include "mfc/CmdTarget.h"
#include "mfc/Gdi.h"
#include "mfc/Menu.h"
#include "mfc/Wnd.h"

#include <type_traits>

namespace afx_msgmap {

// Whether F is a member function of T (or of a base of T) with the call
// signature Sig.
template <class T, class F, class Sig> struct IsHandler : std::false_type {};
template <class T, class C, class R, class... A>
struct IsHandler<T, R (C::*)(A...), R(A...)> : std::bool_constant<std::is_base_of_v<C, T>> {};
template <class T, class C, class R, class... A>
struct IsHandler<T, R (C::*)(A...) const, R(A...)> : std::bool_constant<std::is_base_of_v<C, T>> {};
template <class T, auto F, class... Sigs>
inline constexpr bool Accepts = (IsHandler<T, decltype(F), Sigs>::value || ...);

template <class T> T* Self(CCmdTarget* p) { return static_cast<T*>(p); }
inline CWnd* Wnd(WPARAM h) { return CWnd::FromHandle(reinterpret_cast<HWND>(h)); }
inline CWnd* Wnd(LPARAM h) { return CWnd::FromHandle(reinterpret_cast<HWND>(h)); }
inline CPoint Point(LPARAM lParam) { return CPoint(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)); }
template <class P> P Ptr(LPARAM lParam) { return reinterpret_cast<P>(lParam); }
// The list box and scroll bar wrappers derive from CWnd with nothing in
// front of it, so a CWnd of such a control stands for them here.
template <class C> C* As(CWnd* pWnd) { return reinterpret_cast<C*>(pWnd); }

#define AFX_HANDLER(...) static_assert(Accepts<T, F, __VA_ARGS__>, "the handler of this message-map entry must be " #__VA_ARGS__)

// -- window messages ---------------------------------------------------------------
template <class T, auto F> LRESULT v_v(CCmdTarget* p, const AFX_MSGCALL&)
{
    AFX_HANDLER(void());
    (Self<T>(p)->*F)();
    return 0;
}
template <class T, auto F> LRESULT b_v(CCmdTarget* p, const AFX_MSGCALL&)
{
    AFX_HANDLER(BOOL());
    return (Self<T>(p)->*F)();
}
template <class T, auto F> LRESULT u_v(CCmdTarget* p, const AFX_MSGCALL&)
{
    AFX_HANDLER(UINT());
    return (Self<T>(p)->*F)();
}
template <class T, auto F> LRESULT l_v(CCmdTarget* p, const AFX_MSGCALL&)
{
    AFX_HANDLER(LRESULT());
    return (Self<T>(p)->*F)();
}
template <class T, auto F> LRESULT hc_v(CCmdTarget* p, const AFX_MSGCALL&)
{
    AFX_HANDLER(HCURSOR());
    return reinterpret_cast<LRESULT>((Self<T>(p)->*F)());
}
template <class T, auto F> LRESULT i_CS(CCmdTarget* p, const AFX_MSGCALL& c)
{
    AFX_HANDLER(int(LPCREATESTRUCT));
    return (Self<T>(p)->*F)(Ptr<LPCREATESTRUCT>(c.lParam));
}
template <class T, auto F> LRESULT b_CS(CCmdTarget* p, const AFX_MSGCALL& c)
{
    AFX_HANDLER(BOOL(LPCREATESTRUCT));
    return (Self<T>(p)->*F)(Ptr<LPCREATESTRUCT>(c.lParam));
}
template <class T, auto F> LRESULT v_ii(CCmdTarget* p, const AFX_MSGCALL& c)
{
    AFX_HANDLER(void(int, int));
    (Self<T>(p)->*F)(GET_X_LPARAM(c.lParam), GET_Y_LPARAM(c.lParam));
    return 0;
}
template <class T, auto F> LRESULT v_uii(CCmdTarget* p, const AFX_MSGCALL& c)
{
    AFX_HANDLER(void(UINT, int, int));
    (Self<T>(p)->*F)(UINT(c.wParam), LOWORD(c.lParam), HIWORD(c.lParam));
    return 0;
}
template <class T, auto F> LRESULT v_uWb(CCmdTarget* p, const AFX_MSGCALL& c)
{
    AFX_HANDLER(void(UINT, CWnd*, BOOL));
    (Self<T>(p)->*F)(LOWORD(c.wParam), Wnd(c.lParam), HIWORD(c.wParam));
    return 0;
}
template <class T, auto F> LRESULT v_bD(CCmdTarget* p, const AFX_MSGCALL& c)
{
    AFX_HANDLER(void(BOOL, DWORD));
    (Self<T>(p)->*F)(BOOL(c.wParam), DWORD(c.lParam));
    return 0;
}
template <class T, auto F> LRESULT b_b(CCmdTarget* p, const AFX_MSGCALL& c)
{
    AFX_HANDLER(BOOL(BOOL));
    return (Self<T>(p)->*F)(BOOL(c.wParam));
}
template <class T, auto F> LRESULT v_b(CCmdTarget* p, const AFX_MSGCALL& c)
{
    AFX_HANDLER(void(BOOL));
    (Self<T>(p)->*F)(BOOL(c.wParam));
    return 0;
}
template <class T, auto F> LRESULT v_bu(CCmdTarget* p, const AFX_MSGCALL& c)
{
    AFX_HANDLER(void(BOOL, UINT));
    (Self<T>(p)->*F)(BOOL(c.wParam), UINT(c.lParam));
    return 0;
}
template <class T, auto F> LRESULT i_Wuu(CCmdTarget* p, const AFX_MSGCALL& c)
{
    AFX_HANDLER(int(CWnd*, UINT, UINT));
    return (Self<T>(p)->*F)(Wnd(c.wParam), LOWORD(c.lParam), HIWORD(c.lParam));
}
template <class T, auto F> LRESULT b_Wuu(CCmdTarget* p, const AFX_MSGCALL& c)
{
    AFX_HANDLER(BOOL(CWnd*, UINT, UINT));
    return (Self<T>(p)->*F)(Wnd(c.wParam), LOWORD(c.lParam), HIWORD(c.lParam));
}
// The other window of a focus change (wParam) or of a capture change (lParam).
template <class T, auto F> LRESULT v_Ww(CCmdTarget* p, const AFX_MSGCALL& c)
{
    AFX_HANDLER(void(CWnd*));
    (Self<T>(p)->*F)(Wnd(c.wParam));
    return 0;
}
template <class T, auto F> LRESULT v_Wl(CCmdTarget* p, const AFX_MSGCALL& c)
{
    AFX_HANDLER(void(CWnd*));
    (Self<T>(p)->*F)(Wnd(c.lParam));
    return 0;
}
template <class T, auto F> LRESULT b_D(CCmdTarget* p, const AFX_MSGCALL& c)
{
    AFX_HANDLER(BOOL(CDC*));
    return (Self<T>(p)->*F)(CDC::FromHandle(reinterpret_cast<HDC>(c.wParam)));
}
template <class T, auto F> LRESULT v_D(CCmdTarget* p, const AFX_MSGCALL& c)
{
    AFX_HANDLER(void(CDC*));
    (Self<T>(p)->*F)(CDC::FromHandle(reinterpret_cast<HDC>(c.wParam)));
    return 0;
}
template <class T, auto F> LRESULT v_bNC(CCmdTarget* p, const AFX_MSGCALL& c)
{
    AFX_HANDLER(void(BOOL, NCCALCSIZE_PARAMS*));
    (Self<T>(p)->*F)(BOOL(c.wParam), Ptr<NCCALCSIZE_PARAMS*>(c.lParam));
    return 0;
}
// The earlier form answered UINT.
template <class T, auto F> LRESULT l_p(CCmdTarget* p, const AFX_MSGCALL& c)
{
    AFX_HANDLER(LRESULT(CPoint), UINT(CPoint));
    return LRESULT((Self<T>(p)->*F)(Point(c.lParam)));
}
template <class T, auto F> LRESULT v_us(CCmdTarget* p, const AFX_MSGCALL& c)
{
    AFX_HANDLER(void(UINT, LPCTSTR));
    (Self<T>(p)->*F)(UINT(c.wParam), Ptr<LPCTSTR>(c.lParam));
    return 0;
}
template <class T, auto F> LRESULT v_s(CCmdTarget* p, const AFX_MSGCALL& c)
{
    AFX_HANDLER(void(LPCTSTR));
    (Self<T>(p)->*F)(Ptr<LPCTSTR>(c.lParam));
    return 0;
}
template <class T, auto F> LRESULT v_S(CCmdTarget* p, const AFX_MSGCALL& c)
{
    AFX_HANDLER(void(LPTSTR));
    (Self<T>(p)->*F)(Ptr<LPTSTR>(c.lParam));
    return 0;
}
// The earlier form took a UINT.
template <class T, auto F> LRESULT v_timer(CCmdTarget* p, const AFX_MSGCALL& c)
{
    AFX_HANDLER(void(UINT_PTR), void(UINT));
    (Self<T>(p)->*F)(c.wParam);
    return 0;
}
template <class T, auto F> LRESULT v_ul(CCmdTarget* p, const AFX_MSGCALL& c)
{
    AFX_HANDLER(void(UINT, LPARAM));
    (Self<T>(p)->*F)(UINT(c.wParam), c.lParam);
    return 0;
}
template <class T, auto F> LRESULT v_Wp(CCmdTarget* p, const AFX_MSGCALL& c)
{
    AFX_HANDLER(void(CWnd*, CPoint));
    (Self<T>(p)->*F)(Wnd(c.wParam), Point(c.lParam));
    return 0;
}
template <class T, auto F> LRESULT b_HELP(CCmdTarget* p, const AFX_MSGCALL& c)
{
    AFX_HANDLER(BOOL(HELPINFO*));
    return (Self<T>(p)->*F)(Ptr<HELPINFO*>(c.lParam));
}
template <class T, auto F> LRESULT v_iSS(CCmdTarget* p, const AFX_MSGCALL& c)
{
    AFX_HANDLER(void(int, LPSTYLESTRUCT));
    (Self<T>(p)->*F)(int(c.wParam), Ptr<LPSTYLESTRUCT>(c.lParam));
    return 0;
}
template <class T, auto F> LRESULT b_WCDS(CCmdTarget* p, const AFX_MSGCALL& c)
{
    AFX_HANDLER(BOOL(CWnd*, COPYDATASTRUCT*));
    return (Self<T>(p)->*F)(Wnd(c.wParam), Ptr<COPYDATASTRUCT*>(c.lParam));
}
template <class T, auto F> LRESULT v_DROP(CCmdTarget* p, const AFX_MSGCALL& c)
{
    AFX_HANDLER(void(HDROP));
    (Self<T>(p)->*F)(reinterpret_cast<HDROP>(c.wParam));
    return 0;
}
template <class T, auto F> LRESULT v_POS(CCmdTarget* p, const AFX_MSGCALL& c)
{
    AFX_HANDLER(void(WINDOWPOS*));
    (Self<T>(p)->*F)(Ptr<WINDOWPOS*>(c.lParam));
    return 0;
}
template <class T, auto F> LRESULT v_MMI(CCmdTarget* p, const AFX_MSGCALL& c)
{
    AFX_HANDLER(void(MINMAXINFO*));
    (Self<T>(p)->*F)(Ptr<MINMAXINFO*>(c.lParam));
    return 0;
}
template <class T, auto F> LRESULT v_uR(CCmdTarget* p, const AFX_MSGCALL& c)
{
    AFX_HANDLER(void(UINT, LPRECT));
    (Self<T>(p)->*F)(UINT(c.wParam), Ptr<LPRECT>(c.lParam));
    return TRUE;
}
template <class T, auto F> LRESULT v_key(CCmdTarget* p, const AFX_MSGCALL& c)
{
    AFX_HANDLER(void(UINT, UINT, UINT));
    (Self<T>(p)->*F)(UINT(c.wParam), LOWORD(c.lParam), HIWORD(c.lParam));
    return 0;
}
// Mouse messages: key flags (or the hit-test code) and the point.
template <class T, auto F> LRESULT v_up(CCmdTarget* p, const AFX_MSGCALL& c)
{
    AFX_HANDLER(void(UINT, CPoint));
    (Self<T>(p)->*F)(UINT(c.wParam), Point(c.lParam));
    return 0;
}
template <class T, auto F> LRESULT v_xbutton(CCmdTarget* p, const AFX_MSGCALL& c)
{
    AFX_HANDLER(void(UINT, UINT, CPoint));
    (Self<T>(p)->*F)(GET_KEYSTATE_WPARAM(c.wParam), GET_XBUTTON_WPARAM(c.wParam), Point(c.lParam));
    return TRUE;
}
template <class T, auto F> LRESULT b_wheel(CCmdTarget* p, const AFX_MSGCALL& c)
{
    AFX_HANDLER(BOOL(UINT, short, CPoint));
    return (Self<T>(p)->*F)(GET_KEYSTATE_WPARAM(c.wParam), short(GET_WHEEL_DELTA_WPARAM(c.wParam)), Point(c.lParam));
}
template <class T, auto F> LRESULT v_hwheel(CCmdTarget* p, const AFX_MSGCALL& c)
{
    AFX_HANDLER(void(UINT, short, CPoint));
    (Self<T>(p)->*F)(GET_KEYSTATE_WPARAM(c.wParam), short(GET_WHEEL_DELTA_WPARAM(c.wParam)), Point(c.lParam));
    return 0;
}
template <class T, auto F> LRESULT v_scroll(CCmdTarget* p, const AFX_MSGCALL& c)
{
    AFX_HANDLER(void(UINT, UINT, CScrollBar*));
    (Self<T>(p)->*F)(LOWORD(c.wParam), HIWORD(c.wParam), As<CScrollBar>(Wnd(c.lParam)));
    return 0;
}
template <class T, auto F> LRESULT v_M(CCmdTarget* p, const AFX_MSGCALL& c)
{
    AFX_HANDLER(void(CMenu*));
    (Self<T>(p)->*F)(CMenu::FromHandle(reinterpret_cast<HMENU>(c.wParam)));
    return 0;
}
template <class T, auto F> LRESULT v_Mub(CCmdTarget* p, const AFX_MSGCALL& c)
{
    AFX_HANDLER(void(CMenu*, UINT, BOOL));
    (Self<T>(p)->*F)(CMenu::FromHandle(reinterpret_cast<HMENU>(c.wParam)), LOWORD(c.lParam), HIWORD(c.lParam));
    return 0;
}
template <class T, auto F> LRESULT v_Mu(CCmdTarget* p, const AFX_MSGCALL& c)
{
    AFX_HANDLER(void(CMenu*, UINT));
    (Self<T>(p)->*F)(CMenu::FromHandle(reinterpret_cast<HMENU>(c.wParam)), UINT(c.lParam));
    return 0;
}
template <class T, auto F> LRESULT v_uuH(CCmdTarget* p, const AFX_MSGCALL& c)
{
    AFX_HANDLER(void(UINT, UINT, HMENU));
    (Self<T>(p)->*F)(LOWORD(c.wParam), HIWORD(c.wParam), reinterpret_cast<HMENU>(c.lParam));
    return 0;
}
template <class T, auto F> LRESULT l_uuM(CCmdTarget* p, const AFX_MSGCALL& c)
{
    AFX_HANDLER(LRESULT(UINT, UINT, CMenu*));
    return (Self<T>(p)->*F)(LOWORD(c.wParam), HIWORD(c.wParam), CMenu::FromHandle(reinterpret_cast<HMENU>(c.lParam)));
}
template <class T, auto F> LRESULT v_uW(CCmdTarget* p, const AFX_MSGCALL& c)
{
    AFX_HANDLER(void(UINT, CWnd*));
    (Self<T>(p)->*F)(UINT(c.wParam), Wnd(c.lParam));
    return 0;
}
template <class T, auto F> LRESULT v_iDRAW(CCmdTarget* p, const AFX_MSGCALL& c)
{
    AFX_HANDLER(void(int, LPDRAWITEMSTRUCT));
    (Self<T>(p)->*F)(int(c.wParam), Ptr<LPDRAWITEMSTRUCT>(c.lParam));
    return TRUE;
}
template <class T, auto F> LRESULT v_iMEAS(CCmdTarget* p, const AFX_MSGCALL& c)
{
    AFX_HANDLER(void(int, LPMEASUREITEMSTRUCT));
    (Self<T>(p)->*F)(int(c.wParam), Ptr<LPMEASUREITEMSTRUCT>(c.lParam));
    return TRUE;
}
template <class T, auto F> LRESULT i_iCOMP(CCmdTarget* p, const AFX_MSGCALL& c)
{
    AFX_HANDLER(int(int, LPCOMPAREITEMSTRUCT));
    return (Self<T>(p)->*F)(int(c.wParam), Ptr<LPCOMPAREITEMSTRUCT>(c.lParam));
}
template <class T, auto F> LRESULT v_iDEL(CCmdTarget* p, const AFX_MSGCALL& c)
{
    AFX_HANDLER(void(int, LPDELETEITEMSTRUCT));
    (Self<T>(p)->*F)(int(c.wParam), Ptr<LPDELETEITEMSTRUCT>(c.lParam));
    return TRUE;
}
template <class T, auto F> LRESULT i_uLu(CCmdTarget* p, const AFX_MSGCALL& c)
{
    AFX_HANDLER(int(UINT, CListBox*, UINT));
    return (Self<T>(p)->*F)(LOWORD(c.wParam), As<CListBox>(Wnd(c.lParam)), HIWORD(c.wParam));
}
// WM_CTLCOLOR*: the kind of control comes from the message.
template <class T, auto F> LRESULT h_ctlcolor(CCmdTarget* p, const AFX_MSGCALL& c)
{
    AFX_HANDLER(HBRUSH(CDC*, CWnd*, UINT));
    return reinterpret_cast<LRESULT>((Self<T>(p)->*F)(CDC::FromHandle(reinterpret_cast<HDC>(c.wParam)),
                                                      Wnd(c.lParam), c.message - WM_CTLCOLORMSGBOX));
}
template <class T, auto F> LRESULT v_u(CCmdTarget* p, const AFX_MSGCALL& c)
{
    AFX_HANDLER(void(UINT));
    (Self<T>(p)->*F)(UINT(c.wParam));
    return 0;
}
template <class T, auto F> LRESULT v_uu(CCmdTarget* p, const AFX_MSGCALL& c)
{
    AFX_HANDLER(void(UINT, UINT));
    (Self<T>(p)->*F)(UINT(c.wParam), LOWORD(c.lParam));
    return 0;
}
template <class T, auto F> LRESULT v_HH(CCmdTarget* p, const AFX_MSGCALL& c)
{
    AFX_HANDLER(void(HWND, HWND));
    (Self<T>(p)->*F)(reinterpret_cast<HWND>(c.wParam), reinterpret_cast<HWND>(c.lParam));
    return 0;
}
template <class T, auto F> LRESULT b_uD(CCmdTarget* p, const AFX_MSGCALL& c)
{
    AFX_HANDLER(BOOL(UINT, DWORD_PTR));
    return (Self<T>(p)->*F)(UINT(c.wParam), DWORD_PTR(c.lParam));
}
// WM_MDIACTIVATE as the child sees it: deactivated in wParam, activated in lParam.
template <class T, auto F> LRESULT v_mdiact(CCmdTarget* p, const AFX_MSGCALL& c)
{
    AFX_HANDLER(void(BOOL, CWnd*, CWnd*));
    T* self = Self<T>(p);
    (self->*F)(self->m_hWnd == reinterpret_cast<HWND>(c.lParam), Wnd(c.lParam), Wnd(c.wParam));
    return 0;
}
template <class T, auto F> LRESULT l_wl(CCmdTarget* p, const AFX_MSGCALL& c)
{
    AFX_HANDLER(LRESULT(WPARAM, LPARAM));
    return (Self<T>(p)->*F)(c.wParam, c.lParam);
}

// -- reflected to the control -----------------------------------------------------------
template <class T, auto F> LRESULT h_ctlcolor_reflect(CCmdTarget* p, const AFX_MSGCALL& c)
{
    AFX_HANDLER(HBRUSH(CDC*, UINT));
    auto* ctl = Ptr<AFX_CTLCOLOR*>(c.lParam);
    return reinterpret_cast<LRESULT>((Self<T>(p)->*F)(CDC::FromHandle(ctl->hDC), ctl->nCtlType));
}
template <class T, auto F> LRESULT v_DRAW(CCmdTarget* p, const AFX_MSGCALL& c)
{
    AFX_HANDLER(void(LPDRAWITEMSTRUCT));
    (Self<T>(p)->*F)(Ptr<LPDRAWITEMSTRUCT>(c.lParam));
    return TRUE;
}
template <class T, auto F> LRESULT v_MEAS(CCmdTarget* p, const AFX_MSGCALL& c)
{
    AFX_HANDLER(void(LPMEASUREITEMSTRUCT));
    (Self<T>(p)->*F)(Ptr<LPMEASUREITEMSTRUCT>(c.lParam));
    return TRUE;
}
template <class T, auto F> LRESULT v_DEL(CCmdTarget* p, const AFX_MSGCALL& c)
{
    AFX_HANDLER(void(LPDELETEITEMSTRUCT));
    (Self<T>(p)->*F)(Ptr<LPDELETEITEMSTRUCT>(c.lParam));
    return TRUE;
}
template <class T, auto F> LRESULT i_COMP(CCmdTarget* p, const AFX_MSGCALL& c)
{
    AFX_HANDLER(int(LPCOMPAREITEMSTRUCT));
    return (Self<T>(p)->*F)(Ptr<LPCOMPAREITEMSTRUCT>(c.lParam));
}
template <class T, auto F> LRESULT i_item(CCmdTarget* p, const AFX_MSGCALL& c)
{
    AFX_HANDLER(int(UINT, UINT));
    return (Self<T>(p)->*F)(LOWORD(c.wParam), HIWORD(c.wParam));
}
template <class T, auto F> LRESULT v_scroll_reflect(CCmdTarget* p, const AFX_MSGCALL& c)
{
    AFX_HANDLER(void(UINT, UINT));
    (Self<T>(p)->*F)(LOWORD(c.wParam), HIWORD(c.wParam));
    return 0;
}

// -- commands and notifications (answer: handled) --------------------------------------
template <class T, auto F> LRESULT cmd_v(CCmdTarget* p, const AFX_MSGCALL&)
{
    AFX_HANDLER(void());
    (Self<T>(p)->*F)();
    return TRUE;
}
template <class T, auto F> LRESULT cmd_b(CCmdTarget* p, const AFX_MSGCALL&)
{
    AFX_HANDLER(BOOL());
    return (Self<T>(p)->*F)();
}
template <class T, auto F> LRESULT cmd_v_u(CCmdTarget* p, const AFX_MSGCALL& c)
{
    AFX_HANDLER(void(UINT));
    (Self<T>(p)->*F)(c.nID);
    return TRUE;
}
template <class T, auto F> LRESULT cmd_b_u(CCmdTarget* p, const AFX_MSGCALL& c)
{
    AFX_HANDLER(BOOL(UINT));
    return (Self<T>(p)->*F)(c.nID);
}
template <class T, auto F> LRESULT cmd_ui(CCmdTarget* p, const AFX_MSGCALL& c)
{
    AFX_HANDLER(void(CCmdUI*));
    (Self<T>(p)->*F)(static_cast<CCmdUI*>(c.pExtra));
    return TRUE;
}
template <class T, auto F> LRESULT ntf_v(CCmdTarget* p, const AFX_MSGCALL& c)
{
    AFX_HANDLER(void(NMHDR*, LRESULT*));
    auto* n = static_cast<AFX_NOTIFY*>(c.pExtra);
    (Self<T>(p)->*F)(n->pNMHDR, n->pResult);
    return TRUE;
}
template <class T, auto F> LRESULT ntf_b(CCmdTarget* p, const AFX_MSGCALL& c)
{
    AFX_HANDLER(BOOL(NMHDR*, LRESULT*));
    auto* n = static_cast<AFX_NOTIFY*>(c.pExtra);
    return (Self<T>(p)->*F)(n->pNMHDR, n->pResult);
}
template <class T, auto F> LRESULT ntf_v_u(CCmdTarget* p, const AFX_MSGCALL& c)
{
    AFX_HANDLER(void(UINT, NMHDR*, LRESULT*));
    auto* n = static_cast<AFX_NOTIFY*>(c.pExtra);
    (Self<T>(p)->*F)(c.nID, n->pNMHDR, n->pResult);
    return TRUE;
}
template <class T, auto F> LRESULT ntf_b_u(CCmdTarget* p, const AFX_MSGCALL& c)
{
    AFX_HANDLER(BOOL(UINT, NMHDR*, LRESULT*));
    auto* n = static_cast<AFX_NOTIFY*>(c.pExtra);
    return (Self<T>(p)->*F)(c.nID, n->pNMHDR, n->pResult);
}
template <class T, auto F> LRESULT thr_wl(CCmdTarget* p, const AFX_MSGCALL& c)
{
    AFX_HANDLER(void(WPARAM, LPARAM));
    (Self<T>(p)->*F)(c.wParam, c.lParam);
    return TRUE;
}

#undef AFX_HANDLER

} // namespace afx_msgmap

// -- building blocks ---------------------------------------------------------------------
#define AFX_MSG_ENTRY(message, thunk, memberFxn) \
    {UINT(message), 0, 0, 0, AfxSig_message, nullptr, &afx_msgmap::thunk<ThisClass, &ThisClass::memberFxn>},
#define AFX_CMD_ENTRY(message, code, id, lastId, thunk, memberFxn)                                       \
    {UINT(message), UINT(code), UINT(id), UINT(lastId), AfxSig_command, nullptr,                         \
     &afx_msgmap::thunk<ThisClass, &ThisClass::memberFxn>},

// -- any message ---------------------------------------------------------------------------
#define ON_MESSAGE(message, memberFxn) AFX_MSG_ENTRY(message, l_wl, memberFxn)
// nMessageVariable: a UINT holding RegisterWindowMessage's answer.
#define ON_REGISTERED_MESSAGE(nMessageVariable, memberFxn) \
    {0xC000, 0, 0, 0, AfxSig_registered, &(nMessageVariable), &afx_msgmap::l_wl<ThisClass, &ThisClass::memberFxn>},
#define ON_THREAD_MESSAGE(message, memberFxn) \
    {UINT(message), 0, 0, 0, AfxSig_threadMessage, nullptr, &afx_msgmap::thr_wl<ThisClass, &ThisClass::memberFxn>},
#define ON_REGISTERED_THREAD_MESSAGE(nMessageVariable, memberFxn)                           \
    {0xC000, 0, 0, 0, AfxSig_registeredThreadMessage, &(nMessageVariable),                  \
     &afx_msgmap::thr_wl<ThisClass, &ThisClass::memberFxn>},

// -- commands --------------------------------------------------------------------------------
#define ON_COMMAND(id, memberFxn) AFX_CMD_ENTRY(WM_COMMAND, CN_COMMAND, id, id, cmd_v, memberFxn)
#define ON_COMMAND_EX(id, memberFxn) AFX_CMD_ENTRY(WM_COMMAND, CN_COMMAND, id, id, cmd_b_u, memberFxn)
#define ON_COMMAND_RANGE(id, idLast, memberFxn) AFX_CMD_ENTRY(WM_COMMAND, CN_COMMAND, id, idLast, cmd_v_u, memberFxn)
#define ON_COMMAND_EX_RANGE(id, idLast, memberFxn) \
    AFX_CMD_ENTRY(WM_COMMAND, CN_COMMAND, id, idLast, cmd_b_u, memberFxn)
#define ON_UPDATE_COMMAND_UI(id, memberFxn) \
    AFX_CMD_ENTRY(WM_COMMAND, CN_UPDATE_COMMAND_UI, id, id, cmd_ui, memberFxn)
#define ON_UPDATE_COMMAND_UI_RANGE(id, idLast, memberFxn) \
    AFX_CMD_ENTRY(WM_COMMAND, CN_UPDATE_COMMAND_UI, id, idLast, cmd_ui, memberFxn)
// Asked by UpdateDialogControls of the control's parent before the parent's own handlers.
#define ON_UPDATE_COMMAND_UI_REFLECT(memberFxn) \
    AFX_CMD_ENTRY(WM_COMMAND + WM_REFLECT_BASE, 0xFFFF, 0, 0, cmd_ui, memberFxn)

// -- control notifications -------------------------------------------------------------------
#define ON_CONTROL(wNotifyCode, id, memberFxn) \
    AFX_CMD_ENTRY(WM_COMMAND, WORD(wNotifyCode), id, id, cmd_v, memberFxn)
#define ON_CONTROL_RANGE(wNotifyCode, id, idLast, memberFxn) \
    AFX_CMD_ENTRY(WM_COMMAND, WORD(wNotifyCode), id, idLast, cmd_v_u, memberFxn)
#define ON_CONTROL_REFLECT(wNotifyCode, memberFxn) \
    AFX_CMD_ENTRY(WM_COMMAND + WM_REFLECT_BASE, WORD(wNotifyCode), 0, 0, cmd_v, memberFxn)
#define ON_CONTROL_REFLECT_EX(wNotifyCode, memberFxn) \
    AFX_CMD_ENTRY(WM_COMMAND + WM_REFLECT_BASE, WORD(wNotifyCode), 0, 0, cmd_b, memberFxn)
#define ON_NOTIFY(wNotifyCode, id, memberFxn) \
    AFX_CMD_ENTRY(WM_NOTIFY, WORD(int(wNotifyCode)), id, id, ntf_v, memberFxn)
#define ON_NOTIFY_RANGE(wNotifyCode, id, idLast, memberFxn) \
    AFX_CMD_ENTRY(WM_NOTIFY, WORD(int(wNotifyCode)), id, idLast, ntf_v_u, memberFxn)
#define ON_NOTIFY_EX(wNotifyCode, id, memberFxn) \
    AFX_CMD_ENTRY(WM_NOTIFY, WORD(int(wNotifyCode)), id, id, ntf_b_u, memberFxn)
#define ON_NOTIFY_EX_RANGE(wNotifyCode, id, idLast, memberFxn) \
    AFX_CMD_ENTRY(WM_NOTIFY, WORD(int(wNotifyCode)), id, idLast, ntf_b_u, memberFxn)
#define ON_NOTIFY_REFLECT(wNotifyCode, memberFxn) \
    AFX_CMD_ENTRY(WM_NOTIFY + WM_REFLECT_BASE, WORD(int(wNotifyCode)), 0, 0, ntf_v, memberFxn)
#define ON_NOTIFY_REFLECT_EX(wNotifyCode, memberFxn) \
    AFX_CMD_ENTRY(WM_NOTIFY + WM_REFLECT_BASE, WORD(int(wNotifyCode)), 0, 0, ntf_b, memberFxn)

// The notification codes of the standard controls, by their documented
// values, so that these entries need no control header.
#define ON_BN_CLICKED(id, memberFxn) ON_CONTROL(0, id, memberFxn)
#define ON_BN_PAINT(id, memberFxn) ON_CONTROL(1, id, memberFxn)
#define ON_BN_HILITE(id, memberFxn) ON_CONTROL(2, id, memberFxn)
#define ON_BN_PUSHED(id, memberFxn) ON_CONTROL(2, id, memberFxn)
#define ON_BN_UNHILITE(id, memberFxn) ON_CONTROL(3, id, memberFxn)
#define ON_BN_UNPUSHED(id, memberFxn) ON_CONTROL(3, id, memberFxn)
#define ON_BN_DISABLE(id, memberFxn) ON_CONTROL(4, id, memberFxn)
#define ON_BN_DOUBLECLICKED(id, memberFxn) ON_CONTROL(5, id, memberFxn)
#define ON_BN_SETFOCUS(id, memberFxn) ON_CONTROL(6, id, memberFxn)
#define ON_BN_KILLFOCUS(id, memberFxn) ON_CONTROL(7, id, memberFxn)

#define ON_EN_SETFOCUS(id, memberFxn) ON_CONTROL(0x0100, id, memberFxn)
#define ON_EN_KILLFOCUS(id, memberFxn) ON_CONTROL(0x0200, id, memberFxn)
#define ON_EN_CHANGE(id, memberFxn) ON_CONTROL(0x0300, id, memberFxn)
#define ON_EN_UPDATE(id, memberFxn) ON_CONTROL(0x0400, id, memberFxn)
#define ON_EN_ERRSPACE(id, memberFxn) ON_CONTROL(0x0500, id, memberFxn)
#define ON_EN_MAXTEXT(id, memberFxn) ON_CONTROL(0x0501, id, memberFxn)
#define ON_EN_HSCROLL(id, memberFxn) ON_CONTROL(0x0601, id, memberFxn)
#define ON_EN_VSCROLL(id, memberFxn) ON_CONTROL(0x0602, id, memberFxn)

#define ON_LBN_ERRSPACE(id, memberFxn) ON_CONTROL(-2, id, memberFxn)
#define ON_LBN_SELCHANGE(id, memberFxn) ON_CONTROL(1, id, memberFxn)
#define ON_LBN_DBLCLK(id, memberFxn) ON_CONTROL(2, id, memberFxn)
#define ON_LBN_SELCANCEL(id, memberFxn) ON_CONTROL(3, id, memberFxn)
#define ON_LBN_SETFOCUS(id, memberFxn) ON_CONTROL(4, id, memberFxn)
#define ON_LBN_KILLFOCUS(id, memberFxn) ON_CONTROL(5, id, memberFxn)

#define ON_CBN_ERRSPACE(id, memberFxn) ON_CONTROL(-1, id, memberFxn)
#define ON_CBN_SELCHANGE(id, memberFxn) ON_CONTROL(1, id, memberFxn)
#define ON_CBN_DBLCLK(id, memberFxn) ON_CONTROL(2, id, memberFxn)
#define ON_CBN_SETFOCUS(id, memberFxn) ON_CONTROL(3, id, memberFxn)
#define ON_CBN_KILLFOCUS(id, memberFxn) ON_CONTROL(4, id, memberFxn)
#define ON_CBN_EDITCHANGE(id, memberFxn) ON_CONTROL(5, id, memberFxn)
#define ON_CBN_EDITUPDATE(id, memberFxn) ON_CONTROL(6, id, memberFxn)
#define ON_CBN_DROPDOWN(id, memberFxn) ON_CONTROL(7, id, memberFxn)
#define ON_CBN_CLOSEUP(id, memberFxn) ON_CONTROL(8, id, memberFxn)
#define ON_CBN_SELENDOK(id, memberFxn) ON_CONTROL(9, id, memberFxn)
#define ON_CBN_SELENDCANCEL(id, memberFxn) ON_CONTROL(10, id, memberFxn)

#define ON_STN_CLICKED(id, memberFxn) ON_CONTROL(0, id, memberFxn)
#define ON_STN_DBLCLK(id, memberFxn) ON_CONTROL(1, id, memberFxn)
#define ON_STN_ENABLE(id, memberFxn) ON_CONTROL(2, id, memberFxn)
#define ON_STN_DISABLE(id, memberFxn) ON_CONTROL(3, id, memberFxn)

// -- window messages (the handler's name is fixed) ----------------------------------------------
#define ON_WM_CREATE() AFX_MSG_ENTRY(WM_CREATE, i_CS, OnCreate)
#define ON_WM_NCCREATE() AFX_MSG_ENTRY(WM_NCCREATE, b_CS, OnNcCreate)
#define ON_WM_DESTROY() AFX_MSG_ENTRY(WM_DESTROY, v_v, OnDestroy)
#define ON_WM_NCDESTROY() AFX_MSG_ENTRY(WM_NCDESTROY, v_v, OnNcDestroy)
#define ON_WM_MOVE() AFX_MSG_ENTRY(WM_MOVE, v_ii, OnMove)
#define ON_WM_SIZE() AFX_MSG_ENTRY(WM_SIZE, v_uii, OnSize)
#define ON_WM_SIZING() AFX_MSG_ENTRY(WM_SIZING, v_uR, OnSizing)
#define ON_WM_MOVING() AFX_MSG_ENTRY(WM_MOVING, v_uR, OnMoving)
#define ON_WM_WINDOWPOSCHANGING() AFX_MSG_ENTRY(WM_WINDOWPOSCHANGING, v_POS, OnWindowPosChanging)
#define ON_WM_WINDOWPOSCHANGED() AFX_MSG_ENTRY(WM_WINDOWPOSCHANGED, v_POS, OnWindowPosChanged)
#define ON_WM_GETMINMAXINFO() AFX_MSG_ENTRY(WM_GETMINMAXINFO, v_MMI, OnGetMinMaxInfo)
#define ON_WM_ACTIVATE() AFX_MSG_ENTRY(WM_ACTIVATE, v_uWb, OnActivate)
#define ON_WM_ACTIVATEAPP() AFX_MSG_ENTRY(WM_ACTIVATEAPP, v_bD, OnActivateApp)
#define ON_WM_NCACTIVATE() AFX_MSG_ENTRY(WM_NCACTIVATE, b_b, OnNcActivate)
#define ON_WM_MOUSEACTIVATE() AFX_MSG_ENTRY(WM_MOUSEACTIVATE, i_Wuu, OnMouseActivate)
#define ON_WM_CHILDACTIVATE() AFX_MSG_ENTRY(WM_CHILDACTIVATE, v_v, OnChildActivate)
#define ON_WM_SETFOCUS() AFX_MSG_ENTRY(WM_SETFOCUS, v_Ww, OnSetFocus)
#define ON_WM_KILLFOCUS() AFX_MSG_ENTRY(WM_KILLFOCUS, v_Ww, OnKillFocus)
#define ON_WM_ENABLE() AFX_MSG_ENTRY(WM_ENABLE, v_b, OnEnable)
#define ON_WM_SHOWWINDOW() AFX_MSG_ENTRY(WM_SHOWWINDOW, v_bu, OnShowWindow)
#define ON_WM_CLOSE() AFX_MSG_ENTRY(WM_CLOSE, v_v, OnClose)
#define ON_WM_QUERYENDSESSION() AFX_MSG_ENTRY(WM_QUERYENDSESSION, b_v, OnQueryEndSession)
#define ON_WM_ENDSESSION() AFX_MSG_ENTRY(WM_ENDSESSION, v_b, OnEndSession)
#define ON_WM_QUERYOPEN() AFX_MSG_ENTRY(WM_QUERYOPEN, b_v, OnQueryOpen)
#define ON_WM_PAINT() AFX_MSG_ENTRY(WM_PAINT, v_v, OnPaint)
#define ON_WM_ERASEBKGND() AFX_MSG_ENTRY(WM_ERASEBKGND, b_D, OnEraseBkgnd)
#define ON_WM_ICONERASEBKGND() AFX_MSG_ENTRY(WM_ICONERASEBKGND, v_D, OnIconEraseBkgnd)
#define ON_WM_NCPAINT() AFX_MSG_ENTRY(WM_NCPAINT, v_v, OnNcPaint)
#define ON_WM_NCCALCSIZE() AFX_MSG_ENTRY(WM_NCCALCSIZE, v_bNC, OnNcCalcSize)
#define ON_WM_NCHITTEST() AFX_MSG_ENTRY(WM_NCHITTEST, l_p, OnNcHitTest)
#define ON_WM_SYSCOLORCHANGE() AFX_MSG_ENTRY(WM_SYSCOLORCHANGE, v_v, OnSysColorChange)
#define ON_WM_SETTINGCHANGE() AFX_MSG_ENTRY(WM_SETTINGCHANGE, v_us, OnSettingChange)
#define ON_WM_WININICHANGE() AFX_MSG_ENTRY(WM_WININICHANGE, v_s, OnWinIniChange)
#define ON_WM_DEVMODECHANGE() AFX_MSG_ENTRY(WM_DEVMODECHANGE, v_S, OnDevModeChange)
#define ON_WM_FONTCHANGE() AFX_MSG_ENTRY(WM_FONTCHANGE, v_v, OnFontChange)
#define ON_WM_TIMECHANGE() AFX_MSG_ENTRY(WM_TIMECHANGE, v_v, OnTimeChange)
#define ON_WM_CANCELMODE() AFX_MSG_ENTRY(WM_CANCELMODE, v_v, OnCancelMode)
#define ON_WM_SETCURSOR() AFX_MSG_ENTRY(WM_SETCURSOR, b_Wuu, OnSetCursor)
#define ON_WM_GETDLGCODE() AFX_MSG_ENTRY(WM_GETDLGCODE, u_v, OnGetDlgCode)
#define ON_WM_TIMER() AFX_MSG_ENTRY(WM_TIMER, v_timer, OnTimer)
#define ON_WM_SYSCOMMAND() AFX_MSG_ENTRY(WM_SYSCOMMAND, v_ul, OnSysCommand)
#define ON_WM_CONTEXTMENU() AFX_MSG_ENTRY(WM_CONTEXTMENU, v_Wp, OnContextMenu)
#define ON_WM_HELPINFO() AFX_MSG_ENTRY(WM_HELP, b_HELP, OnHelpInfo)
#define ON_WM_CAPTURECHANGED() AFX_MSG_ENTRY(WM_CAPTURECHANGED, v_Wl, OnCaptureChanged)
#define ON_WM_STYLECHANGING() AFX_MSG_ENTRY(WM_STYLECHANGING, v_iSS, OnStyleChanging)
#define ON_WM_STYLECHANGED() AFX_MSG_ENTRY(WM_STYLECHANGED, v_iSS, OnStyleChanged)
#define ON_WM_COPYDATA() AFX_MSG_ENTRY(WM_COPYDATA, b_WCDS, OnCopyData)
#define ON_WM_DROPFILES() AFX_MSG_ENTRY(WM_DROPFILES, v_DROP, OnDropFiles)
#define ON_WM_ENTERSIZEMOVE() AFX_MSG_ENTRY(WM_ENTERSIZEMOVE, v_v, OnEnterSizeMove)
#define ON_WM_EXITSIZEMOVE() AFX_MSG_ENTRY(WM_EXITSIZEMOVE, v_v, OnExitSizeMove)
#define ON_WM_QUERYDRAGICON() AFX_MSG_ENTRY(WM_QUERYDRAGICON, hc_v, OnQueryDragIcon)
#define ON_WM_COMPACTING() AFX_MSG_ENTRY(WM_COMPACTING, v_u, OnCompacting)
#define ON_WM_SPOOLERSTATUS() AFX_MSG_ENTRY(WM_SPOOLERSTATUS, v_uu, OnSpoolerStatus)
#define ON_WM_DEVICECHANGE() AFX_MSG_ENTRY(WM_DEVICECHANGE, b_uD, OnDeviceChange)
#define ON_WM_THEMECHANGED() AFX_MSG_ENTRY(WM_THEMECHANGED, l_v, OnThemeChanged)

#define ON_WM_KEYDOWN() AFX_MSG_ENTRY(WM_KEYDOWN, v_key, OnKeyDown)
#define ON_WM_KEYUP() AFX_MSG_ENTRY(WM_KEYUP, v_key, OnKeyUp)
#define ON_WM_CHAR() AFX_MSG_ENTRY(WM_CHAR, v_key, OnChar)
#define ON_WM_DEADCHAR() AFX_MSG_ENTRY(WM_DEADCHAR, v_key, OnDeadChar)
#define ON_WM_SYSKEYDOWN() AFX_MSG_ENTRY(WM_SYSKEYDOWN, v_key, OnSysKeyDown)
#define ON_WM_SYSKEYUP() AFX_MSG_ENTRY(WM_SYSKEYUP, v_key, OnSysKeyUp)
#define ON_WM_SYSCHAR() AFX_MSG_ENTRY(WM_SYSCHAR, v_key, OnSysChar)
#define ON_WM_SYSDEADCHAR() AFX_MSG_ENTRY(WM_SYSDEADCHAR, v_key, OnSysDeadChar)

#define ON_WM_MOUSEMOVE() AFX_MSG_ENTRY(WM_MOUSEMOVE, v_up, OnMouseMove)
#define ON_WM_LBUTTONDOWN() AFX_MSG_ENTRY(WM_LBUTTONDOWN, v_up, OnLButtonDown)
#define ON_WM_LBUTTONUP() AFX_MSG_ENTRY(WM_LBUTTONUP, v_up, OnLButtonUp)
#define ON_WM_LBUTTONDBLCLK() AFX_MSG_ENTRY(WM_LBUTTONDBLCLK, v_up, OnLButtonDblClk)
#define ON_WM_RBUTTONDOWN() AFX_MSG_ENTRY(WM_RBUTTONDOWN, v_up, OnRButtonDown)
#define ON_WM_RBUTTONUP() AFX_MSG_ENTRY(WM_RBUTTONUP, v_up, OnRButtonUp)
#define ON_WM_RBUTTONDBLCLK() AFX_MSG_ENTRY(WM_RBUTTONDBLCLK, v_up, OnRButtonDblClk)
#define ON_WM_MBUTTONDOWN() AFX_MSG_ENTRY(WM_MBUTTONDOWN, v_up, OnMButtonDown)
#define ON_WM_MBUTTONUP() AFX_MSG_ENTRY(WM_MBUTTONUP, v_up, OnMButtonUp)
#define ON_WM_MBUTTONDBLCLK() AFX_MSG_ENTRY(WM_MBUTTONDBLCLK, v_up, OnMButtonDblClk)
#define ON_WM_XBUTTONDOWN() AFX_MSG_ENTRY(WM_XBUTTONDOWN, v_xbutton, OnXButtonDown)
#define ON_WM_XBUTTONUP() AFX_MSG_ENTRY(WM_XBUTTONUP, v_xbutton, OnXButtonUp)
#define ON_WM_XBUTTONDBLCLK() AFX_MSG_ENTRY(WM_XBUTTONDBLCLK, v_xbutton, OnXButtonDblClk)
// The point of the wheel messages is in screen coordinates.
#define ON_WM_MOUSEWHEEL() AFX_MSG_ENTRY(WM_MOUSEWHEEL, b_wheel, OnMouseWheel)
#define ON_WM_MOUSEHWHEEL() AFX_MSG_ENTRY(WM_MOUSEHWHEEL, v_hwheel, OnMouseHWheel)
#define ON_WM_MOUSEHOVER() AFX_MSG_ENTRY(WM_MOUSEHOVER, v_up, OnMouseHover)
#define ON_WM_MOUSELEAVE() AFX_MSG_ENTRY(WM_MOUSELEAVE, v_v, OnMouseLeave)
// Non-client mouse messages: the hit-test code and a screen point.
#define ON_WM_NCMOUSEMOVE() AFX_MSG_ENTRY(WM_NCMOUSEMOVE, v_up, OnNcMouseMove)
#define ON_WM_NCMOUSEHOVER() AFX_MSG_ENTRY(WM_NCMOUSEHOVER, v_up, OnNcMouseHover)
#define ON_WM_NCMOUSELEAVE() AFX_MSG_ENTRY(WM_NCMOUSELEAVE, v_v, OnNcMouseLeave)
#define ON_WM_NCLBUTTONDOWN() AFX_MSG_ENTRY(WM_NCLBUTTONDOWN, v_up, OnNcLButtonDown)
#define ON_WM_NCLBUTTONUP() AFX_MSG_ENTRY(WM_NCLBUTTONUP, v_up, OnNcLButtonUp)
#define ON_WM_NCLBUTTONDBLCLK() AFX_MSG_ENTRY(WM_NCLBUTTONDBLCLK, v_up, OnNcLButtonDblClk)
#define ON_WM_NCRBUTTONDOWN() AFX_MSG_ENTRY(WM_NCRBUTTONDOWN, v_up, OnNcRButtonDown)
#define ON_WM_NCRBUTTONUP() AFX_MSG_ENTRY(WM_NCRBUTTONUP, v_up, OnNcRButtonUp)
#define ON_WM_NCRBUTTONDBLCLK() AFX_MSG_ENTRY(WM_NCRBUTTONDBLCLK, v_up, OnNcRButtonDblClk)
#define ON_WM_NCMBUTTONDOWN() AFX_MSG_ENTRY(WM_NCMBUTTONDOWN, v_up, OnNcMButtonDown)
#define ON_WM_NCMBUTTONUP() AFX_MSG_ENTRY(WM_NCMBUTTONUP, v_up, OnNcMButtonUp)
#define ON_WM_NCMBUTTONDBLCLK() AFX_MSG_ENTRY(WM_NCMBUTTONDBLCLK, v_up, OnNcMButtonDblClk)

#define ON_WM_HSCROLL() AFX_MSG_ENTRY(WM_HSCROLL, v_scroll, OnHScroll)
#define ON_WM_VSCROLL() AFX_MSG_ENTRY(WM_VSCROLL, v_scroll, OnVScroll)

#define ON_WM_INITMENU() AFX_MSG_ENTRY(WM_INITMENU, v_M, OnInitMenu)
#define ON_WM_INITMENUPOPUP() AFX_MSG_ENTRY(WM_INITMENUPOPUP, v_Mub, OnInitMenuPopup)
#define ON_WM_UNINITMENUPOPUP() AFX_MSG_ENTRY(WM_UNINITMENUPOPUP, v_Mu, OnUnInitMenuPopup)
#define ON_WM_MENUSELECT() AFX_MSG_ENTRY(WM_MENUSELECT, v_uuH, OnMenuSelect)
#define ON_WM_MENUCHAR() AFX_MSG_ENTRY(WM_MENUCHAR, l_uuM, OnMenuChar)
#define ON_WM_ENTERMENULOOP() AFX_MSG_ENTRY(WM_ENTERMENULOOP, v_b, OnEnterMenuLoop)
#define ON_WM_EXITMENULOOP() AFX_MSG_ENTRY(WM_EXITMENULOOP, v_b, OnExitMenuLoop)
#define ON_WM_ENTERIDLE() AFX_MSG_ENTRY(WM_ENTERIDLE, v_uW, OnEnterIdle)

#define ON_WM_DRAWITEM() AFX_MSG_ENTRY(WM_DRAWITEM, v_iDRAW, OnDrawItem)
#define ON_WM_MEASUREITEM() AFX_MSG_ENTRY(WM_MEASUREITEM, v_iMEAS, OnMeasureItem)
#define ON_WM_COMPAREITEM() AFX_MSG_ENTRY(WM_COMPAREITEM, i_iCOMP, OnCompareItem)
#define ON_WM_DELETEITEM() AFX_MSG_ENTRY(WM_DELETEITEM, v_iDEL, OnDeleteItem)
#define ON_WM_CHARTOITEM() AFX_MSG_ENTRY(WM_CHARTOITEM, i_uLu, OnCharToItem)
#define ON_WM_VKEYTOITEM() AFX_MSG_ENTRY(WM_VKEYTOITEM, i_uLu, OnVKeyToItem)
// Every WM_CTLCOLORxxx message; nCtlColor tells which (CTLCOLOR_EDIT...).
#define ON_WM_CTLCOLOR() AFX_MSG_ENTRY(WM_CTLCOLOR, h_ctlcolor, OnCtlColor)
#define ON_WM_PARENTNOTIFY() AFX_MSG_ENTRY(WM_PARENTNOTIFY, v_ul, OnParentNotify)

#define ON_WM_RENDERFORMAT() AFX_MSG_ENTRY(WM_RENDERFORMAT, v_u, OnRenderFormat)
#define ON_WM_RENDERALLFORMATS() AFX_MSG_ENTRY(WM_RENDERALLFORMATS, v_v, OnRenderAllFormats)
#define ON_WM_DESTROYCLIPBOARD() AFX_MSG_ENTRY(WM_DESTROYCLIPBOARD, v_v, OnDestroyClipboard)
#define ON_WM_DRAWCLIPBOARD() AFX_MSG_ENTRY(WM_DRAWCLIPBOARD, v_v, OnDrawClipboard)
#define ON_WM_CHANGECBCHAIN() AFX_MSG_ENTRY(WM_CHANGECBCHAIN, v_HH, OnChangeCbChain)
#define ON_WM_CLIPBOARDUPDATE() AFX_MSG_ENTRY(WM_CLIPBOARDUPDATE, v_v, OnClipboardUpdate)
#define ON_WM_QUERYNEWPALETTE() AFX_MSG_ENTRY(WM_QUERYNEWPALETTE, b_v, OnQueryNewPalette)
#define ON_WM_PALETTECHANGED() AFX_MSG_ENTRY(WM_PALETTECHANGED, v_Ww, OnPaletteChanged)
#define ON_WM_PALETTEISCHANGING() AFX_MSG_ENTRY(WM_PALETTEISCHANGING, v_Ww, OnPaletteIsChanging)

#define ON_WM_MDIACTIVATE() AFX_MSG_ENTRY(WM_MDIACTIVATE, v_mdiact, OnMDIActivate)

// -- reflected to the control -----------------------------------------------------------------
#define ON_WM_CTLCOLOR_REFLECT() AFX_MSG_ENTRY(WM_CTLCOLOR + WM_REFLECT_BASE, h_ctlcolor_reflect, CtlColor)
#define ON_WM_DRAWITEM_REFLECT() AFX_MSG_ENTRY(WM_DRAWITEM + WM_REFLECT_BASE, v_DRAW, DrawItem)
#define ON_WM_MEASUREITEM_REFLECT() AFX_MSG_ENTRY(WM_MEASUREITEM + WM_REFLECT_BASE, v_MEAS, MeasureItem)
#define ON_WM_DELETEITEM_REFLECT() AFX_MSG_ENTRY(WM_DELETEITEM + WM_REFLECT_BASE, v_DEL, DeleteItem)
#define ON_WM_COMPAREITEM_REFLECT() AFX_MSG_ENTRY(WM_COMPAREITEM + WM_REFLECT_BASE, i_COMP, CompareItem)
#define ON_WM_CHARTOITEM_REFLECT() AFX_MSG_ENTRY(WM_CHARTOITEM + WM_REFLECT_BASE, i_item, CharToItem)
#define ON_WM_VKEYTOITEM_REFLECT() AFX_MSG_ENTRY(WM_VKEYTOITEM + WM_REFLECT_BASE, i_item, VKeyToItem)
#define ON_WM_HSCROLL_REFLECT() AFX_MSG_ENTRY(WM_HSCROLL + WM_REFLECT_BASE, v_scroll_reflect, HScroll)
#define ON_WM_VSCROLL_REFLECT() AFX_MSG_ENTRY(WM_VSCROLL + WM_REFLECT_BASE, v_scroll_reflect, VScroll)
#define ON_WM_PARENTNOTIFY_REFLECT() AFX_MSG_ENTRY(WM_PARENTNOTIFY + WM_REFLECT_BASE, v_ul, ParentNotify)
