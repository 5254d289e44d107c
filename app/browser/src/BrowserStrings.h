// The browser's strings: the string table's text, or the text the program
// has always shown when the table lacks it (a module's script not linked).
#pragma once

#include "base/String.h"

inline CString BrowserString(UINT nID, const char* pszFallback)
{
    CString text;
    if (!text.LoadString(nID) || text.IsEmpty())
        text = pszFallback;
    return text;
}

// "An unexpected error occurred in the Object Tree...": the shell's string.
#define IDS_TREE_ITEM_MISSING 33115
inline CString TreeItemMissingText()
{
    return BrowserString(IDS_TREE_ITEM_MISSING,
                         "An unexpected error occurred in the Object Tree. Unable to identify the Item needed.");
}
