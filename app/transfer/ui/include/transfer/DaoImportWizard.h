// The DAO import and export wizard: the DAO source (an Access file, an
// Excel workbook, an ODBC source or a folder of FoxPro, dBASE or Paradox
// tables), the tables, their target names and the server database with the
// script and log options, into one CDataDefinition that the caller hands
// to CDataTransfer::ImportDAO or ExportDAO after Finish.
//
// Pages in import mode: Source, Database, Tables, TableInfo, Target,
// Finish; in export mode TableInfo is left out and Target comes before
// Tables (the tables are the server database's).
#pragma once

#include "transfer/DataDefinition.h"
#include "transfer/WizardPage.h"

#include <memory>

class CTransferGrid;
class CDaoImportWizard;

// Option bits the wizard writes besides those of DataDefinition.h.
enum : int {
    DATADEF_MSSQL_SOURCE = 0x0010,
    DATADEF_SCRIPT_ONLY = 0x0020,
    DATADEF_DROP_TABLES = 0x0400,
    DATADEF_EXPORT = 0x1000,
};

class CDaoWizardPage : public CWizardPage {
public:
    using CWizardPage::CWizardPage;

protected:
    CDaoImportWizard& Wizard() const;
    CDataDefinition& Definition() const;
};

class CDaoImportSource : public CDaoWizardPage {
public:
    CDaoImportSource();
    BOOL OnSetActive() override;
    LRESULT OnWizardNext() override;

protected:
    afx_msg void OnKindChange();
    DECLARE_MESSAGE_MAP()
};

class CDaoImportDatabase : public CDaoWizardPage {
public:
    CDaoImportDatabase();
    BOOL OnSetActive() override;
    LRESULT OnWizardNext() override;

protected:
    afx_msg void OnBrowse();
    DECLARE_MESSAGE_MAP()
};

class CDaoImportTables : public CDaoWizardPage {
public:
    CDaoImportTables();
    BOOL OnSetActive() override;
    LRESULT OnWizardNext() override;

protected:
    afx_msg void OnCreateTables();
    afx_msg void OnSelectAll();
    afx_msg void OnRemoveAll();
    DECLARE_MESSAGE_MAP()

private:
    void FillFromSource();
    void FillFromServer();
};

class CDaoImportTableInfo : public CDaoWizardPage {
public:
    CDaoImportTableInfo();
    ~CDaoImportTableInfo() override;
    BOOL OnInitDialog() override;
    BOOL OnSetActive() override;
    LRESULT OnWizardNext() override;
    CTransferGrid* GetGrid() const { return m_pGrid.get(); }

protected:
    afx_msg void OnOptions();
    DECLARE_MESSAGE_MAP()

private:
    std::unique_ptr<CTransferGrid> m_pGrid;
};

class CDaoImportTarget : public CDaoWizardPage {
public:
    CDaoImportTarget();
    BOOL OnSetActive() override;
    LRESULT OnWizardNext() override;

protected:
    afx_msg void OnRadio();
    afx_msg void OnScript();
    afx_msg void OnLog();
    afx_msg void OnBrowseScript();
    afx_msg void OnBrowseLog();
    DECLARE_MESSAGE_MAP()
};

class CDaoImportFinish : public CDaoWizardPage {
public:
    CDaoImportFinish();
    BOOL OnSetActive() override;

protected:
    afx_msg void OnSave();
    DECLARE_MESSAGE_MAP()
};

class CDaoImportWizard : public CWizardSheet {
public:
    // bImport non-zero: import into the server; 0: export from it.
    CDaoImportWizard(BOOL bImport, CWnd* pParent = nullptr);
    ~CDaoImportWizard() override;
    BOOL OnInitDialog() override;

    CDataDefinition& GetDataDefinition() { return m_Definition; }
    BOOL IsImportMode() const { return m_bImport; }
    // Into the application's catalog; FALSE with the catalog's error text.
    BOOL SaveDefinition();

    CDaoImportSource m_Source;
    CDaoImportDatabase m_Database;
    CDaoImportTables m_Tables;
    CDaoImportTableInfo m_TableInfo;
    CDaoImportTarget m_Target;
    CDaoImportFinish m_Finish;

private:
    BOOL m_bImport;
    CDataDefinition m_Definition;
};
