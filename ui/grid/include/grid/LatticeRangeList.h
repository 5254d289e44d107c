// CLatticeRangeList and CLatticeIndexTable: two small containers of the grid.
//
// A range list collects rectangular cell ranges (and single points) with a
// running bounding box; the cell area and the headings keep one as their
// list of cells to redraw. An index table keeps objects (fonts, cell types,
// GDI objects) under stable integer indices with a use count and a 16-byte
// identifier per entry; it never owns the objects.
#pragma once

#include "mfc/Mfc.h"

#include <vector>

class CLatticeRangeList {
public:
    void AddRange(int left, int top, int right, int bottom);
    void AddCell(int col, int row) { AddRange(col, row, col, row); }
    // Widens the first range (adding it when the list is empty); the
    // bounding box stays as it was.
    void WidenFirst(int left, int top, int right, int bottom);
    int Contains(int col, int row) const;
    void AddPoint(int col, int row) { m_points.push_back({col, row}); }
    int HasPoint(int col, int row) const;
    void Clear();
    BOOL IsEmpty() const { return m_ranges.empty() && m_points.empty(); }
    // The bounding box; FALSE when the list has no range.
    BOOL GetBounds(int* left, int* top, int* right, int* bottom) const;
    const std::vector<RECT>& Ranges() const { return m_ranges; }

private:
    std::vector<RECT> m_ranges; // left, top, right, bottom in cells
    std::vector<POINT> m_points;
    RECT m_bounds {0, 0, -1, -1};
};

class CLatticeIndexTable : public CObject {
public:
    explicit CLatticeIndexTable(int capacity = 10);
    ~CLatticeIndexTable() override = default;

    // The first free index, or -1 when the table cannot take the object.
    int Add(void* object, int useCount = 0, const unsigned char* identifier = nullptr);
    int Remove(int index);
    int SetUseCount(int index, int count);
    int GetUseCount(int index) const;
    void* GetAt(int index) const;
    const unsigned char* GetIdentifier(int index) const;
    int GetCount() const { return m_count; }
    int GetCapacity() const { return static_cast<int>(m_entries.size()); }
    void RemoveAll();

private:
    struct Entry {
        int inUse = 0;
        void* object = nullptr;
        int useCount = 0;
        unsigned char id[16] = {};
    };
    std::vector<Entry> m_entries;
    int m_count = 0;
};
