// The database-access classes: a workspace, databases, table definitions,
// recordsets and saved queries over the kinds of sources the transfer
// wizards read and write.
//
// A database is opened by a name and a connect text:
//
//     name                    connect               source
//     the .mdb file           "" or ";PWD=secret"   Microsoft Access (read only)
//     the .xls file           "Excel 8.0;"          Excel workbook, sheets as tables (read only)
//     ""                      "ODBC;DSN=x;UID=..."  any ODBC data source unixODBC knows
//     a folder                "FoxPro 2.6;"         FoxPro tables (.dbf), read and write
//     a folder                "dBASE 5.0;"          dBASE tables (.dbf), read and write
//     a folder                "Paradox 5.x;"        Paradox tables (.db), read and write
//
// Opening with an empty name and the connect text "" or "ODBC;" asks the
// chooser set with AfxDaoSetDataSourceChooser for one of the data sources
// unixODBC lists; GetConnect then answers the chosen source's connect text
// ("ODBC;DSN=name;"). GetConnect of an Access database answers ";PWD=" when
// a password was given: the password itself is not kept.
//
// Rows written one statement after another to a dBASE, FoxPro or Paradox
// table keep that table open (for writing, others may read it) until the
// database reads it, writes another table or closes.
//
// Statements (CDaoDatabase::Execute, CDaoRecordset::Open) are a small subset
// of SQL, parsed here and run against the source with bound values:
//
//     SELECT * FROM [table]        SELECT * FROM table
//     DELETE FROM [table]          DELETE * FROM table
//     INSERT INTO table (a, [b c]) VALUES (1, 'it''s', "say ""hi""", NULL)
//
// A recordset may also be opened on a bare table name. Anything else fails.
//
// Every failure is thrown as a CDaoException (a pointer: the catcher calls
// Delete()) whose error information names what went wrong and where: a
// missing or damaged file, a wrong password, an unknown table or field, a
// statement outside the subset, a write to a source that is read only here.
// A failing call leaves the object as it was, and a damaged file is never
// written to.
#pragma once

#include "dao/DaoTypes.h"

#include "base/Exception.h"
#include "base/Object.h"
#include "base/String.h"
#include "base/Variant.h"

#include <functional>
#include <memory>
#include <vector>

namespace dao {
class Backend;
class RecordsetState;
struct TableSchema;
}  // namespace dao

// -- errors ------------------------------------------------------------------------

// The error codes the layer reports in CDaoErrorInfo::m_lErrorCode.
enum DaoError : long {
    DAO_ERR_NOT_INITIALISED = 3000,     // the engine is not registered or not initialised
    DAO_ERR_DUPLICATE_TABLE = 3010,     // a table of that name exists already
    DAO_ERR_FILE_NOT_FOUND = 3024,      // no such file or folder
    DAO_ERR_READ_ONLY = 3027,           // the source, or the database as opened, cannot be written
    DAO_ERR_BAD_PASSWORD = 3031,        // the password does not open the database
    DAO_ERR_CANNOT_OPEN = 3051,         // the file exists but cannot be opened
    DAO_ERR_NO_TABLE = 3078,            // no table of that name
    DAO_ERR_BAD_VALUE = 3113,           // a value that does not fit its field
    DAO_ERR_SQL_SYNTAX = 3129,          // a statement outside the subset
    DAO_ERR_ODBC = 3146,                // the ODBC driver refused a call
    DAO_ERR_UNKNOWN_CONNECT = 3170,     // no installable source of that connect text
    DAO_ERR_ITEM_NOT_FOUND = 3265,      // no field, index, relation or query of that name or number
    DAO_ERR_DAMAGED = 3343,             // a file whose contents are not of its kind
    DAO_ERR_NOT_OPEN = 3420,            // the object is closed
    DAO_ERR_NO_CURRENT_RECORD = 3021,   // before the first or after the last row
    DAO_ERR_NO_CHOICE = 3059,           // the data source choice was cancelled
};

class CDaoException : public CException {
    DECLARE_DYNAMIC(CDaoException)
public:
    CDaoException();
    CDaoException(long lErrorCode, const CString& strDescription, const CString& strSource = "Ostrel DAO");
    ~CDaoException() override;

    // The layer keeps one error per exception.
    short GetErrorCount() const { return m_pErrorInfo ? 1 : 0; }
    // Points m_pErrorInfo at error nIndex (only 0 exists).
    void GetErrorInfo(int nIndex);

    // The description of the error.
    BOOL GetErrorMessage(LPTSTR lpszError, UINT nMaxError, PUINT pnHelpContext = NULL) const override;
    using CException::GetErrorMessage;

    CDaoErrorInfo* m_pErrorInfo = nullptr;  // owned
    SCODE m_scode = 0;
    int m_nAfxDaoError = 0;
};

// Throws a CDaoException with the code and the description.
[[noreturn]] void AfxThrowDaoException(long lErrorCode, const CString& strDescription);

// -- the engine ------------------------------------------------------------------------

// Starts and ends the engine's use by this process. Opening a database
// starts it when nobody did; AfxDaoTerm closes nothing that is open.
void AfxDaoInit();
void AfxDaoTerm();
BOOL AfxDaoIsInitialised();
// The version word the program asks for (AFX_DAO_VERSION_35 or _36).
void AfxDaoSetVersion(DWORD dwVersion);
DWORD AfxDaoGetVersion();

// The engine's registration, where the program's start-up check looks for
// it: the key HKEY_LOCAL_MACHINE "Software\Microsoft\Jet\4.0\Engines" with
// the values "Version" (the text GetVersion answers), "Layer" (the path of
// the library) and "Sources" (the connect texts it understands). Register
// answers the registry's status (ERROR_SUCCESS when written).
LONG AfxDaoRegisterEngine(LPCTSTR lpszLibraryPath);
LONG AfxDaoUnregisterEngine();
// The version text of the registered engine; empty when none is registered.
CString AfxDaoRegisteredVersion();
// The version text this library registers.
CString AfxDaoLayerVersion();
// The path of the loaded library (for the registration tool).
CString AfxDaoLibraryPath();

// -- ODBC data sources -----------------------------------------------------------------------

struct CDaoDataSource {
    CString m_strName;
    CString m_strDescription;  // the driver's description
};
// The data sources unixODBC knows (user and system), in its order.
std::vector<CDaoDataSource> AfxDaoListDataSources();
// Who picks a data source when a database is opened with an empty name and
// an empty or bare "ODBC;" connect text: answers FALSE when the choice is
// cancelled, else TRUE with the chosen source's name. Without a chooser
// such an Open fails.
using DaoDataSourceChooser = std::function<BOOL(const std::vector<CDaoDataSource>& sources, CString& strChosen)>;
void AfxDaoSetDataSourceChooser(DaoDataSourceChooser chooser);

// -- the classes ---------------------------------------------------------------------------------

class CDaoWorkspace : public CObject {
    DECLARE_DYNAMIC(CDaoWorkspace)
public:
    CDaoWorkspace();
    ~CDaoWorkspace() override;

    // A new workspace of that name for that user; the password is not kept.
    virtual void Create(LPCTSTR lpszName, LPCTSTR lpszUserName, LPCTSTR lpszPassword);
    virtual void Append();
    // The default workspace when lpszName is null or empty.
    virtual void Open(LPCTSTR lpszName = NULL);
    virtual void Close();
    BOOL IsOpen() const { return m_bOpen; }

    CString GetName() const { return m_strName; }
    CString GetUserName() const { return m_strUser; }
    // The engine's version text, as registered; throws DAO_ERR_NOT_INITIALISED
    // when no engine is registered.
    CString GetVersion() const;

    static CDaoWorkspace* GetDefault();

private:
    CString m_strName;
    CString m_strUser;
    BOOL m_bOpen = FALSE;
};

class CDaoDatabase : public CObject {
    DECLARE_DYNAMIC(CDaoDatabase)
public:
    explicit CDaoDatabase(CDaoWorkspace* pWorkspace = nullptr);
    ~CDaoDatabase() override;

    virtual void Open(LPCTSTR lpszName, BOOL bExclusive = FALSE, BOOL bReadOnly = FALSE, LPCTSTR lpszConnect = "");
    // Creates a new Microsoft Access database: refused here (no library on
    // this system writes that format); the message says which sources are
    // written.
    virtual void Create(LPCTSTR lpszName, LPCTSTR lpszLocale = dbLangGeneral, int dwOptions = 0);
    virtual void Close();
    BOOL IsOpen() const;

    BOOL CanUpdate() const;
    CString GetName() const { return m_strName; }
    CString GetConnect() const { return m_strConnect; }
    CString GetVersion() const;

    // Runs a statement of the subset; dbFailOnError is implied (a failing
    // statement always throws and changes nothing).
    void Execute(LPCTSTR lpszSQL, int nOptions = dbFailOnError);
    long GetRecordsAffected() const { return m_lRecordsAffected; }

    short GetTableDefCount();
    void GetTableDefInfo(int nIndex, CDaoTableDefInfo& info, DWORD dwInfoOptions = AFX_DAO_PRIMARY_INFO);
    void GetTableDefInfo(LPCTSTR lpszName, CDaoTableDefInfo& info, DWORD dwInfoOptions = AFX_DAO_PRIMARY_INFO);

    short GetRelationCount();
    void GetRelationInfo(int nIndex, CDaoRelationInfo& info, DWORD dwInfoOptions = AFX_DAO_PRIMARY_INFO);
    void GetRelationInfo(LPCTSTR lpszName, CDaoRelationInfo& info, DWORD dwInfoOptions = AFX_DAO_PRIMARY_INFO);

    short GetQueryDefCount();
    void GetQueryDefInfo(int nIndex, CDaoQueryDefInfo& info, DWORD dwInfoOptions = AFX_DAO_PRIMARY_INFO);
    void GetQueryDefInfo(LPCTSTR lpszName, CDaoQueryDefInfo& info, DWORD dwInfoOptions = AFX_DAO_PRIMARY_INFO);

    CDaoWorkspace* m_pWorkspace;

    // For the classes of this layer.
    dao::Backend& GetBackend() const;
    void ForgetTables();

private:
    struct Catalog;
    Catalog& Tables();
    void RequireOpen(const char* pszWhat) const;

    std::unique_ptr<dao::Backend> m_pBackend;
    std::unique_ptr<Catalog> m_pCatalog;
    CString m_strName;
    CString m_strConnect;
    BOOL m_bReadOnly = FALSE;
    long m_lRecordsAffected = 0;
};

class CDaoTableDef : public CObject {
    DECLARE_DYNAMIC(CDaoTableDef)
public:
    explicit CDaoTableDef(CDaoDatabase* pDatabase);
    ~CDaoTableDef() override;

    virtual void Open(LPCTSTR lpszName);
    // Starts a new table; fields follow with CreateField, then Append
    // writes it to the database.
    virtual void Create(LPCTSTR lpszName, long lAttributes = 0, LPCTSTR lpszSrcTable = NULL,
                        LPCTSTR lpszConnect = NULL);
    virtual void Append();
    virtual void Close();
    BOOL IsOpen() const { return m_pSchema != nullptr; }

    void CreateField(LPCTSTR lpszName, short nType, long lSize, long lAttributes = 0);
    void CreateField(CDaoFieldInfo& fieldinfo);

    CString GetName() const;
    long GetAttributes() const;
    BOOL CanUpdate() const;
    CString GetConnect() const;
    CString GetSourceTableName() const;
    long GetRecordCount();

    short GetFieldCount() const;
    void GetFieldInfo(int nIndex, CDaoFieldInfo& info, DWORD dwInfoOptions = AFX_DAO_PRIMARY_INFO) const;
    void GetFieldInfo(LPCTSTR lpszName, CDaoFieldInfo& info, DWORD dwInfoOptions = AFX_DAO_PRIMARY_INFO) const;
    short GetIndexCount() const;
    void GetIndexInfo(int nIndex, CDaoIndexInfo& info, DWORD dwInfoOptions = AFX_DAO_PRIMARY_INFO) const;
    void GetIndexInfo(LPCTSTR lpszName, CDaoIndexInfo& info, DWORD dwInfoOptions = AFX_DAO_PRIMARY_INFO) const;

    CDaoDatabase* m_pDatabase;

    const dao::TableSchema& Schema() const;

private:
    void RequireOpen(const char* pszWhat) const;

    std::unique_ptr<dao::TableSchema> m_pSchema;
    BOOL m_bNew = FALSE;  // made by Create and not appended yet
    CString m_strConnect;
    CString m_strSourceTable;
};

class CDaoQueryDef : public CObject {
    DECLARE_DYNAMIC(CDaoQueryDef)
public:
    explicit CDaoQueryDef(CDaoDatabase* pDatabase);
    ~CDaoQueryDef() override;

    virtual void Open(LPCTSTR lpszName);
    virtual void Close();
    BOOL IsOpen() const { return m_bOpen; }
    CString GetName() const { return m_info.m_strName; }
    CString GetSQL() const { return m_info.m_strSQL; }
    short GetType() const { return m_info.m_nType; }

    CDaoDatabase* m_pDatabase;

private:
    CDaoQueryDefInfo m_info;
    BOOL m_bOpen = FALSE;
};

class CDaoRecordset : public CObject {
    DECLARE_DYNAMIC(CDaoRecordset)
public:
    explicit CDaoRecordset(CDaoDatabase* pDatabase = nullptr);
    ~CDaoRecordset() override;

    // lpszSQL is "SELECT * FROM [table]" or a table name. dbReadOnly is the
    // only option with an effect (every recordset here reads).
    virtual void Open(int nOpenType = AFX_DAO_USE_DEFAULT_TYPE, LPCTSTR lpszSQL = NULL, int nOptions = 0);
    virtual void Open(CDaoTableDef* pTableDef, int nOpenType = dbOpenTable, int nOptions = 0);
    virtual void Close();
    BOOL IsOpen() const;

    BOOL IsBOF() const;
    BOOL IsEOF() const;
    void MoveFirst();
    void MoveNext();
    // The rows of the table (for a dynaset too: the sources count them).
    long GetRecordCount() const;

    CString GetName() const;
    CString GetSQL() const;

    short GetFieldCount() const;
    void GetFieldInfo(int nIndex, CDaoFieldInfo& info, DWORD dwInfoOptions = AFX_DAO_PRIMARY_INFO) const;
    void GetFieldInfo(LPCTSTR lpszName, CDaoFieldInfo& info, DWORD dwInfoOptions = AFX_DAO_PRIMARY_INFO) const;
    COleVariant GetFieldValue(int nIndex) const;
    COleVariant GetFieldValue(LPCTSTR lpszName) const;
    void GetFieldValue(int nIndex, COleVariant& value) const;
    void GetFieldValue(LPCTSTR lpszName, COleVariant& value) const;

    CDaoDatabase* m_pDatabase;

private:
    void RequireOpen(const char* pszWhat) const;
    void RequireCurrent() const;
    int FieldIndex(LPCTSTR lpszName) const;

    std::unique_ptr<dao::RecordsetState> m_pState;
};

// -- values as text ----------------------------------------------------------------------------------

// A value of a field of that type as text, the same in every locale: numbers
// with a point and no grouping ("1234.5"), dates "1899-12-30 13:45:00" (the
// time only when there is one, for dbDate), dbTime "13:45:00", booleans "1"
// and "0", currency with up to four decimals, GUIDs in braces, binary values
// as hexadecimal. NULL and empty values give an empty text.
CString DaoValueToText(const VARIANT& value, short nType);
// The text back as a value of that type (VT_NULL for an empty text, except
// for the text types). FALSE when the text is not a value of the type; the
// reason then goes to *pError.
BOOL DaoValueFromText(const CString& strText, short nType, COleVariant& value, CString* pError = nullptr);
// The name of a field type ("Text", "Long"...), "Unknown" for others.
CString DaoTypeName(short nType);
