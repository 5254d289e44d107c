// Printing a table's structure: the header block, the columns and the
// indexes, with the document's header line and a footer on every page.
#include "browser/ObjectOperations.h"

#include "BrowserIds.h"
#include "BrowserStrings.h"
#include "browser/ObjectActions.h"
#include "corvale/SQLDB.h"
#include "corvale/TableMetadata.h"

#include <ctime>

namespace {

// x positions as fractions of the page width.
int At(CPrintInfo* pInfo, double fraction) { return int(pInfo->m_rectDraw.Width() * fraction); }

CString Formatted(UINT nID, const char* pszFallback, const CString& value)
{
    CString text;
    text.Format(BrowserString(nID, pszFallback), value);
    return text;
}

// The document is given up: nothing is written, the font goes.
BOOL AbandonPrint(CDC* pDC, CFont& font, CFont* pOldFont, const CString& message)
{
    pDC->AbortDoc();
    pDC->SelectObject(pOldFont);
    font.DeleteObject();
    AfxMessageBox(message, MB_OK | MB_ICONEXCLAMATION);
    return FALSE;
}

} // namespace

void CObjectOperations::PrintLine(CDC* pDC, CPrintInfo* pInfo, const CString& text)
{
    pDC->SetTextAlign(TA_LEFT | TA_TOP);
    pDC->TextOut(0, pInfo->m_rectDraw.top, text);
    pDC->MoveTo(0, pInfo->m_rectDraw.top + m_nLineHeight);
    pDC->LineTo(pInfo->m_rectDraw.right, pInfo->m_rectDraw.top + m_nLineHeight);
    pInfo->m_rectDraw.top += m_nLineHeight - 10;
}

void CObjectOperations::PrintPageFooter(CDC* pDC, CPrintInfo* pInfo, int nPage)
{
    CString footer;
    footer.Format(BrowserString(IDS_PRINT_PAGE, "Page %d"), nPage);
    const int h = pDC->GetTextExtent(footer).cy;
    if (nPage > 1)
        pInfo->m_rectDraw.bottom += 2 * h + 150;
    const int y = pInfo->m_rectDraw.bottom - (2 * h + 100);
    pDC->MoveTo(0, y + 5);
    pDC->LineTo(pInfo->m_rectDraw.right, y + 5);
    pDC->SetTextAlign(TA_CENTER | TA_TOP);
    pDC->TextOut((pInfo->m_rectDraw.left + pInfo->m_rectDraw.right) / 2, y + h, footer);
    char stamp[64] = "";
    const std::time_t now = std::time(nullptr);
    std::strftime(stamp, sizeof stamp, "%x %X", std::localtime(&now));
    pDC->SetTextAlign(TA_RIGHT | TA_TOP);
    pDC->TextOut(pInfo->m_rectDraw.right, y + h, stamp);
    pDC->SetTextAlign(TA_LEFT | TA_TOP);
    pInfo->m_rectDraw.bottom = y - 50;
}

int CObjectOperations::NewPrintPage(int x, int nLine, CDC* pDC, CPrintInfo* pInfo, const CString& text, int nLowest)
{
    if ((nLine + 1) * m_nLineHeight > nLowest) {
        pDC->EndPage();
        pDC->StartPage();
        ++m_nPrintPage;
        pInfo->m_rectDraw.top = 0;
        PrintLine(pDC, pInfo, m_strPrintHeader);
        PrintPageFooter(pDC, pInfo, m_nPrintPage);
        nLine = 2;
    }
    pDC->SetTextAlign(TA_LEFT | TA_TOP);
    pDC->TextOut(x, nLine * m_nLineHeight, text);
    return nLine;
}

BOOL CObjectOperations::PrintTableStructure(CDC* pDC, CPrintInfo* pInfo, CSQLDB* pConnection,
                                            const CString& database, const CString& table)
{
    if (!pDC || !pInfo || !pConnection)
        return FALSE;
    m_nPrintPage = 1;
    LOGFONT lf{};
    lf.lfHeight = -MulDiv(10, pDC->GetDeviceCaps(LOGPIXELSY), 72);
    lf.lfWeight = FW_NORMAL;
    lf.lfCharSet = DEFAULT_CHARSET;
    lf.lfOutPrecision = OUT_TT_PRECIS;
    lf.lfClipPrecision = CLIP_STROKE_PRECIS;
    lf.lfQuality = PROOF_QUALITY;
    lf.lfPitchAndFamily = VARIABLE_PITCH | FF_SWISS;
    lstrcpyn(lf.lfFaceName, "Tahoma", LF_FACESIZE);
    CFont font;
    font.CreateFontIndirect(&lf);
    CFont* pOldFont = pDC->SelectObject(&font);
    pDC->SetMapMode(MM_TEXT);
    TEXTMETRIC tm{};
    pDC->GetTextMetrics(&tm);
    m_nLineHeight = tm.tmHeight > 0 ? int(tm.tmHeight) : 1;

    if (!pConnection->SelectDB(database))
        return AbandonPrint(pDC, font, pOldFont, pConnection->GetErrorMessage());
    CDBTableDef def;
    ActionResult loaded = objectactions::LoadTable(*pConnection, database, table, 31, def);
    if (!loaded.Ok) {
        CString message;
        message.Format(BrowserString(IDS_PRINT_TABLE_UNREADABLE, "The structure of table %s could not be read: %s"),
                       table, loaded.Message);
        return AbandonPrint(pDC, font, pOldFont, message);
    }

    m_strPrintHeader.Format(BrowserString(IDS_PRINT_HEADER, "Ostrel - Table Structure for %s.%s"), database, table);
    pDC->StartPage();
    pInfo->m_rectDraw.top = 0;
    PrintLine(pDC, pInfo, m_strPrintHeader);
    PrintPageFooter(pDC, pInfo, 1);

    int line = 2;
    auto put = [&](double fraction, const CString& text) {
        line = NewPrintPage(At(pInfo, fraction), line, pDC, pInfo, text, pInfo->m_rectDraw.bottom);
    };
    put(0, Formatted(IDS_PRINT_TABLE_NAME, "Table Name: %s", table));
    put(0.5, Formatted(IDS_PRINT_COMMENT, "Comment: %s", def.m_strComment));
    ++line;
    put(0, Formatted(IDS_PRINT_OWNER, "Owner: %s", def.m_strOwner));
    put(0.5, Formatted(IDS_PRINT_TYPE, "Type: %s", def.m_strKind));
    line += 2;

    put(0, BrowserString(IDS_PRINT_COLUMN_NAME, "Column Name"));
    put(0.38, "Type");
    put(0.63, "Null");
    put(0.69, "Primary Key");
    put(0.8, "Extra");
    for (int i = 0; i < def.GetFieldCount(); ++i) {
        const DBTableColumnInfo& column = def.m_pFields[i];
        ++line;
        put(0, column.Name);
        put(0.38, column.TypeText);
        put(0.63, (column.Attributes & DBCOL_NOT_NULL) ? "No" : "Yes");
        put(0.69, (column.Attributes & DBCOL_PRIMARY_KEY) ? "PK" : " ");
        put(0.8, (column.Attributes & DBCOL_AUTO_INCREMENT) ? "AUTO" : "");
    }
    line += 3;

    put(0, BrowserString(IDS_PRINT_INDEX_NAME, "Index Name"));
    put(0.25, BrowserString(IDS_PRINT_UNIQUE, "Unique"));
    put(0.38, BrowserString(IDS_PRINT_ORDER, "Order"));
    put(0.63, BrowserString(IDS_PRINT_COLUMN, "Column"));
    put(0.87, BrowserString(IDS_PRINT_SORT, "Sort"));
    for (int i = 0; i < def.GetIndexCount(); ++i) {
        CDBIndexDef index;
        index.m_strDatabase = def.m_strDatabase;
        index.m_strSchema = def.m_strSchema;
        index.m_strTable = def.m_strName;
        index.m_strName = def.m_pIndexes[i].Name;
        if (!pConnection->GetIndexInfo(index))
            continue;
        for (int c = 0; c < index.GetFieldCount(); ++c) {
            ++line;
            if (c == 0) {
                put(0, index.m_strName);
                put(0.25, index.m_bUnique ? "Yes" : "No");
            }
            CString order;
            order.Format("%d", c);
            put(0.38, order);
            put(0.63, index.m_pFields[c].Name);
            const int code = index.m_pFields[c].Ascending;
            put(0.87, code == 1 ? "ASC" : code == 2 ? "DESC" : "");
        }
    }
    pDC->EndPage();
    pDC->EndDoc();
    pDC->SelectObject(pOldFont);
    font.DeleteObject();
    return TRUE;
}
