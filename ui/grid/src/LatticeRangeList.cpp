#include "grid/LatticeRangeList.h"

#include <algorithm>
#include <cstring>

void CLatticeRangeList::AddRange(int left, int top, int right, int bottom)
{
    if (m_ranges.empty()) {
        m_bounds = {left, top, right, bottom};
    } else {
        m_bounds.left = std::min<LONG>(m_bounds.left, left);
        m_bounds.top = std::min<LONG>(m_bounds.top, top);
        m_bounds.right = std::max<LONG>(m_bounds.right, right);
        m_bounds.bottom = std::max<LONG>(m_bounds.bottom, bottom);
    }
    m_ranges.push_back({left, top, right, bottom});
}

void CLatticeRangeList::WidenFirst(int left, int top, int right, int bottom)
{
    if (m_ranges.empty()) {
        AddRange(left, top, right, bottom);
        return;
    }
    RECT& r = m_ranges.front();
    r.left = std::min<LONG>(r.left, left);
    r.top = std::min<LONG>(r.top, top);
    r.right = std::max<LONG>(r.right, right);
    r.bottom = std::max<LONG>(r.bottom, bottom);
}

int CLatticeRangeList::Contains(int col, int row) const
{
    if (m_ranges.empty() || col < m_bounds.left || col > m_bounds.right || row < m_bounds.top || row > m_bounds.bottom)
        return 0;
    for (const RECT& r : m_ranges) {
        if (col >= r.left && col <= r.right && row >= r.top && row <= r.bottom)
            return 1;
    }
    return 0;
}

int CLatticeRangeList::HasPoint(int col, int row) const
{
    for (const POINT& p : m_points) {
        if (p.x == col && p.y == row)
            return 1;
    }
    return 0;
}

void CLatticeRangeList::Clear()
{
    m_ranges.clear();
    m_points.clear();
    m_bounds = {0, 0, -1, -1};
}

BOOL CLatticeRangeList::GetBounds(int* left, int* top, int* right, int* bottom) const
{
    if (m_ranges.empty())
        return FALSE;
    *left = m_bounds.left;
    *top = m_bounds.top;
    *right = m_bounds.right;
    *bottom = m_bounds.bottom;
    return TRUE;
}

CLatticeIndexTable::CLatticeIndexTable(int capacity) : m_entries(static_cast<size_t>(std::max(capacity, 0))) {}

int CLatticeIndexTable::Add(void* object, int useCount, const unsigned char* identifier)
{
    if (m_count >= GetCapacity()) {
        if (GetCapacity() < 1)
            return -1;
        m_entries.resize(m_entries.size() + 10);
    }
    for (size_t i = 0; i < m_entries.size(); ++i) {
        Entry& e = m_entries[i];
        if (e.inUse)
            continue;
        e.inUse = 1;
        e.object = object;
        e.useCount = useCount;
        if (identifier)
            std::memcpy(e.id, identifier, sizeof e.id);
        else
            std::memset(e.id, 0, sizeof e.id);
        ++m_count;
        return static_cast<int>(i);
    }
    return -1;
}

int CLatticeIndexTable::Remove(int index)
{
    if (index < 0 || index >= GetCapacity())
        return 1;
    Entry& e = m_entries[static_cast<size_t>(index)];
    if (!e.inUse)
        return 2;
    e = Entry();
    --m_count;
    return 0;
}

int CLatticeIndexTable::SetUseCount(int index, int count)
{
    if (index < 0 || index >= GetCapacity())
        return 1;
    Entry& e = m_entries[static_cast<size_t>(index)];
    if (!e.inUse)
        return 2;
    e.useCount = count;
    return 0;
}

int CLatticeIndexTable::GetUseCount(int index) const
{
    if (index < 0 || index >= GetCapacity())
        return 0;
    return m_entries[static_cast<size_t>(index)].useCount;
}

void* CLatticeIndexTable::GetAt(int index) const
{
    if (index < 0 || index >= GetCapacity())
        return nullptr;
    const Entry& e = m_entries[static_cast<size_t>(index)];
    return e.inUse ? e.object : nullptr;
}

const unsigned char* CLatticeIndexTable::GetIdentifier(int index) const
{
    if (index < 0 || index >= GetCapacity() || !m_entries[static_cast<size_t>(index)].inUse)
        return nullptr;
    return m_entries[static_cast<size_t>(index)].id;
}

void CLatticeIndexTable::RemoveAll()
{
    m_entries.clear();
    m_entries.shrink_to_fit();
    m_count = 0;
}
