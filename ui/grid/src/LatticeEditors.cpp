#include "grid/LatticeEditors.h"

#include "grid/LatticeCellTypes.h"
#include "grid/LatticeCtrl.h"
#include "grid/LatticeWindows.h"

#include <cctype>
#include <cstring>

// -- the shared edit behaviour ------------------------------------------------------

CLatticeCtrl* CLatticeEditBase::Grid()
{
    if (!m_grid) {
        for (CWnd* p = GetParent(); p; p = p->GetParent()) {
            if (auto* g = dynamic_cast<CLatticeCtrl*>(p)) {
                m_grid = g;
                break;
            }
        }
    }
    return m_grid;
}

void CLatticeEditBase::EndTo(int col, int row)
{
    m_targetCol = col;
    m_targetRow = row;
    m_move = 1;
    if (CLatticeCtrl* g = Grid())
        g->SetFocus();
}

void CLatticeEditBase::Cancel()
{
    m_cancelled = 1;
    m_move = 0;
    if (CLatticeCtrl* g = Grid())
        g->SetFocus();
}

BOOL CLatticeEditBase::FilterKey(UINT* key)
{
    CLatticeCtrl* g = Grid();
    if (!g)
        return TRUE;
    const int col = g->GetCurCol(), row = g->GetCurRow();
    if (g->GetDataSource()->OnEditKey(col, row, this, key) == 0)
        return FALSE;
    return g->OnCheckEditKey(col, row, this, key) != 0;
}

LRESULT CLatticeEditBase::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    CLatticeCtrl* g = Grid();
    switch (message) {
    case WM_MOUSEACTIVATE:
        return MA_ACTIVATE;
    case WM_GETDLGCODE:
        return DLGC_WANTARROWS | DLGC_WANTALLKEYS;
    case WM_SETFOCUS: {
        const LRESULT r = CEdit::WindowProc(message, wParam, lParam);
        OnFocusSetup();
        m_lastKey = 0;
        m_cancelled = 0;
        m_move = 0;
        const int len = GetWindowTextLength();
        SendMessage(EM_SETSEL, static_cast<WPARAM>(len), 0);
        SendMessage(EM_SCROLLCARET);
        if (g) {
            CLatticeCell cell;
            g->FetchCell(g->GetCurCol(), g->GetCurRow(), &cell);
            if (cell.IsReadOnly())
                SetReadOnly(TRUE);
        }
        return r;
    }
    case WM_KEYDOWN: {
        m_lastKey = static_cast<UINT>(wParam);
        if (!g)
            break;
        const int col = g->GetCurCol(), row = g->GetCurRow();
        switch (wParam) {
        case VK_TAB:
            EndTo(GetKeyState(VK_SHIFT) < 0 ? col - 1 : col + 1, row);
            return 0;
        case VK_RETURN: {
            if (GetKeyState(VK_CONTROL) < 0) {
                CLatticeCell cell;
                g->FetchCell(col, row, &cell);
                if (cell.GetTypeStyle() & LCT_WRAP)
                    return 0;
            }
            EndTo(col, row + 1);
            return 0;
        }
        case VK_DOWN:
            EndTo(col, row + 1);
            return 0;
        case VK_UP:
            EndTo(col, row - 1);
            return 0;
        case VK_ESCAPE:
            Cancel();
            return 0;
        case VK_DELETE: {
            UINT key = VK_DELETE;
            if (!FilterKey(&key))
                return 0;
            break;
        }
        default:
            break;
        }
        break;
    }
    case WM_CHAR: {
        m_lastKey = static_cast<UINT>(wParam);
        if (wParam == VK_TAB || wParam == 13 || wParam == 27)
            return 0;
        UINT key = static_cast<UINT>(wParam);
        if (!FilterKey(&key))
            return 0;
        return OnFilteredChar(key, lParam);
    }
    case WM_KILLFOCUS: {
        SetReadOnly(FALSE);
        const LRESULT r = CEdit::WindowProc(message, wParam, lParam);
        OnFocusGone();
        if (!g || !g->IsEditing() || g->GetActiveEditor() != this)
            return r;
        HWND to = reinterpret_cast<HWND>(wParam);
        const HWND gridWnd = g->GetSafeHwnd();
        if (g->Sheet()->m_cancelEditOnFocusLoss) {
            if (!to || !::IsWindow(to) || (to != gridWnd && !::IsChild(gridWnd, to)))
                m_cancelled = 1;
        }
        if (to != gridWnd)
            g->OnFocusLost(LSEC_CELLS, CWnd::FromHandle(to));
        else if (g->GetCellArea()->GetSafeHwnd())
            g->GetCellArea()->SetFocus();
        CString text;
        GetWindowText(text);
        const int editCol = g->GetCurCol(), editRow = g->GetCurRow();
        if (g->FinishEdit(text, m_cancelled, m_move, m_targetCol, m_targetRow) == 0) {
            g->MoveCurrentTo(editCol, editRow);
            SetCapture();
            ReleaseCapture();
            SetFocus();
        }
        return r;
    }
    default:
        break;
    }
    return CEdit::WindowProc(message, wParam, lParam);
}

// -- the plain edit -----------------------------------------------------------------

void CLatticeEdit::OnFocusSetup()
{
    SetSel(0, -1);
    SendMessage(EM_SCROLLCARET);
}

BOOL CLatticeEdit::PreTranslateMessage(MSG* pMsg)
{
    if (pMsg->message == WM_KEYDOWN && pMsg->wParam == VK_ESCAPE && pMsg->hwnd == GetSafeHwnd()) {
        Cancel();
        return TRUE;
    }
    return CLatticeEditBase::PreTranslateMessage(pMsg);
}

LRESULT CLatticeEdit::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_SETCURSOR) {
        ::SetCursor(LoadCursor(nullptr, IDC_IBEAM));
        return TRUE;
    }
    return CLatticeEditBase::WindowProc(message, wParam, lParam);
}

// -- the masked edit ---------------------------------------------------------------

namespace {

constexpr char kMaskChars[] = "09#L?Aa&C";
constexpr char kNoChar = 8;

bool IsMaskChar(char c) { return c && std::strchr(kMaskChars, c) != nullptr; }

} // namespace

BOOL CLatticeMaskedEdit::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    return CLatticeEditBase::Create(dwStyle | ES_AUTOHSCROLL, rect, pParentWnd, nID);
}

BOOL CLatticeMaskedEdit::Admits(char maskChar, UINT ch)
{
    const int c = static_cast<int>(ch);
    const bool digit = ch < 128 && std::isdigit(c);
    const bool alpha = ch < 128 ? std::isalpha(c) != 0 : ch >= 0x80;
    const bool space = ch == ' ';
    switch (maskChar) {
    case '0': return digit;
    case '9': return digit || space;
    case '#': return digit || space || ch == '+' || ch == '-';
    case 'L': return alpha;
    case '?': return alpha || space;
    case 'A': return alpha || digit;
    case 'a': return alpha || digit || space;
    case '&':
    case 'C': return ch >= 32 && ch != 127;
    default: return FALSE;
    }
}

int CLatticeMaskedEdit::SetMask(LPCTSTR mask)
{
    m_placeholders.Empty();
    m_literals.Empty();
    m_mask = mask ? mask : "";
    m_masking = !m_mask.IsEmpty();
    if (!m_masking) {
        if (GetSafeHwnd())
            SendMessage(EM_LIMITTEXT, static_cast<WPARAM>(-1));
        return 0;
    }
    std::string ph, lit;
    const char* p = m_mask;
    for (; *p; ++p) {
        if (*p == '\\' && p[1]) {
            ++p;
            ph += kNoChar;
            lit += *p;
        } else if (IsMaskChar(*p)) {
            ph += *p;
            lit += kNoChar;
        } else {
            ph += kNoChar;
            lit += *p;
        }
    }
    m_placeholders = ph.c_str();
    m_literals = lit.c_str();
    if (GetSafeHwnd()) {
        SendMessage(EM_LIMITTEXT, static_cast<WPARAM>(m_mask.GetLength()));
        ConformText();
    }
    return 0;
}

int CLatticeMaskedEdit::FitTextToMask(CString& text) const
{
    if (!m_masking)
        return 1;
    std::string out;
    const char* t = text;
    const int n = m_placeholders.GetLength();
    for (int i = 0; i < n && *t;) {
        const char m = m_placeholders[i];
        if (m == kNoChar) {
            out += m_literals[i];
            ++i;
            continue;
        }
        if (Admits(m, static_cast<unsigned char>(*t))) {
            out += *t;
            ++i;
        }
        ++t;
    }
    text = out.c_str();
    return 0;
}

int CLatticeMaskedEdit::IsCharAllowed(UINT ch)
{
    if (!m_masking || ch < 32 || ch == 127)
        return 1;
    SendMessage(WM_CLEAR);
    int start = 0, end = 0;
    GetSel(start, end);
    int caret = end;
    const int n = m_placeholders.GetLength();
    if (caret >= n)
        return 0;
    if (m_placeholders[caret] == kNoChar) {
        m_reentrant = 1;
        SendMessage(WM_CHAR, static_cast<WPARAM>(static_cast<unsigned char>(m_literals[caret])), 1);
        m_reentrant = 0;
        GetSel(start, end);
        caret = end;
        if (caret >= n)
            return 0;
    }
    const char m = m_placeholders[caret];
    if (m == kNoChar)
        return 1;
    return Admits(m, ch);
}

void CLatticeMaskedEdit::ConformText()
{
    if (!m_masking || m_reentrant || !GetSafeHwnd())
        return;
    CString text;
    GetWindowText(text);
    if (text.IsEmpty())
        return;
    int start = 0, end = 0;
    GetSel(start, end);
    FitTextToMask(text);
    m_reentrant = 1;
    SetWindowText(text);
    m_reentrant = 0;
    SendMessage(EM_SETSEL, static_cast<WPARAM>(start), static_cast<LPARAM>(end));
    SendMessage(EM_SCROLLCARET);
}

void CLatticeMaskedEdit::OnFocusSetup()
{
    CLatticeCtrl* g = Grid();
    LPCTSTR mask = nullptr;
    CLatticeCell cell;
    if (g) {
        g->FetchCell(g->GetCurCol(), g->GetCurRow(), &cell);
        mask = cell.GetEditMask();
    }
    SetMask(mask);
    SetSel(0, -1);
    SendMessage(EM_SCROLLCARET);
}

void CLatticeMaskedEdit::OnFocusGone() { SendMessage(EM_LIMITTEXT, static_cast<WPARAM>(-1)); }

LRESULT CLatticeMaskedEdit::OnFilteredChar(WPARAM ch, LPARAM lParam)
{
    if (!m_reentrant) {
        if (!IsCharAllowed(static_cast<UINT>(ch)))
            return 0;
        if (CLatticeCtrl* g = Grid()) {
            UINT key = static_cast<UINT>(ch);
            if (!g->OnCheckEditKey(g->GetCurCol(), g->GetCurRow(), this, &key))
                return 0;
            ch = key;
        }
    }
    return CEdit::WindowProc(WM_CHAR, ch, lParam);
}

// -- the drop-list box -------------------------------------------------------------

void CLatticeDropListBox::Choose()
{
    m_chosen = 1;
    if (!m_grid || !m_col || !m_row)
        return;
    const int col = *m_col, row = *m_row;
    CLatticeCell cell;
    m_grid->FetchCell(col, row, &cell);
    if (!cell.IsReadOnly()) {
        const int index = GetCurSel();
        CString text;
        if (index >= 0)
            GetText(index, text);
        if (m_type) {
            m_type->Notify(m_typeIndex, col, row, LCN_ITEMCHOSEN, index);
            if (m_type->Notify(m_typeIndex, col, row, LCN_TEXTSTORING, reinterpret_cast<LPARAM>(&text))) {
                m_grid->ReadStoredCell(col, row, &cell);
                cell.AssignText(text);
                m_grid->StoreCell(col, row, &cell);
                m_type->Notify(m_typeIndex, col, row, LCN_TEXTSTORED, reinterpret_cast<LPARAM>(&text));
                m_grid->RepaintCell(col, row);
            }
        }
    }
    m_open = 0;
    *m_col = -1;
    *m_row = -1;
    if (m_grid->GetCellArea()->GetSafeHwnd())
        m_grid->GetCellArea()->SetFocus();
}

LRESULT CLatticeDropListBox::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_SETFOCUS: {
        const LRESULT r = CListBox::WindowProc(message, wParam, lParam);
        SetCapture();
        m_open = 1;
        m_chosen = 0;
        return r;
    }
    case WM_LBUTTONUP: {
        const LRESULT r = CListBox::WindowProc(message, wParam, lParam);
        ReleaseCapture();
        if (GetSafeHwnd() && GetCurSel() >= 0)
            Choose();
        else if (m_grid && m_grid->GetCellArea()->GetSafeHwnd())
            m_grid->GetCellArea()->SetFocus();
        return r;
    }
    case WM_KEYDOWN:
        if (wParam == VK_RETURN) {
            if (GetCurSel() >= 0) {
                Choose();
            } else {
                m_open = 0;
                DestroyWindow();
                return 0;
            }
        } else if (wParam == VK_ESCAPE) {
            DestroyWindow();
            return 0;
        }
        break;
    case WM_KILLFOCUS: {
        ReleaseCapture();
        const LRESULT r = CListBox::WindowProc(message, wParam, lParam);
        const bool chosen = m_chosen != 0;
        m_open = 0;
        if (!chosen && m_col && m_row) {
            *m_col = -2;
            *m_row = -2;
        }
        CLatticeCtrl* grid = m_grid;
        PostMessage(WM_CLOSE);
        if (grid && grid->GetCellArea()->GetSafeHwnd())
            grid->GetCellArea()->Invalidate(FALSE);
        return r;
    }
    case WM_CLOSE:
        DestroyWindow();
        return 0;
    case WM_MOUSEACTIVATE:
        return MA_NOACTIVATE;
    case WM_GETDLGCODE:
        return CListBox::WindowProc(message, wParam, lParam) | DLGC_WANTARROWS | DLGC_WANTALLKEYS;
    default:
        break;
    }
    return CListBox::WindowProc(message, wParam, lParam);
}
