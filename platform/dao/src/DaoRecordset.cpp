// CDaoRecordset: the rows of one table, read forward from the source; a
// move back to the first row reads the table again from its beginning.
#include "Backend.h"
#include "SqlSubset.h"

IMPLEMENT_DYNAMIC(CDaoRecordset, CObject)

namespace dao {

void FillFieldInfo(const FieldDef& field, int nOrdinal, const CString& strTable, CDaoFieldInfo& info,
                   DWORD dwInfoOptions);

class RecordsetState {
public:
    TableSchema schema;
    CString sql;
    std::unique_ptr<RowCursor> cursor;
    std::vector<COleVariant> row;
    long position = -1;  // of the current row from 0
    bool eof = true;
    bool bof = true;
    long count = -1;     // the table's rows, counted on the first ask

    void Start(Backend& backend)
    {
        cursor = backend.OpenRows(schema);
        position = -1;
        Advance();
        bof = eof;
    }
    void Advance()
    {
        row.clear();
        if (cursor->Next(row)) {
            row.resize(schema.fields.size());
            ++position;
            eof = false;
        } else {
            row.clear();
            eof = true;
        }
    }
};

}  // namespace dao

using namespace dao;

namespace {

// The table a recordset text names: "SELECT * FROM [t]" or the bare name.
CString TableOfSource(const CString& strSource)
{
    CString text = strSource;
    text.Trim();
    if (text.GetLength() >= 6 && text.Left(6).CompareNoCase("SELECT") == 0 &&
        (text.GetLength() == 6 || !isalnum(static_cast<unsigned char>(text[6])))) {
        return ParseSql(text).table;
    }
    if (text.GetLength() >= 2 && text[0] == '[' && text[text.GetLength() - 1] == ']')
        text = text.Mid(1, text.GetLength() - 2);
    if (text.IsEmpty() || text.Left(6).CompareNoCase("DELETE") == 0 || text.Left(6).CompareNoCase("INSERT") == 0)
        ParseSql(strSource.IsEmpty() ? CString("(empty)") : strSource);  // says what is wrong
    return text;
}

}  // namespace

CDaoRecordset::CDaoRecordset(CDaoDatabase* pDatabase) : m_pDatabase(pDatabase) {}

CDaoRecordset::~CDaoRecordset() = default;

void CDaoRecordset::Open(int nOpenType, LPCTSTR lpszSQL, int nOptions)
{
    if (!m_pDatabase || !m_pDatabase->IsOpen())
        Fail(DAO_ERR_NOT_OPEN, "A recordset needs an open database.");
    if (IsOpen())
        Fail(DAO_ERR_NOT_OPEN, "The recordset is open already; close it first.");
    if (!lpszSQL)
        Fail(DAO_ERR_SQL_SYNTAX, "A recordset needs a table name or a SELECT statement.");
    Backend& backend = m_pDatabase->GetBackend();
    auto state = std::make_unique<RecordsetState>();
    state->schema = backend.ReadTable(TableOfSource(lpszSQL));
    state->sql = lpszSQL;
    state->Start(backend);
    m_pState = std::move(state);
}

void CDaoRecordset::Open(CDaoTableDef* pTableDef, int nOpenType, int nOptions)
{
    if (!pTableDef || !pTableDef->IsOpen())
        Fail(DAO_ERR_NOT_OPEN, "A recordset on a table definition needs an open one.");
    if (!m_pDatabase)
        m_pDatabase = pTableDef->m_pDatabase;
    CString name = "[" + pTableDef->GetName() + "]";
    Open(nOpenType, name, nOptions);
}

void CDaoRecordset::Close()
{
    m_pState.reset();
}

BOOL CDaoRecordset::IsOpen() const
{
    return m_pState != nullptr;
}

void CDaoRecordset::RequireOpen(const char* pszWhat) const
{
    if (!m_pState)
        Fail(DAO_ERR_NOT_OPEN, "%s needs an open recordset.", pszWhat);
}

void CDaoRecordset::RequireCurrent() const
{
    if (m_pState->eof)
        Fail(DAO_ERR_NO_CURRENT_RECORD, "There is no current record in %s.", m_pState->schema.name);
}

BOOL CDaoRecordset::IsBOF() const
{
    RequireOpen("IsBOF");
    return m_pState->bof;
}

BOOL CDaoRecordset::IsEOF() const
{
    RequireOpen("IsEOF");
    return m_pState->eof;
}

void CDaoRecordset::MoveFirst()
{
    RequireOpen("MoveFirst");
    if (m_pState->position == 0 && !m_pState->eof)
        return;
    if (m_pState->position < 0 && m_pState->eof && m_pState->bof)
        Fail(DAO_ERR_NO_CURRENT_RECORD, "The table %s has no rows.", m_pState->schema.name);
    m_pState->Start(m_pDatabase->GetBackend());
}

void CDaoRecordset::MoveNext()
{
    RequireOpen("MoveNext");
    RequireCurrent();
    m_pState->bof = false;
    m_pState->Advance();
}

long CDaoRecordset::GetRecordCount() const
{
    RequireOpen("GetRecordCount");
    if (m_pState->count < 0)
        m_pState->count = m_pDatabase->GetBackend().CountRows(m_pState->schema);
    return m_pState->count;
}

CString CDaoRecordset::GetName() const
{
    RequireOpen("GetName");
    return m_pState->schema.name;
}

CString CDaoRecordset::GetSQL() const
{
    RequireOpen("GetSQL");
    return m_pState->sql;
}

short CDaoRecordset::GetFieldCount() const
{
    RequireOpen("GetFieldCount");
    return short(m_pState->schema.fields.size());
}

int CDaoRecordset::FieldIndex(LPCTSTR lpszName) const
{
    int index = m_pState->schema.FindField(lpszName ? lpszName : "");
    if (index < 0)
        Fail(DAO_ERR_ITEM_NOT_FOUND, "The recordset on %s has no field %s.", m_pState->schema.name,
             lpszName ? lpszName : "");
    return index;
}

void CDaoRecordset::GetFieldInfo(int nIndex, CDaoFieldInfo& info, DWORD dwInfoOptions) const
{
    RequireOpen("GetFieldInfo");
    const auto& fields = m_pState->schema.fields;
    if (nIndex < 0 || size_t(nIndex) >= fields.size())
        Fail(DAO_ERR_ITEM_NOT_FOUND, "The recordset on %s has no field number %d (it has %d).",
             m_pState->schema.name, nIndex, int(fields.size()));
    FillFieldInfo(fields[size_t(nIndex)], nIndex, m_pState->schema.name, info, dwInfoOptions);
}

void CDaoRecordset::GetFieldInfo(LPCTSTR lpszName, CDaoFieldInfo& info, DWORD dwInfoOptions) const
{
    RequireOpen("GetFieldInfo");
    GetFieldInfo(FieldIndex(lpszName), info, dwInfoOptions);
}

void CDaoRecordset::GetFieldValue(int nIndex, COleVariant& value) const
{
    RequireOpen("GetFieldValue");
    RequireCurrent();
    if (nIndex < 0 || size_t(nIndex) >= m_pState->row.size())
        Fail(DAO_ERR_ITEM_NOT_FOUND, "The recordset on %s has no field number %d (it has %d).",
             m_pState->schema.name, nIndex, int(m_pState->row.size()));
    value = m_pState->row[size_t(nIndex)];
}

void CDaoRecordset::GetFieldValue(LPCTSTR lpszName, COleVariant& value) const
{
    RequireOpen("GetFieldValue");
    GetFieldValue(FieldIndex(lpszName), value);
}

COleVariant CDaoRecordset::GetFieldValue(int nIndex) const
{
    COleVariant value;
    GetFieldValue(nIndex, value);
    return value;
}

COleVariant CDaoRecordset::GetFieldValue(LPCTSTR lpszName) const
{
    COleVariant value;
    GetFieldValue(lpszName, value);
    return value;
}
