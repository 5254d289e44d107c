#include "grid/LatticeDataSource.h"

#include "grid/LatticeCtrl.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <map>
#include <numeric>
#include <string>

// One column node's cell: 16 bytes. Short texts live in the slot itself,
// longer ones in a heap block of their own, numbers as the double; anything
// with more properties is a whole CLatticeCell.
struct CLatticeMemDataSource::Slot {
    enum Kind : unsigned char { None = 0, Inline = 1, Heap = 2, Number = 3, Whole = 4, Cleared = 0x10 };
    static constexpr size_t kInline = 14;

    alignas(8) unsigned char b[16];

    Kind kind() const { return static_cast<Kind>(b[15] & 0x0f); }
    bool cleared() const { return (b[15] & Cleared) != 0; }
    void setKind(unsigned char k) { b[15] = k; }
    template <class T> T get(size_t at) const { T v; std::memcpy(&v, b + at, sizeof v); return v; }
    template <class T> void put(size_t at, T v) { std::memcpy(b + at, &v, sizeof v); }

    void init() { std::memset(b, 0, sizeof b); }
    void release()
    {
        if (kind() == Heap)
            std::free(get<char*>(0));
        else if (kind() == Whole)
            delete get<CLatticeCell*>(0);
        init();
    }
    const char* text(size_t* len) const
    {
        if (kind() == Inline) { *len = b[14]; return reinterpret_cast<const char*>(b); }
        if (kind() == Heap) { *len = get<uint32_t>(8); return get<char*>(0); }
        *len = 0;
        return nullptr;
    }
    void setText(const char* s, size_t len, bool clearedMask)
    {
        release();
        if (len <= kInline) {
            std::memcpy(b, s, len);
            b[14] = static_cast<unsigned char>(len);
            setKind(Inline | (clearedMask ? Cleared : 0));
        } else {
            char* p = static_cast<char*>(std::malloc(len + 1));
            std::memcpy(p, s, len);
            p[len] = 0;
            put<char*>(0, p);
            put<uint32_t>(8, static_cast<uint32_t>(len));
            setKind(Heap | (clearedMask ? Cleared : 0));
        }
    }
};

// A row: its columns from 0 on in one block, grown in place.
struct CLatticeMemDataSource::Row {
    uint32_t count;
    uint32_t capacity;
    Slot slots[1];

    static Row* make(uint32_t capacity)
    {
        capacity = std::max<uint32_t>(capacity, 1);
        auto* r = static_cast<Row*>(std::malloc(sizeof(Row) + (capacity - 1) * sizeof(Slot)));
        r->count = 0;
        r->capacity = capacity;
        return r;
    }
    static void destroy(Row* r)
    {
        if (!r)
            return;
        for (uint32_t i = 0; i < r->count; ++i)
            r->slots[i].release();
        std::free(r);
    }
    // Makes columns up to col exist; may move the row.
    static Row* reach(Row* r, uint32_t col)
    {
        if (col < r->count)
            return r;
        if (col >= r->capacity) {
            uint32_t cap = std::max<uint32_t>(col + 1, r->capacity + r->capacity / 2);
            r = static_cast<Row*>(std::realloc(r, sizeof(Row) + (cap - 1) * sizeof(Slot)));
            r->capacity = cap;
        }
        for (uint32_t i = r->count; i <= col; ++i)
            r->slots[i].init();
        r->count = col + 1;
        return r;
    }
};

namespace {

// Cells written by PutText and the like come cleared first: text plus the
// colours and alignment every cleared cell has. Those keep the small slot.
bool IsDefaultCleared(const CLatticeCell& c)
{
    return c.GetForeColor() == GetSysColor(COLOR_WINDOWTEXT) && c.GetFillColor() == GetSysColor(COLOR_WINDOW) &&
           c.GetSelForeColor() == GetSysColor(COLOR_HIGHLIGHTTEXT) &&
           c.GetSelFillColor() == GetSysColor(COLOR_HIGHLIGHT) && c.GetAlignFlags() == LCA_LEFT;
}

void MarkCleared(CLatticeCell* pCell)
{
    pCell->SetForeColor(GetSysColor(COLOR_WINDOWTEXT));
    pCell->SetFillColor(GetSysColor(COLOR_WINDOW));
    pCell->SetSelForeColor(GetSysColor(COLOR_HIGHLIGHTTEXT));
    pCell->SetSelFillColor(GetSysColor(COLOR_HIGHLIGHT));
    pCell->SetAlignFlags(LCA_LEFT);
}

} // namespace

CLatticeMemDataSource::CLatticeMemDataSource() = default;

CLatticeMemDataSource::~CLatticeMemDataSource() { DeleteAll(); }

CLatticeMemDataSource::Row* CLatticeMemDataSource::RowAt(int row) const
{
    if (row >= 0)
        return row < RowCountStored() ? m_rows[static_cast<size_t>(row)] : nullptr;
    const size_t k = static_cast<size_t>(-1 - row);
    return k < m_headRows.size() ? m_headRows[k] : nullptr;
}

CLatticeMemDataSource::Row* CLatticeMemDataSource::MakeRow(int row)
{
    std::vector<Row*>& list = row >= 0 ? m_rows : m_headRows;
    const size_t k = row >= 0 ? static_cast<size_t>(row) : static_cast<size_t>(-1 - row);
    while (list.size() <= k)
        list.push_back(Row::make(m_widthHint));
    return list[k];
}

int CLatticeMemDataSource::GetLastRowIndex() { return m_rows.empty() ? 0 : RowCountStored() - 1; }

int CLatticeMemDataSource::InsertRow(int row)
{
    if (row < 0 || row >= RowCountStored())
        return 1;
    m_rows.insert(m_rows.begin() + row, Row::make(m_widthHint));
    return 0;
}

int CLatticeMemDataSource::DeleteRow(int row)
{
    if (row >= 0 && row < RowCountStored()) {
        Row::destroy(m_rows[static_cast<size_t>(row)]);
        m_rows.erase(m_rows.begin() + row);
    } else if (row < 0 && static_cast<size_t>(-1 - row) < m_headRows.size()) {
        const size_t k = static_cast<size_t>(-1 - row);
        Row::destroy(m_headRows[k]);
        m_headRows.erase(m_headRows.begin() + static_cast<long>(k));
    }
    return 0;
}

int CLatticeMemDataSource::InsertCol(int col)
{
    if (m_rows.empty() && m_headRows.empty())
        return 1;
    if (col < 0)
        return 1;
    for (auto* list : {&m_rows, &m_headRows}) {
        for (Row*& r : *list) {
            if (static_cast<uint32_t>(col) >= r->count)
                continue;
            r = Row::reach(r, r->count);
            std::memmove(&r->slots[col + 1], &r->slots[col], (r->count - 1 - static_cast<uint32_t>(col)) * sizeof(Slot));
            r->slots[col].init();
        }
    }
    if (m_grid)
        m_grid->ShiftColumnMap(col, +1);
    return 0;
}

int CLatticeMemDataSource::DeleteCol(int col)
{
    if (m_rows.empty() && m_headRows.empty())
        return 1;
    if (col < 0)
        return 1;
    for (auto* list : {&m_rows, &m_headRows}) {
        for (Row* r : *list) {
            if (static_cast<uint32_t>(col) >= r->count)
                continue;
            r->slots[col].release();
            if (static_cast<uint32_t>(col) + 1 < r->count) {
                std::memmove(&r->slots[col], &r->slots[col + 1], (r->count - 1 - static_cast<uint32_t>(col)) * sizeof(Slot));
                --r->count;
            }
        }
    }
    if (m_grid)
        m_grid->ShiftColumnMap(col + 1, -1);
    return 0;
}

int CLatticeMemDataSource::DeleteCell(int col, int row)
{
    if (col < 0) {
        return m_headCells.erase({col, row}) ? 0 : 1;
    }
    Row* r = RowAt(row);
    if (!r || static_cast<uint32_t>(col) >= r->count)
        return 1;
    r->slots[col].release();
    return 0;
}

int CLatticeMemDataSource::DeleteAll()
{
    for (Row* r : m_rows)
        Row::destroy(r);
    for (Row* r : m_headRows)
        Row::destroy(r);
    m_rows.clear();
    m_headRows.clear();
    m_headCells.clear();
    return 0;
}

int CLatticeMemDataSource::ReadCell(int col, int row, CLatticeCell* pCell)
{
    if (!pCell)
        return 1;
    if (col < 0) {
        auto& cells = m_headCells;
        auto it = cells.find({col, row});
        if (it == cells.end())
            return 1;
        pCell->MergeFrom(&it->second);
        return 0;
    }
    Row* r = RowAt(row);
    if (!r || static_cast<uint32_t>(col) >= r->count)
        return 1;
    const Slot& s = r->slots[col];
    switch (s.kind()) {
    case Slot::None:
        return 1;
    case Slot::Inline:
    case Slot::Heap: {
        size_t len = 0;
        const char* t = s.text(&len);
        pCell->AssignText(CString(t, static_cast<int>(len)));
        break;
    }
    case Slot::Number:
        pCell->SetNumber(s.get<double>(0));
        break;
    case Slot::Whole:
        pCell->MergeFrom(s.get<CLatticeCell*>(0));
        return 0;
    default:
        return 1;
    }
    if (s.cleared())
        MarkCleared(pCell);
    return 0;
}

int CLatticeMemDataSource::WriteText(int col, int row, const char* text, size_t length)
{
    if (col < 0) {
        CLatticeCell c;
        c.SetPropertyMask(0);
        c.AssignText(CString(text, static_cast<int>(length)));
        return WriteCell(col, row, &c);
    }
    Row* r = MakeRow(row);
    Row* grown = Row::reach(r, static_cast<uint32_t>(col));
    if (grown != r)
        (row >= 0 ? m_rows[static_cast<size_t>(row)] : m_headRows[static_cast<size_t>(-1 - row)]) = grown;
    m_widthHint = std::max(m_widthHint, grown->count);
    if (length == 0)
        grown->slots[col].release();
    else
        grown->slots[col].setText(text, length, false);
    return 0;
}

int CLatticeMemDataSource::WriteCell(int col, int row, CLatticeCell* pCell)
{
    if (!pCell)
        return 1;
    if (col < 0) {
        m_headCells[{col, row}].CopyFrom(pCell);
        return 0;
    }
    Row* r = MakeRow(row);
    Row* grown = Row::reach(r, static_cast<uint32_t>(col));
    if (grown != r)
        (row >= 0 ? m_rows[static_cast<size_t>(row)] : m_headRows[static_cast<size_t>(-1 - row)]) = grown;
    m_widthHint = std::max(m_widthHint, grown->count);
    Slot& s = grown->slots[col];

    const uint32_t mask = pCell->GetPropertyMask();
    const uint32_t rest = mask & ~static_cast<uint32_t>(LCP_TEXT | LCP_VALUETYPE);
    const bool valueOnly = (mask & (LCP_TEXT | LCP_VALUETYPE)) == (LCP_TEXT | LCP_VALUETYPE);
    const bool plain = valueOnly && rest == 0;
    const bool cleared = valueOnly && rest == (LCP_CLEARED & ~LCP_VALUETYPE) && IsDefaultCleared(*pCell);
    if (plain || cleared) {
        if (pCell->GetValueType() == LCV_TEXT) {
            const CString& t = pCell->RawText();
            s.setText(t, static_cast<size_t>(t.GetLength()), cleared);
            return 0;
        }
        if (pCell->GetValueType() == LCV_NUMBER) {
            s.release();
            s.put<double>(0, pCell->GetNumericValue());
            s.setKind(Slot::Number | (cleared ? Slot::Cleared : 0));
            return 0;
        }
    }
    if (s.kind() == Slot::Whole) {
        s.get<CLatticeCell*>(0)->CopyFrom(pCell);
    } else {
        s.release();
        auto* whole = new CLatticeCell;
        whole->CopyFrom(pCell);
        s.put<CLatticeCell*>(0, whole);
        s.setKind(Slot::Whole);
    }
    return 0;
}

CString CLatticeMemDataSource::TextAt(int col, int row) const
{
    Row* r = RowAt(row);
    if (!r || col < 0 || static_cast<uint32_t>(col) >= r->count)
        return CString();
    const Slot& s = r->slots[col];
    size_t len = 0;
    if (const char* t = s.text(&len))
        return CString(t, static_cast<int>(len));
    if (s.kind() == Slot::Number || s.kind() == Slot::Whole) {
        CLatticeCell c;
        c.SetPropertyMask(0);
        const_cast<CLatticeMemDataSource*>(this)->ReadCell(col, row, &c);
        LPCTSTR shown = c.GetDisplayText();
        return shown ? CString(shown) : CString();
    }
    return CString();
}

int CLatticeMemDataSource::FindFirst(CString* text, int* col, int* row, int flags)
{
    if (!col || !row)
        return 1;
    if (flags & LFF_ACROSS) {
        *col = -1;
        *row = 0;
    } else {
        *row = -1;
    }
    return FindNext(text, col, row, flags);
}

int CLatticeMemDataSource::FindNext(CString* text, int* col, int* row, int flags)
{
    if (!text || !col || !row || m_rows.empty() || text->IsEmpty())
        return 1;
    const bool part = (flags & LFF_PART) != 0;
    const bool nocase = (flags & LFF_NOCASE) != 0;
    const bool back = (flags & LFF_BACKWARD) != 0;
    const bool across = (flags & LFF_ACROSS) != 0;
    if (nocase)
        text->MakeUpper();
    const int rows = RowCountStored();
    int lastCol = 0;
    for (Row* r : m_rows)
        lastCol = std::max(lastCol, static_cast<int>(r->count) - 1);
    if (m_grid && m_grid->GetColCount() > 0)
        lastCol = std::max(lastCol, m_grid->GetColCount() - 1);

    auto matches = [&](int c, int rw) {
        CString shown = TextAt(c, rw);
        if (shown.IsEmpty())
            return false;
        if (!part)
            return nocase ? shown.CompareNoCase(*text) == 0 : std::strcmp(shown, *text) == 0;
        if (nocase)
            shown.MakeUpper();
        return std::strstr(shown, *text) != nullptr;
    };

    int c = *col;
    int rw = *row;
    // One step from the start position.
    if (across) {
        c += back ? -1 : 1;
        if (c > lastCol) { c = 0; ++rw; }
        if (c < 0) { c = lastCol; --rw; }
    } else {
        rw += back ? -1 : 1;
    }
    if (rw >= rows) rw = 0;
    if (rw < 0) rw = rows - 1;
    const int startCol = c;
    for (int visited = 0; visited < rows + 2; ++visited) {
        if (across) {
            const int from = visited == 0 ? startCol : (back ? lastCol : 0);
            for (int k = from; back ? k >= 0 : k <= lastCol; k += back ? -1 : 1) {
                if (matches(k, rw)) { *col = k; *row = rw; return 0; }
            }
        } else if (matches(c, rw)) {
            *col = c;
            *row = rw;
            return 0;
        }
        rw += back ? -1 : 1;
        if (rw >= rows) rw = 0;
        if (rw < 0) rw = rows - 1;
    }
    return 1;
}

int CLatticeMemDataSource::FindPrevTextCol(int* col, int row)
{
    Row* r = RowAt(row);
    if (!col || !r || *col < 0)
        return 1;
    // A column past the row's last stored one is empty: the search starts
    // at the last one stored.
    for (int c = std::min(*col - 1, static_cast<int>(r->count) - 1); c >= 0; --c) {
        if (!TextAt(c, row).IsEmpty()) {
            *col = c;
            return 0;
        }
    }
    return 1;
}

int CLatticeMemDataSource::SortBy(const int* cols, int count, int flags)
{
    if (m_rows.empty())
        return 1;
    if (!cols || count <= 0)
        return 0;
    const size_t n = m_rows.size();
    std::vector<uint32_t> order(n);
    std::iota(order.begin(), order.end(), 0u);

    // Whole cells for the grid's own comparison.
    auto cellOf = [&](uint32_t r, int c, CLatticeCell& out) {
        out.SetPropertyMask(0);
        ReadCell(c, static_cast<int>(r), &out);
    };

    bool byDefault = true;
    if (m_grid && n > 1) {
        // Ask the grid once: when its comparison is the built-in one, the
        // keys are compared here without building cells.
        CLatticeCell a;
        CLatticeCell b;
        cellOf(0, cols[0], a);
        cellOf(1, cols[0], b);
        byDefault = m_grid->ComparesByDefault(&a, &b, flags);
    }

    if (byDefault) {
        // Per key column, in arrays of their own: the first eight bytes of
        // the text as a big-endian number (most comparisons end there), the
        // text, its length, and the number of number cells.
        struct KeyColumn {
            std::vector<uint64_t> prefix;
            std::vector<const char*> text;
            std::vector<uint32_t> len;
            std::vector<int8_t> type; // 0 no text, 1 text, 2 number
            std::vector<double> number;
        };
        std::vector<KeyColumn> key(static_cast<size_t>(count));
        for (int k = 0; k < count; ++k) {
            KeyColumn& kc = key[static_cast<size_t>(k)];
            kc.prefix.assign(n, 0);
            kc.text.assign(n, nullptr);
            kc.len.assign(n, 0);
            kc.type.assign(n, 0);
            kc.number.assign(n, 0.0);
            const int c = cols[k];
            for (size_t r = 0; r < n; ++r) {
                const Row* row = m_rows[r];
                if (c < 0 || static_cast<uint32_t>(c) >= row->count)
                    continue;
                const Slot& s = row->slots[c];
                size_t len = 0;
                const char* t = s.text(&len);
                if (!t && s.kind() == Slot::Number) {
                    kc.number[r] = s.get<double>(0);
                    kc.type[r] = 2;
                    continue;
                }
                if (!t && s.kind() == Slot::Whole) {
                    CLatticeCell* whole = s.get<CLatticeCell*>(0);
                    const int vt = whole->GetValueType();
                    if (vt == LCV_NUMBER || vt == LCV_NUMBERTEXT || vt == LCV_CURRENCY) {
                        kc.number[r] = whole->GetNumericValue();
                        kc.type[r] = 2;
                        continue;
                    }
                    t = whole->GetDisplayText();
                    len = t ? std::strlen(t) : 0;
                }
                if (!t || !len)
                    continue;
                uint64_t p = 0;
                for (size_t i = 0; i < 8; ++i)
                    p = (p << 8) | (i < len ? static_cast<unsigned char>(t[i]) : 0u);
                kc.prefix[r] = p;
                kc.text[r] = t;
                kc.len[r] = static_cast<uint32_t>(len);
                kc.type[r] = 1;
            }
        }
        const bool desc = (flags & LSF_DESCENDING) != 0;
        auto compare = [&](const KeyColumn& kc, uint32_t x, uint32_t y) {
            if (kc.type[x] == 2) {
                const double yn = kc.type[y] == 2 ? kc.number[y]
                                  : kc.type[y] == 1 ? CLatticeCell::ParseNumber(CString(kc.text[y], static_cast<int>(kc.len[y])))
                                                    : 0.0;
                return kc.number[x] < yn ? -1 : (kc.number[x] > yn ? 1 : 0);
            }
            if (kc.type[x] == 0)
                return 1;
            if (kc.type[y] != 1)
                return -1;
            if (kc.prefix[x] != kc.prefix[y])
                return kc.prefix[x] < kc.prefix[y] ? -1 : 1;
            const uint32_t lx = kc.len[x], ly = kc.len[y];
            if (lx > 8 && ly > 8) {
                const int m = std::memcmp(kc.text[x] + 8, kc.text[y] + 8, std::min(lx, ly) - 8);
                if (m != 0)
                    return m < 0 ? -1 : 1;
            }
            return lx < ly ? -1 : (lx > ly ? 1 : 0);
        };
        // Where every key column holds only texts or only numbers (and
        // empty cells), the first two keys travel inside the records being
        // sorted, as sixteen bytes that order like the keys: the sort then
        // reads memory in sequence and only long equal texts look further.
        bool homogeneous = true;
        for (const KeyColumn& kc : key) {
            bool texts = false, numbers = false;
            for (size_t r = 0; r < n && !(texts && numbers); ++r) {
                texts = texts || kc.type[r] == 1;
                numbers = numbers || kc.type[r] == 2;
            }
            homogeneous = homogeneous && !(texts && numbers);
        }
        if (homogeneous) {
            struct Rec {
                uint64_t k[4];
                uint32_t idx;
                uint8_t longText; // bit i: key i is a text longer than 16 bytes
            };
            const int inlineKeys = std::min(count, 2);
            std::vector<Rec> recs(n);
            for (size_t r = 0; r < n; ++r) {
                Rec& rec = recs[r];
                rec = {{0, 0, 0, 0}, static_cast<uint32_t>(r), 0};
                for (int k = 0; k < inlineKeys; ++k) {
                    const KeyColumn& kc = key[static_cast<size_t>(k)];
                    uint64_t hi = UINT64_MAX, lo = UINT64_MAX; // empty cells sort last
                    if (kc.type[r] == 1) {
                        hi = kc.prefix[r];
                        lo = 0;
                        const uint32_t len = kc.len[r];
                        for (uint32_t i = 8; i < 16; ++i)
                            lo = (lo << 8) | (i < len ? static_cast<unsigned char>(kc.text[r][i]) : 0u);
                        if (len > 16)
                            rec.longText |= static_cast<uint8_t>(1u << k);
                    } else if (kc.type[r] == 2) {
                        double d = kc.number[r] == 0.0 ? 0.0 : kc.number[r];
                        uint64_t bits;
                        std::memcpy(&bits, &d, sizeof bits);
                        hi = (bits >> 63) ? ~bits : bits | (1ull << 63);
                        lo = 0;
                    }
                    rec.k[2 * k] = hi;
                    rec.k[2 * k + 1] = lo;
                }
            }
            std::stable_sort(recs.begin(), recs.end(), [&](const Rec& a, const Rec& b) {
                const Rec& x = desc ? b : a;
                const Rec& y = desc ? a : b;
                for (int k = 0; k < inlineKeys; ++k) {
                    if (x.k[2 * k] != y.k[2 * k])
                        return x.k[2 * k] < y.k[2 * k];
                    if (x.k[2 * k + 1] != y.k[2 * k + 1])
                        return x.k[2 * k + 1] < y.k[2 * k + 1];
                    if ((x.longText | y.longText) & (1u << k)) {
                        const int r = compare(key[static_cast<size_t>(k)], x.idx, y.idx);
                        if (r != 0)
                            return r < 0;
                    }
                }
                for (int k = inlineKeys; k < count; ++k) {
                    const int r = compare(key[static_cast<size_t>(k)], x.idx, y.idx);
                    if (r != 0)
                        return r < 0;
                }
                return false;
            });
            for (size_t i = 0; i < n; ++i)
                order[i] = recs[i].idx;
        } else {
            std::stable_sort(order.begin(), order.end(), [&](uint32_t a, uint32_t b) {
                for (const KeyColumn& kc : key) {
                    const int r = desc ? compare(kc, b, a) : compare(kc, a, b);
                    if (r != 0)
                        return r < 0;
                }
                return false;
            });
        }
    } else {
        CLatticeCell a;
        CLatticeCell b;
        std::stable_sort(order.begin(), order.end(), [&](uint32_t x, uint32_t y) {
            for (int k = 0; k < count; ++k) {
                cellOf(x, cols[k], a);
                cellOf(y, cols[k], b);
                const int r = m_grid->OnCompareCells(&a, &b, flags);
                if (r != 0)
                    return r < 0;
            }
            return false;
        });
    }
    std::vector<Row*> sorted(n);
    for (size_t i = 0; i < n; ++i)
        sorted[i] = m_rows[order[i]];
    m_rows.swap(sorted);
    return 0;
}

size_t CLatticeMemDataSource::MemoryUsed() const
{
    size_t bytes = (m_rows.capacity() + m_headRows.capacity()) * sizeof(Row*);
    for (auto* list : {&m_rows, &m_headRows}) {
        for (const Row* r : *list) {
            bytes += sizeof(Row) + (r->capacity - 1) * sizeof(Slot);
            for (uint32_t i = 0; i < r->count; ++i) {
                if (r->slots[i].kind() == Slot::Heap)
                    bytes += r->slots[i].get<uint32_t>(8) + 1;
                else if (r->slots[i].kind() == Slot::Whole)
                    bytes += sizeof(CLatticeCell);
            }
        }
    }
    return bytes;
}
