// The stored description of one transfer between a DAO source and a server:
// the source, the server database on the other side, which tables go where
// and which steps run.
//
// A plain value holder: the DAO wizard fills it, the catalog stores it by
// Title, the DAO jobs run it. Every field is public.
#pragma once

#include "base/Array.h"
#include "base/String.h"

// Option bits of CDataDefinition::Options. Bits not listed here are kept and
// stored unchanged.
enum : int {
    DATADEF_INCLUDE_DATA = 0x0001,
    DATADEF_CREATE_DATABASE = 0x0002,
    DATADEF_CREATE_TABLES = 0x0004,
    DATADEF_EMPTY_TABLES = 0x0008,
    DATADEF_CREATE_LOG = 0x0040,
    DATADEF_INCLUDE_QUERIES = 0x0100,
    DATADEF_INCLUDE_RELATIONSHIPS = 0x0200,
    DATADEF_LOG_ERRORS = 0x2000,
    DATADEF_LOG_STATEMENTS = 0x4000,
    DATADEF_NO_AUTO_NUMBER = 0x8000,
};

inline constexpr int DATADEF_DEFAULT_OPTIONS = DATADEF_INCLUDE_DATA | DATADEF_CREATE_TABLES;

// One table of the transfer.
struct DataDefinitionTable {
    CString Source_Table;       // on the DAO side
    CString Target_Namespace;   // schema on the server side; may be empty
    CString Target_Table;       // on the server side
    int Created = 0;            // set by the jobs while they run; never stored
};

class CDataDefinition {
public:
    CDataDefinition() = default;
    CDataDefinition(const CDataDefinition& other) = default;
    CDataDefinition& operator=(const CDataDefinition& other) = default;
    virtual ~CDataDefinition();

    // Discards the tables and makes n entries with empty texts.
    void SetTableCount(int nCount);
    int GetTableCount() const { return Tables.GetSize(); }
    void FreeTables() { Tables.RemoveAll(); }

    CString Title;              // the definition's name, its key in the catalog
    int IDataId = -1;           // catalog key; -1 until stored
    int ServerId = -1;          // server imported to or exported from; -1 for none
    int Type = 0;               // kind of DAO source
    CString Datasource;         // file, folder or connection text of the source
    CString Database;           // database on the server side
    CString User;               // login of the source
    CString Password;
    CString Script;             // file of the SQL script option
    CString LogFile;
    CString Spare;              // kept in memory only, never stored
    int Options = DATADEF_DEFAULT_OPTIONS;

    CArray<DataDefinitionTable> Tables;
};
