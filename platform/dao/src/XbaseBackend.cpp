// dBASE and FoxPro folders: every .dbf file of the folder is a table named
// by its file name, read and written through the DBF table engine of the
// Xbase driver.
//
// Deleted records are not rows here: reading skips them, and DELETE marks
// every live record deleted (as dBASE does; a pack removes them later).
// New tables are dBASE III or FoxPro 2 tables in the engine's default code
// page; the names of their fields are at most 10 characters, in capitals.
#include "Backend.h"

#include "DBFException.h"
#include "DBFRecordset.h"
#include "DBFTableDef.h"

#include <dirent.h>

#include <algorithm>

using namespace dao;
using namespace vossel;

namespace {

// A field of the table as the layer shows it, and the DBF field behind it.
struct XbaseField {
    FieldDef def;
    int dbfIndex = 0;
    char type = 'C';
    bool binary = false;
};

short DaoTypeOf(const DBFFieldInfo& info)
{
    switch (info.chType) {
    case 'C':
    case 'V': return dbText;
    case 'M': return dbMemo;
    case 'N':
    case 'F':
        if (info.nDecimals > 0)
            return dbDouble;
        if (info.nLength <= 4)
            return dbInteger;
        if (info.nLength <= 9)
            return dbLong;
        return dbDouble;
    case 'I':
    case '+': return dbLong;
    case 'Y': return dbCurrency;
    case 'B': return info.nLength == 8 ? dbDouble : dbLongBinary;
    case 'D':
    case 'T':
    case '@': return dbDate;
    case 'L': return dbBoolean;
    default: return dbLongBinary;
    }
}

class XbaseBackend;

class XbaseCursor : public RowCursor {
public:
    XbaseCursor(const CString& strPath, std::vector<XbaseField> fields)
        : m_fields(std::move(fields))
    {
        m_set.Open(strPath, CFile::modeRead | CFile::shareDenyNone);
        m_first = true;
    }

    bool Next(std::vector<COleVariant>& values) override
    {
        try {
            for (;;) {
                if (m_first) {
                    m_first = false;
                } else if (!m_set.IsEOF()) {
                    m_set.MoveNext();
                }
                if (m_set.IsEOF())
                    return false;
                if (m_set.IsDeleted())
                    continue;
                Read(values);
                return true;
            }
        } catch (CDBFException* e) {
            CString text = e->GetText();
            e->Delete();
            Fail(DAO_ERR_DAMAGED, "%s", text);
        }
    }

private:
    void Read(std::vector<COleVariant>& values)
    {
        CDBFTableDef& table = *m_set.GetTable();
        const BYTE* record = m_set.GetRecord();
        values.assign(m_fields.size(), COleVariant());
        for (size_t i = 0; i < m_fields.size(); ++i) {
            const XbaseField& field = m_fields[i];
            COleVariant& value = values[i];
            if ((field.type == 'N' || field.type == 'F') && IsBlank(table, record, field.dbfIndex)) {
                value.vt = VT_NULL;
                continue;
            }
            m_set.GetFieldValue(field.dbfIndex, value);
            if (value.vt == VT_EMPTY) {
                value.vt = VT_NULL;
                continue;
            }
            if (value.vt == VT_BSTR && !field.binary && (field.def.type == dbText || field.def.type == dbMemo)) {
                CString what;
                what.Format("field %s of record %ld", field.def.name, m_set.GetCurrentRecord() + 1);
                value = COleVariant(table.GetCodePage().ToUtf8(value.bstrVal, int(SysStringByteLen(value.bstrVal)),
                                                               what));
            } else if (field.def.type == dbInteger && value.vt == VT_R8) {
                value = COleVariant(short(value.dblVal));
            } else if (field.def.type == dbLong && value.vt == VT_R8) {
                value = COleVariant(LONG(value.dblVal));
            }
        }
    }

    static bool IsBlank(const CDBFTableDef& table, const BYTE* record, int nField)
    {
        const BYTE* p = table.GetCodec().FieldBytes(record, nField);
        const int n = table.GetFieldDescriptor(nField).Length();
        for (int i = 0; i < n; ++i)
            if (p[i] != ' ' && p[i] != 0)
                return false;
        return true;
    }

    CDBFRecordset m_set;
    std::vector<XbaseField> m_fields;
    bool m_first = true;
};

class XbaseBackend : public TableFolderBackend {
public:
    XbaseBackend(const CString& strFolder, bool bFoxPro, bool bReadOnly)
        : TableFolderBackend(strFolder, "dbf", bFoxPro ? "FoxPro" : "dBASE", bReadOnly), m_foxPro(bFoxPro)
    {
    }
    CString Connect() const override { return m_foxPro ? "FoxPro 2.6;" : "dBASE 5.0;"; }
    bool IsWritable() const override { return true; }

    TableSchema ReadTable(const CString& strName) override
    {
        // The table being filled row by row is described by its writer.
        if (Writing(strName))
            return SchemaOf(m_writer->path, m_writer->layout);
        CString path = PathOf(strName);
        return SchemaOf(path, ReadFields(path));
    }

    long CountRows(const TableSchema& table) override
    {
        CloseWriter();
        try {
            CDBFRecordset set;
            set.Open(PathOf(table.name), CFile::modeRead | CFile::shareDenyNone);
            long count = 0;
            for (; !set.IsEOF(); set.MoveNext())
                if (!set.IsDeleted())
                    ++count;
            return count;
        } catch (CDBFException* e) {
            Rethrow(e);
        }
    }

    std::unique_ptr<RowCursor> OpenRows(const TableSchema& table) override
    {
        CloseWriter();
        CString path = PathOf(table.name);
        std::vector<XbaseField> fields = ReadFields(path);
        try {
            return std::make_unique<XbaseCursor>(path, std::move(fields));
        } catch (CDBFException* e) {
            Rethrow(e);
        }
    }

    void CreateTable(const TableSchema& table) override
    {
        if (m_readOnly)
            Fail(DAO_ERR_READ_ONLY, "Cannot create the table %s: %s was opened read only.", table.name, Describe());
        CloseWriter();
        std::vector<DBFFieldDescriptor> descriptors;
        for (const FieldDef& field : table.fields)
            descriptors.push_back(Descriptor(table.name, field));
        CString file = table.name;
        if (Extension(file) != "dbf")
            file += ".dbf";
        if (file.Find('/') >= 0 || file.GetAt(0) == '.')
            Fail(DAO_ERR_BAD_VALUE, "The table name %s cannot be a file name in %s.", table.name, Describe());
        CString path = m_folder + "/" + file;
        CDBFTableDef dbf;
        try {
            if (!dbf.Create(path, m_foxPro ? BYTE(DBF_FOXPRO2) : BYTE(DBF_DBASE3)))
                Fail(DAO_ERR_DUPLICATE_TABLE, "The table file %s exists already.", path);
            for (const DBFFieldDescriptor& d : descriptors)
                dbf.AddField(d);
            dbf.WriteStructure();
            dbf.Close();
        } catch (CDBFException* e) {
            Rethrow(e);
        }
    }

    long InsertRow(const TableSchema& table, const std::vector<int>& fields,
                   const std::vector<COleVariant>& values) override
    {
        RequireWritable(table.name);
        // Rows come one statement at a time: the table stays open for the
        // next one until something else is done with the folder.
        if (!Writing(table.name)) {
            CloseWriter();
            auto writer = std::make_unique<Writer>();
            writer->path = PathOf(table.name);
            writer->layout = ReadFields(writer->path);
            try {
                writer->set.Open(writer->path, CFile::modeReadWrite | CFile::shareDenyWrite);
            } catch (CDBFException* e) {
                Rethrow(e);
            }
            m_writer = std::move(writer);
        }
        CDBFRecordset& set = m_writer->set;
        const std::vector<XbaseField>& layout = m_writer->layout;
        try {
            CDBFTableDef& dbf = *set.GetTable();
            // Every value is converted before the record is started, so a
            // value that does not fit leaves the file as it was.
            std::vector<COleVariant> stored(values.size());
            for (size_t i = 0; i < values.size(); ++i)
                stored[i] = ForFile(dbf, layout[size_t(fields[i])], values[i]);
            set.AddNew();
            for (size_t i = 0; i < values.size(); ++i)
                if (stored[i].vt != VT_NULL)
                    set.SetFieldValue(layout[size_t(fields[i])].dbfIndex, stored[i]);
            set.Update();
            return 1;
        } catch (CDBFException* e) {
            CloseWriter();
            Rethrow(e);
        } catch (CDaoException*) {
            CloseWriter();
            throw;
        }
    }

    long DeleteAll(const TableSchema& table) override
    {
        RequireWritable(table.name);
        CloseWriter();
        try {
            CDBFRecordset set;
            set.Open(PathOf(table.name), CFile::modeReadWrite | CFile::shareDenyWrite);
            long count = 0;
            for (; !set.IsEOF(); set.MoveNext())
                if (!set.IsDeleted()) {
                    set.Delete();
                    ++count;
                }
            set.Close();
            return count;
        } catch (CDBFException* e) {
            Rethrow(e);
        }
    }

private:
    struct Writer {
        CString path;
        std::vector<XbaseField> layout;
        CDBFRecordset set;
    };


    bool Writing(const CString& strName) const
    {
        if (!m_writer)
            return false;
        CString wanted = strName;
        if (Extension(wanted) == "dbf")
            wanted = BaseName(wanted);
        return BaseName(m_writer->path).CompareNoCase(wanted) == 0;
    }
    void CloseWriter() { m_writer.reset(); }

    TableSchema SchemaOf(const CString& strPath, const std::vector<XbaseField>& fields) const
    {
        TableSchema schema;
        schema.name = BaseName(strPath);
        schema.updatable = !m_readOnly;
        for (const XbaseField& field : fields)
            schema.fields.push_back(field.def);
        return schema;
    }

    [[noreturn]] void Rethrow(CDBFException* e) const
    {
        CString text = e->GetText();
        const DWORD code = e->GetError();
        e->Delete();
        long dao = DAO_ERR_DAMAGED;
        if (code == DBF_ERR_OPEN_TABLE || code == DBF_ERR_OPEN_MEMO || code == DBF_ERR_FILE_OPERATION)
            dao = DAO_ERR_CANNOT_OPEN;
        else if (code == DBF_ERR_NUMBER_OVERFLOW || code == DBF_ERR_BAD_VALUE || code == DBF_ERR_CODE_PAGE ||
                 code == DBF_ERR_FIELD_DEFINITION)
            dao = DAO_ERR_BAD_VALUE;
        else if (code == DBF_ERR_FILE_EXISTS)
            dao = DAO_ERR_DUPLICATE_TABLE;
        AfxThrowDaoException(dao, text);
    }

    std::vector<XbaseField> ReadFields(const CString& strPath) const
    {
        std::vector<XbaseField> fields;
        try {
            CDBFTableDef dbf;
            dbf.Open(strPath, CFile::modeRead | CFile::shareDenyNone, CDBFTableDef::openStructureOnly);
            for (int i = 0; i < dbf.GetFieldCount(); ++i) {
                const DBFFieldDescriptor& d = dbf.GetFieldDescriptor(i);
                if (d.Flags() & DBF_FIELD_SYSTEM)
                    continue;  // _NullFlags and the like are no data
                DBFFieldInfo info = dbf.GetFieldInfo(i);
                XbaseField field;
                field.dbfIndex = i;
                field.type = info.chType;
                field.binary = d.IsBinary();
                field.def.name = info.strName;
                field.def.type = DaoTypeOf(info);
                field.def.size = field.def.type == dbText ? info.nLength : 0;
                field.def.attributes = dbUpdatableField | (field.def.type == dbText ? dbVariableField : dbFixedField);
                if (info.chType == '+')
                    field.def.attributes |= dbAutoIncrField;
                field.def.allowZeroLength = field.def.type == dbText || field.def.type == dbMemo;
                fields.push_back(field);
            }
            dbf.Close();
        } catch (CDBFException* e) {
            Rethrow(e);
        }
        return fields;
    }

    DBFFieldDescriptor Descriptor(const CString& strTable, const FieldDef& field) const
    {
        CString name = field.name;
        name.Trim();
        name.MakeUpper();
        for (int i = 0; i < name.GetLength(); ++i)
            if (static_cast<unsigned char>(name[i]) <= ' ' || static_cast<unsigned char>(name[i]) >= 0x7F)
                Fail(DAO_ERR_BAD_VALUE,
                     "The field name \"%s\" of the table %s may hold only letters, digits and signs of plain "
                     "ASCII in a %s table.",
                     field.name, strTable, Kind());
        if (name.IsEmpty() || name.GetLength() > 10)
            Fail(DAO_ERR_BAD_VALUE, "The field name \"%s\" of the table %s needs 1 to 10 characters in a %s table.",
                 field.name, strTable, Kind());
        char type = 'C';
        int length = 0, decimals = 0;
        switch (field.type) {
        case dbBoolean: type = 'L', length = 1; break;
        case dbByte: type = 'N', length = 3; break;
        case dbInteger: type = 'N', length = 6; break;
        case dbLong: type = 'N', length = 11; break;
        case dbBigInt: type = 'N', length = 20; break;
        case dbCurrency: type = 'N', length = 20, decimals = 4; break;
        case dbSingle:
        case dbDouble:
        case dbFloat:
        case dbNumeric:
        case dbDecimal: type = 'N', length = 20, decimals = 6; break;
        case dbDate:
        case dbTime:
        case dbTimeStamp: type = 'D', length = 8; break;
        case dbMemo: type = 'M', length = 10; break;
        case dbBinary:
        case dbVarBinary:
        case dbLongBinary: type = m_foxPro ? 'G' : 'B', length = 10; break;
        case dbGUID: type = 'C', length = 38; break;
        default:
            type = 'C';
            length = field.size > 0 ? int(std::min<long>(field.size, 254)) : 50;
            break;
        }
        DBFFieldDescriptor d;
        d.SetRawName(name);
        d.SetType(type);
        d.SetLength(length, decimals);
        return d;
    }

    static COleVariant ForFile(const CDBFTableDef& dbf, const XbaseField& field, const COleVariant& value)
    {
        if (value.vt == VT_NULL || value.vt == VT_EMPTY) {
            COleVariant null;
            null.vt = VT_NULL;
            return null;
        }
        if (value.vt == VT_BSTR && !field.binary && (field.type == 'C' || field.type == 'M' || field.type == 'V')) {
            CString what;
            what.Format("The value of the field %s", field.def.name);
            return COleVariant(dbf.GetCodePage().FromUtf8(CString(value.bstrVal), what));
        }
        if ((field.type == 'N' || field.type == 'F') && value.vt == VT_BSTR) {
            COleVariant number;
            CString error;
            if (!DaoValueFromText(CString(value.bstrVal), dbDouble, number, &error))
                Fail(DAO_ERR_BAD_VALUE, "The value for the field %s does not fit: %s.", field.def.name, error);
            return number;
        }
        return value;
    }

    bool m_foxPro;
    std::unique_ptr<Writer> m_writer;
};

}  // namespace

namespace dao {

std::unique_ptr<Backend> OpenXbaseFolder(const CString& strFolder, bool bFoxPro, bool bReadOnly)
{
    return std::make_unique<XbaseBackend>(strFolder, bFoxPro, bReadOnly);
}

}  // namespace dao
