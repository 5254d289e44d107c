// Small helpers the editors' dialogs share for lists and the grids they
// embed.
#pragma once

#include "corvale/Corvale.h"
#include "grid/LatticeCtrl.h"
#include "mfc/Mfc.h"

namespace editors {

// The combo box's entry whose text equals `text` exactly (case-sensitive);
// -1 when none. SelectExact selects it (or nothing) and answers its index.
int FindExact(CComboBox& list, const CString& text);
int SelectExact(CComboBox& list, const CString& text);
CString SelectedText(CComboBox& list);
// A dialog's combo box by id, as a control object of its own for the
// length of the expression (or of the variable holding it).
class ComboRef {
public:
    explicit ComboRef(HWND hWnd) { m_box.m_hWnd = hWnd; }
    ComboRef(const ComboRef& other) { m_box.m_hWnd = other.m_box.m_hWnd; }
    ~ComboRef() { m_box.m_hWnd = nullptr; }
    CComboBox* operator->() { return &m_box; }
    CComboBox& operator*() { return m_box; }
private:
    CComboBox m_box;
};
ComboRef Combo(CWnd* pDialog, int id);
void Enable(CWnd* pDialog, int id, BOOL bEnable);

// A grid of drop-list cells: `rows` rows, the headings, each column half
// of the placeholder's width less `margin`.
void ShapeDropListGrid(CLatticeCtrl& grid, CWnd* pDialog, UINT id, int rows, const CString& heading0,
                       const CString& heading1, int margin);
// Every cell of a grid column offers the choices (one a line); the texts
// are emptied when `clear`.
void SetColumnChoices(CLatticeCtrl& grid, int col, const CStringArray& choices, BOOL clear);
CString CellString(CLatticeCtrl& grid, int col, int row);
void ClearGridTexts(CLatticeCtrl& grid);

// "schema.name" as one text where the engine has schemas.
CString QualifiedName(CSQLDB* pConnection, const CString& schema, const CString& name);
BOOL EngineHas(CSQLDB* pConnection, DWORD objectCaps);
BOOL EngineFeature(CSQLDB* pConnection, DWORD featureCaps);
// "schema.name" apart; without a dot: empty schema and the whole text.
void SplitQualifiedName(const CString& text, CString& schema, CString& name);

// The user name the connection logs in with.
CString LoginUserName(CSQLDB* pConnection);

// The panel the editors' dialogs paint: the client area down to `strip`
// pixels above the bottom (where the buttons stand) in the window colour,
// inside a 3-D frame and an etched edge.
void PaintPanel(CWnd* pDialog, int strip);

// The white panel look the editors' dialogs share.
HBRUSH PanelColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor, CBrush& white);

} // namespace editors
