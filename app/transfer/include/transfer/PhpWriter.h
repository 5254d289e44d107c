// The PHP pages for one database table: a search form, and either a
// results page or an edit form with its update script, plus connect.php.
//
// Rules of the generated pages:
// - They reach the database through PDO; every statement is prepared and
//   the posted values are bound, never pasted into SQL. In the query, a
//   form field is referred to as $name (the field's column name), which
//   becomes the placeholder :name.
// - Every value echoed into HTML goes through htmlspecialchars; every text
//   the writer itself puts in a page (labels, titles, names) is escaped
//   when written.
// - connect.php holds no login: it loads it from a PHP file that the
//   writer puts at CredentialsPath, which must lie outside the web folder
//   (the folder of the search page). The wizard gives the account, ideally
//   one that may only read (search pages) or only update that table.
// - A column is named "table.column", the table part schema-qualified
//   where the engine has schemas; names split at the last ".".
#pragma once

#include "base/Array.h"
#include "base/String.h"
#include "base/Types.h"

#include <cstdio>

enum : int {
    PHPCONTROL_TEXT = 0,
    PHPCONTROL_COMBOBOX = 1,
    PHPCONTROL_CHECKBOX = 2,
    PHPCONTROL_RADIOBOX = 3,
    PHPCONTROL_BUTTON = 4,
    PHPCONTROL_PASSWORD = 5,
};

enum : int {
    PHPSCRIPT_SEARCH = 0,   // search form and results page
    PHPSCRIPT_EDIT = 1,     // search form, edit form and update script
};

struct PHPFormField {
    CString Column;
    CString Label;
    CString Value;          // initial value; items "value;text|value;text" for lists
    int Control = PHPCONTROL_TEXT;
};

struct PHPResultColumn {
    CString Column;
    CString Label;
    CString Align;          // "LEFT", "RIGHT", "CENTER" or empty (left)
    int ReadOnly = 0;
};

class CPHPScriptData {
public:
    CString SearchScriptPath;
    CString PagePath;
    CString FormName = "edit_form";
    CString Title;
    CString PageName;
    CString UpdateScriptPath;
    CArray<PHPFormField> FormFields;
    CArray<PHPResultColumn> ResultColumns;
    CString Query;
    CString Password;
    CString User;
    CString Database;
    CStringArray Tables;
    CString Port;
    CString Host;
    int ScriptType = PHPSCRIPT_SEARCH;
    int HeaderAlign = 0;    // 0 CENTER, 1 LEFT, 2 RIGHT
    COLORREF HeaderBack = 0x000000;
    COLORREF HeaderFore = 0xFFFFFF;
    COLORREF ResultsBack = 0xFFFFFF;
    COLORREF ResultsFore = 0x000000;
    int EngineType = 0;     // 0 MySQL, 1 PostgreSQL
    CString CredentialsPath;   // the login file, outside the web folder
};

class CPHPScriptWriter {
public:
    CPHPScriptWriter() = default;
    CPHPScriptWriter(const CPHPScriptWriter&) = delete;
    CPHPScriptWriter& operator=(const CPHPScriptWriter&) = delete;
    ~CPHPScriptWriter();

    void SetWizardData(const CPHPScriptData* pData) { m_pData = pData; }

    // Every page in the fixed order; FALSE with GetErrorMessage when one
    // could not be written.
    BOOL Generate();

    int BeginPage(const CString& strPath, const CString& strTitle, BOOL bWriteConnect, BOOL bCheckParameters);
    void EndPage();
    void WriteSearchForm();
    void WriteResultsPage();
    void WriteFormPage();
    BOOL WriteUpdatePage();
    BOOL WriteConnectScript(const CString& strPath);
    void WriteParameterChecks();

    CString GetErrorMessage() const { return m_strError; }

    // The column's name: its text after the last ".".
    static CString ColumnName(const CString& strColumn);
    // The column's table: its text before the last ".".
    static CString TableName(const CString& strColumn);
    static CString HtmlEscape(const CString& strText);
    // A PHP single-quoted literal of the text.
    static CString PhpString(const CString& strText);

private:
    void Write(const CString& strText);
    CString QuoteName(const CString& strName) const;
    CString QualifiedTable(const CString& strTable) const;
    // The query with $name of every form field made the placeholder :name;
    // the fields it uses are appended to bound.
    CString Parameterised(const CString& strQuery, CStringArray& bound) const;
    void WriteQueryRun(const CString& strIndent);
    CString Echo(const CString& strHtml, const CString& strIndent) const;

    const CPHPScriptData* m_pData = nullptr;
    std::FILE* m_pFile = nullptr;
    CString m_strError;
    CString m_strHeaderBack, m_strHeaderFore, m_strResultsBack, m_strResultsFore, m_strHeaderAlign;
};
