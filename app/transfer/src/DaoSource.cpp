#include "transfer/DaoSource.h"

#include "corvale/QueryMetadata.h"
#include "corvale/TableMetadata.h"
#include "dao/Dao.h"

#include <cstring>
#include <sys/stat.h>

namespace {

const DaoTypeEntry kTypes[DAOCODE_COUNT] = {
    {"BigInt", 0},   {"Binary", 1},      {"Boolean", 2},  {"Byte", 3},      {"Char", 4},     {"Currency", 5},
    {"Date", 6},     {"DateTime", 7},    {"Decimal", 8},  {"Double", 9},    {"Float", 10},   {"GUID", 11},
    {"Integer", 12}, {"Long", 13},       {"LongBinary", 14}, {"Memo", 15},  {"Numeric", 16}, {"Single", 17},
    {"Text", 18},    {"Time", 19},       {"Timestamp", 20},  {"VarBinary", 21},
};

// The longest text a dBASE or Paradox character field holds.
constexpr int kMaxTextField = 254;

CString DaoErrorText(CDaoException* e)
{
    CString text = e->m_pErrorInfo ? e->m_pErrorInfo->m_strDescription : CString("DAO error");
    e->Delete();
    return text;
}

CString BracketName(const CString& strName)
{
    CString body = strName;
    body.Replace("]", "]]");
    return "[" + body + "]";
}

} // namespace

CDaoSource::CDaoSource() = default;

CDaoSource::~CDaoSource()
{
    try {
        if (m_pRecordset && m_pRecordset->IsOpen())
            m_pRecordset->Close();
        m_pRecordset.reset();
        if (m_pDatabase && m_pDatabase->IsOpen())
            m_pDatabase->Close();
    } catch (CDaoException* e) {
        e->Delete();
    }
}

const DaoTypeEntry* CDaoSource::TypeTable()
{
    return kTypes;
}

int CDaoSource::Fail(const CString& strText)
{
    m_strMessage = strText;
    return 0;
}

BOOL CDaoSource::IsIsam() const
{
    const int k = m_Login.Type;
    return k == DAOSOURCE_EXCEL || k == DAOSOURCE_FOXPRO || k == DAOSOURCE_DBASE || k == DAOSOURCE_PARADOX;
}

BOOL CDaoSource::IsOpen() const
{
    return m_pDatabase && m_pDatabase->IsOpen();
}

BOOL CDaoSource::RequireOpen()
{
    if (IsOpen())
        return TRUE;
    m_strMessage = "Database Is Closed.";
    return FALSE;
}

void CDaoSource::SetLoginInfo(const SERVERID& login)
{
    m_Login = login;
}

void CDaoSource::OpenArguments(const SERVERID& login, CString& strName, CString& strConnect)
{
    strName.Empty();
    strConnect.Empty();
    switch (login.Type) {
    case DAOSOURCE_ACCESS:
        strName = login.Database;
        if (!login.Password.IsEmpty())
            strConnect = ";PWD=" + login.Password;
        break;
    case DAOSOURCE_EXCEL: strName = login.Database, strConnect = "Excel 8.0;"; break;
    case DAOSOURCE_ODBC: strConnect = login.Database; break;
    case DAOSOURCE_FOXPRO: strName = login.Database, strConnect = "FoxPro 2.6;"; break;
    case DAOSOURCE_DBASE: strName = login.Database, strConnect = "dBASE 5.0;"; break;
    case DAOSOURCE_PARADOX: strName = login.Database, strConnect = "Paradox 5.x;"; break;
    default: break;
    }
}

int CDaoSource::Open(BOOL bReadOnly)
{
    CString name, connect;
    OpenArguments(m_Login, name, connect);
    try {
        if (m_pRecordset && m_pRecordset->IsOpen())
            m_pRecordset->Close();
        m_pRecordset.reset();
        if (m_pDatabase && m_pDatabase->IsOpen())
            m_pDatabase->Close();
        m_pDatabase = std::make_unique<CDaoDatabase>();
        m_pDatabase->Open(name, FALSE, bReadOnly, connect);
        m_pRecordset = std::make_unique<CDaoRecordset>(m_pDatabase.get());
        m_strConnect = m_pDatabase->GetConnect();
    } catch (CDaoException* e) {
        return Fail(DaoErrorText(e));
    }
    return 1;
}

int CDaoSource::Close()
{
    if (!IsOpen())
        return Fail("Database Is Closed.");
    try {
        if (m_pRecordset && m_pRecordset->IsOpen())
            m_pRecordset->Close();
        m_pDatabase->Close();
    } catch (CDaoException* e) {
        return Fail(DaoErrorText(e));
    }
    m_strMessage = "Database Connection Closed.";
    return 1;
}

int CDaoSource::DaoTypeToCode(short nDaoType, int nKind)
{
    switch (nDaoType) {
    case dbBoolean: return DAOCODE_BOOLEAN;
    case dbByte: return DAOCODE_BYTE;
    case dbInteger: return DAOCODE_INTEGER;
    case dbLong: return DAOCODE_LONG;
    case dbCurrency: return DAOCODE_CURRENCY;
    case dbSingle: return DAOCODE_SINGLE;
    case dbDouble: return DAOCODE_DOUBLE;
    // dBASE and FoxPro dates hold no time: a date column; the others a
    // date and time.
    case dbDate: return nKind == DAOSOURCE_DBASE || nKind == DAOSOURCE_FOXPRO ? DAOCODE_DATE : DAOCODE_DATETIME;
    case dbBinary: return DAOCODE_BINARY;
    case dbText: return DAOCODE_TEXT;
    case dbLongBinary: return DAOCODE_LONGBINARY;
    case dbMemo: return DAOCODE_MEMO;
    case dbGUID: return DAOCODE_GUID;
    case dbBigInt: return DAOCODE_BIGINT;
    case dbVarBinary: return DAOCODE_VARBINARY;
    case dbChar: return DAOCODE_CHAR;
    case dbNumeric: return DAOCODE_NUMERIC;
    case dbDecimal: return DAOCODE_DECIMAL;
    case dbFloat: return DAOCODE_FLOAT;
    case dbTime: return DAOCODE_TIME;
    case dbTimeStamp: return DAOCODE_TIMESTAMP;
    default: return DAOCODE_TEXT;
    }
}

short CDaoSource::CodeToDaoType(int nCode, int nLength)
{
    switch (nCode) {
    case DAOCODE_BIGINT: return dbBigInt;        // a 64-bit value needs the wide type
    case DAOCODE_INTEGER: return dbInteger;
    case DAOCODE_BINARY:
    case DAOCODE_LONGBINARY:
    case DAOCODE_VARBINARY: return dbLongBinary;
    case DAOCODE_BOOLEAN: return dbBoolean;
    case DAOCODE_BYTE: return dbByte;
    case DAOCODE_CURRENCY: return dbCurrency;
    case DAOCODE_DATE:
    case DAOCODE_DATETIME:
    case DAOCODE_TIMESTAMP: return dbDate;
    case DAOCODE_TIME: return dbTime;
    case DAOCODE_DECIMAL:
    case DAOCODE_NUMERIC: return dbDecimal;
    case DAOCODE_DOUBLE:
    case DAOCODE_FLOAT: return dbDouble;
    case DAOCODE_GUID: return dbGUID;
    case DAOCODE_LONG: return dbLong;
    case DAOCODE_MEMO: return dbMemo;
    case DAOCODE_SINGLE: return dbSingle;
    default:
        // Characters: a text field as wide as the column, a memo when no
        // character field is wide enough (or the width is unbounded).
        return nLength > 0 && nLength <= kMaxTextField ? dbText : dbMemo;
    }
}

CString CDaoSource::QuoteValue(const CString& strText, int nCode)
{
    switch (nCode) {
    case DAOCODE_BIGINT: case DAOCODE_BOOLEAN: case DAOCODE_BYTE: case DAOCODE_CURRENCY: case DAOCODE_DECIMAL:
    case DAOCODE_DOUBLE: case DAOCODE_FLOAT: case DAOCODE_INTEGER: case DAOCODE_LONG: case DAOCODE_NUMERIC:
    case DAOCODE_SINGLE: {
        // Numbers go bare only when they are numbers.
        const std::string text = strText.GetString();
        const bool numeric = !text.empty() && text.find_first_not_of("0123456789+-.eE") == std::string::npos;
        if (numeric)
            return strText;
        break;
    }
    default: break;
    }
    CString body = strText;
    body.Replace("'", "''");
    return "'" + body + "'";
}

int CDaoSource::ListTables(CStringArray& names)
{
    if (!RequireOpen())
        return 0;
    try {
        for (short i = 0; i < m_pDatabase->GetTableDefCount(); ++i) {
            CDaoTableDefInfo info;
            m_pDatabase->GetTableDefInfo(i, info, AFX_DAO_PRIMARY_INFO);
            if (info.m_lAttributes == 0)
                names.Add(info.m_strName);
        }
    } catch (CDaoException* e) {
        return Fail(DaoErrorText(e));
    }
    return 1;
}

int CDaoSource::GetTable(CDBTableDef& table, const CString& strName, int nFlags)
{
    if (!RequireOpen())
        return 0;
    try {
        CDaoTableDefInfo info;
        m_pDatabase->GetTableDefInfo(strName, info, AFX_DAO_PRIMARY_INFO);
        if (info.m_lAttributes != 0)
            return 0;
        CDaoTableDef def(m_pDatabase.get());
        def.Open(strName);
        table.m_strName = info.m_strName;
        table.m_nRowCount = int(def.GetRecordCount());
        const DWORD infoLevel = IsIsam() ? AFX_DAO_PRIMARY_INFO : AFX_DAO_ALL_INFO;
        if (nFlags & (DBTABLE_FILL_COLUMNS | DBTABLE_FILL_ROW_COUNT)) {
            const int n = def.GetFieldCount();
            table.SetFields(n);
            for (int i = 0; i < n; ++i) {
                CDaoFieldInfo field;
                def.GetFieldInfo(i, field, (nFlags & DBTABLE_FILL_COLUMNS) ? infoLevel : AFX_DAO_PRIMARY_INFO);
                DBTableColumnInfo& column = table.m_pFields[i];
                column.Name = field.m_strName;
                column.Table = table.m_strName;
                if (!(nFlags & DBTABLE_FILL_COLUMNS))
                    continue;
                column.TypeCode = DaoTypeToCode(field.m_nType, m_Login.Type);
                column.TypeText = kTypes[column.TypeCode].Name;
                column.Length = column.TypeCode == DAOCODE_TEXT ? int(field.m_lSize) : 0;
                column.Decimals = 0;
                if (column.TypeCode == DAOCODE_CURRENCY) {
                    column.Length = 19;
                    column.Decimals = 4;
                }
                column.Default = field.m_strDefaultValue;
                if (column.TypeCode == DAOCODE_BOOLEAN) {
                    if (column.Default == "No" || column.Default == "Off" || column.Default == "False")
                        column.Default = "0";
                    else if (column.Default == "Yes" || column.Default == "On" || column.Default == "True")
                        column.Default = "1";
                }
                column.Position = i;
                column.Attributes = 0;
                if (infoLevel == AFX_DAO_ALL_INFO && field.m_bRequired)
                    column.Attributes |= DBCOL_NOT_NULL;
                if (field.m_lAttributes & dbAutoIncrField)
                    column.Attributes |= DBCOL_AUTO_INCREMENT;
            }
        }
        if (nFlags & DBTABLE_FILL_INDEXES) {
            // Every kind whose layer reports indexes gives them (a keyed
            // Paradox table has its primary index).
            const int n = def.GetIndexCount();
            table.SetIndexes(n);
            for (int i = 0; i < n; ++i) {
                CDaoIndexInfo index;
                def.GetIndexInfo(i, index, AFX_DAO_ALL_INFO);
                table.m_pIndexes[i].Name = index.m_strName;
                table.m_pIndexes[i].Table = table.m_strName;
                table.m_pIndexes[i].Flags = (index.m_bPrimary ? 1 : 0) | (index.m_bUnique ? 2 : 0);
            }
        }
    } catch (CDaoException* e) {
        return Fail(DaoErrorText(e));
    }
    return 1;
}

int CDaoSource::GetIndexInfo(CDBIndexDef& index, const CString& strTable, const CString& strIndex)
{
    if (!RequireOpen())
        return 0;
    try {
        CDaoTableDef def(m_pDatabase.get());
        def.Open(strTable);
        CDaoIndexInfo info;
        def.GetIndexInfo(strIndex, info, AFX_DAO_ALL_INFO);
        index.m_strName = info.m_strName;
        index.m_strTable = strTable;
        index.m_bUnique = info.m_bUnique;
        index.m_bPrimaryKey = info.m_bPrimary;
        index.m_bFullText = 0;
        index.SetFields(info.m_nFields);
        for (short i = 0; i < info.m_nFields; ++i) {
            index.m_pFields[i].Name = info.m_pFieldInfos[i].m_strName;
            index.m_pFields[i].Ascending = info.m_pFieldInfos[i].m_bDescending ? 2 : 1;
            index.m_pFields[i].Position = i;
        }
    } catch (CDaoException* e) {
        return Fail(DaoErrorText(e));
    }
    return 1;
}

int CDaoSource::ListRelations(CStringArray& names)
{
    if (!RequireOpen())
        return 0;
    if (IsIsam())
        return 1;
    try {
        for (short i = 0; i < m_pDatabase->GetRelationCount(); ++i) {
            CDaoRelationInfo info;
            m_pDatabase->GetRelationInfo(i, info, AFX_DAO_PRIMARY_INFO);
            names.Add(info.m_strName);
        }
    } catch (CDaoException* e) {
        return Fail(DaoErrorText(e));
    }
    return 1;
}

int CDaoSource::GetRelation(CDBRelationDef& relation)
{
    if (!RequireOpen())
        return 0;
    if (IsIsam())
        return 1;
    try {
        CDaoRelationInfo info;
        m_pDatabase->GetRelationInfo(relation.m_strName, info, AFX_DAO_ALL_INFO);
        relation.m_strFKTable = info.m_strForeignTable;
        relation.m_strPKTable = info.m_strTable;
        relation.m_strSchema.Empty();
        relation.m_nDeleteAction = (info.m_lAttributes & dbRelationDeleteCascade) ? 2 : 0;
        relation.m_nUpdateAction = (info.m_lAttributes & dbRelationUpdateCascade) ? 2 : 0;
        relation.SetFields(info.m_nFields);
        for (short i = 0; i < info.m_nFields; ++i) {
            relation.m_pFields[i].Order = i;
            relation.m_pFields[i].PKColumn = info.m_pFieldInfos[i].m_strName;
            relation.m_pFields[i].FKColumn = info.m_pFieldInfos[i].m_strForeignName;
        }
    } catch (CDaoException* e) {
        return Fail(DaoErrorText(e));
    }
    return 1;
}

int CDaoSource::ListQueries(CStringArray& names)
{
    if (!RequireOpen() || IsIsam())
        return 0;
    names.RemoveAll();
    try {
        for (short i = 0; i < m_pDatabase->GetQueryDefCount(); ++i) {
            CDaoQueryDefInfo info;
            m_pDatabase->GetQueryDefInfo(i, info, AFX_DAO_PRIMARY_INFO);
            if (!info.m_strName.IsEmpty() && info.m_strName[0] != '~')
                names.Add(info.m_strName);
        }
    } catch (CDaoException* e) {
        return Fail(DaoErrorText(e));
    }
    return 1;
}

int CDaoSource::GetQuery(CDBQuery& query, const CString& strName)
{
    if (!RequireOpen() || IsIsam())
        return 0;
    try {
        CDaoQueryDefInfo info;
        m_pDatabase->GetQueryDefInfo(strName, info, AFX_DAO_ALL_INFO);
        query.m_strName = info.m_strName;
        query.m_strSQL = info.m_strSQL;
    } catch (CDaoException* e) {
        return Fail(DaoErrorText(e));
    }
    return 1;
}

int CDaoSource::OpenTable(const CString& strName)
{
    if (!RequireOpen())
        return 0;
    try {
        if (m_pRecordset->IsOpen())
            m_pRecordset->Close();
        const int options = m_Login.Type == DAOSOURCE_ODBC && m_Login.ServerName == "MSSQL"
                                ? dbReadOnly | dbSeeChanges
                                : dbReadOnly;
        m_pRecordset->Open(dbOpenDynaset, "SELECT * FROM " + BracketName(strName), options);
        if (!m_pRecordset->IsEOF() && !m_pRecordset->IsBOF())
            m_pRecordset->MoveFirst();
    } catch (CDaoException* e) {
        return Fail(DaoErrorText(e));
    }
    return 1;
}

int CDaoSource::FetchRow(CDBRSetRow& row)
{
    if (!m_pRecordset || !m_pRecordset->IsOpen())
        return Fail("RecordSet Is not Opened.");
    try {
        if (m_pRecordset->IsEOF()) {
            row.ResetFields();
            return 0;
        }
        const int n = m_pRecordset->GetFieldCount();
        if (n != row.GetFieldCount()) {
            row.SetFields(n);
            for (int i = 0; i < n; ++i) {
                CDaoFieldInfo info;
                m_pRecordset->GetFieldInfo(i, info, AFX_DAO_PRIMARY_INFO);
                row.m_pFields[i].Name = info.m_strName;
                row.m_pFields[i].TypeCode = DaoTypeToCode(info.m_nType, m_Login.Type);
            }
        }
        for (int i = 0; i < n; ++i) {
            CDaoFieldInfo info;
            m_pRecordset->GetFieldInfo(i, info, AFX_DAO_PRIMARY_INFO);
            COleVariant value = m_pRecordset->GetFieldValue(i);
            DBRSetFieldInfo& field = row.m_pFields[i];
            delete[] field.BinaryData;
            field.BinaryData = nullptr;
            field.BinaryLength = 0;
            field.Flags = 0;
            field.Value.Empty();
            if (value.vt == VT_NULL || value.vt == VT_EMPTY) {
                field.Flags |= DBFIELD_NULL;
                continue;
            }
            const bool binary = info.m_nType == dbLongBinary || info.m_nType == dbBinary || info.m_nType == dbVarBinary;
            if (binary) {
                field.Flags |= DBFIELD_BINARY;
                std::vector<BYTE> bytes;
                if (value.vt == (VT_ARRAY | VT_UI1) && value.parray) {
                    const BYTE* data = static_cast<const BYTE*>(value.parray->pvData);
                    bytes.assign(data, data + value.parray->rgsabound[0].cElements);
                }
                field.BinaryLength = int(bytes.size());
                field.BinaryData = new BYTE[bytes.size() + 1];
                if (!bytes.empty())
                    std::memcpy(field.BinaryData, bytes.data(), bytes.size());
                continue;
            }
            field.Value = DaoValueToText(value, info.m_nType);
            if (info.m_nType == dbMemo)
                field.Flags |= DBFIELD_MEMO;
        }
        m_pRecordset->MoveNext();
    } catch (CDaoException* e) {
        return Fail(DaoErrorText(e));
    }
    return 1;
}

int CDaoSource::CreateDatabase(const CString& strPath)
{
    try {
        if (m_pDatabase && m_pDatabase->IsOpen())
            m_pDatabase->Close();
        m_pDatabase = std::make_unique<CDaoDatabase>();
        m_pDatabase->Create(strPath, ";LANGID=0x0409;CP=1252;COUNTRY=0", 0);
        m_pRecordset = std::make_unique<CDaoRecordset>(m_pDatabase.get());
    } catch (CDaoException* e) {
        return Fail(DaoErrorText(e));
    }
    return 1;
}

int CDaoSource::TableExists(const CString& strName)
{
    if (!RequireOpen())
        return 0;
    try {
        for (short i = 0; i < m_pDatabase->GetTableDefCount(); ++i) {
            CDaoTableDefInfo info;
            m_pDatabase->GetTableDefInfo(i, info, AFX_DAO_PRIMARY_INFO);
            if (info.m_strName.CompareNoCase(strName) == 0)
                return 1;
        }
    } catch (CDaoException* e) {
        Fail(DaoErrorText(e));
    }
    return 0;
}

int CDaoSource::CreateTable(CDBTableDef& table)
{
    if (!RequireOpen())
        return 0;
    try {
        CDaoTableDef def(m_pDatabase.get());
        def.Create(table.m_strName);
        for (int i = 0; i < table.GetFieldCount(); ++i) {
            const DBTableColumnInfo& column = table.m_pFields[i];
            CDaoFieldInfo field;
            field.m_strName = column.Name;
            field.m_nType = CodeToDaoType(column.TypeCode, column.Length);
            field.m_lSize = field.m_nType == dbText ? column.Length : 0;
            field.m_lAttributes = dbFixedField | dbUpdatableField;
            if (column.Attributes & DBCOL_AUTO_INCREMENT) {
                field.m_nType = dbLong;
                field.m_lAttributes |= dbAutoIncrField;
            }
            field.m_bRequired = (column.Attributes & DBCOL_NOT_NULL) != 0;
            field.m_bAllowZeroLength = field.m_nType == dbText || field.m_nType == dbMemo;
            def.CreateField(field);
        }
        def.Append();
        def.Close();
    } catch (CDaoException* e) {
        const long code = e->m_pErrorInfo ? e->m_pErrorInfo->m_lErrorCode : 0;
        const CString text = DaoErrorText(e);
        CString message;
        message.Format("Error creating Table '%s'. DAO Error: %ld => %s", table.m_strName.GetString(), code,
                       text.GetString());
        return Fail(message);
    }
    return 1;
}

CString CDaoSource::BuildInsertStatement(const CDBRSetRow& row)
{
    const CString table = row.GetFieldCount() > 0 && !row.m_pFields[0].Table.IsEmpty() ? row.m_pFields[0].Table
                                                                                        : row.m_strTable;
    if (table.IsEmpty()) {
        m_strMessage = "DAO INSERT ERROR: Unable to identify TABLE from row.";
        return CString();
    }
    CString columns, values;
    for (int i = 0; i < row.GetFieldCount(); ++i) {
        const DBRSetFieldInfo& field = row.m_pFields[i];
        columns += (i ? ", " : "") + BracketName(field.Name);
        values += i ? ", " : "";
        values += (field.Flags & DBFIELD_NULL) ? CString("NULL") : QuoteValue(field.Value, field.TypeCode);
    }
    return "INSERT INTO " + BracketName(table) + " (" + columns + ") VALUES (" + values + ")";
}

int CDaoSource::InsertRow(CDBRSetRow& row)
{
    if (row.GetFieldCount() == 0)
        return Fail("DAO INSERT ROW ERROR: Row is Empty.");
    if (!RequireOpen())
        return 0;
    const CString statement = BuildInsertStatement(row);
    if (statement.IsEmpty())
        return 0;
    try {
        m_pDatabase->Execute(statement, dbFailOnError);
    } catch (CDaoException* e) {
        return Fail(DaoErrorText(e));
    }
    return 1;
}

int CDaoSource::Execute(CDBQuery& query)
{
    if (!RequireOpen())
        return 0;
    try {
        m_pDatabase->Execute(query.m_strSQL, dbFailOnError);
    } catch (CDaoException* e) {
        return Fail(DaoErrorText(e));
    }
    return 1;
}
