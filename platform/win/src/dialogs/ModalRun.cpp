// Modal runs of other loops (win/ModalRun.h): the same modal observer as the
// dialog manager's own loop tells.
#include "win/ModalRun.h"

#include "dialogs/DialogState.h"
#include "dialogs/ModalLoop.h"

using namespace dialogs;

void ModalRunStarted(HWND hDlg, HWND hWndOwner, LPCSTR lpTemplateName)
{
    if (ModalObserver* observer = CurrentModalObserver()) {
        ModalInfo info;
        info.name = ResourceNameText(lpTemplateName);
        observer->started(hDlg, hWndOwner, info);
    }
}

BOOL ModalRunIdle(HWND hDlg)
{
    ModalObserver* observer = CurrentModalObserver();
    return observer && observer->idle(hDlg);
}

void ModalRunEnded(HWND hDlg, INT_PTR nResult)
{
    if (ModalObserver* observer = CurrentModalObserver())
        observer->ended(hDlg, nResult);
}

BOOL IsDialogEnded(HWND hDlg, INT_PTR* pnResult)
{
    DialogState* state = StateOf(hDlg);
    if (!state || !state->ended)
        return FALSE;
    if (pnResult)
        *pnResult = state->result;
    return TRUE;
}
