#include "gallery/Gallery.h"

#include "data/GalleryIds.h"

#include "base/Library.h"
#include "win/Controls.h"

#include <algorithm>

namespace gallery {

namespace {

const struct {
    const char* name;
    COLORREF color;
} kSwatches[] = {{"Red", RGB(200, 40, 40)}, {"Green", RGB(40, 160, 40)}, {"Blue", RGB(40, 60, 200)},
                 {"Amber", RGB(230, 160, 20)}, {"Violet", RGB(140, 60, 170)}};

std::string Text(HWND hwnd)
{
    char text[256] = {};
    GetWindowText(hwnd, text, sizeof text);
    std::string out;
    for (const char* p = text; *p; ++p)
        if (*p != '&')
            out += *p;
    return out;
}

std::string ItemText(HWND list, bool combo, LRESULT index)
{
    char text[128] = {};
    SendMessage(list, combo ? CB_GETLBTEXT : LB_GETTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text));
    return text;
}

Log* LogOf(HWND dlg) { return reinterpret_cast<Log*>(GetWindowLongPtr(dlg, DWLP_USER)); }

void Record(HWND dlg, const std::string& event)
{
    SetDlgItemText(dlg, IDC_G_STATUS, event.c_str());
    if (Log* log = LogOf(dlg))
        log->events.push_back(event);
}

void Fill(HWND dlg)
{
    HINSTANCE module = GetModuleHandle(nullptr);
    SetDlgItemText(dlg, IDC_G_EDIT, "Single line");
    SetDlgItemText(dlg, IDC_G_PASSWORD, "secret");
    SetDlgItemText(dlg, IDC_G_READONLY, "Read only");
    SetDlgItemText(dlg, IDC_G_NUMBER, "42");
    SetDlgItemText(dlg, IDC_G_MULTI, "Several lines\r\nof text\r\nwith a scroll bar\r\nand more\r\nand more");
    for (const char* s : {"Gamma", "Alpha", "Epsilon", "Beta", "Delta", "Zeta", "Eta", "Theta"})
        SendDlgItemMessage(dlg, IDC_G_LIST, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(s));
    SendDlgItemMessage(dlg, IDC_G_LIST, LB_SETCURSEL, 1, 0);
    for (const char* s : {"one", "two", "three", "four", "five", "six", "seven"})
        SendDlgItemMessage(dlg, IDC_G_EXTENDED, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(s));
    SendDlgItemMessage(dlg, IDC_G_EXTENDED, LB_SETCOLUMNWIDTH, 40, 0);
    SendDlgItemMessage(dlg, IDC_G_EXTENDED, LB_SELITEMRANGEEX, 1, 2);
    for (const auto& s : kSwatches) {
        SendDlgItemMessage(dlg, IDC_G_OWNERLIST, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(s.name));
        SendDlgItemMessage(dlg, IDC_G_OWNERCOMBO, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(s.name));
    }
    SendDlgItemMessage(dlg, IDC_G_OWNERLIST, LB_SETCURSEL, 0, 0);
    SendDlgItemMessage(dlg, IDC_G_OWNERCOMBO, CB_SETCURSEL, 2, 0);
    for (const char* s : {"PostgreSQL", "MariaDB", "MySQL", "Xbase"}) {
        SendDlgItemMessage(dlg, IDC_G_SIMPLE, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(s));
        SendDlgItemMessage(dlg, IDC_G_DROPDOWN, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(s));
        SendDlgItemMessage(dlg, IDC_G_DROPLIST, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(s));
    }
    SendDlgItemMessage(dlg, IDC_G_SIMPLE, CB_SETCURSEL, 2, 0);
    SetDlgItemText(dlg, IDC_G_DROPDOWN, "Typed text");
    SendDlgItemMessage(dlg, IDC_G_DROPLIST, CB_SETCURSEL, 0, 0);
    CheckDlgButton(dlg, IDC_G_3STATE, BST_INDETERMINATE);
    CheckRadioButton(dlg, IDC_G_RADIO1, IDC_G_RADIO2, IDC_G_RADIO1);
    SendDlgItemMessage(dlg, IDC_G_ICONBUTTON, BM_SETIMAGE, IMAGE_ICON,
                       reinterpret_cast<LPARAM>(LoadIcon(module, MAKEINTRESOURCE(IDI_GALLERY))));
    SendDlgItemMessage(dlg, IDC_G_BITMAPBUTTON, BM_SETIMAGE, IMAGE_BITMAP,
                       reinterpret_cast<LPARAM>(LoadBitmap(module, MAKEINTRESOURCE(IDB_GALLERY))));
    for (int id : {IDC_G_HSCROLL, IDC_G_VSCROLL}) {
        SCROLLINFO si{};
        si.cbSize = sizeof si;
        si.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
        si.nMin = 0;
        si.nMax = 100;
        si.nPage = 10;
        si.nPos = id == IDC_G_HSCROLL ? 0 : 30;
        SetScrollInfo(GetDlgItem(dlg, id), SB_CTL, &si, TRUE);
    }
}

void DrawOwnerButton(const DRAWITEMSTRUCT& di)
{
    RECT r = di.rcItem;
    const bool pushed = (di.itemState & ODS_SELECTED) != 0;
    HBRUSH face = CreateSolidBrush(pushed ? RGB(120, 150, 200) : RGB(160, 190, 235));
    FillRect(di.hDC, &r, face);
    DeleteObject(face);
    DrawEdge(di.hDC, &r, pushed ? EDGE_SUNKEN : EDGE_RAISED, BF_RECT);
    SetBkMode(di.hDC, TRANSPARENT);
    SetTextColor(di.hDC, RGB(0, 0, 80));
    if (pushed)
        OffsetRect(&r, 1, 1);
    char text[64] = {};
    GetWindowText(di.hwndItem, text, sizeof text);
    DrawText(di.hDC, text, -1, &r, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    if (di.itemState & ODS_FOCUS) {
        RECT f = di.rcItem;
        InflateRect(&f, -3, -3);
        DrawFocusRect(di.hDC, &f);
    }
}

void DrawSwatchItem(const DRAWITEMSTRUCT& di)
{
    if (di.itemID >= std::size(kSwatches))
        return;
    const bool selected = (di.itemState & ODS_SELECTED) != 0;
    FillRect(di.hDC, &di.rcItem, GetSysColorBrush(selected ? COLOR_HIGHLIGHT : COLOR_WINDOW));
    RECT swatch{di.rcItem.left + 2, di.rcItem.top + 2, di.rcItem.left + 14, di.rcItem.bottom - 2};
    HBRUSH b = CreateSolidBrush(kSwatches[di.itemID].color);
    FillRect(di.hDC, &swatch, b);
    DeleteObject(b);
    FrameRect(di.hDC, &swatch, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    RECT text{swatch.right + 4, di.rcItem.top, di.rcItem.right, di.rcItem.bottom};
    SetBkMode(di.hDC, TRANSPARENT);
    SetTextColor(di.hDC, GetSysColor(selected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
    DrawText(di.hDC, kSwatches[di.itemID].name, -1, &text, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
    if (di.itemState & ODS_FOCUS)
        DrawFocusRect(di.hDC, &di.rcItem);
}

void Scroll(HWND dlg, HWND bar, int code)
{
    SCROLLINFO si{};
    si.cbSize = sizeof si;
    si.fMask = SIF_ALL;
    GetScrollInfo(bar, SB_CTL, &si);
    int pos = si.nPos;
    switch (code) {
    case SB_LINEUP: pos -= 1; break;
    case SB_LINEDOWN: pos += 1; break;
    case SB_PAGEUP: pos -= static_cast<int>(si.nPage); break;
    case SB_PAGEDOWN: pos += static_cast<int>(si.nPage); break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION: pos = si.nTrackPos; break;
    case SB_TOP: pos = si.nMin; break;
    case SB_BOTTOM: pos = si.nMax; break;
    default: return;
    }
    pos = std::clamp(pos, si.nMin, si.nMax - static_cast<int>(si.nPage) + 1);
    SetScrollPos(bar, SB_CTL, pos, TRUE);
    std::string text = "Position: " + std::to_string(pos);
    SetDlgItemText(dlg, IDC_G_POSITION, text.c_str());
    if (code != SB_THUMBTRACK)
        Record(dlg, "scroll " + std::to_string(GetDlgCtrlID(bar)) + ": " + std::to_string(pos));
}

void Finish(HWND dlg)
{
    Log* log = LogOf(dlg);
    if (!log)
        return;
    auto& s = log->finalState;
    s.push_back("edit: " + Text(GetDlgItem(dlg, IDC_G_EDIT)));
    s.push_back("check: " + std::to_string(IsDlgButtonChecked(dlg, IDC_G_CHECK)));
    s.push_back("radio two: " + std::to_string(IsDlgButtonChecked(dlg, IDC_G_RADIO2)));
    HWND list = GetDlgItem(dlg, IDC_G_LIST);
    s.push_back("list: " + ItemText(list, false, SendMessage(list, LB_GETCURSEL, 0, 0)));
    HWND combo = GetDlgItem(dlg, IDC_G_DROPLIST);
    s.push_back("combo: " + ItemText(combo, true, SendMessage(combo, CB_GETCURSEL, 0, 0)));
    s.push_back("scroll: " + std::to_string(GetScrollPos(GetDlgItem(dlg, IDC_G_HSCROLL), SB_CTL)));
}

const char* CommandName(int id)
{
    switch (id) {
    case ID_G_RESET: return "Reset";
    case ID_G_COPY: return "Copy";
    case ID_G_PASTE: return "Paste";
    case ID_G_WRAP: return "Wrap Lines";
    case ID_G_SMALL: return "Small";
    case ID_G_LARGE: return "Large";
    case ID_G_ABOUT: return "About";
    case ID_G_PROPERTIES: return "Properties";
    default: return nullptr;
    }
}

INT_PTR CALLBACK Proc(HWND dlg, UINT msg, WPARAM wParam, LPARAM lParam)
{
    switch (msg) {
    case WM_INITDIALOG:
        SetWindowLongPtr(dlg, DWLP_USER, lParam);
        Fill(dlg);
        return TRUE;
    case WM_MEASUREITEM:
        reinterpret_cast<MEASUREITEMSTRUCT*>(lParam)->itemHeight = 16;
        return TRUE;
    case WM_DRAWITEM: {
        auto& di = *reinterpret_cast<DRAWITEMSTRUCT*>(lParam);
        if (di.CtlType == ODT_BUTTON)
            DrawOwnerButton(di);
        else
            DrawSwatchItem(di);
        return TRUE;
    }
    case WM_HSCROLL:
    case WM_VSCROLL:
        if (lParam)
            Scroll(dlg, reinterpret_cast<HWND>(lParam), LOWORD(wParam));
        return TRUE;
    case WM_CONTEXTMENU: {
        POINT pt{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
        HMENU menu = LoadMenu(GetModuleHandle(nullptr), MAKEINTRESOURCE(IDR_GALLERY_POPUP));
        int chosen = TrackPopupMenu(GetSubMenu(menu, 0), TPM_RETURNCMD | TPM_RIGHTBUTTON, pt.x, pt.y, 0, dlg, nullptr);
        DestroyMenu(menu);
        if (const char* name = CommandName(chosen))
            Record(dlg, std::string("context: ") + name);
        return TRUE;
    }
    case WM_COMMAND: {
        int id = LOWORD(wParam), code = HIWORD(wParam);
        HWND control = reinterpret_cast<HWND>(lParam);
        if (!control) {
            if (id == ID_G_EXIT) {
                DestroyWindow(dlg);
            } else if (const char* name = CommandName(id)) {
                Record(dlg, std::string("menu: ") + name);
            }
            return TRUE;
        }
        switch (id) {
        case IDOK:
            Finish(dlg);
            if (Log* log = LogOf(dlg); log && log->beforeClose)
                log->beforeClose(dlg);
            DestroyWindow(dlg);
            return TRUE;
        case IDCANCEL:
            DestroyWindow(dlg);
            return TRUE;
        case IDC_G_LIST:
        case IDC_G_OWNERLIST:
            if (code == LBN_SELCHANGE)
                Record(dlg, "list: " + ItemText(control, false, SendMessage(control, LB_GETCURSEL, 0, 0)));
            return TRUE;
        case IDC_G_SIMPLE:
        case IDC_G_DROPDOWN:
        case IDC_G_DROPLIST:
        case IDC_G_OWNERCOMBO:
            if (code == CBN_SELCHANGE)
                Record(dlg, "combo: " + ItemText(control, true, SendMessage(control, CB_GETCURSEL, 0, 0)));
            return TRUE;
        case IDC_G_NOTIFY:
            if (code == STN_CLICKED)
                Record(dlg, "clicked the static");
            return TRUE;
        default:
            if (code == BN_CLICKED)
                Record(dlg, "clicked " + Text(control));
            return TRUE;
        }
    }
    default:
        return FALSE;
    }
}

} // namespace

HWND Create(HWND owner, Log* log)
{
    HWND dlg = CreateDialogParam(GetModuleHandle(nullptr), MAKEINTRESOURCE(IDD_GALLERY), owner, Proc,
                                 reinterpret_cast<LPARAM>(log));
    if (dlg)
        ShowWindow(dlg, SW_SHOW);
    return dlg;
}

} // namespace gallery
