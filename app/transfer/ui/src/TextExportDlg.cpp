// The Text Export Parameters dialog.
#include "transfer/TextExportDlg.h"

#include "TransferIds.h"
#include "TransferUi.h"

#include "mfc/DataExchange.h"
#include "transfer/FileDialogs.h"
#include "transfer/TextDefinition.h"

namespace {

constexpr int kSeparatorButtons[] = {IDC_EXPORT_TAB, IDC_SEP_SEMICOLON, IDC_SEP_COMMA, IDC_SEP_SPACE};
constexpr int kSeparatorBits[] = {TEXTDEF_SEPARATOR_TAB, TEXTDEF_SEPARATOR_SEMICOLON, TEXTDEF_SEPARATOR_COMMA,
                                  TEXTDEF_SEPARATOR_SPACE};

} // namespace

BEGIN_MESSAGE_MAP(CTextExportDlg, CDialog)
    ON_BN_CLICKED(IDC_EXPORT_FIXED, OnTextType)
    ON_BN_CLICKED(IDC_EXPORT_DELIMITED, OnTextType)
    ON_BN_CLICKED(IDC_EXPORT_BROWSE, OnBrowse)
    ON_WM_CTLCOLOR()
END_MESSAGE_MAP()

CTextExportDlg::CTextExportDlg(CWnd* pParent) : CDialog(IDD_TEXT_EXPORT, pParent) {}

CTextExportDlg::~CTextExportDlg()
{
    if (m_hWhite)
        DeleteObject(m_hWhite);
}

BOOL CTextExportDlg::OnInitDialog()
{
    m_hWhite = CreateSolidBrush(RGB(255, 255, 255));
    for (const char* q : {"\"", "'", "{none}"})
        SendDlgItemMessage(IDC_EXPORT_QUALIFIER, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(q));
    CDialog::OnInitDialog();
    EnableDelimiterControls();
    return TRUE;
}

void CTextExportDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    if (pDX->m_bSaveAndValidate) {
        m_nTextType = IsDlgButtonChecked(IDC_EXPORT_FIXED) ? 0 : 1;
        for (int i = 0; i < 4; ++i)
            if (IsDlgButtonChecked(kSeparatorButtons[i]))
                m_nSeparator = i;
        m_bFieldNames = IsDlgButtonChecked(IDC_EXPORT_NAMES) == BST_CHECKED;
        m_nQualifier = int(SendDlgItemMessage(IDC_EXPORT_QUALIFIER, CB_GETCURSEL));
        GetDlgItemText(IDC_EXPORT_FILE, m_strFileName);
    } else {
        CheckDlgButton(IDC_EXPORT_FIXED, m_nTextType == 0 ? BST_CHECKED : BST_UNCHECKED);
        CheckDlgButton(IDC_EXPORT_DELIMITED, m_nTextType == 1 ? BST_CHECKED : BST_UNCHECKED);
        for (int i = 0; i < 4; ++i)
            CheckDlgButton(kSeparatorButtons[i], i == m_nSeparator ? BST_CHECKED : BST_UNCHECKED);
        CheckDlgButton(IDC_EXPORT_NAMES, m_bFieldNames ? BST_CHECKED : BST_UNCHECKED);
        SendDlgItemMessage(IDC_EXPORT_QUALIFIER, CB_SETCURSEL, WPARAM(m_nQualifier));
        SetDlgItemText(IDC_EXPORT_FILE, m_strFileName);
    }
}

void CTextExportDlg::EnableDelimiterControls()
{
    const BOOL delimited = !IsDlgButtonChecked(IDC_EXPORT_FIXED);
    for (int id : kSeparatorButtons)
        GetDlgItem(id)->EnableWindow(delimited);
    GetDlgItem(IDC_EXPORT_QUALIFIER)->EnableWindow(delimited);
}

void CTextExportDlg::OnTextType()
{
    UpdateData(TRUE);
    EnableDelimiterControls();
}

void CTextExportDlg::OnBrowse()
{
    CString path;
    GetDlgItemText(IDC_EXPORT_FILE, path);
    if (TransferFileDialog(FALSE, "*.txt", TransferString(IDS_TEXT_FILTER), path, this))
        SetDlgItemText(IDC_EXPORT_FILE, path);
}

HBRUSH CTextExportDlg::OnCtlColor(CDC* pDC, CWnd*, UINT)
{
    pDC->SetTextColor(RGB(0, 0, 0));
    pDC->SetBkColor(RGB(255, 255, 255));
    return m_hWhite;
}

void CTextExportDlg::GetOptions(CTextDefinition& definition) const
{
    int options = m_nTextType == 1 ? TEXTDEF_DELIMITED : TEXTDEF_FIXED_WIDTH;
    if (m_nQualifier == 0)
        options |= TEXTDEF_QUALIFIER_DOUBLE_QUOTE;
    else if (m_nQualifier == 1)
        options |= TEXTDEF_QUALIFIER_APOSTROPHE;
    if (m_nTextType == 1 && m_nSeparator >= 0 && m_nSeparator < 4)
        options |= kSeparatorBits[m_nSeparator];
    if (m_bFieldNames)
        options |= TEXTDEF_FIRST_LINE_NAMES;
    definition.Options = options;
    if (!m_strFileName.IsEmpty())
        definition.FileName = m_strFileName;
}
