// ChooseColor: the basic and custom colours, and, opened up, the spectrum,
// the luminosity bar and the six numbers of the colour chosen.
#include "dialogs/ColorControls.h"
#include "dialogs/ColorModel.h"
#include "dialogs/CommonDialog.h"
#include "win/Controls.h"

#include <algorithm>
#include <cstdlib>

namespace dialogs {

namespace {

// The left part of the template: what the closed dialog shows.
constexpr int kClosedWidth = 150;

class ColorDialog : public CommonDialog {
public:
    explicit ColorDialog(CHOOSECOLORA& cc) : m_cc(cc) {}

    BOOL run()
    {
        if (m_cc.lStructSize != sizeof(CHOOSECOLORA)) {
            SetCommonDialogError(CDERR_STRUCTSIZE);
            return FALSE;
        }
        if (!m_cc.lpCustColors) {
            SetCommonDialogError(CDERR_INITIALIZATION);
            return FALSE;
        }
        if (m_cc.Flags & CC_ENABLEHOOK) {
            if (!m_cc.lpfnHook) {
                SetCommonDialogError(CDERR_NOHOOK);
                return FALSE;
            }
            setHook(m_cc.lpfnHook, reinterpret_cast<LPARAM>(&m_cc));
        }
        RegisterColorControls();
        return runModal("OSTREL_COLOR", m_cc.hwndOwner, "ChooseColor") == IDOK;
    }

private:
    BOOL init() override
    {
        const auto& basic = BasicColors();
        SendDlgItemMessage(m_hwnd, COLOR_BOX1, kSetSwatches, MAKEWPARAM(48, 8), reinterpret_cast<LPARAM>(basic.data()));
        SendDlgItemMessage(m_hwnd, COLOR_CUSTOM1, kSetSwatches, MAKEWPARAM(16, 8),
                           reinterpret_cast<LPARAM>(m_cc.lpCustColors));
        if (!(m_cc.Flags & CC_SHOWHELP))
            hideItem(pshHelp);
        if (m_cc.Flags & CC_PREVENTFULLOPEN)
            EnableWindow(GetDlgItem(m_hwnd, COLOR_MIX), FALSE);

        RECT full;
        GetWindowRect(m_hwnd, &full);
        m_fullWidth = full.right - full.left;
        RECT closed{0, 0, kClosedWidth, 0};
        MapDialogRect(m_hwnd, &closed);
        m_closedWidth = m_fullWidth - (static_cast<int>(clientWidth()) - closed.right);

        COLORREF start = (m_cc.Flags & CC_RGBINIT) ? m_cc.rgbResult : RGB(0, 0, 0);
        setColor(start);
        for (size_t i = 0; i < basic.size(); ++i)
            if (basic[i] == start) {
                SendDlgItemMessage(m_hwnd, COLOR_BOX1, kSelectSwatch, i, 0);
                break;
            }
        open((m_cc.Flags & CC_FULLOPEN) && !(m_cc.Flags & CC_PREVENTFULLOPEN));
        return TRUE;
    }

    LONG clientWidth() const
    {
        RECT r;
        GetClientRect(m_hwnd, &r);
        return r.right;
    }

    // The right part's controls exist only while it is shown, for Tab.
    void open(bool full)
    {
        m_full = full;
        RECT closed{0, 0, kClosedWidth, 0};
        MapDialogRect(m_hwnd, &closed);
        for (HWND c = GetWindow(m_hwnd, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) {
            RECT r;
            GetWindowRect(c, &r);
            POINT p{r.left, r.top};
            ScreenToClient(m_hwnd, &p);
            if (p.x >= closed.right)
                ShowWindow(c, full ? SW_SHOWNA : SW_HIDE);
        }
        RECT w;
        GetWindowRect(m_hwnd, &w);
        SetWindowPos(m_hwnd, nullptr, 0, 0, full ? m_fullWidth : m_closedWidth, w.bottom - w.top,
                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        EnableWindow(GetDlgItem(m_hwnd, COLOR_MIX), !full && !(m_cc.Flags & CC_PREVENTFULLOPEN));
        if (full && IsWindowVisible(m_hwnd))
            SendMessage(m_hwnd, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(GetDlgItem(m_hwnd, COLOR_RAINBOW)), TRUE);
        SendMessage(m_hwnd, DM_REPOSITION, 0, 0);
    }

    // `typing`: the field the user types in, which keeps its text (and its
    // caret).
    void setColor(COLORREF color, bool fromHls = false, int typing = 0)
    {
        m_color = color;
        if (!fromHls)
            m_hls = ToHls(color);
        m_updating = true;
        SendDlgItemMessage(m_hwnd, COLOR_RAINBOW, kSetHls, MAKEWPARAM(m_hls.hue, m_hls.saturation), m_hls.luminosity);
        SendDlgItemMessage(m_hwnd, COLOR_LUMSCROLL, kSetHls, MAKEWPARAM(m_hls.hue, m_hls.saturation),
                           m_hls.luminosity);
        const std::pair<int, int> numbers[] = {{COLOR_HUE, m_hls.hue},       {COLOR_SAT, m_hls.saturation},
                                               {COLOR_LUM, m_hls.luminosity}, {COLOR_RED, GetRValue(color)},
                                               {COLOR_GREEN, GetGValue(color)}, {COLOR_BLUE, GetBValue(color)}};
        for (const auto& [id, value] : numbers)
            if (id != typing)
                SetDlgItemInt(m_hwnd, id, static_cast<UINT>(value), FALSE);
        m_updating = false;
        InvalidateRect(GetDlgItem(m_hwnd, COLOR_CURRENT), nullptr, FALSE);
    }

    int number(int id, int max) const
    {
        BOOL ok = FALSE;
        UINT v = GetDlgItemInt(m_hwnd, id, &ok, FALSE);
        return ok ? std::min<int>(static_cast<int>(v), max) : 0;
    }

    void typed(int id)
    {
        if (id == COLOR_RED || id == COLOR_GREEN || id == COLOR_BLUE) {
            COLORREF c = RGB(number(COLOR_RED, 255), number(COLOR_GREEN, 255), number(COLOR_BLUE, 255));
            setColorKeeping(id, c, ToHls(c));
        } else {
            Hls h{number(COLOR_HUE, kHlsMax - 1), number(COLOR_SAT, kHlsMax), number(COLOR_LUM, kHlsMax)};
            setColorKeeping(id, FromHls(h), h);
        }
    }

    void setColorKeeping(int id, COLORREF color, const Hls& hls)
    {
        m_hls = hls;
        setColor(color, true, id);
        deselectSwatches();
    }

    void deselectSwatches()
    {
        SendDlgItemMessage(m_hwnd, COLOR_BOX1, kSelectSwatch, static_cast<WPARAM>(-1), 0);
    }

    void addCustom()
    {
        HWND custom = GetDlgItem(m_hwnd, COLOR_CUSTOM1);
        LRESULT slot = SendMessage(custom, kGetSwatch, 0, 0);
        if (slot < 0 || slot >= 16) {
            slot = m_nextCustom;
            m_nextCustom = (m_nextCustom + 1) % 16;
        }
        SendMessage(custom, kSetSwatchColor, static_cast<WPARAM>(slot), static_cast<LPARAM>(m_color));
        m_cc.lpCustColors[slot] = m_color;
    }

    void ok()
    {
        if (hook() && hook()(m_hwnd, RegisterWindowMessage(COLOROKSTRING), 0, reinterpret_cast<LPARAM>(&m_cc)))
            return;
        m_cc.rgbResult = m_color;
        EndDialog(m_hwnd, IDOK);
    }

    INT_PTR message(UINT msg, WPARAM wParam, LPARAM lParam) override
    {
        if (msg == RegisterWindowMessage(SETRGBSTRING)) {
            setColor(static_cast<COLORREF>(lParam));
            deselectSwatches();
            return TRUE;
        }
        switch (msg) {
        case WM_DRAWITEM: {
            auto& di = *reinterpret_cast<DRAWITEMSTRUCT*>(lParam);
            if (di.CtlID != COLOR_CURRENT)
                return FALSE;
            // "Color|Solid": on a true-colour display the nearest solid
            // colour is the colour itself.
            HBRUSH brush = CreateSolidBrush(m_color);
            FillRect(di.hDC, &di.rcItem, brush);
            DeleteObject(brush);
            return TRUE;
        }
        case WM_COMMAND: {
            int id = LOWORD(wParam), code = HIWORD(wParam);
            switch (id) {
            case COLOR_BOX1:
            case COLOR_CUSTOM1:
                if (code == kColorChanged) {
                    HWND grid = GetDlgItem(m_hwnd, id);
                    LRESULT i = SendMessage(grid, kGetSwatch, 0, 0);
                    SendDlgItemMessage(m_hwnd, id == COLOR_BOX1 ? COLOR_CUSTOM1 : COLOR_BOX1, kSelectSwatch,
                                       static_cast<WPARAM>(-1), 0);
                    if (i >= 0)
                        setColor(static_cast<COLORREF>(SendMessage(grid, kGetSwatchColor, static_cast<WPARAM>(i), 0)));
                }
                return TRUE;
            case COLOR_RAINBOW:
            case COLOR_LUMSCROLL:
                if (code == kColorChanged) {
                    LRESULT hs = SendDlgItemMessage(m_hwnd, COLOR_RAINBOW, kGetHls, 0, 0);
                    m_hls = Hls{LOWORD(hs), HIWORD(hs),
                                static_cast<int>(SendDlgItemMessage(m_hwnd, COLOR_LUMSCROLL, kGetHls, 0, 0))};
                    setColor(FromHls(m_hls), true);
                    deselectSwatches();
                }
                return TRUE;
            case COLOR_HUE:
            case COLOR_SAT:
            case COLOR_LUM:
            case COLOR_RED:
            case COLOR_GREEN:
            case COLOR_BLUE:
                if (code == EN_CHANGE && !m_updating)
                    typed(id);
                return TRUE;
            case COLOR_MIX:
                open(true);
                return TRUE;
            case COLOR_ADD:
                addCustom();
                return TRUE;
            case IDOK:
                ok();
                return TRUE;
            default:
                return FALSE;
            }
        }
        default:
            return FALSE;
        }
    }

    CHOOSECOLORA& m_cc;
    COLORREF m_color = 0;
    Hls m_hls{};
    bool m_full = false;
    bool m_updating = false;
    int m_nextCustom = 0;
    int m_fullWidth = 0;
    int m_closedWidth = 0;
};

} // namespace

} // namespace dialogs

BOOL ChooseColor(LPCHOOSECOLORA lpcc)
{
    return dialogs::RunCommonDialog<dialogs::ColorDialog>(lpcc);
}
