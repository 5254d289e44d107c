#include "gallery/CommonGallery.h"

#include "data/CommonGalleryIds.h"

#include "win/CommonControls.h"
#include "win/Controls.h"
#include "base/Library.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace commongallery {

namespace {

constexpr COLORREF kMask = RGB(255, 0, 255);

enum Image { kServer, kDatabase, kFolder, kTable };

struct Table {
    const char* name;
    const char* type;
    int rows;
};
const Table kTables[] = {{"orders", "BASE TABLE", 1200}, {"customers", "BASE TABLE", 310}, {"invoices", "BASE TABLE", 980},
                         {"ledger", "VIEW", 45},          {"products", "BASE TABLE", 77},  {"shipments", "BASE TABLE", 2100}};

// The gallery's images, drawn here: a server, a database, a folder, a table.
HIMAGELIST MakeImages()
{
    HDC screen = GetDC(nullptr);
    HDC dc = CreateCompatibleDC(screen);
    HBITMAP bitmap = CreateCompatibleBitmap(screen, 64, 16);
    ReleaseDC(nullptr, screen);
    HGDIOBJ old = SelectObject(dc, bitmap);
    auto fill = [&](int l, int t, int r, int b, COLORREF c) {
        RECT rc{l, t, r, b};
        HBRUSH brush = CreateSolidBrush(c);
        FillRect(dc, &rc, brush);
        DeleteObject(brush);
    };
    fill(0, 0, 64, 16, kMask);
    // Server: a grey tower with a green light.
    fill(3, 1, 13, 15, RGB(96, 96, 96));
    fill(4, 2, 12, 14, RGB(192, 192, 192));
    fill(5, 4, 11, 5, RGB(96, 96, 96));
    fill(5, 7, 11, 8, RGB(96, 96, 96));
    fill(9, 11, 11, 13, RGB(0, 176, 0));
    // Database: a blue drum.
    fill(16 + 3, 3, 16 + 13, 14, RGB(40, 80, 180));
    fill(16 + 4, 2, 16 + 12, 15, RGB(40, 80, 180));
    fill(16 + 4, 4, 16 + 12, 5, RGB(150, 180, 240));
    fill(16 + 4, 8, 16 + 12, 9, RGB(150, 180, 240));
    // Folder: yellow with a tab.
    fill(32 + 1, 3, 32 + 7, 5, RGB(200, 160, 40));
    fill(32 + 1, 5, 32 + 15, 14, RGB(200, 160, 40));
    fill(32 + 2, 6, 32 + 14, 13, RGB(250, 220, 100));
    // Table: a grid.
    fill(48 + 1, 2, 48 + 15, 14, RGB(64, 64, 64));
    fill(48 + 2, 3, 48 + 14, 5, RGB(100, 140, 220));
    for (int y = 6; y < 13; y += 3)
        for (int x = 2; x < 14; x += 4)
            fill(48 + x, y, 48 + x + 3, y + 2, RGB(255, 255, 255));
    SelectObject(dc, old);
    DeleteDC(dc);
    HIMAGELIST list = ImageList_Create(16, 16, ILC_COLOR24 | ILC_MASK, 4, 1);
    ImageList_AddMasked(list, bitmap, kMask);
    DeleteObject(bitmap);
    return list;
}

Log* LogOf(HWND dlg) { return reinterpret_cast<Log*>(GetWindowLongPtr(dlg, DWLP_USER)); }

void Record(HWND dlg, const std::string& event)
{
    SetDlgItemText(dlg, IDC_CG_STATUS, event.c_str());
    if (Log* log = LogOf(dlg))
        log->events.push_back(event);
}

HTREEITEM AddNode(HWND tree, HTREEITEM parent, const char* text, int image, LPARAM kind)
{
    TVINSERTSTRUCT is{};
    is.hParent = parent;
    is.hInsertAfter = TVI_SORT;
    is.item.mask = TVIF_TEXT | TVIF_IMAGE | TVIF_SELECTEDIMAGE | TVIF_PARAM;
    is.item.pszText = const_cast<char*>(text);
    is.item.iImage = is.item.iSelectedImage = image;
    is.item.lParam = kind;
    return TreeView_InsertItem(tree, &is);
}

std::string TreeText(HWND tree, HTREEITEM item)
{
    char text[128] = {};
    TVITEM tv{};
    tv.mask = TVIF_TEXT;
    tv.hItem = item;
    tv.pszText = text;
    tv.cchTextMax = sizeof text;
    TreeView_GetItem(tree, &tv);
    return text;
}

std::string ListText(HWND list, int i, int sub = 0)
{
    char text[128] = {};
    ListView_GetItemText(list, i, sub, text, sizeof text);
    return text;
}

// The list's sort: the column and direction, kept in the dialog.
struct Sort {
    int column = 0;
    bool up = true;
};
Sort g_sort;
HWND g_sortList = nullptr;

int CALLBACK CompareRows(LPARAM a, LPARAM b, LPARAM)
{
    const Table& x = kTables[a];
    const Table& y = kTables[b];
    int c = 0;
    switch (g_sort.column) {
    case 0: c = std::strcmp(x.name, y.name); break;
    case 1: c = std::strcmp(x.type, y.type); break;
    default: c = x.rows < y.rows ? -1 : x.rows > y.rows ? 1 : 0; break;
    }
    return g_sort.up ? c : -c;
}

void SortBy(HWND dlg, int column, bool up)
{
    HWND list = GetDlgItem(dlg, IDC_CG_LIST);
    g_sort = Sort{column, up};
    g_sortList = list;
    ListView_SortItems(list, CompareRows, 0);
    // The arrow on the title of the sorted column only.
    HWND header = ListView_GetHeader(list);
    for (int c = 0; c < Header_GetItemCount(header); ++c) {
        HDITEM hd{};
        hd.mask = HDI_FORMAT;
        Header_GetItem(header, c, &hd);
        hd.fmt &= ~(HDF_SORTUP | HDF_SORTDOWN);
        if (c == column)
            hd.fmt |= up ? HDF_SORTUP : HDF_SORTDOWN;
        Header_SetItem(header, c, &hd);
    }
}

void Fill(HWND dlg, HIMAGELIST images)
{
    HWND tree = GetDlgItem(dlg, IDC_CG_TREE);
    TreeView_SetImageList(tree, images, TVSIL_NORMAL);
    HTREEITEM root = AddNode(tree, TVI_ROOT, "Default Servers", kServer, 0);
    HTREEITEM local = AddNode(tree, root, "localhost", kServer, 101);
    AddNode(tree, root, "reports.example", kServer, 102);
    HTREEITEM dbs = AddNode(tree, local, "Databases", kFolder, 2);
    for (const char* db : {"sales", "archive", "inventory"}) {
        HTREEITEM d = AddNode(tree, dbs, db, kDatabase, 3);
        HTREEITEM tables = AddNode(tree, d, "Tables", kFolder, 4);
        for (const Table& t : kTables)
            AddNode(tree, tables, t.name, kTable, 5);
    }
    AddNode(tree, local, "Users", kFolder, 10);
    TreeView_Expand(tree, root, TVE_EXPAND);
    TreeView_Expand(tree, local, TVE_EXPAND);
    TreeView_Expand(tree, dbs, TVE_EXPAND);
    TreeView_SelectItem(tree, local);

    HWND list = GetDlgItem(dlg, IDC_CG_LIST);
    ListView_SetImageList(list, images, LVSIL_SMALL);
    ListView_SetExtendedListViewStyle(list, LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES);
    const struct {
        const char* title;
        int width;
        int fmt;
    } columns[] = {{"Table", 150, LVCFMT_LEFT}, {"Type", 110, LVCFMT_LEFT}, {"Rows", 80, LVCFMT_RIGHT}};
    for (int c = 0; c < 3; ++c) {
        LVCOLUMN col{};
        col.mask = LVCF_TEXT | LVCF_WIDTH | LVCF_FMT | LVCF_SUBITEM;
        col.pszText = const_cast<char*>(columns[c].title);
        col.cx = columns[c].width;
        col.fmt = columns[c].fmt;
        col.iSubItem = c;
        ListView_InsertColumn(list, c, &col);
    }
    for (int i = 0; i < static_cast<int>(std::size(kTables)); ++i) {
        LVITEM item{};
        item.mask = LVIF_TEXT | LVIF_IMAGE | LVIF_PARAM;
        item.iItem = i;
        item.pszText = const_cast<char*>(kTables[i].name);
        item.iImage = kTable;
        item.lParam = i;
        ListView_InsertItem(list, &item);
        ListView_SetItemText(list, i, 1, kTables[i].type);
        char rows[16];
        std::snprintf(rows, sizeof rows, "%d", kTables[i].rows);
        ListView_SetItemText(list, i, 2, rows);
    }
    SortBy(dlg, 0, true);

    // Tool tips on the buttons.
    HWND tips = CreateWindowEx(WS_EX_TOPMOST, TOOLTIPS_CLASS, nullptr, WS_POPUP | TTS_ALWAYSTIP, 0, 0, 0, 0, dlg,
                               nullptr, nullptr, nullptr);
    for (auto [id, text] : {std::pair<int, const char*>{IDOK, "Close the gallery and keep the choices"},
                            std::pair<int, const char*>{IDCANCEL, "Close the gallery"}}) {
        TOOLINFO ti{};
        ti.cbSize = sizeof ti;
        ti.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
        ti.hwnd = dlg;
        ti.uId = reinterpret_cast<UINT_PTR>(GetDlgItem(dlg, id));
        ti.lpszText = const_cast<char*>(text);
        SendMessage(tips, TTM_ADDTOOL, 0, reinterpret_cast<LPARAM>(&ti));
    }
}

void Finish(HWND dlg)
{
    Log* log = LogOf(dlg);
    if (!log)
        return;
    HWND tree = GetDlgItem(dlg, IDC_CG_TREE);
    log->finalState.push_back("tree: " + TreeText(tree, TreeView_GetSelection(tree)));
    HWND list = GetDlgItem(dlg, IDC_CG_LIST);
    int selected = ListView_GetNextItem(list, -1, LVNI_SELECTED);
    log->finalState.push_back("list: " + ListText(list, 0) + ", " + (selected >= 0 ? ListText(list, selected) : "-"));
}

LRESULT OnNotify(HWND dlg, NMHDR* hdr)
{
    HWND tree = GetDlgItem(dlg, IDC_CG_TREE);
    HWND list = GetDlgItem(dlg, IDC_CG_LIST);
    switch (hdr->code) {
    case TVN_SELCHANGED:
        Record(dlg, "tree: " + TreeText(tree, reinterpret_cast<NMTREEVIEW*>(hdr)->itemNew.hItem));
        return 0;
    case TVN_ITEMEXPANDED: {
        auto* nm = reinterpret_cast<NMTREEVIEW*>(hdr);
        Record(dlg, std::string(nm->action == TVE_EXPAND ? "expanded: " : "collapsed: ") + TreeText(tree, nm->itemNew.hItem));
        return 0;
    }
    case TVN_ENDLABELEDIT:
    case LVN_ENDLABELEDIT: {
        const char* text = hdr->code == TVN_ENDLABELEDIT ? reinterpret_cast<NMTVDISPINFO*>(hdr)->item.pszText
                                                         : reinterpret_cast<NMLVDISPINFO*>(hdr)->item.pszText;
        if (text && *text)
            Record(dlg, std::string("renamed: ") + text);
        return text && *text ? TRUE : FALSE;
    }
    case LVN_COLUMNCLICK: {
        int column = reinterpret_cast<NMLISTVIEW*>(hdr)->iSubItem;
        bool up = column == g_sort.column ? !g_sort.up : true;
        SortBy(dlg, column, up);
        const char* titles[] = {"Table", "Type", "Rows"};
        Record(dlg, std::string("sorted: ") + titles[column] + (up ? " up" : " down"));
        return 0;
    }
    case LVN_ITEMCHANGED: {
        auto* nm = reinterpret_cast<NMLISTVIEW*>(hdr);
        if ((nm->uNewState & LVIS_SELECTED) && !(nm->uOldState & LVIS_SELECTED))
            Record(dlg, "list: " + ListText(list, nm->iItem));
        return 0;
    }
    default:
        return 0;
    }
}

INT_PTR CALLBACK GalleryProc(HWND dlg, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_INITDIALOG: {
        HIMAGELIST images = MakeImages();
        SetProp(dlg, "CommonGalleryImages", reinterpret_cast<HANDLE>(images));
        Fill(dlg, images);
        // The log starts with what the user does, not with the filling.
        SetWindowLongPtr(dlg, DWLP_USER, lParam);
        return TRUE;
    }
    case WM_NOTIFY:
        SetWindowLongPtr(dlg, DWLP_MSGRESULT, OnNotify(dlg, reinterpret_cast<NMHDR*>(lParam)));
        return TRUE;
    case WM_COMMAND:
        if (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL) {
            Log* log = LogOf(dlg);
            if (LOWORD(wParam) == IDOK) {
                Finish(dlg);
                if (log && log->beforeClose)
                    log->beforeClose(dlg);
            }
            DestroyWindow(dlg);
            return TRUE;
        }
        return FALSE;
    case WM_DESTROY:
        if (auto images = reinterpret_cast<HIMAGELIST>(RemoveProp(dlg, "CommonGalleryImages")))
            ImageList_Destroy(images);
        return FALSE;
    default:
        return FALSE;
    }
}

} // namespace

HWND Create(HWND owner, Log* log)
{
    HWND dlg = CreateDialogParam(GetModuleHandle(nullptr), MAKEINTRESOURCE(IDD_COMMON_GALLERY), owner, GalleryProc,
                                 reinterpret_cast<LPARAM>(log));
    if (dlg)
        ShowWindow(dlg, SW_SHOW);
    return dlg;
}

} // namespace commongallery
