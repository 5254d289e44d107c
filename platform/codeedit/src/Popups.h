// The completion list and the function tip of one editor.
//
// The list is a popup window below the caret holding a LISTBOX that the
// parent fills while it answers CEN_LISTWANTED. The editor keeps the focus:
// its keys move the list's selection (Up, Down, PgUp, PgDn), choose (Enter,
// Tab, a double click: CEN_LISTCHOSEN) or cancel (Esc, a click elsewhere,
// the caret leaving the word: CEN_LISTCANCELLED). Typing narrows the list
// to the items that begin with what was typed since it opened. Resting the
// mouse on an item asks the parent for its hint (CEN_LISTHINT), shown
// beside the list.
//
// The tip is a popup above the caret line showing the text the parent set,
// the current argument in bold. After every caret move the parent gets
// CEN_TIPUPDATE to follow the commas; Esc, a ")" that closes the call, or
// the caret moving before where the tip opened closes it.
#pragma once

#include "Document.h"
#include "codeedit/CodeEdit.h"
#include "win/Win.h"
#include "win/ListBox.h"

#include <string>
#include <vector>

namespace codeedit {

class Editor;

class Popups {
public:
    explicit Popups(Editor& editor) : m_editor(editor) {}
    ~Popups();

    bool openList();
    bool openTip();
    // Closes both; with `notify` an open list tells CEN_LISTCANCELLED.
    void closeAll(bool notify);
    bool listOpen() const { return m_list != nullptr; }
    bool tipOpen() const { return m_tip != nullptr; }
    HWND listBox() const { return m_listBox; }
    HWND tipWindow() const { return m_tip; }
    bool owns(HWND hwnd) const;
    HWND editorWindow() const;

    // From the editor.
    bool keyDown(int vk);
    void typed(const std::string& text);
    void caretMoved();
    void reposition();

    // From the popup windows.
    void choose();
    void cancelList();
    void hover(int item);
    void tipClicked();

    static void RegisterClasses(HINSTANCE module);
    static void UnregisterClasses(HINSTANCE module);

private:
    void closeList();
    void closeTip();
    void narrow();
    void placeList();
    void placeTip();
    void sendTipUpdate();

    Editor& m_editor;
    // The list.
    HWND m_list = nullptr;
    HWND m_listBox = nullptr;
    HWND m_hint = nullptr;
    struct Item {
        std::string text;
        LPARAM data;
    };
    std::vector<Item> m_items;
    Pos m_listWordStart;
    int m_hoverItem = -1;
    bool m_inListCall = false;
    // The tip.
    HWND m_tip = nullptr;
    CE_TIPNOTIFY m_tipState{};
    Pos m_tipAnchor;
    bool m_inTipCall = false;
};

// The tip window's look: the text and the argument in bold.
struct TipLook {
    int currentArgument = -1;
    int currentPrototype = 0;
    int prototypeCount = 0;
    COLORREF background = RGB(255, 255, 225);
    COLORREF text = RGB(0, 0, 0);
    HFONT font = nullptr;
};

} // namespace codeedit
