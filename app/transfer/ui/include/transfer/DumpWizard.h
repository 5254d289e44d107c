// The dump wizard: the database of the selected server and the folder, the
// tables, the options of the SQL script and of the text data files, into
// one CDBExport; the caller names the script file and runs the dump after
// Finish.
#pragma once

#include "transfer/WizardPage.h"

#include "corvale/QueryMetadata.h"

// Option bits of the dump (CDBExport::m_nOptions).
enum : int {
    DUMP_DATA = 0x1,
    DUMP_DATA_AS_TEXT = 0x2,
    DUMP_TABLES = 0x4,
    DUMP_TRIGGERS = 0x8,
    DUMP_FUNCTIONS = 0x10,
    DUMP_RELATIONSHIPS = 0x20,
    DUMP_CREATE_DATABASE = 0x80,
    DUMP_DROP_TABLES = 0x100,
    DUMP_CHECKS = 0x200,
    DUMP_SEQUENCES = 0x400,
    DUMP_VIEWS = 0x800,
    DUMP_USER_TYPES = 0x1000,
    DUMP_PROCEDURES = 0x2000,
    DUMP_SEPARATOR_TAB = 0x4000,
    DUMP_SEPARATOR_SEMICOLON = 0x8000,
    DUMP_SEPARATOR_COMMA = 0x10000,
    DUMP_SEPARATOR_SPACE = 0x20000,
    DUMP_FIRST_ROW_NAMES = 0x40000,
    DUMP_QUALIFIER_DOUBLE = 0x80000,
    DUMP_QUALIFIER_SINGLE = 0x100000,
};

class CDumpWizard;

class CDumpWizardPage : public CWizardPage {
public:
    using CWizardPage::CWizardPage;

protected:
    CDBExport& Export() const;
};

class CDumpPage1 : public CDumpWizardPage {
public:
    CDumpPage1();
    BOOL OnSetActive() override;
    LRESULT OnWizardNext() override;

protected:
    afx_msg void OnBrowse();
    DECLARE_MESSAGE_MAP()
};

class CDumpPage2 : public CDumpWizardPage {
public:
    CDumpPage2();
    BOOL OnSetActive() override;
    LRESULT OnWizardNext() override;

protected:
    afx_msg void OnSelectAll();
    afx_msg void OnRemoveAll();
    DECLARE_MESSAGE_MAP()
};

class CDumpPage3 : public CDumpWizardPage {
public:
    CDumpPage3();
    BOOL OnSetActive() override;
    LRESULT OnWizardNext() override;

protected:
    afx_msg void OnTextChoice();
    DECLARE_MESSAGE_MAP()

private:
    void FollowTextChoice();
};

class CDumpPage4 : public CDumpWizardPage {
public:
    CDumpPage4();
    BOOL OnSetActive() override;

protected:
    afx_msg void OnSave();
    DECLARE_MESSAGE_MAP()
};

class CDumpWizard : public CWizardSheet {
public:
    explicit CDumpWizard(CWnd* pParent = nullptr);
    ~CDumpWizard() override;
    BOOL OnInitDialog() override;

    CDBExport& GetExport() { return m_Export; }

    CDumpPage1 m_Page1;
    CDumpPage2 m_Page2;
    CDumpPage3 m_Page3;
    CDumpPage4 m_Page4;

private:
    CDBExport m_Export;
};
