#include "shell/HtmlPropertiesDlg.h"

#include "PagesIds.h"
#include "mfc/DataExchange.h"
#include "shell/BannerCtrl.h"
#include "transfer/HtmlWriter.h"

namespace {

// The colour buttons in the order the record keeps their colours: header
// background and text, result background and text, alternate background
// and text.
const int kColorButtons[6] = {IDC_HTML_HEADER_BACK, IDC_HTML_HEADER_FORE, IDC_HTML_RESULT_BACK,
                              IDC_HTML_RESULT_FORE, IDC_HTML_ALTERNATE_BACK, IDC_HTML_ALTERNATE_FORE};

} // namespace

BEGIN_MESSAGE_MAP(CHtmlPropertiesDlg, CKitDialog)
    ON_WM_CTLCOLOR()
    ON_WM_PAINT()
    ON_BN_CLICKED(IDC_HTML_ADD_CAPTION, OnAddCaption)
    ON_BN_CLICKED(IDC_HTML_ALTERNATE, OnAlternateColor)
    ON_BN_CLICKED(IDC_HTML_ADD_HEADER, OnAddHeader)
    ON_CONTROL_RANGE(BN_CLICKED, IDC_HTML_HEADER_BACK, IDC_HTML_ALTERNATE_FORE, OnColorButton)
END_MESSAGE_MAP()

CHtmlPropertiesDlg::CHtmlPropertiesDlg(CHtmlOptions* pOptions, CWnd* pParent)
    : CKitDialog(IDD_HTML_PROPERTIES, pParent), m_pOptions(pOptions)
{
}

CHtmlPropertiesDlg::~CHtmlPropertiesDlg() = default;

int CHtmlPropertiesDlg::ColorIndex(int nId) const
{
    for (int i = 0; i < 6; ++i)
        if (kColorButtons[i] == nId)
            return i;
    return -1;
}

COLORREF CHtmlPropertiesDlg::GetButtonColor(int nId) const
{
    const int i = ColorIndex(nId);
    return i < 0 ? 0 : m_Colors[i];
}

void CHtmlPropertiesDlg::SetButtonColor(int nId, COLORREF color)
{
    const int i = ColorIndex(nId);
    if (i < 0)
        return;
    m_Colors[i] = color;
    if (m_ColorButtons[i].GetSafeHwnd())
        m_ColorButtons[i].SetColor(color);
}

void CHtmlPropertiesDlg::DoDataExchange(CDataExchange* pDX)
{
    CKitDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_HTML_FONT, m_FontCombo);
    for (int i = 0; i < 6; ++i)
        DDX_Control(pDX, kColorButtons[i], m_ColorButtons[i]);
    DDX_Text(pDX, IDC_HTML_CAPTION, m_strCaption);
    DDX_Text(pDX, IDC_HTML_TITLE, m_strTitle);
    DDX_CBString(pDX, IDC_HTML_FONT, m_strFontFace);
    DDX_Check(pDX, IDC_HTML_ADD_HEADER, m_bHeader);
    DDX_Check(pDX, IDC_HTML_ADD_CAPTION, m_bCaption);
    DDX_Check(pDX, IDC_HTML_ADD_BORDERS, m_bBorders);
    DDX_Check(pDX, IDC_HTML_ALTERNATE, m_bAlternate);
    DDX_Check(pDX, IDC_HTML_BOLD_HEADER, m_bBoldHeader);
}

void CHtmlPropertiesDlg::FillFonts(const CString& strStored)
{
    // Outline, device and raster faces in any character set and pitch.
    m_FontCombo.Setup(TRUETYPE_FONTTYPE | DEVICE_FONTTYPE | RASTER_FONTTYPE, DEFAULT_CHARSET, 0);
    // The record's face stays choosable even where that font is missing.
    if (!strStored.IsEmpty())
        m_FontCombo.AddFace(strStored);
}

BOOL CHtmlPropertiesDlg::OnInitDialog()
{
    // The dialog draws its own white body; the program's look stays as the
    // user chose it.
    const unsigned flags = m_pOptions ? m_pOptions->Flags : 0;
    m_bHeader = (flags & HTMLOPT_HEADER) ? 1 : 0;
    m_bCaption = (flags & HTMLOPT_CAPTION) ? 1 : 0;
    m_bBorders = (flags & HTMLOPT_BORDERS) ? 1 : 0;
    m_bAlternate = (flags & HTMLOPT_ALTERNATE) ? 1 : 0;
    m_bBoldHeader = (flags & HTMLOPT_BOLD_HEADER) ? 1 : 0;
    if (m_pOptions) {
        m_strTitle = m_pOptions->Title;
        m_strCaption = m_pOptions->Caption;
        m_strFontFace = m_pOptions->FontFace;
        const COLORREF colors[6] = {m_pOptions->HeaderBack,  m_pOptions->HeaderFore,    m_pOptions->ResultsBack,
                                    m_pOptions->ResultsFore, m_pOptions->AlternateBack, m_pOptions->AlternateFore};
        for (int i = 0; i < 6; ++i)
            m_Colors[i] = colors[i];
    }
    m_brWhite.CreateSolidBrush(0xFFFFFF);

    // The base initialisation binds the controls (the font list among them)
    // and pushes the values; the list is filled before the face is chosen.
    CString face = m_strFontFace;
    m_strFontFace.Empty();
    CKitDialog::OnInitDialog();

    // The banner across the top says what the dialog is for.
    CRect window;
    GetWindowRect(&window);
    m_Banner.Create("", WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP, CRect(-1, -1, window.Width() - 1, 49), this,
                    IDC_HTML_BANNER);
    m_Banner.SetTitle(IDS_HTML_WIZARD);
    m_Banner.SetIcon(IDI_HTML_WIZARD);
    m_Banner.SetText(IDS_HTML_WIZARD_TEXT);

    // Each colour button offers any other colour besides its popup's cells.
    CString other;
    other.LoadString(IDS_OTHER_COLOR);
    for (int i = 0; i < 6; ++i) {
        m_ColorButtons[i].EnableOtherButton(other);
        m_ColorButtons[i].SetColor(m_Colors[i]);
    }

    FillFonts(face);
    m_strFontFace = face;
    if (!m_FontCombo.SelectFont(m_strFontFace, DEFAULT_CHARSET))
        m_FontCombo.SetCurSel(-1);
    return TRUE;
}

void CHtmlPropertiesDlg::OnOK()
{
    if (!UpdateData(TRUE))
        return;
    if (m_pOptions) {
        m_pOptions->Caption = m_strCaption;
        m_pOptions->Title = m_strTitle;
        m_pOptions->FontFace = m_strFontFace;
        unsigned flags = 0;
        if (m_bBorders)
            flags |= HTMLOPT_BORDERS;
        if (m_bAlternate)
            flags |= HTMLOPT_ALTERNATE;
        if (m_bCaption)
            flags |= HTMLOPT_CAPTION;
        if (m_bHeader)
            flags |= HTMLOPT_HEADER;
        if (m_bBoldHeader)
            flags |= HTMLOPT_BOLD_HEADER;
        m_pOptions->Flags = flags;
        for (int i = 0; i < 6; ++i)
            m_Colors[i] = m_ColorButtons[i].GetColor();
        m_pOptions->HeaderBack = m_Colors[0];
        m_pOptions->HeaderFore = m_Colors[1];
        m_pOptions->ResultsBack = m_Colors[2];
        m_pOptions->ResultsFore = m_Colors[3];
        m_pOptions->AlternateBack = m_Colors[4];
        m_pOptions->AlternateFore = m_Colors[5];
    }
    EndDialog(IDOK);
}

void CHtmlPropertiesDlg::OnAddCaption()
{
    UpdateData(TRUE);
    GetDlgItem(IDC_HTML_CAPTION)->EnableWindow(m_bCaption);
}

void CHtmlPropertiesDlg::OnAlternateColor()
{
    UpdateData(TRUE);
    GetDlgItem(IDC_HTML_ALTERNATE_BACK)->EnableWindow(m_bAlternate);
    GetDlgItem(IDC_HTML_ALTERNATE_FORE)->EnableWindow(m_bAlternate);
}

void CHtmlPropertiesDlg::OnAddHeader()
{
    UpdateData(TRUE);
    GetDlgItem(IDC_HTML_HEADER_BACK)->EnableWindow(m_bHeader);
    GetDlgItem(IDC_HTML_HEADER_FORE)->EnableWindow(m_bHeader);
    GetDlgItem(IDC_HTML_BOLD_HEADER)->EnableWindow(m_bHeader);
}

void CHtmlPropertiesDlg::OnColorButton(UINT nId)
{
    const int i = ColorIndex(int(nId));
    if (i >= 0 && m_ColorButtons[i].GetSafeHwnd())
        m_Colors[i] = m_ColorButtons[i].GetColor();
}

HBRUSH CHtmlPropertiesDlg::OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor)
{
    HBRUSH hbr = CKitDialog::OnCtlColor(pDC, pWnd, nCtlColor);
    switch (nCtlColor) {
    case CTLCOLOR_EDIT:
    case CTLCOLOR_LISTBOX:
    case CTLCOLOR_BTN:
    case CTLCOLOR_SCROLLBAR:
        pDC->SetTextColor(0x000000);
        pDC->SetBkColor(0xFFFFFF);
        break;
    case CTLCOLOR_STATIC:
    case CTLCOLOR_DLG:
        pDC->SetTextColor(0x000000);
        pDC->SetBkColor(0xFFFFFF);
        hbr = static_cast<HBRUSH>(m_brWhite.GetSafeHandle());
        break;
    default: break;
    }
    return hbr;
}

void CHtmlPropertiesDlg::OnPaint()
{
    CPaintDC dc(this);
    CRect client;
    GetClientRect(&client);
    CRect body(client.left, client.top, client.right, client.bottom - 44);
    dc.Draw3dRect(&body, ::GetSysColor(COLOR_BTNHIGHLIGHT), ::GetSysColor(COLOR_BTNSHADOW));
    CRect fill(client.left, client.top, client.right, client.bottom - 43);
    dc.FillSolidRect(&fill, ::GetSysColor(COLOR_WINDOW));
    CRect edge(client.left, client.top, client.right + 1, client.bottom - 41);
    dc.DrawEdge(&edge, EDGE_ETCHED, BF_RECT);

}
