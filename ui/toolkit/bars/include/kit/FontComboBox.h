// CFontComboBox: an owner-drawn, sorted combo box of the installed fonts,
// with a mark for device and outline faces.
//
// Rules:
// - Outside a toolbar the combo fills itself when it is created or taken
//   over from a dialog, through a temporary toolbar font combo, and owns a
//   copy of each face's description, freed with the entry (also when the
//   list goes before the combo, as it does when a dialog closes).
// - Inside a toolbar the toolbar's font combo button fills it; this class
//   only draws, and handles Tab, Esc and the arrow keys.
#pragma once

#include "kit/ToolbarFontCombo.h"

class CFontComboBox : public CComboBox {
    DECLARE_DYNAMIC(CFontComboBox)
public:
    CFontComboBox() = default;
    ~CFontComboBox() override;

    BOOL Setup(int nFontType = DEVICE_FONTTYPE | RASTER_FONTTYPE | TRUETYPE_FONTTYPE, BYTE nCharSet = DEFAULT_CHARSET,
               BYTE nPitchAndFamily = DEFAULT_PITCH);
    // The first entry of that name (case-sensitive) and, unless the default
    // character set is asked, that character set.
    BOOL SelectFont(LPCTSTR lpszName, BYTE nCharSet = DEFAULT_CHARSET);
    // An entry for a face that is not installed, so that a choice stored
    // earlier stays choosable; it has no mark and is owned like the others.
    // The index of the entry (an entry of that name already there is
    // kept), CB_ERR for an empty name or in a toolbar.
    int AddFace(LPCTSTR lpszName);
    void CleanUp();
    BOOL IsInToolbar() const { return m_bToolbarMode; }
    const CKitFontDesc* GetDesc(int iIndex) const;

    void DrawItem(LPDRAWITEMSTRUCT lpDIS) override;
    void MeasureItem(LPMEASUREITEMSTRUCT lpMIS) override;
    int CompareItem(LPCOMPAREITEMSTRUCT lpCIS) override;
    void DeleteItem(LPDELETEITEMSTRUCT lpDIS) override;
    BOOL PreTranslateMessage(MSG* pMsg) override;

    // Where the text of an entry starts: after the mark when the entry has
    // a description (a raster face has no mark but keeps the indent).
    static constexpr int kTextIndent = 22;
    static constexpr int kPlainIndent = 2;
    // The marks (device, outline) from the toolkit's bitmap 17000.
    static BOOL LoadTypeImages(CImageList& images);

protected:
    void PreSubclassWindow() override;
    void Init();
    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnDestroy();
    DECLARE_MESSAGE_MAP()

    CImageList m_Images;
    BOOL m_bToolbarMode = FALSE;
};
