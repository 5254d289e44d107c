// CEdit: the EDIT control's messages.
#include "mfc/Controls.h"

#include <algorithm>
#include <cstring>

IMPLEMENT_DYNAMIC(CEdit, CWnd)

CEdit::~CEdit() = default;

BOOL CEdit::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    return CWnd::Create(WC_EDIT, nullptr, dwStyle, rect, pParentWnd, nID);
}

BOOL CEdit::CanUndo() const { return BOOL(SendMessage(EM_CANUNDO)); }
int CEdit::GetLineCount() const { return int(SendMessage(EM_GETLINECOUNT)); }
BOOL CEdit::GetModify() const { return BOOL(SendMessage(EM_GETMODIFY)); }
void CEdit::SetModify(BOOL bModified) { SendMessage(EM_SETMODIFY, WPARAM(bModified)); }
void CEdit::GetRect(LPRECT lpRect) const { SendMessage(EM_GETRECT, 0, reinterpret_cast<LPARAM>(lpRect)); }
DWORD CEdit::GetSel() const { return DWORD(SendMessage(EM_GETSEL)); }

void CEdit::GetSel(int& nStartChar, int& nEndChar) const
{
    DWORD start = 0;
    DWORD end = 0;
    SendMessage(EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    nStartChar = int(start);
    nEndChar = int(end);
}

int CEdit::GetLine(int nIndex, LPTSTR lpszBuffer) const
{
    return int(SendMessage(EM_GETLINE, WPARAM(nIndex), reinterpret_cast<LPARAM>(lpszBuffer)));
}

int CEdit::GetLine(int nIndex, LPTSTR lpszBuffer, int nMaxLength) const
{
    if (nMaxLength < int(sizeof(WORD))) {
        // Too small to hold the size the message reads from it.
        if (nMaxLength <= 0)
            return 0;
        CString line;
        int n = LineLength(LineIndex(nIndex));
        SendMessage(EM_GETLINE, WPARAM(nIndex), reinterpret_cast<LPARAM>(line.GetBuffer(n + 2)));
        line.ReleaseBuffer(n);
        int copied = std::min(n, nMaxLength);
        std::memcpy(lpszBuffer, LPCTSTR(line), size_t(copied));
        return copied;
    }
    *reinterpret_cast<WORD*>(lpszBuffer) = WORD(nMaxLength);
    return int(SendMessage(EM_GETLINE, WPARAM(nIndex), reinterpret_cast<LPARAM>(lpszBuffer)));
}

int CEdit::GetFirstVisibleLine() const { return int(SendMessage(EM_GETFIRSTVISIBLELINE)); }
TCHAR CEdit::GetPasswordChar() const { return TCHAR(SendMessage(EM_GETPASSWORDCHAR)); }
UINT CEdit::GetLimitText() const { return UINT(SendMessage(EM_GETLIMITTEXT)); }
void CEdit::SetLimitText(UINT nMax) { SendMessage(EM_SETLIMITTEXT, WPARAM(nMax)); }
void CEdit::LimitText(int nChars) { SendMessage(EM_LIMITTEXT, WPARAM(nChars)); }
int CEdit::LineFromChar(int nIndex) const { return int(SendMessage(EM_LINEFROMCHAR, WPARAM(nIndex))); }
int CEdit::LineIndex(int nLine) const { return int(SendMessage(EM_LINEINDEX, WPARAM(nLine))); }
int CEdit::LineLength(int nLine) const { return int(SendMessage(EM_LINELENGTH, WPARAM(nLine))); }
void CEdit::LineScroll(int nLines, int nChars) { SendMessage(EM_LINESCROLL, WPARAM(nChars), LPARAM(nLines)); }

void CEdit::ReplaceSel(LPCTSTR lpszNewText, BOOL bCanUndo)
{
    SendMessage(EM_REPLACESEL, WPARAM(bCanUndo), reinterpret_cast<LPARAM>(lpszNewText));
}

void CEdit::SetPasswordChar(TCHAR ch) { SendMessage(EM_SETPASSWORDCHAR, WPARAM(BYTE(ch))); }
void CEdit::SetRect(LPCRECT lpRect) { SendMessage(EM_SETRECT, 0, reinterpret_cast<LPARAM>(lpRect)); }
void CEdit::SetRectNP(LPCRECT lpRect) { SendMessage(EM_SETRECTNP, 0, reinterpret_cast<LPARAM>(lpRect)); }

void CEdit::SetSel(DWORD dwSelection, BOOL bNoScroll)
{
    SetSel(int(LOWORD(dwSelection)), int(short(HIWORD(dwSelection))), bNoScroll);
}

void CEdit::SetSel(int nStartChar, int nEndChar, BOOL bNoScroll)
{
    SendMessage(EM_SETSEL, WPARAM(nStartChar), LPARAM(nEndChar));
    if (!bNoScroll)
        SendMessage(EM_SCROLLCARET);
}

void CEdit::SetTabStops() { SendMessage(EM_SETTABSTOPS); }

BOOL CEdit::SetTabStops(const int& cxEachStop)
{
    return BOOL(SendMessage(EM_SETTABSTOPS, 1, reinterpret_cast<LPARAM>(&cxEachStop)));
}

BOOL CEdit::SetTabStops(int nTabStops, LPINT rgTabStops)
{
    return BOOL(SendMessage(EM_SETTABSTOPS, WPARAM(nTabStops), reinterpret_cast<LPARAM>(rgTabStops)));
}

BOOL CEdit::SetReadOnly(BOOL bReadOnly) { return BOOL(SendMessage(EM_SETREADONLY, WPARAM(bReadOnly))); }

void CEdit::SetMargins(UINT nLeft, UINT nRight)
{
    SendMessage(EM_SETMARGINS, EC_LEFTMARGIN | EC_RIGHTMARGIN, MAKELONG(nLeft, nRight));
}

DWORD CEdit::GetMargins() const { return DWORD(SendMessage(EM_GETMARGINS)); }

CPoint CEdit::PosFromChar(UINT nChar) const
{
    LRESULT r = SendMessage(EM_POSFROMCHAR, WPARAM(nChar));
    return CPoint(short(LOWORD(r)), short(HIWORD(r)));
}

int CEdit::CharFromPos(CPoint pt) const
{
    return int(SendMessage(EM_CHARFROMPOS, 0, MAKELPARAM(pt.x, pt.y)));
}

void CEdit::EmptyUndoBuffer() { SendMessage(EM_EMPTYUNDOBUFFER); }
BOOL CEdit::FmtLines(BOOL bAddEOL) { return BOOL(SendMessage(EM_FMTLINES, WPARAM(bAddEOL))); }
BOOL CEdit::Undo() { return BOOL(SendMessage(EM_UNDO)); }
void CEdit::Clear() { SendMessage(WM_CLEAR); }
void CEdit::Copy() { SendMessage(WM_COPY); }
void CEdit::Cut() { SendMessage(WM_CUT); }
void CEdit::Paste() { SendMessage(WM_PASTE); }
