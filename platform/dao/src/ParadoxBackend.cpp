// Paradox folders, read and written through pxlib: every .db file of the
// folder is a table named by its file name. A keyed table (one whose
// first fields form its primary key, kept in the .px file beside it)
// shows that key as its primary index.
//
// pxlib keeps the primary index file only when it writes one from scratch,
// so rows are added to and deleted from unkeyed tables only: a keyed table
// is read, and a write to it is refused rather than leaving its index
// stale. New tables are unkeyed, with text in the code page 1252.
#include "Backend.h"

#include "base/CodePage.h"

#include <stdio.h>

// pxlib's header declares its functions without C linkage.
extern "C" {
#include <paradox.h>
}

#include <dirent.h>

#include <cerrno>
#include <cstdio>

#include <algorithm>
#include <mutex>
#include <unordered_set>
#include <cmath>
#include <cstring>

using namespace dao;

namespace {

// The days from 1 January of the year 1 to the Julian day number 0.
const long kSdnOfDayZero = 1721425;
const double kMillisecondsPerDay = 86400000.0;

struct PxErrors {
    CString text;
};

// A read-only stream over a table file that refuses to seek past its end.
// pxlib follows the block numbers a header gives; in a damaged file those
// lead past the end, where a plain file lets pxlib read nothing for ever.
// Through this stream the first such step fails, and so does the open.
struct GuardedFile {
    FILE* file = nullptr;
    long size = 0;
};

ssize_t GuardedRead(void* cookie, char* buffer, size_t size)
{
    return ssize_t(fread(buffer, 1, size, static_cast<GuardedFile*>(cookie)->file));
}

int GuardedSeek(void* cookie, off64_t* offset, int whence)
{
    auto* g = static_cast<GuardedFile*>(cookie);
    long target = *offset;
    if (whence == SEEK_CUR)
        target += ftell(g->file);
    else if (whence == SEEK_END)
        target += g->size;
    if (target < 0 || target > g->size || fseek(g->file, target, SEEK_SET) != 0)
        return -1;
    *offset = target;
    return 0;
}

int GuardedClose(void* cookie)
{
    auto* g = static_cast<GuardedFile*>(cookie);
    fclose(g->file);
    delete g;
    return 0;
}

FILE* OpenGuarded(const CString& strPath)
{
    FILE* file = fopen(strPath, "rb");
    if (!file)
        return nullptr;
    auto* g = new GuardedFile{file, 0};
    fseek(file, 0, SEEK_END);
    g->size = ftell(file);
    fseek(file, 0, SEEK_SET);
    cookie_io_functions_t io = {GuardedRead, nullptr, GuardedSeek, GuardedClose};
    FILE* stream = fopencookie(g, "r", io);
    if (!stream)
        GuardedClose(g);
    return stream;
}

void OnError(pxdoc_t*, int, const char* msg, void* data)
{
    auto* errors = static_cast<PxErrors*>(data);
    if (errors->text.IsEmpty())
        errors->text = msg;
}

// pxlib's memory for the documents opened here. Some of pxlib's error
// paths free a block that PX_delete then frees again; every block is kept
// in this set while it lives, and a second free of one is ignored.
struct PxMemory {
    std::mutex lock;
    std::unordered_set<void*> live;
};

PxMemory& Memory()
{
    static PxMemory memory;
    return memory;
}

void* PxAlloc(pxdoc_t*, size_t size, const char*)
{
    void* block = malloc(size ? size : 1);
    if (block) {
        std::lock_guard<std::mutex> guard(Memory().lock);
        Memory().live.insert(block);
    }
    return block;
}

void* PxRealloc(pxdoc_t*, void* block, size_t size, const char*)
{
    std::lock_guard<std::mutex> guard(Memory().lock);
    if (block && !Memory().live.count(block))
        return nullptr;
    void* moved = realloc(block, size ? size : 1);
    if (moved) {
        if (block)
            Memory().live.erase(block);
        Memory().live.insert(moved);
    }
    return moved;
}

void PxFree(pxdoc_t*, void* block)
{
    if (!block)
        return;
    std::lock_guard<std::mutex> guard(Memory().lock);
    if (Memory().live.erase(block))
        free(block);
}

// One open table file; pxlib's document, closed and freed with it.
class PxFile {
public:
    PxFile() : m_doc(PX_new3(OnError, PxAlloc, PxRealloc, PxFree, &m_errors)) {}
    ~PxFile()
    {
        if (m_doc) {
            if (m_open)
                PX_close(m_doc);
            PX_delete(m_doc);
        }
        if (m_stream)
            fclose(m_stream);
    }
    PxFile(const PxFile&) = delete;
    PxFile& operator=(const PxFile&) = delete;

    // For reading the file is opened through the guarded stream; for
    // writing, pxlib opens it itself once a guarded open has read it whole.
    void Open(const CString& strPath, bool bForWriting = false)
    {
        m_path = strPath;
        if (bForWriting) {
            PxFile check;
            check.Open(strPath);
        } else {
            m_stream = OpenGuarded(strPath);
            if (!m_stream)
                Fail(DAO_ERR_CANNOT_OPEN, "The Paradox table %s cannot be opened: %s.", strPath, strerror(errno));
        }
        const int opened = !m_doc ? -1 : bForWriting ? PX_open_file(m_doc, strPath) : PX_open_fp(m_doc, m_stream);
        if (opened < 0)
            Fail(DAO_ERR_DAMAGED, "The Paradox table %s cannot be read%s%s.", strPath,
                 m_errors.text.IsEmpty() ? "" : ": ", m_errors.text);
        m_open = true;
        PX_set_targetencoding(m_doc, "UTF-8");
        PX_set_inputencoding(m_doc, "UTF-8");
        // Memo and binary values beyond their first bytes live in the .mb file.
        const CString stem = strPath.Left(strPath.GetLength() - Extension(strPath).GetLength());
        for (const char* ext : {"mb", "MB", "Mb"})
            if (IsFile(stem + ext)) {
                PX_set_blob_file(m_doc, stem + ext);
                break;
            }
        // A header that says more than the file holds is a damaged file.
        const pxhead_t* head = m_doc->px_head;
        if (!head || head->px_numfields <= 0 || head->px_recordsize <= 0 || head->px_numrecords < 0 ||
            head->px_numrecords > head->px_theonumrecords)
            Fail(DAO_ERR_DAMAGED, "The Paradox table %s is damaged: its header does not fit its contents.", strPath);
    }
    void Close()
    {
        if (m_open)
            PX_close(m_doc);
        m_open = false;
    }
    void Create(const CString& strPath, std::vector<pxfield_t> fields, const CString& strCodePage = "1252")
    {
        m_path = strPath;
        // pxlib keeps and frees the field list: it is handed over in its own memory.
        auto* list = static_cast<pxfield_t*>(m_doc->malloc(m_doc, fields.size() * sizeof(pxfield_t), "fields"));
        std::copy(fields.begin(), fields.end(), list);
        if (PX_create_file(m_doc, list, int(fields.size()), strPath, pxfFileTypNonIndexDB) < 0)
            Fail(DAO_ERR_CANNOT_OPEN, "The Paradox table %s cannot be created%s%s.", strPath,
                 m_errors.text.IsEmpty() ? "" : ": ", m_errors.text);
        m_open = true;
        PX_set_parameter(m_doc, "codepage", strCodePage);
        PX_set_inputencoding(m_doc, "UTF-8");
        PX_set_targetencoding(m_doc, "UTF-8");
    }
    void CheckError(const char* pszWhat)
    {
        if (!m_errors.text.IsEmpty())
            Fail(DAO_ERR_DAMAGED, "%s %s: %s.", pszWhat, m_path, m_errors.text);
    }

    pxdoc_t* Doc() const { return m_doc; }
    const CString& Path() const { return m_path; }
    PxErrors& Errors() { return m_errors; }

private:
    PxErrors m_errors;
    pxdoc_t* m_doc;
    bool m_open = false;
    FILE* m_stream = nullptr;
    CString m_path;
};

short DaoTypeOf(const pxfield_t& f)
{
    switch (f.px_ftype) {
    case pxfAlpha: return dbText;
    case pxfDate: return dbDate;
    case pxfShort: return dbInteger;
    case pxfLong:
    case pxfAutoInc: return dbLong;
    case pxfCurrency: return dbCurrency;
    case pxfNumber: return dbDouble;
    case pxfLogical: return dbBoolean;
    case pxfMemoBLOb:
    case pxfFmtMemoBLOb: return dbMemo;
    case pxfTime: return dbTime;
    case pxfTimestamp: return dbDate;
    case pxfBCD: return dbDecimal;
    case pxfBytes: return dbBinary;
    default: return dbLongBinary;
    }
}

TableSchema SchemaOf(PxFile& file, const CString& strName, bool bWritable)
{
    pxdoc_t* doc = file.Doc();
    TableSchema schema;
    schema.name = strName;
    const int n = PX_get_num_fields(doc);
    pxfield_t* fields = PX_get_fields(doc);
    for (int i = 0; i < n; ++i) {
        FieldDef field;
        field.name = fields[i].px_fname ? fields[i].px_fname : "";
        field.type = DaoTypeOf(fields[i]);
        field.size = field.type == dbText ? fields[i].px_flen : 0;
        field.attributes = dbUpdatableField | (field.type == dbText ? dbVariableField : dbFixedField);
        if (fields[i].px_ftype == pxfAutoInc)
            field.attributes = dbFixedField | dbAutoIncrField;
        field.allowZeroLength = field.type == dbText || field.type == dbMemo;
        schema.fields.push_back(field);
    }
    const int keys = doc->px_head->px_primarykeyfields;
    if (keys > 0 && keys <= n) {
        CDaoIndexInfo index;
        index.m_strName = "PrimaryKey";
        index.m_bPrimary = index.m_bUnique = index.m_bRequired = TRUE;
        std::vector<CDaoIndexFieldInfo> key;
        for (int i = 0; i < keys; ++i)
            key.push_back({schema.fields[size_t(i)].name, FALSE});
        index.SetFields(std::move(key));
        schema.indexes.push_back(index);
    }
    schema.updatable = bWritable && keys == 0;
    return schema;
}

COleVariant DateOf(long nDays, double dFraction)
{
    int y = 0, m = 0, d = 0;
    PX_SdnToGregorian(nDays + kSdnOfDayZero, &y, &m, &d);
    COleVariant value;
    COleDateTime date;
    if (date.SetDate(y, m, d) != 0) {
        value.vt = VT_NULL;
        return value;
    }
    value.vt = VT_DATE;
    // Midnight plus the time of day, away from 1899-12-30 on either side.
    value.date = date.m_dt < 0 ? date.m_dt - dFraction : date.m_dt + dFraction;
    return value;
}

class ParadoxCursor : public RowCursor {
public:
    explicit ParadoxCursor(const CString& strPath) { m_file.Open(strPath); }

    bool Next(std::vector<COleVariant>& values) override
    {
        pxdoc_t* doc = m_file.Doc();
        if (m_record >= PX_get_num_records(doc))
            return false;
        pxval_t** record = PX_retrieve_record(doc, m_record);
        if (!record) {
            m_file.CheckError("A record of the Paradox table");
            Fail(DAO_ERR_DAMAGED, "Record %d of the Paradox table %s cannot be read: the file is damaged.",
                 m_record + 1, m_file.Path());
        }
        const int n = PX_get_num_fields(doc);
        pxfield_t* fields = PX_get_fields(doc);
        // pxlib flags only empty text as null; Paradox stores every null
        // as a field of zero bytes, which the record's bytes show.
        m_raw.assign(size_t(PX_get_recordsize(doc)), 0);
        const bool haveRaw = PX_get_record(doc, m_record, m_raw.data()) != nullptr;
        values.assign(size_t(n), COleVariant());
        size_t offset = 0;
        for (int i = 0; i < n; ++i) {
            const size_t length = size_t(std::max(0, fields[i].px_flen));
            const bool null = haveRaw && offset + length <= m_raw.size() &&
                              std::all_of(m_raw.begin() + long(offset), m_raw.begin() + long(offset + length),
                                          [](char ch) { return ch == 0; });
            if (null)
                values[size_t(i)].vt = VT_NULL;
            else
                values[size_t(i)] = Value(fields[i], record[i]);
            Free(fields[i], record[i]);
            offset += length;
        }
        doc->free(doc, record);
        ++m_record;
        return true;
    }

private:
    void Free(const pxfield_t& field, pxval_t* v)
    {
        if (!v)
            return;
        pxdoc_t* doc = m_file.Doc();
        if (!v->isnull && IsString(field.px_ftype) && v->value.str.val)
            doc->free(doc, v->value.str.val);
        doc->free(doc, v);
    }
    static bool IsString(int type)
    {
        switch (type) {
        case pxfShort:
        case pxfLong:
        case pxfDate:
        case pxfTime:
        case pxfLogical:
        case pxfAutoInc:
        case pxfTimestamp:
        case pxfNumber:
        case pxfCurrency: return false;
        default: return true;
        }
    }
    static COleVariant Value(const pxfield_t& field, const pxval_t* v)
    {
        COleVariant value;
        if (!v || v->isnull) {
            value.vt = VT_NULL;
            return value;
        }
        switch (field.px_ftype) {
        case pxfShort: return COleVariant(short(v->value.lval));
        case pxfLong:
        case pxfAutoInc: return COleVariant(LONG(v->value.lval));
        case pxfLogical: return COleVariant(short(v->value.lval ? VARIANT_TRUE : VARIANT_FALSE), VT_BOOL);
        case pxfNumber: return COleVariant(v->value.dval);
        case pxfCurrency: {
            CURRENCY cy;
            cy.int64 = llround(v->value.dval * 10000.0);
            return COleVariant(COleCurrency(cy));
        }
        case pxfDate: return DateOf(v->value.lval, 0);
        case pxfTime:
            value.vt = VT_DATE;
            value.date = double(v->value.lval) / kMillisecondsPerDay;
            return value;
        case pxfTimestamp: {
            const double ms = v->value.dval;
            const double days = std::floor(ms / kMillisecondsPerDay);
            // Seconds are what the other sources keep; the rest is noise.
            const double seconds = std::round((ms - days * kMillisecondsPerDay) / 1000.0);
            return DateOf(long(days), seconds / 86400.0);
        }
        case pxfAlpha:
        case pxfMemoBLOb:
        case pxfFmtMemoBLOb:
        case pxfBCD:
            return COleVariant(CString(v->value.str.val, v->value.str.len > 0 ? int(strnlen(v->value.str.val, size_t(v->value.str.len))) : 0));
        default: return COleVariant(reinterpret_cast<const BYTE*>(v->value.str.val), UINT(std::max(0, v->value.str.len)));
        }
    }

    PxFile m_file;
    int m_record = 0;
    std::vector<char> m_raw;
};

class ParadoxBackend : public TableFolderBackend {
public:
    ParadoxBackend(const CString& strFolder, bool bReadOnly)
        : TableFolderBackend(strFolder, "db", "Paradox", bReadOnly)
    {
    }
    CString Connect() const override { return "Paradox 5.x;"; }
    bool IsWritable() const override { return true; }

    TableSchema ReadTable(const CString& strName) override
    {
        // The table being filled row by row is described by its writer.
        if (Writing(strName))
            return SchemaOf(*m_writer, BaseName(m_writer->Path()), !m_readOnly);
        CString path = PathOf(strName);
        PxFile file;
        file.Open(path);
        return SchemaOf(file, BaseName(path), !m_readOnly);
    }

    long CountRows(const TableSchema& table) override
    {
        CloseWriter();
        PxFile file;
        file.Open(PathOf(table.name));
        return PX_get_num_records(file.Doc());
    }

    std::unique_ptr<RowCursor> OpenRows(const TableSchema& table) override
    {
        CloseWriter();
        return std::make_unique<ParadoxCursor>(PathOf(table.name));
    }

    void CreateTable(const TableSchema& table) override
    {
        RequireWritable(table.name);
        CString name = table.name;
        if (Extension(name) == "db")
            name = BaseName(name);
        if (name.Find('/') >= 0 || name.GetAt(0) == '.')
            Fail(DAO_ERR_BAD_VALUE, "The table name %s cannot be a file name in %s.", table.name, Describe());
        CloseWriter();
        CString path = m_folder + "/" + name + ".db";
        if (IsFile(path))
            Fail(DAO_ERR_DUPLICATE_TABLE, "The table file %s exists already.", path);
        PxFile file;
        std::vector<pxfield_t> fields;
        for (const FieldDef& field : table.fields)
            fields.push_back(FieldOf(file, table.name, field));
        file.Create(path, fields);
    }

    long InsertRow(const TableSchema& table, const std::vector<int>& fields,
                   const std::vector<COleVariant>& values) override
    {
        RequireWritable(table.name);
        // Rows come one statement at a time: the table stays open for the
        // next one until something else is done with the folder (closing
        // it writes pxlib's cached block).
        if (!Writing(table.name)) {
            CloseWriter();
            auto writer = std::make_unique<PxFile>();
            writer->Open(PathOf(table.name), true);
            RequireUnkeyed(*writer, table.name);
            m_writer = std::move(writer);
        }
        PxFile& file = *m_writer;
        pxdoc_t* doc = file.Doc();
        const int n = PX_get_num_fields(doc);
        pxfield_t* layout = PX_get_fields(doc);
        // Every value is converted before anything is written.
        const size_t count = static_cast<size_t>(n);
        std::vector<pxval_t> record(count);
        std::vector<std::string> texts(count);
        for (int i = 0; i < n; ++i) {
            record[size_t(i)].isnull = 1;
            record[size_t(i)].type = layout[i].px_ftype;
        }
        for (size_t k = 0; k < fields.size(); ++k) {
            const int i = fields[k];
            Store(layout[i], table.fields[size_t(i)].name, values[k], CodePageOf(doc), record[size_t(i)],
                  texts[size_t(i)]);
        }
        std::vector<pxval_t*> pointers(count);
        for (int i = 0; i < n; ++i)
            pointers[size_t(i)] = &record[size_t(i)];
        if (PX_insert_record(doc, pointers.data()) < 0) {
            const CString path = file.Path();
            const CString error = file.Errors().text;
            CloseWriter();
            Fail(DAO_ERR_CANNOT_OPEN, "A row cannot be added to the Paradox table %s%s%s.", path,
                 error.IsEmpty() ? "" : ": ", error);
        }
        return 1;
    }

    long DeleteAll(const TableSchema& table) override
    {
        RequireWritable(table.name);
        CloseWriter();
        const CString path = PathOf(table.name);
        std::vector<pxfield_t> fields;
        long count = 0;
        PxFile empty;
        {
            PxFile file;
            file.Open(path);
            RequireUnkeyed(file, table.name);
            count = PX_get_num_records(file.Doc());
            // pxlib's deletions leave its block counts behind; an empty copy
            // of the table, swapped in whole, leaves a clean file.
            const int n = PX_get_num_fields(file.Doc());
            pxfield_t* layout = PX_get_fields(file.Doc());
            for (int i = 0; i < n; ++i) {
                pxfield_t f = layout[i];
                f.px_fname = PX_strdup(empty.Doc(), layout[i].px_fname);
                fields.push_back(f);
            }
            CString codePage;
            codePage.Format("%d", file.Doc()->px_head->px_doscodepage);
            const CString temp = path + ".new";
            empty.Create(temp, fields, codePage);
        }
        empty.Close();
        if (rename(path + ".new", path) != 0)
            Fail(DAO_ERR_CANNOT_OPEN, "The emptied Paradox table %s cannot replace the old one: %s.", path,
                 strerror(errno));
        return count;
    }

private:
    bool Writing(const CString& strName) const
    {
        if (!m_writer)
            return false;
        CString wanted = strName;
        if (Extension(wanted) == "db")
            wanted = BaseName(wanted);
        return BaseName(m_writer->Path()).CompareNoCase(wanted) == 0;
    }
    void CloseWriter() { m_writer.reset(); }

    static UINT CodePageOf(pxdoc_t* doc)
    {
        const int page = doc->px_head->px_doscodepage;
        return page > 0 ? UINT(page) : 1252u;
    }

    static void RequireUnkeyed(PxFile& file, const CString& strTable)
    {
        if (file.Doc()->px_head->px_primarykeyfields > 0)
            Fail(DAO_ERR_READ_ONLY,
                 "Cannot change the Paradox table %s: it is keyed, and its primary index would not follow the "
                 "change.",
                 strTable);
    }

    static pxfield_t FieldOf(PxFile& file, const CString& strTable, const FieldDef& field)
    {
        if (field.name.IsEmpty() || field.name.GetLength() > 25)
            Fail(DAO_ERR_BAD_VALUE, "The field name \"%s\" of the table %s needs 1 to 25 characters in a Paradox table.",
                 field.name, strTable);
        pxfield_t f = {};
        switch (field.type) {
        case dbBoolean: f.px_ftype = pxfLogical, f.px_flen = 1; break;
        case dbByte:
        case dbInteger: f.px_ftype = pxfShort, f.px_flen = 2; break;
        case dbLong: f.px_ftype = pxfLong, f.px_flen = 4; break;
        case dbCurrency: f.px_ftype = pxfCurrency, f.px_flen = 8; break;
        case dbSingle:
        case dbDouble:
        case dbFloat:
        case dbBigInt:
        case dbNumeric:
        case dbDecimal: f.px_ftype = pxfNumber, f.px_flen = 8; break;
        case dbDate: f.px_ftype = pxfTimestamp, f.px_flen = 8; break;
        case dbTime: f.px_ftype = pxfTime, f.px_flen = 4; break;
        case dbTimeStamp: f.px_ftype = pxfTimestamp, f.px_flen = 8; break;
        case dbMemo: f.px_ftype = pxfMemoBLOb, f.px_flen = 10; break;
        case dbBinary:
        case dbVarBinary:
        case dbLongBinary: f.px_ftype = pxfBLOb, f.px_flen = 10; break;
        case dbGUID: f.px_ftype = pxfAlpha, f.px_flen = 38; break;
        default: f.px_ftype = pxfAlpha, f.px_flen = field.size > 0 ? int(std::min<long>(field.size, 255)) : 50; break;
        }
        if (f.px_ftype == pxfMemoBLOb || f.px_ftype == pxfBLOb)
            Fail(DAO_ERR_BAD_VALUE,
                 "The field %s of the table %s would be a memo or binary field, which this layer does not write "
                 "to Paradox tables.",
                 field.name, strTable);
        f.px_fname = PX_strdup(file.Doc(), field.name);
        return f;
    }

    static void Store(const pxfield_t& layout, const CString& strField, const COleVariant& value, UINT nCodePage,
                      pxval_t& v, std::string& text)
    {
        if (value.vt == VT_NULL || value.vt == VT_EMPTY)
            return;
        v.isnull = 0;
        auto number = [&](double& d) {
            COleVariant copy(value);
            if (value.vt == VT_BSTR) {
                COleVariant parsed;
                if (!DaoValueFromText(CString(value.bstrVal), dbDouble, parsed))
                    Fail(DAO_ERR_BAD_VALUE, "The field %s takes numbers; '%s' is none.", strField,
                         CString(value.bstrVal));
                copy = parsed;
            }
            if (FAILED(copy.ChangeType(VT_R8)))
                Fail(DAO_ERR_BAD_VALUE, "The field %s takes numbers; '%s' is none.", strField,
                     DaoValueToText(value, dbText));
            d = copy.dblVal;
        };
        double d = 0;
        switch (layout.px_ftype) {
        case pxfAlpha: {
            // pxlib converts the UTF-8 into the file's code page itself, and
            // writes an empty field for text the page cannot hold: that text
            // is refused here first, and measured in the page's bytes.
            CString utf8 = DaoValueToText(value, dbText), stored, error;
            if (!ConvertFromUtf8(nCodePage, utf8, utf8.GetLength(), stored, &error))
                Fail(DAO_ERR_BAD_VALUE, "The value for the field %s cannot be stored in the table's code page %u: %s",
                     strField, nCodePage, error);
            text.assign(utf8.GetString(), size_t(utf8.GetLength()));
            if (stored.GetLength() > layout.px_flen)
                Fail(DAO_ERR_BAD_VALUE, "The value for the field %s is longer than its %d characters.", strField,
                     layout.px_flen);
            v.value.str.val = text.data();
            v.value.str.len = int(text.size());
            return;
        }
        case pxfShort:
            number(d);
            if (d < -32767 || d > 32767 || d != std::floor(d))
                Fail(DAO_ERR_BAD_VALUE, "The field %s holds whole numbers from -32767 to 32767; %s does not fit.",
                     strField, DaoValueToText(value, dbDouble));
            v.value.lval = long(d);
            return;
        case pxfLong:
            number(d);
            if (d < -2147483647.0 || d > 2147483647.0 || d != std::floor(d))
                Fail(DAO_ERR_BAD_VALUE, "The field %s holds whole numbers of 32 bits; %s does not fit.", strField,
                     DaoValueToText(value, dbDouble));
            v.value.lval = long(d);
            return;
        case pxfLogical:
            if (value.vt == VT_BOOL)
                v.value.lval = value.boolVal ? 1 : 0;
            else {
                number(d);
                v.value.lval = d != 0;
            }
            return;
        case pxfNumber:
        case pxfCurrency:
            if (value.vt == VT_CY)
                d = double(value.cyVal.int64) / 10000.0;
            else
                number(d);
            v.value.dval = d;
            return;
        case pxfDate:
        case pxfTimestamp:
        case pxfTime: {
            COleVariant date(value);
            if (value.vt == VT_BSTR) {
                if (!DaoValueFromText(CString(value.bstrVal), dbDate, date))
                    Fail(DAO_ERR_BAD_VALUE, "The field %s takes dates; '%s' is none.", strField,
                         CString(value.bstrVal));
            } else if (FAILED(date.ChangeType(VT_DATE))) {
                Fail(DAO_ERR_BAD_VALUE, "The field %s takes dates.", strField);
            }
            COleDateTime when(date.date);
            const double seconds = when.GetHour() * 3600.0 + when.GetMinute() * 60.0 + when.GetSecond();
            if (layout.px_ftype == pxfTime) {
                v.value.lval = long(seconds * 1000.0);
                return;
            }
            const long days = PX_GregorianToSdn(when.GetYear(), when.GetMonth(), when.GetDay()) - kSdnOfDayZero;
            if (layout.px_ftype == pxfDate)
                v.value.lval = days;
            else
                v.value.dval = double(days) * kMillisecondsPerDay + seconds * 1000.0;
            return;
        }
        default:
            Fail(DAO_ERR_BAD_VALUE, "The field %s is of a kind this layer does not write to Paradox tables.",
                 strField);
        }
    }

    std::unique_ptr<PxFile> m_writer;
};

}  // namespace

namespace dao {

std::unique_ptr<Backend> OpenParadoxFolder(const CString& strFolder, bool bReadOnly)
{
    return std::make_unique<ParadoxBackend>(strFolder, bReadOnly);
}

}  // namespace dao
