#include "ShellPages.h"

IMPLEMENT_DYNCREATE(CBlankPage, CView)

void CBlankPage::OnDraw(CDC* pDC)
{
    CRect rect;
    GetClientRect(&rect);
    pDC->FillSolidRect(&rect, RGB(255, 255, 255));
}

namespace ShellPages {

const CRuntimeClass* ObjectListClass() { return RUNTIME_CLASS(CBlankPage); }
const CRuntimeClass* DetailsClass() { return RUNTIME_CLASS(CBlankPage); }
const CRuntimeClass* MetadataClass() { return RUNTIME_CLASS(CBlankPage); }
const CRuntimeClass* GridClass() { return RUNTIME_CLASS(CBlankPage); }
const CRuntimeClass* EditorClass() { return RUNTIME_CLASS(CBlankPage); }

void RefreshDetails(CView*) {}
void RefreshObjectList(CView*) {}
void RefreshMetadata(CView*) {}
void ShowNode(CView*, CTreeCtrl*, HTREEITEM) {}
void FillObjectList(CView*, CTreeCtrl*, HTREEITEM) {}
BOOL IsObjectList(CView*) { return FALSE; }
BOOL IsDetails(CView*) { return FALSE; }
BOOL IsGrid(CView*) { return FALSE; }
BOOL IsEditor(CView*) { return FALSE; }
int GridServerId(CView*) { return -1; }
void CloseGridQuery(CView*) {}
void LinkEditorToGrid(CView*, CView*) {}
void LoadSavedQuery(CView*, const CString&) {}

} // namespace ShellPages
