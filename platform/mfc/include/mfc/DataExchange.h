// Dialog data exchange: the DDX_ functions copy values between a dialog's
// controls and the members of its object, the DDV_ functions check them.
//
// A dialog's DoDataExchange lists its controls in order, each DDX_ call
// followed by the DDV_ calls that check the same value:
//
//     DDX_Text(pDX, IDC_ROWS, m_nRows);
//     DDV_MinMaxInt(pDX, m_nRows, 1, 10000);
//
// UpdateData(FALSE) runs it to show the members in the controls,
// UpdateData(TRUE) to read and check them (m_bSaveAndValidate). A value that
// cannot be read or fails its check shows the framework's message
// ("Please enter an integer.", "Please enter an integer between 1 and
// 10000."...) with AfxMessageBox, gives the focus back to the control
// (its text selected in an edit) and stops the exchange through Fail():
// UpdateData then answers FALSE and members after the failing one keep
// their values. The messages are the framework's strings (AFX_IDP_PARSE_*),
// which a program's resource script may give texts of its own.
//
// While the exchange runs, the notifications its controls send (EN_CHANGE
// of a text being set...) do not reach the dialog's handlers.
#pragma once

#include "mfc/Wnd.h"

class CDataExchange {
public:
    CDataExchange(CWnd* pDlgWnd, BOOL bSaveAndValidate);

    // TRUE: controls to members, with the checks; FALSE: members to controls.
    BOOL m_bSaveAndValidate;
    CWnd* m_pDlgWnd;
    // The control the last DDX_ call used: the one Fail() goes back to.
    HWND m_hWndLastControl = nullptr;
    BOOL m_bEditLastControl = FALSE;

    // The control nIDC of the dialog, made the current one. A missing
    // control is a fault of the program: it throws CNotSupportedException
    // (UpdateData reports it and answers FALSE).
    HWND PrepareCtrl(int nIDC);
    // The same for a control whose text is exchanged (Fail selects it).
    HWND PrepareEditCtrl(int nIDC);
    // Ends a failed exchange: the focus goes back to the current control
    // and CUserException is thrown (the user has been told already).
    [[noreturn]] void Fail();
};

// -- texts and numbers ------------------------------------------------------------------
// Numbers are written in decimal ("%d", "%u"; doubles and floats with as
// many digits as they hold) and read back allowing blanks around them. A
// text that is no number of the type, or one out of the type's range, fails
// with the framework's message for the type. (DWORD is UINT here, and
// LONGLONG and ULONGLONG are long and unsigned long, so one function serves
// each pair.)
void DDX_Text(CDataExchange* pDX, int nIDC, CString& value);
void DDX_Text(CDataExchange* pDX, int nIDC, LPTSTR value, int nMaxLen);
void DDX_Text(CDataExchange* pDX, int nIDC, int& value);
void DDX_Text(CDataExchange* pDX, int nIDC, UINT& value);
void DDX_Text(CDataExchange* pDX, int nIDC, long& value);
void DDX_Text(CDataExchange* pDX, int nIDC, unsigned long& value);
void DDX_Text(CDataExchange* pDX, int nIDC, short& value);
void DDX_Text(CDataExchange* pDX, int nIDC, BYTE& value);
void DDX_Text(CDataExchange* pDX, int nIDC, double& value);
void DDX_Text(CDataExchange* pDX, int nIDC, float& value);

// -- buttons ------------------------------------------------------------------------------
// BST_UNCHECKED, BST_CHECKED or BST_INDETERMINATE.
void DDX_Check(CDataExchange* pDX, int nIDC, int& value);
// nIDC is the first radio button of its group (WS_GROUP); the value is the
// index of the checked one among the group's radio buttons, -1 for none.
void DDX_Radio(CDataExchange* pDX, int nIDC, int& value);

// -- lists ------------------------------------------------------------------------------------
// The index of the selection (-1: none).
void DDX_LBIndex(CDataExchange* pDX, int nIDC, int& index);
void DDX_CBIndex(CDataExchange* pDX, int nIDC, int& index);
// The text of the selection (or of a combo box's edit). Shown, it selects
// the first item that begins with the text (String) or equals it without
// regard to case (StringExact); a combo box with an edit that has no such
// item shows the text in its edit.
void DDX_LBString(CDataExchange* pDX, int nIDC, CString& value);
void DDX_LBStringExact(CDataExchange* pDX, int nIDC, CString& value);
void DDX_CBString(CDataExchange* pDX, int nIDC, CString& value);
void DDX_CBStringExact(CDataExchange* pDX, int nIDC, CString& value);

// -- others -------------------------------------------------------------------------------------
// The position of a scroll bar control.
void DDX_Scroll(CDataExchange* pDX, int nIDC, int& value);
// Makes rControl the object of control nIDC (SubclassWindow), the first
// time only: from then on the control's messages go through its map.
void DDX_Control(CDataExchange* pDX, int nIDC, CWnd& rControl);

// -- checks (after the DDX_ of the same value) --------------------------------------------------
// At most nChars bytes; shown, it also limits the edit's text to nChars.
void DDV_MaxChars(CDataExchange* pDX, const CString& value, int nChars);
// The value within [minVal, maxVal]; only checked when reading.
void DDV_MinMaxInt(CDataExchange* pDX, int value, int minVal, int maxVal);
void DDV_MinMaxUInt(CDataExchange* pDX, UINT value, UINT minVal, UINT maxVal);
void DDV_MinMaxLong(CDataExchange* pDX, long value, long minVal, long maxVal);
void DDV_MinMaxDWord(CDataExchange* pDX, DWORD value, DWORD minVal, DWORD maxVal);
void DDV_MinMaxShort(CDataExchange* pDX, short value, short minVal, short maxVal);
void DDV_MinMaxByte(CDataExchange* pDX, BYTE value, BYTE minVal, BYTE maxVal);
void DDV_MinMaxLongLong(CDataExchange* pDX, LONGLONG value, LONGLONG minVal, LONGLONG maxVal);
void DDV_MinMaxULongLong(CDataExchange* pDX, ULONGLONG value, ULONGLONG minVal, ULONGLONG maxVal);
void DDV_MinMaxDouble(CDataExchange* pDX, const double& value, double minVal, double maxVal);
void DDV_MinMaxFloat(CDataExchange* pDX, const float& value, float minVal, float maxVal);
