// Choosing files and folders, and marking where the fields of a
// fixed-width file begin.
//
// CTextSample holds the first 500 lines of a file; CFixedWidthColsFileCtrl
// shows them in a monospaced font and keeps the break columns the user
// clicks (a click adds one, a double click removes it); CFixedFieldsDlg
// hosts it. CFolderBrowser runs the folder browser and the file dialogs.
#pragma once

#include "base/Array.h"
#include "base/String.h"
#include "mfc/CommonDialogs.h"
#include "mfc/Dialog.h"
#include "mfc/MessageMap.h"

#include <vector>

class CTextSample {
public:
    // The first lines of the file (up to 500); FALSE when it cannot be read.
    BOOL Load(const CString& strFileName, BOOL bExpandTabs = TRUE);
    // The line (tab-expanded when asked) with "\r\n"; empty outside the sample.
    CString GetLine(int nLine) const;
    int GetMaxLineLength() const { return m_nMaxLineLength; }
    static CString ExpandTabs(const CString& strLine);

    CString m_strFileName;
    int m_nTabSize = 8;
    int m_nLineCount = -1;
    int m_nMaxLineLength = 0;
    int m_nColumnCount = 0;
    BOOL m_bExpandTabs = TRUE;
    CStringArray m_Lines;
    std::vector<CStringArray> m_Pieces;
};

class CFixedWidthColsFileCtrl : public CWnd {
public:
    CFixedWidthColsFileCtrl();
    ~CFixedWidthColsFileCtrl() override;

    // Turns the dialog's placeholder into the control.
    BOOL Attach(CWnd* pParent, UINT nID);
    void SetSample(CTextSample* pSample);
    // The column (from 0) under a client x, rounded to the nearer boundary.
    int ColumnAt(int x) const;
    void AddBreak(UINT nColumn);
    void RemoveBreak(UINT nColumn);
    void Refresh();

    std::vector<UINT> m_Breaks;
    int m_nVisibleCols = 0;
    int m_nVisibleLines = 0;
    int m_nCharWidth = 8;
    int m_nLineHeight = 13;
    CString m_strDisplay;
    CTextSample* m_pSample = nullptr;

protected:
    afx_msg void OnPaint();
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnLButtonDblClk(UINT nFlags, CPoint point);
    afx_msg void OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    afx_msg void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    afx_msg BOOL OnMouseWheel(UINT nFlags, short zDelta, CPoint pt);
    DECLARE_MESSAGE_MAP()

private:
    void Scroll(int nBar, UINT nSBCode, UINT nPos);
    HFONT m_hFont = nullptr;
};

class CFixedFieldsDlg : public CDialog {
public:
    CFixedFieldsDlg(CTextSample& sample, CWnd* pParent = nullptr);
    CFixedWidthColsFileCtrl m_Control;

protected:
    BOOL OnInitDialog() override;

private:
    CTextSample& m_Sample;
};

class CFolderBrowser {
public:
    CFolderBrowser();
    virtual ~CFolderBrowser();

    // 1 when a folder was chosen, 2 otherwise.
    int Browse(const CString& strTitle, const CString& strStartFolder, UINT nFlags, CWnd* pOwner);
    CString GetFolder() const { return m_szFolder; }
    // The open (or save) dialog over m_ofn; 1 on OK, 2 on cancel.
    virtual int DoFileDialog();

    OPENFILENAME m_ofn{};
    BOOL m_bOpen = TRUE;
    char m_szFile[260] = {};
    char m_szTitle[260] = {};
    char m_szFolder[260] = {};
};

// A file dialog with the wizards' options (hide read-only, keep the
// current folder, the path must exist); FALSE when cancelled.
BOOL TransferFileDialog(BOOL bOpen, const CString& strDefExt, const CString& strFilter, CString& strPath,
                        CWnd* pOwner, const CString& strDefaultName = CString());
