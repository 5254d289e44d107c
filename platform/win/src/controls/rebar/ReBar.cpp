// ReBarWindow32: bands with their child windows laid out in rows, the bar's
// height kept and announced, band drags by the gripper, and the classic
// look (etched grippers and band borders on the button face).
#include "controls/ControlWindow.h"
#include "controls/Registration.h"
#include "win/Draw.h"
#include "win/Input.h"
#include "win/Paint.h"
#include "win/ReBar.h"
#include "win/SysColors.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace controls {

namespace {

constexpr int kGripper = 9;   // the gripper's room at a band's left
constexpr int kGap = 4;       // between two bands of a row
constexpr int kRowLine = 2;   // the etched line between rows (RBS_BANDBORDERS)
constexpr int kMarginY = 2;   // above and below a child

class ReBar : public ControlWindow {
public:
    explicit ReBar(HWND hwnd) : ControlWindow(hwnd) {}

    LRESULT handle(UINT message, WPARAM wParam, LPARAM lParam) override;
    void paint(HDC hdc) override;

private:
    struct Band {
        UINT style = 0;
        COLORREF fore = CLR_DEFAULT;
        COLORREF back = CLR_DEFAULT;
        std::string text;
        int image = -1;
        HWND child = nullptr;
        int cxMinChild = 0;
        int cyMinChild = 0;
        int cx = 0;
        UINT id = 0;
        int cyChild = 0;
        int cyMaxChild = 0;
        int cyIntegral = 0;
        int cxIdeal = 0;
        LPARAM param = 0;
        int cxHeader = -1;  // RBBIM_HEADERSIZE; -1 from the contents
        // Layout.
        RECT rect{};
        int row = -1;
    };

    bool valid(int i) const { return i >= 0 && i < static_cast<int>(m_bands.size()); }
    bool visible(const Band& b) const { return !(b.style & RBBS_HIDDEN); }
    int visibleCount() const;
    bool hasGripper(const Band& b) const;
    int headerWidth(const Band& b) const;
    int minWidth(const Band& b) const { return headerWidth(b) + b.cxMinChild; }
    int bandHeight(const Band& b) const;

    BOOL insertBand(int index, const REBARBANDINFO* info);
    BOOL setBand(int index, const REBARBANDINFO* info);
    BOOL getBand(int index, REBARBANDINFO* info) const;
    BOOL deleteBand(int index);
    BOOL moveBand(int from, int to);

    void layout();
    int barHeight() const { return m_height; }
    int rowCount() const { return m_rows; }
    int hitTest(POINT pt, UINT* flags) const;

    LRESULT notifyParent(UINT code, NMHDR* hdr);
    NMREBAR bandRecord(int index) const;

    void beginDrag(int band, POINT screen);
    void dragTo(POINT screen);
    void endDrag();

    std::vector<Band> m_bands;
    HIMAGELIST m_images = nullptr;
    HWND m_notify = nullptr;  // RB_SETPARENT
    HWND m_toolTips = nullptr;
    COLORREF m_back = CLR_DEFAULT;
    COLORREF m_text = CLR_DEFAULT;
    int m_height = 0;
    int m_rows = 0;
    bool m_inLayout = false;
    bool m_heightKnown = false;
    // The band dragged, the point the drag started at and where its band was then.
    int m_drag = -1;
    POINT m_dragStart{};
    int m_dragLeft = 0;
    bool m_dragMoved = false;
};

int ReBar::visibleCount() const
{
    return static_cast<int>(std::count_if(m_bands.begin(), m_bands.end(), [&](const Band& b) { return visible(b); }));
}

bool ReBar::hasGripper(const Band& b) const
{
    if (b.style & (RBBS_NOGRIPPER | RBBS_FIXEDSIZE))
        return false;
    return (b.style & RBBS_GRIPPERALWAYS) || visibleCount() > 1;
}

int ReBar::headerWidth(const Band& b) const
{
    if (b.cxHeader >= 0)
        return b.cxHeader;
    int w = hasGripper(b) ? kGripper : 2;
    if (m_images && b.image >= 0) {
        int cx = 0, cy = 0;
        ImageList_GetIconSize(m_images, &cx, &cy);
        w += cx + 3;
    }
    if (!b.text.empty() && !(b.style & RBBS_HIDETITLE)) {
        HDC dc = GetDC(hwnd());
        HGDIOBJ old = SelectObject(dc, font());
        SIZE s{};
        GetTextExtentPoint32(dc, b.text.c_str(), static_cast<int>(b.text.size()), &s);
        SelectObject(dc, old);
        ReleaseDC(hwnd(), dc);
        w += s.cx + 4;
    }
    return w;
}

int ReBar::bandHeight(const Band& b) const
{
    int child = b.cyMinChild;
    if (((style() & RBS_VARHEIGHT) || (b.style & RBBS_VARIABLEHEIGHT)) && b.cyChild > child)
        child = b.cyChild;
    FontMetrics fm = MetricsOf(font());
    int h = std::max(child, b.text.empty() ? 0 : fm.height) + 2 * kMarginY;
    if (b.style & RBBS_CHILDEDGE)
        h += 4;
    return std::max(h, 2 * kMarginY + 8);
}

// -- bands -------------------------------------------------------------------------------------------
BOOL ReBar::insertBand(int index, const REBARBANDINFO* info)
{
    if (!info || info->cbSize < offsetof(REBARBANDINFO, cyChild))
        return FALSE;
    if (index < 0 || index > static_cast<int>(m_bands.size()))
        index = static_cast<int>(m_bands.size());
    m_bands.insert(m_bands.begin() + index, Band{});
    if (!setBand(index, info)) {
        m_bands.erase(m_bands.begin() + index);
        return FALSE;
    }
    return TRUE;
}

BOOL ReBar::setBand(int index, const REBARBANDINFO* info)
{
    if (!valid(index) || !info)
        return FALSE;
    Band& b = m_bands[static_cast<size_t>(index)];
    const UINT mask = info->fMask;
    if (mask & RBBIM_STYLE)
        b.style = info->fStyle;
    if (mask & RBBIM_COLORS) {
        b.fore = info->clrFore;
        b.back = info->clrBack;
    }
    if (mask & RBBIM_TEXT)
        b.text = info->lpText ? info->lpText : "";
    if (mask & RBBIM_IMAGE)
        b.image = info->iImage;
    if (mask & RBBIM_CHILD) {
        if (b.child && b.child != info->hwndChild && IsWindow(b.child))
            ShowWindow(b.child, SW_HIDE);
        b.child = info->hwndChild;
        if (b.child && GetParent(b.child) != hwnd())
            SetParent(b.child, hwnd());
    }
    if (mask & RBBIM_CHILDSIZE) {
        b.cxMinChild = static_cast<int>(info->cxMinChild);
        b.cyMinChild = static_cast<int>(info->cyMinChild);
        if (info->cbSize >= sizeof(REBARBANDINFO) - sizeof(UINT)) {
            b.cyChild = static_cast<int>(info->cyChild);
            b.cyMaxChild = static_cast<int>(info->cyMaxChild);
            b.cyIntegral = static_cast<int>(info->cyIntegral);
        }
    }
    if (mask & RBBIM_SIZE)
        b.cx = static_cast<int>(info->cx);
    if (mask & RBBIM_ID)
        b.id = info->wID;
    if (info->cbSize >= offsetof(REBARBANDINFO, cxHeader)) {
        if (mask & RBBIM_IDEALSIZE)
            b.cxIdeal = static_cast<int>(info->cxIdeal);
        if (mask & RBBIM_LPARAM)
            b.param = info->lParam;
    }
    if (info->cbSize >= sizeof(REBARBANDINFO) && (mask & RBBIM_HEADERSIZE))
        b.cxHeader = static_cast<int>(info->cxHeader);
    layout();
    return TRUE;
}

BOOL ReBar::getBand(int index, REBARBANDINFO* info) const
{
    if (!valid(index) || !info)
        return FALSE;
    const Band& b = m_bands[static_cast<size_t>(index)];
    const UINT mask = info->fMask;
    if (mask & RBBIM_STYLE)
        info->fStyle = b.style;
    if (mask & RBBIM_COLORS) {
        info->clrFore = b.fore;
        info->clrBack = b.back;
    }
    if ((mask & RBBIM_TEXT) && info->lpText && info->cch > 0) {
        size_t n = std::min(b.text.size(), static_cast<size_t>(info->cch) - 1);
        std::memcpy(info->lpText, b.text.data(), n);
        info->lpText[n] = '\0';
    }
    if (mask & RBBIM_IMAGE)
        info->iImage = b.image;
    if (mask & RBBIM_CHILD)
        info->hwndChild = b.child;
    if (mask & RBBIM_CHILDSIZE) {
        info->cxMinChild = static_cast<UINT>(b.cxMinChild);
        info->cyMinChild = static_cast<UINT>(b.cyMinChild);
        info->cyChild = static_cast<UINT>(b.cyChild);
        info->cyMaxChild = static_cast<UINT>(b.cyMaxChild);
        info->cyIntegral = static_cast<UINT>(b.cyIntegral);
    }
    if (mask & RBBIM_SIZE)
        info->cx = static_cast<UINT>(b.rect.right - b.rect.left);
    if (mask & RBBIM_ID)
        info->wID = b.id;
    if (mask & RBBIM_IDEALSIZE)
        info->cxIdeal = static_cast<UINT>(b.cxIdeal);
    if (mask & RBBIM_LPARAM)
        info->lParam = b.param;
    if (mask & RBBIM_HEADERSIZE)
        info->cxHeader = static_cast<UINT>(headerWidth(b));
    return TRUE;
}

BOOL ReBar::deleteBand(int index)
{
    if (!valid(index))
        return FALSE;
    NMREBAR nm = bandRecord(index);
    notifyParent(RBN_DELETINGBAND, &nm.hdr);
    if (!alive() || !valid(index))
        return FALSE;
    HWND child = m_bands[static_cast<size_t>(index)].child;
    m_bands.erase(m_bands.begin() + index);
    if (child && IsWindow(child))
        ShowWindow(child, SW_HIDE);
    notifyParent(RBN_DELETEDBAND, &nm.hdr);
    if (!alive())
        return TRUE;
    layout();
    return TRUE;
}

BOOL ReBar::moveBand(int from, int to)
{
    if (!valid(from) || !valid(to))
        return FALSE;
    if (from != to) {
        Band b = m_bands[static_cast<size_t>(from)];
        m_bands.erase(m_bands.begin() + from);
        m_bands.insert(m_bands.begin() + to, b);
        layout();
    }
    return TRUE;
}

// -- layout ---------------------------------------------------------------------------------------------
void ReBar::layout()
{
    if (m_inLayout)
        return;
    m_inLayout = true;
    RECT client = clientRect();
    int width = client.right;
    // A bar that takes its parent's width lays its bands out for that width.
    if (!(style() & (CCS_NORESIZE | CCS_NOPARENTALIGN))) {
        if (HWND parent = GetParent(hwnd())) {
            RECT pc, w;
            GetClientRect(parent, &pc);
            GetWindowRect(hwnd(), &w);
            width = pc.right - ((w.right - w.left) - client.right);
        }
    }
    width = std::max(1, width);
    const bool borders = (style() & RBS_BANDBORDERS) != 0;

    // Rows of visible bands.
    std::vector<std::vector<int>> rows;
    int used = 0;
    for (int i = 0; i < static_cast<int>(m_bands.size()); ++i) {
        Band& b = m_bands[static_cast<size_t>(i)];
        if (!visible(b)) {
            b.row = -1;
            b.rect = RECT{};
            continue;
        }
        const int need = minWidth(b);
        if (rows.empty() || ((b.style & RBBS_BREAK) && !rows.back().empty()) ||
            (!rows.back().empty() && used + kGap + need > width)) {
            rows.emplace_back();
            used = 0;
        }
        used += (rows.back().empty() ? 0 : kGap) + need;
        rows.back().push_back(i);
    }

    int top = 0;
    for (size_t r = 0; r < rows.size(); ++r) {
        const std::vector<int>& row = rows[r];
        if (r > 0 && borders)
            top += kRowLine;
        int height = 0;
        std::vector<int> widths;
        int total = 0;
        for (int i : row) {
            const Band& b = m_bands[static_cast<size_t>(i)];
            height = std::max(height, bandHeight(b));
            int w = std::max(minWidth(b), b.cx);
            widths.push_back(w);
            total += w;
        }
        const int avail = width - kGap * static_cast<int>(row.size() - 1);
        // Too wide: the bands on the right give way first, down to their minimum.
        for (size_t k = row.size(); k-- > 0 && total > avail;) {
            const int give = std::min(total - avail, widths[k] - minWidth(m_bands[static_cast<size_t>(row[k])]));
            widths[k] -= give;
            total -= give;
        }
        // The last band of the row takes what is left.
        if (total < avail)
            widths.back() += avail - total;
        int x = 0;
        for (size_t k = 0; k < row.size(); ++k) {
            Band& b = m_bands[static_cast<size_t>(row[k])];
            b.row = static_cast<int>(r);
            b.rect = RECT{x, top, x + widths[k], top + height};
            x += widths[k] + kGap;
        }
        top += height;
    }
    m_rows = static_cast<int>(rows.size());
    const int oldHeight = m_height;
    m_height = top;

    // The children in their bands.
    for (Band& b : m_bands) {
        if (!b.child || !IsWindow(b.child))
            continue;
        if (!visible(b)) {
            ShowWindow(b.child, SW_HIDE);
            continue;
        }
        const int header = headerWidth(b);
        int h = b.cyMinChild;
        if (((style() & RBS_VARHEIGHT) || (b.style & RBBS_VARIABLEHEIGHT)))
            h = std::max(h, static_cast<int>(b.rect.bottom - b.rect.top) - 2 * kMarginY);
        if (h <= 0)
            h = b.rect.bottom - b.rect.top - 2 * kMarginY;
        const int y = b.rect.top + (b.rect.bottom - b.rect.top - h) / 2;
        RECT child{b.rect.left + header, y, b.rect.right - 2, y + h};
        NMREBARCHILDSIZE nm{};
        nm.uBand = static_cast<UINT>(&b - m_bands.data());
        nm.wID = b.id;
        nm.rcChild = child;
        nm.rcBand = b.rect;
        notifyParent(RBN_CHILDSIZE, &nm.hdr);
        if (!alive()) {
            return;
        }
        child = nm.rcChild;
        SetWindowPos(b.child, nullptr, child.left, child.top, std::max<LONG>(0, child.right - child.left),
                     std::max<LONG>(0, child.bottom - child.top), SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW);
    }

    // The window takes the bar's height (and its parent's width).
    const DWORD s = style();
    if (!(s & CCS_NORESIZE)) {
        RECT w;
        GetWindowRect(hwnd(), &w);
        HWND parent = GetParent(hwnd());
        RECT pc{};
        if (parent)
            GetClientRect(parent, &pc);
        RECT nc = w;
        RECT cl;
        GetClientRect(hwnd(), &cl);
        const int frameH = (w.bottom - w.top) - cl.bottom;
        if (!(s & CCS_NOPARENTALIGN) && parent)
            SetWindowPos(hwnd(), nullptr, 0, 0, pc.right, m_height + frameH, SWP_NOZORDER | SWP_NOACTIVATE);
        else
            SetWindowPos(hwnd(), nullptr, 0, 0, nc.right - nc.left, m_height + frameH,
                         SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOMOVE);
        if (!alive())
            return;
    }
    m_inLayout = false;
    InvalidateRect(hwnd(), nullptr, TRUE);
    if (m_heightKnown && oldHeight != m_height) {
        NMHDR nm{};
        notifyParent(RBN_HEIGHTCHANGE, &nm);
    }
    m_heightKnown = true;
}

int ReBar::hitTest(POINT pt, UINT* flags) const
{
    for (int i = 0; i < static_cast<int>(m_bands.size()); ++i) {
        const Band& b = m_bands[static_cast<size_t>(i)];
        if (!visible(b) || !PtInRect(&b.rect, pt))
            continue;
        const int header = headerWidth(b);
        if (hasGripper(b) && pt.x < b.rect.left + kGripper)
            *flags = RBHT_GRABBER;
        else if (pt.x < b.rect.left + header)
            *flags = RBHT_CAPTION;
        else
            *flags = RBHT_CLIENT;
        return i;
    }
    *flags = RBHT_NOWHERE;
    return -1;
}

LRESULT ReBar::notifyParent(UINT code, NMHDR* hdr)
{
    if (!m_notify)
        return SendNotifyToParent(hwnd(), code, hdr);
    hdr->hwndFrom = hwnd();
    hdr->idFrom = static_cast<UINT_PTR>(id());
    hdr->code = code;
    return SendMessage(m_notify, WM_NOTIFY, hdr->idFrom, reinterpret_cast<LPARAM>(hdr));
}

NMREBAR ReBar::bandRecord(int index) const
{
    NMREBAR nm{};
    nm.dwMask = RBNM_ID | RBNM_STYLE | RBNM_LPARAM;
    nm.uBand = static_cast<UINT>(index);
    if (valid(index)) {
        const Band& b = m_bands[static_cast<size_t>(index)];
        nm.fStyle = b.style;
        nm.wID = b.id;
        nm.lParam = b.param;
    }
    return nm;
}

// -- dragging a band ------------------------------------------------------------------------------------
void ReBar::beginDrag(int band, POINT screen)
{
    if (!valid(band) || m_drag >= 0)
        return;
    NMREBAR nm = bandRecord(band);
    if (notifyParent(RBN_BEGINDRAG, &nm.hdr) || !alive())
        return;
    m_drag = band;
    m_dragStart = screen;
    m_dragLeft = m_bands[static_cast<size_t>(band)].rect.left;
    m_dragMoved = false;
    SetCapture(hwnd());
}

void ReBar::dragTo(POINT screen)
{
    if (!valid(m_drag))
        return;
    POINT pt = screen;
    ScreenToClient(hwnd(), &pt);
    Band& b = m_bands[static_cast<size_t>(m_drag)];
    const int rowTop = b.rect.top, rowBottom = b.rect.bottom;

    // Up or down out of its row: into the row there, at its end, or a new
    // row of its own below the last.
    if ((pt.y < rowTop - 2 && b.row > 0) || pt.y >= rowBottom + 2) {
        const int targetRow = pt.y < rowTop ? b.row - 1 : b.row + 1;
        const int index = m_drag;
        const bool alone = std::none_of(m_bands.begin(), m_bands.end(), [&](const Band& o) {
            return &o != &b && o.row == b.row;
        });
        if (alone && targetRow >= m_rows)
            return;  // already a row of its own at the bottom
        // The band after it in its row now starts that row.
        if (index + 1 < static_cast<int>(m_bands.size()) && m_bands[static_cast<size_t>(index + 1)].row == b.row &&
            (b.style & RBBS_BREAK || index == 0 || m_bands[static_cast<size_t>(index - 1)].row != b.row))
            m_bands[static_cast<size_t>(index + 1)].style |= RBBS_BREAK;
        Band moved = b;
        moved.style &= ~RBBS_BREAK;
        int insertAt = static_cast<int>(m_bands.size());
        bool newRow = true;
        for (int i = 0; i < static_cast<int>(m_bands.size()); ++i)
            if (m_bands[static_cast<size_t>(i)].row == targetRow && i != index) {
                insertAt = i + 1;
                newRow = false;
            }
        if (style() & RBS_FIXEDORDER)
            return;
        m_bands.erase(m_bands.begin() + index);
        if (insertAt > index)
            --insertAt;
        if (newRow) {
            moved.style |= RBBS_BREAK;
            insertAt = static_cast<int>(m_bands.size());
        }
        m_bands.insert(m_bands.begin() + insertAt, moved);
        m_drag = insertAt;
        m_dragMoved = true;
        layout();
        m_dragStart = screen;
        m_dragLeft = m_bands[static_cast<size_t>(m_drag)].rect.left;
        return;
    }

    // Along its row: the band before it grows or shrinks so that this one
    // starts under the mouse.
    int prev = -1;
    for (int i = m_drag - 1; i >= 0; --i)
        if (visible(m_bands[static_cast<size_t>(i)])) {
            prev = i;
            break;
        }
    if (prev < 0 || m_bands[static_cast<size_t>(prev)].row != b.row)
        return;
    Band& p = m_bands[static_cast<size_t>(prev)];
    const int wantedLeft = m_dragLeft + (screen.x - m_dragStart.x);
    const int width = std::max(minWidth(p), wantedLeft - kGap - static_cast<int>(p.rect.left));
    if (width == p.rect.right - p.rect.left)
        return;
    p.cx = width;
    // The band itself keeps its own minimum: the rest of the row shifts.
    m_dragMoved = true;
    layout();
}

void ReBar::endDrag()
{
    if (m_drag < 0)
        return;
    const int band = m_drag;
    m_drag = -1;
    if (GetCapture() == hwnd())
        ReleaseCapture();
    NMREBAR nm = bandRecord(band);
    notifyParent(RBN_ENDDRAG, &nm.hdr);
    if (!alive())
        return;
    if (m_dragMoved) {
        NMHDR layoutChanged{};
        notifyParent(RBN_LAYOUTCHANGED, &layoutChanged);
    }
}

// -- messages ---------------------------------------------------------------------------------------------
LRESULT ReBar::handle(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_CREATE: layout(); return 0;
    case RB_INSERTBAND: return insertBand(static_cast<int>(wParam), reinterpret_cast<const REBARBANDINFO*>(lParam));
    case RB_DELETEBAND: return deleteBand(static_cast<int>(wParam));
    case RB_SETBANDINFO: return setBand(static_cast<int>(wParam), reinterpret_cast<const REBARBANDINFO*>(lParam));
    case RB_GETBANDINFO: return getBand(static_cast<int>(wParam), reinterpret_cast<REBARBANDINFO*>(lParam));
    case RB_GETBARINFO:
        if (auto* info = reinterpret_cast<REBARINFO*>(lParam)) {
            if (info->fMask & RBIM_IMAGELIST)
                info->himl = m_images;
            return TRUE;
        }
        return FALSE;
    case RB_SETBARINFO:
        if (auto* info = reinterpret_cast<const REBARINFO*>(lParam)) {
            if (info->fMask & RBIM_IMAGELIST)
                m_images = info->himl;
            layout();
            return TRUE;
        }
        return FALSE;
    case RB_SETPARENT: {
        HWND old = m_notify ? m_notify : GetParent(hwnd());
        m_notify = reinterpret_cast<HWND>(wParam);
        return reinterpret_cast<LRESULT>(old);
    }
    case RB_HITTEST: {
        auto* info = reinterpret_cast<RBHITTESTINFO*>(lParam);
        if (!info)
            return -1;
        info->iBand = hitTest(info->pt, &info->flags);
        return info->iBand;
    }
    case RB_GETRECT:
        if (auto* r = reinterpret_cast<RECT*>(lParam); r && valid(static_cast<int>(wParam))) {
            *r = m_bands[wParam].rect;
            return TRUE;
        }
        return FALSE;
    case RB_GETBANDCOUNT: return static_cast<LRESULT>(m_bands.size());
    case RB_GETROWCOUNT: return m_rows;
    case RB_GETROWHEIGHT:
        if (valid(static_cast<int>(wParam)))
            return m_bands[wParam].rect.bottom - m_bands[wParam].rect.top;
        return 0;
    case RB_IDTOINDEX:
        for (size_t i = 0; i < m_bands.size(); ++i)
            if (m_bands[i].id == static_cast<UINT>(wParam))
                return static_cast<LRESULT>(i);
        return -1;
    case RB_GETTOOLTIPS: return reinterpret_cast<LRESULT>(m_toolTips);
    case RB_SETTOOLTIPS: m_toolTips = reinterpret_cast<HWND>(wParam); return 0;
    case RB_SETBKCOLOR: {
        COLORREF old = m_back;
        m_back = static_cast<COLORREF>(lParam);
        return repaint(static_cast<LRESULT>(old));
    }
    case RB_GETBKCOLOR: return static_cast<LRESULT>(m_back);
    case RB_SETTEXTCOLOR: {
        COLORREF old = m_text;
        m_text = static_cast<COLORREF>(lParam);
        return repaint(static_cast<LRESULT>(old));
    }
    case RB_GETTEXTCOLOR: return static_cast<LRESULT>(m_text);
    case RB_SIZETORECT: layout(); return TRUE;
    case RB_BEGINDRAG: {
        POINT p;
        if (lParam == -1)
            GetCursorPos(&p);
        else
            p = POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
        beginDrag(static_cast<int>(wParam), p);
        return 0;
    }
    case RB_DRAGMOVE: {
        POINT p;
        if (lParam == -1)
            GetCursorPos(&p);
        else
            p = POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
        dragTo(p);
        return 0;
    }
    case RB_ENDDRAG: endDrag(); return 0;
    case RB_GETBARHEIGHT: return m_height;
    case RB_MINIMIZEBAND:
        if (valid(static_cast<int>(wParam))) {
            m_bands[wParam].cx = minWidth(m_bands[wParam]);
            layout();
        }
        return 0;
    case RB_MAXIMIZEBAND:
        if (valid(static_cast<int>(wParam))) {
            Band& b = m_bands[wParam];
            b.cx = lParam && b.cxIdeal > 0 ? headerWidth(b) + b.cxIdeal : clientRect().right;
            layout();
        }
        return 0;
    case RB_GETBANDBORDERS:
        if (auto* r = reinterpret_cast<RECT*>(lParam); r && valid(static_cast<int>(wParam))) {
            *r = RECT{headerWidth(m_bands[wParam]), kMarginY, 2, kMarginY};
            return TRUE;
        }
        return FALSE;
    case RB_SHOWBAND:
        if (!valid(static_cast<int>(wParam)))
            return FALSE;
        if (lParam)
            m_bands[wParam].style &= ~RBBS_HIDDEN;
        else
            m_bands[wParam].style |= RBBS_HIDDEN;
        layout();
        return TRUE;
    case RB_MOVEBAND: return moveBand(static_cast<int>(wParam), static_cast<int>(lParam));

    case WM_SIZE:
        if (!m_inLayout)
            layout();
        return 0;
    case WM_LBUTTONDOWN: {
        POINT pt{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
        UINT flags = 0;
        int band = hitTest(pt, &flags);
        if (band >= 0 && flags == RBHT_GRABBER) {
            ClientToScreen(hwnd(), &pt);
            beginDrag(band, pt);
        }
        return 0;
    }
    case WM_MOUSEMOVE:
        if (m_drag >= 0) {
            POINT pt{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
            ClientToScreen(hwnd(), &pt);
            dragTo(pt);
        }
        return 0;
    case WM_LBUTTONUP: endDrag(); return 0;
    case WM_CAPTURECHANGED:
        if (m_drag >= 0 && reinterpret_cast<HWND>(lParam) != hwnd())
            endDrag();
        return 0;
    case WM_SETCURSOR: {
        POINT pt;
        GetCursorPos(&pt);
        ScreenToClient(hwnd(), &pt);
        UINT flags = 0;
        if (hitTest(pt, &flags) >= 0 && flags == RBHT_GRABBER) {
            SetCursor(LoadCursor(nullptr, IDC_SIZEALL));
            return TRUE;
        }
        return defaultHandling(message, wParam, lParam);
    }
    case WM_NOTIFY:
    case WM_COMMAND: {
        // The bands' children talk to the rebar's parent.
        HWND target = m_notify ? m_notify : GetParent(hwnd());
        return target ? SendMessage(target, message, wParam, lParam) : 0;
    }
    case WM_DESTROY: {
        if (GetCapture() == hwnd())
            ReleaseCapture();
        return 0;
    }
    default: return defaultHandling(message, wParam, lParam);
    }
}

// -- look ------------------------------------------------------------------------------------------------
void ReBar::paint(HDC hdc)
{
    RECT client = clientRect();
    if (m_back == CLR_DEFAULT)
        FillRect(hdc, &client, GetSysColorBrush(COLOR_BTNFACE));
    else {
        HBRUSH b = CreateSolidBrush(m_back);
        FillRect(hdc, &client, b);
        DeleteObject(b);
    }
    const bool borders = (style() & RBS_BANDBORDERS) != 0;
    HGDIOBJ oldFont = SelectObject(hdc, font());
    SetBkMode(hdc, TRANSPARENT);
    for (size_t i = 0; i < m_bands.size(); ++i) {
        const Band& b = m_bands[i];
        if (!visible(b))
            continue;
        if (b.back != CLR_DEFAULT) {
            HBRUSH br = CreateSolidBrush(b.back);
            FillRect(hdc, &b.rect, br);
            DeleteObject(br);
        }
        int x = b.rect.left + 2;
        if (hasGripper(b)) {
            // Two raised lines, the classic gripper.
            for (int k = 0; k < 2; ++k) {
                RECT g{b.rect.left + 2 + k * 3, b.rect.top + 2, b.rect.left + 5 + k * 3, b.rect.bottom - 2};
                DrawEdge(hdc, &g, BDR_RAISEDINNER, BF_RECT);
            }
            x = b.rect.left + kGripper;
        }
        if (m_images && b.image >= 0) {
            int cx = 0, cy = 0;
            ImageList_GetIconSize(m_images, &cx, &cy);
            ImageList_Draw(m_images, b.image, hdc, x, b.rect.top + (b.rect.bottom - b.rect.top - cy) / 2,
                           ILD_TRANSPARENT);
            x += cx + 3;
        }
        if (!b.text.empty() && !(b.style & RBBS_HIDETITLE)) {
            RECT t{x, b.rect.top, b.rect.right, b.rect.bottom};
            SetTextColor(hdc, b.fore != CLR_DEFAULT ? b.fore
                              : m_text != CLR_DEFAULT ? m_text
                                                      : GetSysColor(COLOR_BTNTEXT));
            DrawText(hdc, b.text.c_str(), static_cast<int>(b.text.size()), &t,
                     DT_SINGLELINE | DT_VCENTER | DT_LEFT | DT_NOPREFIX);
        }
        if (b.style & RBBS_CHILDEDGE) {
            RECT e{b.rect.left + headerWidth(b) - 1, b.rect.top + 1, b.rect.right - 1, b.rect.bottom - 1};
            DrawEdge(hdc, &e, BDR_SUNKENOUTER, BF_TOP | BF_BOTTOM);
        }
        if (borders) {
            // An etched line after each band that has a neighbour on its right,
            // and under each row but the last.
            if (b.rect.right < client.right - 1) {
                RECT e{b.rect.right + 1, b.rect.top, b.rect.right + 3, b.rect.bottom};
                DrawEdge(hdc, &e, EDGE_ETCHED, BF_LEFT);
            }
            if (b.row < m_rows - 1) {
                RECT e{b.rect.left, b.rect.bottom, b.rect.right + kGap, b.rect.bottom + kRowLine};
                DrawEdge(hdc, &e, EDGE_ETCHED, BF_TOP);
            }
        }
    }
    SelectObject(hdc, oldFont);
}

} // namespace

WNDPROC ReBarProc()
{
    return ControlProc<ReBar>;
}

} // namespace controls
