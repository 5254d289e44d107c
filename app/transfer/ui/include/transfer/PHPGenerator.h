// The web-script wizard: six steps that collect what the PHP page writer
// needs for one database of a MySQL or PostgreSQL server (script type,
// tables, form controls, result columns, query, file names, colours) into
// a CPHPScriptData; the caller hands it to CPHPScriptWriter after Finish.
//
// A step marker (the last step shown) decides whether a page rebuilds its
// lists: a page rebuilds only when it is reached from the step before it.
#pragma once

#include "transfer/PhpWriter.h"
#include "transfer/WizardPage.h"

class CSQLDB;
class CPHPGenerator;

class CPHPWizardPage : public CWizardPage {
public:
    using CWizardPage::CWizardPage;

protected:
    CPHPGenerator& Generator() const;
    CPHPScriptData& Data() const;
};

class CPHPPage1 : public CPHPWizardPage {
public:
    CPHPPage1();
    BOOL OnSetActive() override;
    LRESULT OnWizardNext() override;

protected:
    afx_msg void OnDatabaseChange();
    afx_msg void OnAddTable();
    afx_msg void OnRemoveTable();
    DECLARE_MESSAGE_MAP()
};

class CPHPPage2 : public CPHPWizardPage {
public:
    CPHPPage2();
    BOOL OnSetActive() override;
    LRESULT OnWizardNext() override;

    CArray<PHPFormField> m_Maps;

protected:
    afx_msg void OnAddMap();
    afx_msg void OnRemoveMap();
    DECLARE_MESSAGE_MAP()

private:
    void ShowMaps();
};

class CPHPPage3 : public CPHPWizardPage {
public:
    CPHPPage3();
    BOOL OnSetActive() override;
    LRESULT OnWizardNext() override;

    CArray<PHPResultColumn> m_Rows;

protected:
    afx_msg void OnAdd();
    afx_msg void OnRemove();
    DECLARE_MESSAGE_MAP()

private:
    void ShowRows();
};

class CPHPPage6 : public CPHPWizardPage {
public:
    CPHPPage6();
    BOOL OnSetActive() override;
    LRESULT OnWizardNext() override;
};

class CPHPPage4 : public CPHPWizardPage {
public:
    CPHPPage4();
    BOOL OnSetActive() override;
    LRESULT OnWizardNext() override;

protected:
    afx_msg void OnBrowse();
    afx_msg void OnSettings();
    DECLARE_MESSAGE_MAP()
};

class CPHPPage5 : public CPHPWizardPage {
public:
    CPHPPage5();
    BOOL OnSetActive() override;
};

// Every "table.column" of the chosen tables; FALSE with the connection's
// error text for a table that cannot be read (the others still count).
BOOL ListTableColumns(CSQLDB& db, const CPHPScriptData& data, CStringArray& columns, CString& strError);

class CPHPGenerator : public CWizardSheet {
public:
    // The connection (not owned) gives the server, its engine and the
    // account the pages offer.
    CPHPGenerator(CSQLDB* pConnection, CWnd* pParent = nullptr);
    ~CPHPGenerator() override;
    BOOL OnInitDialog() override;

    CPHPScriptData& GetScriptData() { return m_Data; }
    CSQLDB* GetConnection() const { return m_pConnection; }
    int GetStep() const { return m_nStep; }
    void SetStep(int nStep) { m_nStep = nStep; }

    CPHPPage1 m_Page1;
    CPHPPage2 m_Page2;
    CPHPPage3 m_Page3;
    CPHPPage6 m_Page6;
    CPHPPage4 m_Page4;
    CPHPPage5 m_Page5;

private:
    CSQLDB* m_pConnection;
    CPHPScriptData m_Data;
    int m_nStep = 0;
};
