#include "DemoScene.h"

#include "codeedit/CodeEdit.h"
#include "win/ListBox.h"

#include <cstdio>
#include <cstring>
#include <string>

namespace cedemo {

namespace {

const char* const kColumns[] = {"customer_id", "name", "email", "created_at", "balance"};

LRESULT CALLBACK FrameProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_NOTIFY) {
        auto* hdr = reinterpret_cast<NMHDR*>(lParam);
        switch (hdr->code) {
        case CEN_LISTWANTED: {
            auto* n = reinterpret_cast<CE_LISTNOTIFY*>(lParam);
            for (const char* c : kColumns)
                SendMessage(n->hwndList, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(c));
            SendMessage(n->hwndList, LB_SETCURSEL, 1, 0);
            return 1;
        }
        case CEN_LISTHINT: {
            auto* n = reinterpret_cast<CE_LISTNOTIFY*>(lParam);
            std::snprintf(n->text, size_t(n->cchText), "%s varchar(80)", kColumns[n->item % 5]);
            return 0;
        }
        case CEN_TIPWANTED:
            return CE_TIP_SHOW;
        case CEN_TIPINIT: {
            auto* n = reinterpret_cast<CE_TIPNOTIFY*>(lParam);
            SetWindowText(n->hwndTip, "substr(string text, from integer, count integer)");
            n->currentArgument = 1;
            n->prototypeCount = 2;
            n->background = RGB(255, 255, 225);
            return 1;
        }
        case CEN_TIPUPDATE:
            return 1;
        }
        return 0;
    }
    if (message == WM_SIZE) {
        if (HWND e = GetDlgItem(hwnd, 1))
            MoveWindow(e, 0, 0, LOWORD(lParam), HIWORD(lParam), TRUE);
        return 0;
    }
    if (message == WM_SETFOCUS) {
        SetFocus(GetDlgItem(hwnd, 1));
        return 0;
    }
    if (message == WM_DESTROY) {
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProc(hwnd, message, wParam, lParam);
}

const char kSql[] =
    "-- Customers who owe money, newest first\r\n"
    "SELECT c.customer_id, c.name, sum(i.amount) AS owed\r\n"
    "  FROM customers c\r\n"
    "  JOIN invoices i ON i.customer_id = c.customer_id\r\n"
    " WHERE i.paid = false AND i.due < now() - interval '30 days'\r\n"
    " GROUP BY 1, 2\r\n"
    "HAVING sum(i.amount) > 100.50\r\n"
    " ORDER BY owed DESC; /* the report */\r\n"
    "\r\n"
    "CREATE FUNCTION owed(cid integer) RETURNS numeric AS $$\r\n"
    "  SELECT coalesce(sum(amount), 0) FROM invoices WHERE customer_id = cid\r\n"
    "$$ LANGUAGE sql;\r\n"
    "\r\n"
    "SELECT `name` FROM customers # MySQL style\r\n"
    "SELECT substr(c.name, 1, 3), c.";

} // namespace

Scene BuildScene(int x, int y, int width, int height)
{
    WNDCLASSEX wc{};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = FrameProc;
    wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
    wc.lpszClassName = "CodeEditDemoFrame";
    RegisterClassEx(&wc);
    Scene s;
    s.frame = CreateWindowEx(0, "CodeEditDemoFrame", "SQL editor", WS_OVERLAPPEDWINDOW | WS_VISIBLE, x, y, width, height,
                             nullptr, nullptr, nullptr, nullptr);
    RECT rc;
    GetClientRect(s.frame, &rc);
    s.editor = CreateWindowEx(0, CODEEDIT_CLASS, "", WS_CHILD | WS_VISIBLE, 0, 0, rc.right, rc.bottom, s.frame,
                              reinterpret_cast<HMENU>(1), nullptr, nullptr);
    CE_LINENUMBERS numbers{1, 1, 10};
    SendMessage(s.editor, CEM_SETLINENUMBERS, 0, reinterpret_cast<LPARAM>(&numbers));
    CE_COLORS colors{};
    SendMessage(s.editor, CEM_GETCOLORS, 0, reinterpret_cast<LPARAM>(&colors));
    colors.color[CE_COLOR_BACKGROUND] = 0xF0FFFF;
    colors.color[CE_COLOR_MARGINBACK] = 0xEBEBEB;
    SendMessage(s.editor, CEM_SETCOLORS, 0, reinterpret_cast<LPARAM>(&colors));
    SendMessage(s.editor, CEM_SETTEXT, 0, reinterpret_cast<LPARAM>(kSql));
    SetFocus(s.editor);
    // The tip on substr's second argument, then the list after "c.".
    CE_RANGE r{14, 14, 14, 14, 0};
    SendMessage(s.editor, CEM_SETSEL, 1, reinterpret_cast<LPARAM>(&r));
    SendMessage(s.editor, CEM_COMMAND, CE_CMD_FUNCTIONTIP, 0);
    r = {14, 31, 14, 31, 0};
    SendMessage(s.editor, CEM_SETSEL, 1, reinterpret_cast<LPARAM>(&r));
    SendMessage(s.editor, CEM_COMMAND, CE_CMD_LISTMEMBERS, 0);
    return s;
}

} // namespace cedemo
