// FindText and ReplaceText: modeless dialogs that report to their owner
// with the FINDMSGSTRING message.
#include "dialogs/CommonDialog.h"
#include "win/Controls.h"

#include <algorithm>
#include <cstring>

namespace dialogs {

namespace {

constexpr DWORD kReportFlags = FR_FINDNEXT | FR_REPLACE | FR_REPLACEALL | FR_DIALOGTERM;
constexpr DWORD kOptionFlags = FR_DOWN | FR_MATCHCASE | FR_WHOLEWORD;

// The dialog owns itself: it goes away with its window.
class FindReplaceDialog : public CommonDialog {
public:
    static HWND start(FINDREPLACEA* fr, bool replace)
    {
        SetCommonDialogError(0);
        if (!fr || fr->lStructSize != sizeof(FINDREPLACEA)) {
            SetCommonDialogError(CDERR_STRUCTSIZE);
            return nullptr;
        }
        if (!fr->lpstrFindWhat || !fr->wFindWhatLen || (replace && (!fr->lpstrReplaceWith || !fr->wReplaceWithLen))) {
            SetCommonDialogError(FRERR_BUFFERLENGTHZERO);
            return nullptr;
        }
        if (!IsWindow(fr->hwndOwner)) {
            SetCommonDialogError(CDERR_DIALOGFAILURE);
            return nullptr;
        }
        if ((fr->Flags & FR_ENABLEHOOK) && !fr->lpfnHook) {
            SetCommonDialogError(CDERR_NOHOOK);
            return nullptr;
        }
        auto* dialog = new FindReplaceDialog(*fr, replace);
        HWND hwnd = dialog->createModeless(replace ? "OSTREL_REPLACE" : "OSTREL_FIND", fr->hwndOwner);
        if (!hwnd) {
            delete dialog;
            return nullptr;
        }
        ShowWindow(hwnd, SW_SHOWNORMAL);
        return hwnd;
    }

private:
    FindReplaceDialog(FINDREPLACEA& fr, bool replace)
        : m_fr(fr), m_replace(replace), m_message(RegisterWindowMessage(FINDMSGSTRING))
    {
        setStructure(reinterpret_cast<LPARAM>(&fr));
        if (fr.Flags & FR_ENABLEHOOK)
            setHook(fr.lpfnHook, reinterpret_cast<LPARAM>(&fr));
    }

    BOOL init() override
    {
        SetDlgItemText(m_hwnd, edt1, std::string(m_fr.lpstrFindWhat, strnlen(m_fr.lpstrFindWhat, m_fr.wFindWhatLen)).c_str());
        SendDlgItemMessage(m_hwnd, edt1, EM_LIMITTEXT, m_fr.wFindWhatLen - 1u, 0);
        if (m_replace) {
            SetDlgItemText(m_hwnd, edt2,
                           std::string(m_fr.lpstrReplaceWith, strnlen(m_fr.lpstrReplaceWith, m_fr.wReplaceWithLen)).c_str());
            SendDlgItemMessage(m_hwnd, edt2, EM_LIMITTEXT, m_fr.wReplaceWithLen - 1u, 0);
        }
        CheckDlgButton(m_hwnd, chx1, (m_fr.Flags & FR_WHOLEWORD) ? BST_CHECKED : BST_UNCHECKED);
        CheckDlgButton(m_hwnd, chx2, (m_fr.Flags & FR_MATCHCASE) ? BST_CHECKED : BST_UNCHECKED);
        if (!m_replace)
            CheckRadioButton(m_hwnd, rad1, rad2, (m_fr.Flags & FR_DOWN) ? rad2 : rad1);
        apply(FR_HIDEWHOLEWORD, FR_NOWHOLEWORD, {chx1});
        apply(FR_HIDEMATCHCASE, FR_NOMATCHCASE, {chx2});
        if (!m_replace)
            apply(FR_HIDEUPDOWN, FR_NOUPDOWN, {grp1, rad1, rad2});
        if (!(m_fr.Flags & FR_SHOWHELP))
            hideItem(pshHelp);
        updateButtons();
        return TRUE;
    }

    // A flag that hides the options, and one that only disables them.
    void apply(DWORD hide, DWORD disable, std::initializer_list<int> ids)
    {
        for (int id : ids) {
            if (m_fr.Flags & hide)
                hideItem(id);
            else if (m_fr.Flags & disable)
                EnableWindow(GetDlgItem(m_hwnd, id), FALSE);
        }
    }

    void updateButtons()
    {
        bool any = GetWindowTextLength(GetDlgItem(m_hwnd, edt1)) > 0;
        for (int id : {IDOK, psh1, psh2})
            if (HWND b = GetDlgItem(m_hwnd, id))
                EnableWindow(b, any);
    }

    void copy(int id, LPSTR buffer, WORD size)
    {
        std::string text = itemText(id);
        size_t n = std::min<size_t>(text.size(), size_t(size) - 1);
        std::memcpy(buffer, text.data(), n);
        buffer[n] = 0;
    }

    void report(DWORD what)
    {
        copy(edt1, m_fr.lpstrFindWhat, m_fr.wFindWhatLen);
        if (m_replace)
            copy(edt2, m_fr.lpstrReplaceWith, m_fr.wReplaceWithLen);
        DWORD options = 0;
        if (IsDlgButtonChecked(m_hwnd, chx1) == BST_CHECKED)
            options |= FR_WHOLEWORD;
        if (IsDlgButtonChecked(m_hwnd, chx2) == BST_CHECKED)
            options |= FR_MATCHCASE;
        // Replacing always goes down; so does a dialog without the choice.
        if (m_replace || IsDlgButtonChecked(m_hwnd, rad2) == BST_CHECKED || !GetDlgItem(m_hwnd, rad1))
            options |= FR_DOWN;
        m_fr.Flags = (m_fr.Flags & ~(kReportFlags | kOptionFlags)) | what | options;
        SendMessage(m_owner, m_message, 0, reinterpret_cast<LPARAM>(&m_fr));
    }

    INT_PTR message(UINT msg, WPARAM wParam, LPARAM) override
    {
        if (msg != WM_COMMAND)
            return FALSE;
        int id = LOWORD(wParam), code = HIWORD(wParam);
        switch (id) {
        case edt1:
            if (code == EN_CHANGE)
                updateButtons();
            return TRUE;
        case IDOK:
            report(FR_FINDNEXT);
            return TRUE;
        case psh1:
            report(FR_REPLACE);
            return TRUE;
        case psh2:
            report(FR_REPLACEALL);
            return TRUE;
        case IDCANCEL: {
            m_fr.Flags = (m_fr.Flags & ~kReportFlags) | FR_DIALOGTERM;
            HWND owner = m_owner;
            HWND self = m_hwnd;
            SendMessage(owner, m_message, 0, reinterpret_cast<LPARAM>(&m_fr));
            if (IsWindow(self))
                DestroyWindow(self);
            return TRUE;
        }
        default:
            return FALSE;
        }
    }

    void destroyed() override { delete this; }

    FINDREPLACEA& m_fr;
    const bool m_replace;
    const UINT m_message;
};

} // namespace

} // namespace dialogs

HWND FindText(LPFINDREPLACEA lpfr) { return dialogs::FindReplaceDialog::start(lpfr, false); }

HWND ReplaceText(LPFINDREPLACEA lpfr) { return dialogs::FindReplaceDialog::start(lpfr, true); }
