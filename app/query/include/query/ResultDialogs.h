// The result view's order and criteria dialogs.
//
// "Specifying Data Order" (CDataOrderDlg) and "Specifying a Criteria"
// (CCriteriaDlg) each show a list grid with one entry per row and the
// table's columns in a drop list, and on OK rewrite the query's ORDER BY or
// WHERE list; the result view then reads the block again.
//
// A criteria entry is a column and a value the user types, optionally
// preceded by a comparison ("> 10", "<> 'x'", "LIKE a%"; "=" when none is
// typed). The comparison comes from a fixed list and the value always
// becomes one literal escaped by the connection's driver, so nothing typed
// can change the shape of the statement (BuildCriteriaCondition).
#pragma once

#include "query/ListGrid.h"

#include "base/String.h"
#include "mfc/Mfc.h"

class CSQLDB;
class CDBQuery;

// The condition text of a WHERE entry (written right after the quoted
// column name) for a typed value: " = 'value'" with the value escaped by
// the connection's driver, or " IS NULL" / " IS NOT NULL".
CString BuildCriteriaCondition(CSQLDB* pConnection, const CString& strTyped);

class CDataOrderDlg : public CDialog {
public:
    CDataOrderDlg(CSQLDB* pConnection, CDBQuery* pQuery, CWnd* pParent = nullptr);
    ~CDataOrderDlg() override;

    CListGrid& GetGrid() { return m_Grid; }
    const CString& GetColumnOptions() const { return m_strColumns; }

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
    void AddEntryRow();

private:
    CSQLDB* m_pConnection;
    CDBQuery* m_pQuery;
    CString m_strColumns = " \n";
    CString m_strOrders = "Asc\nDesc\n";
    CListGrid m_Grid;
};

class CCriteriaDlg : public CDialog {
public:
    CCriteriaDlg(CSQLDB* pConnection, CDBQuery* pQuery, CWnd* pParent = nullptr);
    ~CCriteriaDlg() override;

    CListGrid& GetGrid() { return m_Grid; }
    const CString& GetColumnOptions() const { return m_strColumns; }

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
    void AddEntryRow();

private:
    CSQLDB* m_pConnection;
    CDBQuery* m_pQuery;
    CString m_strColumns = " \n";
    CString m_strOperators = " \n=\n<>\n>\n<\nNOT";
    CString m_strJoins = " \nAND\nOR\n";
    CListGrid m_Grid;
};
