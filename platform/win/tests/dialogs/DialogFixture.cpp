#include "DialogFixture.h"

#include "win/Responder.h"

namespace dlgtest {

ScriptedDialog* ScriptedDialog::current = nullptr;

ScriptedDialog::ScriptedDialog() { current = this; }
ScriptedDialog::~ScriptedDialog()
{
    if (current == this)
        current = nullptr;
}

Msgs ScriptedDialog::messages(std::initializer_list<UINT> only) const
{
    Msgs out;
    for (UINT m : m_messages)
        for (UINT o : only)
            if (m == o)
                out.push_back(m);
    return out;
}

INT_PTR CALLBACK ScriptedDialog::Proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    ScriptedDialog* self = current;
    if (!self)
        return FALSE;
    self->m_messages.push_back(message);
    if (message == WM_COMMAND && HIWORD(wParam) == 0)  // BN_CLICKED, or a menu's command
        self->m_commands.push_back(LOWORD(wParam));
    auto it = self->m_handlers.find(message);
    if (it != self->m_handlers.end()) {
        Handler h = it->second;
        return h(hwnd, wParam, lParam);
    }
    if (message == WM_INITDIALOG)
        return TRUE;
    if (message == WM_COMMAND && (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL)) {
        EndDialog(hwnd, LOWORD(wParam));
        return TRUE;
    }
    return FALSE;
}

void DialogTest::SetUp()
{
    desk = new win::testing::HeadlessDesktop(1280, 1024);
    WNDCLASS wc{};
    wc.lpfnWndProc = DefWindowProc;
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
    wc.lpszClassName = "DialogTestOwner";
    RegisterClass(&wc);
    owner = CreateWindowEx(0, "DialogTestOwner", "Owner", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 100, 100, 600, 400,
                           nullptr, nullptr, nullptr, nullptr);
    win::testing::pump_until_idle();
}

void DialogTest::TearDown()
{
    delete desk;
    desk = nullptr;
}

HINSTANCE DialogTest::module() const { return GetModuleHandle(nullptr); }

HWND DialogTest::create(int templateId, HWND parent)
{
    return CreateDialogParam(module(), MAKEINTRESOURCE(templateId), parent ? parent : owner, ScriptedDialog::Proc, 0);
}

void DialogTest::pumpDialog(HWND dialog) { win::testing::pump_dialog(dialog); }

} // namespace dlgtest
