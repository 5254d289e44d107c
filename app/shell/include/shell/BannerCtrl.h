// CParagraph and CBannerCtrl: the white header strip at the top of dialogs
// and wizards, with an optional icon, a bold title and a wrapped text.
//
// CParagraph splits a text into words (each keeping the one blank that
// followed it) and lays them out line by line into a rectangle with the
// font selected in the device context; when the rest does not fit, the last
// line ends in "...". It is serialisable: position, size, text, font face,
// height and weight (alignment and words are rebuilt, not stored).
//
// CBannerCtrl is a static control painted by itself: icon at (5, 5), title
// in bold at (52, 5), the paragraph below it from x = 50.
#pragma once

#include "mfc/Mfc.h"

class CParagraph : public CObject {
    DECLARE_SERIAL(CParagraph)
public:
    enum Alignment { ALIGN_LEFT = 0, ALIGN_CENTER = 1, ALIGN_RIGHT = 2 };

    CParagraph() = default;
    ~CParagraph() override;

    void SetAlignment(int nAlignment) { m_nAlignment = nAlignment; }
    void SetPosition(int left, int top) { m_nLeft = left; m_nTop = top; }
    void SetWidth(WORD cx) { m_cx = cx; }
    void SetHeight(WORD cy) { m_cy = cy; }
    void SetText(const CString& strText);
    void SetText(LPCTSTR lpszText) { SetText(CString(lpszText)); }
    // Weight 700 when bBold is 1, 400 otherwise.
    void SetFont(const CString& strFace, int nHeight, int bBold);
    void Draw(CDC* pDC);
    void Serialize(CArchive& ar) override;

    const CString& GetText() const { return m_strText; }
    const CStringList& GetWords() const { return m_Words; }
    int GetFontWeight() const { return m_nFontWeight; }
    const CString& GetFontFace() const { return m_strFontFace; }
    int GetFontHeight() const { return m_nFontHeight; }
    BOOL HasFont() const { return m_bFontCreated; }

private:
    void BuildWords();
    void CreateTheFont();
    void DrawLine(CDC* pDC, const CString& strLine, int y, int width);

    int m_nAlignment = ALIGN_LEFT;
    CStringList m_Words;
    CString m_strText;
    CFont m_Font;
    BOOL m_bFontCreated = FALSE;
    CString m_strFontFace;
    int m_nFontHeight = 0;
    int m_nFontWeight = FW_NORMAL;
    int m_nLeft = 0, m_nTop = 0;
    WORD m_cx = 0, m_cy = 0;
};

class CBannerCtrl : public CStatic {
public:
    static constexpr int kLeftMargin = 50;
    static constexpr int kTopMargin = 5;

    CBannerCtrl();
    ~CBannerCtrl() override;

    void SetTitle(const CString& strTitle);
    void SetTitle(UINT nStringId);
    void SetText(UINT nStringId);
    void SetText(const CString& strText);
    // 0 shows no icon.
    void SetIcon(UINT nIconId);

    const CString& GetTitle() const { return m_strTitle; }
    const CString& GetText() const { return m_strText; }
    HICON GetIcon() const { return m_hIcon; }
    CParagraph& Paragraph() { return m_Paragraph; }

protected:
    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    DECLARE_MESSAGE_MAP()

private:
    CFont m_BoldFont;
    CFont m_NormalFont;
    CString m_strTitle;
    CString m_strText;
    int m_nLeftMargin = kLeftMargin;
    int m_nTopMargin = kTopMargin;
    HICON m_hIcon = nullptr;
    CParagraph m_Paragraph;
};
