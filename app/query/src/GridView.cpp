#include "query/GridView.h"

#include "corvale/SQLDB.h"

IMPLEMENT_DYNCREATE(CGridView, CView)

BEGIN_MESSAGE_MAP(CGridView, CView)
END_MESSAGE_MAP()

CGridView::CGridView() = default;

CGridView::~CGridView()
{
    ReleaseConnection();
}

void CGridView::ReleaseConnection()
{
    if (m_pConnection) {
        if (m_pConnection->IsConnected() && m_RecordSet.IsOpen()) {
            m_RecordSet.Commit();
            m_RecordSet.Close(1);
        }
        if (m_bOwnsConnection) {
            if (m_pConnection->IsConnected())
                m_pConnection->Close();
            delete m_pConnection;
        }
    }
    m_pConnection = nullptr;
    m_bOwnsConnection = 0;
}

void CGridView::RunQueryOnServer(CDBQuery*) {}

void CGridView::OnCloseQuery()
{
    ReleaseConnection();
}

int CGridView::GetConnectedServerId()
{
    if (!m_pConnection || m_bOwnsConnection || !m_pConnection->IsConnected())
        return -1;
    return m_Query.m_nServerId;
}

void CGridView::OnDraw(CDC*) {}

BOOL CGridView::PreTranslateMessage(MSG* pMsg)
{
    return CView::PreTranslateMessage(pMsg);
}

BOOL CGridView::OnPreparePrinting(CPrintInfo* pInfo)
{
    return DoPreparePrinting(pInfo);
}

void CGridView::OnBeginPrinting(CDC*, CPrintInfo*) {}
void CGridView::OnPrint(CDC* pDC, CPrintInfo* pInfo)
{
    CView::OnPrint(pDC, pInfo);
}
void CGridView::OnEndPrinting(CDC*, CPrintInfo*) {}

BOOL CGridView::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    return CView::OnNotify(wParam, lParam, pResult);
}
