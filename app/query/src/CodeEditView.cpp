#include "query/CodeEditView.h"

IMPLEMENT_DYNCREATE(CCodeEditView, CCtrlView)

CCodeEditView::CCodeEditView() : CCtrlView(CODEEDIT_CLASS, WS_CHILD | WS_VISIBLE | WS_BORDER) {}

CCodeEditView::~CCodeEditView() = default;
