// The table designer's column grid: rows from column records, cells built
// on request, edits written back into the records with their change marks.
#include "query/TableEditorGrid.h"

#include "grid/LatticeCell.h"
#include "grid/LatticeCellType.h"
#include "grid/LatticeCellTypes.h"
#include "shell/AppSettings.h"
#include "shell/OstrelApp.h"

#include <cstdlib>
#include <cstring>

namespace {

// Cell kinds of the grid control.
constexpr int kTypeNormal = 0;
constexpr int kTypeDropList = 1;
constexpr int kTypeCheckBox = 2;
constexpr int kTypeSideArrows = 3;
constexpr int kDropListStyle = LDL_CURRENTONLY;
constexpr int kCheckBoxStyle = LCK_ALIGNED | LCK_TICK;
constexpr WORD kCheckBoxAlign = LCA_CENTER | LCA_VCENTER;
constexpr int kNewEntryMarker = LSA_ASTERISK;
constexpr int kCurrentRowMarker = LSA_RIGHT;

// Row flags.
constexpr int kNotNull = 0x01;
constexpr int kAuto = 0x02;
constexpr int kUnsigned = 0x04;
constexpr int kZeroFill = 0x08;
constexpr int kBinary = 0x10;
constexpr int kPrimaryKey = 0x80;

// The bits of an engine type's property mask that make a cell editable.
constexpr int kTypeSize = 0x002;
constexpr int kTypeDecimals = 0x004;
constexpr int kTypeUnsigned = 0x008;
constexpr int kTypeZeroFill = 0x010;
constexpr int kTypeNull = 0x020;
constexpr int kTypeAuto = 0x040;
constexpr int kTypeDefault = 0x080;
constexpr int kTypeBinary = 0x100;
constexpr int kTypeEnum = 0x200;

struct ColumnSpec {
    DWORD bit;
    const char* title;
    int width;
    int property;
};

// The grid columns in their order, each shown when the engine's column
// property mask has its bit.
const ColumnSpec kColumns[] = {
    {0x0001, "Name", 150, TGP_NAME},
    {0x0002, "Type", 100, TGP_TYPE},
    {0x0004, "Size", 70, TGP_SIZE},
    {0x0008, "Decimals", 70, TGP_DECIMALS},
    {0x0020, "Null", 70, TGP_NULL},
    {0x8000, "Primary Key", 100, TGP_PRIMARY_KEY},
    {0x0010, "Auto", 70, TGP_AUTO},
    {0x0040, "Unsigned", 70, TGP_UNSIGNED},
    {0x0080, "ZeroFill", 70, TGP_ZEROFILL},
    {0x0100, "Binary", 70, TGP_BINARY},
    {0x0200, "Default", 100, TGP_DEFAULT},
    {0x0400, "Enum/Set Values", 130, TGP_ENUM},
    {0x0800, "FK Table", 150, TGP_FK_TABLE},
    {0x1000, "FK Column", 100, TGP_FK_COLUMN},
    {0x2000, "Check Constraint", 150, TGP_CHECK},
    {0x4000, "Comment", 150, TGP_COMMENT},
};

// The row flag a check-box property toggles; 0 for the others.
int FlagOfProperty(int property)
{
    switch (property) {
    case TGP_AUTO: return kAuto;
    case TGP_NULL: return kNotNull;
    case TGP_UNSIGNED: return kUnsigned;
    case TGP_ZEROFILL: return kZeroFill;
    case TGP_BINARY: return kBinary;
    case TGP_PRIMARY_KEY: return kPrimaryKey;
    default: return 0;
    }
}

// The type-mask bit a property's cell needs to be editable; 0: always.
int TypeBitOfProperty(int property)
{
    switch (property) {
    case TGP_SIZE: return kTypeSize;
    case TGP_DECIMALS: return kTypeDecimals;
    case TGP_AUTO: return kTypeAuto;
    case TGP_NULL: return kTypeNull;
    case TGP_UNSIGNED: return kTypeUnsigned;
    case TGP_ZEROFILL: return kTypeZeroFill;
    case TGP_BINARY: return kTypeBinary;
    case TGP_DEFAULT: return kTypeDefault;
    case TGP_ENUM: return kTypeEnum;
    default: return 0;
    }
}

bool IsCheckBox(int property) { return FlagOfProperty(property) != 0; }
bool IsDropList(int property)
{
    return property == TGP_TYPE || property == TGP_FK_TABLE || property == TGP_FK_COLUMN;
}

CString Number(int value)
{
    CString s;
    s.Format("%d", value);
    return s;
}

CString* TextOfProperty(DBTableColumnInfo& record, int property)
{
    switch (property) {
    case TGP_DEFAULT: return &record.Default;
    case TGP_ENUM: return &record.EnumValues;
    case TGP_CHECK: return &record.Check;
    case TGP_COMMENT: return &record.Comment;
    default: return nullptr;
    }
}

} // namespace

void CopyColumnDefinition(DBTableColumnInfo& target, const DBTableColumnInfo& source)
{
    target.Database = source.Database;
    target.Schema = source.Schema;
    target.Table = source.Table;
    target.Name = source.Name;
    target.Default = source.Default;
    target.EnumValues = source.EnumValues;
    target.TypeText = source.TypeText;
    target.Check = source.Check;
    target.RefTable = source.RefTable;
    target.RefColumn = source.RefColumn;
    target.Comment = source.Comment;
    target.Position = source.Position;
    target.TypeCode = source.TypeCode;
    target.Length = source.Length;
    target.Decimals = source.Decimals;
    target.Attributes = source.Attributes;
    target.Reserved = source.Reserved;
    target.EditState = source.EditState;
    target.SQL = source.SQL;
}

CTableEditorGrid::CTableEditorGrid()
{
    for (int& c : m_columnOf)
        c = -1;
}

CTableEditorGrid::~CTableEditorGrid() = default;

void CTableEditorGrid::SetTable(CSQLDB* pConnection, LPCTSTR lpszTable)
{
    m_pConnection = pConnection;
    m_strTable = lpszTable ? lpszTable : "";
}

int CTableEditorGrid::PropertyOfColumn(int col) const
{
    if (col < 0 || col >= static_cast<int>(m_columns.size()))
        return -1;
    return m_columns[static_cast<size_t>(col)].property;
}

void CTableEditorGrid::OnLatticeSetup()
{
    DBEngineInfo* engine = m_pConnection ? m_pConnection->GetDBEngine() : nullptr;
    if (engine) {
        m_dwPropertyMask = engine->NewColumnProps;
        m_dwSecondMask = engine->ChangedColumnProps;
    }
    SetPaintMode(1);
    if (m_pConnection)
        m_pConnection->GetServerInfo(m_server, DBSERVER_FILL_ENGINE_TYPES);

    SetRowCount(0);
    SetSelectionMode(1);
    SetDefaultRowHeight(16);
    SetTopHeadingHeight(16);
    UseUniformRowHeight(1);

    for (int& c : m_columnOf)
        c = -1;
    m_columns.clear();
    for (const ColumnSpec& spec : kColumns) {
        if (!(m_dwPropertyMask & spec.bit))
            continue;
        m_columnOf[spec.property] = static_cast<int>(m_columns.size());
        m_columns.push_back({spec.title, spec.property, spec.width});
    }

    // The preferences' font face, where the program's application object
    // is there to hold them.
    COstrelApp* app = dynamic_cast<COstrelApp*>(AfxGetApp());
    const CString face = app ? app->Settings().DefaultFont : AppSettings {}.DefaultFont;
    const int normal = RegisterFontEx(-12, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, face);
    const int bold = RegisterFontEx(-12, 0, 0, 0, FW_BOLD, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, face);
    CLatticeCell heading;
    GetHeadingDefaultCell(&heading);
    heading.SetAlignFlags(LCA_CENTER | LCA_VCENTER);
    heading.SetFontObject(FontAt(bold));
    SetHeadingDefaultCell(&heading);
    SetDefaultFontIndex(normal);

    SetColCount(static_cast<int>(m_columns.size()));
    for (size_t i = 0; i < m_columns.size(); ++i) {
        PutText(static_cast<int>(i), -1, m_columns[i].title);
        SetColumnWidth(static_cast<int>(i), m_columns[i].width);
    }
    SetSideHeadingWidth(20);
    AppendNewEntryRow();
}

void CTableEditorGrid::AppendNewEntryRow()
{
    DBTableColumnInfo record;
    if (DBEngineInfo* engine = m_pConnection ? m_pConnection->GetDBEngine() : nullptr) {
        record.TypeCode = engine->DefaultColumnType.TypeCode;
        record.Length = engine->DefaultColumnType.DefaultLength;
        record.Decimals = engine->DefaultColumnType.DefaultDecimals;
    }
    record.EditState = COLEDIT_NEW;
    m_rows.push_back(record);
    AddRow();
    const int row = static_cast<int>(m_rows.size()) - 1;
    SetupRowCells(row);
    PutTypeIndex(-1, row, kTypeSideArrows);
    PutTypeStyle(-1, row, kNewEntryMarker);
    RepaintAll();
}

void CTableEditorGrid::SetupRowCells(int row)
{
    for (size_t col = 0; col < m_columns.size(); ++col) {
        const int property = m_columns[col].property;
        CLatticeCell cell;
        ReadStoredCell(static_cast<int>(col), row, &cell);
        cell.SetUserValue(property);
        if (IsDropList(property)) {
            cell.SetTypeIndex(kTypeDropList);
            cell.SetTypeStyle(kDropListStyle);
        } else if (IsCheckBox(property)) {
            cell.SetTypeIndex(kTypeCheckBox);
            cell.SetTypeStyle(kCheckBoxStyle);
            cell.SetAlignFlags(kCheckBoxAlign);
        } else if (property == TGP_SIZE || property == TGP_DECIMALS) {
            cell.SetAlignFlags(LCA_CENTER);
        }
        StoreCell(static_cast<int>(col), row, &cell);
    }
}

void CTableEditorGrid::LoadTableDef(CDBTableDef& table)
{
    m_rows.clear();
    for (int i = 0; i < table.GetFieldCount(); ++i) {
        DBTableColumnInfo record;
        CopyColumnDefinition(record, table.m_pFields[i]);
        m_rows.push_back(record);
    }
    SetRowCount(static_cast<int>(m_rows.size()));
    for (int row = 0; row < static_cast<int>(m_rows.size()); ++row) {
        SetupRowCells(row);
        PutTypeIndex(-1, row, kTypeNormal);
    }
    AppendNewEntryRow();
    MoveCurrentTo(0, 0);
    if (table.GetFieldCount() > 0) {
        PutTypeIndex(-1, 0, kTypeSideArrows);
        PutTypeStyle(-1, 0, kCurrentRowMarker);
    }
    RepaintAll();
    m_bModified = 0;
}

void CTableEditorGrid::SaveTableDef(CDBTableDef& table)
{
    table.ResetFields();
    const int count = static_cast<int>(m_rows.size()) - 1;
    if (count <= 0)
        return;
    table.SetFields(count);
    for (int i = 0; i < count; ++i)
        CopyColumnDefinition(table.m_pFields[i], m_rows[static_cast<size_t>(i)]);
}

void CTableEditorGrid::InsertColumnRow(DBTableColumnInfo column, int row)
{
    if (row < 0 || row > static_cast<int>(m_rows.size()))
        row = static_cast<int>(m_rows.size());
    m_rows.insert(m_rows.begin() + row, column);
    if (InsertRowAt(row) == 1) {
        AfxMessageBox("Grid: Error inserting new row", MB_ICONSTOP);
        return;
    }
    DismissEditor();
    SetupRowCells(row);
    MoveCurrentTo(0, row);
    RepaintAll();
    m_bModified = 1;
}

int CTableEditorGrid::DeleteColumnRow(int row)
{
    if (row < 0 || row >= static_cast<int>(m_rows.size()))
        return 0;
    const int stored = m_rows[static_cast<size_t>(row)].Position;
    RemoveRow(row);
    m_rows.erase(m_rows.begin() + row);
    if (stored)
        m_bModified = 1;
    RepaintAll();
    return stored;
}

void CTableEditorGrid::MarkChanged(int row)
{
    m_bModified = 1;
    if (row >= 0 && row < static_cast<int>(m_rows.size()))
        m_rows[static_cast<size_t>(row)].EditState |= COLEDIT_CHANGED;
}

void CTableEditorGrid::OnCurrentRowChanged(int oldRow, int newRow)
{
    const int last = static_cast<int>(m_rows.size()) - 1;
    if (oldRow >= 0 && oldRow <= last && oldRow != newRow) {
        if (oldRow == last) {
            PutTypeIndex(-1, oldRow, kTypeSideArrows);
            PutTypeStyle(-1, oldRow, kNewEntryMarker);
        } else {
            PutTypeIndex(-1, oldRow, kTypeNormal);
        }
    }
    if (newRow >= 0 && newRow <= last && newRow != oldRow) {
        PutTypeIndex(-1, newRow, kTypeSideArrows);
        PutTypeStyle(-1, newRow, newRow == last ? kNewEntryMarker : kCurrentRowMarker);
    }
    RepaintAll();
}

void CTableEditorGrid::OnCurrentCellChanged(int, int, int, int) {}

void CTableEditorGrid::OnCellClick(int col, int row, int down, RECT*, POINT*, int processed)
{
    if (processed || !down)
        return;
    CLatticeCell cell;
    if (FetchCell(col, row, &cell) != 0)
        return;
    switch (cell.GetUserValue()) {
    case TGP_NAME:
    case TGP_SIZE:
    case TGP_DECIMALS:
    case TGP_DEFAULT:
    case TGP_CHECK:
    case TGP_COMMENT:
        BeginEdit();
        break;
    default:
        break;
    }
}

void CTableEditorGrid::OnSideHeadingClick(int, int row, int down, RECT*, POINT*, int processed)
{
    if (processed || !down)
        return;
    ClearSelection();
    MoveCurrentTo(0, row);
    SelectBlock(0, row, GetColCount() - 1, row);
    RepaintAll();
}

void CTableEditorGrid::OnGridChar(UINT* pKey, int processed)
{
    if (!processed && pKey)
        BeginEditWithChar(*pKey);
}

void CTableEditorGrid::OnCellRequest(int col, int row, CLatticeCell* pCell)
{
    if (row < 0 || row >= static_cast<int>(m_rows.size()) || col < 0)
        return;
    const int property = PropertyOfColumn(col);
    if (property < 0)
        return;
    DBTableColumnInfo& r = m_rows[static_cast<size_t>(row)];
    const int types = static_cast<int>(m_server.GetEngineTypeCount());
    const DBEngineTypeInfo* type =
        (r.TypeCode >= 0 && r.TypeCode < types) ? &m_server.m_pEngineTypes[r.TypeCode] : nullptr;
    CString text;
    switch (property) {
    case TGP_NAME: text = r.Name; break;
    case TGP_TYPE: text = type ? type->TypeName : r.TypeText; break;
    case TGP_SIZE: text = Number(r.Length); break;
    case TGP_DECIMALS: text = Number(r.Decimals); break;
    case TGP_NULL: text = Number((r.Attributes & kNotNull) ? 0 : 1); break;
    case TGP_FK_TABLE: text = r.RefTable; break;
    case TGP_FK_COLUMN: text = r.RefColumn; break;
    default:
        if (IsCheckBox(property))
            text = Number((r.Attributes & FlagOfProperty(property)) ? 1 : 0);
        else if (CString* t = TextOfProperty(r, property))
            text = *t;
        break;
    }
    if (IsCheckBox(property))
        pCell->SetNumber(atoi(text));
    pCell->AssignText(text);
    if (const int bit = TypeBitOfProperty(property))
        pCell->SetReadOnly(type && (type->Flags & bit) ? 0 : 1);
}

void CTableEditorGrid::ReadTableNames(CStringArray& names)
{
    names.RemoveAll();
    if (!m_pConnection)
        return;
    CDBDatabase database;
    if (!m_pConnection->GetDatabaseInfo(database, m_pConnection->GetActiveDatabase(), DBDATABASE_FILL_TABLES))
        return;
    DBEngineInfo* engine = m_pConnection->GetDBEngine();
    const bool schemas = engine && (engine->ObjectCaps & DBCAP_SCHEMAS);
    for (int i = 0; i < database.GetTableCount(); ++i) {
        const DBTableInfo& t = database.m_pTables[i];
        if (schemas) {
            CString name;
            name.Format("%s.%s", static_cast<LPCTSTR>(t.Schema), static_cast<LPCTSTR>(t.Name));
            names.Add(name);
        } else {
            names.Add(t.Name);
        }
    }
}

int CTableEditorGrid::OnCellTypeEvent(int typeIndex, int col, int row, int code, LPARAM param)
{
    const int property = PropertyOfColumn(col);
    if (typeIndex == kTypeDropList) {
        if (property == TGP_TYPE) {
            if (code == LCN_DROPOPENING) {
                auto* choices = reinterpret_cast<CStringList*>(param);
                choices->RemoveAll();
                for (UINT i = 0; i < m_server.GetEngineTypeCount(); ++i)
                    choices->AddTail(m_server.m_pEngineTypes[i].TypeName);
                return 1;
            }
            if (code == LCN_TEXTSTORING) {
                const CString& chosen = *reinterpret_cast<CString*>(param);
                int match = -1;
                for (UINT i = 0; i < m_server.GetEngineTypeCount(); ++i)
                    if (m_server.m_pEngineTypes[i].TypeName == chosen)
                        match = static_cast<int>(i);
                if (match < 0)
                    return 0;
                if (row >= 0 && row < static_cast<int>(m_rows.size())) {
                    DBTableColumnInfo& r = m_rows[static_cast<size_t>(row)];
                    r.TypeCode = match;
                    r.EditState |= COLEDIT_CHANGED;
                    r.Length = m_server.m_pEngineTypes[match].DefaultLength;
                    r.Decimals = m_server.m_pEngineTypes[match].DefaultDecimals;
                    RepaintAll();
                }
                MarkChanged(row);
                return 1;
            }
            return 1;
        }
        if (property == TGP_FK_TABLE) {
            if (code == LCN_DROPOPENING) {
                auto* choices = reinterpret_cast<CStringList*>(param);
                choices->RemoveAll();
                CStringArray names;
                ReadTableNames(names);
                for (int i = 0; i < names.GetSize(); ++i)
                    choices->AddTail(names[i]);
                return 1;
            }
            if (code == LCN_TEXTSTORING) {
                // The choice is the column's reference: kept in its record.
                if (row >= 0 && row < static_cast<int>(m_rows.size()))
                    m_rows[static_cast<size_t>(row)].RefTable = *reinterpret_cast<CString*>(param);
                MarkChanged(row);
                return 1;
            }
        }
        return 1;
    }
    if (typeIndex == kTypeCheckBox && code == LCN_CHECKTOGGLED) {
        if (row >= 0 && row < static_cast<int>(m_rows.size())) {
            if (const int flag = FlagOfProperty(property))
                m_rows[static_cast<size_t>(row)].Attributes ^= flag;
            MarkChanged(row);
        }
        return 1;
    }
    return 1;
}

int CTableEditorGrid::OnCheckEditKey(int col, int, CWnd*, UINT* pKey)
{
    const int property = PropertyOfColumn(col);
    if ((property == TGP_SIZE || property == TGP_DECIMALS) && pKey) {
        const UINT key = *pKey;
        if (key >= 32 && (key < '0' || key > '9'))
            return 0;
    }
    return 1;
}

int CTableEditorGrid::OnEndCellEdit(int col, int row, CWnd*, LPCTSTR text, int cancelled)
{
    if (cancelled || row < 0 || row >= static_cast<int>(m_rows.size()))
        return 1;
    const CString value = text ? text : "";
    DBTableColumnInfo& r = m_rows[static_cast<size_t>(row)];
    switch (const int property = PropertyOfColumn(col)) {
    case TGP_NAME:
        if (value != r.Name) {
            r.EditState |= COLEDIT_RENAMED | COLEDIT_CHANGED;
            m_bModified = 1;
            r.Name = value;
        }
        if (row == static_cast<int>(m_rows.size()) - 1 && !r.Name.IsEmpty()) {
            AppendNewEntryRow();
            PutTypeIndex(-1, row, kTypeSideArrows);
            PutTypeStyle(-1, row, kCurrentRowMarker);
            RepaintCell(-1, row);
        }
        break;
    case TGP_SIZE:
    case TGP_DECIMALS: {
        int& field = property == TGP_SIZE ? r.Length : r.Decimals;
        const int number = static_cast<int>(atol(value));
        if (number != field) {
            field = number;
            MarkChanged(row);
        }
        break;
    }
    default:
        if (CString* t = TextOfProperty(r, property)) {
            if (value != *t) {
                *t = value;
                MarkChanged(row);
            }
        }
        break;
    }
    return 1;
}

int CTableEditorGrid::OnCompareCells(CLatticeCell* a, CLatticeCell* b, int flags)
{
    if (!a && !b)
        return 0;
    if (!a)
        return 1;
    if (!b)
        return -1;
    if (flags & 2)
        std::swap(a, b);
    const int type = a->GetValueType();
    if (type == LCV_NUMBER || type == LCV_NUMBERTEXT || type == LCV_CURRENCY) {
        const double x = a->GetNumericValue(), y = b->GetNumericValue();
        return x < y ? -1 : (x > y ? 1 : 0);
    }
    LPCTSTR ta = a->GetDisplayText();
    LPCTSTR tb = b->GetDisplayText();
    const bool ea = !ta || !*ta, eb = !tb || !*tb;
    if (ea && eb)
        return 0;
    if (ea)
        return 1;
    if (eb)
        return -1;
    return strcoll(ta, tb);
}

int CTableEditorGrid::OnAllowRowSize(int) { return 0; }
int CTableEditorGrid::OnAllowSideHeadingSize() { return 0; }
COLORREF CTableEditorGrid::OnGetSectionColor(int) { return RGB(255, 255, 255); }

void CTableEditorGrid::OnDrawFocusFrame(CDC* pDC, RECT* pRect)
{
    if (!pDC || !pRect)
        return;
    RECT r = *pRect;
    r.right -= 1;
    r.bottom -= 1;
    pDC->DrawFocusRect(&r);
}
