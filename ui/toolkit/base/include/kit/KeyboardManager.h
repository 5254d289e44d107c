// CKitKeyboardManager: the user's keyboard shortcuts between runs.
//
// Saves the accelerator table of every multi-document template and of the
// main frame in the registry (one binary value of ACCEL entries, 6 bytes
// each), loads them back, resets them to the tables in the resources, and
// answers which key text belongs to a command and whether a key is taken.
// One instance for the program, reached through KitGetKeyboardManager();
// it registers itself when constructed and clears the pointer when it goes.
#pragma once

#include "base/String.h"
#include "win/Accelerators.h"

class CFrameWnd;
class CMultiDocTemplate;

class CKitKeyboardManager {
public:
    CKitKeyboardManager();
    ~CKitKeyboardManager();
    CKitKeyboardManager(const CKitKeyboardManager&) = delete;
    CKitKeyboardManager& operator=(const CKitKeyboardManager&) = delete;

    // pFrame null: the current thread's main window, if it is a frame.
    BOOL SaveState(LPCTSTR pszProfile = nullptr, CFrameWnd* pFrame = nullptr);
    BOOL LoadState(LPCTSTR pszProfile = nullptr, CFrameWnd* pFrame = nullptr);
    BOOL SaveAcceleratorTable(LPCTSTR pszPath, UINT nId, HACCEL hTable);
    BOOL LoadAcceleratorTable(LPCTSTR pszPath, UINT nId, HACCEL& hTable);

    // Builds a table from the entries and installs it for the template
    // (pTemplate not null) or the frame.
    BOOL UpdateAccelTable(CMultiDocTemplate* pTemplate, LPACCEL pEntries, int nCount, CFrameWnd* pFrame = nullptr);
    void ResetAll();

    BOOL FindDefaultAccelerator(UINT nCmd, CString& strText, CFrameWnd* pFrame, BOOL bIsDefault);
    BOOL IsKeyAssigned(WORD wKey, BYTE fVirt, CFrameWnd* pFrame, BOOL bIsDefault);
    static UINT TranslateCharToUpper(UINT nChar);
    static void FreeCachedTables();

    // Letters go through the keyboard layout when set (off by default).
    static BOOL s_bTranslateLetters;

private:
    static BOOL InstallTable(CMultiDocTemplate* pTemplate, CFrameWnd* pFrame, HACCEL hNew);
};

CKitKeyboardManager* KitGetKeyboardManager();
