// The query tools' host inside the program: the settings, the catalog, the
// output lists and the server list of the application object. Built into
// the library only when the application module is part of the build.
#include "query/QueryHost.h"

#include "shell/MainFrame.h"
#include "shell/OstrelApp.h"
#include "shell/TabView.h"

namespace {

class CAppQueryHost : public CQueryHost {
public:
    explicit CAppQueryHost(COstrelApp& app) : m_app(app) {}

    const AppSettings& Settings() override { return m_app.Settings(); }
    void SetRowLimitSetting(int nRows) override { m_app.SetRowLimit(nRows); }
    CSystemCatalog* Catalog() override { return &m_app.GetCatalog(); }
    void WriteLog(const CString& strLine) override { m_app.WriteLog(strLine); }
    void WriteServerSQL(const CString& strLine) override { m_app.WriteServerSQL(strLine); }
    CArray<DBServerEntry>* Servers() override { return &m_app.GetServers(); }
    int SelectedServerIndex() override { return m_app.GetSelectedServerIndex(); }
    CSQLDB* SelectedConnection() override { return m_app.GetSelectedConnection(); }
    CString HelpFolder() override { return m_app.GetInstallFolder() + "\\help"; }
    CWnd* MemoWindow() override { return m_app.GetOutputEditor(); }
    UINT StringListFormat() override
    {
        return m_app.GetStringListFormat() ? m_app.GetStringListFormat() : CQueryHost::StringListFormat();
    }
    void ShowOutputTab(int nTab) override
    {
        if (CMainFrame* pFrame = Frame())
            pFrame->ShowOutputTab(nTab);
    }
    void SetStatusText(const CString& strText) override
    {
        if (CMainFrame* pFrame = Frame())
            pFrame->SetStatusText(strText);
    }
    void SetActiveTabLabel(const CString& strLabel) override
    {
        if (CTabView* pTabs = m_app.GetTabView()) {
            CKitTabWnd& tabs = pTabs->GetTabControl();
            tabs.SetTabLabel(tabs.GetActiveTab(), strLabel);
        }
    }

    BOOL ReadToolbarNumber(unsigned nCommand, int& nValue) override
    {
        CMainFrame* pFrame = Frame();
        return pFrame && pFrame->ReadToolbarNumber(nCommand, nValue);
    }
    void WriteToolbarNumber(unsigned nCommand, int nValue) override
    {
        if (CMainFrame* pFrame = Frame())
            pFrame->WriteToolbarNumber(nCommand, nValue);
    }
    CString ToolbarDatabase() override
    {
        CMainFrame* pFrame = Frame();
        return pFrame ? pFrame->GetToolbarDatabase() : CString();
    }

private:
    static CMainFrame* Frame() { return DYNAMIC_DOWNCAST(CMainFrame, AfxGetMainWnd()); }
    COstrelApp& m_app;
};

} // namespace

CQueryHost* ApplicationQueryHost()
{
    auto* pApp = dynamic_cast<COstrelApp*>(AfxGetApp());
    if (!pApp)
        return nullptr;
    static CAppQueryHost s_Host(*pApp);
    return &s_Host;
}
