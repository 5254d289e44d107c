#include "kit/ToolbarDragDrop.h"

#include "kit/ToolBar.h"
#include "kit/ToolkitResources.h"

IMPLEMENT_DYNAMIC(CToolbarButtonDropSource, COleDropSource)
IMPLEMENT_DYNAMIC(CToolbarDropTarget, COleDropTarget)

// -- the drag source -----------------------------------------------------------------

CToolbarButtonDropSource::CToolbarButtonDropSource() = default;

CToolbarButtonDropSource::~CToolbarButtonDropSource()
{
    for (HCURSOR h : {m_hcurDelete, m_hcurMove, m_hcurCopy})
        if (h)
            ::DestroyCursor(h);
}

CToolbarButtonDropSource& CToolbarButtonDropSource::Get()
{
    static CToolbarButtonDropSource s_source;
    return s_source;
}

void CToolbarButtonDropSource::LoadCursors()
{
    if (m_bCursorsLoaded)
        return;
    m_bCursorsLoaded = TRUE;
    HINSTANCE hInst = KitGetResourceHandle();
    m_hcurDelete = ::LoadCursor(hInst, MAKEINTRESOURCE(IDC_KIT_DELETE));
    m_hcurMove = ::LoadCursor(hInst, MAKEINTRESOURCE(IDC_KIT_MOVE));
    m_hcurCopy = ::LoadCursor(hInst, MAKEINTRESOURCE(IDC_KIT_COPY));
}

BOOL CToolbarButtonDropSource::OnBeginDrag(CWnd* pWnd)
{
    LoadCursors();
    m_bEscapePressed = FALSE;
    m_dwLastKeyState = 0;
    return COleDropSource::OnBeginDrag(pWnd);
}

SCODE CToolbarButtonDropSource::QueryContinueDrag(BOOL bEscapePressed, DWORD dwKeyState)
{
    if (m_bDeleteOnDrop && m_bDraggedOut && m_hcurDelete)
        ::SetCursor(m_hcurDelete);
    m_bEscapePressed = bEscapePressed;
    m_dwLastKeyState = dwKeyState;
    return COleDropSource::QueryContinueDrag(bEscapePressed, dwKeyState);
}

SCODE CToolbarButtonDropSource::GiveFeedback(DROPEFFECT dropEffect)
{
    const DROPEFFECT effect = dropEffect & ~DROPEFFECT_SCROLL;
    HCURSOR hCursor = effect == DROPEFFECT_COPY ? m_hcurCopy : effect == DROPEFFECT_MOVE ? m_hcurMove : m_hcurDelete;
    if (!hCursor)
        return COleDropSource::GiveFeedback(dropEffect);
    ::SetCursor(hCursor);
    return S_OK;
}

// -- the drop target on every bar -------------------------------------------------------

BOOL CToolbarDropTarget::Register(CKitToolBar* pOwner)
{
    m_pOwner = pOwner;
    return COleDropTarget::Register(pOwner);
}

BOOL CToolbarDropTarget::Accepts(COleDataObject* pDataObject)
{
    return CKitToolBar::IsCustomizeMode() && pDataObject &&
           pDataObject->IsDataAvailable(CKitToolbarButton::GetClipboardFormat());
}

DROPEFFECT CToolbarDropTarget::OnDragEnter(CWnd*, COleDataObject* pDataObject, DWORD dwKeyState, CPoint point)
{
    if (!m_pOwner || !Accepts(pDataObject))
        return DROPEFFECT_NONE;
    return m_pOwner->OnDragEnter(pDataObject, dwKeyState, point);
}

DROPEFFECT CToolbarDropTarget::OnDragOver(CWnd*, COleDataObject* pDataObject, DWORD dwKeyState, CPoint point)
{
    if (!m_pOwner || !Accepts(pDataObject))
        return DROPEFFECT_NONE;
    return m_pOwner->OnDragOver(pDataObject, dwKeyState, point);
}

void CToolbarDropTarget::OnDragLeave(CWnd*)
{
    if (m_pOwner)
        m_pOwner->OnDragLeave();
}

BOOL CToolbarDropTarget::OnDrop(CWnd*, COleDataObject* pDataObject, DROPEFFECT dropEffect, CPoint point)
{
    if (!m_pOwner || !Accepts(pDataObject))
        return FALSE;
    return m_pOwner->OnDrop(pDataObject, dropEffect, point) > 0;
}
