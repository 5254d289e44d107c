// CLatticePrinter: prints a range of cells of the grid's current sheet onto
// a printer DC, page by page.
//
// Screen pixels map to printer pixels by fixed factors (3.79 pixels per
// millimetre across, 3.78 down), so the part of the grid that fits the
// printable area at screen density fills it. Pages are numbered across
// first, then down: with 3 pages across, page 4 starts the second band of
// rows. Joined cells that cross a page edge print on both pages, clipped.
#pragma once

#include "mfc/Mfc.h"

#include <vector>

class CLatticeCtrl;
class CPrintInfo;

// Print options.
#define LPO_TOPHEADING 1
#define LPO_SIDEHEADING 2
#define LPO_LEFTMARGIN 3
#define LPO_TOPMARGIN 4
#define LPO_RIGHTMARGIN 5
#define LPO_BOTTOMMARGIN 6
#define LPO_FRAMELINES 10

class CLatticePrinter {
public:
    explicit CLatticePrinter(CLatticeCtrl* grid) : m_grid(grid) {}

    // Splits the range into pages; answers their number.
    int PreparePages(CDC* pDC, int firstCol, int firstRow, int lastCol, int lastRow);
    // Prints one page (1-based): 0, or 1 for an unknown page.
    int PrintPage(CDC* pDC, int page);
    int SetOption(int id, int value);
    int GetOption(int id, int* value) const;
    int GetOption(int id) const
    {
        int v = 0;
        GetOption(id, &v);
        return v;
    }

    // The grid's forwarding: the whole sheet, the page in pInfo->m_nCurPage.
    int PreparePrint(CDC* pDC, CPrintInfo* pInfo);
    int PrintOnePage(CDC* pDC, CPrintInfo* pInfo);

    struct Page {
        int number;
        int firstCol, lastCol, firstRow, lastRow;
    };
    const std::vector<Page>& Pages() const { return m_pages; }
    int ColumnPages() const { return m_colPages; }
    int RowPages() const { return m_rowPages; }
    int UnitDivisor() const { return m_divisor; }
    double Scale() const { return m_vScale; }
    double HScale() const { return m_hScale; }
    int CapacityAcross() const { return m_capAcross; }
    int CapacityDown() const { return m_capDown; }
    // While a page prints: the printed left and right x of a column on it
    // (heading columns negative); false for a column the page leaves out.
    bool PrintedColumn(int col, int* left, int* right) const;

private:
    void SetPage(int number, int c1, int c2, int r1, int r2);
    void PrintCell(CDC* pDC, const RECT& rect, int col, int row);

    std::vector<Page> m_pages;
    int m_colPages = 0, m_rowPages = 0;
    double m_vScale = 1.0, m_hScale = 1.0;
    int m_leftOffset = 0, m_topOffset = 0;
    int m_divisor = 7;
    int m_preScaled = 0;
    int m_margins[4] = {25, 25, 25, 25};
    int m_frameLines = 1;
    int m_topHeading = 0, m_sideHeading = 0;
    int m_capAcross = 0, m_capDown = 0;
    CLatticeCtrl* m_grid;
    struct Extent {
        int col, left, right;
    };
    std::vector<Extent> m_extents; // the printing page's columns

};
