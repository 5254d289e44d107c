#include "PageSupport.h"

#include "kit/ToolbarButton.h"
#include "kit/ToolbarCustomize.h"
#include "kit/ToolkitResources.h"

namespace {

// The sheet that holds the page, else the open Customize sheet.
CKitToolbarCustomize* SheetOf(const CPropertyPage& page)
{
    if (auto* pSheet = DYNAMIC_DOWNCAST(CKitToolbarCustomize, page.GetParent()))
        return pSheet;
    return KitGetToolbarCustomize();
}

HICON ApplicationIcon() { return ::LoadIcon(nullptr, IDI_APPLICATION); }

// The button's own customise-list text, empty when it has none.
CString CustomizeListTextOf(const CKitToolbarButton& button) { return button.m_strTextCustom; }

} // namespace

void KitUseToolkitTemplate(CPropertyPage& page, UINT nIDTemplate)
{
    if (LPCDLGTEMPLATE pTemplate = KitLoadTemplate(nIDTemplate)) {
        page.m_psp.dwFlags |= PSP_DLGINDIRECT;
        page.m_psp.pResource = pTemplate;
        page.m_psp.hInstance = KitGetResourceHandle();
    }
}

CString KitLoadText(UINT nID, LPCTSTR lpszDefault)
{
    char buffer[1024] = {};
    if (::LoadString(KitGetResourceHandle(), nID, buffer, int(sizeof buffer)) > 0)
        return CString(buffer);
    return CString(lpszDefault);
}

BOOL KitAskYesNo(const CString& strQuestion)
{
    return AfxMessageBox(strQuestion, MB_YESNO | MB_ICONQUESTION) == IDYES;
}

UINT KitSheetOptions(const CPropertyPage& page)
{
    const CKitToolbarCustomize* pSheet = SheetOf(page);
    return pSheet ? pSheet->GetFlags() : UINT(KIT_CUSTOMIZE_DEFAULT);
}

BOOL KitSheetFillCategoryCombo(const CPropertyPage& page, CComboBox& combo, BOOL bAddEmpty)
{
    const CKitToolbarCustomize* pSheet = SheetOf(page);
    if (!pSheet)
        return FALSE;
    pSheet->FillCategoryCombo(combo, bAddEmpty);
    return TRUE;
}

BOOL KitSheetFillAllCommandsList(const CPropertyPage& page, CListBox& list)
{
    const CKitToolbarCustomize* pSheet = SheetOf(page);
    if (!pSheet)
        return FALSE;
    pSheet->FillAllCommandsList(list);
    return TRUE;
}

LPCTSTR KitSheetFindCommandText(const CPropertyPage& page, UINT nCmd)
{
    const CKitToolbarCustomize* pSheet = SheetOf(page);
    return pSheet ? pSheet->FindCommandText(nCmd) : nullptr;
}

CString KitSheetAllCommandsName(const CPropertyPage& page)
{
    if (const CKitToolbarCustomize* pSheet = SheetOf(page))
        return pSheet->GetAllCommandsName();
    return KitLoadText(IDS_KIT_ALL_COMMANDS, "All Commands");
}

CFrameWnd* KitPageFrame(const CPropertyPage& page)
{
    if (const CKitToolbarCustomize* pCustomize = SheetOf(page); pCustomize && pCustomize->GetCustomizedFrame())
        return pCustomize->GetCustomizedFrame();
    if (CWnd* pSheet = page.GetParent())
        if (auto* pFrame = DYNAMIC_DOWNCAST(CFrameWnd, pSheet->GetParent()))
            return pFrame;
    return DYNAMIC_DOWNCAST(CFrameWnd, AfxGetMainWnd());
}

HICON KitResourceIcon(UINT nIDResource)
{
    HICON hIcon = nIDResource ? ::LoadIcon(AfxGetResourceHandle(), MAKEINTRESOURCE(nIDResource)) : nullptr;
    return hIcon ? hIcon : ApplicationIcon();
}

HICON KitWindowClassIcon(CWnd* pWnd)
{
    HICON hIcon = pWnd && pWnd->GetSafeHwnd()
                      ? reinterpret_cast<HICON>(::GetClassLongPtr(pWnd->GetSafeHwnd(), GCLP_HICON))
                      : nullptr;
    return hIcon ? hIcon : ApplicationIcon();
}

CString KitCatalogueListText(const CKitToolbarButton& button, const CObList& category, BOOL bAllCommands)
{
    const CString strListText = CustomizeListTextOf(button);
    if (strListText.IsEmpty())
        return button.m_strText;
    if (bAllCommands)
        return strListText;
    for (POSITION pos = category.GetHeadPosition(); pos;) {
        auto* pOther = static_cast<const CKitToolbarButton*>(category.GetNext(pos));
        if (pOther != &button && pOther->m_strText == button.m_strText)
            return strListText;
    }
    return button.m_strText;
}
