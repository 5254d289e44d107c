// Helpers the wizards share inside this module: the one-line input box,
// the field grids and the string table.
#pragma once

#include "grid/LatticeCtrl.h"
#include "mfc/Dialog.h"
#include "mfc/MessageMap.h"

#include "base/String.h"

// The string-table entry.
CString TransferString(UINT nID);

// The program's one-line prompt (CRequiredInfoDlg) with the caption as its
// title and a text proposed (shown selected); FALSE when cancelled.
BOOL AskText(const CString& strCaption, CString& strValue, CWnd* pParent, BOOL bPassword = FALSE);

// A grid of rows of a list: cells edited in place, some read-only, every
// edit marking the grid modified.
class CTransferGrid : public CLatticeCtrl {
public:
    void SetCellReadOnly(int col, int row, BOOL bReadOnly);
    BOOL IsModified() const { return m_bModified; }
    void SetModified(BOOL bModified) { m_bModified = bModified; }
    // The cell's text (a copy).
    CString Text(int col, int row);
    // The position of the cell's text among its drop-list options; -1 when absent.
    int GetDropListIndex(int col, int row);
    // The cell's text as a number; 0 for text that is not one.
    long GetCellLong(int col, int row);
    // Makes the cell a drop list of the options (each followed by "\n").
    void MakeDropList(int col, int row, const CString& strOptions);
    void MakeCheckBox(int col, int row);
    void MakeNumber(int col, int row);

    int OnBeginCellEdit(int col, int row, CWnd** editor, int* flag) override;
    int OnEndCellEdit(int col, int row, CWnd* editor, LPCTSTR text, int cancelled) override;
    int OnCellTypeEvent(int typeIndex, int col, int row, int code, LPARAM param) override;

private:
    BOOL m_bModified = FALSE;
};

// Sets the grid's column headings from texts.
void SetGridHeadings(CLatticeCtrl& grid, const CStringArray& headings);

class CSQLDB;

// The names of the server's databases, in the server's order; FALSE with
// the connection's error text.
BOOL ListDatabases(CSQLDB& db, CStringArray& names, CString& strError, int nSkipFlags = 0);
// The names of a database's tables ("schema.table" with bQualify);
// tables whose flags have a bit of nSkipFlags are left out.
BOOL ListTables(CSQLDB& db, const CString& strDatabase, CStringArray& names, CString& strError, BOOL bQualify,
                int nSkipFlags = 0);
BOOL EngineHasSchemas(CSQLDB& db);

// Picks one entry of a list ("Select Database Object"); FALSE when cancelled.
BOOL PickFromList(const CString& strCaption, const CStringArray& entries, CString& strChoice, CWnd* pParent);
