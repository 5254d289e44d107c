// GetOpenFileName and GetSaveFileName: a folder's files in a list, the
// folders above it in "Look in", the filters in "Files of type".
//
// What the user types is a name, a folder to go to, or a pattern that
// narrows the list; it is never run and never handed to a shell.
#include "dialogs/CommonDialog.h"
#include "dialogs/Folders.h"
#include "dialogs/CommonDialogResources.h"
#include "win/Controls.h"
#include "win/MessageBox.h"

#include <algorithm>
#include <cstring>

#include <unistd.h>

namespace dialogs {

namespace {

std::string ExtensionOf(const std::string& name)
{
    size_t dot = name.rfind('.');
    if (dot == std::string::npos || dot == 0 || name.find('/', dot) != std::string::npos)
        return std::string();
    return name.substr(dot + 1);
}

// "txt" from "txt", ".txt" or "*.txt"; empty for one with wildcards left.
std::string PlainExtension(const char* spec)
{
    std::string s = spec ? spec : "";
    size_t start = s.find_first_not_of("*.");
    s = start == std::string::npos ? std::string() : s.substr(start);
    return HasWildcards(s) ? std::string() : s;
}

// One name, or several in quotes: "a.sql" "b.sql".
std::vector<std::string> TypedNames(const std::string& text)
{
    std::vector<std::string> names;
    if (text.find('"') == std::string::npos) {
        if (!text.empty())
            names.push_back(text);
        return names;
    }
    size_t i = 0;
    while ((i = text.find('"', i)) != std::string::npos) {
        size_t end = text.find('"', i + 1);
        if (end == std::string::npos)
            end = text.size();
        if (end > i + 1)
            names.push_back(text.substr(i + 1, end - i - 1));
        i = end + 1;
    }
    return names;
}

class FileDialog : public CommonDialog {
public:
    FileDialog(OPENFILENAMEA& ofn, bool save) : m_ofn(ofn), m_save(save) {}

    BOOL run()
    {
        if (m_ofn.lStructSize != sizeof(OPENFILENAMEA) && m_ofn.lStructSize != OPENFILENAME_SIZE_VERSION_400) {
            SetCommonDialogError(CDERR_STRUCTSIZE);
            return FALSE;
        }
        if (!m_ofn.lpstrFile || m_ofn.nMaxFile == 0) {
            SetCommonDialogError(CDERR_INITIALIZATION);
            return FALSE;
        }
        if ((m_ofn.Flags & OFN_ENABLEHOOK) && !m_ofn.lpfnHook) {
            SetCommonDialogError(CDERR_NOHOOK);
            return FALSE;
        }
        if (m_ofn.Flags & OFN_ENABLEHOOK)
            setHook(m_ofn.lpfnHook, reinterpret_cast<LPARAM>(&m_ofn));
        INT_PTR r = runModal("OSTREL_OPENSAVE", m_ofn.hwndOwner, m_save ? "GetSaveFileName" : "GetOpenFileName");
        if (r == IDOK && m_tooSmall) {
            SetCommonDialogError(FNERR_BUFFERTOOSMALL);
            return FALSE;
        }
        return r == IDOK;
    }

private:
    bool multi() const { return (m_ofn.Flags & OFN_ALLOWMULTISELECT) != 0; }

    void adjust(DialogTemplate& t) override
    {
        const bool help = (m_ofn.Flags & OFN_SHOWHELP) != 0;
        const bool readOnly = !(m_ofn.Flags & OFN_HIDEREADONLY);
        for (DialogItem& item : t.items)
            if (item.id == lst1 && multi())
                item.style |= LBS_EXTENDEDSEL;
        if (!help && !readOnly) {
            // The last row holds nothing: the dialog loses it.
            t.items.erase(std::remove_if(t.items.begin(), t.items.end(),
                                         [](const DialogItem& i) { return i.id == pshHelp || i.id == chx1; }),
                          t.items.end());
            t.cy -= 18;
        }
    }

    BOOL init() override
    {
        SetWindowText(m_hwnd, m_ofn.lpstrTitle ? m_ofn.lpstrTitle : (m_save ? "Save As" : "Open"));
        SetDlgItemText(m_hwnd, IDOK, m_save ? "&Save" : "&Open");
        if (!(m_ofn.Flags & OFN_SHOWHELP))
            hideItem(pshHelp);
        if (m_ofn.Flags & OFN_HIDEREADONLY)
            hideItem(chx1);
        else
            CheckDlgButton(m_hwnd, chx1, (m_ofn.Flags & OFN_READONLY) ? BST_CHECKED : BST_UNCHECKED);

        m_filters = ParseFilters(m_ofn.lpstrFilter);
        for (const FileFilter& f : m_filters)
            SendDlgItemMessage(m_hwnd, cmb1, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(f.description.c_str()));
        if (m_filters.empty()) {
            EnableWindow(GetDlgItem(m_hwnd, cmb1), FALSE);
        } else {
            DWORD index = m_ofn.nFilterIndex ? m_ofn.nFilterIndex - 1 : 0;
            m_filter = index < m_filters.size() ? static_cast<int>(index) : 0;
            SendDlgItemMessage(m_hwnd, cmb1, CB_SETCURSEL, static_cast<WPARAM>(m_filter), 0);
        }

        // The folder: the one asked for, else the initial name's, else the
        // current one.
        std::string initial = m_ofn.lpstrFile;
        std::string folder;
        if (m_ofn.lpstrInitialDir && *m_ofn.lpstrInitialDir && IsFolder(m_ofn.lpstrInitialDir))
            folder = ResolvePath(CurrentFolder(), m_ofn.lpstrInitialDir);
        if (initial.find('/') != std::string::npos) {
            std::string path = ResolvePath(folder.empty() ? CurrentFolder() : folder, initial);
            if (IsFolder(ParentOf(path))) {
                if (folder.empty())
                    folder = ParentOf(path);
                initial = NameOf(path);
            }
        }
        if (folder.empty())
            folder = CurrentFolder();
        SetDlgItemText(m_hwnd, edt1, initial.c_str());
        navigate(folder);
        SendMessage(m_hwnd, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(GetDlgItem(m_hwnd, edt1)), TRUE);
        // The hook hears of the dialog once it has had its WM_INITDIALOG.
        PostMessage(m_hwnd, kInitDone, 0, 0);
        return FALSE;
    }

    INT_PTR message(UINT msg, WPARAM wParam, LPARAM lParam) override
    {
        switch (msg) {
        case WM_MEASUREITEM: {
            auto* mi = reinterpret_cast<MEASUREITEMSTRUCT*>(lParam);
            mi->itemHeight = 18;
            return TRUE;
        }
        case WM_DRAWITEM:
            draw(*reinterpret_cast<DRAWITEMSTRUCT*>(lParam));
            return TRUE;
        case WM_COMMAND:
            return command(LOWORD(wParam), HIWORD(wParam));
        case kInitDone:
            m_notifying = true;
            notify(CDN_INITDONE);
            notify(CDN_FOLDERCHANGE);
            return TRUE;
        default:
            return FALSE;
        }
    }

    BOOL command(int id, int code)
    {
        switch (id) {
        case IDOK:
            if (code == BN_CLICKED)
                ok();
            return TRUE;
        case IDC_FOLDER_UP:
            if (m_folder != "/")
                navigate(ParentOf(m_folder));
            return TRUE;
        case lst1:
            if (code == LBN_SELCHANGE)
                selectionToEdit();
            else if (code == LBN_DBLCLK)
                open(currentEntry());
            return TRUE;
        case cmb2:
            if (code == CBN_SELENDOK || code == CBN_SELCHANGE) {
                LRESULT i = SendDlgItemMessage(m_hwnd, cmb2, CB_GETCURSEL, 0, 0);
                if (i >= 0 && size_t(i) < m_lookIn.size() && m_lookIn[size_t(i)] != m_folder)
                    navigate(m_lookIn[size_t(i)]);
            }
            return TRUE;
        case cmb1:
            if (code == CBN_SELCHANGE) {
                LRESULT i = SendDlgItemMessage(m_hwnd, cmb1, CB_GETCURSEL, 0, 0);
                if (i >= 0) {
                    m_filter = static_cast<int>(i);
                    m_typedPattern.clear();
                    fillList();
                    notify(CDN_TYPECHANGE);
                }
            }
            return TRUE;
        default:
            return FALSE;
        }
    }

    // -- the folder and its list ------------------------------------------------------
    std::vector<std::string> patterns() const
    {
        if (!m_typedPattern.empty())
            return SplitPatterns(m_typedPattern);
        if (m_filter >= 0 && size_t(m_filter) < m_filters.size())
            return m_filters[size_t(m_filter)].patterns;
        return {};
    }

    bool navigate(const std::string& folder)
    {
        std::vector<FolderEntry> entries;
        if (!ListFolder(folder, patterns(), true, (m_ofn.Flags & OFN_FORCESHOWHIDDEN) != 0, entries)) {
            if (m_hwnd && IsWindowVisible(m_hwnd))
                MessageBox(m_hwnd, (folder + "\nis not accessible.").c_str(), caption().c_str(),
                           MB_OK | MB_ICONHAND);
            if (!m_folder.empty())
                return false;
        }
        m_folder = folder;
        m_lookIn = AncestorsOf(folder);
        HWND combo = GetDlgItem(m_hwnd, cmb2);
        SendMessage(combo, CB_RESETCONTENT, 0, 0);
        for (const std::string& f : m_lookIn)
            SendMessage(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(f.c_str()));
        SendMessage(combo, CB_SETCURSEL, m_lookIn.size() - 1, 0);
        EnableWindow(GetDlgItem(m_hwnd, IDC_FOLDER_UP), folder != "/");
        show(std::move(entries));
        notify(CDN_FOLDERCHANGE);
        return true;
    }

    void fillList()
    {
        std::vector<FolderEntry> entries;
        ListFolder(m_folder, patterns(), true, (m_ofn.Flags & OFN_FORCESHOWHIDDEN) != 0, entries);
        show(std::move(entries));
    }

    void show(std::vector<FolderEntry> entries)
    {
        m_entries = std::move(entries);
        HWND list = GetDlgItem(m_hwnd, lst1);
        SendMessage(list, WM_SETREDRAW, FALSE, 0);
        SendMessage(list, LB_RESETCONTENT, 0, 0);
        HDC dc = GetDC(list);
        HGDIOBJ old = SelectObject(dc, reinterpret_cast<HGDIOBJ>(SendMessage(list, WM_GETFONT, 0, 0)));
        int widest = 0;
        for (const FolderEntry& e : m_entries) {
            SendMessage(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(e.name.c_str()));
            SIZE s{};
            GetTextExtentPoint32(dc, e.name.c_str(), static_cast<int>(e.name.size()), &s);
            widest = std::max<int>(widest, s.cx);
        }
        SelectObject(dc, old);
        ReleaseDC(list, dc);
        RECT client;
        GetClientRect(list, &client);
        int column = std::clamp(widest + 28, 80, std::max<int>(80, client.right - 4));
        SendMessage(list, LB_SETCOLUMNWIDTH, static_cast<WPARAM>(column), 0);
        SendMessage(list, WM_SETREDRAW, TRUE, 0);
        InvalidateRect(list, nullptr, TRUE);
    }

    const FolderEntry* currentEntry() const
    {
        LRESULT i = SendDlgItemMessage(m_hwnd, lst1, LB_GETCARETINDEX, 0, 0);
        if (!multi())
            i = SendDlgItemMessage(m_hwnd, lst1, LB_GETCURSEL, 0, 0);
        return i >= 0 && size_t(i) < m_entries.size() ? &m_entries[size_t(i)] : nullptr;
    }

    void selectionToEdit()
    {
        std::vector<std::string> files;
        if (multi()) {
            for (size_t i = 0; i < m_entries.size(); ++i)
                if (!m_entries[i].folder && SendDlgItemMessage(m_hwnd, lst1, LB_GETSEL, i, 0) > 0)
                    files.push_back(m_entries[i].name);
        } else if (const FolderEntry* e = currentEntry(); e && !e->folder) {
            files.push_back(e->name);
        }
        if (files.empty())
            return;
        std::string text;
        if (files.size() == 1) {
            text = files[0];
        } else {
            for (const std::string& f : files)
                text += (text.empty() ? "\"" : " \"") + f + "\"";
        }
        SetDlgItemText(m_hwnd, edt1, text.c_str());
        notify(CDN_SELCHANGE);
    }

    void open(const FolderEntry* e)
    {
        if (!e)
            return;
        if (e->folder) {
            navigate(ResolvePath(m_folder, e->name));
            return;
        }
        SetDlgItemText(m_hwnd, edt1, e->name.c_str());
        ok();
    }

    std::string caption() const
    {
        char text[256] = {};
        GetWindowText(m_hwnd, text, sizeof text);
        return text;
    }

    bool complain(const std::string& text, UINT style = MB_OK | MB_ICONEXCLAMATION) const
    {
        return MessageBox(m_hwnd, text.c_str(), caption().c_str(), style) == IDYES;
    }

    // -- OK ---------------------------------------------------------------------------
    void ok()
    {
        // Enter on a folder in the list goes into it.
        HWND list = GetDlgItem(m_hwnd, lst1);
        if (GetFocus() == list)
            if (const FolderEntry* e = currentEntry(); e && e->folder) {
                navigate(ResolvePath(m_folder, e->name));
                return;
            }
        std::string text = itemText(edt1);
        size_t b = text.find_first_not_of(' '), e = text.find_last_not_of(' ');
        text = b == std::string::npos ? std::string() : text.substr(b, e - b + 1);
        std::vector<std::string> names = TypedNames(text);
        if (names.empty())
            return;
        if (names.size() > 1 && !multi()) {
            complain(text + "\nThe file name is not valid.");
            return;
        }
        if (names.size() == 1 && HasWildcards(names[0])) {
            std::string path = ResolvePath(m_folder, names[0]);
            m_typedPattern = NameOf(path);
            if (ParentOf(path) != m_folder && IsFolder(ParentOf(path)))
                navigate(ParentOf(path));
            else
                fillList();
            return;
        }
        std::vector<std::string> paths;
        for (const std::string& name : names) {
            std::string path = ResolvePath(m_folder, name);
            if (names.size() == 1 && IsFolder(path)) {
                SetDlgItemText(m_hwnd, edt1, "");
                m_typedPattern.clear();
                navigate(path);
                return;
            }
            if (!checkOne(path))
                return;
            paths.push_back(m_chosen);
        }
        if (!(m_ofn.Flags & OFN_HIDEREADONLY) && IsDlgButtonChecked(m_hwnd, chx1) == BST_CHECKED)
            m_ofn.Flags |= OFN_READONLY;
        else
            m_ofn.Flags &= ~OFN_READONLY;
        if (!write(paths))
            return;
        if (notifyFileOk())
            return;
        if (!(m_ofn.Flags & OFN_NOCHANGEDIR)) {
            // The folder was just listed: should it have gone meanwhile, the
            // answer stands all the same.
            [[maybe_unused]] int changed = chdir(ParentOf(paths[0]).c_str());
        }
        EndDialog(m_hwnd, IDOK);
    }

    // The checks the flags ask for on one chosen path; m_chosen gets the
    // path with the default extension where it takes one.
    bool checkOne(std::string path)
    {
        const std::string folder = ParentOf(path);
        if (!IsFolder(folder)) {
            if ((m_ofn.Flags & OFN_PATHMUSTEXIST) || m_save) {
                complain(NameOf(path) + "\nThe path does not exist.\nCheck the path and try again.");
                return false;
            }
        }
        std::string ext = extensionToAdd();
        if (!ext.empty() && ExtensionOf(NameOf(path)).empty()) {
            std::string withExt = path + "." + ext;
            if (m_save || !Exists(path) || Exists(withExt))
                path = withExt;
        }
        const bool exists = Exists(path);
        const std::string name = NameOf(path);
        if (!m_save && (m_ofn.Flags & OFN_FILEMUSTEXIST) && !exists) {
            complain(name + "\nFile not found.\nCheck the file name and try again.");
            return false;
        }
        if (m_save && exists && (m_ofn.Flags & OFN_OVERWRITEPROMPT) &&
            !complain(name + " already exists.\nDo you want to replace it?", MB_YESNO | MB_ICONEXCLAMATION))
            return false;
        if (!exists && (m_ofn.Flags & OFN_CREATEPROMPT) &&
            !complain(name + "\nThis file does not exist.\nDo you want to create it?", MB_YESNO | MB_ICONQUESTION))
            return false;
        if (exists && (m_ofn.Flags & OFN_NOREADONLYRETURN) && access(path.c_str(), W_OK) != 0) {
            complain(name + "\nThis file is read-only.\nUse a different name.");
            return false;
        }
        m_chosen = path;
        return true;
    }

    // The extension a name without one gets: the chosen filter's, when it
    // names a plain one, else lpstrDefExt's; none without lpstrDefExt.
    std::string extensionToAdd() const
    {
        if (!m_ofn.lpstrDefExt)
            return std::string();
        std::vector<std::string> p = patterns();
        if (!p.empty() && p[0].rfind("*.", 0) == 0) {
            std::string fromFilter = PlainExtension(p[0].c_str());
            if (!fromFilter.empty())
                return fromFilter;
        }
        return PlainExtension(m_ofn.lpstrDefExt);
    }

    // The answer into the caller's buffers; false only when they cannot
    // take it (the call then fails with FNERR_BUFFERTOOSMALL).
    bool write(const std::vector<std::string>& paths)
    {
        std::string out;
        WORD fileOffset = 0, extOffset = 0;
        if (paths.size() == 1) {
            out = paths[0];
            fileOffset = static_cast<WORD>(out.size() - NameOf(out).size());
            std::string ext = ExtensionOf(NameOf(out));
            extOffset = static_cast<WORD>(ext.empty() ? out.size() : out.size() - ext.size());
            out.push_back('\0');
        } else {
            out = m_folder;
            out.push_back('\0');
            fileOffset = static_cast<WORD>(out.size());
            for (const std::string& p : paths) {
                out += NameOf(p);
                out.push_back('\0');
            }
        }
        out.push_back('\0');
        const size_t needed = paths.size() == 1 ? out.size() - 1 : out.size();
        if (needed > m_ofn.nMaxFile) {
            if (m_ofn.nMaxFile >= 2) {
                WORD size = static_cast<WORD>(std::min<size_t>(needed, 0xFFFF));
                std::memcpy(m_ofn.lpstrFile, &size, 2);
            }
            m_tooSmall = true;
            EndDialog(m_hwnd, IDOK);
            return false;
        }
        std::memcpy(m_ofn.lpstrFile, out.data(), needed);
        m_ofn.nFileOffset = fileOffset;
        m_ofn.nFileExtension = extOffset;
        if (m_ofn.lpstrFileTitle && m_ofn.nMaxFileTitle) {
            std::string title = NameOf(paths[0]);
            size_t n = std::min<size_t>(title.size(), m_ofn.nMaxFileTitle - 1);
            std::memcpy(m_ofn.lpstrFileTitle, title.data(), n);
            m_ofn.lpstrFileTitle[n] = 0;
        }
        if (!m_filters.empty())
            m_ofn.nFilterIndex = static_cast<DWORD>(m_filter + 1);
        std::string ext = ExtensionOf(NameOf(paths[0]));
        std::string def = PlainExtension(m_ofn.lpstrDefExt);
        if (m_ofn.lpstrDefExt && ext != def)
            m_ofn.Flags |= OFN_EXTENSIONDIFFERENT;
        else
            m_ofn.Flags &= ~OFN_EXTENSIONDIFFERENT;
        return true;
    }

    // The hook's word on the chosen file: true when it keeps the dialog open.
    bool notifyFileOk()
    {
        if (!hook())
            return false;
        if (m_ofn.Flags & OFN_EXPLORER) {
            OFNOTIFYA n{{m_hwnd, 0, CDN_FILEOK}, &m_ofn, m_ofn.lpstrFile};
            return notifyHook(WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&n)) != 0;
        }
        return hook()(m_hwnd, RegisterWindowMessage(FILEOKSTRING), 0, reinterpret_cast<LPARAM>(&m_ofn)) != 0;
    }

    void notify(UINT code)
    {
        if (!hook() || !(m_ofn.Flags & OFN_EXPLORER) || !m_notifying)
            return;
        OFNOTIFYA n{{m_hwnd, 0, code}, &m_ofn, nullptr};
        notifyHook(WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&n));
    }

    void draw(const DRAWITEMSTRUCT& di)
    {
        if (di.itemID == UINT(-1))
            return;
        if (di.CtlID == lst1 && di.itemID < m_entries.size()) {
            const FolderEntry& e = m_entries[di.itemID];
            DrawListItem(di, e.folder ? Glyph::Folder : Glyph::File, e.name);
        } else if (di.CtlID == cmb2 && di.itemID < m_lookIn.size()) {
            const std::string& path = m_lookIn[di.itemID];
            std::string label = path == "/" ? std::string("/") : NameOf(path);
            bool last = di.itemID + 1 == m_lookIn.size();
            DrawListItem(di, last ? Glyph::OpenFolder : Glyph::Folder, label, static_cast<int>(di.itemID) * 10);
        }
    }

    OPENFILENAMEA& m_ofn;
    const bool m_save;
    std::vector<FileFilter> m_filters;
    int m_filter = -1;
    std::string m_typedPattern;
    std::string m_folder;
    std::vector<FolderEntry> m_entries;
    std::vector<std::string> m_lookIn;
    std::string m_chosen;
    bool m_tooSmall = false;
    bool m_notifying = false;
    static constexpr UINT kInitDone = WM_USER + 0x300;
};

} // namespace

} // namespace dialogs

BOOL GetOpenFileName(LPOPENFILENAMEA lpofn)
{
    return dialogs::RunCommonDialog<dialogs::FileDialog>(lpofn, false);
}

BOOL GetSaveFileName(LPOPENFILENAMEA lpofn)
{
    return dialogs::RunCommonDialog<dialogs::FileDialog>(lpofn, true);
}

short GetFileTitle(LPCSTR lpszFile, LPSTR buf, WORD cchSize)
{
    if (!lpszFile || !*lpszFile)
        return -1;
    std::string name = dialogs::NameOf(lpszFile);
    if (name.empty() || dialogs::HasWildcards(name))
        return -1;
    if (!buf || cchSize <= name.size())
        return static_cast<short>(name.size() + 1);
    std::memcpy(buf, name.c_str(), name.size() + 1);
    return 0;
}
