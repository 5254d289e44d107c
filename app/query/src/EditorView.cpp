#include "query/EditorView.h"
#include "query/GridView.h"

#include "corvale/SQLDB.h"

IMPLEMENT_DYNCREATE(CEditorView, CCodeEditView)

BEGIN_MESSAGE_MAP(CEditorView, CCodeEditView)
END_MESSAGE_MAP()

CEditorView::CEditorView() = default;

CEditorView::~CEditorView()
{
    CloseOwnedConnection();
}

void CEditorView::CloseOwnedConnection()
{
    if (m_bOwnsConnection && m_pConnection) {
        if (m_pConnection->IsConnected())
            m_pConnection->Close();
        delete m_pConnection;
    }
    m_pConnection = nullptr;
    m_bOwnsConnection = 0;
}

void CEditorView::BindToServer() {}

void CEditorView::LoadSavedQuery(const CString&) {}

BOOL CEditorView::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    return CCodeEditView::OnChildNotify(message, wParam, lParam, pResult);
}

BOOL CEditorView::OnCommand(WPARAM wParam, LPARAM lParam)
{
    return CCodeEditView::OnCommand(wParam, lParam);
}
