// The toolkit's colour dialog (CKitColorDialog, "Colors"): a sheet with a
// "Standard" page (a honeycomb of 127 colours and a row of greys) and a
// "Custom" page (a hue/saturation spectrum, a luminance bar and fields for
// hue, saturation, luminance, red, green and blue), and a preview of the
// new colour over the current one. All five views are CColorPickerCtrl.
//
// Rules:
// - Components are doubles in 0..1. A field shows round(x * 255) (capped
//   at 255) and a typed value v is kept as v / 255, so a typed value reads
//   back unchanged however often the fields refresh each other.
// - Hexagon cells are pointed at top and bottom; a point picks the first
//   cell (in building order) whose hexagon holds it, and a point in no cell
//   changes nothing.
// - The picker tells its parent of a change with BN_CLICKED and of a
//   double-click with BN_DOUBLECLICKED.
#pragma once

#include "mfc/Mfc.h"

#include <array>
#include <memory>
#include <vector>

// Dialog and control ids.
#define IDD_KIT_COLOR_DIALOG 16961
#define IDD_KIT_COLOR_PAGE_STANDARD 16962
#define IDD_KIT_COLOR_PAGE_CUSTOM 16963
#define IDC_KIT_COLOR_PREVIEW 16662
#define IDC_KIT_COLOR_SPECTRUM 16662
#define IDC_KIT_COLOR_PLACEHOLDER 16970
#define IDC_KIT_COLOR_GREYS 16972
#define IDC_KIT_COLOR_LUMINANCE 16973
#define IDC_KIT_COLOR_HEX 16974
#define IDC_KIT_COLOR_RED 16975
#define IDC_KIT_COLOR_GREEN 16976
#define IDC_KIT_COLOR_BLUE 16977
#define IDC_KIT_COLOR_HUE 16978
#define IDC_KIT_COLOR_SAT 16979
#define IDC_KIT_COLOR_LUM 16980

// One hexagon of the honeycomb or the grey row.
struct KitHexCell {
    std::array<POINT, 6> vertices{};
    COLORREF color = 0;
    int x = 0, y = 0, size = 0;

    KitHexCell() = default;
    KitHexCell(int cx, int cy, int d, COLORREF clr);
    static std::array<POINT, 6> Vertices(int cx, int cy, int d);
    BOOL Contains(CPoint pt) const;
};

class CColorPickerCtrl : public CButton {
    DECLARE_DYNAMIC(CColorPickerCtrl)
public:
    enum Kind { Preview = 0, Luminance = 1, Spectrum = 2, Honeycomb = 3, Greys = 4 };

    CColorPickerCtrl();
    ~CColorPickerCtrl() override;

    // The field text of a component, and the component of a typed value.
    static int ToComponent(double x);
    static double FromComponent(int v);
    // A channel value pulled to 0, 128, 192 or 255 when within t of it.
    static int Snap(int v, int t);
    static COLORREF SnapColor(COLORREF color, int t);
    // The cells of the honeycomb and of the grey row for a client area.
    static std::vector<KitHexCell> BuildHoneycomb(const CRect& rectClient);
    static std::vector<KitHexCell> BuildGreys(const CRect& rectClient);

    void SetType(int nKind) { m_nKind = nKind; }
    int GetType() const { return m_nKind; }
    void SetPalette(CPalette* pPalette);
    void SetColor(COLORREF color);
    COLORREF GetColor() const { return m_colorNew; }
    void SetCurrentColor(COLORREF color);
    COLORREF GetCurrentColor() const { return m_colorCurrent; }
    void SelectColor(int r, int g, int b);
    // -1 leaves a component as it is.
    void SetHLS(double H, double L, double S, BOOL bRedraw = TRUE);
    void GetHLS(double* H, double* L, double* S) const;
    void SetLuminanceBarWidth(int w);
    const std::vector<KitHexCell>& GetCells();

protected:
    void DrawItem(LPDRAWITEMSTRUCT lpDIS) override;
    void PreSubclassWindow() override;
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnLButtonDblClk(UINT nFlags, CPoint point);
    afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg UINT OnGetDlgCode();
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnSetFocus(CWnd* pOldWnd);
    afx_msg void OnKillFocus(CWnd* pNewWnd);
    DECLARE_MESSAGE_MAP()

    void Track(UINT nFlags, CPoint point);
    void Notify(UINT nCode);
    void Paint(CDC* pDC, const CRect& rect);
    void PaintCells(CDC* pDC);
    void PaintSpectrum(CDC* pDC, const CRect& rect);
    void PaintLuminance(CDC* pDC, const CRect& rect);
    int LuminanceTop() const;
    int LuminanceBottom() const;

    int m_nKind = Spectrum;
    double m_dblLum = 0.5;
    double m_dblSat = 0;
    double m_dblHue = 0;
    COLORREF m_colorNew = 0;
    COLORREF m_colorCurrent = 0;
    int m_nLumBarWidth = 20;
    CPalette* m_pPalette = nullptr;
    CBitmap m_bmpSpectrum;
    std::vector<KitHexCell> m_cells;
    BOOL m_bTracking = FALSE;
};

class CPropertySheetCtrl : public CPropertySheet {
    DECLARE_DYNAMIC(CPropertySheetCtrl)
public:
    CPropertySheetCtrl(LPCTSTR pszCaption = "", CWnd* pParentWnd = nullptr, UINT iSelectPage = 0);
    ~CPropertySheetCtrl() override;
    void SetAutoDelete(BOOL bOn) { m_bAutoDelete = bOn; }
    BOOL PreTranslateMessage(MSG* pMsg) override;
    BOOL OnInitDialog() override;
    void LayoutPages();

    HACCEL m_hAccel = nullptr;

protected:
    void PostNcDestroy() override;
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg BOOL OnSelChange(NMHDR* pNMHDR, LRESULT* pResult);
    DECLARE_MESSAGE_MAP()
    BOOL m_bAutoDelete = FALSE;
};

class CKitColorDialog;

class CColorPage1 : public CPropertyPage {
    DECLARE_DYNAMIC(CColorPage1)
public:
    CColorPage1();
    CKitColorDialog* m_pDialog = nullptr;
    CColorPickerCtrl m_hexpicker;
    CColorPickerCtrl m_hexpicker_greyscale;

protected:
    BOOL OnInitDialog() override;
    afx_msg void OnHexClicked();
    afx_msg void OnGreyClicked();
    afx_msg void OnDoubleClicked();
    DECLARE_MESSAGE_MAP()
};

class CColorPage2 : public CPropertyPage {
    DECLARE_DYNAMIC(CColorPage2)
public:
    CColorPage2();
    CKitColorDialog* m_pDialog = nullptr;
    CColorPickerCtrl m_wndColorPicker;
    CColorPickerCtrl m_wndLumPicker;

    // The page takes a colour (both controls and all six fields).
    void Setup(int r, int g, int b);

    int m_r = 0, m_g = 0, m_b = 0;
    UINT m_l = 0, m_h = 0, m_s = 0;

protected:
    BOOL OnInitDialog() override;
    afx_msg void OnRGBChanged();
    afx_msg void OnHLSChanged();
    afx_msg void OnLuminanceClicked();
    afx_msg void OnSpectrumClicked();
    afx_msg void OnDoubleClicked();
    DECLARE_MESSAGE_MAP()

    void ShowFields(COLORREF color, double H, double L, double S, BOOL bRGB, BOOL bHLS);
    int ReadField(UINT nID, BOOL* pOk) const;
    BOOL m_bIsReady = FALSE;
    BOOL m_bInUpdate = FALSE;
};

class CKitColorDialog : public CDialog {
    DECLARE_DYNAMIC(CKitColorDialog)
public:
    CKitColorDialog(COLORREF clrInit = 0, DWORD dwFlags = 0, CWnd* pParentWnd = nullptr, HPALETTE hPal = nullptr);
    ~CKitColorDialog() override;

    // The dialog without a loop of its own (DoModal runs it modally).
    BOOL CreateModeless(CWnd* pParentWnd);
    COLORREF GetColor() const { return m_NewColor; }
    void SetCurrentColor(COLORREF rgb) { m_CurrentColor = rgb; }
    void SetNewColor(COLORREF rgb);
    void SetPageOneColor(int r, int g, int b);
    void SetPageTwoColor(int r, int g, int b);
    CPalette* GetPalette() const { return m_pPalette; }
    CPropertySheetCtrl* GetSheet() const { return m_pPropSheet.get(); }
    CColorPage1* GetStandardPage() const { return m_pColourSheetOne.get(); }
    CColorPage2* GetCustomPage() const { return m_pColourSheetTwo.get(); }

protected:
    BOOL OnInitDialog() override;
    afx_msg void OnSysColorChange();
    afx_msg void OnDestroy();
    DECLARE_MESSAGE_MAP()
    void RunSystemDialog();
    void RebuildPalette();

    CColorPickerCtrl m_wndColors;
    std::unique_ptr<CPropertySheetCtrl> m_pPropSheet;
    std::unique_ptr<CColorPage1> m_pColourSheetOne;
    std::unique_ptr<CColorPage2> m_pColourSheetTwo;
    COLORREF m_CurrentColor;
    COLORREF m_NewColor;
    CPalette* m_pPalette = nullptr;
    BOOL m_bIsMyPalette = TRUE;
};
