// The bit values that the program, the library and the drivers agree on:
// capability masks of DBEngineInfo, attribute bits of columns and row values,
// option bits of queries and the fill masks of the Get...Info operations.
//
// The program tests a capability bit before it offers the feature, so a
// driver that leaves a bit clear is never asked for what the bit gates.
#pragma once

#include "base/Types.h"

// DBEngineInfo::ObjectCaps: object kinds and browser features.
enum : DWORD {
    DBCAP_DATABASES = 0x1,
    DBCAP_SCHEMAS = 0x2,
    DBCAP_TABLES = 0x4,
    DBCAP_VIEWS = 0x8,
    DBCAP_FUNCTIONS = 0x10,
    DBCAP_TYPES = 0x20,
    DBCAP_DOMAINS = 0x40,
    DBCAP_SEQUENCES = 0x80,
    DBCAP_INDEXES = 0x100,
    DBCAP_RESERVED_200 = 0x200,        // set by some drivers, gates nothing
    DBCAP_FOREIGN_KEYS = 0x400,
    DBCAP_CHECKS = 0x800,
    DBCAP_LANGUAGES = 0x1000,
    DBCAP_USERS = 0x2000,
    DBCAP_GROUPS = 0x4000,
    DBCAP_OWNERS = 0x8000,
    DBCAP_ENCODINGS = 0x10000,
    DBCAP_DUMP_OPTION = 0x20000,       // one option of the dump wizard; no driver sets it
    DBCAP_FOLDER_DATABASES = 0x40000,
    DBCAP_TRIGGERS = 0x80000,
    DBCAP_OPERATORS = 0x100000,
    DBCAP_AGGREGATES = 0x200000,
    DBCAP_QUERIES = 0x800000,
};

// DBEngineInfo::FeatureCaps: editing, browsing and transaction features.
enum : DWORD {
    DBFEAT_USER_HOSTS = 0x1,
    DBFEAT_DATABASE_PRIVILEGES = 0x2,
    DBFEAT_TABLE_PRIVILEGES = 0x4,
    DBFEAT_RESERVED_8 = 0x8,
    DBFEAT_EXTERNAL_FUNCTIONS = 0x10,
    DBFEAT_TRIGGER_PROCEDURES = 0x20,
    DBFEAT_TABLE_TYPES = 0x40,
    DBFEAT_RESERVED_80 = 0x80,         // set by some drivers, gates nothing
    DBFEAT_RESERVED_100 = 0x100,
    DBFEAT_RESERVED_200 = 0x200,
    DBFEAT_RESERVED_400 = 0x400,
    DBFEAT_RENAME_COLUMN = 0x800,
    DBFEAT_RENAME_TABLE = 0x1000,
    DBFEAT_ENCRYPTED_PASSWORDS = 0x2000,
    DBFEAT_FULLTEXT_INDEXES = 0x4000,
    DBFEAT_ROW_LIMIT = 0x8000,
    DBFEAT_ROW_OFFSET = 0x10000,
    DBFEAT_TRANSACTIONS = 0x20000,
    DBFEAT_REREADABLE_RESULTS = 0x40000,
    DBFEAT_EXTRA_TOOLS = 0x80000,
    DBFEAT_RESERVED_100000 = 0x100000, // set by some drivers, gates nothing
    DBFEAT_ADD_COLUMN = 0x200000,
};

// DBEngineInfo::NewColumnProps and ChangedColumnProps.
enum : DWORD {
    DBCOLPROP_NAME = 0x1,
    DBCOLPROP_TYPE = 0x2,
    DBCOLPROP_SIZE = 0x4,
    DBCOLPROP_DECIMALS = 0x8,
    DBCOLPROP_AUTO_INCREMENT = 0x10,
    DBCOLPROP_NOT_NULL = 0x20,
    DBCOLPROP_UNSIGNED = 0x40,
    DBCOLPROP_ZERO_FILL = 0x80,
    DBCOLPROP_BINARY = 0x100,
    DBCOLPROP_DEFAULT = 0x200,
    DBCOLPROP_CHECK = 0x400,
    DBCOLPROP_COMMENT = 0x2000,
    DBCOLPROP_CHECK_ALT = 0x4000,
    DBCOLPROP_PRIMARY_KEY = 0x8000,
    DBCOLPROP_POSITION = 0x10000,
};

// DBEngineTypeInfo::Flags: what a type of a driver's type table offers a
// column and how the driver writes its values. The table designer enables
// the Size, Decimals, Unsigned, Zerofill, Auto Increment and Binary controls
// and the value list by the first group; the drivers read the second.
enum : int {
    DBTYPE_TAKES_LENGTH = 0x2,
    DBTYPE_TAKES_DECIMALS = 0x4,
    DBTYPE_UNSIGNED = 0x8,            // may be unsigned
    DBTYPE_ZERO_FILL = 0x10,          // may be zero-filled
    DBTYPE_NOT_NULL = 0x20,           // may be declared NOT NULL (never on a DBF field)
    DBTYPE_AUTO_INCREMENT = 0x40,     // may draw its values from a counter
    DBTYPE_KEY = 0x80,                // may be part of the primary key (never on a DBF field)
    DBTYPE_BINARY_OPTION = 0x100,     // may be declared BINARY
    DBTYPE_VALUE_LIST = 0x200,        // takes a list of values: an enumeration or a set

    DBTYPE_NUMERIC = 0x400,           // an empty value is written as NULL
    DBTYPE_BINARY = 0x800,            // a binary large object
    DBTYPE_LONG_TEXT = 0x1000,        // a memo
    DBTYPE_DATE = 0x2000,
    DBTYPE_TIME = 0x4000,             // a time of day (MySQL)
    DBTYPE_DATE_TIME = 0x8000,        // a date and time (MySQL); gives DBCOL_DATE_TIME
    DBTYPE_INTEGER = 0x10000,         // a whole number (MySQL's year among them)
    DBTYPE_BOOLEAN = 0x20000,         // true or false (PostgreSQL)
    DBTYPE_QUOTED = 0x400000,         // values are written between single quotes
};

// DBTableColumnInfo::Attributes.
enum : int {
    DBCOL_NOT_NULL = 0x1,
    DBCOL_AUTO_INCREMENT = 0x2,
    DBCOL_BINARY = 0x10,
    DBCOL_NUMERIC = 0x20,
    DBCOL_DATE = 0x40,
    DBCOL_PRIMARY_KEY = 0x80,
    DBCOL_BLOB = 0x100,
    DBCOL_MEMO = 0x200,
    DBCOL_DESCRIBED = 0x800,           // set on every column the PostgreSQL driver describes
    DBCOL_DATE_TIME = 0x1000,          // a date and time: the type table's DBTYPE_DATE_TIME
    DBCOL_TYPE_FLAG_8000 = DBCOL_DATE_TIME,  // the older name of DBCOL_DATE_TIME
};

// DBRSetFieldInfo::Flags and DBRSetRowInfo::Flags.
enum : int {
    DBFIELD_AUTO_NUMBER = 0x2,
    DBFIELD_NUMERIC = 0x20,
    DBFIELD_DATE = 0x40,
    DBFIELD_PRIMARY_KEY = 0x80,
    DBFIELD_BINARY = 0x100,
    DBFIELD_MEMO = 0x200,
    DBFIELD_NULL = 0x400,
};

// CDBQuery::m_nOptions.
enum : int {
    DBQUERY_STORE_RESULT = 0x1,        // Query reads the whole result (or fails) before it returns
    DBQUERY_LOAD_TABLE = 0x2,          // the cursor reads the table definition after opening
    DBQUERY_CURRENT_DATABASE = 0x4,    // do not switch to the query's database first
    DBQUERY_CONVERT_DATES = 0x10,      // the cursor shows dates in the user's format
    DBQUERY_BUILD_STATEMENT = 0x20,    // the driver builds the statement from table, WHERE, ORDER BY, limit, offset
};

// GetServerInfo: what to fill in a CDBServer.
enum : unsigned {
    DBSERVER_FILL_VERSION = 0x1,  // version and the database and user counts
    DBSERVER_FILL_DATABASES = 0x2,
    DBSERVER_FILL_USERS = 0x4,
    DBSERVER_FILL_GROUPS = 0x8,
    DBSERVER_FILL_INFO = 0x10,
    DBSERVER_FILL_ENGINE_TYPES = 0x20,
    DBSERVER_FILL_TOOLS = 0x40,
    DBSERVER_FILL_MONITORS = 0x80,
};

// GetDatabaseInfo: which parts of a CDBDatabase to fill.
enum : unsigned {
    DBDATABASE_FILL_ATTRIBUTES = 0x1,
    DBDATABASE_FILL_SEQUENCES = 0x2,
    DBDATABASE_FILL_FUNCTIONS = 0x4,
    DBDATABASE_FILL_TYPES = 0x8,
    DBDATABASE_FILL_VIEWS = 0x10,
    DBDATABASE_FILL_LANGUAGES = 0x20,
    DBDATABASE_FILL_TABLES = 0x40,
    DBDATABASE_FILL_SCHEMAS = 0x80,
    DBDATABASE_FILL_DOMAINS = 0x100,
    DBDATABASE_FILL_OPERATORS = 0x200,
    DBDATABASE_FILL_AGGREGATES = 0x400,
    DBDATABASE_FILL_ALL_FUNCTIONS = 0x8000,  // passed on to the function listing
};

// GetTable: what to fill in a CDBTableDef.
enum : unsigned {
    DBTABLE_FILL_ROW_COUNT = 0x1,  // exact row count; without 0x2 also the column names
    DBTABLE_FILL_COLUMNS = 0x2,
    DBTABLE_FILL_INDEXES = 0x4,
    DBTABLE_FILL_CHECKS = 0x8,
    DBTABLE_FILL_FOREIGN_KEYS = 0x10,
    DBTABLE_FILL_TRIGGERS = 0x20,
    DBTABLE_FILL_VIEW = 0x40,      // the object is a view: its column names only
};

// Flags of tables, databases and other records.
enum : int {
    DBTABLE_TRANSACTIONAL = 0x10,      // CDBTableDef::m_nFlags: rows can be edited in a transaction
    DBTABLE_RESERVED_20 = 0x20,        // set beside DBTABLE_TRANSACTIONAL by the server drivers; gates nothing
    DBTABLE_SYSTEM = 0x40,             // CDBTableDef and DBTableInfo
    DBTABLE_EMPTY_ROWS = 0x80,         // DBTableInfo given to UpdateTable: delete every row
    DBDATABASE_TEMPLATE = 0x8000,      // DBDatabaseInfo and CDBDatabase
};

enum : int {
    DBFUNC_SOURCE = 0x1,
    DBFUNC_OBJECT_FILE = 0x2,
    DBFUNC_CACHABLE = 0x4,
    DBFUNC_STRICT = 0x8,
    DBFUNC_IMMUTABLE = 0x20,
    DBFUNC_STABLE = 0x40,
    DBFUNC_VOLATILE = 0x80,
};

enum : int {
    DBLANG_TRUSTED = 0x1,
    DBLANG_PROCEDURAL = 0x2,
};

enum : int {
    DBSCHEMA_SYSTEM = 0x1,
    DBSCHEMA_DEFAULT = 0x2,
    DBSCHEMA_USER = 0x4,
    DBSCHEMA_PUBLIC = 0x8,
};

enum : int {
    DBDOMAIN_NOT_NULL = 0x1,
};

enum : int {
    DBTRIGGER_INSERT = 0x1,
    DBTRIGGER_UPDATE = 0x2,
    DBTRIGGER_DELETE = 0x4,
    DBTRIGGER_BEFORE = 0x8,
    DBTRIGGER_AFTER = 0x10,
    // The trigger calls a stored function (Function names it, Arguments are
    // its arguments) rather than running a body: the trigger page sets it
    // where the engine's triggers call functions (DBFEAT_TRIGGER_PROCEDURES),
    // and the PostgreSQL driver on every trigger it lists.
    DBTRIGGER_CALLS_FUNCTION = 0x20,
    DBTRIGGER_RESERVED_20 = DBTRIGGER_CALLS_FUNCTION,  // the older name of DBTRIGGER_CALLS_FUNCTION
    // Set by the PostgreSQL driver beside the kinds above.
    DBTRIGGER_FOR_EACH_STATEMENT = 0x40,
    DBTRIGGER_TRUNCATE = 0x80,
};

// What a dump request (CDBExport::m_nOptions) asks the driver to write.
enum : int {
    DBDUMP_DATA = 0x1,             // the tables' rows
    DBDUMP_SUPPRESS_DATA = 0x2,    // no rows after all, whatever DBDUMP_DATA says
    DBDUMP_STRUCTURE = 0x4,        // the tables' CREATE statements
    DBDUMP_TRIGGERS = 0x8,
    DBDUMP_FUNCTIONS = 0x10,       // functions and aggregates
    DBDUMP_CREATE_DATABASE = 0x80,
    DBDUMP_DROP_TABLES = 0x100,    // a DROP before each CREATE
    DBDUMP_SEQUENCES = 0x400,
    DBDUMP_VIEWS = 0x800,
    DBDUMP_TYPES = 0x1000,         // types and domains
};

// DEF_PRIVILEGE::Scope: the object levels a privilege applies to.
enum : int {
    DBPRIVSCOPE_SERVER = 0x1,
    DBPRIVSCOPE_DATABASE = 0x4,
    DBPRIVSCOPE_TABLE = 0x8,
    DBPRIVSCOPE_COLUMN = 0x10,
};
