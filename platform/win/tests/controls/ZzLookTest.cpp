#include "ControlFixture.h"
using namespace ctltest;
namespace { class Look : public ControlTest {}; }
TEST_F(Look, Screenshot)
{
    HFONT f = CreateFont(-11, 0, 0, 0, FW_NORMAL, 0, 0, 0, 0, 0, 0, 0, 0, "MS Shell Dlg");
    auto mk = [&](const char* c, const char* t, DWORD s, RECT r, int id) { HWND h = make(c, t, s, r, id); SendMessage(h, WM_SETFONT, (WPARAM)f, 0); return h; };
    mk(WC_BUTTON, "&OK", BS_DEFPUSHBUTTON, {10, 10, 85, 33}, 1);
    mk(WC_BUTTON, "Cancel", BS_PUSHBUTTON, {95, 10, 170, 33}, 2);
    HWND dis = mk(WC_BUTTON, "Disabled", BS_PUSHBUTTON, {180, 10, 255, 33}, 3);
    EnableWindow(dis, FALSE);
    HWND c1 = mk(WC_BUTTON, "Check box", BS_AUTOCHECKBOX, {10, 45, 150, 62}, 4);
    SendMessage(c1, BM_SETCHECK, 1, 0);
    HWND c2 = mk(WC_BUTTON, "Three state", BS_AUTO3STATE, {10, 65, 150, 82}, 5);
    SendMessage(c2, BM_SETCHECK, 2, 0);
    HWND r1 = mk(WC_BUTTON, "Radio one", BS_AUTORADIOBUTTON | WS_GROUP, {160, 45, 300, 62}, 6);
    SendMessage(r1, BM_SETCHECK, 1, 0);
    mk(WC_BUTTON, "Radio two", BS_AUTORADIOBUTTON, {160, 65, 300, 82}, 7);
    HWND pl = mk(WC_BUTTON, "Pushlike", BS_AUTOCHECKBOX | BS_PUSHLIKE, {310, 45, 385, 68}, 8);
    SendMessage(pl, BM_SETCHECK, 1, 0);
    mk(WC_BUTTON, "Flat", BS_PUSHBUTTON | BS_FLAT, {395, 45, 470, 68}, 9);
    mk(WC_BUTTON, "Group box", BS_GROUPBOX, {10, 90, 300, 180}, 10);
    mk(WC_STATIC, "Left label that wraps onto a second line here", SS_LEFT, {20, 110, 150, 140}, 11);
    mk(WC_STATIC, "Right", SS_RIGHT | SS_SUNKEN, {160, 110, 290, 125}, 12);
    mk(WC_STATIC, "Path\\to\\a\\very\\long\\file\\name.txt", SS_LEFT | SS_PATHELLIPSIS, {160, 130, 290, 145}, 13);
    mk(WC_STATIC, "", SS_ETCHEDHORZ, {20, 160, 290, 162}, 14);
    mk(WC_STATIC, "#32512", SS_ICON, {320, 90, 340, 110}, 15);
    mk(WC_STATIC, "", SS_GRAYFRAME, {370, 90, 420, 130}, 16);
    mk(WC_BUTTON, "Multi-line button text wraps", BS_PUSHBUTTON | BS_MULTILINE, {430, 90, 510, 140}, 17);
    HWND e = mk(WC_EDIT, "Edit text", WS_BORDER | ES_AUTOHSCROLL, {10, 200, 200, 221}, 18);
    SendMessage(e, EM_SETSEL, 0, 4);
    SetFocus(e);
    mk(WC_EDIT, "Multi-line edit with words that wrap at the edge of the box\r\nSecond paragraph", WS_EX_CLIENTEDGE | ES_MULTILINE | WS_VSCROLL, {210, 200, 400, 260}, 19);
    HWND ro = mk(WC_EDIT, "Read only", ES_READONLY, {10, 230, 200, 251}, 20);
    SetWindowLong(ro, GWL_EXSTYLE, WS_EX_CLIENTEDGE);
    SetWindowPos(ro, 0, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_FRAMECHANGED);
    HWND pw = mk(WC_EDIT, "secret", ES_PASSWORD | WS_BORDER, {10, 260, 200, 281}, 21);
    (void)pw;
    pump();
    win::testing::save_window_png(parent(), "/tmp/winctl-look.png");
    DeleteObject(f);
}
