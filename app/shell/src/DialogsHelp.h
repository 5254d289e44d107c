// Opening a help topic of the shell's dialogs: the installation folder
// (profile section "Info", value "Path"; the program's folder when it is not
// set), "\ostrel.chm::/", the topic and ".htm", with the display-topic
// command.
#pragma once

#include "mfc/Mfc.h"

CString ShellHelpPath(const CString& strTopic);
void OpenShellHelp(CWnd* pOwner, const CString& strTopic);
