#include "grid/LatticeSheetInfo.h"

CLatticeSheetInfo::CLatticeSheetInfo()
    : m_ownSource(std::make_unique<CLatticeMemDataSource>()),
      m_selection(std::make_unique<CLatticeMultiSelect>())
{
    m_headingDefault.SetFillColor(GetSysColor(COLOR_BTNFACE));
    m_headingDefault.SetBorderStyle(LCB_RAISED);
    m_headingDefault.SetAlignFlags(LCA_CENTER | LCA_VCENTER);
    m_vScrollWidth = GetSystemMetrics(SM_CXVSCROLL);
    m_hScrollHeight = GetSystemMetrics(SM_CYHSCROLL);
    m_source = m_ownSource.get();
    m_arrow = LoadCursor(nullptr, IDC_ARROW);
    m_sizeWE = LoadCursor(nullptr, IDC_SIZEWE);
    m_sizeNS = LoadCursor(nullptr, IDC_SIZENS);
    m_gridPen.CreatePen(PS_SOLID, 1, RGB(0xdc, 0xdc, 0xdc));
}

CLatticeSheetInfo::~CLatticeSheetInfo()
{
    for (CLatticeColumn& c : m_cols)
        delete c.defaultCell;
}
