// The text import wizard's pages.
#include "transfer/TextImportWizard.h"

#include "TransferIds.h"
#include "TransferUi.h"

#include "catalog/SystemCatalog.h"
#include "transfer/FileDialogs.h"
#include "transfer/TextFile.h"

#include <cstdlib>

namespace {

// The date orders of the combo, in its order.
constexpr int kDateOrders[] = {TEXTDEF_ORDER_DMY, TEXTDEF_ORDER_DYM, TEXTDEF_ORDER_MDY,
                               TEXTDEF_ORDER_MYD, TEXTDEF_ORDER_YDM, TEXTDEF_ORDER_YMD};
constexpr const char* kDateOrderNames[] = {"DMY", "DYM", "MDY", "MYD", "YDM", "YMD"};
constexpr int kSeparators[] = {TEXTDEF_SEPARATOR_TAB, TEXTDEF_SEPARATOR_SEMICOLON, TEXTDEF_SEPARATOR_COMMA,
                               TEXTDEF_SEPARATOR_SPACE};
constexpr int kSeparatorButtons[] = {IDC_SEP_TAB, IDC_SEP_SEMICOLON, IDC_SEP_COMMA, IDC_SEP_SPACE};
constexpr int kSeparatorBits = TEXTDEF_SEPARATOR_TAB | TEXTDEF_SEPARATOR_SEMICOLON | TEXTDEF_SEPARATOR_COMMA |
                               TEXTDEF_SEPARATOR_SPACE;
constexpr int kQualifierBits = TEXTDEF_QUALIFIER_DOUBLE_QUOTE | TEXTDEF_QUALIFIER_APOSTROPHE;

enum GridColumn { COL_NAME, COL_TYPE, COL_START, COL_WIDTH, COL_DECIMALS, COL_SKIP, COL_COUNT };

CString CharText(char c)
{
    return c ? CString(c, 1) : CString();
}

CString Number(int n)
{
    CString text;
    text.Format("%d", n);
    return text;
}

int AsInt(const CString& text)
{
    return std::atoi(text.GetString());
}

} // namespace

CTextDefinition& CTextWizardPage::Definition() const
{
    return static_cast<CTextImportWizard*>(GetSheet())->GetTextDefinition();
}

// -- page 1: the file -----------------------------------------------------------------

BEGIN_MESSAGE_MAP(CTextPage1, CTextWizardPage)
    ON_BN_CLICKED(IDC_TEXT_BROWSE, OnBrowse)
END_MESSAGE_MAP()

CTextPage1::CTextPage1() : CTextWizardPage(IDD_TEXT_PAGE1) {}

BOOL CTextPage1::OnSetActive()
{
    SetButtons(PSWIZB_NEXT);
    SetDlgItemText(IDC_TEXT_FILENAME, Definition().FileName);
    return CTextWizardPage::OnSetActive();
}

void CTextPage1::OnBrowse()
{
    CString path = ItemText(IDC_TEXT_FILENAME);
    if (TransferFileDialog(TRUE, "*.txt", "Text Files (*.txt)|*.txt|CSV Files (*.csv)|*.csv|All Files (*.*)|*.*|",
                           path, this))
        SetDlgItemText(IDC_TEXT_FILENAME, path);
}

LRESULT CTextPage1::OnWizardNext()
{
    const CString name = ItemText(IDC_TEXT_FILENAME);
    if (name.IsEmpty()) {
        Warn(IDS_TEXT_INVALID_FILE);
        return -1;
    }
    Definition().FileName = name;
    return CTextWizardPage::OnWizardNext();
}

// -- page 2: layout and the separators of numbers and dates -------------------------------

BEGIN_MESSAGE_MAP(CTextPage2, CTextWizardPage)
    ON_BN_CLICKED(IDC_TEXT_ADD_RESTRICTION, OnAddRestriction)
    ON_BN_CLICKED(IDC_TEXT_DEL_RESTRICTION, OnDeleteRestriction)
END_MESSAGE_MAP()

CTextPage2::CTextPage2() : CTextWizardPage(IDD_TEXT_PAGE2) {}

BOOL CTextPage2::OnInitDialog()
{
    CTextWizardPage::OnInitDialog();
    for (const char* name : kDateOrderNames)
        SendDlgItemMessage(IDC_TEXT_DATEFORMAT, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name));
    for (int id : {IDC_TEXT_DATEDELIM, IDC_TEXT_DECIMAL, IDC_TEXT_THOUSANDS, IDC_TEXT_TIMEDELIM})
        SendDlgItemMessage(id, EM_LIMITTEXT, 1);
    return TRUE;
}

BOOL CTextPage2::OnSetActive()
{
    SetButtons(PSWIZB_BACK | PSWIZB_NEXT);
    const CTextDefinition& def = Definition();
    SetDlgItemText(IDC_TEXT_STARTLINE, Number(def.StartLine));
    SetDlgItemText(IDC_TEXT_DATEDELIM, CharText(def.DateDelimiter));
    SetDlgItemText(IDC_TEXT_DECIMAL, CharText(def.DecimalPoint));
    SetDlgItemText(IDC_TEXT_THOUSANDS, CharText(def.ThousandPoint));
    SetDlgItemText(IDC_TEXT_TIMEDELIM, CharText(def.TimeDelimiter));
    CheckDlgButton(IDC_TEXT_FIRSTROW, (def.Options & TEXTDEF_FIRST_LINE_NAMES) ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(IDC_TEXT_FOURDIGIT, (def.Options & TEXTDEF_FOUR_DIGIT_YEAR) ? BST_CHECKED : BST_UNCHECKED);
    SendDlgItemMessage(IDC_TEXT_RESTRICTIONS, LB_RESETCONTENT);
    for (int i = 0; i < def.Restrictions.GetSize(); ++i)
        SendDlgItemMessage(IDC_TEXT_RESTRICTIONS, LB_ADDSTRING, 0,
                           reinterpret_cast<LPARAM>(def.Restrictions[i].GetString()));
    int order = 0;
    for (int i = 1; i < 6; ++i)
        if (def.Options & kDateOrders[i]) {
            order = i;
            break;
        }
    SendDlgItemMessage(IDC_TEXT_DATEFORMAT, CB_SETCURSEL, WPARAM(order));
    CheckRadioButton(IDC_TEXT_DELIMITED, IDC_TEXT_FIXED,
                     (def.Options & TEXTDEF_FIXED_WIDTH) ? IDC_TEXT_FIXED : IDC_TEXT_DELIMITED);
    return CTextWizardPage::OnSetActive();
}

void CTextPage2::OnAddRestriction()
{
    CString word;
    if (AskText(TransferString(IDS_TEXT_ENTER_RESTRICTION), word, this) && !word.IsEmpty())
        SendDlgItemMessage(IDC_TEXT_RESTRICTIONS, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(word.GetString()));
}

void CTextPage2::OnDeleteRestriction()
{
    const int sel = int(SendDlgItemMessage(IDC_TEXT_RESTRICTIONS, LB_GETCURSEL));
    if (sel < 0) {
        Warn(IDS_TEXT_SELECT_RESTRICTION);
        return;
    }
    SendDlgItemMessage(IDC_TEXT_RESTRICTIONS, LB_DELETESTRING, WPARAM(sel));
}

LRESULT CTextPage2::OnWizardNext()
{
    const CString dateDelim = ItemText(IDC_TEXT_DATEDELIM), decimal = ItemText(IDC_TEXT_DECIMAL),
                  thousands = ItemText(IDC_TEXT_THOUSANDS), timeDelim = ItemText(IDC_TEXT_TIMEDELIM);
    if (dateDelim.IsEmpty() || decimal.IsEmpty() || thousands.IsEmpty() || timeDelim.IsEmpty()) {
        Warn(IDS_TEXT_INVALID_DELIMITERS);
        return -1;
    }
    CTextDefinition& def = Definition();
    def.StartLine = AsInt(ItemText(IDC_TEXT_STARTLINE));
    def.DateDelimiter = dateDelim[0];
    def.DecimalPoint = decimal[0];
    def.ThousandPoint = thousands[0];
    def.TimeDelimiter = timeDelim[0];
    int options = 0;
    if (IsDlgButtonChecked(IDC_TEXT_FIRSTROW))
        options |= TEXTDEF_FIRST_LINE_NAMES;
    if (IsDlgButtonChecked(IDC_TEXT_FOURDIGIT))
        options |= TEXTDEF_FOUR_DIGIT_YEAR;
    const int order = int(SendDlgItemMessage(IDC_TEXT_DATEFORMAT, CB_GETCURSEL));
    if (order >= 0 && order < 6)
        options |= kDateOrders[order];
    options |= IsDlgButtonChecked(IDC_TEXT_FIXED) ? TEXTDEF_FIXED_WIDTH : TEXTDEF_DELIMITED;
    def.Options = options;
    const int count = int(SendDlgItemMessage(IDC_TEXT_RESTRICTIONS, LB_GETCOUNT));
    def.FreeRestrictions();
    for (int i = 0; i < count; ++i) {
        char text[512] = {};
        if (SendDlgItemMessage(IDC_TEXT_RESTRICTIONS, LB_GETTEXTLEN, WPARAM(i)) < LRESULT(sizeof text))
            SendDlgItemMessage(IDC_TEXT_RESTRICTIONS, LB_GETTEXT, WPARAM(i), reinterpret_cast<LPARAM>(text));
        def.Restrictions.Add(CString(text));
    }
    return CTextWizardPage::OnWizardNext();
}

// -- page 3: separator and qualifier ---------------------------------------------------

CTextPage3::CTextPage3() : CTextWizardPage(IDD_TEXT_PAGE3) {}

BOOL CTextPage3::OnInitDialog()
{
    CTextWizardPage::OnInitDialog();
    for (const char* q : {"\"", "'", "{none}"})
        SendDlgItemMessage(IDC_TEXT_QUALIFIER, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(q));
    return TRUE;
}

BOOL CTextPage3::OnSetActive()
{
    CTextDefinition& def = Definition();
    if (def.Options & TEXTDEF_FIXED_WIDTH) {
        def.Options &= ~(kSeparatorBits | kQualifierBits);
        return FALSE;
    }
    SetButtons(PSWIZB_BACK | PSWIZB_NEXT);
    int separator = 1;
    for (int i = 0; i < 4; ++i)
        if (def.Options & kSeparators[i]) {
            separator = i;
            break;
        }
    for (int id : kSeparatorButtons)
        CheckDlgButton(id, id == kSeparatorButtons[separator] ? BST_CHECKED : BST_UNCHECKED);
    int qualifier = 2;
    if (def.Options & TEXTDEF_QUALIFIER_DOUBLE_QUOTE)
        qualifier = 0;
    else if (def.Options & TEXTDEF_QUALIFIER_APOSTROPHE)
        qualifier = 1;
    SendDlgItemMessage(IDC_TEXT_QUALIFIER, CB_SETCURSEL, WPARAM(qualifier));
    return CTextWizardPage::OnSetActive();
}

LRESULT CTextPage3::OnWizardNext()
{
    CTextDefinition& def = Definition();
    def.Options &= ~(kSeparatorBits | kQualifierBits);
    for (int i = 0; i < 4; ++i)
        if (IsDlgButtonChecked(kSeparatorButtons[i])) {
            def.Options |= kSeparators[i];
            break;
        }
    const int qualifier = int(SendDlgItemMessage(IDC_TEXT_QUALIFIER, CB_GETCURSEL));
    if (qualifier == 0)
        def.Options |= TEXTDEF_QUALIFIER_DOUBLE_QUOTE;
    else if (qualifier == 1)
        def.Options |= TEXTDEF_QUALIFIER_APOSTROPHE;
    return CTextWizardPage::OnWizardNext();
}

// -- page 4: the fields ---------------------------------------------------------------

BEGIN_MESSAGE_MAP(CTextPage4, CTextWizardPage)
    ON_BN_CLICKED(IDC_FIELD_ADD, OnAddField)
    ON_BN_CLICKED(IDC_FIELD_DELETE, OnDeleteField)
    ON_BN_CLICKED(IDC_FIELD_AUTOMAP, OnAutomap)
END_MESSAGE_MAP()

CTextPage4::CTextPage4() : CTextWizardPage(IDD_TEXT_PAGE4) {}

CTextPage4::~CTextPage4() = default;

BOOL CTextPage4::OnInitDialog()
{
    CTextWizardPage::OnInitDialog();
    m_pGrid = std::make_unique<CTransferGrid>();
    m_pGrid->BindToDlgItem(this, IDC_FIELD_GRID);
    m_pGrid->SetColCount(COL_COUNT);
    m_pGrid->SetRowCount(0);
    const UINT headings[COL_COUNT] = {IDS_GRID_NAME,  IDS_GRID_TYPE,     IDS_GRID_START,
                                      IDS_GRID_WIDTH, IDS_GRID_DECIMALS, IDS_GRID_SKIP};
    for (int c = 0; c < COL_COUNT; ++c)
        m_pGrid->PutText(c, -1, TransferString(headings[c]));
    m_pGrid->SetColumnWidth(COL_NAME, 150);
    m_pGrid->SetColumnWidth(COL_TYPE, 100);
    m_pGrid->SetSelectionMode(0);
    return TRUE;
}

int CTextPage4::AddGridRow()
{
    m_pGrid->AddRow();
    const int row = m_pGrid->GetRowCount() - 1;
    CString options;
    const CTextDefinition& def = Definition();
    for (const TextTypeInfo& type : def.Types)
        options += type.Name + "\n";
    m_pGrid->MakeDropList(COL_TYPE, row, options);
    for (int c : {COL_START, COL_WIDTH, COL_DECIMALS})
        m_pGrid->MakeNumber(c, row);
    m_pGrid->MakeCheckBox(COL_SKIP, row);
    m_pGrid->PutText(COL_SKIP, row, "0");
    return row;
}

void CTextPage4::FillGrid(const CTextDefinition& def)
{
    m_pGrid->SetRowCount(0);
    for (int i = 0; i < def.GetFieldCount(); ++i) {
        const TextFieldInfo& field = def.Fields[i];
        const int row = AddGridRow();
        m_pGrid->PutText(COL_NAME, row, field.Name);
        m_pGrid->PutText(COL_TYPE, row,
                         field.Type >= 0 && field.Type < TEXTTYPE_COUNT ? def.Types[field.Type].Name : CString());
        m_pGrid->PutText(COL_START, row, Number(field.Start));
        m_pGrid->PutText(COL_WIDTH, row, Number(field.Length));
        m_pGrid->PutText(COL_DECIMALS, row, Number(field.Decimals));
        m_pGrid->PutText(COL_SKIP, row, field.Skip ? "1" : "0");
    }
    m_pGrid->RepaintAll();
}

BOOL CTextPage4::OnSetActive()
{
    SetButtons(PSWIZB_BACK | PSWIZB_NEXT);
    const BOOL bFixed = (Definition().Options & TEXTDEF_FIXED_WIDTH) != 0;
    GetDlgItem(IDC_FIELD_ADD)->EnableWindow(bFixed);
    GetDlgItem(IDC_FIELD_DELETE)->EnableWindow(bFixed);
    FillGrid(Definition());
    return CTextWizardPage::OnSetActive();
}

void CTextPage4::OnAddField()
{
    AddGridRow();
    m_pGrid->RepaintAll();
}

void CTextPage4::OnDeleteField()
{
    const int row = m_pGrid->GetCurRow();
    if (row >= 0 && row < m_pGrid->GetRowCount()) {
        m_pGrid->RemoveRow(row);
        m_pGrid->RepaintAll();
    }
}

void CTextPage4::OnAutomap()
{
    CTextDefinition& def = Definition();
    CTextFile file(def);
    if (def.Options & TEXTDEF_FIXED_WIDTH) {
        CTextSample sample;
        if (!sample.Load(def.FileName, TRUE))
            return;
        CFixedFieldsDlg dlg(sample, this);
        if (dlg.DoModal() != IDOK || dlg.m_Control.m_Breaks.empty())
            return;
        const std::vector<UINT>& breaks = dlg.m_Control.m_Breaks;
        def.SetFieldCount(int(breaks.size()) + 1);
        def.Fields[0].Start = 0;
        for (size_t i = 0; i < breaks.size(); ++i)
            def.Fields[int(i) + 1].Start = int(breaks[i]);
        if (!file.AnalyzeFixed()) {
            WarnText(file.GetErrorMessage());
            return;
        }
    } else if (file.AnalyzeDelimited() <= 0) {
        WarnText(file.GetErrorMessage());
        return;
    }
    FillGrid(def);
    def.FreeFields();
}

LRESULT CTextPage4::OnWizardNext()
{
    CTextDefinition& def = Definition();
    CArray<TextFieldInfo> fields;
    int skipped = 0;
    for (int row = 0; row < m_pGrid->GetRowCount(); ++row) {
        TextFieldInfo field;
        field.Name = m_pGrid->Text(COL_NAME, row);
        if (field.Name.IsEmpty())
            continue;
        field.Type = m_pGrid->GetDropListIndex(COL_TYPE, row);
        if (field.Type < 0)
            field.Type = TEXTTYPE_VARCHAR;
        field.Start = int(m_pGrid->GetCellLong(COL_START, row));
        field.Length = int(m_pGrid->GetCellLong(COL_WIDTH, row));
        field.Decimals = int(m_pGrid->GetCellLong(COL_DECIMALS, row));
        field.Skip = int(m_pGrid->GetCellLong(COL_SKIP, row));
        if (field.Skip)
            ++skipped;
        fields.Add(field);
    }
    if (fields.GetSize() == 0) {
        Warn(IDS_TEXT_NO_FIELDS);
        return -1;
    }
    if (skipped == fields.GetSize()) {
        Warn(IDS_TEXT_SKIP_ALL);
        return -1;
    }
    def.Fields = fields;
    return CTextWizardPage::OnWizardNext();
}

// -- page 5: the target ---------------------------------------------------------------

BEGIN_MESSAGE_MAP(CTextPage5, CTextWizardPage)
    ON_BN_CLICKED(IDC_BROWSE_DATABASE, OnBrowseDatabase)
    ON_BN_CLICKED(IDC_BROWSE_TABLE, OnBrowseTable)
    ON_BN_CLICKED(IDC_BROWSE_LOG, OnBrowseLog)
    ON_BN_CLICKED(IDC_SAVE_DEFINITION, OnSave)
    ON_EN_CHANGE(IDC_TARGET_DATABASE, OnTargetChange)
    ON_EN_CHANGE(IDC_TARGET_TABLE, OnTargetChange)
END_MESSAGE_MAP()

CTextPage5::CTextPage5() : CTextWizardPage(IDD_TEXT_PAGE5) {}

BOOL CTextPage5::OnSetActive()
{
    SetButtons(PSWIZB_BACK | PSWIZB_FINISH);
    OnTargetChange();
    return CTextWizardPage::OnSetActive();
}

void CTextPage5::OnTargetChange()
{
    if (CWnd* pSave = GetDlgItem(IDC_SAVE_DEFINITION))
        pSave->EnableWindow(!ItemText(IDC_TARGET_DATABASE).IsEmpty() && !ItemText(IDC_TARGET_TABLE).IsEmpty());
}

void CTextPage5::OnBrowseDatabase()
{
    CSQLDB* pDb = TheTransferContext().pConnection;
    if (!pDb)
        return;
    CStringArray names;
    CString error, choice;
    if (!ListDatabases(*pDb, names, error)) {
        WarnText(error);
        return;
    }
    if (PickFromList("Select Database Object", names, choice, this))
        SetDlgItemText(IDC_TARGET_DATABASE, choice);
}

void CTextPage5::OnBrowseTable()
{
    CSQLDB* pDb = TheTransferContext().pConnection;
    if (!pDb)
        return;
    CString database = ItemText(IDC_TARGET_DATABASE);
    CStringArray databases;
    CString error;
    if (database.IsEmpty()) {
        if (!ListDatabases(*pDb, databases, error) || databases.GetSize() == 0) {
            if (!error.IsEmpty())
                WarnText(error);
            return;
        }
        if (!PickFromList("Select Database Object", databases, database, this))
            return;
    }
    CStringArray tables;
    CString choice;
    if (!ListTables(*pDb, database, tables, error, EngineHasSchemas(*pDb))) {
        WarnText(error);
        return;
    }
    if (PickFromList("Select Database Object", tables, choice, this)) {
        SetDlgItemText(IDC_TARGET_TABLE, choice);
        SetDlgItemText(IDC_TARGET_DATABASE, database);
    }
}

void CTextPage5::OnBrowseLog()
{
    CString path = ItemText(IDC_TARGET_LOG);
    if (TransferFileDialog(FALSE, "*.log", "Log Files (*.log)|*.log|Text Files (*.txt)|*.txt|All Files (*.*)|*.*|",
                           path, this))
        SetDlgItemText(IDC_TARGET_LOG, path);
}

void CTextPage5::OnSave()
{
    const CString database = ItemText(IDC_TARGET_DATABASE), table = ItemText(IDC_TARGET_TABLE);
    if (database.IsEmpty() || table.IsEmpty())
        return;
    CString name;
    name.Format(TransferString(IDS_TEXT_DEFINITION_PROPOSAL).GetString(), database.GetString(), table.GetString());
    if (!AskText(TransferString(IDS_TEXT_DEFINITION_NAME), name, this))
        return;
    CTextDefinition& def = Definition();
    def.Database = database;
    def.Table = table;
    def.Name = name;
    def.LogFile = ItemText(IDC_TARGET_LOG);
    const TransferContext& context = TheTransferContext();
    if (context.nServerId >= 0)
        def.ServerId = context.nServerId;
    if (!context.pCatalog || !context.pCatalog->InsertTextDefinition(def))
        WarnText(context.pCatalog ? context.pCatalog->GetErrorMessage() : CString("The catalog is not open."));
}

BOOL CTextPage5::OnWizardFinish()
{
    const CString database = ItemText(IDC_TARGET_DATABASE), table = ItemText(IDC_TARGET_TABLE);
    if (database.IsEmpty()) {
        Warn(IDS_TEXT_INVALID_DATABASE);
        return FALSE;
    }
    if (table.IsEmpty()) {
        Warn(IDS_TEXT_INVALID_TABLE);
        return FALSE;
    }
    CTextDefinition& def = Definition();
    def.Database = database;
    def.Table = table;
    def.LogFile = ItemText(IDC_TARGET_LOG);
    return CTextWizardPage::OnWizardFinish();
}

// -- the sheet ------------------------------------------------------------------------

CTextImportWizard::CTextImportWizard(CWnd* pParent) : CWizardSheet(IDS_TEXT_WIZARD_CAPTION, pParent)
{
    AddPage(&m_Page1);
    AddPage(&m_Page2);
    AddPage(&m_Page3);
    AddPage(&m_Page4);
    AddPage(&m_Page5);
    SetBanner(IDS_TEXT_WIZARD_TITLE, IDS_TEXT_WIZARD_TEXT, IDI_TEXT_WIZARD, 45);
}

CTextImportWizard::~CTextImportWizard() = default;
