// CDaoTableDef and CDaoQueryDef: a table's definition read from the source
// or built for a new table, and a saved query.
#include "Backend.h"

IMPLEMENT_DYNAMIC(CDaoTableDef, CObject)
IMPLEMENT_DYNAMIC(CDaoQueryDef, CObject)

using namespace dao;

namespace dao {

void FillFieldInfo(const FieldDef& field, int nOrdinal, const CString& strTable, CDaoFieldInfo& info,
                   DWORD dwInfoOptions)
{
    info = CDaoFieldInfo();
    info.m_strName = field.name;
    info.m_nType = field.type;
    info.m_lSize = field.size;
    info.m_lAttributes = field.attributes;
    if (dwInfoOptions & AFX_DAO_SECONDARY_INFO) {
        info.m_nOrdinalPosition = short(nOrdinal);
        info.m_bRequired = field.required;
        info.m_bAllowZeroLength = field.allowZeroLength;
        info.m_strSourceField = field.name;
        info.m_strSourceTable = strTable;
    }
    if ((dwInfoOptions & AFX_DAO_ALL_INFO) == AFX_DAO_ALL_INFO)
        info.m_strDefaultValue = field.defaultValue;
}

}  // namespace dao

CDaoTableDef::CDaoTableDef(CDaoDatabase* pDatabase) : m_pDatabase(pDatabase) {}

CDaoTableDef::~CDaoTableDef() = default;

void CDaoTableDef::Open(LPCTSTR lpszName)
{
    if (!m_pDatabase)
        Fail(DAO_ERR_NOT_OPEN, "The table definition has no database.");
    TableSchema schema = m_pDatabase->GetBackend().ReadTable(lpszName ? lpszName : "");
    m_pSchema = std::make_unique<TableSchema>(std::move(schema));
    m_bNew = FALSE;
    m_strConnect = m_pDatabase->GetConnect();
    m_strSourceTable = m_pSchema->name;
}

void CDaoTableDef::Create(LPCTSTR lpszName, long lAttributes, LPCTSTR lpszSrcTable, LPCTSTR lpszConnect)
{
    if (!m_pDatabase || !m_pDatabase->IsOpen())
        Fail(DAO_ERR_NOT_OPEN, "A new table needs an open database.");
    CString name = lpszName ? lpszName : "";
    name.Trim();
    if (name.IsEmpty())
        Fail(DAO_ERR_BAD_VALUE, "A new table needs a name.");
    if (lAttributes != 0 || (lpszConnect && *lpszConnect))
        Fail(DAO_ERR_READ_ONLY, "Linked and attached tables are not supported: %s.", name);
    auto schema = std::make_unique<TableSchema>();
    schema->name = name;
    schema->updatable = TRUE;
    m_pSchema = std::move(schema);
    m_bNew = TRUE;
    m_strConnect.Empty();
    m_strSourceTable = lpszSrcTable ? lpszSrcTable : "";
}

void CDaoTableDef::CreateField(LPCTSTR lpszName, short nType, long lSize, long lAttributes)
{
    CDaoFieldInfo info;
    info.m_strName = lpszName ? lpszName : "";
    info.m_nType = nType;
    info.m_lSize = lSize;
    info.m_lAttributes = lAttributes;
    CreateField(info);
}

void CDaoTableDef::CreateField(CDaoFieldInfo& fieldinfo)
{
    RequireOpen("CreateField");
    if (!m_bNew)
        Fail(DAO_ERR_READ_ONLY, "The fields of the existing table %s cannot be changed here.", m_pSchema->name);
    if (fieldinfo.m_strName.IsEmpty())
        Fail(DAO_ERR_BAD_VALUE, "A field of the table %s needs a name.", m_pSchema->name);
    if (m_pSchema->FindField(fieldinfo.m_strName) >= 0)
        Fail(DAO_ERR_BAD_VALUE, "The table %s has a field %s already.", m_pSchema->name, fieldinfo.m_strName);
    if (DaoTypeName(fieldinfo.m_nType) == "Unknown")
        Fail(DAO_ERR_BAD_VALUE, "The field %s has the type %d, which is no field type.", fieldinfo.m_strName,
             int(fieldinfo.m_nType));
    FieldDef field;
    field.name = fieldinfo.m_strName;
    field.type = fieldinfo.m_nType;
    field.size = fieldinfo.m_lSize;
    field.attributes = fieldinfo.m_lAttributes;
    field.required = fieldinfo.m_bRequired;
    field.allowZeroLength = fieldinfo.m_bAllowZeroLength;
    field.defaultValue = fieldinfo.m_strDefaultValue;
    m_pSchema->fields.push_back(field);
}

void CDaoTableDef::Append()
{
    RequireOpen("Append");
    if (!m_bNew)
        Fail(DAO_ERR_DUPLICATE_TABLE, "The table %s is in the database already.", m_pSchema->name);
    Backend& backend = m_pDatabase->GetBackend();
    if (!backend.IsWritable())
        backend.RefuseWrite("create a table");
    if (!m_pDatabase->CanUpdate())
        Fail(DAO_ERR_READ_ONLY, "Cannot create the table %s: the database was opened read only.", m_pSchema->name);
    if (m_pSchema->fields.empty())
        Fail(DAO_ERR_BAD_VALUE, "The table %s needs at least one field.", m_pSchema->name);
    for (const TableEntry& entry : backend.ListTables())
        if (entry.name.CompareNoCase(m_pSchema->name) == 0)
            Fail(DAO_ERR_DUPLICATE_TABLE, "The table %s exists already in %s.", m_pSchema->name, backend.Describe());
    backend.CreateTable(*m_pSchema);
    m_pDatabase->ForgetTables();
    const CString name = m_pSchema->name;
    Open(name);
}

void CDaoTableDef::Close()
{
    m_pSchema.reset();
    m_bNew = FALSE;
}

void CDaoTableDef::RequireOpen(const char* pszWhat) const
{
    if (!m_pSchema)
        Fail(DAO_ERR_NOT_OPEN, "%s needs an open table definition.", pszWhat);
}

const TableSchema& CDaoTableDef::Schema() const
{
    RequireOpen("Reading the table");
    return *m_pSchema;
}

CString CDaoTableDef::GetName() const
{
    RequireOpen("GetName");
    return m_pSchema->name;
}

long CDaoTableDef::GetAttributes() const
{
    RequireOpen("GetAttributes");
    return m_pSchema->attributes;
}

BOOL CDaoTableDef::CanUpdate() const
{
    RequireOpen("CanUpdate");
    return m_bNew || (m_pSchema->updatable && m_pDatabase->CanUpdate());
}

CString CDaoTableDef::GetConnect() const
{
    RequireOpen("GetConnect");
    return m_strConnect;
}

CString CDaoTableDef::GetSourceTableName() const
{
    RequireOpen("GetSourceTableName");
    return m_strSourceTable;
}

long CDaoTableDef::GetRecordCount()
{
    RequireOpen("GetRecordCount");
    if (m_bNew)
        return 0;
    return m_pDatabase->GetBackend().CountRows(*m_pSchema);
}

short CDaoTableDef::GetFieldCount() const
{
    RequireOpen("GetFieldCount");
    return short(m_pSchema->fields.size());
}

void CDaoTableDef::GetFieldInfo(int nIndex, CDaoFieldInfo& info, DWORD dwInfoOptions) const
{
    RequireOpen("GetFieldInfo");
    if (nIndex < 0 || size_t(nIndex) >= m_pSchema->fields.size())
        Fail(DAO_ERR_ITEM_NOT_FOUND, "The table %s has no field number %d (it has %d).", m_pSchema->name, nIndex,
             int(m_pSchema->fields.size()));
    FillFieldInfo(m_pSchema->fields[size_t(nIndex)], nIndex, m_pSchema->name, info, dwInfoOptions);
}

void CDaoTableDef::GetFieldInfo(LPCTSTR lpszName, CDaoFieldInfo& info, DWORD dwInfoOptions) const
{
    RequireOpen("GetFieldInfo");
    int index = m_pSchema->FindField(lpszName ? lpszName : "");
    if (index < 0)
        Fail(DAO_ERR_ITEM_NOT_FOUND, "The table %s has no field %s.", m_pSchema->name, lpszName ? lpszName : "");
    GetFieldInfo(index, info, dwInfoOptions);
}

short CDaoTableDef::GetIndexCount() const
{
    RequireOpen("GetIndexCount");
    return short(m_pSchema->indexes.size());
}

void CDaoTableDef::GetIndexInfo(int nIndex, CDaoIndexInfo& info, DWORD dwInfoOptions) const
{
    RequireOpen("GetIndexInfo");
    if (nIndex < 0 || size_t(nIndex) >= m_pSchema->indexes.size())
        Fail(DAO_ERR_ITEM_NOT_FOUND, "The table %s has no index number %d (it has %d).", m_pSchema->name, nIndex,
             int(m_pSchema->indexes.size()));
    const CDaoIndexInfo& index = m_pSchema->indexes[size_t(nIndex)];
    info = CDaoIndexInfo();
    info.m_strName = index.m_strName;
    info.SetFields(std::vector<CDaoIndexFieldInfo>(index.m_pFieldInfos, index.m_pFieldInfos + index.m_nFields));
    if (dwInfoOptions & AFX_DAO_SECONDARY_INFO) {
        info.m_bPrimary = index.m_bPrimary;
        info.m_bUnique = index.m_bUnique;
        info.m_bClustered = index.m_bClustered;
        info.m_bIgnoreNulls = index.m_bIgnoreNulls;
        info.m_bRequired = index.m_bRequired;
        info.m_bForeign = index.m_bForeign;
    }
    if ((dwInfoOptions & AFX_DAO_ALL_INFO) == AFX_DAO_ALL_INFO)
        info.m_lDistinctCount = index.m_lDistinctCount;
}

void CDaoTableDef::GetIndexInfo(LPCTSTR lpszName, CDaoIndexInfo& info, DWORD dwInfoOptions) const
{
    RequireOpen("GetIndexInfo");
    for (size_t i = 0; i < m_pSchema->indexes.size(); ++i)
        if (m_pSchema->indexes[i].m_strName.CompareNoCase(lpszName ? lpszName : "") == 0)
            return GetIndexInfo(int(i), info, dwInfoOptions);
    Fail(DAO_ERR_ITEM_NOT_FOUND, "The table %s has no index %s.", m_pSchema->name, lpszName ? lpszName : "");
}

// -- saved queries --------------------------------------------------------------------------------

CDaoQueryDef::CDaoQueryDef(CDaoDatabase* pDatabase) : m_pDatabase(pDatabase) {}

CDaoQueryDef::~CDaoQueryDef() = default;

void CDaoQueryDef::Open(LPCTSTR lpszName)
{
    if (!m_pDatabase)
        Fail(DAO_ERR_NOT_OPEN, "The query definition has no database.");
    m_pDatabase->GetQueryDefInfo(lpszName, m_info, AFX_DAO_ALL_INFO);
    m_bOpen = TRUE;
}

void CDaoQueryDef::Close()
{
    m_bOpen = FALSE;
    m_info = CDaoQueryDefInfo();
}
