#include "transfer/WizardRunners.h"

#include "catalog/SystemCatalog.h"
#include "corvale/SQLDB.h"
#include "mfc/WinApp.h"
#include "shell/LogHistoryDlg.h"
#include "transfer/DaoImportWizard.h"
#include "transfer/DumpWizard.h"
#include "transfer/PHPGenerator.h"
#include "transfer/TextImportWizard.h"
#include "transfer/WizardSelectDlg.h"

CProcessingProgress::CProcessingProgress(CWnd* pParent) : m_pParent(pParent) {}

CProcessingProgress::~CProcessingProgress()
{
    Close();
}

void CProcessingProgress::Open(const CString& strTitle, int nRange)
{
    Close();
    m_pDialog = std::make_unique<CProcessingDlg>(m_pParent);
    m_pDialog->SetTitleText(strTitle);
    if (!m_pDialog->Create(m_pParent)) {
        m_pDialog.reset();
        return;
    }
    m_pDialog->SetRange(0, nRange);
    m_pDialog->SetStep(1);
    m_pDialog->ShowWindow(SW_SHOW);
    m_nPosition = 0;
}

void CProcessingProgress::SetStepText(const CString& strText)
{
    if (m_pDialog)
        m_pDialog->SetMessage(strText, TRUE);
}

void CProcessingProgress::SetCounterText(const CString& strText)
{
    if (m_pDialog)
        m_pDialog->SetMessage(strText, FALSE);
}

void CProcessingProgress::SetPosition(int nPosition)
{
    if (!m_pDialog)
        return;
    while (m_nPosition < nPosition) {
        m_pDialog->StepIt();
        ++m_nPosition;
    }
}

void CProcessingProgress::Close()
{
    if (m_pDialog && ::IsWindow(m_pDialog->m_hWnd))
        m_pDialog->DestroyWindow();
    m_pDialog.reset();
}

void ShowTransferOutcome(CDataTransfer& transfer, BOOL bDone, CWnd* pParent)
{
    if (!bDone)
        AfxMessageBox(transfer.GetErrorMessage(), MB_ICONEXCLAMATION);
    else
        AfxMessageBox(transfer.GetResultMessage(), MB_ICONINFORMATION);
    CStringArray& messages = transfer.GetMessages();
    if (messages.GetSize() == 0)
        return;
    CLogHistoryDlg log(pParent);
    for (int i = 0; i < messages.GetSize(); ++i)
        log.AddLine(messages[i]);
    log.DoModal();
}

INT_PTR RunTextImportWizard(const TransferContext& target, CWnd* pParent)
{
    TheTransferContext() = target;
    CTextImportWizard wizard(pParent);
    const INT_PTR result = wizard.DoModal();
    if (result == IDCANCEL)
        return result;
    CTextDefinition& def = wizard.GetTextDefinition();
    def.ServerId = target.nServerId;
    CProcessingProgress progress(pParent);
    CDataTransfer transfer(target.pCatalog, target.pConnection, &progress);
    const BOOL done = transfer.ImportTextFile(def, TRUE);
    ShowTransferOutcome(transfer, done, pParent);
    return result;
}

INT_PTR RunDataWizard(BOOL bImport, const TransferContext& target, CWnd* pParent)
{
    TheTransferContext() = target;
    CDaoImportWizard wizard(bImport, pParent);
    const INT_PTR result = wizard.DoModal();
    if (result == IDCANCEL)
        return result;
    CDataDefinition& def = wizard.GetDataDefinition();
    def.ServerId = target.nServerId;
    CProcessingProgress progress(pParent);
    CDataTransfer transfer(target.pCatalog, target.pConnection, &progress);
    const BOOL done = bImport ? transfer.ImportDAO(def, TRUE) : transfer.ExportDAO(def, TRUE);
    ShowTransferOutcome(transfer, done, pParent);
    return result;
}

INT_PTR RunDumpWizard(const TransferContext& target, CWnd* pParent)
{
    TheTransferContext() = target;
    CDumpWizard wizard(pParent);
    const INT_PTR result = wizard.DoModal();
    if (result == IDCANCEL)
        return result;
    CDBExport& dump = wizard.GetExport();
    dump.m_nServerId = target.nServerId;
    // The database name comes from the server: the file keeps to the chosen
    // folder whatever the name holds.
    CString name = dump.m_strDatabase;
    name.Replace("/", "_");
    name.Replace("\\", "_");
    if (name.IsEmpty() || name == "." || name == ".." || dump.m_strFolder.IsEmpty()) {
        CString text;
        text.Format("The database name %s cannot be used as a file name in the chosen folder.",
                    dump.m_strDatabase.GetString());
        AfxMessageBox(text, MB_ICONEXCLAMATION);
        return IDCANCEL;
    }
    CString folder = dump.m_strFolder;
    while (folder.GetLength() > 1 && (folder.Right(1) == "/" || folder.Right(1) == "\\"))
        folder = folder.Left(folder.GetLength() - 1);
    dump.m_strFileName = folder + "/" + name + ".sql";
    CProcessingProgress progress(pParent);
    CDataTransfer transfer(target.pCatalog, target.pConnection, &progress);
    const BOOL done = transfer.DumpDatabase(dump, TRUE);
    ShowTransferOutcome(transfer, done, pParent);
    return result;
}

INT_PTR RunWebScriptWizard(const TransferContext& target, CWnd* pParent)
{
    TheTransferContext() = target;
    CPHPGenerator wizard(target.pConnection, pParent);
    const INT_PTR result = wizard.DoModal();
    if (result == IDCANCEL)
        return result;
    CPHPScriptWriter writer;
    writer.SetWizardData(&wizard.GetScriptData());
    if (writer.Generate())
        AfxMessageBox("The Web Scripts were written.", MB_ICONINFORMATION);
    else
        AfxMessageBox(writer.GetErrorMessage(), MB_ICONEXCLAMATION);
    return result;
}

INT_PTR ChooseAndRunWizard(const TransferContext& target, CWnd* pParent)
{
    TheTransferContext() = target;
    CWizardSelectDlg select(0, pParent, target.pCatalog);
    if (select.DoModal() != IDOK)
        return IDCANCEL;
    switch (select.GetSelectedWizard()) {
    case WIZARD_IMPORT: return RunDataWizard(TRUE, target, pParent);
    case WIZARD_EXPORT: return RunDataWizard(FALSE, target, pParent);
    case WIZARD_TEXT_IMPORT: return RunTextImportWizard(target, pParent);
    case WIZARD_DUMP: return RunDumpWizard(target, pParent);
    case WIZARD_WEB_SCRIPTS: return RunWebScriptWizard(target, pParent);
    default: return IDCANCEL;
    }
}
