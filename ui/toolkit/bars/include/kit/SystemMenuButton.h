// The buttons a maximised MDI child lends the menu bar: its system-menu
// icon at the left end (CKitToolbarSystemMenuButton, which drops the
// child's system menu) and its caption buttons at the right end
// (CKitToolbarMenuButtonsButton: minimise, restore, close). Neither is ever
// stored: both write no record and answer that they cannot be stored.
#pragma once

#include "kit/ToolbarMenuButton.h"

class CKitToolbarSystemMenuButton : public CKitToolbarMenuButton {
    DECLARE_SERIAL(CKitToolbarSystemMenuButton)
public:
    CKitToolbarSystemMenuButton() = default;
    CKitToolbarSystemMenuButton(HMENU hSystemMenu, HICON hSystemIcon);
    ~CKitToolbarSystemMenuButton() override = default;

    void Serialize(CArchive& ar) override {}
    void CopyFrom(const CKitToolbarButton& src) override;
    void OnDraw(CDC* pDC, const CRect& rect, CKitImageStrip* pImages, BOOL bHorz = TRUE, BOOL bCustomizeMode = FALSE,
                BOOL bHighlight = FALSE, BOOL bDrawBorder = TRUE, BOOL bGrayDisabledButtons = TRUE) override;
    SIZE OnCalculateSize(CDC* pDC, const CSize& sizeDefault, BOOL bHorz) override;
    BOOL OnDblClk(CWnd* pWnd) override;
    BOOL CanBeStored() const override { return FALSE; }
    void OnCancelMode() override;
    void CreateFromMenu(HMENU hMenu) override { m_hSystemMenu = hMenu; }
    HMENU CreateMenu() const override;

    HICON m_hSysMenuIcon = nullptr;
    HMENU m_hSystemMenu = nullptr;
};

class CKitToolbarMenuButtonsButton : public CKitToolbarButton {
    DECLARE_SERIAL(CKitToolbarMenuButtonsButton)
public:
    CKitToolbarMenuButtonsButton() = default;
    explicit CKitToolbarMenuButtonsButton(UINT uiCmdId);
    ~CKitToolbarMenuButtonsButton() override = default;

    void Serialize(CArchive& ar) override {}
    void CopyFrom(const CKitToolbarButton& src) override;
    void OnDraw(CDC* pDC, const CRect& rect, CKitImageStrip* pImages, BOOL bHorz = TRUE, BOOL bCustomizeMode = FALSE,
                BOOL bHighlight = FALSE, BOOL bDrawBorder = TRUE, BOOL bGrayDisabledButtons = TRUE) override;
    SIZE OnCalculateSize(CDC* pDC, const CSize& sizeDefault, BOOL bHorz) override;
    BOOL CanBeStored() const override { return FALSE; }

    UINT m_uiSystemCommand = 0;
};
