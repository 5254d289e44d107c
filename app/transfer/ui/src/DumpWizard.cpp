// The dump wizard's pages.
#include "transfer/DumpWizard.h"

#include "TransferIds.h"
#include "TransferUi.h"

#include "catalog/SystemCatalog.h"
#include "corvale/SQLDB.h"
#include "transfer/FileDialogs.h"

namespace {

// The check boxes of page 3 and their bits.
const struct {
    int id;
    int bit;
} kOptionBoxes[] = {
    {IDC_DUMP_DATA, DUMP_DATA},          {IDC_DUMP_TEXT, DUMP_DATA_AS_TEXT},
    {IDC_DUMP_TABLES_DDL, DUMP_TABLES},  {IDC_DUMP_TRIGGERS, DUMP_TRIGGERS},
    {IDC_DUMP_UDFS, DUMP_FUNCTIONS},     {IDC_DUMP_RELATIONS, DUMP_RELATIONSHIPS},
    {IDC_DUMP_CREATE_DB, DUMP_CREATE_DATABASE}, {IDC_DUMP_DROP, DUMP_DROP_TABLES},
    {IDC_DUMP_CHECKS, DUMP_CHECKS},      {IDC_DUMP_SEQUENCES, DUMP_SEQUENCES},
    {IDC_DUMP_VIEWS, DUMP_VIEWS},        {IDC_DUMP_TYPES, DUMP_USER_TYPES},
    {IDC_DUMP_PROCEDURES, DUMP_PROCEDURES}, {IDC_DUMP_FIRSTROW, DUMP_FIRST_ROW_NAMES},
};

// The boxes an engine without the capability cannot offer.
const struct {
    int id;
    DWORD capability;
} kCapabilityBoxes[] = {
    {IDC_DUMP_CHECKS, 0x800},   {IDC_DUMP_RELATIONS, 0x400}, {IDC_DUMP_SEQUENCES, 0x80},
    {IDC_DUMP_PROCEDURES, 0x20000}, {IDC_DUMP_TRIGGERS, 0x80000}, {IDC_DUMP_TYPES, 0x20},
    {IDC_DUMP_VIEWS, 0x8},
};

constexpr int kSeparatorButtons[] = {IDC_DUMP_TAB, IDC_DUMP_SEMICOLON, IDC_DUMP_COMMA, IDC_DUMP_SPACE};
constexpr int kSeparatorBits[] = {DUMP_SEPARATOR_TAB, DUMP_SEPARATOR_SEMICOLON, DUMP_SEPARATOR_COMMA,
                                  DUMP_SEPARATOR_SPACE};

} // namespace

CDBExport& CDumpWizardPage::Export() const
{
    return static_cast<CDumpWizard*>(GetSheet())->GetExport();
}

// -- page 1: database and folder ----------------------------------------------------

BEGIN_MESSAGE_MAP(CDumpPage1, CDumpWizardPage)
    ON_BN_CLICKED(IDC_DUMP_BROWSE, OnBrowse)
END_MESSAGE_MAP()

CDumpPage1::CDumpPage1() : CDumpWizardPage(IDD_DUMP_PAGE1) {}

BOOL CDumpPage1::OnSetActive()
{
    SetButtons(PSWIZB_NEXT);
    SendDlgItemMessage(IDC_DUMP_DATABASE, CB_RESETCONTENT);
    CStringArray names;
    CString error;
    if (CSQLDB* pDb = TheTransferContext().pConnection)
        ListDatabases(*pDb, names, error);
    int selected = names.GetSize() > 0 ? 0 : -1;
    for (int i = 0; i < names.GetSize(); ++i) {
        SendDlgItemMessage(IDC_DUMP_DATABASE, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(names[i].GetString()));
        if (names[i] == Export().m_strDatabase)
            selected = i;
    }
    SendDlgItemMessage(IDC_DUMP_DATABASE, CB_SETCURSEL, WPARAM(selected));
    SetDlgItemText(IDC_DUMP_FOLDER, Export().m_strFolder);
    return CDumpWizardPage::OnSetActive();
}

void CDumpPage1::OnBrowse()
{
    CFolderBrowser browser;
    if (browser.Browse(TransferString(IDS_SELECT_FOLDER), ItemText(IDC_DUMP_FOLDER), 0x49, this) == 1)
        SetDlgItemText(IDC_DUMP_FOLDER, browser.GetFolder());
}

LRESULT CDumpPage1::OnWizardNext()
{
    const CString folder = ItemText(IDC_DUMP_FOLDER);
    if (folder.IsEmpty()) {
        Warn(IDS_DUMP_NO_FOLDER);
        return -1;
    }
    const int sel = int(SendDlgItemMessage(IDC_DUMP_DATABASE, CB_GETCURSEL));
    if (sel < 0) {
        Warn(IDS_DUMP_NO_DATABASE);
        return -1;
    }
    char name[512] = {};
    SendDlgItemMessage(IDC_DUMP_DATABASE, CB_GETLBTEXT, WPARAM(sel), reinterpret_cast<LPARAM>(name));
    Export().m_strDatabase = name;
    Export().m_strFolder = folder;
    return CDumpWizardPage::OnWizardNext();
}

// -- page 2: tables -------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CDumpPage2, CDumpWizardPage)
    ON_BN_CLICKED(IDC_DUMP_SELECT_ALL, OnSelectAll)
    ON_BN_CLICKED(IDC_DUMP_REMOVE_ALL, OnRemoveAll)
END_MESSAGE_MAP()

CDumpPage2::CDumpPage2() : CDumpWizardPage(IDD_DUMP_PAGE2) {}

BOOL CDumpPage2::OnSetActive()
{
    SetButtons(PSWIZB_BACK | PSWIZB_NEXT);
    SendDlgItemMessage(IDC_DUMP_TABLES, LB_RESETCONTENT);
    CStringArray names;
    CString error;
    if (CSQLDB* pDb = TheTransferContext().pConnection)
        if (!ListTables(*pDb, Export().m_strDatabase, names, error, EngineHasSchemas(*pDb)))
            WarnText(error);
    for (int i = 0; i < names.GetSize(); ++i)
        SendDlgItemMessage(IDC_DUMP_TABLES, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(names[i].GetString()));
    return CDumpWizardPage::OnSetActive();
}

void CDumpPage2::OnSelectAll()
{
    SendDlgItemMessage(IDC_DUMP_TABLES, LB_SELITEMRANGE, TRUE, MAKELPARAM(0, 0xFFFF));
}

void CDumpPage2::OnRemoveAll()
{
    SendDlgItemMessage(IDC_DUMP_TABLES, LB_SELITEMRANGE, FALSE, MAKELPARAM(0, 0xFFFF));
}

LRESULT CDumpPage2::OnWizardNext()
{
    const int count = int(SendDlgItemMessage(IDC_DUMP_TABLES, LB_GETCOUNT));
    CStringArray chosen;
    for (int i = 0; i < count; ++i)
        if (SendDlgItemMessage(IDC_DUMP_TABLES, LB_GETSEL, WPARAM(i)) > 0) {
            char name[512] = {};
            if (SendDlgItemMessage(IDC_DUMP_TABLES, LB_GETTEXTLEN, WPARAM(i)) < LRESULT(sizeof name))
                SendDlgItemMessage(IDC_DUMP_TABLES, LB_GETTEXT, WPARAM(i), reinterpret_cast<LPARAM>(name));
            chosen.Add(CString(name));
        }
    if (chosen.GetSize() == 0) {
        Warn(IDS_DUMP_NO_TABLES);
        return -1;
    }
    CDBExport& dump = Export();
    dump.ResetTables();
    dump.SetTables(chosen.GetSize());
    for (int i = 0; i < chosen.GetSize(); ++i) {
        const int dot = chosen[i].Find('.');
        dump.m_pTables[i].Schema = dot < 0 ? CString() : chosen[i].Left(dot);
        dump.m_pTables[i].Table = dot < 0 ? chosen[i] : chosen[i].Mid(dot + 1);
    }
    return CDumpWizardPage::OnWizardNext();
}

// -- page 3: options ----------------------------------------------------------------

BEGIN_MESSAGE_MAP(CDumpPage3, CDumpWizardPage)
    ON_BN_CLICKED(IDC_DUMP_DATA, OnTextChoice)
    ON_BN_CLICKED(IDC_DUMP_TEXT, OnTextChoice)
END_MESSAGE_MAP()

CDumpPage3::CDumpPage3() : CDumpWizardPage(IDD_DUMP_PAGE3) {}

BOOL CDumpPage3::OnSetActive()
{
    SetButtons(PSWIZB_BACK | PSWIZB_NEXT);
    if (SendDlgItemMessage(IDC_DUMP_QUALIFIER, CB_GETCOUNT) == 0)
        for (const char* q : {"None", "Double quoted", "Single quoted"})
            SendDlgItemMessage(IDC_DUMP_QUALIFIER, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(q));
    const int options = Export().m_nOptions;
    for (const auto& box : kOptionBoxes)
        CheckDlgButton(box.id, (options & box.bit) ? BST_CHECKED : BST_UNCHECKED);
    int separator = 1;
    if (options & DUMP_SEPARATOR_TAB)
        separator = 0;
    if (options & DUMP_SEPARATOR_COMMA)
        separator = 2;
    if (options & DUMP_SEPARATOR_SPACE)
        separator = 3;
    for (int i = 0; i < 4; ++i)
        CheckDlgButton(kSeparatorButtons[i], i == separator ? BST_CHECKED : BST_UNCHECKED);
    int qualifier = 0;
    if (options & DUMP_QUALIFIER_DOUBLE)
        qualifier = 1;
    if (options & DUMP_QUALIFIER_SINGLE)
        qualifier = 2;
    SendDlgItemMessage(IDC_DUMP_QUALIFIER, CB_SETCURSEL, WPARAM(qualifier));
    const DBEngineInfo* info = nullptr;
    if (CSQLDB* pDb = TheTransferContext().pConnection)
        info = pDb->GetDBEngine();
    for (const auto& box : kCapabilityBoxes) {
        const BOOL has = info && (info->ObjectCaps & box.capability);
        if (!has)
            CheckDlgButton(box.id, BST_UNCHECKED);
        GetDlgItem(box.id)->EnableWindow(has);
    }
    FollowTextChoice();
    return CDumpWizardPage::OnSetActive();
}

void CDumpPage3::OnTextChoice()
{
    FollowTextChoice();
}

void CDumpPage3::FollowTextChoice()
{
    const BOOL data = IsDlgButtonChecked(IDC_DUMP_DATA);
    const BOOL text = data && IsDlgButtonChecked(IDC_DUMP_TEXT);
    if (!data)
        CheckDlgButton(IDC_DUMP_TEXT, BST_UNCHECKED);
    GetDlgItem(IDC_DUMP_TEXT)->EnableWindow(data);
    for (int id : kSeparatorButtons)
        GetDlgItem(id)->EnableWindow(text);
    GetDlgItem(IDC_DUMP_QUALIFIER)->EnableWindow(text);
    GetDlgItem(IDC_DUMP_FIRSTROW)->EnableWindow(text);
    if (!text)
        CheckDlgButton(IDC_DUMP_FIRSTROW, BST_UNCHECKED);
}

LRESULT CDumpPage3::OnWizardNext()
{
    int options = 0;
    for (const auto& box : kOptionBoxes)
        if (IsDlgButtonChecked(box.id))
            options |= box.bit;
    if (options & DUMP_DATA_AS_TEXT) {
        for (int i = 0; i < 4; ++i)
            if (IsDlgButtonChecked(kSeparatorButtons[i])) {
                options |= kSeparatorBits[i];
                break;
            }
        const int qualifier = int(SendDlgItemMessage(IDC_DUMP_QUALIFIER, CB_GETCURSEL));
        if (qualifier == 1)
            options |= DUMP_QUALIFIER_DOUBLE;
        else if (qualifier == 2)
            options |= DUMP_QUALIFIER_SINGLE;
    } else {
        options &= ~DUMP_FIRST_ROW_NAMES;
    }
    Export().m_nOptions = options;
    return CDumpWizardPage::OnWizardNext();
}

// -- page 4: finish and save ----------------------------------------------------------

BEGIN_MESSAGE_MAP(CDumpPage4, CDumpWizardPage)
    ON_BN_CLICKED(IDC_SAVE_DEFINITION, OnSave)
END_MESSAGE_MAP()

CDumpPage4::CDumpPage4() : CDumpWizardPage(IDD_DUMP_PAGE4) {}

BOOL CDumpPage4::OnSetActive()
{
    SetButtons(PSWIZB_BACK | PSWIZB_FINISH);
    return CDumpWizardPage::OnSetActive();
}

void CDumpPage4::OnSave()
{
    CString title;
    if (!AskText(TransferString(IDS_DUMP_DEFINITION_TITLE), title, this))
        return;
    const TransferContext& context = TheTransferContext();
    CDBExport& dump = Export();
    if (context.nServerId >= 0) {
        dump.m_strTitle = title;
        dump.m_nServerId = context.nServerId;
    }
    if (context.pCatalog && context.pCatalog->InsertDumpDefinition(dump))
        Warn(IDS_DUMP_SAVED, MB_ICONINFORMATION);
    else
        WarnText(context.pCatalog ? context.pCatalog->GetErrorMessage() : CString("The catalog is not open."));
}

// -- the sheet ------------------------------------------------------------------------

CDumpWizard::CDumpWizard(CWnd* pParent) : CWizardSheet(IDS_DUMP_WIZARD_CAPTION, pParent)
{
    AddPage(&m_Page1);
    AddPage(&m_Page2);
    AddPage(&m_Page3);
    AddPage(&m_Page4);
    SetBanner(IDS_DUMP_WIZARD_TITLE, IDS_DUMP_WIZARD_TEXT, IDI_DAO_IMPORT, 50);
}

CDumpWizard::~CDumpWizard() = default;

BOOL CDumpWizard::OnInitDialog()
{
    const BOOL result = CWizardSheet::OnInitDialog();
    m_Export.m_nServerId = TheTransferContext().nServerId;
    return result;
}
