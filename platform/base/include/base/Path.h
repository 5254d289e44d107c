// Paths as the program writes them, and the files they name on Linux.
//
// Code written for the Windows file system uses backslashes, drive letters
// and case-insensitive names ("DATA\\catalog.ddb", "*.DBF"). NativePath turns
// such a path into the Linux path of the file it means: separators become
// '/' (runs of them one), a leading drive letter is dropped, and each
// component that does not exist with its exact case is matched
// case-insensitively against the names in its folder (the exact name wins
// when both exist; among several inexact matches the first in byte order).
// A component that matches nothing is kept as written, so that a new file is
// created with the name the program gave it.
//
// Case-insensitive here means what the Windows file system means for the
// names people use: ASCII letters and the letters of the Latin, Greek and
// Cyrillic blocks fold to one case ("Übersicht" is "ÜBERSICHT").
//
// PathFolder, PathFileName and PathJoin take '/' and '\\' alike as
// separators; none of the helpers below NativePath touches a file.
#pragma once

#include "base/String.h"

CString NativePath(LPCTSTR lpszPath);

// The folder part of a path, without the trailing separator ("" for a bare
// name, "/" for a file in the root folder).
CString PathFolder(LPCTSTR lpszPath);
// The last component of a path.
CString PathFileName(LPCTSTR lpszPath);
// Joins a folder and a name with one '/'.
CString PathJoin(LPCTSTR lpszFolder, LPCTSTR lpszName);
// Case-insensitive match of a name against a pattern with '*' and '?', as
// the Windows file search does it ("*.*" matches names without a dot too,
// and so does "name.*"). '?' stands for one character, not one byte.
BOOL PathMatchesPattern(LPCTSTR lpszName, LPCTSTR lpszPattern);

// A Linux path made absolute against the current folder, with "." and ".."
// resolved by the name alone (symbolic links are not followed).
CString PathAbsolute(LPCTSTR lpszPath);
// Case-insensitive comparison of two names as above: <0, 0 or >0.
int PathCompareNoCase(LPCTSTR lpszName1, LPCTSTR lpszName2);
