// The query exports: a result to delimited or fixed-width text, to an HTML
// table page and to an XML document.
#include "transfer/DataTransfer.h"

#include "corvale/DBRecordSet.h"
#include "corvale/Flags.h"
#include "corvale/QueryMetadata.h"
#include "corvale/SQLDB.h"
#include "transfer/HtmlWriter.h"
#include "transfer/TextDefinition.h"
#include "transfer/TextFile.h"
#include "transfer/XmlFile.h"

#include <algorithm>

BOOL CDataTransfer::OpenQuery(CDBQuery& query, CDBRecordSet& records)
{
    if (!m_pTarget && !ConnectTarget(query.m_nServerId)) {
        AddMessage(m_strError);
        return FALSE;
    }
    if (!query.m_strDatabase.IsEmpty() && !m_pTarget->SelectDB(query.m_strDatabase))
        return Fail(m_pTarget->GetErrorMessage(), FALSE);
    records.SetServer(m_pTarget);
    if (!records.Open(&query))
        return Fail(records.GetLastMessage(), FALSE);
    return TRUE;
}

namespace {

// Walks every row of an open record set.
template <class Body> long ForEachRow(CDBRecordSet& records, Body body)
{
    const long nCount = records.GetRecordCount();
    long nDone = 0;
    for (long r = 0; r < nCount; ++r) {
        if (r == 0 ? !records.MoveFirst() : !records.MoveNext())
            break;
        body(records.FetchRow(), r);
        ++nDone;
    }
    return nDone;
}

} // namespace

BOOL CDataTransfer::ExportQueryToText(CDBQuery& query, CTextDefinition& definition, BOOL bShowProgress)
{
    m_Messages.RemoveAll();
    return ExportText(query, definition, bShowProgress, FALSE);
}

BOOL CDataTransfer::ExportText(CDBQuery& query, CTextDefinition& definition, BOOL bShowProgress, BOOL bForDump)
{
    CDBRecordSet records;
    if (!OpenQuery(query, records))
        return FALSE;
    const long nCount = records.GetRecordCount();
    const int nColumns = records.GetFieldCount();
    if (nCount == 0 && !bForDump) {
        DisconnectTarget();
        return Fail("Query doesn't return rows", FALSE);
    }
    if (nColumns == 0) {
        DisconnectTarget();
        return Fail("Query doesn't return fields.", FALSE);
    }
    const bool bFixed = !(definition.Options & TEXTDEF_DELIMITED);
    definition.SetFieldCount(nColumns);
    for (int i = 0; i < nColumns; ++i) {
        TextFieldInfo& field = definition.Fields[i];
        field.Name = records.GetFieldName(i);
        field.Type = records.FieldIsNumber(i) ? TEXTTYPE_DECIMAL : TEXTTYPE_VARCHAR;
        field.Length = std::max(0, records.GetFieldLength(i));
        field.Decimals = 0;
        field.Start = 0;
    }
    if (bFixed) {
        // A column is as wide as its longest value, so that nothing is cut.
        ForEachRow(records, [&](CDBRSetRow& row, long) {
            for (int i = 0; i < nColumns && i < row.GetFieldCount(); ++i)
                definition.Fields[i].Length =
                    std::max(definition.Fields[i].Length, Utf8Length(row.m_pFields[i].Value));
        });
        for (int i = 1; i < nColumns; ++i)
            definition.Fields[i].Start = definition.Fields[i - 1].Start + definition.Fields[i - 1].Length + 1;
    }
    CTextFile writer(definition);
    if (!writer.OpenWrite()) {
        DisconnectTarget();
        return Fail(writer.GetErrorMessage(), FALSE);
    }
    if (!bForDump)
        OpenProgress(bShowProgress, "Text Export", int(nCount));
    ITransferProgress& progress = bForDump ? static_cast<ITransferProgress&>(m_NullProgress) : Progress();
    progress.SetStepText("Exporting Query Results.");
    const long nWritten = ForEachRow(records, [&](CDBRSetRow& row, long r) {
        for (int i = 0; i < row.GetFieldCount() && i < nColumns; ++i)
            row.m_pFields[i].TypeCode = definition.Fields[i].Type;
        writer.WriteRow(row);
        progress.SetPosition(int(r + 1));
        CString strCounter;
        strCounter.Format("%ld/%ld", r + 1, nCount);
        progress.SetCounterText(strCounter);
    });
    records.Close();
    writer.Close();
    m_nDone = nWritten;
    if (bForDump)
        return TRUE;
    CloseProgress();
    DisconnectTarget();
    m_strResult.Format("File '%s', %ld rows in table, %ld rows exported.", definition.FileName.GetString(), nCount,
                       nWritten);
    AddMessage(m_strResult);
    WriteMessagesToLog(definition.LogFile);
    return TRUE;
}

BOOL CDataTransfer::ExportQueryToHTML(CDBQuery& query, const CHtmlOptions& options, BOOL bShowProgress)
{
    m_Messages.RemoveAll();
    CDBRecordSet records;
    if (!OpenQuery(query, records))
        return FALSE;
    const long nCount = records.GetRecordCount();
    const int nColumns = records.GetFieldCount();
    CHtmlTableWriter writer(&options);
    if (!writer.BeginDocument()) {
        DisconnectTarget();
        return Fail("Error Creating HTML Document.", FALSE);
    }
    OpenProgress(bShowProgress, "Text Export", int(nCount));
    Progress().SetStepText("Exporting Query Results.");
    writer.BeginRow();
    for (int i = 0; i < nColumns; ++i)
        writer.WriteHeaderCell(records.GetFieldName(i), HTMLALIGN_CENTER);
    writer.EndRow();
    const long nWritten = ForEachRow(records, [&](CDBRSetRow& row, long r) {
        writer.BeginRow();
        for (int i = 0; i < nColumns && i < row.GetFieldCount(); ++i)
            writer.WriteCell(row.m_pFields[i].Value, records.FieldIsNumber(i) ? HTMLALIGN_RIGHT : HTMLALIGN_LEFT,
                             (r % 2) == 1 ? 1 : 0);
        writer.EndRow();
        Progress().SetPosition(int(r + 1));
        CString strCounter;
        strCounter.Format("%ld", r + 1);
        Progress().SetCounterText(strCounter);
    });
    records.Close();
    writer.EndDocument();
    CloseProgress();
    DisconnectTarget();
    m_strResult.Format("File '%s', %ld rows in table, %ld rows exported.", options.FileName.GetString(), nCount,
                       nWritten);
    AddMessage(m_strResult);
    return TRUE;
}

BOOL CDataTransfer::ExportQueryToXML(CDBQuery& query, CTextDefinition& definition, BOOL bShowProgress)
{
    m_Messages.RemoveAll();
    CDBRecordSet records;
    if (!OpenQuery(query, records))
        return FALSE;
    const long nCount = records.GetRecordCount();
    const int nColumns = records.GetFieldCount();
    CXMLFile xml;
    if (!xml.Create(definition.FileName)) {
        DisconnectTarget();
        return Fail("Error Creating XML Document.", FALSE);
    }
    OpenProgress(bShowProgress, "Text Export", int(nCount));
    Progress().SetStepText("Exporting Query Results.");
    xml.OpenElement("QUERY_RESULTS");
    const long nWritten = ForEachRow(records, [&](CDBRSetRow& row, long r) {
        xml.OpenElement("QUERY_RESULTS:ROW");
        for (int i = 0; i < nColumns && i < row.GetFieldCount(); ++i)
            xml.WriteElement(records.GetFieldName(i), row.m_pFields[i].Value, "QUERY_RESULTS:ROW");
        xml.CloseElement("QUERY_RESULTS:ROW");
        Progress().SetPosition(int(r + 1));
        CString strCounter;
        strCounter.Format("%ld/%ld", r + 1, nCount);
        Progress().SetCounterText(strCounter);
    });
    xml.CloseElement("QUERY_RESULTS");
    xml.Close();
    records.Close();
    CloseProgress();
    DisconnectTarget();
    m_strResult.Format("File '%s', %ld rows in table, %ld rows exported.", definition.FileName.GetString(), nCount,
                       nWritten);
    AddMessage(m_strResult);
    WriteMessagesToLog(definition.LogFile);
    return TRUE;
}
