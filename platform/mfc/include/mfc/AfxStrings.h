// The framework's helpers for strings and file names.
#pragma once

#include "base/Base.h"

// Part iSubString of a string whose parts are separated by chSep (a
// document template's "\n"-separated strings); FALSE when there is no such
// part.
BOOL AfxExtractSubString(CString& rString, LPCTSTR lpszFullString, int iSubString, TCHAR chSep = '\n');
// String nIDS with "%1" (and "%2") replaced.
void AfxFormatString1(CString& rString, UINT nIDS, LPCTSTR lpsz1);
void AfxFormatString2(CString& rString, UINT nIDS, LPCTSTR lpsz1, LPCTSTR lpsz2);
// Copies at most nMaxBuf - 1 bytes of string nIDS; answers the length.
int AfxLoadString(UINT nIDS, LPTSTR lpszBuf, UINT nMaxBuf = 256);
// The file's name (after the last '/' or '\'); answers its length, or the
// size needed with the terminator when lpszTitle is too small.
UINT AfxGetFileName(LPCTSTR lpszPathName, LPTSTR lpszTitle, UINT nMax);
// The name shown for a file: its name without the folder.
UINT AfxGetFileTitle(LPCTSTR lpszPathName, LPTSTR lpszTitle, UINT nMax);
// The absolute path of lpszFileIn (at most MAX_PATH bytes).
BOOL AfxFullPath(LPTSTR lpszPathOut, LPCTSTR lpszFileIn);
BOOL AfxComparePath(LPCTSTR lpszPath1, LPCTSTR lpszPath2);
// Sets the text only when it differs (no flicker).
void AfxSetWindowText(HWND hWndCtrl, LPCTSTR lpszNew);
