// DialogBoxParam, DialogBoxIndirectParam, EndDialog and the modal loop they
// share with message boxes and the common dialogs.
#include "dialogs/ModalLoop.h"

#include "dialogs/DialogCreation.h"
#include "dialogs/DialogState.h"

namespace dialogs {

namespace {

ModalObserver*& Observer()
{
    thread_local ModalObserver* observer = nullptr;
    return observer;
}

void EnableOwnerAgain(DialogState& state)
{
    if (HWND owner = state.disabledOwner) {
        state.disabledOwner = nullptr;
        EnableWindow(owner, TRUE);
    }
}

} // namespace

void SetModalObserver(ModalObserver* observer) { Observer() = observer; }
ModalObserver* CurrentModalObserver() { return Observer(); }

std::string ResourceNameText(LPCSTR name)
{
    if (!name)
        return std::string();
    if (IS_INTRESOURCE(name))
        return "#" + std::to_string(reinterpret_cast<ULONG_PTR>(name));
    return name;
}

INT_PTR RunModal(HWND dialog, HWND owner, int filterCode, const ModalInfo& info)
{
    DialogState* state = StateOf(dialog);
    if (!state)
        return -1;
    state->modal = true;
    bool watched = false;
    bool quit = false;
    int quitCode = 0;
    HWND disabledOwner = nullptr;
    if (!state->ended) {
        if (owner && IsWindowEnabled(owner)) {
            EnableWindow(owner, FALSE);
            disabledOwner = owner;
            if ((state = StateOf(dialog)) != nullptr)
                state->disabledOwner = owner;
        }
        if (state && !state->ended) {
            ShowWindow(dialog, SW_SHOWNORMAL);
            if (GetWindowLong(dialog, GWL_STYLE) & DS_SETFOREGROUND)
                SetForegroundWindow(dialog);
        }
        state = StateOf(dialog);
        if (state && !state->ended) {
            if (ModalObserver* observer = CurrentModalObserver()) {
                watched = true;
                observer->started(dialog, owner, info);
            }
        }
        const bool idleMessages = !(GetWindowLong(dialog, GWL_STYLE) & DS_NOIDLEMSG);
        bool idleSent = false;
        MSG msg;
        while ((state = StateOf(dialog)) != nullptr && !state->ended) {
            if (!PeekMessage(&msg, nullptr, 0, 0, PM_NOREMOVE)) {
                if (!idleSent) {
                    idleSent = true;
                    if (owner && idleMessages)
                        SendMessage(owner, WM_ENTERIDLE, MSGF_DIALOGBOX, reinterpret_cast<LPARAM>(dialog));
                    continue;
                }
                if (ModalObserver* observer = CurrentModalObserver(); observer && observer->idle(dialog))
                    continue;
            }
            if (!GetMessage(&msg, nullptr, 0, 0)) {
                quit = true;
                quitCode = static_cast<int>(msg.wParam);
                break;
            }
            idleSent = false;
            if (CallMsgFilter(&msg, filterCode))
                continue;
            if (!IsDialogMessage(dialog, &msg)) {
                TranslateMessage(&msg);
                DispatchMessage(&msg);
            }
        }
    }
    // A dialog destroyed without EndDialog has no answer.
    INT_PTR result = quit ? 0 : state ? state->result : -1;
    if (state)
        EnableOwnerAgain(*state);
    else if (disabledOwner && IsWindow(disabledOwner))
        EnableWindow(disabledOwner, TRUE);
    if (watched)
        if (ModalObserver* observer = CurrentModalObserver())
            observer->ended(dialog, result);
    if (IsWindow(dialog))
        DestroyWindow(dialog);
    if (quit)
        PostQuitMessage(quitCode);
    return result;
}

} // namespace dialogs

using namespace dialogs;

INT_PTR DialogBoxParam(HINSTANCE hInstance, LPCSTR lpTemplateName, HWND hWndParent, DLGPROC lpDialogFunc,
                       LPARAM dwInitParam)
{
    size_t size = 0;
    const void* data = FindDialogResource(hInstance, lpTemplateName, &size);
    if (!data)
        return -1;
    HWND dialog = CreateFromBytes(hInstance, data, size, hWndParent, lpDialogFunc, dwInitParam, true);
    if (!dialog)
        return -1;
    ModalInfo info;
    info.name = ResourceNameText(lpTemplateName);
    return RunModal(dialog, OwnerFor(hWndParent), MSGF_DIALOGBOX, info);
}

INT_PTR DialogBoxIndirectParam(HINSTANCE hInstance, LPCDLGTEMPLATE hDialogTemplate, HWND hWndParent,
                               DLGPROC lpDialogFunc, LPARAM dwInitParam)
{
    HWND dialog = CreateFromBytes(hInstance, hDialogTemplate, SIZE_MAX, hWndParent, lpDialogFunc, dwInitParam, true);
    if (!dialog)
        return -1;
    return RunModal(dialog, OwnerFor(hWndParent), MSGF_DIALOGBOX, ModalInfo{});
}

BOOL EndDialog(HWND hDlg, INT_PTR nResult)
{
    DialogState* state = StateOf(hDlg);
    if (!state) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return FALSE;
    }
    state->result = nResult;
    state->ended = true;
    EnableOwnerAgain(*state);
    // Hiding the active dialog hands the activation to its owner, now that
    // the owner takes it again.
    ShowWindow(hDlg, SW_HIDE);
    return TRUE;
}
