#include "PageSupport.h"

#include "kit/ToolbarButton.h"
#include "kit/ToolkitResources.h"

namespace {

// The display bits a page reads: shadows, text labels, Look 2000, menu
// animations.
constexpr UINT kAllDisplayOptions = 0x0F;

} // namespace

void KitUseToolkitTemplate(CPropertyPage& page, UINT nIDTemplate)
{
    HINSTANCE hInst = KitGetResourceHandle();
    if (HRSRC hRes = ::FindResource(hInst, MAKEINTRESOURCE(nIDTemplate), RT_DIALOG)) {
        page.m_psp.dwFlags |= PSP_DLGINDIRECT;
        page.m_psp.pResource = static_cast<LPCDLGTEMPLATE>(::LockResource(::LoadResource(hInst, hRes)));
        page.m_psp.hInstance = hInst;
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

UINT KitSheetOptions(const CPropertyPage&) { return kAllDisplayOptions; }

BOOL KitSheetFillCategoryCombo(const CPropertyPage&, CComboBox&, BOOL) { return FALSE; }

BOOL KitSheetFillAllCommandsList(const CPropertyPage&, CListBox&) { return FALSE; }

LPCTSTR KitSheetFindCommandText(const CPropertyPage&, UINT) { return nullptr; }

CString KitSheetAllCommandsName(const CPropertyPage&) { return KitLoadText(16110, "All Commands"); }

CFrameWnd* KitPageFrame(const CPropertyPage& page)
{
    if (CWnd* pSheet = page.GetParent())
        if (auto* pFrame = DYNAMIC_DOWNCAST(CFrameWnd, pSheet->GetParent()))
            return pFrame;
    return DYNAMIC_DOWNCAST(CFrameWnd, AfxGetMainWnd());
}

namespace {

HICON ApplicationIcon() { return ::LoadIcon(nullptr, IDI_APPLICATION); }

} // namespace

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

namespace {

CString CustomizeListTextOf(const CKitToolbarButton&) { return CString(); }

} // namespace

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
