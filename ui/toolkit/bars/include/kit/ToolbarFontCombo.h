// CKitToolbarFontCombo and CKitToolbarFontSizeCombo: the font-name and
// font-size combo box buttons of a toolbar, and CKitFontDesc, one listed
// face.
//
// Rules:
// - The installed faces are enumerated once (the screen, then the default
//   printer when the program has one) into one sorted list that every font
//   combo shares; the last font combo to go frees it.
// - A face is listed once: the first enumeration of a name wins. Faces of
//   the Macintosh character set, faces outside the combo's pitch and
//   family, and (on double-byte systems) vertical faces are left out.
// - The item list is not stored with the bar: a stored font combo comes
//   back with its width, text and selection over a freshly enumerated
//   list, its face found again by name.
#pragma once

#include "kit/ToolbarComboBoxButton.h"

struct ENUMLOGFONTA;

class CKitFontDesc : public CObject {
public:
    CKitFontDesc(LPCTSTR lpszName, LPCTSTR lpszScript, BYTE nCharSet, BYTE nPitchAndFamily, int nType)
        : m_strName(lpszName), m_strScript(lpszScript), m_nCharSet(nCharSet),
          m_nPitchAndFamily(nPitchAndFamily), m_nType(nType)
    {
    }
    // The name, with " (script)" when a script is given.
    CString GetFullName() const;

    CString m_strName;
    CString m_strScript;
    BYTE m_nCharSet;
    BYTE m_nPitchAndFamily;
    int m_nType;
};

class CKitToolbarFontCombo : public CKitToolbarComboBoxButton {
    DECLARE_SERIAL(CKitToolbarFontCombo)
public:
    CKitToolbarFontCombo();
    CKitToolbarFontCombo(UINT uiID, int iImage, int nFontType = DEVICE_FONTTYPE | RASTER_FONTTYPE | TRUETYPE_FONTTYPE,
                         BYTE nCharSet = DEFAULT_CHARSET, DWORD dwStyle = CBS_DROPDOWN, int iWidth = 0,
                         BYTE nPitchAndFamily = DEFAULT_PITCH);
    ~CKitToolbarFontCombo() override;

    // Adds an enumerated face to the shared list; TRUE when added.
    virtual BOOL AddFont(const ENUMLOGFONTA* pelf, int nType, LPCTSTR lpszScript);

    // The shared list (CKitFontDesc objects, sorted) and the live combos.
    static const CObList& GetFonts() { return s_lstFonts; }
    static int GetLiveCount() { return s_nCount; }
    // Forgets the shared list (the next combo that needs it enumerates).
    static void ClearFonts();

    int GetFontTypes() const { return m_nFontType; }
    BYTE GetCharSet() const { return m_nCharSet; }
    BYTE GetPitchAndFamily() const { return m_nPitchAndFamily; }
    // The description of the current face, or null.
    const CKitFontDesc* GetFontDesc(int iIndex = -1) const;
    BOOL SelectFont(LPCTSTR lpszName);

    void CopyFrom(const CKitToolbarButton& src) override;
    void Serialize(CArchive& ar) override;

protected:
    CComboBox* CreateCombo(CWnd* pWndParent, const CRect& rect) override;
    // Fills the shared list when it is empty.
    void RebuildFonts();
    // The combo's items from the shared list.
    void SetFontItems();

    int m_nFontType = DEVICE_FONTTYPE | RASTER_FONTTYPE | TRUETYPE_FONTTYPE;
    BYTE m_nCharSet = DEFAULT_CHARSET;
    BYTE m_nPitchAndFamily = DEFAULT_PITCH;

    static CObList s_lstFonts;
    static int s_nCount;
};

class CKitToolbarFontSizeCombo : public CKitToolbarComboBoxButton {
    DECLARE_SERIAL(CKitToolbarFontSizeCombo)
public:
    CKitToolbarFontSizeCombo() = default;
    CKitToolbarFontSizeCombo(UINT uiID, int iImage, DWORD dwStyle = CBS_DROPDOWN, int iWidth = 0);

    // Lists the usual point sizes (a face of fixed sizes offers the same
    // list: the platform scales every face).
    void RebuildFontSizes(LPCTSTR lpszFontName = nullptr);
    // The typed or chosen size in twips (points x 20), -1 when the text is
    // not a size.
    int GetTwipSize() const;

protected:
    CComboBox* CreateCombo(CWnd* pWndParent, const CRect& rect) override;

    int m_nLogVert = 0;
    int m_nTwipsLast = 0;
};
