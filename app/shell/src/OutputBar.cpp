// The Output bar: the Messages and SQL lists and the Editor page.
#include "shell/OutputBar.h"

#include "OptionalParts.h"
#include "ShellIds.h"
#include "shell/OstrelApp.h"
#include "shell/ShellHelpers.h"

#include <algorithm>
#include <cstdio>

// -- the lists -----------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(COutputList, CListBox)
    ON_WM_WINDOWPOSCHANGING()
    ON_WM_CONTEXTMENU()
    ON_COMMAND(ID_OUTPUT_SAVE, OnSave)
    ON_COMMAND(ID_EDIT_CLEAR, OnClear)
    ON_CONTROL_REFLECT(LBN_DBLCLK, OnDblClk)
END_MESSAGE_MAP()

void COutputList::OnWindowPosChanging(WINDOWPOS* lpwndpos)
{
    CListBox::OnWindowPosChanging(lpwndpos);
    if (GetStyle() & WS_HSCROLL) {
        ShowScrollBar(SB_HORZ, FALSE);
        ModifyStyle(WS_HSCROLL, 0, SWP_FRAMECHANGED);
    }
}

void COutputList::OnContextMenu(CWnd*, CPoint point)
{
    if (point.x == -1 && point.y == -1) {
        CRect rect;
        GetWindowRect(&rect);
        point = rect.TopLeft();
    }
    // Clear and Save come back to this list.
    OptionalParts::ShowContextMenu(this, IDR_POPUP_OUTPUT, point, TRUE);
}

void COutputList::OnClear()
{
    ResetContent();
}

void COutputList::OnDblClk()
{
    int row = GetCurSel();
    if (row == LB_ERR)
        return;
    CString line;
    GetText(row, line);
    AfxMessageBox(line, MB_ICONINFORMATION);
}

BOOL COutputList::SaveLines(const CString& path)
{
    FILE* file = std::fopen(path.GetString(), "wb");
    if (!file)
        return FALSE;
    bool ok = true;
    for (int i = 0; i < GetCount(); ++i) {
        CString line;
        GetText(i, line);
        ok = ok && std::fputs(line.GetString(), file) >= 0 && std::fputs("\r\n", file) >= 0;
    }
    ok = std::fclose(file) == 0 && ok;
    return ok ? TRUE : FALSE;
}

void COutputList::OnSave()
{
    CFileDialog dialog(FALSE, "*.txt", nullptr, OFN_OVERWRITEPROMPT | OFN_HIDEREADONLY | OFN_NOCHANGEDIR | OFN_PATHMUSTEXIST,
                       "Text Files (*.txt)|*.txt|");
    if (dialog.DoModal() != IDOK)
        return;
    CString path = dialog.GetPathName();
    if (!SaveLines(path)) {
        CString message;
        message.Format("The file %s cannot be written.", path.GetString());
        AfxMessageBox(message, MB_ICONEXCLAMATION);
        return;
    }
    AfxMessageBox(LoadResString(IDS_FILE_EXPORTED), MB_ICONINFORMATION);
}

// -- the bar ------------------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(COutputBar, CKitSizingControlBar)
    ON_WM_CREATE()
    ON_WM_DESTROY()
    ON_WM_SIZE()
END_MESSAGE_MAP()

COutputBar::COutputBar() = default;

COutputBar::~COutputBar() = default;

int COutputBar::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CKitSizingControlBar::OnCreate(lpCreateStruct) == -1)
        return -1;
    m_hListFont = HFONT(::GetStockObject(DEFAULT_GUI_FONT));
    CRect rect(0, 0, lpCreateStruct->cx, lpCreateStruct->cy);
    if (!m_wndTabs.Create(CKitTabWnd::STYLE_FLAT, rect, this, 101, FALSE, FALSE))
        return -1;
    const DWORD listStyle = WS_CHILD | WS_VISIBLE | WS_VSCROLL | WS_HSCROLL | LBS_NOINTEGRALHEIGHT | LBS_NOTIFY;
    if (!m_wndMessages.Create(listStyle, CRect(0, 0, 0, 0), &m_wndTabs, 1))
        return -1;
    m_wndMessages.SendMessage(WM_SETFONT, WPARAM(m_hListFont), TRUE);
    m_wndTabs.AddTab(&m_wndMessages, LoadResString(IDS_MESSAGES), -1);
    TheApp().SetOutputList(&m_wndMessages, 0);

    if (!m_wndSQL.Create(listStyle, CRect(0, 0, 0, 0), &m_wndTabs, 2))
        return -1;
    m_wndSQL.SendMessage(WM_SETFONT, WPARAM(m_hListFont), TRUE);
    m_wndTabs.AddTab(&m_wndSQL, LoadResString(IDS_SQL), -1);
    TheApp().SetOutputList(&m_wndSQL, 1);

    if (!m_wndEditor.Create(WS_CHILD | WS_VSCROLL | ES_MULTILINE | ES_AUTOVSCROLL | ES_WANTRETURN,
                            CRect(0, 0, 0, 0), &m_wndTabs, 3))
        return -1;
    m_wndTabs.AddTab(&m_wndEditor, LoadResString(IDS_EDITOR), -1);
    TheApp().SetOutputEditor(&m_wndEditor);

    LOGFONT lf = {};
    CClientDC dc(&m_wndEditor);
    lf.lfHeight = -MulDiv(12, dc.GetDeviceCaps(LOGPIXELSY), 72);
    lstrcpy(lf.lfFaceName, "Courier");
    if (m_editorFont.CreateFontIndirect(&lf))
        m_wndEditor.SetFont(&m_editorFont, TRUE);
    return 0;
}

void COutputBar::OnDestroy()
{
    COstrelApp& app = TheApp();
    if (app.GetOutputList(0) == &m_wndMessages)
        app.SetOutputList(nullptr, 0);
    if (app.GetOutputList(1) == &m_wndSQL)
        app.SetOutputList(nullptr, 1);
    if (app.GetOutputEditor() == &m_wndEditor)
        app.SetOutputEditor(nullptr);
    CKitSizingControlBar::OnDestroy();
}

void COutputBar::OnSize(UINT nType, int cx, int cy)
{
    CKitSizingControlBar::OnSize(nType, cx, cy);
    if (!m_wndTabs.GetSafeHwnd())
        return;
    CRect rect;
    GetClientRect(&rect);
    m_wndTabs.SetWindowPos(nullptr, rect.left, rect.top, rect.Width(), rect.Height(),
                           SWP_NOZORDER | SWP_NOREDRAW | SWP_NOACTIVATE);
    // The widest line decides how far the messages list scrolls.
    CClientDC dc(&m_wndMessages);
    HGDIOBJ old = dc.SelectObject(m_hListFont);
    int widest = 0;
    for (int i = 0; i < m_wndMessages.GetCount(); ++i) {
        CString line;
        m_wndMessages.GetText(i, line);
        widest = std::max(widest, int(dc.GetTextExtent(line).cx));
    }
    dc.SelectObject(old);
    m_wndMessages.SetHorizontalExtent(widest);
}

void COutputBar::ShowTab(int tab)
{
    if (m_wndTabs.GetSafeHwnd())
        m_wndTabs.SetActiveTab(tab);
}

int COutputBar::GetActiveTab() const
{
    return m_wndTabs.GetSafeHwnd() ? m_wndTabs.GetActiveTab() : -1;
}
