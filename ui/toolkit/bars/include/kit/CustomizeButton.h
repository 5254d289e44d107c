// CCustomizeButton: the chevron at the end of a docked toolbar. It collects
// the buttons the bar has no room for (the layout fills its hidden list, in
// bar order) and may carry a customise command. An empty chevron (nothing
// hidden, no customise command) measures 0 x 0 and its room goes to the
// last button; a floating bar never shows it.
#pragma once

#include "kit/ToolbarButton.h"

class CCustomizeButton : public CKitToolbarMenuButton {
    DECLARE_DYNCREATE(CCustomizeButton)
public:
    CCustomizeButton() = default;
    CCustomizeButton(int uiCustomizeCmdId, const CString& strCustomizeText);

    void OnChangeParentWnd(CWnd* pWndParent) override;
    void CopyFrom(const CKitToolbarButton& src) override;
    SIZE OnCalculateSize(CDC* pDC, const CSize& sizeDefault, BOOL bHorz) override;
    void OnDraw(CDC* pDC, const CRect& rect, CKitImageStrip* pImages, BOOL bHorz = TRUE, BOOL bCustomizeMode = FALSE,
                BOOL bHighlight = FALSE, BOOL bDrawBorder = TRUE, BOOL bGrayDisabledButtons = TRUE) override;
    // The popup of the hidden buttons in bar order (leading separators
    // left out, menu buttons with their own items, every other command as
    // an item with its image and text), then the customise item.
    CKitPopupMenu* CreatePopupMenu() override;

    int GetCustomizeCmdId() const { return m_iCustomizeCmdId; }
    void SetCustomizeCmdId(int iCmd) { m_iCustomizeCmdId = iCmd; }
    const CString& GetCustomizeText() const { return m_strCustomizeText; }
    void SetCustomizeText(const CString& str) { m_strCustomizeText = str; }
    CObList& GetInvisibleButtons() { return m_lstInvisibleButtons; }
    BOOL IsEmpty() const { return m_bIsEmpty; }
    void SetEmpty(BOOL bEmpty) { m_bIsEmpty = bEmpty; }

protected:
    int m_iCustomizeCmdId = 0;
    CString m_strCustomizeText;
    CKitToolBar* m_pWndParentToolbar = nullptr;
    BOOL m_bIsEmpty = FALSE;
    CObList m_lstInvisibleButtons;
};
