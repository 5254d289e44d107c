// Microsoft Access databases, read through mdbtools: the tables (system
// and linked ones with their attribute bits), fields with their
// properties, indexes, the relationships kept in MSysRelationships, the
// names of the saved queries, and the rows.
//
// Numbers, currency, dates and GUIDs are taken from the row's bytes, not
// from the library's text, so no locale and no rounding comes between the
// file and the value (dates before 1900 included). Text and memos come as
// the library's UTF-8.
//
// A file is checked before the library sees it: it must begin with the
// Jet or ACE signature and be a whole number of pages, so that a damaged
// or truncated file gets a clear message instead of whatever the library
// would make of it.
#include "Backend.h"

#include <mdbtools.h>

#include <cstring>
#include <sys/stat.h>

using namespace dao;

namespace {

struct MdbCloser {
    void operator()(MdbHandle* mdb) const
    {
        if (mdb)
            mdb_close(mdb);
    }
};
using MdbPtr = std::unique_ptr<MdbHandle, MdbCloser>;

struct TableDefFree {
    void operator()(MdbTableDef* table) const
    {
        if (table)
            mdb_free_tabledef(table);
    }
};
using TablePtr = std::unique_ptr<MdbTableDef, TableDefFree>;

// Large enough for a whole memo of 65535 characters in UTF-8.
const size_t kBindSize = 65536 * 4;

void CheckFile(const CString& strPath)
{
    if (strPath.IsEmpty())
        Fail(DAO_ERR_FILE_NOT_FOUND, "No Microsoft Access database was named.");
    if (IsFolder(strPath))
        Fail(DAO_ERR_FILE_NOT_FOUND, "%s is a folder, not a Microsoft Access database.", strPath);
    FILE* file = fopen(strPath, "rb");
    if (!file) {
        if (!IsFile(strPath))
            Fail(DAO_ERR_FILE_NOT_FOUND, "The Microsoft Access database %s does not exist.", strPath);
        Fail(DAO_ERR_CANNOT_OPEN, "The Microsoft Access database %s cannot be opened: %s.", strPath,
             strerror(errno));
    }
    unsigned char header[0x20] = {};
    size_t got = fread(header, 1, sizeof header, file);
    fseek(file, 0, SEEK_END);
    long length = ftell(file);
    fclose(file);
    const bool signature = got == sizeof header && header[0] == 0 && header[1] == 1 &&
                           (memcmp(header + 4, "Standard Jet DB", 15) == 0 ||
                            memcmp(header + 4, "Standard ACE DB", 15) == 0);
    if (!signature)
        Fail(DAO_ERR_DAMAGED, "%s is not a Microsoft Access database (its first bytes are not a Jet header).",
             strPath);
    const long page = header[0x14] == 0 ? 2048 : 4096;
    if (length < page * 3 || length % page != 0)
        Fail(DAO_ERR_DAMAGED,
             "The Microsoft Access database %s is damaged or truncated: %ld bytes are no whole number of its "
             "%ld-byte pages.",
             strPath, length, page);
}

MdbPtr OpenFile(const CString& strPath)
{
    CheckFile(strPath);
    MdbPtr mdb(mdb_open(strPath, MDB_NOFLAGS));
    if (!mdb)
        Fail(DAO_ERR_DAMAGED, "The Microsoft Access database %s cannot be read: the file is damaged.", strPath);
    if (!mdb_read_catalog(mdb.get(), MDB_ANY))
        Fail(DAO_ERR_DAMAGED, "The table list of the Microsoft Access database %s cannot be read.", strPath);
    // The catalog lists itself: without MSysObjects the catalog's pages
    // were missing (a file cut short at a page boundary).
    bool catalogFound = false;
    for (unsigned i = 0; i < mdb->num_catalog && !catalogFound; ++i)
        catalogFound = strcmp(static_cast<MdbCatalogEntry*>(g_ptr_array_index(mdb->catalog, i))->object_name,
                              "MSysObjects") == 0;
    if (!catalogFound)
        Fail(DAO_ERR_DAMAGED, "The Microsoft Access database %s is damaged or truncated: its table list is missing.",
             strPath);
    mdb_set_bind_size(mdb.get(), kBindSize);
    return mdb;
}

MdbCatalogEntry* FindEntry(MdbHandle* mdb, const CString& strName, bool bTablesOnly)
{
    for (unsigned i = 0; i < mdb->num_catalog; ++i) {
        auto* entry = static_cast<MdbCatalogEntry*>(g_ptr_array_index(mdb->catalog, i));
        if (bTablesOnly && entry->object_type != MDB_TABLE && entry->object_type != MDB_LINKED_TABLE)
            continue;
        if (strName.CompareNoCase(entry->object_name) == 0)
            return entry;
    }
    return nullptr;
}

long AttributesOf(MdbCatalogEntry* entry)
{
    long attributes = 0;
    if (mdb_is_system_table(entry) || strncmp(entry->object_name, "MSys", 4) == 0)
        attributes |= dbSystemObject;
    if (entry->object_type == MDB_LINKED_TABLE)
        attributes |= dbAttachedTable;
    return attributes;
}

short DaoTypeOf(int nType)
{
    switch (nType) {
    case MDB_BOOL: return dbBoolean;
    case MDB_BYTE: return dbByte;
    case MDB_INT: return dbInteger;
    case MDB_LONGINT: return dbLong;
    case MDB_MONEY: return dbCurrency;
    case MDB_FLOAT: return dbSingle;
    case MDB_DOUBLE: return dbDouble;
    case MDB_DATETIME: return dbDate;
    case MDB_BINARY: return dbBinary;
    case MDB_TEXT: return dbText;
    case MDB_OLE: return dbLongBinary;
    case MDB_MEMO: return dbMemo;
    case MDB_REPID: return dbGUID;
    case MDB_NUMERIC: return dbDecimal;
    default: return dbLongBinary;
    }
}

CString Property(const MdbColumn* col, const char* pszKey)
{
    const char* value = mdb_col_get_prop(col, pszKey);
    return value ? CString(value) : CString();
}

bool PropertyIsTrue(const MdbColumn* col, const char* pszKey)
{
    CString value = Property(col, pszKey);
    return value == "yes" || value == "1" || value.CompareNoCase("true") == 0 || value == "-1";
}

TablePtr ReadTableDef(MdbHandle* mdb, const CString& strName, const CString& strFile)
{
    MdbCatalogEntry* entry = FindEntry(mdb, strName, true);
    if (!entry)
        Fail(DAO_ERR_NO_TABLE, "There is no table %s in the Microsoft Access database %s.", strName, strFile);
    if (entry->object_type == MDB_LINKED_TABLE)
        Fail(DAO_ERR_CANNOT_OPEN, "The table %s of %s is linked to another database, which is not read here.",
             strName, strFile);
    TablePtr table(mdb_read_table(entry));
    if (!table || !mdb_read_columns(table.get()))
        Fail(DAO_ERR_DAMAGED, "The definition of the table %s in %s cannot be read: the file is damaged.", strName,
             strFile);
    return table;
}

TableSchema SchemaOf(MdbTableDef* table, MdbCatalogEntry* entry, bool bWithIndexes)
{
    TableSchema schema;
    schema.name = table->name;
    schema.attributes = AttributesOf(entry);
    for (unsigned i = 0; i < table->num_cols; ++i) {
        auto* col = static_cast<MdbColumn*>(g_ptr_array_index(table->columns, i));
        FieldDef field;
        field.name = col->name;
        field.type = DaoTypeOf(col->col_type);
        field.size = col->col_size;
        if (field.type == dbText) {
            // The length property counts characters; the column's size
            // counts the bytes of a Jet 4 file's two-byte characters.
            field.size = table->entry->mdb->f->jet_version == MDB_VER_JET3 ? col->col_size : col->col_size / 2;
        } else if (field.type == dbMemo || field.type == dbLongBinary) {
            field.size = 0;
        }
        field.attributes = dbUpdatableField | (col->is_fixed ? dbFixedField : dbVariableField);
        if (col->is_long_auto) {
            field.attributes |= dbAutoIncrField;
            field.attributes &= ~dbUpdatableField;
        }
        field.required = PropertyIsTrue(col, "Required");
        field.allowZeroLength = PropertyIsTrue(col, "AllowZeroLength");
        field.defaultValue = Property(col, "DefaultValue");
        schema.fields.push_back(field);
    }
    if (bWithIndexes && mdb_read_indices(table)) {
        for (unsigned i = 0; i < table->num_idxs; ++i) {
            auto* idx = static_cast<MdbIndex*>(g_ptr_array_index(table->indices, i));
            CDaoIndexInfo info;
            info.m_strName = idx->name;
            info.m_bPrimary = idx->index_type == 1;
            info.m_bForeign = idx->index_type == 2;
            info.m_bUnique = info.m_bPrimary || (idx->flags & MDB_IDX_UNIQUE) != 0;
            info.m_bIgnoreNulls = (idx->flags & MDB_IDX_IGNORENULLS) != 0;
            info.m_bRequired = info.m_bPrimary || (idx->flags & MDB_IDX_REQUIRED) != 0;
            info.m_lDistinctCount = idx->num_rows;
            std::vector<CDaoIndexFieldInfo> keys;
            for (unsigned k = 0; k < idx->num_keys && k < MDB_MAX_IDX_COLS; ++k) {
                const int colNumber = idx->key_col_num[k];  // from 1
                if (colNumber < 1 || unsigned(colNumber) > table->num_cols)
                    continue;
                auto* col = static_cast<MdbColumn*>(g_ptr_array_index(table->columns, colNumber - 1));
                CDaoIndexFieldInfo key;
                key.m_strName = col->name;
                key.m_bDescending = idx->key_col_order[k] == 0;  // 1 ascending
                keys.push_back(key);
            }
            info.SetFields(std::move(keys));
            schema.indexes.push_back(info);
        }
    }
    return schema;
}

template <class T> T Raw(const unsigned char* p)
{
    T value;
    memcpy(&value, p, sizeof value);
    return value;
}

class AccessCursor : public RowCursor {
public:
    AccessCursor(const CString& strPath, const CString& strTable)
        : m_path(strPath), m_mdb(OpenFile(strPath)), m_table(ReadTableDef(m_mdb.get(), strTable, strPath))
    {
        const unsigned n = m_table->num_cols;
        m_buffers.resize(n);
        m_lengths.resize(n);
        for (unsigned i = 0; i < n; ++i) {
            m_buffers[i].assign(kBindSize, 0);
            mdb_bind_column(m_table.get(), int(i + 1), m_buffers[i].data(), &m_lengths[i]);
        }
        mdb_rewind_table(m_table.get());
    }

    bool Next(std::vector<COleVariant>& values) override
    {
        for (int& len : m_lengths)
            len = 0;
        if (!mdb_fetch_row(m_table.get())) {
            // The table's definition counts its rows; fewer rows than that
            // means data pages are missing or unreadable.
            if (m_fetched != m_table->num_rows)
                Fail(DAO_ERR_DAMAGED,
                     "The table %s of the Microsoft Access database %s is damaged or truncated: it holds %u rows, "
                     "%u of them could be read.",
                     CString(m_table->name), m_path, m_table->num_rows, m_fetched);
            return false;
        }
        ++m_fetched;
        const unsigned n = m_table->num_cols;
        values.assign(n, COleVariant());
        for (unsigned i = 0; i < n; ++i)
            values[i] = Value(static_cast<MdbColumn*>(g_ptr_array_index(m_table->columns, i)), i);
        return true;
    }

private:
    COleVariant Value(MdbColumn* col, unsigned i)
    {
        COleVariant value;
        const int type = col->col_type;
        if (type == MDB_BOOL) {
            // A yes/no column has no bytes: the row's null mask holds it.
            const char* text = m_buffers[i].data();
            value = COleVariant(short(strcmp(text, "0") != 0 && *text ? VARIANT_TRUE : VARIANT_FALSE), VT_BOOL);
            return value;
        }
        if (m_lengths[i] == 0 && col->cur_value_len == 0) {
            value.vt = VT_NULL;
            return value;
        }
        const unsigned char* raw = nullptr;
        const int start = col->cur_value_start;
        const int len = col->cur_value_len;
        if (start >= 0 && len > 0 && size_t(start) + size_t(len) <= size_t(m_mdb->fmt->pg_size))
            raw = m_mdb->pg_buf + start;
        auto rawIs = [&](int size) { return raw && len == size; };
        switch (type) {
        case MDB_BYTE:
            if (rawIs(1))
                return COleVariant(BYTE(raw[0]));
            break;
        case MDB_INT:
            if (rawIs(2))
                return COleVariant(short(Raw<int16_t>(raw)));
            break;
        case MDB_LONGINT:
            if (rawIs(4))
                return COleVariant(LONG(Raw<int32_t>(raw)));
            break;
        case MDB_MONEY:
            if (rawIs(8)) {
                CURRENCY cy;
                cy.int64 = Raw<int64_t>(raw);
                return COleVariant(COleCurrency(cy));
            }
            break;
        case MDB_FLOAT:
            if (rawIs(4))
                return COleVariant(Raw<float>(raw));
            break;
        case MDB_DOUBLE:
            if (rawIs(8))
                return COleVariant(Raw<double>(raw));
            break;
        case MDB_DATETIME:
            if (rawIs(8)) {
                value.vt = VT_DATE;
                value.date = Raw<double>(raw);
                return value;
            }
            break;
        case MDB_REPID:
            if (rawIs(16)) {
                CString guid;
                guid.Format("{%08X-%04X-%04X-%02X%02X-%02X%02X%02X%02X%02X%02X}", Raw<uint32_t>(raw),
                            unsigned(Raw<uint16_t>(raw + 4)), unsigned(Raw<uint16_t>(raw + 6)), raw[8], raw[9],
                            raw[10], raw[11], raw[12], raw[13], raw[14], raw[15]);
                return COleVariant(guid);
            }
            break;
        case MDB_OLE:
        case MDB_BINARY: {
            if (type == MDB_BINARY && raw)
                return COleVariant(raw, UINT(len));
            size_t size = 0;
            void* data = mdb_ole_read_full(m_mdb.get(), col, &size);
            if (!data) {
                value.vt = VT_NULL;
                return value;
            }
            COleVariant bytes(static_cast<const BYTE*>(data), UINT(size));
            free(data);
            return bytes;
        }
        case MDB_TEXT:
        case MDB_MEMO:
        case MDB_NUMERIC:
            return COleVariant(CString(m_buffers[i].data(), m_lengths[i]));
        default:
            break;
        }
        Fail(DAO_ERR_DAMAGED, "The value of the field %s in the table %s of %s cannot be read: the file is damaged.",
             CString(col->name), CString(m_table->name), m_path);
    }

    CString m_path;
    MdbPtr m_mdb;
    TablePtr m_table;
    std::vector<std::vector<char>> m_buffers;
    std::vector<int> m_lengths;
    unsigned m_fetched = 0;
};

class AccessBackend : public Backend {
public:
    AccessBackend(const CString& strPath, const CString& strPassword) : m_path(strPath), m_mdb(OpenFile(strPath))
    {
        // Jet 3 files keep their password where the library decodes it.
        const char* stored = m_mdb->f->db_passwd;
        if (m_mdb->f->jet_version == MDB_VER_JET3 && stored[0]) {
            CString password(stored, int(strnlen(stored, sizeof m_mdb->f->db_passwd)));
            if (password != strPassword)
                Fail(DAO_ERR_BAD_PASSWORD, "The password does not open the Microsoft Access database %s.", strPath);
        }
    }

    CString Describe() const override
    {
        CString s;
        s.Format("the Microsoft Access database %s", m_path);
        return s;
    }
    CString Connect() const override { return CString(); }

    std::vector<TableEntry> ListTables() override
    {
        std::vector<TableEntry> tables;
        for (unsigned i = 0; i < m_mdb->num_catalog; ++i) {
            auto* entry = static_cast<MdbCatalogEntry*>(g_ptr_array_index(m_mdb->catalog, i));
            if (entry->object_type == MDB_TABLE || entry->object_type == MDB_LINKED_TABLE)
                tables.push_back({entry->object_name, AttributesOf(entry)});
        }
        return tables;
    }

    TableSchema ReadTable(const CString& strName) override
    {
        TablePtr table = ReadTableDef(m_mdb.get(), strName, m_path);
        return SchemaOf(table.get(), table->entry, true);
    }

    long CountRows(const TableSchema& table) override
    {
        TablePtr def = ReadTableDef(m_mdb.get(), table.name, m_path);
        return long(def->num_rows);
    }

    std::unique_ptr<RowCursor> OpenRows(const TableSchema& table) override
    {
        return std::make_unique<AccessCursor>(m_path, table.name);
    }

    std::vector<CDaoRelationInfo> ListRelations() override
    {
        std::vector<CDaoRelationInfo> relations;
        if (!FindEntry(m_mdb.get(), "MSysRelationships", true))
            return relations;
        TableSchema schema = ReadTable("MSysRelationships");
        const int name = schema.FindField("szRelationship"), object = schema.FindField("szObject"),
                  column = schema.FindField("szColumn"), referenced = schema.FindField("szReferencedObject"),
                  referencedColumn = schema.FindField("szReferencedColumn"), bits = schema.FindField("grbit"),
                  position = schema.FindField("icolumn");
        if (name < 0 || object < 0 || column < 0 || referenced < 0 || referencedColumn < 0)
            return relations;
        struct Pair {
            int position;
            CDaoRelationFieldInfo field;
        };
        std::vector<std::vector<Pair>> pairs;
        AccessCursor cursor(m_path, "MSysRelationships");
        std::vector<COleVariant> row;
        while (cursor.Next(row)) {
            const CString relation = DaoValueToText(row[size_t(name)], dbText);
            size_t at = 0;
            while (at < relations.size() && relations[at].m_strName != relation)
                ++at;
            if (at == relations.size()) {
                CDaoRelationInfo info;
                info.m_strName = relation;
                info.m_strForeignTable = DaoValueToText(row[size_t(object)], dbText);
                info.m_strTable = DaoValueToText(row[size_t(referenced)], dbText);
                if (bits >= 0 && row[size_t(bits)].vt == VT_I4)
                    info.m_lAttributes = row[size_t(bits)].lVal;
                relations.push_back(info);
                pairs.emplace_back();
            }
            Pair pair;
            pair.position = position >= 0 && row[size_t(position)].vt == VT_I4 ? int(row[size_t(position)].lVal) : 0;
            pair.field.m_strName = DaoValueToText(row[size_t(referencedColumn)], dbText);
            pair.field.m_strForeignName = DaoValueToText(row[size_t(column)], dbText);
            pairs[at].push_back(pair);
        }
        for (size_t i = 0; i < relations.size(); ++i) {
            std::vector<CDaoRelationFieldInfo> fields(pairs[i].size());
            for (size_t k = 0; k < pairs[i].size(); ++k) {
                size_t slot = size_t(pairs[i][k].position);
                if (slot >= fields.size() || !fields[slot].m_strName.IsEmpty())
                    slot = k;
                fields[slot] = pairs[i][k].field;
            }
            relations[i].SetFields(std::move(fields));
        }
        return relations;
    }

    std::vector<CDaoQueryDefInfo> ListQueries() override
    {
        std::vector<CDaoQueryDefInfo> queries;
        for (unsigned i = 0; i < m_mdb->num_catalog; ++i) {
            auto* entry = static_cast<MdbCatalogEntry*>(g_ptr_array_index(m_mdb->catalog, i));
            if (entry->object_type != MDB_QUERY)
                continue;
            CDaoQueryDefInfo info;
            info.m_strName = entry->object_name;
            queries.push_back(info);
        }
        return queries;
    }

private:
    CString m_path;
    MdbPtr m_mdb;
};

}  // namespace

namespace dao {

std::unique_ptr<Backend> OpenAccessFile(const CString& strPath, const CString& strPassword)
{
    return std::make_unique<AccessBackend>(strPath, strPassword);
}

}  // namespace dao
