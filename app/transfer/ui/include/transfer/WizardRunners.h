// Running a data wizard and then its job, as the object operations'
// commands do: the wizard runs modally over the server the command found;
// after Finish the definition gets that server's identifier and the job
// runs on its connection with the processing dialog as its progress; the
// job's error text is shown with the exclamation icon, its result text with
// the information icon, and its message list in the Log History dialog.
//
// The caller gives the catalog, the connection of the selected server and
// its registry identifier (TransferContext); the wizards read the same.
// Each answers the wizard's modal result.
#pragma once

#include "transfer/DataTransfer.h"
#include "transfer/WizardPage.h"

#include <memory>

class CProcessingDlg;

// The shell's processing dialog as a job's progress.
class CProcessingProgress : public ITransferProgress {
public:
    explicit CProcessingProgress(CWnd* pParent);
    ~CProcessingProgress() override;
    void Open(const CString& strTitle, int nRange) override;
    void SetStepText(const CString& strText) override;
    void SetCounterText(const CString& strText) override;
    void SetPosition(int nPosition) override;
    void Close() override;

private:
    CWnd* m_pParent;
    std::unique_ptr<CProcessingDlg> m_pDialog;
    int m_nPosition = 0;
};

INT_PTR RunTextImportWizard(const TransferContext& target, CWnd* pParent);
INT_PTR RunDataWizard(BOOL bImport, const TransferContext& target, CWnd* pParent);
INT_PTR RunDumpWizard(const TransferContext& target, CWnd* pParent);
// After Finish the pages are written by the page writer.
INT_PTR RunWebScriptWizard(const TransferContext& target, CWnd* pParent);
// The wizard selection, then the chosen wizard; IDCANCEL when none was.
INT_PTR ChooseAndRunWizard(const TransferContext& target, CWnd* pParent);

// The outcome of a job: the error or the result box, then the message list.
void ShowTransferOutcome(CDataTransfer& transfer, BOOL bDone, CWnd* pParent);
