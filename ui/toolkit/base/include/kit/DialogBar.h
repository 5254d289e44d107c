// CKitDialogBar: a sizing bar whose contents come from a dialog template,
// made as a child dialog of the bar. Of fixed size (the template's, plus the
// bar's border, caption and sizing edge) unless m_bAllowSizing is on, when
// it sizes as any sizing bar does.
#pragma once

#include "kit/SizingControlBar.h"
#include "mfc/Mfc.h"

#include <memory>

class CKitDialogBar : public CKitSizingControlBar {
    DECLARE_DYNCREATE(CKitDialogBar)
public:
    CKitDialogBar();
    ~CKitDialogBar() override;

    // The bar with the template's dialog as its child; the template's size
    // in pixels becomes the bar's.
    BOOL Create(LPCTSTR lpszWindowName, CWnd* pParentWnd, LPCTSTR lpszTemplateName, UINT nStyle, UINT nID,
                BOOL bHasCaption = TRUE);
    BOOL Create(LPCTSTR lpszWindowName, CWnd* pParentWnd, UINT nIDTemplate, UINT nStyle, UINT nID,
                BOOL bHasCaption = TRUE);
    BOOL CreateIndirect(LPCTSTR lpszWindowName, CWnd* pParentWnd, LPCDLGTEMPLATE lpTemplate, UINT nStyle, UINT nID,
                        BOOL bHasCaption = TRUE);

    CSize CalcFixedLayout(BOOL bStretch, BOOL bHorz) override;
    CSize CalcDynamicLayout(int nLength, DWORD nMode) override;
    void OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler) override;
    BOOL ClipNcPaintToRegion() override { return FALSE; }
    CDialog* GetDialog() { return m_pDialog.get(); }

    CSize m_sizeDefault;
    BOOL m_bAllowSizing = FALSE;
    LPCTSTR m_lpszTemplateName = nullptr;

protected:
    BOOL CreateBar(LPCTSTR lpszWindowName, CWnd* pParentWnd, UINT nStyle, UINT nID, BOOL bHasCaption);
    BOOL AdoptDialog();

    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    DECLARE_MESSAGE_MAP()

    std::unique_ptr<CDialog> m_pDialog;
};
