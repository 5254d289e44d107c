// The application as the object list's host.
#pragma once

#include "browser/ObjectListFill.h"
#include "shell/ObjectTreeCtrl.h"
#include "shell/OstrelApp.h"

class CApplicationListHost : public IObjectListHost {
public:
    CTreeCtrl* ObjectTree() override { return TheApp().GetObjectTree(); }
    CTreeCtrl* ComponentsTree() override { return TheApp().GetComponentsTree(); }
    CArray<DBServerEntry>& Servers() override { return TheApp().GetServers(); }
    CSystemCatalog& Catalog() override { return TheApp().GetCatalog(); }
    AppSettings& Settings() override { return TheApp().Settings(); }
    void WriteServerSQL(const CString& line) override { TheApp().WriteServerSQL(line); }
    BOOL FillsOnSelection() override { return TRUE; }
};
