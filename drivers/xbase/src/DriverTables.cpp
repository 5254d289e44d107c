// Tables and columns: listing, describing, creating, changing the structure
// of, renaming and dropping DBF files in the active database's folder.
#include "Driver.h"

#include "DBFException.h"
#include "SharedOpen.h"
#include "TypeTable.h"

#include "base/CodePage.h"
#include "base/FileFind.h"
#include "base/Kernel.h"
#include "base/Path.h"

using namespace vossel;

namespace {

constexpr UINT kExclusive = CFile::modeReadWrite | CFile::shareExclusive;

// Opens a table for reading its structure, shared; read-only when the file
// may not be written.
void OpenForReading(CDBFTableDef& table, const CString& strPath, CDBFTableDef::OpenMode mode)
{
    OpenSharedOrReadOnly([&](UINT nMode) { table.Open(strPath, nMode, mode); });
}

bool HasExtension(const CString& strName)
{
    int nDot = strName.ReverseFind('.');
    return nDot > 0 && nDot < strName.GetLength() - 1;
}

} // namespace

CString CDBOBJ::TablePath(const CString& strTable) const
{
    // Only the name counts: a table is a file of the active database's
    // folder, never one elsewhere.
    CString strName = PathFileName(strTable);
    if (!HasExtension(strName))
        strName += ".DBF";
    // Messages show the path: with the separator of this system throughout,
    // whatever a list written elsewhere gave for the folder.
    CString strFolder = m_strActiveFolder;
    strFolder.Replace('\\', '/');
    return strFolder + "/" + strName;
}

void CDBOBJ::ReleaseTable(const CString& strPath)
{
    if (m_ResultSet.IsOpen() && PathCompareNoCase(NativePath(m_strResultPath), NativePath(strPath)) == 0) {
        m_ResultSet.Close();
        m_FetchedBinaries.clear();
    }
}

int CDBOBJ::GetFieldType(char chType)
{
    switch (chType) {
    case 'B': return XBTYPE_DOUBLE;
    case 'C': return XBTYPE_CHAR;
    case 'D': return XBTYPE_DATE;
    case 'F': return XBTYPE_FLOAT;
    case 'G': return XBTYPE_GENERAL;
    case 'I': return XBTYPE_INTEGER;
    case 'L': return XBTYPE_LOGICAL;
    case 'M': return XBTYPE_MEMO;
    case 'N': return XBTYPE_NUMERIC;
    case 'P': return XBTYPE_PICTURE;
    case 'T': return XBTYPE_DATETIME;
    case 'Y': return XBTYPE_CURRENCY;
    default: return XBTYPE_CHAR;
    }
}

char CDBOBJ::GetDBFType(int nTypeCode)
{
    switch (nTypeCode) {
    case XBTYPE_CHAR: return 'C';
    case XBTYPE_CURRENCY: return 'Y';
    case XBTYPE_DATE: return 'D';
    case XBTYPE_DATETIME: return 'T';
    case XBTYPE_DOUBLE: return 'B';
    case XBTYPE_FLOAT: return 'F';
    case XBTYPE_GENERAL: return 'G';
    case XBTYPE_INTEGER: return 'I';
    case XBTYPE_LOGICAL: return 'L';
    case XBTYPE_MEMO: return 'M';
    case XBTYPE_NUMERIC: return 'N';
    case XBTYPE_PICTURE: return 'P';
    default: return 'C';
    }
}

void CDBOBJ::FillColumn(DBTableColumnInfo& column, const DBFFieldInfo& info, int nPosition) const
{
    const int nTypeCode = GetFieldType(info.chType);
    column.Name = info.strName;
    column.Default.Empty();
    column.EnumValues.Empty();
    column.Check.Empty();
    column.RefTable.Empty();
    column.RefColumn.Empty();
    column.Comment.Empty();
    column.Position = nPosition;
    column.TypeCode = nTypeCode;
    column.Length = info.nLength;
    column.Decimals = info.nDecimals;
    column.Attributes = DBCOL_DESCRIBED | ColumnAttributesOfType(nTypeCode);
    column.TypeText = TypeText(nTypeCode, info.nLength, info.nDecimals);
}

int CDBOBJ::FindFieldNoCase(const CDBFTableDef& table, const CString& strName, bool bLast) const
{
    int nFound = -1;
    for (int i = 0; i < table.GetFieldCount(); ++i) {
        if (table.GetFieldInfo(i).strName.CompareNoCase(strName) == 0) {
            nFound = i;
            if (!bLast)
                break;
        }
    }
    return nFound;
}

// -- listing and describing --------------------------------------------------------------

int CDBOBJ::ListTables(CDBDatabase& database)
{
    std::vector<CString> names;
    CFileFind finder;
    BOOL bWorking = finder.FindFile(m_strActiveFolder + "/*.DBF");
    while (bWorking) {
        bWorking = finder.FindNextFile();
        if (!finder.IsDirectory() && !finder.IsDots())
            names.push_back(finder.GetFileName());
    }
    database.SetTables(int(names.size()));
    CString strUnreadable;
    for (size_t i = 0; i < names.size() && database.m_pTables; ++i) {
        DBTableInfo& info = database.m_pTables[i];
        info.Database = m_strActiveDatabase;
        info.Name = names[i];
        info.Owner.Empty();
        info.Flags = 0;
        info.RowCount = 0;
        CDBFTableDef table;
        try {
            OpenForReading(table, TablePath(names[i]), CDBFTableDef::openStructureOnly);
            info.RowCount = int(table.GetRecordCount());
        } catch (CDBFException* e) {
            CaughtException caught(e);
            // Listed all the same, so that it can be dropped or repaired;
            // what is wrong with it is told when it is opened.
            strUnreadable = e->GetText();
        }
    }
    m_strMessage = strUnreadable;
    return 1;
}

unsigned long CDBOBJ::CountRows(const char* pszPath)
{
    CDBFTableDef table;
    try {
        OpenForReading(table, pszPath, CDBFTableDef::openStructureOnly);
        return table.GetRecordCount();
    } catch (CDBFException* e) {
        return Refuse(e);
    }
}

int CDBOBJ::GetTable(CDBTableDef& table, unsigned int nFlags)
{
    if (!UseDatabase(table.m_strDatabase))
        return 0;
    CDBFTableDef file;
    try {
        OpenForReading(file, TablePath(table.m_strName), CDBFTableDef::openStructureOnly);
        table.m_nRowCount = int(file.GetRecordCount());
        table.m_strKind = file.GetFormatName();
        table.m_strComment = file.GetFormatDescription();
        table.m_nFlags = 0;
        const int nFields = file.GetFieldCount();
        if (nFlags & DBTABLE_FILL_COLUMNS) {
            table.SetFields(nFields);
            for (int i = 0; i < nFields && table.m_pFields; ++i) {
                DBTableColumnInfo& column = table.m_pFields[i];
                column.Schema = table.m_strSchema;
                FillColumn(column, file.GetFieldInfo(i), i + 1);
            }
        } else if ((nFlags & DBTABLE_FILL_ROW_COUNT) && nFields > 0) {
            table.SetFields(nFields);
            for (int i = 0; i < nFields && table.m_pFields; ++i) {
                table.m_pFields[i].Schema = table.m_strSchema;
                table.m_pFields[i].Name = file.GetFieldInfo(i).strName;
            }
        }
    } catch (CDBFException* e) {
        return Refuse(e);
    }
    m_strMessage.Empty();
    return 1;
}

int CDBOBJ::GetColumnInfo(DBTableColumnInfo& column)
{
    if (!UseDatabase(column.Database))
        return 0;
    CDBFTableDef file;
    try {
        OpenForReading(file, TablePath(column.Table), CDBFTableDef::openStructureOnly);
        int nField = FindFieldNoCase(file, column.Name, false);
        if (nField >= 0)
            FillColumn(column, file.GetFieldInfo(nField), nField + 1);
    } catch (CDBFException* e) {
        return Refuse(e);
    }
    return 1;
}

int CDBOBJ::GetColumnInfo(int nColumn, DBTableColumnInfo& column)
{
    if (!UseDatabase(column.Database))
        return 0;
    CDBFTableDef file;
    try {
        OpenForReading(file, TablePath(column.Table), CDBFTableDef::openStructureOnly);
        if (nColumn < 0 || nColumn >= file.GetFieldCount()) {
            FailFormat(DBERROR_STATEMENT, DBF_ERR_NO_SUCH_FIELD, "%s has no column %d.", PathFileName(file.GetFileName()).GetString(), nColumn + 1);
            return 0;
        }
        FillColumn(column, file.GetFieldInfo(nColumn), nColumn + 1);
    } catch (CDBFException* e) {
        return Refuse(e);
    }
    return 1;
}

// -- building field descriptors ------------------------------------------------------------

// Fills a descriptor from a column description, or refuses it with the
// reason in the message: a name that is empty, has blanks or control
// characters, or takes more than the 10 bytes a descriptor holds; a length
// the type cannot have. Types of a fixed size get it, whatever the column
// says: a field of another size would be one no program can read.
bool CDBOBJ::BuildDescriptor(const DBTableColumnInfo& column, const CTableCodePage& page, DBFFieldDescriptor& field,
                             CString& strName)
{
    strName = column.Name;
    strName.Trim();
    strName.MakeUpper();
    if (strName.IsEmpty()) {
        Refuse("A column needs a name.");
        return false;
    }
    for (int i = 0; i < strName.GetLength(); ++i) {
        if (BYTE(strName[i]) <= ' ' || strName[i] == 0x7F) {
            FailFormat(DBERROR_STATEMENT, DBF_ERR_FIELD_DEFINITION, "The column name \"%s\" may not hold blanks or control characters.",
                                strName.GetString());
            return false;
        }
    }
    CString strBytes;
    CString strError;
    if (!page.TryFromUtf8(strName, strBytes, &strError)) {
        FailFormat(DBERROR_STATEMENT, DBF_ERR_FIELD_DEFINITION, "The column name \"%s\" cannot be stored in the table's %s: %s", strName.GetString(),
                            page.Describe().GetString(), strError.GetString());
        return false;
    }
    if (strBytes.GetLength() > 10) {
        FailFormat(DBERROR_STATEMENT, DBF_ERR_FIELD_DEFINITION, "The column name \"%s\" is longer than the 10 characters a DBF table allows.",
                            strName.GetString());
        return false;
    }
    const char chType = GetDBFType(column.TypeCode);
    int nLength = column.Length;
    int nDecimals = 0;
    switch (chType) {
    case 'D':
    case 'T':
    case 'Y': nLength = 8; break;
    case 'L': nLength = 1; break;
    case 'I': nLength = 4; break;
    case 'M':
    case 'G':
    case 'P': nLength = 10; break;
    case 'B':
        nLength = 8;
        nDecimals = column.Decimals;
        break;
    case 'N':
    case 'F': nDecimals = column.Decimals; break;
    default: break;
    }
    if (chType == 'Y')
        nDecimals = 4;
    CString strProblem;
    if (chType == 'C' && (nLength < 1 || nLength > 65000))
        strProblem = "needs a length from 1 to 65000";
    else if ((chType == 'N' || chType == 'F') && (nLength < 1 || nLength > 20))
        strProblem = "needs a length from 1 to 20";
    else if ((chType == 'N' || chType == 'F') && (nDecimals < 0 || nDecimals > 15 ||
                                                  (nDecimals > 0 && nDecimals > nLength - 2)))
        strProblem = "needs fewer decimals: at most 15, and at most its length less 2";
    else if (chType == 'B' && (nDecimals < 0 || nDecimals > 18))
        strProblem = "takes at most 18 decimals";
    if (!strProblem.IsEmpty()) {
        FailFormat(DBERROR_STATEMENT, DBF_ERR_FIELD_DEFINITION, "The column %s (%s) %s.", strName.GetString(),
                            TypeText(column.TypeCode, column.Length, column.Decimals).GetString(),
                            strProblem.GetString());
        return false;
    }
    field = DBFFieldDescriptor();
    field.SetRawName(strBytes);
    field.SetType(chType);
    field.SetLength(nLength, nDecimals);
    return true;
}

// -- creating and changing tables ------------------------------------------------------------

int CDBOBJ::CreateTable(CDBTableDef& table)
{
    if (!UseDatabase(table.m_strDatabase))
        return 0;
    // The file name: the table name without folder or extension, cut to the
    // 8 characters of a DOS name, in upper case.
    CString strBase = PathFileName(table.m_strName);
    int nDot = strBase.ReverseFind('.');
    if (nDot > 0)
        strBase = strBase.Left(nDot);
    strBase = strBase.Left(FitUtf8Width(strBase, strBase.GetLength(), 8));
    strBase.Trim();
    if (strBase.IsEmpty())
        return Refuse("A table needs a name.");
    CString strFile = strBase + ".DBF";
    strFile.MakeUpper();
    CString strType = table.m_strKind;
    if (strType.IsEmpty() && table.m_nTableType > 0 && table.m_nTableType < int(std::size(kXbaseTableTypes)))
        strType = kXbaseTableTypes[table.m_nTableType];
    const BYTE nVersion = VersionOfTableType(strType);
    const CTableCodePage page(LanguageDriverOfCodePage(GetOEMCP()));
    std::vector<DBFFieldDescriptor> fields;
    for (int i = 0; i < table.GetFieldCount(); ++i) {
        DBFFieldDescriptor field;
        CString strName;
        if (!BuildDescriptor(table.m_pFields[i], page, field, strName))
            return 0;
        fields.push_back(field);
    }
    CString strPath = TablePath(strFile);
    CDBFTableDef file;
    try {
        file.Create(strPath, nVersion);
        for (const DBFFieldDescriptor& field : fields)
            file.AddField(field);
        file.WriteStructure();
        // What the file holds, back in the definition: the names as stored
        // and the lengths the types take.
        for (int i = 0; i < table.GetFieldCount() && i < file.GetFieldCount(); ++i) {
            DBFFieldInfo info = file.GetFieldInfo(i);
            table.m_pFields[i].Name = info.strName;
            table.m_pFields[i].Length = info.nLength;
        }
        file.Close();
    } catch (CDBFException* e) {
        return Refuse(e);
    }
    table.m_strName = strFile;
    m_strMessage.Empty();
    return 1;
}

int CDBOBJ::Restructure(const CString& strDatabase, const CString& strTable,
                        const std::function<bool(CDBFTableDef& file)>& change)
{
    if (!UseDatabase(strDatabase))
        return 0;
    const CString strPath = TablePath(strTable);
    ReleaseTable(strPath);
    CDBFTableDef file;
    try {
        file.Open(strPath, kExclusive);
        file.BeginRestructure();
        if (!change(file))
            return 0;
        file.WriteStructure();
        file.Close();
    } catch (CDBFException* e) {
        return Refuse(e);
    }
    m_strMessage.Empty();
    return 1;
}

int CDBOBJ::CreateColumn(CDBTableDef& table, DBTableColumnInfo& column, CString strPosition)
{
    if (column.TypeCode == XBTYPE_MEMO)
        return Refuse("Xbase Error: Adding MEMO fields to an existent table not supported");
    return Restructure(table.m_strDatabase, table.m_strName, [&](CDBFTableDef& file) {
        DBFFieldDescriptor field;
        CString strName;
        if (!BuildDescriptor(column, file.GetCodePage(), field, strName))
            return false;
        int nIndex = file.GetFieldCount();
        if (strPosition.CompareNoCase("FIRST") == 0) {
            nIndex = 0;
        } else if (!strPosition.IsEmpty()) {
            int nAfter = FindFieldNoCase(file, strPosition, true);
            if (nAfter >= 0)
                nIndex = nAfter + 1;
        }
        file.InsertField(nIndex, field);
        return true;
    });
}

int CDBOBJ::UpdateColumn(CDBTableDef& table, const char* pszColumn, DBTableColumnInfo& newColumn,
                         CString strPosition)
{
    return Restructure(table.m_strDatabase, table.m_strName, [&](CDBFTableDef& file) {
        int nField = FindFieldNoCase(file, pszColumn, false);
        if (nField < 0)
            return true;
        DBFFieldDescriptor field;
        CString strName;
        if (!BuildDescriptor(newColumn, file.GetCodePage(), field, strName))
            return false;
        // A field that keeps its type keeps how its bytes are to be
        // taken: stored without conversion, or nullable.
        const DBFFieldDescriptor& old = file.GetFieldDescriptor(nField);
        if (old.Type() == field.Type())
            field.SetFlags(BYTE(old.Flags() & (DBF_FIELD_BINARY | DBF_FIELD_NULLABLE)));
        file.ChangeField(nField, field);
        if (strPosition.CompareNoCase("FIRST") == 0) {
            file.MoveField(nField, 0);
        } else if (!strPosition.IsEmpty()) {
            int nAfter = -1;
            for (int i = 0; i < file.GetFieldCount(); ++i)
                if (i != nField && file.GetFieldInfo(i).strName.CompareNoCase(strPosition) == 0)
                    nAfter = i;
            if (nAfter >= 0)
                file.MoveField(nField, nAfter > nField ? nAfter : nAfter + 1);
        }
        return true;
    });
}

int CDBOBJ::DropColumn(DBTableColumnInfo& column)
{
    return Restructure(column.Database, column.Table, [&](CDBFTableDef& file) {
        bool bDropped = false;
        for (int i = file.GetFieldCount() - 1; i >= 0; --i) {
            if (file.GetFieldInfo(i).strName.CompareNoCase(column.Name) == 0) {
                file.DropField(i);
                bDropped = true;
            }
        }
        if (bDropped && file.GetFieldCount() == 0) {
            FailFormat(DBERROR_STATEMENT, 0, "%s cannot lose its last column; drop the table instead.",
                                PathFileName(file.GetFileName()).GetString());
            return false;
        }
        return true;
    });
}

// -- renaming and dropping -------------------------------------------------------------------

int CDBOBJ::DropTable(DBTableInfo& table)
{
    if (!UseDatabase(table.Database))
        return 0;
    const CString strPath = TablePath(table.Name);
    ReleaseTable(strPath);
    {
        // Another window of this program with the table open keeps it: on
        // Windows the file system would refuse to delete it.
        CFile probe;
        CFileException error;
        if (!probe.Open(strPath, kExclusive, &error) && error.m_cause == CFileException::sharingViolation) {
            FailFormat(DBERROR_FILE, DBF_ERR_FILE_OPERATION, "The table %s is in use and cannot be dropped.", PathFileName(strPath).GetString());
            return 0;
        }
    }
    CString strMemoPath;
    CString strOpenError;
    {
        CDBFTableDef file;
        try {
            file.Open(strPath, kExclusive, CDBFTableDef::openStructureOnly);
            strMemoPath = file.GetMemoFileName();
        } catch (CDBFException* e) {
            CaughtException caught(e);
            strOpenError = e->GetText();
        }
    }
    auto fail = [&](const CString& strFile, LPCTSTR pszWhat) {
        const LONG nError = LONG(GetLastError());
        CFileException error(CFileException::OsErrorToException(nError), nError, strFile);
        FailFormat(DBERROR_FILE, DBF_ERR_FILE_OPERATION, pszWhat, PathFileName(strFile).GetString(), DBFExceptionText(&error).GetString());
        return 0;
    };
    if (!DeleteFile(strPath))
        return fail(strPath, "The table %s cannot be removed: %s");
    if (!strMemoPath.IsEmpty() && GetFileAttributes(strMemoPath) != INVALID_FILE_ATTRIBUTES &&
        !DeleteFile(strMemoPath))
        return fail(strMemoPath, "The table was removed, but its memo file %s cannot be: %s");
    m_strMessage = strOpenError;
    return 1;
}

int CDBOBJ::RenameTable(DBTableInfo& table, const char* pszNewName)
{
    if (!UseDatabase(table.Database))
        return 0;
    const CString strOldPath = TablePath(table.Name);
    CString strNewName = PathFileName(pszNewName);
    strNewName.Trim();
    if (strNewName.IsEmpty())
        return Refuse("A table needs a name.");
    // A name without extension would take the file out of the folder's
    // list of tables, which holds the .DBF files only.
    const CString strNewPath = TablePath(strNewName);
    ReleaseTable(strOldPath);
    CString strOldMemo;
    {
        CDBFTableDef file;
        try {
            OpenForReading(file, strOldPath, CDBFTableDef::openStructureOnly);
            strOldMemo = file.GetMemoFileName();
        } catch (CDBFException* e) {
            CaughtException caught(e);  // renamed all the same; its memo file, if any, is unknown
        }
    }
    if (GetFileAttributes(strOldMemo) == INVALID_FILE_ATTRIBUTES)
        strOldMemo.Empty();
    if (GetFileAttributes(strNewPath) != INVALID_FILE_ATTRIBUTES) {
        FailFormat(DBERROR_FILE, DBF_ERR_FILE_EXISTS, "A file named %s exists already.", PathFileName(strNewPath).GetString());
        return 0;
    }
    CString strNewMemo;
    if (!strOldMemo.IsEmpty()) {
        int nDot = strOldMemo.ReverseFind('.');
        strNewMemo = ReplaceExtension(strNewPath, strOldMemo.Mid(nDot + 1));
        if (GetFileAttributes(strNewMemo) != INVALID_FILE_ATTRIBUTES) {
            FailFormat(DBERROR_FILE, DBF_ERR_FILE_EXISTS, "A file named %s exists already.", PathFileName(strNewMemo).GetString());
            return 0;
        }
    }
    auto fail = [&](const CString& strFile) {
        DWORD nError = GetLastError();
        CFileException error(CFileException::OsErrorToException(LONG(nError)), LONG(nError), strFile);
        FailFormat(DBERROR_FILE, DBF_ERR_FILE_OPERATION, "%s cannot be renamed: %s", PathFileName(strFile).GetString(),
                            DBFExceptionText(&error).GetString());
        return 0;
    };
    if (!MoveFile(strOldPath, strNewPath))
        return fail(strOldPath);
    if (!strOldMemo.IsEmpty() && !MoveFile(strOldMemo, strNewMemo)) {
        int nResult = fail(strOldMemo);
        MoveFile(strNewPath, strOldPath);  // the table and its memo file keep one name
        return nResult;
    }
    m_strMessage.Empty();
    return 1;
}

int CDBOBJ::UpdateTable(CDBTableDef& oldTable, CDBTableDef& newTable)
{
    if (!UseDatabase(oldTable.m_strDatabase))
        return 0;
    if (oldTable.m_strName == newTable.m_strName)
        return 1;
    DBTableInfo info;
    info.Database = oldTable.m_strDatabase;
    info.Name = oldTable.m_strName;
    return RenameTable(info, newTable.m_strName);
}

int CDBOBJ::UpdateTable(DBTableInfo& table)
{
    if (table.Flags & DBTABLE_EMPTY_ROWS)
        return Refuse("XBase: Operation PACK not supported");
    return 1;
}
