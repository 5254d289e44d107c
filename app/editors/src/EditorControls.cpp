#include "EditorControls.h"

#include "grid/LatticeCell.h"

#include <algorithm>
#include "grid/LatticeCellTypes.h"

namespace editors {

int FindExact(CComboBox& list, const CString& text)
{
    for (int i = 0; i < list.GetCount(); ++i) {
        CString item;
        list.GetLBText(i, item);
        if (item == text)
            return i;
    }
    return -1;
}

int SelectExact(CComboBox& list, const CString& text)
{
    const int i = FindExact(list, text);
    list.SetCurSel(i);
    return i;
}

CString SelectedText(CComboBox& list)
{
    CString text;
    const int i = list.GetCurSel();
    if (i >= 0)
        list.GetLBText(i, text);
    return text;
}

ComboRef Combo(CWnd* pDialog, int id)
{
    HWND hWnd = nullptr;
    pDialog->GetDlgItem(id, &hWnd);
    return ComboRef(hWnd);
}

void Enable(CWnd* pDialog, int id, BOOL bEnable)
{
    if (CWnd* w = pDialog->GetDlgItem(id))
        w->EnableWindow(bEnable);
}

void ShapeDropListGrid(CLatticeCtrl& grid, CWnd* pDialog, UINT id, int rows, const CString& heading0,
                       const CString& heading1, int margin)
{
    CRect place(0, 0, 200, 100);
    if (CWnd* p = pDialog->GetDlgItem(id))
        p->GetClientRect(&place);
    grid.BindToDlgItem(pDialog, id);
    grid.SetColCount(2);
    grid.SetRowCount(rows);
    grid.PutText(0, -1, heading0);
    grid.PutText(1, -1, heading1);
    const int width = place.Width() / 2 - margin;
    grid.SetColumnWidth(0, width);
    grid.SetColumnWidth(1, width);
    for (int col = 0; col < 2; ++col)
        for (int row = 0; row < rows; ++row) {
            grid.PutTypeIndex(col, row, 1);
            grid.PutTypeStyle(col, row, LDL_CURRENTONLY);
            grid.PutAuxText(col, row, " \n");
        }
    grid.RepaintAll();
}

void SetColumnChoices(CLatticeCtrl& grid, int col, const CStringArray& choices, BOOL clear)
{
    CString aux;
    for (int i = 0; i < choices.GetSize(); ++i)
        aux += choices[i] + "\n";
    for (int row = 0; row < grid.GetRowCount(); ++row) {
        grid.PutAuxText(col, row, aux);
        if (clear)
            grid.PutText(col, row, "");
    }
    grid.RepaintAll();
}

CString CellString(CLatticeCtrl& grid, int col, int row)
{
    LPCTSTR text = grid.CellText(col, row);
    CString s = text ? text : "";
    // The blank choice stands for no column.
    if (s == " ")
        s.Empty();
    return s;
}

void ClearGridTexts(CLatticeCtrl& grid)
{
    for (int col = 0; col < grid.GetColCount(); ++col)
        for (int row = 0; row < grid.GetRowCount(); ++row)
            grid.PutText(col, row, "");
    grid.RepaintAll();
}

BOOL EngineHas(CSQLDB* pConnection, DWORD objectCaps)
{
    DBEngineInfo* engine = pConnection ? pConnection->GetDBEngine() : nullptr;
    return engine && (engine->ObjectCaps & objectCaps) != 0;
}

BOOL EngineFeature(CSQLDB* pConnection, DWORD featureCaps)
{
    DBEngineInfo* engine = pConnection ? pConnection->GetDBEngine() : nullptr;
    return engine && (engine->FeatureCaps & featureCaps) != 0;
}

CString QualifiedName(CSQLDB* pConnection, const CString& schema, const CString& name)
{
    if (!EngineHas(pConnection, DBCAP_SCHEMAS))
        return name;
    CString s;
    s.Format("%s.%s", static_cast<LPCTSTR>(schema), static_cast<LPCTSTR>(name));
    return s;
}

void SplitQualifiedName(const CString& text, CString& schema, CString& name)
{
    const int dot = text.Find('.');
    if (dot < 0) {
        schema.Empty();
        name = text;
    } else {
        schema = text.Left(dot);
        name = text.Mid(dot + 1);
    }
}

CString LoginUserName(CSQLDB* pConnection)
{
    return pConnection ? pConnection->GetLoginInfo().User : CString();
}

void PaintPanel(CWnd* pDialog, int strip)
{
    CPaintDC dc(pDialog);
    CRect client;
    pDialog->GetClientRect(&client);
    CRect panel(client.left, client.top, client.right, std::max<int>(client.top, client.bottom - strip));
    dc.FillSolidRect(&panel, ::GetSysColor(COLOR_WINDOW));
    dc.Draw3dRect(&panel, ::GetSysColor(COLOR_3DHIGHLIGHT), ::GetSysColor(COLOR_3DSHADOW));
    panel.DeflateRect(1, 1);
    dc.DrawEdge(&panel, EDGE_ETCHED, BF_RECT);
}

HBRUSH PanelColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor, CBrush& white)
{
    (void)pWnd;
    if (!white.GetSafeHandle())
        white.CreateSolidBrush(RGB(255, 255, 255));
    pDC->SetTextColor(RGB(0, 0, 0));
    pDC->SetBkColor(RGB(255, 255, 255));
    if (nCtlColor == CTLCOLOR_STATIC)
        pDC->SetBkMode(TRANSPARENT);
    return static_cast<HBRUSH>(white.GetSafeHandle());
}

} // namespace editors
