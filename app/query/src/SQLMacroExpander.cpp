#include "query/SQLMacroExpander.h"

#include "QueryPrompt.h"
#include "QueryIds.h"

#include "mfc/Mfc.h"

namespace {

CString ResourceText(UINT id, const char* pszFallback)
{
    CString text;
    if (!text.LoadString(id) || text.IsEmpty())
        text = pszFallback;
    return text;
}

// Replaces every occurrence of strMarker in strText, in place.
void ReplaceAll(CString& strText, const char* pszMarker, const CString& strValue)
{
    strText.Replace(pszMarker, strValue);
}

} // namespace

CSQLMacroExpander::CSQLMacroExpander(CString strSQL) : m_strSQL(std::move(strSQL)) {}

CSQLMacroExpander::~CSQLMacroExpander() = default;

CString CSQLMacroExpander::AskValue(const CString& caption)
{
    if (m_Ask)
        return m_Ask(caption);
    return QueryPrompt(caption);
}

CString CSQLMacroExpander::ChooseFile(BOOL bSave)
{
    if (m_Choose)
        return m_Choose(bSave);
    CFileDialog dialog(!bSave, "*.txt", nullptr,
                       OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT | OFN_PATHMUSTEXIST | OFN_NOCHANGEDIR,
                       "Text Files (*.txt)|*.txt|SQL Query Files (*.sql)|*.sql|All Files (*.*)|*.*|");
    if (dialog.DoModal() != IDOK)
        return CString();
    return dialog.GetPathName();
}

CString CSQLMacroExpander::GuessFieldName(CString strPrefix)
{
    strPrefix.TrimRight(" \t\r\n");
    if (!strPrefix.IsEmpty() && strPrefix[strPrefix.GetLength() - 1] == '"') {
        strPrefix = strPrefix.Left(strPrefix.GetLength() - 1);
        strPrefix.TrimRight(" \t\r\n");
    }
    if (strPrefix.IsEmpty() || strPrefix[strPrefix.GetLength() - 1] != '=')
        return CString();
    strPrefix = strPrefix.Left(strPrefix.GetLength() - 1);
    strPrefix.TrimRight(" \t\r\n");
    const int nBlank = strPrefix.ReverseFind(' ');
    if (nBlank < 0)
        return CString();
    return strPrefix.Mid(nBlank);
}

CString CSQLMacroExpander::DateText(time_t t, int nDays)
{
    struct tm day {};
    localtime_r(&t, &day);
    // Noon of the day, moved by whole calendar days: daylight-saving changes
    // never push the result into another day.
    day.tm_hour = 12;
    day.tm_min = 0;
    day.tm_sec = 0;
    day.tm_mday += nDays;
    day.tm_isdst = -1;
    mktime(&day);
    char buffer[16];
    strftime(buffer, sizeof buffer, "%Y-%m-%d", &day);
    return CString(buffer);
}

CString CSQLMacroExpander::Expand()
{
    CString strText = m_strSQL;

    // 1. Each "?" by a typed value; the typed text is not scanned again.
    if (strText.Find('?') >= 0) {
        const CString strCaption = ResourceText(IDS_QUERY_FIELD_VALUE, "Enter Field Value for: ");
        CString strResult;
        int nFrom = 0;
        for (int nMark = strText.Find('?'); nMark >= 0; nMark = strText.Find('?', nFrom)) {
            const CString strPrefix = strText.Mid(nFrom, nMark - nFrom);
            const CString strValue = AskValue(strCaption + GuessFieldName(strText.Left(nMark)));
            strResult += strPrefix + strValue;
            nFrom = nMark + 1;
        }
        strResult += strText.Mid(nFrom);
        strText = strResult;
    }

    // 2-4. Dates.
    const time_t now = m_Now ? m_Now : time(nullptr);
    if (strText.Find("@TODAY") >= 0)
        ReplaceAll(strText, "@TODAY", DateText(now, 0));
    if (strText.Find("@YESTERDAY") >= 0)
        ReplaceAll(strText, "@YESTERDAY", DateText(now, -1));
    if (strText.Find("@TOMORROW") >= 0)
        ReplaceAll(strText, "@TOMORROW", DateText(now, 1));

    // 5. A chosen file for the first of each file marker.
    static const struct {
        const char* marker;
        BOOL save;
    } fileMarkers[] = {{"@FILEOPEN", FALSE}, {"@FILESAVE", TRUE}};
    for (const auto& marker : fileMarkers) {
        const int nAt = strText.Find(marker.marker);
        if (nAt < 0)
            continue;
        CString strPath = ChooseFile(marker.save);
        strPath.Replace("\\", "\\\\");
        strText = strText.Left(nAt) + strPath + strText.Mid(nAt + int(strlen(marker.marker)));
    }

    // 6. The first "@PIVOT(...)" goes, with its argument.
    const int nPivot = strText.Find("@PIVOT(");
    if (nPivot >= 0) {
        const int nClose = strText.Find(')', nPivot);
        strText = strText.Left(nPivot) + (nClose < 0 ? CString() : strText.Mid(nClose + 1));
    }

    // 7. Each "@@name@@" by a typed value, searched again from the start.
    const CString strParamCaption = ResourceText(IDS_QUERY_PARAMETER_VALUE, "Enter Parameter Value ");
    for (;;) {
        const int nOpen = strText.Find("@@");
        if (nOpen < 0)
            break;
        const int nClose = strText.Find("@@", nOpen + 2);
        if (nClose < 0)
            break;
        const CString strName = strText.Mid(nOpen + 2, nClose - nOpen - 2);
        const CString strValue = AskValue(strParamCaption + strName);
        strText = strText.Left(nOpen) + strValue + strText.Mid(nClose + 2);
    }
    return strText;
}
