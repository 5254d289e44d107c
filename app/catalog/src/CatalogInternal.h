// What the catalog's source files share: result ownership, reading a row by
// column name, and the transaction frame of every write.
#pragma once

#include "catalog/SystemCatalog.h"

#include <cstdlib>
#include <memory>

namespace catalog_detail {

struct ResultDeleter {
    void operator()(SQLiteResult* pResult) const { CSQLiteDatabase::FreeResult(pResult); }
};
using ResultPtr = std::unique_ptr<SQLiteResult, ResultDeleter>;

// Decimal text to a number, as the catalog has always read its integers: a
// missing, empty or non-numeric value is 0.
inline int CellToInt(LPCTSTR pszCell)
{
    return pszCell ? int(strtoll(pszCell, nullptr, 10)) : 0;
}

// Reads the values of one row into record fields by column name. A column
// the row does not have leaves its field as it was, so a catalog of an older
// layout still fills what it can.
class RowFields {
public:
    RowFields(const SQLiteResult& result, const SQLiteRow& row) : m_result(result), m_row(row) {}

    void Read(LPCTSTR lpszColumn, CString& field) const
    {
        if (int i = Index(lpszColumn); i >= 0)
            field = m_row[i] ? m_row[i] : "";
    }
    void Read(LPCTSTR lpszColumn, int& field) const
    {
        if (int i = Index(lpszColumn); i >= 0)
            field = CellToInt(m_row[i]);
    }
    // 16-bit fields keep the low 16 bits of the number, with its sign.
    void Read(LPCTSTR lpszColumn, SHORT& field) const
    {
        if (int i = Index(lpszColumn); i >= 0)
            field = SHORT(CellToInt(m_row[i]));
    }
    // One character, stored as its code.
    void Read(LPCTSTR lpszColumn, char& field) const
    {
        if (int i = Index(lpszColumn); i >= 0)
            field = char(CellToInt(m_row[i]));
    }
    // A flag is TRUE for any number but 0.
    void ReadFlag(LPCTSTR lpszColumn, int& field) const
    {
        if (int i = Index(lpszColumn); i >= 0)
            field = CellToInt(m_row[i]) != 0;
    }

private:
    int Index(LPCTSTR lpszColumn) const { return CSQLiteDatabase::GetColumnIndex(&m_result, lpszColumn); }

    const SQLiteResult& m_result;
    const SQLiteRow& m_row;
};

// The message of a check that refuses a record before anything is written.
inline const char kNoRelationFields[] = "Incorret Number of Fields for CDBRelationDef";
inline const char kNoTextFields[] = "Incorret Number of Fields for CTextDefinition";
inline const char kNoDataTables[] = "Incorret Number of Tables for CDataDefinition";
inline const char kNoDumpTables[] = "Incorrect Number of Tables for CDumpDefinition";

} // namespace catalog_detail

template <class Body> BOOL CSystemCatalog::InTransaction(Body body)
{
    if (m_db.Begin() != 0) {
        KeepConnectionError();
        return FALSE;
    }
    // The body keeps its own failure's text; the rollback must not hide it.
    if (!body()) {
        m_db.Rollback();
        return FALSE;
    }
    if (m_db.Commit() != 0) {
        KeepConnectionError();
        m_db.Rollback();
        return FALSE;
    }
    return TRUE;
}
