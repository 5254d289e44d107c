#include "dialogs/CommonDialog.h"

#include "base/Library.h"
#include "dialogs/DialogCreation.h"
#include "dialogs/ModalLoop.h"
#include "win/Controls.h"

namespace dialogs {

namespace {

DWORD& LastError()
{
    thread_local DWORD error = 0;
    return error;
}

// The dialog being created: its first messages (WM_SETFONT, the owner-draw
// measurements of its controls) come before WM_INITDIALOG can name it.
thread_local CommonDialog* creating = nullptr;

} // namespace

void SetCommonDialogError(DWORD code) { LastError() = code; }

HWND CommonDialog::create(LPCSTR templateName, HWND owner, bool modal)
{
    size_t size = 0;
    const void* data = FindDialogResource(OSTREL_THIS_MODULE(), templateName, &size);
    if (!data) {
        SetCommonDialogError(CDERR_FINDRESFAILURE);
        return nullptr;
    }
    DialogTemplate t;
    if (!ReadDialogTemplate(data, size, t)) {
        SetCommonDialogError(CDERR_LOADRESFAILURE);
        return nullptr;
    }
    adjust(t);
    m_owner = OwnerFor(owner);
    CommonDialog* outer = creating;
    creating = this;
    HWND hwnd = CreateFromTemplate(nullptr, t, owner, Proc, reinterpret_cast<LPARAM>(this), modal);
    creating = outer;
    if (!hwnd)
        SetCommonDialogError(CDERR_DIALOGFAILURE);
    return hwnd;
}

INT_PTR CommonDialog::runModal(LPCSTR templateName, HWND owner, const char* call)
{
    SetCommonDialogError(0);
    HWND hwnd = create(templateName, owner, true);
    if (!hwnd)
        return -1;
    ModalInfo info;
    info.kind = ModalInfo::CommonDialog;
    info.name = call;
    INT_PTR result = RunModal(hwnd, m_owner, MSGF_DIALOGBOX, info);
    m_hwnd = nullptr;
    return result;
}

HWND CommonDialog::createModeless(LPCSTR templateName, HWND owner)
{
    SetCommonDialogError(0);
    return create(templateName, owner, false);
}

INT_PTR CALLBACK CommonDialog::Proc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    auto* self = reinterpret_cast<CommonDialog*>(GetWindowLongPtr(hwnd, DWLP_USER));
    if (msg == WM_INITDIALOG) {
        self = reinterpret_cast<CommonDialog*>(lParam);
        SetWindowLongPtr(hwnd, DWLP_USER, lParam);
        self->m_hwnd = hwnd;
        BOOL focus = self->init();
        self->m_ready = true;
        // The hook sees the dialog ready, with the caller's structure.
        if (self->m_hook && IsWindow(hwnd))
            focus = self->m_hook(hwnd, WM_INITDIALOG, wParam, self->m_structure) ? TRUE : focus;
        return focus;
    }
    if (!self)
        self = creating;
    if (!self)
        return FALSE;
    if (!self->m_hwnd)
        self->m_hwnd = hwnd;
    if (self->m_hook && self->m_ready && self->m_hook(hwnd, msg, wParam, lParam))
        return TRUE;
    INT_PTR handled = self->message(msg, wParam, lParam);
    if (!handled && msg == WM_COMMAND)
        handled = self->standardCommand(LOWORD(wParam));
    if (msg == WM_NCDESTROY) {
        self->m_hwnd = nullptr;
        self->destroyed();
    }
    return handled;
}

BOOL CommonDialog::standardCommand(int id)
{
    switch (id) {
    case IDCANCEL:
        EndDialog(m_hwnd, IDCANCEL);
        return TRUE;
    case pshHelp:
        sendHelp();
        return TRUE;
    default:
        return FALSE;
    }
}

LRESULT CommonDialog::notifyHook(UINT msg, WPARAM wParam, LPARAM lParam) const
{
    if (!m_hook || !m_hwnd)
        return 0;
    SetWindowLongPtr(m_hwnd, DWLP_MSGRESULT, 0);
    if (!m_hook(m_hwnd, msg, wParam, lParam))
        return 0;
    return GetWindowLongPtr(m_hwnd, DWLP_MSGRESULT);
}

void CommonDialog::sendHelp() const
{
    if (m_owner)
        SendMessage(m_owner, RegisterWindowMessage(HELPMSGSTRING), reinterpret_cast<WPARAM>(m_hwnd), m_structure);
}

std::string CommonDialog::itemText(int id) const
{
    HWND item = GetDlgItem(m_hwnd, id);
    if (!item)
        return std::string();
    int n = GetWindowTextLength(item);
    std::string text(size_t(n) + 1, '\0');
    GetWindowText(item, text.data(), n + 1);
    text.resize(size_t(n > 0 ? n : 0));
    return text;
}

void CommonDialog::hideItem(int id) const
{
    if (HWND item = GetDlgItem(m_hwnd, id)) {
        ShowWindow(item, SW_HIDE);
        EnableWindow(item, FALSE);
    }
}

// -- glyphs ---------------------------------------------------------------------------

namespace {

void Poly(HDC dc, const POINT* points, int n, COLORREF fill, COLORREF line)
{
    HBRUSH brush = CreateSolidBrush(fill);
    HPEN pen = CreatePen(PS_SOLID, 1, line);
    HGDIOBJ oldBrush = SelectObject(dc, brush);
    HGDIOBJ oldPen = SelectObject(dc, pen);
    Polygon(dc, points, n);
    SelectObject(dc, oldBrush);
    SelectObject(dc, oldPen);
    DeleteObject(brush);
    DeleteObject(pen);
}

} // namespace

void DrawFolderGlyph(HDC dc, int x, int y, bool open)
{
    const COLORREF outline = RGB(128, 96, 0), body = RGB(255, 224, 112), front = RGB(255, 240, 160);
    const POINT back[] = {{x + 1, y + 3}, {x + 6, y + 3}, {x + 7, y + 4}, {x + 14, y + 4}, {x + 14, y + 13}, {x + 1, y + 13}};
    Poly(dc, back, 6, body, outline);
    if (open) {
        const POINT flap[] = {{x + 3, y + 7}, {x + 15, y + 7}, {x + 13, y + 13}, {x + 1, y + 13}};
        Poly(dc, flap, 4, front, outline);
    } else {
        const POINT flap[] = {{x + 1, y + 6}, {x + 14, y + 6}, {x + 14, y + 13}, {x + 1, y + 13}};
        Poly(dc, flap, 4, front, outline);
    }
}

void DrawFileGlyph(HDC dc, int x, int y)
{
    const POINT page[] = {{x + 3, y + 1}, {x + 10, y + 1}, {x + 13, y + 4}, {x + 13, y + 14}, {x + 3, y + 14}};
    Poly(dc, page, 5, RGB(255, 255, 255), RGB(96, 96, 96));
    const POINT corner[] = {{x + 10, y + 1}, {x + 10, y + 4}, {x + 13, y + 4}};
    Poly(dc, corner, 3, RGB(208, 208, 208), RGB(96, 96, 96));
    HPEN lines = CreatePen(PS_SOLID, 1, RGB(160, 160, 192));
    HGDIOBJ old = SelectObject(dc, lines);
    for (int row = 6; row <= 12; row += 2) {
        MoveToEx(dc, x + 5, y + row, nullptr);
        LineTo(dc, x + 12, y + row);
    }
    SelectObject(dc, old);
    DeleteObject(lines);
}

void DrawListItem(const DRAWITEMSTRUCT& di, Glyph glyph, const std::string& text, int indent)
{
    HDC dc = di.hDC;
    RECT r = di.rcItem;
    const bool selected = (di.itemState & ODS_SELECTED) != 0;
    const bool inEdit = (di.itemState & ODS_COMBOBOXEDIT) != 0;
    int x = r.left + 2 + (inEdit ? 0 : indent);
    int glyphY = r.top + (r.bottom - r.top - 16) / 2;
    FillRect(dc, &r, GetSysColorBrush(COLOR_WINDOW));
    switch (glyph) {
    case Glyph::Folder: DrawFolderGlyph(dc, x, glyphY); break;
    case Glyph::OpenFolder: DrawFolderGlyph(dc, x, glyphY, true); break;
    case Glyph::File: DrawFileGlyph(dc, x, glyphY); break;
    case Glyph::None: break;
    }
    if (glyph != Glyph::None)
        x += 18;
    SIZE extent{};
    GetTextExtentPoint32(dc, text.c_str(), static_cast<int>(text.size()), &extent);
    RECT textRect{x, r.top, std::min<LONG>(r.right, x + extent.cx + 4), r.bottom};
    if (selected)
        FillRect(dc, &textRect, GetSysColorBrush(COLOR_HIGHLIGHT));
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, GetSysColor(selected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
    RECT inner{textRect.left + 2, textRect.top, textRect.right, textRect.bottom};
    DrawText(dc, text.c_str(), static_cast<int>(text.size()), &inner, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
    if ((di.itemState & ODS_FOCUS) && !(di.itemState & ODS_NOFOCUSRECT))
        DrawFocusRect(dc, &textRect);
}

} // namespace dialogs

DWORD CommDlgExtendedError() { return dialogs::LastError(); }
