// CQueryHost: what the query tools ask of the program around them.
//
// The editor, the result view and the grid read the settings, write the
// output bar's lists, look at the tree's selected server and the server
// list, and reach the output bar's memo editor through the one host
// installed here. Without an installed host (the tools' own tests, a tool
// run before the main frame exists) the default answers: the default
// settings, no catalog, no servers, nothing selected, nothing written.
// The application installs a host that answers through TheApp().
#pragma once

#include "base/Array.h"
#include "base/String.h"
#include "shell/AppSettings.h"
#include "shell/ServerEntry.h"

class CSQLDB;
class CSystemCatalog;
class CWnd;

class CQueryHost {
public:
    virtual ~CQueryHost();

    virtual const AppSettings& Settings();
    virtual void SetRowLimitSetting(int nRows) {}
    virtual CSystemCatalog* Catalog() { return nullptr; }
    virtual void WriteLog(const CString& strLine) {}
    virtual void WriteServerSQL(const CString& strLine) {}
    // The registered servers with their connections, or null.
    virtual CArray<DBServerEntry>* Servers() { return nullptr; }
    virtual int SelectedServerIndex() { return -1; }
    virtual CSQLDB* SelectedConnection() { return nullptr; }
    // The output bar's memo editor (its "Editor" tab) and showing a tab.
    virtual CWnd* MemoWindow() { return nullptr; }
    virtual void ShowOutputTab(int nTab) {}
    // The label of the main tab view's active tab.
    virtual void SetActiveTabLabel(const CString& strLabel) {}
    virtual void SetStatusText(const CString& strText) {}
    virtual CString HelpFolder() { return CString(); }
    // A toolbar edit box's number (row limit 32853, row offset 32854):
    // FALSE when there is no such box.
    virtual BOOL ReadToolbarNumber(unsigned nCommand, int& nValue) { return FALSE; }
    virtual void WriteToolbarNumber(unsigned nCommand, int nValue) {}
    // The current text of the toolbar's database combo box (32812).
    virtual CString ToolbarDatabase() { return CString(); }
    // The "String List" clipboard format that column drags carry.
    virtual UINT StringListFormat();
};

// The installed host (the default one when none is installed).
CQueryHost& QueryHost();
// Installs a host (null: the default again); the caller keeps it alive.
void SetQueryHost(CQueryHost* pHost);
