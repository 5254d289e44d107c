#include "drivers/Toolkit.h"

#include <cctype>
#include <climits>
#include <cstdlib>

namespace {

SHORT ClampToShort(long nValue)
{
    if (nValue > SHRT_MAX)
        return SHRT_MAX;
    if (nValue < SHRT_MIN)
        return SHRT_MIN;
    return SHORT(nValue);
}

} // namespace

CString CommentText(const char* pszText)
{
    CString text(pszText);
    text.Replace('\r', ' ');
    text.Replace('\n', ' ');
    return text;
}

void AddPrivileges(CArray<DEF_PRIVILEGE>& privileges, const PrivilegeEntry* pEntries, int nEntries)
{
    for (int i = 0; i < nEntries; ++i)
        privileges.Add(DEF_PRIVILEGE{pEntries[i].Name, pEntries[i].Bit, pEntries[i].Scope});
}

void CopyStrings(const CStringArray& from, CStringArray* pTo)
{
    if (!pTo)
        return;
    pTo->RemoveAll();
    for (int i = 0; i < from.GetSize(); ++i)
        pTo->Add(from[i]);
}

int SplitColsArray(const CString& strText, CStringArray* pParts)
{
    if (!pParts)
        return 0;
    pParts->RemoveAll();
    int nStart = 0;
    for (int nBar = strText.Find('|'); nBar >= 0; nBar = strText.Find('|', nStart)) {
        pParts->Add(strText.Mid(nStart, nBar - nStart));
        nStart = nBar + 1;
    }
    if (nStart < strText.GetLength())
        pParts->Add(strText.Mid(nStart));
    return int(pParts->GetSize());
}

DBServerVersion ParseVersionText(const char* pszText)
{
    DBServerVersion version;
    const char* p = pszText ? pszText : "";
    while (*p && !std::isdigit(static_cast<unsigned char>(*p)))
        ++p;
    SHORT* const pTargets[] = {&version.Major, &version.Minor, &version.Release};
    for (SHORT* pTarget : pTargets) {
        if (!std::isdigit(static_cast<unsigned char>(*p)))
            break;
        char* pEnd = nullptr;
        *pTarget = ClampToShort(std::strtol(p, &pEnd, 10));
        p = pEnd;
        if (*p != '.')
            break;
        ++p;
    }
    return version;
}

DBServerVersion VersionFromNumber(unsigned long nNumber)
{
    DBServerVersion version;
    version.Major = ClampToShort(long(nNumber / 10000));
    version.Minor = ClampToShort(long(nNumber / 100 % 100));
    version.Release = ClampToShort(long(nNumber % 100));
    return version;
}

int CompareVersion(const DBEngineInfo& engine, int nMajor, int nMinor, int nRelease)
{
    const int have[] = {engine.ServerMajor, engine.ServerMinor, engine.ServerRelease};
    const int want[] = {nMajor, nMinor, nRelease};
    for (int i = 0; i < 3; ++i) {
        if (have[i] != want[i])
            return have[i] < want[i] ? -1 : 1;
    }
    return 0;
}
