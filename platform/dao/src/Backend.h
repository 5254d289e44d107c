// The one interface every kind of source answers behind the classes: the
// list of tables, a table's fields and indexes, its rows, the relations and
// saved queries, and for the writable kinds new tables, new rows and
// emptied tables.
//
// Backends throw CDaoException for every failure, with a description that
// names the file or the source. Values cross this interface as variants
// matched to the DAO type of their field (the core converts the literals of
// a statement before a backend sees them); text is UTF-8.
#pragma once

#include "dao/Dao.h"

#include <memory>
#include <utility>
#include <vector>

namespace dao {

struct FieldDef {
    CString name;
    short type = dbText;
    long size = 0;
    long attributes = dbUpdatableField;
    BOOL required = FALSE;
    BOOL allowZeroLength = FALSE;
    CString defaultValue;
};

struct TableEntry {
    CString name;
    long attributes = 0;
};

struct TableSchema {
    CString name;
    long attributes = 0;
    BOOL updatable = FALSE;
    std::vector<FieldDef> fields;
    std::vector<CDaoIndexInfo> indexes;

    // The field of that name without regard to case, -1 for none.
    int FindField(const CString& strName) const;
};

class RowCursor {
public:
    virtual ~RowCursor() = default;
    // The next row, one value per field of the schema it was opened on;
    // false after the last.
    virtual bool Next(std::vector<COleVariant>& values) = 0;
};

class Backend {
public:
    virtual ~Backend() = default;

    // "the dBASE folder /data/x", for messages.
    virtual CString Describe() const = 0;
    // The connect text GetConnect answers.
    virtual CString Connect() const = 0;
    virtual bool IsWritable() const { return false; }

    virtual std::vector<TableEntry> ListTables() = 0;
    // Throws DAO_ERR_NO_TABLE when there is none of that name.
    virtual TableSchema ReadTable(const CString& strName) = 0;
    virtual long CountRows(const TableSchema& table) = 0;
    virtual std::unique_ptr<RowCursor> OpenRows(const TableSchema& table) = 0;
    virtual std::vector<CDaoRelationInfo> ListRelations() { return {}; }
    virtual std::vector<CDaoQueryDefInfo> ListQueries() { return {}; }

    // Writing; the read-only kinds refuse with DAO_ERR_READ_ONLY.
    virtual void CreateTable(const TableSchema& table);
    // One row: values[i] goes to field fields[i] of the table; the other
    // fields stay empty. Answers the rows written (1).
    virtual long InsertRow(const TableSchema& table, const std::vector<int>& fields,
                           const std::vector<COleVariant>& values);
    // Removes every row; answers how many there were.
    virtual long DeleteAll(const TableSchema& table);

    // Throws DAO_ERR_READ_ONLY: "Cannot <what>: <source> is read only...".
    [[noreturn]] void RefuseWrite(const char* pszWhat) const;
};

// The sources, by connect text. Each throws on failure.
std::unique_ptr<Backend> OpenXbaseFolder(const CString& strFolder, bool bFoxPro, bool bReadOnly);
std::unique_ptr<Backend> OpenParadoxFolder(const CString& strFolder, bool bReadOnly);
std::unique_ptr<Backend> OpenExcelFile(const CString& strPath);
std::unique_ptr<Backend> OpenAccessFile(const CString& strPath, const CString& strPassword);
std::unique_ptr<Backend> OpenOdbcSource(const CString& strConnect, bool bReadOnly);

// Shared helpers of the backends.
template <class... Args> [[noreturn]] void Fail(long lCode, const char* pszFormat, Args&&... args)
{
    CString text;
    text.Format(pszFormat, std::forward<Args>(args)...);
    AfxThrowDaoException(lCode, text);
}
// Whether the path names an existing folder / regular file.
bool IsFolder(const CString& strPath);
bool IsFile(const CString& strPath);
// The file's name without its folder and extension.
CString BaseName(const CString& strPath);
// The extension in lower case, without the dot.
CString Extension(const CString& strPath);
// The table files of a folder (those with the extension, in lower case,
// without the dot), by name without regard to case; pszKind names the
// folder's kind in the message when it cannot be read.
std::vector<CString> TableFiles(const CString& strFolder, const char* pszExtension, const char* pszKind);
// The path of the table file of that name (with or without its extension);
// throws "There is no table" naming pszWhere when there is none.
CString TableFilePath(const CString& strFolder, const char* pszExtension, const char* pszKind,
                      const CString& strName, const CString& strWhere);

// A source that is a folder of table files of one extension (dBASE, FoxPro,
// Paradox): the folder checked at opening, its tables listed and found by
// name, writes refused when it was opened read only.
class TableFolderBackend : public Backend {
public:
    // pszKind names the source in messages ("dBASE", "Paradox"...).
    TableFolderBackend(const CString& strFolder, const char* pszExtension, const char* pszKind, bool bReadOnly);

    CString Describe() const override;
    std::vector<TableEntry> ListTables() override;

protected:
    const char* Kind() const { return m_kind; }
    std::vector<CString> Files() const { return TableFiles(m_folder, m_extension, m_kind); }
    CString PathOf(const CString& strName) const
    {
        return TableFilePath(m_folder, m_extension, m_kind, strName, Describe());
    }
    void RequireWritable(const CString& strTable) const;

    CString m_folder;
    bool m_readOnly;

private:
    const char* m_extension;
    const char* m_kind;
};

}  // namespace dao
