// Excel workbooks (the .xls format of Excel 97 to 2003), read through
// FreeXL: each worksheet is a table named by its sheet ("Sheet1", also
// found as "Sheet1$"), its first row gives the field names (F1, F2... for
// empty header cells), and the rows below it are the rows.
//
// A column's type follows from every value below the header: numbers only
// make a Double, dates only a Date, anything else Text (Memo when a value
// is longer than 255 characters).
#include "Backend.h"

#include <freexl.h>

#include <cstring>

using namespace dao;

namespace {

struct Workbook {
    const void* handle = nullptr;
    ~Workbook()
    {
        if (handle)
            freexl_close(handle);
    }
};

struct Sheet {
    CString name;
    unsigned short index = 0;
    unsigned rows = 0;
    unsigned short columns = 0;
};

int Utf8Length(const char* p)
{
    int n = 0;
    for (; *p; ++p)
        if ((static_cast<unsigned char>(*p) & 0xC0) != 0x80)
            ++n;
    return n;
}

class ExcelBackend;

class ExcelCursor : public RowCursor {
public:
    ExcelCursor(std::shared_ptr<Workbook> book, Sheet sheet, std::vector<short> types, CString strPath)
        : m_book(std::move(book)), m_sheet(std::move(sheet)), m_types(std::move(types)), m_path(std::move(strPath))
    {
    }

    bool Next(std::vector<COleVariant>& values) override;

private:
    std::shared_ptr<Workbook> m_book;
    Sheet m_sheet;
    std::vector<short> m_types;
    CString m_path;
    unsigned m_row = 1;
};

void Select(const void* handle, const Sheet& sheet, const CString& strPath)
{
    if (freexl_select_active_worksheet(handle, sheet.index) != FREEXL_OK)
        Fail(DAO_ERR_DAMAGED, "The worksheet %s of %s cannot be read: the file is damaged.", sheet.name, strPath);
}

bool Cell(const void* handle, unsigned row, unsigned short column, FreeXL_CellValue& cell)
{
    return freexl_get_cell_value(handle, row, column, &cell) == FREEXL_OK;
}

COleVariant CellValue(const FreeXL_CellValue& cell, short nType)
{
    COleVariant value;
    CString text;
    switch (cell.type) {
    case FREEXL_CELL_INT:
        if (nType == dbDouble)
            return COleVariant(double(cell.value.int_value));
        text.Format("%d", cell.value.int_value);
        break;
    case FREEXL_CELL_DOUBLE:
        if (nType == dbDouble)
            return COleVariant(cell.value.double_value);
        text = DaoValueToText(COleVariant(cell.value.double_value), dbDouble);
        break;
    case FREEXL_CELL_TEXT:
    case FREEXL_CELL_SST_TEXT:
    case FREEXL_CELL_DATE:
    case FREEXL_CELL_DATETIME:
    case FREEXL_CELL_TIME:
        text = cell.value.text_value ? cell.value.text_value : "";
        if (nType == dbDate && DaoValueFromText(text, dbDate, value))
            return value;
        break;
    default:
        value.vt = VT_NULL;
        return value;
    }
    return COleVariant(text);
}

bool ExcelCursor::Next(std::vector<COleVariant>& values)
{
    if (m_row >= m_sheet.rows)
        return false;
    Select(m_book->handle, m_sheet, m_path);
    values.assign(m_types.size(), COleVariant());
    for (unsigned short c = 0; c < m_types.size(); ++c) {
        FreeXL_CellValue cell;
        if (!Cell(m_book->handle, m_row, c, cell))
            Fail(DAO_ERR_DAMAGED, "The cell in row %u, column %u of the worksheet %s in %s cannot be read.", m_row + 1,
                 unsigned(c) + 1, m_sheet.name, m_path);
        values[c] = CellValue(cell, m_types[c]);
    }
    ++m_row;
    return true;
}

class ExcelBackend : public Backend {
public:
    explicit ExcelBackend(const CString& strPath) : m_path(strPath), m_book(std::make_shared<Workbook>())
    {
        if (strPath.IsEmpty())
            Fail(DAO_ERR_FILE_NOT_FOUND, "No Excel workbook was named.");
        if (!IsFile(strPath))
            Fail(DAO_ERR_FILE_NOT_FOUND, "The Excel workbook %s does not exist.", strPath);
        const void* handle = nullptr;
        int status = freexl_open(strPath, &handle);
        m_book->handle = handle;
        if (status != FREEXL_OK)
            Fail(DAO_ERR_DAMAGED,
                 "%s cannot be read as an Excel 97-2003 workbook (.xls): the file is damaged or of another kind "
                 "(FreeXL error %d).",
                 strPath, status);
        unsigned count = 0;
        if (freexl_get_info(handle, FREEXL_BIFF_SHEET_COUNT, &count) != FREEXL_OK)
            Fail(DAO_ERR_DAMAGED, "The worksheets of %s cannot be listed: the file is damaged.", strPath);
        for (unsigned i = 0; i < count; ++i) {
            Sheet sheet;
            sheet.index = (unsigned short)i;
            const char* name = nullptr;
            if (freexl_get_worksheet_name(handle, sheet.index, &name) != FREEXL_OK || !name)
                Fail(DAO_ERR_DAMAGED, "The name of worksheet %u of %s cannot be read.", i + 1, strPath);
            sheet.name = name;
            Select(handle, sheet, strPath);
            if (freexl_worksheet_dimensions(handle, &sheet.rows, &sheet.columns) != FREEXL_OK)
                Fail(DAO_ERR_DAMAGED, "The size of the worksheet %s of %s cannot be read.", sheet.name, strPath);
            m_sheets.push_back(sheet);
        }
    }

    CString Describe() const override
    {
        CString s;
        s.Format("the Excel workbook %s", m_path);
        return s;
    }
    CString Connect() const override { return "Excel 8.0;"; }

    std::vector<TableEntry> ListTables() override
    {
        std::vector<TableEntry> tables;
        for (const Sheet& sheet : m_sheets)
            tables.push_back({sheet.name, 0});
        return tables;
    }

    TableSchema ReadTable(const CString& strName) override
    {
        const Sheet& sheet = Find(strName);
        TableSchema schema;
        schema.name = sheet.name;
        Select(m_book->handle, sheet, m_path);
        for (unsigned short c = 0; c < sheet.columns; ++c) {
            FieldDef field;
            FreeXL_CellValue cell;
            CString header;
            if (sheet.rows > 0 && Cell(m_book->handle, 0, c, cell))
                header = DaoValueToText(CellValue(cell, dbText), dbText);
            header.Trim();
            if (header.IsEmpty())
                header.Format("F%u", unsigned(c) + 1);
            field.name = header;
            for (int n = 2; schema.FindField(field.name) >= 0; ++n)
                field.name.Format("%s%d", header, n);
            ColumnType(sheet, c, field);
            field.attributes = dbUpdatableField | (field.type == dbText ? dbVariableField : dbFixedField);
            schema.fields.push_back(field);
        }
        return schema;
    }

    long CountRows(const TableSchema& table) override
    {
        const Sheet& sheet = Find(table.name);
        return sheet.rows > 1 ? long(sheet.rows - 1) : 0;
    }

    std::unique_ptr<RowCursor> OpenRows(const TableSchema& table) override
    {
        std::vector<short> types;
        for (const FieldDef& field : table.fields)
            types.push_back(field.type);
        return std::make_unique<ExcelCursor>(m_book, Find(table.name), std::move(types), m_path);
    }

private:
    const Sheet& Find(const CString& strName) const
    {
        CString name = strName;
        if (name.GetLength() > 1 && name[name.GetLength() - 1] == '$')
            name.Truncate(name.GetLength() - 1);
        for (const Sheet& sheet : m_sheets)
            if (sheet.name.CompareNoCase(name) == 0 || sheet.name.CompareNoCase(strName) == 0)
                return sheet;
        Fail(DAO_ERR_NO_TABLE, "There is no worksheet %s in %s.", strName, Describe());
    }

    void ColumnType(const Sheet& sheet, unsigned short c, FieldDef& field) const
    {
        bool numbers = false, dates = false, texts = false;
        int longest = 0;
        for (unsigned r = 1; r < sheet.rows; ++r) {
            FreeXL_CellValue cell;
            if (!Cell(m_book->handle, r, c, cell))
                Fail(DAO_ERR_DAMAGED, "The cell in row %u, column %u of the worksheet %s in %s cannot be read.",
                     r + 1, unsigned(c) + 1, sheet.name, m_path);
            switch (cell.type) {
            case FREEXL_CELL_INT:
            case FREEXL_CELL_DOUBLE: numbers = true; break;
            case FREEXL_CELL_DATE:
            case FREEXL_CELL_DATETIME:
            case FREEXL_CELL_TIME: dates = true; break;
            case FREEXL_CELL_TEXT:
            case FREEXL_CELL_SST_TEXT:
                texts = true;
                if (cell.value.text_value)
                    longest = std::max(longest, Utf8Length(cell.value.text_value));
                break;
            default: break;
            }
        }
        if (numbers && !dates && !texts) {
            field.type = dbDouble;
        } else if (dates && !numbers && !texts) {
            field.type = dbDate;
        } else if (longest > 255) {
            field.type = dbMemo;
        } else {
            field.type = dbText;
            field.size = 255;
            field.allowZeroLength = TRUE;
        }
    }

    CString m_path;
    std::shared_ptr<Workbook> m_book;
    std::vector<Sheet> m_sheets;
};

}  // namespace

namespace dao {

std::unique_ptr<Backend> OpenExcelFile(const CString& strPath)
{
    return std::make_unique<ExcelBackend>(strPath);
}

}  // namespace dao
