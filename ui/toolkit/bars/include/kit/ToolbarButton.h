// CKitToolbarButton: one item of a toolkit bar (a button, a separator, a
// menu item), and the menu button that owns a popup menu.
//
// A bar owns its buttons, lays them out (m_rect, in the bar's client
// coordinates) and asks each to measure (OnCalculateSize) and draw itself
// (OnDraw) through the current look; the looks read the style bits, the
// rectangle and the queries below. A button without an image shows its
// text. A separator keeps its width in the standard-image field (0: the
// default width of 8 pixels).
#pragma once

#include "mfc/Mfc.h"

// Style bits (the framework's toolbar button styles).
#define TBBS_BUTTON 0x00000000
#define TBBS_SEPARATOR 0x00000001
#define TBBS_CHECKBOX 0x00000002
#define TBBS_CHECKED 0x00010000
#define TBBS_PRESSED 0x00020000
#define TBBS_DISABLED 0x00040000
#define TBBS_INDETERMINATE 0x00100000
#define TBBS_PUSHED (TBBS_CHECKED | TBBS_PRESSED)
#define TBBS_PLAIN_MASK (TBBS_CHECKED | TBBS_PRESSED | TBBS_DISABLED)

class CKitImageStrip;
class COleDataObject;
class COleDataSource;
class CKitPopupMenu;
class CKitToolBar;
class CMenu;

class CKitToolbarButton : public CObject {
    DECLARE_SERIAL(CKitToolbarButton)
public:
    CKitToolbarButton() = default;
    CKitToolbarButton(UINT uiID, int iImage, LPCTSTR lpszText = nullptr, BOOL bUserButton = FALSE,
                      BOOL bLocked = FALSE);
    ~CKitToolbarButton() override = default;

    // Whether customising may change the button: not the framework's own
    // commands (recent files, system commands, object verbs, the window
    // list), not the user tools' placeholder, not separators.
    virtual BOOL IsEditable() const;
    virtual BOOL IsDroppedDown() const { return FALSE; }
    virtual BOOL HasFocus() const { return FALSE; }
    virtual HWND GetHwnd() { return nullptr; }

    // The image the button shows: the user image when it has one, else the
    // standard image (for a separator: its width).
    int GetImage() const { return m_bUserButton ? m_iUserImage : m_iImage; }
    virtual void SetImage(int iImage);
    virtual void CopyFrom(const CKitToolbarButton& src);
    // The record a bar stores: id, style, image, text, user-image flag,
    // dragged flag, show-text, show-image.
    void Serialize(CArchive& ar) override;

    // Drag and clipboard transfer: the run-time class and the record under
    // the toolkit's button format. CreateFromOleData answers a new button,
    // or null when the data holds none or names a class that is not a
    // button.
    static CLIPFORMAT GetClipboardFormat();
    virtual BOOL CanBeStored() const { return TRUE; }
    // Customising: whether the button may be dragged off its bar, whether
    // its width may be changed (OnSize gives the new width), and whether
    // it may be dropped on the bar.
    virtual BOOL CanBeDragged() const { return TRUE; }
    virtual BOOL CanBeStretched() const { return FALSE; }
    virtual void OnSize(int iSize) {}
    virtual BOOL CanBeDropped(CKitToolBar* pToolbar) { return TRUE; }
    // The button prepares its customise context menu itself (TRUE), or
    // leaves it to the bar.
    virtual BOOL OnContextMenu(CMenu* pPopup) { return FALSE; }
    virtual BOOL PutIntoDataSource(COleDataSource* pSrc);
    static CKitToolbarButton* CreateFromOleData(COleDataObject* pDataObject);

    virtual SIZE OnCalculateSize(CDC* pDC, const CSize& sizeDefault, BOOL bHorz);
    // Draws the face through the current look: the interior, the image (or
    // the text), the border for its state.
    virtual void OnDraw(CDC* pDC, const CRect& rect, CKitImageStrip* pImages, BOOL bHorz = TRUE,
                        BOOL bCustomizeMode = FALSE, BOOL bHighlight = FALSE, BOOL bDrawBorder = TRUE,
                        BOOL bGrayDisabledButtons = TRUE);
    // A click on the button: TRUE when the button handled it itself (no
    // command is sent).
    virtual BOOL OnClick(CWnd* pWnd, BOOL bDelay = TRUE) { return FALSE; }
    virtual BOOL OnClickUp() { return FALSE; }
    virtual void OnChangeParentWnd(CWnd* pWndParent);
    virtual void OnMove() {}
    virtual void OnShow(BOOL bShow) {}
    // Ends whatever the button has open (a popup, an edit).
    virtual void OnCancelMode() {}
    virtual BOOL IsSeparator() const { return (m_nStyle & TBBS_SEPARATOR) != 0; }
    // The same command (and, for a menu button, the same items).
    virtual BOOL CompareWith(const CKitToolbarButton& other) const { return m_nID == other.m_nID; }
    // The command update asked for a radio mark rather than a check mark.
    virtual void SetRadio() {}
    // A double click on the button; TRUE when it used it.
    virtual BOOL OnDblClk(CWnd* pWnd) { return FALSE; }
    // Told after the Customize sheet catalogued this copy of a command.
    virtual void OnAddToCustomizePage() {}
    // Draws the button as an entry of a customise list: the row filled by
    // the look, the image (a user tool's icon) in a cell at the left, the
    // text on one line. Answers the width the entry needs.
    virtual int DrawListItem(CDC* pDC, const CRect& rect, BOOL bSelected);

    const CRect& Rect() const { return m_rect; }
    void SetRect(const CRect& rect) { m_rect = rect; }
    BOOL IsHidden() const { return m_bHidden; }
    void Show(BOOL bShow);
    // The text without its mnemonic marks ("&&" stays one "&").
    CString GetDisplayText() const;
    // The upper-case mnemonic character of the text, 0 when none.
    TCHAR GetMnemonic() const;

    BOOL m_bUserButton = FALSE;
    UINT m_nID = 0;
    UINT m_nStyle = 0;
    CString m_strText;
    // The text a customise list shows in place of m_strText (a menu item's
    // path, "FilePageSetup..."); copied with the button, never stored.
    CString m_strTextCustom;
    BOOL m_bText = FALSE;
    BOOL m_bImage = TRUE;
    BOOL m_bWrap = FALSE;
    BOOL m_bTextBelow = FALSE;
    BOOL m_bDragFromCollection = FALSE;
    int m_iImage = -1;
    int m_iUserImage = -1;
    BOOL m_bLocked = FALSE;
    BOOL m_bHidden = FALSE;
    CSize m_sizeText;
    BOOL m_bDisableFill = FALSE;
    BOOL m_bExtraSize = FALSE;
    BOOL m_bHorz = TRUE;
    CKitToolBar* m_pParentBar = nullptr;
    CWnd* m_pWndParent = nullptr;

protected:
    CRect m_rect;
};

class CKitToolbarComboBoxButton;
class CKitToolbarEditBoxButton;

// The menu button kinds (they derive from the button above).
#include "kit/ToolbarMenuButton.h"
