// The common dialogs as framework objects: opening and saving files,
// colours, fonts, printing and page setup, find and replace. Each object
// carries the platform's structure (m_ofn, m_cc, m_cf, m_pd, m_psd, m_fr;
// win/CommonDialogs.h) filled from its constructor's arguments, which a
// program may change further before DoModal:
//
//     CFileDialog dlg(TRUE, "sql", nullptr, OFN_FILEMUSTEXIST,
//                     "SQL Scripts (*.sql)|*.sql|All Files (*.*)|*.*||", this);
//     if (dlg.DoModal() == IDOK) Open(dlg.GetPathName());
//
// While the dialog is up its window is the object's (m_hWnd), so a derived
// class may handle the dialog's messages in its map; OnInitDialog runs
// once the platform has filled the dialog. DoModal answers IDOK or
// IDCANCEL (also for a failure: CommDlgExtendedError tells which).
//
// The find dialog is modeless and lives on the heap: `new
// CFindReplaceDialog`, Create, and the object deletes itself when the
// dialog closes. It talks to its owner with the registered message
// FINDMSGSTRING, whose lParam GetNotifier turns back into the object:
//
//     static const UINT WM_FINDREPLACE = ::RegisterWindowMessage(FINDMSGSTRING);
//     ON_REGISTERED_MESSAGE(WM_FINDREPLACE, OnFindReplace)
//     LRESULT CMyView::OnFindReplace(WPARAM, LPARAM lParam)
//     {
//         CFindReplaceDialog* dlg = CFindReplaceDialog::GetNotifier(lParam);
//         if (dlg->IsTerminating()) m_pFind = nullptr;
//         else if (dlg->FindNext()) Find(dlg->GetFindString(), dlg->MatchCase());
//         return 0;
//     }
//
// In tests the responder answers each as it answers the platform's calls
// (recorded as "GetOpenFileName", "ChooseColor"...).
#pragma once

#include "mfc/Dialog.h"
#include "win/CommonDialogs.h"

#include <vector>

class CDC;

// -- CCommonDialog ----------------------------------------------------------------------
class CCommonDialog : public CDialog {
    DECLARE_DYNAMIC(CCommonDialog)
public:
    explicit CCommonDialog(CWnd* pParentWnd);

protected:
    // The platform's dialog handles its own buttons.
    void OnOK() override;
    void OnCancel() override;
    BOOL OnInitDialog() override;
    // Runs the platform's call with the hook that makes the dialog's
    // window this object's; IDOK when it answered TRUE.
    INT_PTR RunModal(const std::function<BOOL()>& call);
    // The hook every wrapper installs: the dialog's window becomes the
    // object's when its WM_INITDIALOG arrives.
    static UINT_PTR CALLBACK HookProc(HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam);
    // The object whose dialog the thread is making (the hook's to take).
    static CCommonDialog*& Pending();
};

// -- CFileDialog ------------------------------------------------------------------------
class CFileDialog : public CCommonDialog {
    DECLARE_DYNAMIC(CFileDialog)
public:
    // lpszDefExt is added to a name typed without an extension;
    // lpszFilter is in the framework's form, "description|patterns|...||".
    explicit CFileDialog(BOOL bOpenFileDialog, LPCTSTR lpszDefExt = nullptr, LPCTSTR lpszFileName = nullptr,
                         DWORD dwFlags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, LPCTSTR lpszFilter = nullptr,
                         CWnd* pParentWnd = nullptr);

    OPENFILENAME m_ofn;

    INT_PTR DoModal() override;

    // The whole path chosen (with several chosen: the folder).
    CString GetPathName() const;
    // Its last part, its extension (without the dot; empty without one)
    // and the name without the extension.
    CString GetFileName() const;
    CString GetFileExt() const;
    CString GetFileTitle() const;
    BOOL GetReadOnlyPref() const { return (m_ofn.Flags & OFN_READONLY) != 0; }
    // The files chosen with OFN_ALLOWMULTISELECT (one chosen alone works
    // too): GetNextPathName answers each full path and moves pos on, null
    // after the last.
    POSITION GetStartPosition() const;
    CString GetNextPathName(POSITION& pos) const;

protected:
    BOOL m_bOpenFileDialog;
    CString m_strFilter;
    CString m_strDefExt;
    // The default buffers; a program may point m_ofn at larger ones (for
    // many files chosen at once).
    std::vector<char> m_fileBuffer;
    char m_szFileTitle[260] = {};
};

// -- CColorDialog -----------------------------------------------------------------------
class CColorDialog : public CCommonDialog {
    DECLARE_DYNAMIC(CColorDialog)
public:
    explicit CColorDialog(COLORREF clrInit = 0, DWORD dwFlags = 0, CWnd* pParentWnd = nullptr);

    CHOOSECOLOR m_cc;
    // The custom colours all colour dialogs of the program share.
    static COLORREF clrSavedCustom[16];

    INT_PTR DoModal() override;
    COLORREF GetColor() const { return m_cc.rgbResult; }
    // The colour shown while the dialog is up.
    void SetCurrentColor(COLORREF clr);
};

// -- CFontDialog ------------------------------------------------------------------------
class CFontDialog : public CCommonDialog {
    DECLARE_DYNAMIC(CFontDialog)
public:
    explicit CFontDialog(LPLOGFONT lplfInitial = nullptr, DWORD dwFlags = CF_EFFECTS | CF_SCREENFONTS,
                         CDC* pdcPrinter = nullptr, CWnd* pParentWnd = nullptr);

    CHOOSEFONT m_cf;
    LOGFONT m_lf{};

    INT_PTR DoModal() override;
    // The font chosen (while the dialog is up: the one shown).
    void GetCurrentFont(LPLOGFONT lplf);
    CString GetFaceName() const { return m_lf.lfFaceName; }
    CString GetStyleName() const { return m_szStyleName; }
    // In tenths of a point.
    int GetSize() const { return m_cf.iPointSize; }
    COLORREF GetColor() const { return m_cf.rgbColors; }
    int GetWeight() const { return m_lf.lfWeight; }
    BOOL IsStrikeOut() const { return m_lf.lfStrikeOut != 0; }
    BOOL IsUnderline() const { return m_lf.lfUnderline != 0; }
    BOOL IsBold() const { return m_lf.lfWeight >= FW_SEMIBOLD; }
    BOOL IsItalic() const { return m_lf.lfItalic != 0; }

protected:
    char m_szStyleName[64] = {};
};

// -- CPrintDialog -----------------------------------------------------------------------
// The printer chosen lives in m_pd.hDevMode and m_pd.hDevNames, which stay
// the program's after the dialog (CWinApp keeps the program's own pair).
class CPrintDialog : public CCommonDialog {
    DECLARE_DYNAMIC(CPrintDialog)
public:
    explicit CPrintDialog(BOOL bPrintSetupOnly,
                          DWORD dwFlags = PD_ALLPAGES | PD_USEDEVMODECOPIES | PD_NOPAGENUMS | PD_HIDEPRINTTOFILE |
                                          PD_NOSELECTION,
                          CWnd* pParentWnd = nullptr);

    PRINTDLG m_pd;

    INT_PTR DoModal() override;
    // The default printer without showing anything (PD_RETURNDEFAULT);
    // with PD_RETURNDC its DC as well.
    BOOL GetDefaults();
    // A DC for the printer chosen; the caller deletes it. Null without one.
    HDC CreatePrinterDC();
    // The DC the dialog made (PD_RETURNDC).
    HDC GetPrinterDC() const { return m_pd.hDC; }
    int GetCopies() const;
    BOOL PrintCollate() const { return (m_pd.Flags & PD_COLLATE) != 0; }
    BOOL PrintSelection() const { return (m_pd.Flags & PD_SELECTION) != 0; }
    BOOL PrintAll() const { return !PrintRange() && !PrintSelection(); }
    BOOL PrintRange() const { return (m_pd.Flags & PD_PAGENUMS) != 0; }
    BOOL PrintToFile() const { return (m_pd.Flags & PD_PRINTTOFILE) != 0; }
    int GetFromPage() const { return PrintRange() ? m_pd.nFromPage : -1; }
    int GetToPage() const { return PrintRange() ? m_pd.nToPage : -1; }
    // Locked, as the framework's is (the block is the program's); null
    // without a printer.
    LPDEVMODE GetDevMode() const;
    CString GetDriverName() const;
    CString GetDeviceName() const;
    CString GetPortName() const;

protected:
    BOOL m_bPrintSetupOnly;
};

// -- CPageSetupDialog -------------------------------------------------------------------
class CPageSetupDialog : public CCommonDialog {
    DECLARE_DYNAMIC(CPageSetupDialog)
public:
    explicit CPageSetupDialog(DWORD dwFlags = PSD_MARGINS | PSD_INWININIINTLMEASURE, CWnd* pParentWnd = nullptr);

    PAGESETUPDLG m_psd;

    INT_PTR DoModal() override;
    // In the unit of PSD_INTHOUSANDTHSOFINCHES / PSD_INHUNDREDTHSOFMILLIMETERS.
    CSize GetPaperSize() const { return CSize(m_psd.ptPaperSize.x, m_psd.ptPaperSize.y); }
    void GetMargins(LPRECT lpRectMargins, LPRECT lpRectMinMargins) const;
    HDC CreatePrinterDC();
    LPDEVMODE GetDevMode() const;
    CString GetDriverName() const;
    CString GetDeviceName() const;
    CString GetPortName() const;
};

// -- CFindReplaceDialog -----------------------------------------------------------------
class CFindReplaceDialog : public CCommonDialog {
    DECLARE_DYNAMIC(CFindReplaceDialog)
public:
    // Always made with new: the object deletes itself with its window.
    CFindReplaceDialog();

    FINDREPLACE m_fr;

    // Modeless: shown at once. bFindDialogOnly FALSE makes the replace
    // dialog. FALSE when the platform refused (no owner, an empty buffer).
    virtual BOOL Create(BOOL bFindDialogOnly, LPCTSTR lpszFindWhat, LPCTSTR lpszReplaceWith = nullptr,
                        DWORD dwFlags = FR_DOWN, CWnd* pParentWnd = nullptr);
    // The object behind a FINDMSGSTRING message's lParam.
    static CFindReplaceDialog* GetNotifier(LPARAM lParam);

    CString GetFindString() const { return m_szFindWhat; }
    CString GetReplaceString() const { return m_szReplaceWith; }
    BOOL SearchDown() const { return (m_fr.Flags & FR_DOWN) != 0; }
    BOOL FindNext() const { return (m_fr.Flags & FR_FINDNEXT) != 0; }
    BOOL MatchCase() const { return (m_fr.Flags & FR_MATCHCASE) != 0; }
    BOOL MatchWholeWord() const { return (m_fr.Flags & FR_WHOLEWORD) != 0; }
    BOOL ReplaceCurrent() const { return (m_fr.Flags & FR_REPLACE) != 0; }
    BOOL ReplaceAll() const { return (m_fr.Flags & FR_REPLACEALL) != 0; }
    BOOL IsTerminating() const { return (m_fr.Flags & FR_DIALOGTERM) != 0; }

protected:
    void PostNcDestroy() override;
    char m_szFindWhat[128] = {};
    char m_szReplaceWith[128] = {};
};
