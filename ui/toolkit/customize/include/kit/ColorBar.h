// CKitColorBar: a toolbar whose buttons are colour cells (CColorButton),
// shown inside a CColorPopup dropped from a colour button, as a bar torn
// off such a popup, or as a fixed child control of a dialog.
//
// Rules:
// - Colours are COLORREF; -1 means none or automatic.
// - Rebuild lays down, in order: the automatic cell (when it has a label),
//   one cell per colour, the titled document colours (when there are some),
//   then the other-colour cell with the picked cell beside it. The picked
//   cell shows only while the selected colour is not one of the grid's.
// - Document colours show only in a popup or a floating bar.
// - ContextToSize fits the cells to the window: the largest cell size whose
//   layout still fits, reached by growing while smaller and shrinking while
//   larger, so it always stops.
// - A choice goes to the owner as described at OnSendCommand: the menu
//   button of the popup, the parent colour button, or (a bar of its own)
//   every colour menu button of the bar's command and the command's owner.
#pragma once

#include "kit/PopupMenuBar.h"
#include "kit/ToolbarButton.h"

#include <functional>
#include <string>
#include <vector>

class CKitColorBar;
class CKitColorButton;
class CKitColorMenuButton;
class CColorPopup;

using KitColorList = std::vector<COLORREF>;
constexpr COLORREF kKitNoColor = COLORREF(-1);

// One cell of a colour bar.
class CColorButton : public CKitToolbarButton {
    DECLARE_SERIAL(CColorButton)
public:
    enum Kind { Plain, Automatic, Other, Label, Document, Picked };

    CColorButton() = default;
    CColorButton(COLORREF color, BOOL bHighlighted = FALSE, Kind kind = Plain, LPCTSTR lpszText = nullptr);

    Kind GetKind() const
    {
        return m_bIsAutomatic ? Automatic : m_bIsOther ? Other : m_bIsLabel ? Label : m_bIsPicked ? Picked
                              : m_bIsDocument ? Document : Plain;
    }
    // The automatic, other and title cells span the bar.
    BOOL IsWide() const { return m_bIsAutomatic || m_bIsOther || m_bIsLabel; }

    void OnDraw(CDC* pDC, const CRect& rect, CKitImageStrip* pImages, BOOL bHorz = TRUE, BOOL bCustomizeMode = FALSE,
                BOOL bHighlight = FALSE, BOOL bDrawBorder = TRUE, BOOL bGrayDisabledButtons = TRUE) override;
    void OnChangeParentWnd(CWnd* pWndParent) override;
    // The tooltip: none when disabled, the text of a wide cell, else
    // "Hex={RR,GG,BB}".
    CString GetToolTipText() const;

    COLORREF m_Color = kKitNoColor;
    BOOL m_bHighlight = FALSE;
    BOOL m_bIsAutomatic = FALSE;
    BOOL m_bIsOther = FALSE;
    BOOL m_bIsLabel = FALSE;
    BOOL m_bIsDocument = FALSE;
    BOOL m_bIsPicked = FALSE;
    CKitColorBar* m_pParentBar = nullptr;
};

class CKitColorBar : public CKitPopupMenuBar {
    DECLARE_SERIAL(CKitColorBar)
public:
    static constexpr int kMarginX = 4;
    static constexpr int kMarginY = 4;

    CKitColorBar();
    // The bar of a popup.
    CKitColorBar(const KitColorList& colors, COLORREF color, LPCTSTR lpszAutoColor, LPCTSTR lpszOtherColor,
                 LPCTSTR lpszDocColors, const KitColorList& lstDocColors, int nColumns, int nRowsDockHorz,
                 int nColDockVert, COLORREF colorAutomatic, UINT nCommandID, CKitColorButton* pParentBtn);
    // A tear-off copy of a popup's bar, for the command nCommandID.
    CKitColorBar(const CKitColorBar& src, UINT nCommandID);
    ~CKitColorBar() override;

    // Fills colors with the palette's entries (the 20 of the default
    // palette without one); answers the count.
    static int InitColors(CPalette* pPalette, KitColorList& colors);

    virtual BOOL Create(CWnd* pParentWnd, DWORD dwStyle, UINT nID, CPalette* pPalette = nullptr, int nColumns = 0,
                        int nRowsDockHorz = 0, int nColDockVert = 0);
    virtual BOOL CreateControl(CWnd* pParentWnd, const CRect& rect, UINT nID, int nColumns = -1,
                               CPalette* pPalette = nullptr);
    virtual BOOL OpenColorDialog(COLORREF colorDefault, COLORREF& colorRes);
    virtual void Rebuild();

    // The columns CreateControl picks for count cells in a rectangle of
    // the given size (-1: automatic).
    static int ColumnsForRect(int nCount, CSize sizeRect);
    // The largest value v (from start) with measure(v) <= target, found by
    // growing while the measure is smaller and shrinking while it is larger.
    static int FitExtent(int nStart, int nTarget, const std::function<int(int)>& measure);
    // Fits the cells to the client area (square: equal sides; centre:
    // spare room split evenly).
    void ContextToSize(BOOL bSquare = TRUE, BOOL bCenter = TRUE);

    void SetColor(COLORREF color);
    COLORREF GetColor() const { return m_ColorSelected; }
    void SetDocumentColors(LPCTSTR lpszLabel, const KitColorList& colors);
    void SetAutomaticColor(COLORREF color) { m_ColorAutomatic = color; }
    void SetCommandID(UINT nID) { m_nCommandID = nID; }
    UINT GetCommandID() const { return m_nCommandID; }
    void SetLabels(LPCTSTR lpszAuto, LPCTSTR lpszOther) { m_strAutoColor = lpszAuto ? lpszAuto : "";
                                                          m_strOtherColor = lpszOther ? lpszOther : ""; }
    void EnableCustomize(BOOL bOn) { m_bIsEnabled = TRUE; m_bCustomizeEnabled = bOn; }
    void SetStandardDialog(BOOL bStd) { m_bStdColorDlg = bStd; }
    CSize GetCellSize() const { return m_BoxSize; }
    void SetCellSize(CSize size) { m_BoxSize = size; m_nRowHeight = size.cy * 3 / 2; }
    int GetLabelHeight() const { return m_nRowHeight; }
    const KitColorList& GetColors() const { return m_colors; }
    CKitColorButton* GetParentColorButton() const { return m_pParentBtn; }
    // The menu button whose popup holds the bar, or null.
    CKitColorMenuButton* GetParentMenuButton() const;

    // Lays the cells out in a client rectangle (AdjustLocations uses the
    // window's).
    void LayoutCells(const CRect& rectClient);
    CSize CalcSize(BOOL bVertDock) override;
    void AdjustLocations() override;
    BOOL OnSendCommand(const CKitToolbarButton* pButton) override;
    void OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler) override;
    void DoPaint(CDC* pDC) override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    BOOL OnKey(UINT nChar) override;
    void Serialize(CArchive& ar) override;
    INT_PTR OnToolHitTest(CPoint point, TOOLINFO* pTI) const override;

    BOOL m_bIsPopup = FALSE;
    BOOL m_bIsTearOff = FALSE;

protected:
    friend class CColorButton;
    friend class CColorPopup;
    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnDestroy();
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    DECLARE_MESSAGE_MAP()

    BOOL IsFloatingOrPopup() const;
    void CloseParentPopup();
    CPalette* SelectPalette(CDC* pDC);

    int m_nNumColumns = 0;
    int m_nNumRowsHorz = 0;
    int m_nNumColumnsVert = 0;
    KitColorList m_colors;
    CPalette m_Palette;
    CSize m_BoxSize{23, 23};
    int m_nRowHeight = 34;
    COLORREF m_ColorSelected = kKitNoColor;
    COLORREF m_ColorAutomatic = 0;
    CString m_strAutoColor;
    CString m_strOtherColor;
    CString m_strDocColors;
    KitColorList m_lstDocColors;
    UINT m_nCommandID = UINT(-1);
    BOOL m_bStdColorDlg = FALSE;
    BOOL m_bIsEnabled = TRUE;
    BOOL m_bIsToolbar = FALSE;
    CKitColorButton* m_pParentBtn = nullptr;
    int m_nHorzOffset = 0;
    int m_nVertOffset = 0;
    BOOL m_bCustomizeEnabled = FALSE;
    int m_iPressed = -1;
    mutable std::string m_strTip;
};
