// The value prompt of the query tools: one caption, one line of text, OK
// and Cancel. Answers the typed text, or an empty text when cancelled.
#pragma once

#include "base/String.h"

class CWnd;

CString QueryPrompt(const CString& strCaption, CWnd* pParent = nullptr, BOOL* pbCancelled = nullptr);
