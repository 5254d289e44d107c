// The text import wizard: five pages that describe one text file (the
// file, its layout and date order, the separator and qualifier, the fields,
// the target table) into a CTextDefinition, which the caller hands to the
// text import job after Finish.
//
// Rules:
// - Each page reads the definition when it becomes active and writes it
//   back on Next, so Back and Next keep the user's choices; the layout page
//   rebuilds Options from scratch, and the separator page (passed over for
//   fixed-width files, both ways) adds its bits after it.
// - Between Automap and the fields page's Next the fields live in the grid
//   only; the definition's field list is empty.
// - Refusals show a warning from the string table and keep the page.
#pragma once

#include "transfer/TextDefinition.h"
#include "transfer/WizardPage.h"

#include <memory>

class CTransferGrid;
class CTextImportWizard;

// The page's way to the sheet's definition.
class CTextWizardPage : public CWizardPage {
public:
    using CWizardPage::CWizardPage;

protected:
    CTextDefinition& Definition() const;
};

// The file.
class CTextPage1 : public CTextWizardPage {
public:
    CTextPage1();
    BOOL OnSetActive() override;
    LRESULT OnWizardNext() override;

protected:
    void OnBrowse();
    DECLARE_MESSAGE_MAP()
};

// Layout, date order, separators of numbers and dates, lines to leave out.
class CTextPage2 : public CTextWizardPage {
public:
    CTextPage2();
    BOOL OnInitDialog() override;
    BOOL OnSetActive() override;
    LRESULT OnWizardNext() override;

protected:
    void OnAddRestriction();
    void OnDeleteRestriction();
    DECLARE_MESSAGE_MAP()
};

// Field separator and text qualifier (delimited files only).
class CTextPage3 : public CTextWizardPage {
public:
    CTextPage3();
    BOOL OnInitDialog() override;
    BOOL OnSetActive() override;
    LRESULT OnWizardNext() override;
};

// The fields, proposed by Automap and edited in a grid.
class CTextPage4 : public CTextWizardPage {
public:
    CTextPage4();
    ~CTextPage4() override;
    BOOL OnInitDialog() override;
    BOOL OnSetActive() override;
    LRESULT OnWizardNext() override;

    // The grid (null before the page was first shown).
    CTransferGrid* GetGrid() const { return m_pGrid.get(); }
    void FillGrid(const CTextDefinition& definition);
    int AddGridRow();

protected:
    void OnAddField();
    void OnDeleteField();
    void OnAutomap();
    DECLARE_MESSAGE_MAP()

private:
    std::unique_ptr<CTransferGrid> m_pGrid;
};

// The target database, table and log, and saving the definition.
class CTextPage5 : public CTextWizardPage {
public:
    CTextPage5();
    BOOL OnSetActive() override;
    BOOL OnWizardFinish() override;

protected:
    void OnBrowseDatabase();
    void OnBrowseTable();
    void OnBrowseLog();
    void OnSave();
    // Save is enabled only while database and table are both typed.
    void OnTargetChange();
    DECLARE_MESSAGE_MAP()
};

class CTextImportWizard : public CWizardSheet {
public:
    explicit CTextImportWizard(CWnd* pParent = nullptr);
    ~CTextImportWizard() override;

    CTextDefinition& GetTextDefinition() { return m_Definition; }

    CTextPage1 m_Page1;
    CTextPage2 m_Page2;
    CTextPage3 m_Page3;
    CTextPage4 m_Page4;
    CTextPage5 m_Page5;

private:
    CTextDefinition m_Definition;
};
