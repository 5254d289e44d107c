// SHBrowseForFolder: the folders from the root down to the one looked at,
// indented as a tree, and that folder's own subfolders below it.
#include "win/Shell.h"

#include "dialogs/CommonDialog.h"
#include "dialogs/Folders.h"
#include "win/Controls.h"
#include "win/MessageBox.h"

#include <cstring>

namespace shell {

namespace {

using namespace dialogs;

class FolderBrowser : public CommonDialog {
public:
    explicit FolderBrowser(BROWSEINFOA& info) : m_info(info) {}

    PIDLIST_ABSOLUTE run()
    {
        char root[MAX_PATH];
        m_root = m_info.pidlRoot && SHGetPathFromIDList(m_info.pidlRoot, root) ? std::string(root) : "/";
        std::string home = HomeFolder();
        m_current = under(home) && IsFolder(home) ? home : m_root;
        m_selected = m_current;
        if (runModal("OSTREL_FOLDER", m_info.hwndOwner, "SHBrowseForFolder") != IDOK || m_chosen.empty())
            return nullptr;
        if (m_info.pszDisplayName) {
            std::string name = m_chosen == "/" ? "/" : NameOf(m_chosen);
            std::strncpy(m_info.pszDisplayName, name.c_str(), MAX_PATH - 1);
            m_info.pszDisplayName[MAX_PATH - 1] = 0;
        }
        return ILCreateFromPath(m_chosen.c_str());
    }

private:
    struct Row {
        std::string path;
        int level;
        bool file;
    };

    bool under(const std::string& path) const
    {
        return m_root == "/" || path == m_root || path.rfind(m_root + "/", 0) == 0;
    }

    BOOL init() override
    {
        SetDlgItemText(m_hwnd, stc1, m_info.lpszTitle ? m_info.lpszTitle : "");
        if (!(m_info.ulFlags & BIF_STATUSTEXT))
            hideItem(stc2);
        if (!(m_info.ulFlags & BIF_EDITBOX)) {
            hideItem(stc3);
            hideItem(edt1);
        }
        fill();
        SendMessage(m_hwnd, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(GetDlgItem(m_hwnd, lst1)), TRUE);
        callback(BFFM_INITIALIZED, 0);
        return FALSE;
    }

    INT_PTR message(UINT msg, WPARAM wParam, LPARAM lParam) override
    {
        switch (msg) {
        case WM_MEASUREITEM:
            reinterpret_cast<MEASUREITEMSTRUCT*>(lParam)->itemHeight = 18;
            return TRUE;
        case WM_DRAWITEM: {
            auto& di = *reinterpret_cast<DRAWITEMSTRUCT*>(lParam);
            if (di.itemID < m_rows.size()) {
                const Row& r = m_rows[di.itemID];
                Glyph glyph = r.file ? Glyph::File : r.path == m_current ? Glyph::OpenFolder : Glyph::Folder;
                DrawListItem(di, glyph, label(r.path), r.level * 12);
            }
            return TRUE;
        }
        case WM_VKEYTOITEM:
            return key(LOWORD(wParam));
        case WM_COMMAND:
            return command(LOWORD(wParam), HIWORD(wParam));
        case BFFM_SETSELECTION:
        case BFFM_SETEXPANDED: {
            std::string path;
            if (wParam) {
                path = lParam ? reinterpret_cast<const char*>(lParam) : "";
            } else {
                char buffer[MAX_PATH];
                if (SHGetPathFromIDList(reinterpret_cast<LPCITEMIDLIST>(lParam), buffer))
                    path = buffer;
            }
            if (!path.empty() && IsFolder(path)) {
                path = ResolvePath("/", path);
                if (under(path)) {
                    m_current = path;
                    m_selected = path;
                    fill();
                }
            }
            return TRUE;
        }
        case BFFM_SETSTATUSTEXT:
            SetDlgItemText(m_hwnd, stc2, reinterpret_cast<const char*>(lParam));
            return TRUE;
        case BFFM_ENABLEOK:
            EnableWindow(GetDlgItem(m_hwnd, IDOK), lParam != 0);
            return TRUE;
        case BFFM_SETOKTEXT:
            SetDlgItemText(m_hwnd, IDOK, reinterpret_cast<const char*>(lParam));
            return TRUE;
        default:
            return FALSE;
        }
    }

    std::string label(const std::string& path) const { return path == "/" ? std::string("/") : NameOf(path); }

    // The rows: the way down from the root, then the current folder's
    // contents one level deeper.
    void fill()
    {
        m_rows.clear();
        int level = 0;
        for (const std::string& p : AncestorsOf(m_current))
            if (under(p))
                m_rows.push_back({p, level++, false});
        std::vector<FolderEntry> entries;
        ListFolder(m_current, {}, (m_info.ulFlags & BIF_BROWSEINCLUDEFILES) != 0, false, entries);
        for (const FolderEntry& e : entries)
            m_rows.push_back({ResolvePath(m_current, e.name), level, !e.folder});
        HWND list = GetDlgItem(m_hwnd, lst1);
        SendMessage(list, WM_SETREDRAW, FALSE, 0);
        SendMessage(list, LB_RESETCONTENT, 0, 0);
        int selected = 0;
        for (size_t i = 0; i < m_rows.size(); ++i) {
            SendMessage(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(label(m_rows[i].path).c_str()));
            if (m_rows[i].path == m_selected)
                selected = static_cast<int>(i);
        }
        SendMessage(list, WM_SETREDRAW, TRUE, 0);
        SendMessage(list, LB_SETCURSEL, static_cast<WPARAM>(selected), 0);
        InvalidateRect(list, nullptr, TRUE);
        select(static_cast<size_t>(selected));
    }

    void select(size_t row)
    {
        if (row >= m_rows.size())
            return;
        m_selected = m_rows[row].path;
        SetDlgItemText(m_hwnd, edt1, label(m_selected).c_str());
        if (PIDLIST_ABSOLUTE pidl = ILCreateFromPath(m_selected.c_str())) {
            callback(BFFM_SELCHANGED, reinterpret_cast<LPARAM>(pidl));
            ILFree(pidl);
        }
    }

    void enter(size_t row)
    {
        if (row >= m_rows.size() || m_rows[row].file)
            return;
        m_current = m_rows[row].path;
        m_selected = m_current;
        fill();
    }

    size_t currentRow() const
    {
        LRESULT i = SendDlgItemMessage(m_hwnd, lst1, LB_GETCURSEL, 0, 0);
        return i < 0 ? m_rows.size() : size_t(i);
    }

    INT_PTR key(UINT vk)
    {
        size_t row = currentRow();
        if (vk == VK_RIGHT && row < m_rows.size()) {
            enter(row);
            return -2;
        }
        if (vk == VK_LEFT && m_current != m_root && m_current != "/") {
            m_selected = m_current;
            m_current = ParentOf(m_current);
            fill();
            return -2;
        }
        return -1;
    }

    BOOL command(int id, int code)
    {
        switch (id) {
        case lst1:
            if (code == LBN_SELCHANGE)
                select(currentRow());
            else if (code == LBN_DBLCLK)
                enter(currentRow());
            return TRUE;
        case IDOK:
            ok();
            return TRUE;
        default:
            return FALSE;
        }
    }

    void ok()
    {
        std::string chosen = m_selected;
        if (m_info.ulFlags & BIF_EDITBOX) {
            std::string typed = itemText(edt1);
            if (!typed.empty() && typed != label(m_selected)) {
                // A folder below the selected one, else one beside it.
                std::string path = ResolvePath(m_selected, typed);
                if (!IsFolder(path) || !under(path))
                    path = ResolvePath(ParentOf(m_selected), typed);
                if (!IsFolder(path) || !under(path)) {
                    if (m_info.ulFlags & BIF_VALIDATE) {
                        if (!callback(BFFM_VALIDATEFAILED, reinterpret_cast<LPARAM>(typed.c_str())))
                            EndDialog(m_hwnd, IDCANCEL);
                        return;
                    }
                    char caption[128] = {};
                    GetWindowText(m_hwnd, caption, sizeof caption);
                    MessageBox(m_hwnd, ("The folder \"" + typed + "\" does not exist.").c_str(), caption,
                               MB_OK | MB_ICONEXCLAMATION);
                    return;
                }
                chosen = path;
            }
        }
        m_chosen = chosen;
        EndDialog(m_hwnd, IDOK);
    }

    int callback(UINT msg, LPARAM lParam)
    {
        return m_info.lpfn ? m_info.lpfn(m_hwnd, msg, lParam, m_info.lParam) : 0;
    }

    BROWSEINFOA& m_info;
    std::string m_root;
    std::string m_current;
    std::string m_selected;
    std::string m_chosen;
    std::vector<Row> m_rows;
};

} // namespace

} // namespace shell

PIDLIST_ABSOLUTE SHBrowseForFolder(LPBROWSEINFOA lpbi)
{
    if (!lpbi) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    return shell::FolderBrowser(*lpbi).run();
}
