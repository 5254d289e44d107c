// CSettingsDlg: the Preferences container, a tree of page names on the left,
// a caption banner above the page area, the current page, and OK, Cancel
// and Help. Pages derive from CSAPrefsSubDlg and are created as children
// the first time they are shown; a page never shown keeps the values it
// copied at construction.
//
// The four preference pages copy their settings from an AppSettings when
// constructed; RunPreferences puts them into the container, runs it and,
// after OK, copies the values back (and switches the look of the bars when
// it changed). The container itself knows nothing of settings.
//
// Rules:
// - Esc does nothing in the container or a page; Enter in a multi-line
//   edit with ES_WANTRETURN inserts a line break.
// - Pages added after the container's window exists are refused.
// - A failed page exchange on OK shows that page and keeps the dialog open.
#pragma once

#include "mfc/Mfc.h"
#include "kit/FontComboBox.h"
#include "shell/AppSettings.h"

#include <vector>

class CSAPrefsSubDlg : public CDialog {
    DECLARE_DYNCREATE(CSAPrefsSubDlg)
public:
    CSAPrefsSubDlg() = default;
    explicit CSAPrefsSubDlg(UINT nIDTemplate) : CDialog(nIDTemplate, nullptr), m_nTemplateId(nIDTemplate) {}
    UINT GetTemplateId() const { return m_nTemplateId; }
    // The help topic of the page ("preferences_general"...); empty: none.
    virtual CString GetHelpTopic() const { return CString(); }

    BOOL PreTranslateMessage(MSG* pMsg) override;
    void OnOK() override;
    void OnCancel() override;

protected:
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
    afx_msg HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor);
    DECLARE_MESSAGE_MAP()

    UINT m_nTemplateId = 0;
    CBrush m_WhiteBrush;
};

// The banner above the page area: the page caption on the left and an
// embossed constant text on a dark-to-face gradient on the right.
class CPrefsCaption : public CStatic {
public:
    void SetConstantText(const CString& strText) { m_strConstantText = strText; m_Banner.DeleteObject(); }
    void SetTextColor(COLORREF cr) { m_crText = cr; }
    void SetFontFace(const CString& strFace) { m_strFace = strFace; }
    void SetFontHeight(int nHeight) { m_nHeight = nHeight; }
    void SetFontWeight(int nWeight) { m_nWeight = nWeight; }

protected:
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnPaint();
    afx_msg LRESULT OnSetText(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

private:
    void BuildBanner(CDC* pDC, const CRect& rc);

    CString m_strFace;
    int m_nHeight = 12;
    int m_nWeight = FW_NORMAL;
    COLORREF m_crText = ::GetSysColor(COLOR_BTNFACE);
    CBitmap m_Banner;
    CString m_strConstantText;
};

class CSettingsDlg : public CDialog {
public:
    enum { IDD = 132 };
    static constexpr UINT WM_SHOW_PAGE = 0x8064;
    static constexpr UINT WM_RESTORE_FOCUS = 0x8065;

    explicit CSettingsDlg(CWnd* pParent = nullptr);
    ~CSettingsDlg() override;

    BOOL AddPage(CSAPrefsSubDlg& page, const CString& strCaption, CSAPrefsSubDlg* pParentPage = nullptr);
    void SetTitle(const CString& strTitle) { m_strTitle = strTitle; }
    void SetConstantText(const CString& strText) { m_strConstantText = strText; }
    void SetValidateBeforeChangingPages(BOOL bValidate) { m_bValidate = bValidate; }
    void SetStartPage(CSAPrefsSubDlg* pPage) { m_pStartPage = pPage; }
    BOOL ShowPage(int nIndex);
    BOOL ShowPage(CSAPrefsSubDlg* pPage);
    int GetCurrentPage() const { return m_nCurPage; }
    int GetPageCount() const { return int(m_Pages.size()); }

    BOOL PreTranslateMessage(MSG* pMsg) override;

protected:
    struct PageEntry {
        CSAPrefsSubDlg* pPage;
        UINT nTemplateId;
        CSAPrefsSubDlg* pParent;
        CString strCaption;
        HTREEITEM hItem;
    };

    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    int FindPage(CSAPrefsSubDlg* pPage) const;

    afx_msg void OnSelChanging(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnSelChanged(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnGetDispInfo(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnPhelp();
    afx_msg HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor);
    afx_msg void OnPaint();
    afx_msg LRESULT OnShowPageMessage(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnRestoreFocus(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

    CStatic m_Frame;
    CBrush m_WhiteBrush;
    CPrefsCaption m_Caption;
    CTreeCtrl m_Tree;
    std::vector<PageEntry> m_Pages;
    int m_nCurPage = -1;
    CRect m_rectPage;
    CString m_strTitle = "Untitled";
    CString m_strConstantText;
    BOOL m_bValidate = FALSE;
    CSAPrefsSubDlg* m_pStartPage = nullptr;
};

class CPrefsGeneralPage : public CSAPrefsSubDlg {
public:
    enum { IDD = 225 };
    explicit CPrefsGeneralPage(const AppSettings& settings);
    CString GetHelpTopic() const override { return "preferences_general"; }
    void CopyTo(AppSettings& settings) const;

    int m_bAllwaysRefresh, m_bEnableDetails, m_bEnableMetadata, m_bEnableSystemDate;
    int m_bEnableLog, m_bEnableFade, m_nQueryRun, m_nWindowsMode;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
};

class CPrefsDataPage : public CSAPrefsSubDlg {
public:
    enum { IDD = 454 };
    explicit CPrefsDataPage(const AppSettings& settings);
    CString GetHelpTopic() const override { return "preferences_data"; }
    void CopyTo(AppSettings& settings) const;

    int m_bEnableDAO36, m_bEnableHTMLW, m_bEnableTextW, m_bEnableWorkerThread;
    int m_bUseDefaultDumpW, m_bEnableCount, m_bEnableAutoData;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
};

class CPrefsQueryPage : public CSAPrefsSubDlg {
public:
    enum { IDD = 455 };
    explicit CPrefsQueryPage(const AppSettings& settings);
    CString GetHelpTopic() const override { return "preferences_query"; }
    void CopyTo(AppSettings& settings) const;

    int m_bAutoSize, m_bEnableFixCase, m_bEnableLeftMargin, m_bEnableQueryParse, m_bEnableSyntaxColor;
    int m_bEnableAlternatedColors, m_bEnableLineNumbering, m_nBlockSize, m_nRowLimit;
    COLORREF m_crGridColor;
    CString m_strDefaultFont;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    afx_msg void OnChooseColor();
    DECLARE_MESSAGE_MAP()

    CFontComboBox m_Fonts;
};

class CPrefsSecurityPage : public CSAPrefsSubDlg {
public:
    enum { IDD = 456 };
    explicit CPrefsSecurityPage(const AppSettings& settings);
    CString GetHelpTopic() const override { return "preferences_security"; }
    void CopyTo(AppSettings& settings) const;

    int m_bAskPassword, m_bDoNotSavePasswords, m_bHideSystemObjects, m_bLogServerSQL;
    int m_bAskBeforeDrop, m_bUseActiveConnection;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
};

// Runs the Preferences dialog over `settings`. After OK the pages' values
// are copied back, the look is switched when WindowsMode changed, and TRUE
// is returned (the caller saves the settings); after Cancel nothing changes.
BOOL RunPreferences(AppSettings& settings, CWnd* pParent = nullptr);
// Makes the look of WindowsMode (0 normal, 1 Office XP, 2 Windows XP) the
// toolkit's current one and redraws every bar.
void ApplyLook(int nWindowsMode);
