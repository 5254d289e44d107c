// PageSetupDlg: paper, orientation and margins, with a picture of the page.
#include "dialogs/PrinterDialog.h"
#include "win/Controls.h"
#include "win/MessageBox.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace dialogs {

namespace {

constexpr int kMarginIds[4] = {edt4, edt5, edt6, edt7};  // left, top, right, bottom

class PageSetupDialog : public PrinterDialog {
public:
    explicit PageSetupDialog(PAGESETUPDLGA& psd) : m_psd(psd) {}

    BOOL run()
    {
        if (m_psd.lStructSize != sizeof(PAGESETUPDLGA)) {
            SetCommonDialogError(CDERR_STRUCTSIZE);
            return FALSE;
        }
        if (m_psd.Flags & PSD_ENABLEPAGESETUPHOOK) {
            if (!m_psd.lpfnPageSetupHook) {
                SetCommonDialogError(CDERR_NOHOOK);
                return FALSE;
            }
            setHook(m_psd.lpfnPageSetupHook, reinterpret_cast<LPARAM>(&m_psd));
        }
        // Thousandths of an inch when asked for, else hundredths of a millimetre.
        m_inches = (m_psd.Flags & PSD_INTHOUSANDTHSOFINCHES) != 0;
        if (!m_inches)
            m_psd.Flags |= PSD_INHUNDREDTHSOFMILLIMETERS;
        ReadHandles(m_psd.hDevMode, m_psd.hDevNames, m_choice);
        const LONG standard = m_inches ? 1000 : 2500;
        m_margins = (m_psd.Flags & PSD_MARGINS) ? m_psd.rtMargin : RECT{standard, standard, standard, standard};
        if (m_psd.Flags & PSD_RETURNDEFAULT) {
            if (m_psd.hDevMode || m_psd.hDevNames) {
                SetCommonDialogError(PDERR_RETDEFFAILURE);
                return FALSE;
            }
            PrinterList printers = ListPrinters();
            m_choice.printer = printers.names[printers.defaultIndex];
            m_choice.isDefault = true;
            return finish();
        }
        if (runModal("OSTREL_PAGESETUP", m_psd.hwndOwner, "PageSetupDlg") != IDOK)
            return FALSE;
        return finish();
    }

private:
    // Paper sizes in the caller's unit, as the page lies.
    POINT paperSize() const
    {
        const Paper& p = PaperById(m_choice.paper);
        LONG w = toUnits(p.widthMm10), h = toUnits(p.heightMm10);
        return m_choice.landscape ? POINT{h, w} : POINT{w, h};
    }
    LONG toUnits(int mm10) const
    {
        return m_inches ? std::lround(mm10 * 1000.0 / 254.0) : static_cast<LONG>(mm10) * 10;
    }

    std::string format(LONG value) const
    {
        char text[32];
        if (m_inches)
            std::snprintf(text, sizeof text, "%.2f", value / 1000.0);
        else
            std::snprintf(text, sizeof text, "%g", value / 100.0);
        return text;
    }

    BOOL init() override
    {
        fillPapers();
        SetDlgItemText(m_hwnd, grp4, m_inches ? "Margins (inches)" : "Margins (millimeters)");
        const LONG values[4] = {m_margins.left, m_margins.top, m_margins.right, m_margins.bottom};
        for (int i = 0; i < 4; ++i)
            SetDlgItemText(m_hwnd, kMarginIds[i], format(values[i]).c_str());
        auto disable = [&](DWORD flag, std::initializer_list<int> ids) {
            if (m_psd.Flags & flag)
                for (int id : ids)
                    EnableWindow(GetDlgItem(m_hwnd, id), FALSE);
        };
        disable(PSD_DISABLEMARGINS, {edt4, edt5, edt6, edt7});
        disable(PSD_DISABLEORIENTATION, {rad1, rad2});
        disable(PSD_DISABLEPAPER, {cmb2, cmb3});
        disable(PSD_DISABLEPRINTER, {psh3});
        return TRUE;
    }

    bool readMargins()
    {
        LONG values[4];
        for (int i = 0; i < 4; ++i) {
            std::string text = itemText(kMarginIds[i]);
            char* end = nullptr;
            double v = std::strtod(text.c_str(), &end);
            if (text.empty() || *end || v < 0) {
                problem("The margins must be numbers.");
                return false;
            }
            values[i] = std::lround(v * (m_inches ? 1000 : 100));
        }
        RECT m{values[0], values[1], values[2], values[3]};
        POINT paper = paperSize();
        if (m.left + m.right >= paper.x || m.top + m.bottom >= paper.y) {
            problem("The margins overlap or are off the paper.\nEnter smaller margins.");
            return false;
        }
        if (m_psd.Flags & PSD_MINMARGINS) {
            const RECT& min = m_psd.rtMinMargin;
            if (m.left < min.left || m.top < min.top || m.right < min.right || m.bottom < min.bottom) {
                problem("One or more margins are smaller than the printer allows.");
                return false;
            }
        }
        m_margins = m;
        return true;
    }

    void printerSetup()
    {
        PRINTDLGA pd{};
        pd.lStructSize = sizeof pd;
        pd.hwndOwner = m_hwnd;
        pd.Flags = PD_PRINTSETUP;
        readPapers();
        ReplaceHandles(pd.hDevMode, pd.hDevNames, m_choice);
        if (PrintDlg(&pd)) {
            ReadHandles(pd.hDevMode, pd.hDevNames, m_choice);
            SendDlgItemMessage(m_hwnd, cmb2, CB_RESETCONTENT, 0, 0);
            SendDlgItemMessage(m_hwnd, cmb3, CB_RESETCONTENT, 0, 0);
            fillPapers();
            InvalidateRect(GetDlgItem(m_hwnd, rct1), nullptr, TRUE);
        }
        GlobalFree(pd.hDevMode);
        GlobalFree(pd.hDevNames);
    }

    // The page as it will come out: the sheet, its shadow and the margins.
    void paintPage(const DRAWITEMSTRUCT& di)
    {
        HDC dc = di.hDC;
        RECT area = di.rcItem;
        FillRect(dc, &area, GetSysColorBrush(COLOR_3DFACE));
        if (m_psd.Flags & PSD_DISABLEPAGEPAINTING)
            return;
        POINT paper = paperSize();
        int availW = area.right - area.left - 8, availH = area.bottom - area.top - 8;
        double scale = std::min(double(availW) / paper.x, double(availH) / paper.y);
        int w = static_cast<int>(paper.x * scale), h = static_cast<int>(paper.y * scale);
        RECT sheet{area.left + (area.right - area.left - w) / 2, area.top + (area.bottom - area.top - h) / 2, 0, 0};
        sheet.right = sheet.left + w;
        sheet.bottom = sheet.top + h;
        RECT shadow = sheet;
        OffsetRect(&shadow, 3, 3);
        FillRect(dc, &shadow, GetSysColorBrush(COLOR_3DDKSHADOW));
        FillRect(dc, &sheet, GetSysColorBrush(COLOR_WINDOW));
        FrameRect(dc, &sheet, GetSysColorBrush(COLOR_WINDOWFRAME));
        RECT inner{sheet.left + static_cast<LONG>(m_margins.left * scale), sheet.top + static_cast<LONG>(m_margins.top * scale),
                   sheet.right - static_cast<LONG>(m_margins.right * scale),
                   sheet.bottom - static_cast<LONG>(m_margins.bottom * scale)};
        if (inner.right > inner.left && inner.bottom > inner.top) {
            HPEN pen = CreatePen(PS_DOT, 1, GetSysColor(COLOR_3DSHADOW));
            HGDIOBJ old = SelectObject(dc, pen);
            HGDIOBJ oldBrush = SelectObject(dc, GetStockObject(NULL_BRUSH));
            Rectangle(dc, inner.left, inner.top, inner.right, inner.bottom);
            SelectObject(dc, oldBrush);
            SelectObject(dc, old);
            DeleteObject(pen);
            // Lines of text, to show where the page's content goes.
            HBRUSH grey = CreateSolidBrush(RGB(192, 192, 192));
            for (int y = inner.top + 3; y + 2 < inner.bottom - 2; y += 4) {
                RECT line{inner.left + 3, y, inner.right - 3 - ((y / 4) % 3) * 4, y + 2};
                if (line.right > line.left)
                    FillRect(dc, &line, grey);
            }
            DeleteObject(grey);
        }
    }

    INT_PTR message(UINT msg, WPARAM wParam, LPARAM lParam) override
    {
        if (msg == WM_DRAWITEM && reinterpret_cast<DRAWITEMSTRUCT*>(lParam)->CtlID == rct1) {
            paintPage(*reinterpret_cast<DRAWITEMSTRUCT*>(lParam));
            return TRUE;
        }
        if (msg != WM_COMMAND)
            return FALSE;
        int id = LOWORD(wParam), code = HIWORD(wParam);
        switch (id) {
        case cmb2:
        case rad1:
        case rad2:
            if (id != cmb2 || code == CBN_SELCHANGE) {
                readPapers();
                InvalidateRect(GetDlgItem(m_hwnd, rct1), nullptr, TRUE);
            }
            return TRUE;
        case psh3:
            printerSetup();
            return TRUE;
        case IDOK:
            readPapers();
            if (readMargins())
                EndDialog(m_hwnd, IDOK);
            return TRUE;
        default:
            return FALSE;
        }
    }

    BOOL finish()
    {
        m_psd.ptPaperSize = paperSize();
        m_psd.rtMargin = m_margins;
        if (!(m_psd.Flags & PSD_MINMARGINS))
            m_psd.rtMinMargin = RECT{0, 0, 0, 0};
        ReplaceHandles(m_psd.hDevMode, m_psd.hDevNames, m_choice);
        return TRUE;
    }

    PAGESETUPDLGA& m_psd;
    bool m_inches = false;
    RECT m_margins{};
};

} // namespace

} // namespace dialogs

BOOL PageSetupDlg(LPPAGESETUPDLGA lppsd)
{
    return dialogs::RunCommonDialog<dialogs::PageSetupDialog>(lppsd);
}
