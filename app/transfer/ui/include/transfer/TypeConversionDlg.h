// The Type Conversion dialog: for a pair of engines, which target type,
// size and decimals each source type becomes. The rules live in the
// catalog; the transfer jobs look them up when they create tables.
//
// Rules: rows are saved under the pair they were loaded for, never under a
// pair chosen since; a row without a target type is not stored; the last
// source type (the pair's catch-all) is stored as type 99.
#pragma once

#include "catalog/CatalogRecords.h"
#include "mfc/Dialog.h"
#include "mfc/MessageMap.h"

#include "base/Array.h"

#include <memory>

class CTransferGrid;
class CSystemCatalog;

class CTypeConversionDlg : public CDialog {
public:
    // The catalog defaults to the application's.
    explicit CTypeConversionDlg(CWnd* pParent = nullptr, CSystemCatalog* pCatalog = nullptr);
    ~CTypeConversionDlg() override;

    // Fills the grid with the pair's rules (asks first when rows are unsaved).
    void LoadConversion(int nFrom, int nTo);
    // Stores the rows for the pair they were loaded for; 0 when none is.
    int SaveConversion();

    CTransferGrid* GetGrid() const { return m_pGrid.get(); }
    BOOL IsModified() const { return m_bModified; }

protected:
    BOOL OnInitDialog() override;
    afx_msg void OnEngineChange();
    afx_msg void OnSave();
    afx_msg void OnUpdateSave(CCmdUI* pCmdUI);
    afx_msg LRESULT OnKickIdle(WPARAM, LPARAM);
    afx_msg HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor);
    DECLARE_MESSAGE_MAP()

private:
    int SelectedEngine(int nComboId) const;
    // The engine's types from the catalog (the DAO source's own table for
    // the DAO engine when the catalog lists none).
    BOOL EngineTypes(int nEngine, CArray<CatalogTypeName>& types);

    CSystemCatalog* m_pCatalog;
    std::unique_ptr<CTransferGrid> m_pGrid;
    CArray<CatalogTypeName> m_FromTypes, m_ToTypes;
    int m_nLoadedFrom = -1, m_nLoadedTo = -1;
    CArray<int> m_RowRuleIds;
    BOOL m_bModified = FALSE;
    HBRUSH m_hWhite = nullptr;
};
