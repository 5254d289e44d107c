// The button image editor: CImageEditCtrl, a zoomed pixel grid that paints
// straight into a bitmap with a pencil, fill, line, rectangle, ellipse and
// colour-picking tool, and CImageEditDlg ("Edit Button Image"), which holds
// it with a tool palette, a colour bar, a preview and the clipboard
// commands.
//
// Rules:
// - Every stroke goes into the given bitmap at once; a caller that must be
//   able to cancel hands over a copy.
// - Rectangles and ellipses take the pixels between the two corners the
//   same way whichever way they were dragged.
// - Paste composes the new image in a bitmap of its own and writes it into
//   the image only when everything worked; a failure leaves the image as
//   it was and says so.
#pragma once

#include "kit/ColorBar.h"
#include "kit/ToolBar.h"
#include "mfc/Mfc.h"

#define IDD_KIT_IMAGE_EDIT 16133
#define IDR_KIT_IMAGE_TOOLS 16138
#define IDC_KIT_IMAGE_DRAW 16513
#define IDC_KIT_IMAGE_COLORS 16516
#define IDC_KIT_IMAGE_PREVIEW 16519
#define IDC_KIT_IMAGE_TOOLS 16533
#define ID_KIT_IMAGE_FILL 16901
#define ID_KIT_IMAGE_PENCIL 16902
#define ID_KIT_IMAGE_PICK 16903
#define ID_KIT_IMAGE_LINE 16904
#define ID_KIT_IMAGE_RECT 16905
#define ID_KIT_IMAGE_ELLIPSE 16906
#define ID_KIT_IMAGE_COPY 16907
#define ID_KIT_IMAGE_PASTE 16908
#define ID_KIT_IMAGE_CLEAR 16909
#define IDS_KIT_CANNOT_PASTE_IMAGE 16004

class CImageEditDlg;

class CImageEditCtrl : public CButton {
    DECLARE_DYNAMIC(CImageEditCtrl)
public:
    enum Tool { Pencil = 0, Fill = 1, Line = 2, Rectangle = 3, Ellipse = 4, PickColor = 5 };

    CImageEditCtrl();
    ~CImageEditCtrl() override;

    void SetBitmap(CBitmap* pBitmap);
    void SetColor(COLORREF color);
    COLORREF GetColor() const { return m_colorPen; }
    void SetTool(int nTool) { m_nTool = nTool; }
    int GetTool() const { return m_nTool; }
    void SetParentDialog(CImageEditDlg* pDlg) { m_pParentDlg = pDlg; }
    // The parent's rectangle repainted after each change (the preview).
    void SetPictureRect(const CRect& rect) { m_rectPicture = rect; }
    CSize GetCellSize() const { return CSize(m_nCellWidth, m_nCellHeight); }
    CSize GetImageSize() const { return m_sizeImage; }
    // The image pixel under a client point (clamped to the image), and the
    // client centre of a pixel's cell.
    CPoint PixelFromPoint(CPoint point) const;
    CPoint CellCentre(CPoint pixel) const;

protected:
    void DrawItem(LPDRAWITEMSTRUCT lpDIS) override;
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnLButtonDblClk(UINT nFlags, CPoint point);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    afx_msg BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
    afx_msg void OnCancelMode();
    afx_msg void OnSize(UINT nType, int cx, int cy);
    DECLARE_MESSAGE_MAP()

    void PaintPixel(CPoint pixel);
    void DrawRubberBand();
    void Finish(CPoint pixel);
    void Changed();

    CRect m_rectPicture;
    COLORREF m_colorPen = RGB(0, 0, 0);
    CSize m_sizeImage{0, 0};
    CBitmap* m_pBitmap = nullptr;
    int m_nTool = Pencil;
    int m_nCellWidth = 0;
    int m_nCellHeight = 0;
    CImageEditDlg* m_pParentDlg = nullptr;
    CPoint m_ptStart{-1, -1};
    CPoint m_ptEnd{-1, -1};
    BOOL m_bTracking = FALSE;
};

class CImageEditDlg : public CDialog {
    DECLARE_DYNAMIC(CImageEditDlg)
public:
    CImageEditDlg(CBitmap* pBitmap, CWnd* pParent, int nBitsPixel = -1);
    ~CImageEditDlg() override;

    // The dialog without a loop of its own (DoModal runs it modally).
    BOOL CreateModeless(CWnd* pParentWnd);
    void SetColor(COLORREF color);
    CImageEditCtrl& Editor() { return m_wndLargeDrawArea; }
    CKitColorBar& Palette() { return m_wndPalette; }
    CKitToolBar& Tools() { return m_wndToolbar; }

    // The clipboard commands; FALSE (and the message) on failure.
    BOOL CopyImage();
    BOOL PasteImage();
    void ClearImage();

protected:
    BOOL OnInitDialog() override;
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;
    afx_msg void OnPaint();
    afx_msg void OnColors();
    afx_msg LRESULT OnKickIdle(WPARAM, LPARAM);
    DECLARE_MESSAGE_MAP()

    void Refresh();
    int ToolOfCommand(UINT nID) const;

    CImageEditCtrl m_wndLargeDrawArea;
    CBitmap* m_pBitmap;
    CSize m_sizeImage{0, 0};
    int m_nBitsPixel;
    CKitToolBar m_wndToolbar;
    CKitColorBar m_wndPalette;
    CPalette m_palette;
    CRect m_rectPreviewImage;
};
