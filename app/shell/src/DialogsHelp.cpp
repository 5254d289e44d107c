#include "DialogsHelp.h"

#include "base/Library.h"
#include "mfc/HtmlHelp.h"

CString ShellHelpPath(const CString& strTopic)
{
    CString folder;
    if (CWinApp* app = AfxGetApp())
        folder = app->GetProfileString("Info", "Path", "");
    if (folder.IsEmpty()) {
        char path[MAX_PATH] = {};
        ::GetModuleFileName(nullptr, path, MAX_PATH);
        folder = path;
        int slash = folder.ReverseFind('/');
        if (slash >= 0)
            folder = folder.Left(slash);
    }
    return folder + "\\ostrel.chm::/" + strTopic + ".htm";
}

void OpenShellHelp(CWnd* pOwner, const CString& strTopic)
{
    ::HtmlHelp(pOwner ? pOwner->GetSafeHwnd() : nullptr, ShellHelpPath(strTopic), HH_DISPLAY_TOPIC, 0);
}
