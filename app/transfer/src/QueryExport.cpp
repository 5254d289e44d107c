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

// A result read straight from the connection, one row buffer reused for
// every row: the text export's path, where a cursor's second copy of each
// row would cost as much as the writing.
class QueryRows {
public:
    explicit QueryRows(CSQLDB& db) : m_db(db) {}
    QueryRows(const QueryRows&) = delete;
    QueryRows& operator=(const QueryRows&) = delete;
    ~QueryRows()
    {
        if (m_pResult)
            m_db.FreeResult(m_pResult);
    }
    bool Open(CDBQuery& query)
    {
        if (!m_db.Query(query))
            return false;
        m_pResult = query.m_pResult;
        if (!m_pResult)
            return true;
        m_nCount = long(m_db.NumRows(m_pResult));
        m_nFields = int(m_db.NumFields(m_pResult));
        m_Columns.SetSize(m_nFields);
        for (int i = 0; i < m_nFields; ++i)
            m_db.FetchFieldInfo(m_pResult, m_Columns[i], i);
        return true;
    }
    long Count() const { return m_nCount; }
    int Fields() const { return m_nFields; }
    const DBTableColumnInfo& Column(int i) const { return m_Columns[i]; }
    template <class Body> long ForEach(Body body)
    {
        if (!m_pResult)
            return 0;
        m_db.RowSeek(m_pResult, 0);
        long nDone = 0;
        for (long r = 0; r < m_nCount && m_db.FetchRow(m_pResult, m_Row); ++r, ++nDone)
            body(m_Row, r);
        return nDone;
    }

private:
    CSQLDB& m_db;
    void* m_pResult = nullptr;
    long m_nCount = 0;
    int m_nFields = 0;
    CArray<DBTableColumnInfo> m_Columns;
    CDBRSetRow m_Row;
};

} // namespace

BOOL CDataTransfer::ExportQueryToText(CDBQuery& query, CTextDefinition& definition, BOOL bShowProgress)
{
    m_Messages.RemoveAll();
    return ExportText(query, definition, bShowProgress, FALSE);
}

BOOL CDataTransfer::ExportText(CDBQuery& query, CTextDefinition& definition, BOOL bShowProgress, BOOL bForDump)
{
    if (!m_pTarget && !ConnectTarget(query.m_nServerId)) {
        AddMessage(m_strError);
        return FALSE;
    }
    if (!query.m_strDatabase.IsEmpty() && !m_pTarget->SelectDB(query.m_strDatabase))
        return Fail(m_pTarget->GetErrorMessage(), FALSE);
    QueryRows records(*m_pTarget);
    if (!records.Open(query)) {
        const CString strError = m_pTarget->GetErrorMessage();
        DisconnectTarget();
        return Fail(strError, FALSE);
    }
    const long nCount = records.Count();
    const int nColumns = records.Fields();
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
        const DBTableColumnInfo& column = records.Column(i);
        field.Name = column.Name;
        field.Type = (column.Attributes & DBCOL_NUMERIC) ? TEXTTYPE_DECIMAL : TEXTTYPE_VARCHAR;
        field.Length = std::max(0, column.Length);
        field.Decimals = 0;
        field.Start = 0;
    }
    if (bFixed) {
        // A column is as wide as its longest value, so that nothing is cut.
        records.ForEach([&](CDBRSetRow& row, long) {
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
    const long nWritten = records.ForEach([&](CDBRSetRow& row, long r) {
        for (int i = 0; i < row.GetFieldCount() && i < nColumns; ++i)
            row.m_pFields[i].TypeCode = definition.Fields[i].Type;
        writer.WriteRow(row);
        if ((r & 0xFF) == 0 || r + 1 == nCount) {
            progress.SetPosition(int(r + 1));
            CString strCounter;
            strCounter.Format("%ld/%ld", r + 1, nCount);
            progress.SetCounterText(strCounter);
        }
    });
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
