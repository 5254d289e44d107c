#include "query/EditorView.h"

#include "query/SQLDesignerDlg.h"

#include "query/GridView.h"
#include "query/QueryHost.h"

#include "QueryIds.h"
#include "QueryPrompt.h"

#include "catalog/SystemCatalog.h"
#include "corvale/SQLDB.h"
#include "kit/TabWnd.h"

#include <cctype>
#include <cstring>
#include <vector>

IMPLEMENT_DYNCREATE(CEditorView, CCodeEditView)

BEGIN_MESSAGE_MAP(CEditorView, CCodeEditView)
    ON_WM_CREATE()
    ON_WM_DESTROY()
    ON_WM_CHAR()
    ON_COMMAND(ID_QUERY_RUN, OnRun)
    ON_UPDATE_COMMAND_UI(ID_QUERY_RUN, OnUpdateRun)
    ON_COMMAND(ID_QUERY_SAVE_CHANGES, OnSaveChanges)
    ON_UPDATE_COMMAND_UI(ID_QUERY_SAVE_CHANGES, OnUpdateSaveChanges)
    ON_COMMAND(ID_QUERY_OPEN_DESIGNER, OnOpenDesigner)
    ON_UPDATE_COMMAND_UI(ID_QUERY_OPEN_DESIGNER, OnUpdateOpenDesigner)
    ON_UPDATE_COMMAND_UI(ID_QUERY_SELECT_DATABASE, OnUpdateConnected)
    ON_COMMAND(ID_EDIT_CUT, OnEditCut)
    ON_COMMAND(ID_EDIT_COPY, OnEditCopy)
    ON_COMMAND(ID_EDIT_PASTE, OnEditPaste)
    ON_COMMAND(ID_QUERY_UNDO, OnEditUndo)
    ON_COMMAND(ID_QUERY_REDO, OnEditRedo)
    ON_UPDATE_COMMAND_UI(ID_EDIT_CUT, OnUpdateEditCut)
    ON_UPDATE_COMMAND_UI(ID_EDIT_COPY, OnUpdateEditCopy)
    ON_UPDATE_COMMAND_UI(ID_EDIT_PASTE, OnUpdateEditPaste)
    ON_UPDATE_COMMAND_UI(ID_QUERY_UNDO, OnUpdateEditUndo)
    ON_UPDATE_COMMAND_UI(ID_QUERY_REDO, OnUpdateEditRedo)
    ON_COMMAND(ID_FILE_PRINT, OnPrint)
    ON_COMMAND(ID_FILE_PRINT_DIRECT, OnPrint)
    ON_COMMAND(ID_FILE_PRINT_PREVIEW, OnPrint)
    ON_COMMAND(ID_QUERY_HELP_CONTENTS, OnHelpContents)
END_MESSAGE_MAP()

namespace {

constexpr COLORREF kTipBackground = 0xE1FFFF;
constexpr COLORREF kMarginBackground = 0xEBEBEB;

bool IsWordByte(unsigned char ch)
{
    return std::isalnum(ch) || ch == '_' || ch >= 0x80;
}

CString StripParentheses(CString strName)
{
    if (strName.GetLength() >= 2 && strName.Right(2) == "()")
        strName = strName.Left(strName.GetLength() - 2);
    return strName;
}

CString ResourceText(UINT id, const char* pszFallback)
{
    CString text;
    if (!text.LoadString(id) || text.IsEmpty())
        text = pszFallback;
    return text;
}

} // namespace

// -- text scanning ---------------------------------------------------------------------

CString CSqlTextScan::WordBeforeCaret(const CString& strLine, int nColumn, int* pnStart)
{
    if (pnStart)
        *pnStart = -1;
    int nPos = std::min(nColumn, strLine.GetLength()) - 1;
    if (nPos >= 0 && strLine[nPos] == '(')
        --nPos;
    while (nPos >= 0 && strLine[nPos] == ' ')
        --nPos;
    if (nPos < 0)
        return CString();
    int nStart = nPos;
    while (nStart > 0 && IsWordByte(static_cast<unsigned char>(strLine[nStart - 1])))
        --nStart;
    if (pnStart)
        *pnStart = nStart;
    return strLine.Mid(nStart, nPos - nStart + 1);
}

int CSqlTextScan::CurrentArgument(const CStringArray& lines, int nAnchorColumn)
{
    enum State { Normal, InString, Escape, Comment };
    State state = Normal;
    char chQuote = 0;
    int nDepth = 0;
    int nCommas = 0;
    for (int nLine = 0; nLine < lines.GetSize(); ++nLine) {
        const CString& strLine = lines[nLine];
        int i = 0;
        if (nLine == 0) {
            // The call's "(" is the one the tip was opened after.
            i = std::min(nAnchorColumn, strLine.GetLength());
            int nParen = i - 1;
            while (nParen >= 0 && strLine[nParen] != '(')
                --nParen;
            i = nParen >= 0 ? nParen + 1 : i;
        }
        for (; i < strLine.GetLength(); ++i) {
            const char ch = strLine[i];
            const char next = i + 1 < strLine.GetLength() ? strLine[i + 1] : '\0';
            switch (state) {
            case InString:
                if (ch == '\\')
                    state = Escape;
                else if (ch == chQuote)
                    state = Normal;
                break;
            case Escape:
                state = InString;
                break;
            case Comment:
                if (ch == '*' && next == '/') {
                    state = Normal;
                    ++i;
                }
                break;
            case Normal:
                if (ch == '"' || ch == '\'') {
                    state = InString;
                    chQuote = ch;
                } else if (ch == '/' && next == '*') {
                    state = Comment;
                    ++i;
                } else if ((ch == '/' && next == '/') || (ch == '-' && next == '-')) {
                    i = strLine.GetLength();
                } else if (ch == '(') {
                    ++nDepth;
                } else if (ch == ')') {
                    if (nDepth == 0)
                        return -1;
                    --nDepth;
                } else if (ch == ',' && nDepth == 0) {
                    ++nCommas;
                }
                break;
            }
        }
    }
    return nCommas;
}

// -- the view --------------------------------------------------------------------------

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

int CEditorView::OnCreate(LPCREATESTRUCT lpcs)
{
    if (CCodeEditView::OnCreate(lpcs) == -1)
        return -1;
    const AppSettings& settings = QueryHost().Settings();
    Editor(CEM_ENABLECOLOR, settings.EnableSyntaxColor, 0);
    Editor(CEM_SETLANGUAGE, 0, LPARAM("SQL"));
    Editor(CEM_ENABLEFIXCASE, settings.EnableFixCase, 0);
    if (settings.EnableLineNumbering) {
        CE_LINENUMBERS numbers {1, 1, 10};
        Editor(CEM_SETLINENUMBERS, 0, LPARAM(&numbers));
    }
    Editor(CEM_SETOPTION, 1, CE_OPT_TABSTOSPACES);
    Editor(CEM_SETOPTION, 0, CE_OPT_TABSTOSPACES);
    Editor(CEM_SETAUTOINDENT, 1, 0);
    Editor(CEM_ENABLEMARGIN, settings.EnableLeftMargin, 0);
    CE_COLORS colors {};
    Editor(CEM_GETCOLORS, 0, LPARAM(&colors));
    Editor(CEM_ENABLEUNDO, 1, 0);
    colors.color[CE_COLOR_MARGINBACK] = kMarginBackground;
    Editor(CEM_SETCOLORS, 0, LPARAM(&colors));
    if (QueryHost().Catalog())
        BindToServer();
    return 0;
}

void CEditorView::OnDestroy()
{
    CloseOwnedConnection();
    CCodeEditView::OnDestroy();
}

// -- binding ---------------------------------------------------------------------------

void CEditorView::ReloadFunctions(CSystemCatalog& catalog)
{
    m_Functions.RemoveAll();
    catalog.GetSqlFunctions(m_Functions, m_Query.m_nReserved);
}

void CEditorView::BindToServer()
{
    CQueryHost& host = QueryHost();
    CSystemCatalog* pCatalog = host.Catalog() ? host.Catalog() : m_pCatalog;
    if (m_Query.m_nServerId == -1) {
        const int nIndex = host.SelectedServerIndex();
        CArray<DBServerEntry>* pServers = host.Servers();
        if (nIndex < 0 || !pServers || nIndex >= pServers->GetSize()) {
            AfxMessageBox(ResourceText(IDS_QUERY_NO_SERVER, "This is a new query and there is no server currently "
                                                            "selected. In order to save this query you need to at "
                                                            "least select a server and a database."),
                          MB_OK | MB_ICONINFORMATION);
            if (GetSafeHwnd())
                Editor(CEM_SETINACTIVE, 1, 0);
            return;
        }
        const DBServerEntry& entry = (*pServers)[nIndex];
        if (!m_pConnection)
            m_pConnection = host.SelectedConnection();
        if (!pCatalog)
            return;
        BindTo(*pCatalog, entry.Server.ServerId, m_pConnection);
        return;
    }
    if (pCatalog)
        BindTo(*pCatalog, m_Query.m_nServerId, m_pConnection);
}

BOOL CEditorView::BindTo(CSystemCatalog& catalog, int nServerId, CSQLDB* pConnection)
{
    m_pCatalog = &catalog;
    if (m_Query.m_strName.IsEmpty())
        m_Query.m_strName = "Untitled";
    SERVERID server;
    const BOOL bKnown = catalog.GetServer(server, nServerId);
    m_Query.m_nServerId = nServerId;
    if (bKnown)
        m_Query.m_nReserved = server.Type;  // the query's engine type, for its functions and help
    if (pConnection && pConnection != m_pConnection) {
        CloseOwnedConnection();
        m_pConnection = pConnection;
    }
    if (m_pConnection && m_pConnection->IsConnected() && m_Query.m_strDatabase.IsEmpty())
        m_Query.m_strDatabase = m_pConnection->GetActiveDatabase();
    if (!m_pConnection) {
        if (!bKnown) {
            const CString strError = catalog.GetErrorMessage();
            AfxMessageBox(strError.IsEmpty() ? CString("The server of this query is not registered.") : strError,
                          MB_OK | MB_ICONSTOP);
            return FALSE;
        }
        if (!m_Query.m_strDatabase.IsEmpty())
            server.Database = m_Query.m_strDatabase;
        m_pConnection = new CSQLDB;
        m_bOwnsConnection = 1;
        m_pConnection->SetLoginInfo(server);
        if (!m_pConnection->Connect()) {
            AfxMessageBox(m_pConnection->GetErrorMessage(), MB_OK | MB_ICONSTOP);
        } else if (m_Query.m_strDatabase.IsEmpty()) {
            m_Query.m_strDatabase = m_pConnection->GetActiveDatabase();
        }
    }
    if (GetSafeHwnd())
        Editor(CEM_SETINACTIVE, 0, 0);
    ReloadFunctions(catalog);
    return m_pConnection && m_pConnection->IsConnected();
}

// -- text ------------------------------------------------------------------------------

CString CEditorView::GetText()
{
    const int nLength = int(Editor(CEM_GETTEXTLENGTH));
    std::vector<char> buffer(size_t(nLength) + 1, '\0');
    Editor(CEM_GETTEXT, 0, LPARAM(buffer.data()));
    return CString(buffer.data());
}

void CEditorView::SetText(const CString& strText)
{
    Editor(CEM_SETTEXT, 0, LPARAM(strText.GetString()));
}

void CEditorView::TakeText()
{
    m_Query.m_strSQL = GetText();
}

void CEditorView::LoadSavedQuery(const CString& strName)
{
    CSystemCatalog* pCatalog = QueryHost().Catalog() ? QueryHost().Catalog() : m_pCatalog;
    if (!pCatalog)
        return;
    CDBQuery query;
    if (!pCatalog->GetQuery(query, strName))
        return;
    m_Query = query;
    BindToServer();
    SetText(m_Query.m_strSQL);
    Editor(CEM_SETUNMODIFIED);
}

BOOL CEditorView::SaveQuery(CSystemCatalog& catalog, const CString& strNewName)
{
    if (m_Query.m_nQueryId == -1) {
        m_Query.m_strName = strNewName;
        TakeText();
        if (!catalog.InsertQuery(m_Query)) {
            AfxMessageBox(catalog.GetErrorMessage(), MB_OK | MB_ICONEXCLAMATION);
            return FALSE;
        }
        CDBQuery stored;
        if (catalog.GetQuery(stored, strNewName))
            m_Query.m_nQueryId = stored.m_nQueryId;
        else
            AfxMessageBox(catalog.GetErrorMessage(), MB_OK | MB_ICONEXCLAMATION);
        QueryHost().SetActiveTabLabel(strNewName);
        Editor(CEM_SETUNMODIFIED);
        return TRUE;
    }
    TakeText();
    if (!catalog.UpdateQuery(m_Query)) {
        AfxMessageBox(catalog.GetErrorMessage(), MB_OK | MB_ICONEXCLAMATION);
        return FALSE;
    }
    Editor(CEM_SETUNMODIFIED);
    return TRUE;
}

void CEditorView::RunQuery()
{
    TakeText();
    BindToServer();
    if (m_pGridView)
        m_pGridView->RunQueryOnServer(&m_Query);
    if (auto* pTabs = DYNAMIC_DOWNCAST(CKitTabWnd, GetParent()))
        pTabs->SetActiveTab(1);
}

// -- completion and tips ---------------------------------------------------------------

const CatalogSqlFunction* CEditorView::FindFunction(const CString& strWord) const
{
    for (int i = 0; i < m_Functions.GetSize(); ++i) {
        const CatalogSqlFunction& function = m_Functions[i];
        if (function.FunctionType == 0 && StripParentheses(function.FunctionName).CompareNoCase(strWord) == 0)
            return &function;
    }
    return nullptr;
}

CString CEditorView::WordAtCaret(BOOL bFunctionMode)
{
    CE_RANGE range {};
    Editor(CEM_GETSEL, 1, LPARAM(&range));
    const int nLength = int(Editor(CEM_LINELENGTH, WPARAM(range.endLine)));
    if (nLength <= 0)
        return CString();
    std::vector<char> buffer(size_t(nLength) + 1, '\0');
    Editor(CEM_GETLINE, WPARAM(range.endLine), LPARAM(buffer.data()));
    const CString strLine(buffer.data());
    CString strWord = CSqlTextScan::WordBeforeCaret(strLine, range.endColumn);
    if (strWord.IsEmpty() || !bFunctionMode)
        return strWord;
    const CatalogSqlFunction* pFunction = FindFunction(strWord);
    if (!pFunction)
        return CString();
    // Only a call that gets a tip moves the anchor: a "(" of something else
    // inside the arguments leaves the open tip where it is.
    m_nTipLine = range.endLine;
    m_nTipColumn = range.endColumn;
    return StripParentheses(pFunction->FunctionName);
}

int CEditorView::OnListWanted(CE_LISTNOTIFY* pNotify)
{
    m_hList = pNotify->hwndList;
    CString strWord = WordAtCaret(FALSE);
    strWord.Trim();
    const int nDot = strWord.Find('.');
    if (nDot >= 0) {
        m_bMemberList = 1;
        if (!m_pConnection || !m_pConnection->IsConnected()) {
            m_hList = nullptr;
            m_bMemberList = 0;
            return 0;
        }
        m_TableDef = CDBTableDef();
        m_TableDef.m_strDatabase = m_Query.m_strDatabase;
        m_TableDef.m_strSchema = m_Query.m_strSchema;
        m_TableDef.m_strName = strWord.Left(nDot);
        if (!m_pConnection->GetTable(m_TableDef, 2) || m_TableDef.GetFieldCount() == 0) {
            m_hList = nullptr;
            m_bMemberList = 0;
            return 0;
        }
        for (int i = 0; i < m_TableDef.GetFieldCount(); ++i) {
            const LRESULT nItem = ::SendMessage(m_hList, LB_ADDSTRING, 0, LPARAM(m_TableDef.m_pFields[i].Name.GetString()));
            ::SendMessage(m_hList, LB_SETITEMDATA, WPARAM(nItem), LPARAM(i));
        }
        ::SendMessage(m_hList, LB_SETCURSEL, 0, 0);
        return 1;
    }
    int nSelect = -1;
    for (int i = 0; i < m_Functions.GetSize(); ++i) {
        const CatalogSqlFunction& function = m_Functions[i];
        const LRESULT nItem = ::SendMessage(m_hList, LB_ADDSTRING, 0, LPARAM(function.FunctionName.GetString()));
        ::SendMessage(m_hList, LB_SETITEMDATA, WPARAM(nItem), LPARAM(function.FunctionId));
        if (nSelect < 0 && !strWord.IsEmpty() && function.FunctionName.GetLength() >= strWord.GetLength() &&
            function.FunctionName.Left(strWord.GetLength()).CompareNoCase(strWord) == 0)
            nSelect = int(nItem);
    }
    ::SendMessage(m_hList, LB_SETCURSEL, WPARAM(nSelect < 0 ? 0 : nSelect), 0);
    return 1;
}

int CEditorView::OnListChosen(CE_LISTNOTIFY* pNotify)
{
    HWND hList = pNotify->hwndList ? pNotify->hwndList : m_hList;
    const int nItem = pNotify->item >= 0 ? pNotify->item : int(::SendMessage(hList, LB_GETCURSEL, 0, 0));
    if (hList && nItem >= 0) {
        const int nLength = int(::SendMessage(hList, LB_GETTEXTLEN, WPARAM(nItem), 0));
        std::vector<char> buffer(size_t(std::max(nLength, 0)) + 1, '\0');
        ::SendMessage(hList, LB_GETTEXT, WPARAM(nItem), LPARAM(buffer.data()));
        const CString strItem = StripParentheses(CString(buffer.data()));

        CE_RANGE caret {};
        Editor(CEM_GETSEL, 1, LPARAM(&caret));
        const int nLength2 = int(Editor(CEM_LINELENGTH, WPARAM(caret.endLine)));
        std::vector<char> line(size_t(std::max(nLength2, 0)) + 1, '\0');
        Editor(CEM_GETLINE, WPARAM(caret.endLine), LPARAM(line.data()));
        const CString strLine(line.data());
        int nStart = -1;
        CString strWord = CSqlTextScan::WordBeforeCaret(strLine, caret.endColumn, &nStart);
        const char chBefore = caret.endColumn > 0 && caret.endColumn <= strLine.GetLength()
                                  ? strLine[caret.endColumn - 1]
                                  : '\0';
        CE_RANGE word = caret;
        if (nStart >= 0 && chBefore != '(' && chBefore != ' ') {
            word.startLine = caret.endLine;
            word.startColumn = nStart;
        } else {
            word.startLine = caret.endLine;
            word.startColumn = caret.endColumn;
            strWord.Empty();
        }
        Editor(CEM_SETSEL, 1, LPARAM(&word));
        const CString strInsert = m_bMemberList ? strWord + strItem : strItem;
        Editor(CEM_REPLACESEL, 0, LPARAM(strInsert.GetString()));
        CE_RANGE after {};
        after.startLine = after.endLine = word.startLine;
        after.startColumn = after.endColumn = word.startColumn + strInsert.GetLength();
        Editor(CEM_SETSEL, 1, LPARAM(&after));
    }
    m_hList = nullptr;
    m_bMemberList = 0;
    return 0;
}

int CEditorView::OnListHint(CE_LISTNOTIFY* pNotify)
{
    if (!pNotify->text || pNotify->cchText <= 0 || pNotify->item < 0)
        return 0;
    CString strHint;
    HWND hList = pNotify->hwndList ? pNotify->hwndList : m_hList;
    const int nData = int(::SendMessage(hList, LB_GETITEMDATA, WPARAM(pNotify->item), 0));
    if (m_bMemberList) {
        if (nData >= 0 && nData < m_TableDef.GetFieldCount())
            strHint.Format("%s %s", m_TableDef.m_pFields[nData].Name.GetString(),
                           m_TableDef.m_pFields[nData].TypeText.GetString());
    } else {
        for (int i = 0; i < m_Functions.GetSize(); ++i)
            if (m_Functions[i].FunctionId == nData)
                strHint = m_Functions[i].ToolTip;
    }
    std::strncpy(pNotify->text, strHint.GetString(), size_t(pNotify->cchText - 1));
    pNotify->text[pNotify->cchText - 1] = '\0';
    return 1;
}

int CEditorView::OnTipWanted(CE_TIPNOTIFY*)
{
    const LRESULT nKind = Editor(CEM_GETTOKENKIND);
    if (nKind != CE_TOKEN_TEXT && nKind != CE_TOKEN_OPERATOR)
        return 0;
    return WordAtCaret(TRUE).IsEmpty() ? 0 : CE_TIP_SHOW;
}

int CEditorView::OnTipInit(CE_TIPNOTIFY* pNotify)
{
    m_strTipFunction = WordAtCaret(TRUE);
    m_hTip = pNotify->hwndTip;
    m_nTipArgument = 0;
    const CatalogSqlFunction* pFunction = FindFunction(m_strTipFunction);
    if (pFunction && pNotify->hwndTip)
        ::SetWindowText(pNotify->hwndTip, pFunction->Prototype);
    pNotify->currentArgument = 0;
    pNotify->currentPrototype = 0;
    pNotify->prototypeCount =
        m_pCatalog ? m_pCatalog->GetFunctionOverloadCount(m_Query.m_nReserved, m_strTipFunction + "()") : 0;
    pNotify->background = kTipBackground;
    pNotify->textColor = 0;
    return 1;
}

int CEditorView::OnTipUpdate(CE_TIPNOTIFY* pNotify)
{
    CE_RANGE caret {};
    Editor(CEM_GETSEL, 1, LPARAM(&caret));
    if (caret.endLine < m_nTipLine || (caret.endLine == m_nTipLine && caret.endColumn < m_nTipColumn)) {
        pNotify->close = 1;
        m_hTip = nullptr;
        m_nTipArgument = -1;
        return 1;
    }
    CStringArray lines;
    for (int nLine = m_nTipLine; nLine <= caret.endLine; ++nLine) {
        const int nLength = int(Editor(CEM_LINELENGTH, WPARAM(nLine)));
        std::vector<char> buffer(size_t(std::max(nLength, 0)) + 1, '\0');
        Editor(CEM_GETLINE, WPARAM(nLine), LPARAM(buffer.data()));
        CString strLine(buffer.data());
        if (nLine == caret.endLine)
            strLine = strLine.Left(caret.endColumn);
        lines.Add(strLine);
    }
    const int nArgument = CSqlTextScan::CurrentArgument(lines, m_nTipColumn);
    m_nTipArgument = nArgument;
    if (nArgument < 0) {
        pNotify->close = 1;
        m_hTip = nullptr;
        return 1;
    }
    pNotify->currentArgument = nArgument;
    if (pNotify->prototypeCount > 0 && pNotify->hwndTip) {
        CString strPrototype;
        if (pNotify->currentPrototype == 0) {
            if (const CatalogSqlFunction* pFunction = FindFunction(m_strTipFunction))
                strPrototype = pFunction->Prototype;
        } else if (m_pCatalog) {
            strPrototype = m_pCatalog->GetFunctionPrototype(m_Query.m_nReserved, m_strTipFunction + "()",
                                                            pNotify->currentPrototype);
        }
        if (!strPrototype.IsEmpty())
            ::SetWindowText(pNotify->hwndTip, strPrototype);
    }
    return 1;
}

LRESULT CEditorView::OnEditorNotify(int nCode, NMHDR* pHeader)
{
    switch (nCode) {
    case CEN_LISTWANTED:
        return OnListWanted(reinterpret_cast<CE_LISTNOTIFY*>(pHeader));
    case CEN_LISTCHOSEN:
        return OnListChosen(reinterpret_cast<CE_LISTNOTIFY*>(pHeader));
    case CEN_LISTCANCELLED:
        m_hList = nullptr;
        m_bMemberList = 0;
        return 0;
    case CEN_LISTHINT:
        return OnListHint(reinterpret_cast<CE_LISTNOTIFY*>(pHeader));
    case CEN_TIPWANTED:
        return OnTipWanted(reinterpret_cast<CE_TIPNOTIFY*>(pHeader));
    case CEN_TIPINIT:
        return OnTipInit(reinterpret_cast<CE_TIPNOTIFY*>(pHeader));
    case CEN_TIPUPDATE:
        return OnTipUpdate(reinterpret_cast<CE_TIPNOTIFY*>(pHeader));
    case CEN_TIPCLICKED:
        return 1;
    default:
        return 0;
    }
}

BOOL CEditorView::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    if (message == WM_NOTIFY) {
        auto* pHeader = reinterpret_cast<NMHDR*>(lParam);
        if (pHeader && pHeader->hwndFrom == GetSafeHwnd()) {
            const LRESULT nAnswer = OnEditorNotify(int(pHeader->code), pHeader);
            if (pResult)
                *pResult = nAnswer;
            return TRUE;
        }
    }
    return CCodeEditView::OnChildNotify(message, wParam, lParam, pResult);
}

BOOL CEditorView::OnCommand(WPARAM wParam, LPARAM lParam)
{
    // The toolbar's database box: a completed selection picks the database.
    if (LOWORD(wParam) == ID_QUERY_SELECT_DATABASE && HIWORD(wParam) == CBN_SELENDOK) {
        if (m_pConnection && m_pConnection->IsConnected()) {
            m_Query.m_strDatabase = QueryHost().ToolbarDatabase();
            m_pConnection->SelectDB(m_Query.m_strDatabase);
        }
        return TRUE;
    }
    return CCodeEditView::OnCommand(wParam, lParam);
}

void CEditorView::OnChar(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    Default();
    // A "(" after anything but a known function keeps the open tip (the
    // control would close it when asked for a tip it cannot show).
    if (nChar == '(' && (!m_hTip || !WordAtCaret(TRUE).IsEmpty()))
        Editor(CEM_COMMAND, CE_CMD_FUNCTIONTIP);
    else if (nChar == '.')
        Editor(CEM_COMMAND, CE_CMD_LISTMEMBERS);
}

// -- commands --------------------------------------------------------------------------

void CEditorView::OnRun()
{
    RunQuery();
}

void CEditorView::OnUpdateRun(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(GetSafeHwnd() && Editor(CEM_GETTEXTLENGTH) > 0);
}

void CEditorView::OnSaveChanges()
{
    CSystemCatalog* pCatalog = QueryHost().Catalog() ? QueryHost().Catalog() : m_pCatalog;
    if (!pCatalog)
        return;
    if (m_Query.m_nQueryId == -1) {
        BOOL bCancelled = FALSE;
        const CString strName = QueryPrompt(ResourceText(IDS_QUERY_ENTER_NAME, "Enter Query Name"), this, &bCancelled);
        if (bCancelled || strName.IsEmpty())
            return;
        if (m_Query.m_nServerId == -1 && QueryHost().SelectedServerIndex() < 0) {
            AfxMessageBox(ResourceText(IDS_QUERY_NO_SERVER, "This is a new query and there is no server currently "
                                                            "selected."),
                          MB_OK | MB_ICONINFORMATION);
            return;
        }
        m_Query.m_strName = strName;
        BindToServer();
        SaveQuery(*pCatalog, strName);
        return;
    }
    SaveQuery(*pCatalog, m_Query.m_strName);
}

void CEditorView::OnUpdateSaveChanges(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(m_pConnection && m_pConnection->IsConnected() && Editor(CEM_GETMODIFY) != 0);
}

void CEditorView::OnOpenDesigner()
{
    if (!m_pConnection)
        return;
    if (m_Query.m_strDatabase.IsEmpty())
        m_Query.m_strDatabase = m_pConnection->GetActiveDatabase();
    CSQLDesignerDlg designer(m_pConnection, m_Query.m_strDatabase, 1, nullptr);
    const INT_PTR nResult = designer.DoModal();
    if (nResult != IDCANCEL && nResult >= 0)
        SetText(designer.GetSQL());
}

void CEditorView::OnUpdateOpenDesigner(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(m_pConnection && m_pConnection->IsConnected());
}

void CEditorView::OnUpdateConnected(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(m_pConnection && m_pConnection->IsConnected());
}

void CEditorView::OnEditCut() { Editor(CEM_CUT); }
void CEditorView::OnEditCopy() { Editor(CEM_COPY); }
void CEditorView::OnEditPaste() { Editor(CEM_PASTE); }
void CEditorView::OnEditUndo() { Editor(CEM_UNDO); }
void CEditorView::OnEditRedo() { Editor(CEM_REDO); }
void CEditorView::OnUpdateEditCut(CCmdUI* pCmdUI) { pCmdUI->Enable(Editor(CEM_CANCUT) != 0); }
void CEditorView::OnUpdateEditCopy(CCmdUI* pCmdUI) { pCmdUI->Enable(Editor(CEM_CANCOPY) != 0); }
void CEditorView::OnUpdateEditPaste(CCmdUI* pCmdUI) { pCmdUI->Enable(Editor(CEM_CANPASTE) != 0); }
void CEditorView::OnUpdateEditUndo(CCmdUI* pCmdUI) { pCmdUI->Enable(Editor(CEM_CANUNDO) != 0); }
void CEditorView::OnUpdateEditRedo(CCmdUI* pCmdUI) { pCmdUI->Enable(Editor(CEM_CANREDO) != 0); }

void CEditorView::OnPrint()
{
    Editor(CEM_PRINT, 0, 112);
}

void CEditorView::OnHelpContents()
{
    const char* pszTopic = m_Query.m_nReserved == DBENGINE_MYSQL        ? "mysql-sql.html"
                           : m_Query.m_nReserved == DBENGINE_POSTGRESQL ? "pgsql-sql.html"
                                                                       : "query_editor.htm";
    CString strPath;
    strPath.Format("%s\\ostrel.chm::/%s", QueryHost().HelpFolder().GetString(), pszTopic);
    ::HtmlHelp(GetSafeHwnd(), strPath, HH_DISPLAY_TOPIC, 0);
}
