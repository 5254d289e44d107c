// The plain records that cross the driver interface.
//
// The program, this library and every driver plug-in compile these same
// definitions, so a record filled inside a driver is read and freed by the
// program; all modules share one heap and one string class. A record has no
// behaviour: it is built empty (texts empty, numbers 0 unless a default is
// written beside the field), copied member by member and destroyed. Pointer
// members (a value's bytes, the login record's connection) are never owned by
// the record and are copied as they stand.
//
// Where a field's use is up to the drivers the name says what the drivers put
// there; fields called Reserved are carried along and read by nobody.
#pragma once

#include "base/String.h"
#include "base/Types.h"
#include "corvale/Flags.h"

class CSQLDB;

// -- servers and engines -------------------------------------------------------

// Engine type codes, as stored in the catalog and in SERVERID::Type.
enum : int {
    DBENGINE_MYSQL = 0,
    DBENGINE_POSTGRESQL = 1,
    DBENGINE_INTERBASE = 2,
    DBENGINE_MSSQL = 3,
    DBENGINE_MSACCESS = 4,
    DBENGINE_XBASE = 5,
    DBENGINE_ODBC = 6,
    DBENGINE_SYBASE = 7,
    DBENGINE_ORACLE = 8,
    DBENGINE_MSQL = 9,
    DBENGINE_SQLITE = 12,
};

// The login record of one registered server: a row of the catalog's server
// table, an entry of the application's server list, and what
// CSQLDB::SetLoginInfo hands to the driver. Reserved, Connection and State
// are never stored in the catalog; they belong to whoever keeps the record
// and travel through every copy unchanged.
struct SERVERID {
    int ServerId = 0;          // catalog key
    int Type = 0;              // engine type code (DBENGINE_...)
    CString ServerName;        // display name
    CString Database;          // default database; empty: the engine's own default
    CString Host;
    CString User;
    CString Password;
    int Port = 0;
    CString Encode;            // client encoding set after connecting; empty keeps the server's
    int Reserved = 0;
    int AutoConnect = 0;       // non-zero: connected when the program starts
    SHORT Release = 0;         // server version, major part; 0 while unknown
    SHORT Version = 0;         // minor part
    SHORT SubVersion = 0;      // release part
    CSQLDB* Connection = nullptr;  // the application's connection to this server
    int State = 0;             // the application's state word for this server
};

// A server version as three numbers.
struct DBServerVersion {
    SHORT Major = 0;
    SHORT Minor = 0;
    SHORT Release = 0;
};

// One entry of a driver's type-name table; also a column's default type.
struct DBEngineTypeInfo {
    CString TypeName;
    int TypeCode = 0;          // the entry's index in the driver's table
    int Reserved = 0;          // always 0
    int DefaultLength = 0;
    int DefaultDecimals = 0;
    int Flags = 0;             // meaning defined by each driver
};

// What a driver's engine can do and how its SQL is written. Owned by the
// driver object (GetDBEngine returns its address); callers never free it.
struct DBEngineInfo {
    DWORD ObjectCaps = 0;          // DBCAP_... bits
    DWORD FeatureCaps = 0;         // DBFEAT_... bits
    DWORD NewColumnProps = 0;      // DBCOLPROP_... bits a new column may be given
    DWORD ChangedColumnProps = 0;  // DBCOLPROP_... bits an existing column may change
    CString CommentPrefix;         // line-comment opener: "--", "#"
    CString IdentifierFormat;      // quotes one identifier: "\"%s\"", "`%s`", "%s"
    SHORT ServerMajor = 0;
    SHORT ServerMinor = 0;
    SHORT ServerRelease = 0;
    DBEngineTypeInfo DefaultColumnType;  // the type a new column gets
};

// One entry of CSQLDB::GetAvailableEngines.
struct DBSQLInfo {
    CString Name;
    int Type = 0;              // engine type code
    int DriverClass = 0;       // 1: a delivered driver, 2: an optional one
};

// One entry of a driver's privilege table (GetPrivileges).
struct DEF_PRIVILEGE {
    CString Name;              // the SQL keyword
    int Bit = 0;               // a distinct power of two
    int Scope = 0;             // object levels the privilege applies to
};

// One caption and value pair of a server description.
struct DBServerInfoItem {
    CString Caption;
    CString Value;
};

// One status counter of a server.
struct DBMonitorInfo {
    CString Name;
    int Value = 0;
    int Reserved = 0;
};

// A server tool: an entry of a server description's tool list, and the
// request handed to ExecuteTool (tool id, table and path filled in).
struct DBExtraTools {
    int ToolId = 0;
    CString Command;           // the tool's name, as offered to the user
    CString ParameterCaption;  // caption of the text the tool asks for ("Backup Path")
    CString Database;
    CString Schema;
    CString Table;
    CString Path;
    CString Description;
    CString SQL;
    int ObjectKinds = 0;       // what the tool needs: 3 a table, 11 a table and a path
};

// -- databases and their objects ------------------------------------------------

struct DBDatabaseInfo {
    CString Name;
    CString Encoding;
    CString Owner;
    CString Path;              // folder of a folder database (Xbase)
    CString Comment;
    CString SQL;
    int Flags = 0;             // DBDATABASE_TEMPLATE
};

struct DBTableInfo {
    CString Database;
    CString Schema;
    CString Name;
    CString Owner;
    int Flags = 0;             // DBTABLE_SYSTEM, DBTABLE_EMPTY_ROWS
    int RowCount = 0;
    CString TableType;         // the engine's storage type (MySQL)
};

struct DBFunctionInfo {
    CString Database;
    CString Schema;
    CString Name;
    CString ArgTypes;          // type names separated by ","
    CString ReturnType;
    CString Source;
    CString ObjectFile;
    CString LinkSymbol;
    CString Language;
    int Flags = 0;             // DBFUNC_... bits
    CString Comment;
    CString SQL;
};

struct DBSequenceInfo {
    CString Database;
    CString Schema;
    CString Owner;
    CString Name;
    // A sequence counts in 64 bits (bigint); its settings and state do too.
    long long MinValue = 0;
    long long MaxValue = 0;
    long long StartValue = 0;
    long long Increment = 0;
    long long CacheSize = 0;
    int Cycled = 0;
    long long LastValue = 0;
    CString Comment;
    CString SQL;
};

struct DBLanguageInfo {
    CString Database;
    CString Name;
    CString Handler;           // handler function
    CString Compiler;
    int Flags = 0;             // DBLANG_TRUSTED, DBLANG_PROCEDURAL
    CString SQL;
};

struct DBViewInfo {
    CString Database;
    CString Schema;
    CString Name;
    CString Comment;
    CString Owner;
    CString Definition;
    CString SQL;
};

struct DBTypeInfo {
    CString Database;
    CString Schema;
    CString Name;
    CString Default;
    CString InputFunction;
    CString OutputFunction;
    int InternalLength = 0;
    CString SQL;
};

struct DBSchemaInfo {
    CString Database;
    CString Name;
    CString Owner;
    CString SQL;
    int Flags = 0;             // DBSCHEMA_... bits
};

struct DBDomainInfo {
    CString Database;
    CString Schema;
    CString Name;
    CString BaseType;
    CString Default;
    int TypeCode = 0;          // -1 when the base type is not in the driver's table
    int Length = 0;
    int Decimals = 0;
    int Flags = 0;             // DBDOMAIN_NOT_NULL
    CString SQL;
};

struct DBOperatorInfo {
    CString Database;
    CString Namespace;
    CString Name;
    CString Comment;
};

struct DBAggregateInfo {
    CString Database;
    CString Namespace;
    CString Name;              // "name(base type)"
    CString Comment;
};

// -- tables and their parts --------------------------------------------------------

// One column of a table definition, or the description of a result column.
struct DBTableColumnInfo {
    CString Database;
    CString Schema;
    CString Table;
    CString Name;
    CString Default;           // default value expression
    CString EnumValues;        // value list of an enumeration or set column (MySQL)
    CString TypeText;          // type as shown, with its size: "varchar(50)"; "unknown"
    CString Check;             // check expression
    CString RefTable;          // table of a REFERENCES constraint on the column
    CString RefColumn;         // column of that constraint
    CString Comment;
    int Position = 0;          // 1-based ordinal in the table
    int TypeCode = 0;          // index in the driver's type table; 0 when unknown
    int Length = 0;            // length or numeric precision
    int Decimals = 0;          // numeric scale
    int Attributes = 0;        // DBCOL_... bits
    int Reserved = 0;
    int EditState = 0;         // the table designer's change marks; drivers never read it
    CString SQL;               // the statement the last column operation ran
};

struct DBTableIndexInfo {
    CString Database;
    CString Schema;
    CString Table;
    CString Name;
    int Flags = 0;
    CString SQL;
};

struct DBTableCheckInfo {
    CString Database;
    CString Schema;
    CString Table;
    CString Name;              // constraint name
    CString Expression;
    CString SQL;
};

struct DBTableTriggerInfo {
    CString Database;
    CString Schema;
    CString Table;
    CString Name;
    int Flags = 0;             // DBTRIGGER_... bits
    CString Function;
    CString Arguments;
    CString Comment;
    CString SQL;
};

struct DBTableFKeyInfo {
    CString Database;
    CString Schema;
    CString Table;
    CString Name;              // constraint name
    CString RefTable;          // the referenced table
    CString SQL;
};

// One column of an index definition.
struct DBIndexColumnInfo {
    CString Name;
    int Ascending = 0;
    int Position = 0;          // column position in the table
};

// One column pair of a foreign-key relation.
struct DBRelationColumnInfo {
    int Order = 0;
    CString PKColumn;          // column of the referenced (primary-key) table
    CString FKColumn;          // column of the referencing (foreign-key) table
};

// -- users and groups ------------------------------------------------------------------

struct DBUserInfo {
    CString Id;                // the engine's identifier of the user, as text
    CString Name;
    CString Password;
    CString ValidUntil;
    CString Host;
    CString Database;
    int Flags = 0;
    int Privileges = 0;        // bits of the engine's privilege table
    int Reserved = 0;
    CString SQL;
};

struct DBGroupInfo {
    CString Name;
    CString Members;           // user names separated by "|"
    CString SQL;
};

// One privilege grant of a user (CDBUserInfo's list), also the request of
// the first GetPrivilegeInfo.
struct DBUserPrivilegeInfo {
    int ObjectKind = 0;        // 1 global, 2 database, 4 table, 8 column
    CString Host;
    CString ObjectName;
    CString Database;
    CString Schema;
    CString Table;
    CString Column;
    CString Grantor;
    CString SQL;
    int Privileges = 0;        // bits of the engine's privilege table
    int GrantablePrivileges = 0;
};

// -- queries and rows --------------------------------------------------------------------

struct DBOrderByInfo {
    CString Table;
    CString Column;
    int Ascending = 0;         // 0 sorts descending
};

struct DBWhereInfo {
    CString Table;
    CString Column;
    CString Condition;         // operator and literal, written right after the quoted column
    int Reserved = 0;
};

// One value of a result row. The row does not own BinaryData: the driver
// that stored it keeps it alive until it fetches into the row again or frees
// the result.
struct DBRSetFieldInfo {
    CString Table;             // the MySQL driver names the value's table here
    CString Name;              // column name
    CString Value;             // as the server sent it; empty when BinaryData is set
    int TypeCode = 0;
    CString TypeName;
    int Flags = 0;             // DBFIELD_... bits
    int Reserved = 0;
    int BinaryLength = 0;
    BYTE* BinaryData = nullptr;  // unescaped bytes of a binary value, or null
};

// The one value of a row that UpdateRow changes.
struct DBRSetRowInfo {
    CString Name;              // column name
    CString Value;             // the new value text
    int TypeCode = 0;
    int Flags = 0;             // DBFIELD_... bits
    BYTE* BinaryData = nullptr;
    int BinaryLength = 0;
};

// One table of a dump request.
struct DBExportTableInfo {
    CString Schema;
    CString Table;
};

// -- bulk loading --------------------------------------------------------------------------

// The steps of a bulk load (DBBulkLoad::Step).
enum : int {
    DBBULK_BEGIN = 1,   // start loading into Schema.Table, the Columns named
    DBBULK_ROW = 2,     // one row: Values and Nulls, ColumnCount of each
    DBBULK_END = 3,     // finish; RowsLoaded is what the server took
    DBBULK_CANCEL = 4,  // abandon the load begun; no row of it stays
};

// One step of a bulk load of rows into a table (CSQLDB::BulkLoad): BEGIN,
// ROW for each row, then END, or CANCEL instead of END. The load is all or
// nothing: when END fails (a value the table refuses, a lost connection)
// none of its rows went in, and the transaction the load ran in has failed
// with it, so a caller runs each load under a savepoint of its own. Between
// BEGIN and END nothing else runs on the connection.
//
// A driver without a bulk path answers 0 to every step ("not supported"),
// and the caller inserts the rows by statements instead.
struct DBBulkLoad {
    int Step = DBBULK_BEGIN;
    CString Schema;                       // BEGIN: empty for the connection's own search order
    CString Table;                        // BEGIN
    const CString* Columns = nullptr;     // BEGIN: the names, in the order of each row's values
    int ColumnCount = 0;                  // BEGIN, ROW
    const std::string* Values = nullptr;  // ROW: ColumnCount values as text
    const char* Nulls = nullptr;          // ROW: non-zero where the value is NULL
    long RowsLoaded = 0;                  // END: the rows the load put in
};
