#include "DialogFixture.h"

#include "win/Responder.h"

namespace dlgtest {

ScriptedDialog* ScriptedDialog::current = nullptr;
std::vector<std::pair<HWND, UINT>> standInLog;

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
    if (message == WM_COMMAND)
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
    RegisterStandInControls();
    standInLog.clear();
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

// -- stand-in controls ----------------------------------------------------------------

namespace {

constexpr UINT BM_GETCHECK_ = 0x00F0, BM_SETCHECK_ = 0x00F1, BM_SETSTYLE_ = 0x00F4, BM_CLICK_ = 0x00F5;
constexpr UINT EM_SETSEL_ = 0x00B1;

void Notify(HWND hwnd, WORD code)
{
    SendMessage(GetParent(hwnd), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(hwnd), code), reinterpret_cast<LPARAM>(hwnd));
}

LRESULT CALLBACK ButtonProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    DWORD kind = static_cast<DWORD>(GetWindowLong(hwnd, GWL_STYLE)) & 0xF;
    switch (message) {
    case WM_GETDLGCODE:
        switch (kind) {
        case 0: return DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON;
        case 1: return DLGC_BUTTON | DLGC_DEFPUSHBUTTON;
        case 4:
        case 9: return DLGC_BUTTON | DLGC_RADIOBUTTON;
        case 7: return DLGC_STATIC;
        default: return DLGC_BUTTON;
        }
    case BM_GETCHECK_:
        return GetWindowLongPtr(hwnd, GWLP_USERDATA);
    case BM_SETCHECK_:
        SetWindowLongPtr(hwnd, GWLP_USERDATA, static_cast<LONG_PTR>(wParam));
        return 0;
    case BM_SETSTYLE_:
        standInLog.push_back({hwnd, message});
        SetWindowLong(hwnd, GWL_STYLE,
                      static_cast<LONG>((static_cast<DWORD>(GetWindowLong(hwnd, GWL_STYLE)) & ~0xFu) | (wParam & 0xF)));
        return 0;
    case BM_CLICK_:
        standInLog.push_back({hwnd, message});
        if (kind == 3)
            SetWindowLongPtr(hwnd, GWLP_USERDATA, !GetWindowLongPtr(hwnd, GWLP_USERDATA));
        if (kind == 9) {
            HWND dlg = GetParent(hwnd);
            for (HWND c = GetNextDlgGroupItem(dlg, hwnd, FALSE); c && c != hwnd; c = GetNextDlgGroupItem(dlg, c, FALSE))
                SetWindowLongPtr(c, GWLP_USERDATA, 0);
            SetWindowLongPtr(hwnd, GWLP_USERDATA, 1);
        }
        Notify(hwnd, 0);  // BN_CLICKED
        return 0;
    case WM_LBUTTONDOWN:
        SetFocus(hwnd);
        return 0;
    case WM_LBUTTONUP:
        Notify(hwnd, 0);
        return 0;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
    case WM_SETFONT:
        standInLog.push_back({hwnd, message});
        return 0;
    }
    return DefWindowProc(hwnd, message, wParam, lParam);
}

LRESULT CALLBACK EditProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_GETDLGCODE: {
        LRESULT code = DLGC_WANTCHARS | DLGC_HASSETSEL | DLGC_WANTARROWS;
        const MSG* msg = reinterpret_cast<const MSG*>(lParam);
        DWORD style = static_cast<DWORD>(GetWindowLong(hwnd, GWL_STYLE));
        // ES_MULTILINE | ES_WANTRETURN: Enter makes a new line.
        if (msg && msg->message == WM_KEYDOWN && msg->wParam == VK_RETURN && (style & 0x1004) == 0x1004)
            code |= DLGC_WANTMESSAGE;
        return code;
    }
    case WM_CHAR: {
        char c = static_cast<char>(wParam);
        int n = GetWindowTextLength(hwnd);
        std::string text(size_t(n) + 1, '\0');
        GetWindowText(hwnd, text.data(), n + 1);
        text.resize(size_t(n));
        text += c == '\r' ? '\n' : c;
        SetWindowText(hwnd, text.c_str());
        return 0;
    }
    case EM_SETSEL_:
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
    case WM_SETFONT:
        standInLog.push_back({hwnd, message});
        return 0;
    case WM_LBUTTONDOWN:
        SetFocus(hwnd);
        return 0;
    }
    return DefWindowProc(hwnd, message, wParam, lParam);
}

LRESULT CALLBACK LabelProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_GETDLGCODE)
        return DLGC_STATIC;
    if (message == WM_SETFONT)
        standInLog.push_back({hwnd, message});
    return DefWindowProc(hwnd, message, wParam, lParam);
}

} // namespace

void RegisterStandInControls()
{
    const std::pair<const char*, WNDPROC> classes[] = {
        {"StandInButton", ButtonProc}, {"StandInEdit", EditProc}, {"StandInLabel", LabelProc}};
    for (const auto& [name, proc] : classes) {
        WNDCLASS wc{};
        wc.lpfnWndProc = proc;
        wc.lpszClassName = name;
        wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
        RegisterClass(&wc);
    }
}

} // namespace dlgtest
