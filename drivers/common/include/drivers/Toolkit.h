// What every driver does alike with texts the servers and the program hand
// it: version texts and their comparison, and the "|"-separated lists of the
// metadata records (column lists, group members, argument types).
//
// Built into every plug-in (the static library driver-toolkit) and into the
// drivers' tests.
#pragma once

#include "base/Array.h"
#include "base/String.h"
#include "corvale/Records.h"

// A name as it may stand in a comment line of a script ("--" or "#"): line
// ends become blanks, so a name can never end the comment.
CString CommentText(const char* pszText);

// One privilege of an engine's privilege table.
struct PrivilegeEntry {
    const char* Name;  // the SQL keyword
    int Bit;           // a distinct power of two
    int Scope;         // DBPRIVSCOPE_...
};
// Appends the table's privileges to the driver's list.
void AddPrivileges(CArray<DEF_PRIVILEGE>& privileges, const PrivilegeEntry* pEntries, int nEntries);

// Puts a copy of the list into *pTo (nothing when pTo is null).
void CopyStrings(const CStringArray& from, CStringArray* pTo);

// Splits a "|"-separated list: "a||b" gives "a", "", "b"; a trailing "|"
// adds nothing, and an empty text gives no piece. Answers the count.
int SplitColsArray(const CString& strText, CStringArray* pParts);

// The version in a server's own words: the first run of digits and points
// ("PostgreSQL 15.18 (Debian 15.18-0+deb12u1) ..." gives 15.18.0,
// "4.0.27-max-log" 4.0.27). Parts beyond a SHORT are clamped.
DBServerVersion ParseVersionText(const char* pszText);
// A version from its number, major * 10000 + minor * 100 + release.
DBServerVersion VersionFromNumber(unsigned long nNumber);
// -1 when the engine's server version (ServerMajor, ServerMinor,
// ServerRelease) is older than the one given, 0 when it is that one, 1 when
// it is newer.
int CompareVersion(const DBEngineInfo& engine, int nMajor, int nMinor, int nRelease);
