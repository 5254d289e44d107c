// What the common dialogs share: their templates in this library's own
// resources, the hook procedure their callers may give, the Help button,
// CommDlgExtendedError, and the glyphs their lists draw.
#pragma once

#include "dialogs/DialogTemplate.h"
#include "win/CommonDialogIds.h"
#include "win/CommonDialogs.h"
#include "win/Win.h"

#include <string>

namespace dialogs {

void SetCommonDialogError(DWORD code);

class CommonDialog {
public:
    virtual ~CommonDialog() = default;

    // Runs the dialog of the template (a name in this library's resources)
    // modally; the responder records it as `call`. Answers the EndDialog
    // result, or -1 when the dialog could not be made (the error is set).
    INT_PTR runModal(LPCSTR templateName, HWND owner, const char* call);
    // The same without a loop: the owner's loop drives it.
    HWND createModeless(LPCSTR templateName, HWND owner);

    HWND hwnd() const { return m_hwnd; }
    // The caller's structure: what the hook gets with WM_INITDIALOG and the
    // owner with HELPMSGSTRING.
    void setStructure(LPARAM structure) { m_structure = structure; }

protected:
    // Changes to the template before the dialog is made from it (controls
    // the caller's flags leave out, another list style...).
    virtual void adjust(DialogTemplate& t) {}
    // WM_INITDIALOG; answers whether the dialog manager sets the focus.
    virtual BOOL init() = 0;
    // Every other message; answers as a dialog procedure does. A command
    // it leaves (FALSE) from Cancel ends the dialog with IDCANCEL, and one
    // from Help sends HELPMSGSTRING to the owner.
    virtual INT_PTR message(UINT msg, WPARAM wParam, LPARAM lParam) { return FALSE; }
    // The window is gone (after WM_NCDESTROY); a modeless dialog that owns
    // itself may delete itself here.
    virtual void destroyed() {}

    // The caller's hook and the structure it gets with WM_INITDIALOG.
    void setHook(LPCCHOOKPROC hook, LPARAM structure)
    {
        m_hook = hook;
        m_structure = structure;
    }
    LPARAM structure() const { return m_structure; }
    LPCCHOOKPROC hook() const { return m_hook; }
    // Calls the hook with a notification it may answer through
    // DWLP_MSGRESULT (non-zero: refused); FALSE without a hook.
    LRESULT notifyHook(UINT msg, WPARAM wParam, LPARAM lParam) const;
    // Sends HELPMSGSTRING to the owner, as the Help buttons do.
    void sendHelp() const;

    std::string itemText(int id) const;
    void hideItem(int id) const;

    HWND m_hwnd = nullptr;
    HWND m_owner = nullptr;

private:
    HWND create(LPCSTR templateName, HWND owner, bool modal);
    BOOL standardCommand(int id);
    static INT_PTR CALLBACK Proc(HWND, UINT, WPARAM, LPARAM);

    LPCCHOOKPROC m_hook = nullptr;
    LPARAM m_structure = 0;
    bool m_ready = false;  // the hook's first message is WM_INITDIALOG
};

// A common dialog call: the dialog made over the caller's record (and the
// further arguments) and run; a call without a record fails with
// CDERR_INITIALIZATION.
template <class Dialog, class Record, class... More>
BOOL RunCommonDialog(Record* record, More... more)
{
    if (!record) {
        SetCommonDialogError(CDERR_INITIALIZATION);
        return FALSE;
    }
    Dialog dialog(*record, more...);
    dialog.setStructure(reinterpret_cast<LPARAM>(record));
    return dialog.run();
}

// 16 by 16 pictures drawn for the lists of files and folders.
void DrawFolderGlyph(HDC dc, int x, int y, bool open = false);
void DrawFileGlyph(HDC dc, int x, int y);
// An owner-drawn list or combo item: the glyph, the text, the selection
// colours and the focus rectangle.
enum class Glyph { None, Folder, OpenFolder, File };
void DrawListItem(const DRAWITEMSTRUCT& di, Glyph glyph, const std::string& text, int indent = 0);

} // namespace dialogs
