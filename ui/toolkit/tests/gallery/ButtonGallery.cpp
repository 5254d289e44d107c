#include "ButtonGallery.h"

#include "kit/MenuGlyphs.h"

BOOL CButtonGallery::CreateGallery(int x, int y)
{
    // An empty template; the buttons are placed in pixels below.
    CDialogTemplate dialog("Toolkit buttons", WS_POPUP | WS_CAPTION | WS_SYSMENU, 0, 0, 100, 50);
    if (!CreateIndirect(dialog.Get(), CWnd::GetDesktopWindow()))
        return FALSE;
    SetWindowPos(nullptr, x, y, 460, 250, SWP_NOZORDER | SWP_NOACTIVATE);
    struct Item {
        UINT id;
        const char* text;
        DWORD style;
        CRect rect;
        int flat;
    };
    const Item items[] = {
        {ID_3D, "3-D", BS_PUSHBUTTON, {10, 10, 110, 40}, CKitButton::BUTTONSTYLE_3D},
        {ID_FLAT, "Flat", BS_PUSHBUTTON, {120, 10, 220, 40}, CKitButton::BUTTONSTYLE_FLAT},
        {ID_SEMIFLAT, "Semi-flat", BS_PUSHBUTTON, {230, 10, 330, 40}, CKitButton::BUTTONSTYLE_SEMIFLAT},
        {ID_NOBORDER, "No border", BS_PUSHBUTTON, {340, 10, 440, 40}, CKitButton::BUTTONSTYLE_NOBORDERS},
        {ID_CHECK, "Checked", BS_AUTOCHECKBOX, {10, 50, 110, 80}, CKitButton::BUTTONSTYLE_3D},
        {ID_RADIO1, "Radio one", BS_AUTORADIOBUTTON | WS_GROUP, {120, 50, 220, 80}, CKitButton::BUTTONSTYLE_SEMIFLAT},
        {ID_RADIO2, "Radio two", BS_AUTORADIOBUTTON, {230, 50, 330, 80}, CKitButton::BUTTONSTYLE_SEMIFLAT},
        {ID_DISABLED, "Disabled", BS_PUSHBUTTON, {340, 50, 440, 80}, CKitButton::BUTTONSTYLE_3D},
        {ID_GLYPH, "", BS_PUSHBUTTON, {10, 90, 40, 120}, CKitButton::BUTTONSTYLE_FLAT},
        {ID_REPEAT, "Hold me", BS_PUSHBUTTON, {50, 90, 150, 120}, CKitButton::BUTTONSTYLE_3D},
        {ID_MENU, "Menu", BS_PUSHBUTTON, {160, 90, 260, 120}, CKitButton::BUTTONSTYLE_3D},
        {ID_LINK, "https://example.org/ostrel", BS_PUSHBUTTON, {10, 140, 300, 160}, CKitButton::BUTTONSTYLE_NOBORDERS},
    };
    for (const Item& item : items) {
        std::unique_ptr<CKitButton> button;
        if (item.id == ID_MENU)
            button = std::make_unique<CKitMenuButton>();
        else if (item.id == ID_LINK)
            button = std::make_unique<CKitURLLinkButton>();
        else
            button = std::make_unique<CKitButton>();
        if (!button->Create(item.text, WS_CHILD | WS_VISIBLE | WS_TABSTOP | item.style, item.rect, this, item.id))
            return FALSE;
        if (item.id != ID_LINK)
            button->m_nFlatStyle = item.flat;
        m_buttons.push_back(std::move(button));
    }
    Button(ID_CHECK)->SendMessage(BM_SETCHECK, TRUE);
    Button(ID_RADIO2)->SendMessage(BM_SETCHECK, TRUE);
    Button(ID_DISABLED)->EnableWindow(FALSE);
    Button(ID_GLYPH)->SetStdImage(CKitMenuGlyphs::CloseBlack);
    Button(ID_REPEAT)->SetAutoRepeatDelay(100);
    m_hMenu = CreatePopupMenu();
    AppendMenu(m_hMenu, MF_STRING, 3001, "First");
    AppendMenu(m_hMenu, MF_STRING, 3002, "Second");
    static_cast<CKitMenuButton*>(Button(ID_MENU))->m_hMenu = m_hMenu;
    ShowWindow(SW_SHOW);
    Invalidate();
    return TRUE;
}

CKitButton* CButtonGallery::Button(UINT id)
{
    for (auto& button : m_buttons)
        if (UINT(button->GetDlgCtrlID()) == id)
            return button.get();
    return nullptr;
}

BOOL CButtonGallery::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (onCommand)
        onCommand(UINT(LOWORD(wParam)));
    return CKitDialog::OnCommand(wParam, lParam);
}

LRESULT CButtonGallery::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_CLOSE && onClose)
        onClose();
    return CKitDialog::WindowProc(message, wParam, lParam);
}
