// ChooseFont: a face, a style, a size and the effects, with a sample.
#include "dialogs/CommonDialog.h"
#include "win/Controls.h"
#include "win/MessageBox.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace dialogs {

namespace {

struct Face {
    std::string name;
    BYTE pitchAndFamily;
};

const char* const kStyles[4] = {"Regular", "Italic", "Bold", "Bold Italic"};
const int kSizes[] = {8, 9, 10, 11, 12, 14, 16, 18, 20, 22, 24, 26, 28, 36, 48, 72};

// The sixteen colours of the Color list, by their usual names.
const struct {
    COLORREF color;
    const char* name;
} kColors[] = {
    {RGB(0, 0, 0), "Black"},       {RGB(128, 0, 0), "Maroon"},  {RGB(0, 128, 0), "Green"},
    {RGB(128, 128, 0), "Olive"},   {RGB(0, 0, 128), "Navy"},    {RGB(128, 0, 128), "Purple"},
    {RGB(0, 128, 128), "Teal"},    {RGB(128, 128, 128), "Gray"}, {RGB(192, 192, 192), "Silver"},
    {RGB(255, 0, 0), "Red"},       {RGB(0, 255, 0), "Lime"},    {RGB(255, 255, 0), "Yellow"},
    {RGB(0, 0, 255), "Blue"},      {RGB(255, 0, 255), "Fuchsia"}, {RGB(0, 255, 255), "Aqua"},
    {RGB(255, 255, 255), "White"},
};

int CALLBACK CollectFace(const LOGFONTA* lf, const TEXTMETRICA*, DWORD, LPARAM data)
{
    auto* faces = reinterpret_cast<std::vector<Face>*>(data);
    if (lf->lfFaceName[0] == '@')
        return 1;  // the vertical forms of a face
    for (const Face& f : *faces)
        if (f.name == lf->lfFaceName)
            return 1;
    faces->push_back({lf->lfFaceName, lf->lfPitchAndFamily});
    return 1;
}

class FontDialog : public CommonDialog {
public:
    explicit FontDialog(CHOOSEFONTA& cf) : m_cf(cf) {}

    BOOL run()
    {
        if (m_cf.lStructSize != sizeof(CHOOSEFONTA)) {
            SetCommonDialogError(CDERR_STRUCTSIZE);
            return FALSE;
        }
        if (!m_cf.lpLogFont) {
            SetCommonDialogError(CDERR_INITIALIZATION);
            return FALSE;
        }
        if ((m_cf.Flags & CF_LIMITSIZE) && m_cf.nSizeMax < m_cf.nSizeMin) {
            SetCommonDialogError(CFERR_MAXLESSTHANMIN);
            return FALSE;
        }
        if (m_cf.Flags & CF_ENABLEHOOK) {
            if (!m_cf.lpfnHook) {
                SetCommonDialogError(CDERR_NOHOOK);
                return FALSE;
            }
            setHook(m_cf.lpfnHook, reinterpret_cast<LPARAM>(&m_cf));
        }
        collectFaces();
        if (m_faces.empty()) {
            SetCommonDialogError(CFERR_NOFONTS);
            return FALSE;
        }
        if (runModal("OSTREL_FONT", m_cf.hwndOwner, "ChooseFont") != IDOK)
            return FALSE;
        finish();
        return TRUE;
    }

private:
    void collectFaces()
    {
        HDC dc = m_cf.hDC ? m_cf.hDC : GetDC(nullptr);
        LOGFONTA lf{};
        lf.lfCharSet = DEFAULT_CHARSET;
        std::vector<Face> all;
        EnumFontFamiliesEx(dc, &lf, CollectFace, reinterpret_cast<LPARAM>(&all), 0);
        m_dpi = GetDeviceCaps(dc, LOGPIXELSY);
        if (!m_cf.hDC)
            ReleaseDC(nullptr, dc);
        for (const Face& f : all)
            if (!(m_cf.Flags & CF_FIXEDPITCHONLY) || (f.pitchAndFamily & 0x03) == FIXED_PITCH)
                m_faces.push_back(f);
        if (m_dpi <= 0)
            m_dpi = 96;
    }

    BOOL init() override
    {
        HWND faces = GetDlgItem(m_hwnd, cmb1);
        for (const Face& f : m_faces)
            SendMessage(faces, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(f.name.c_str()));
        for (const char* s : kStyles)
            SendDlgItemMessage(m_hwnd, cmb2, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(s));
        for (int size : kSizes)
            if (!(m_cf.Flags & CF_LIMITSIZE) || (size >= m_cf.nSizeMin && size <= m_cf.nSizeMax))
                SendDlgItemMessage(m_hwnd, cmb3, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(std::to_string(size).c_str()));
        for (const auto& c : kColors)
            SendDlgItemMessage(m_hwnd, cmb4, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(c.name));
        SendDlgItemMessage(m_hwnd, cmb5, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>("Western"));
        SendDlgItemMessage(m_hwnd, cmb5, CB_SETCURSEL, 0, 0);
        if (m_cf.Flags & CF_NOSCRIPTSEL)
            EnableWindow(GetDlgItem(m_hwnd, cmb5), FALSE);
        if (!(m_cf.Flags & CF_EFFECTS))
            for (int id : {grp1, chx1, chx2, stc4, cmb4})
                hideItem(id);
        if (!(m_cf.Flags & CF_APPLY))
            hideItem(psh3);
        if (!(m_cf.Flags & CF_SHOWHELP))
            hideItem(pshHelp);

        if (m_cf.Flags & CF_INITTOLOGFONTSTRUCT) {
            const LOGFONTA& lf = *m_cf.lpLogFont;
            if (!(m_cf.Flags & CF_NOFACESEL) && lf.lfFaceName[0]) {
                if (SendMessage(faces, CB_SELECTSTRING, static_cast<WPARAM>(-1),
                                reinterpret_cast<LPARAM>(lf.lfFaceName)) == CB_ERR)
                    SetWindowText(faces, lf.lfFaceName);  // not installed: the name as the caller gave it
            }
            if (!(m_cf.Flags & CF_NOSTYLESEL)) {
                int style = (lf.lfWeight >= FW_BOLD ? 2 : 0) + (lf.lfItalic ? 1 : 0);
                if ((m_cf.Flags & CF_USESTYLE) && m_cf.lpszStyle)
                    for (int i = 0; i < 4; ++i)
                        if (std::strcmp(m_cf.lpszStyle, kStyles[i]) == 0)
                            style = i;
                SendDlgItemMessage(m_hwnd, cmb2, CB_SETCURSEL, static_cast<WPARAM>(style), 0);
            }
            if (!(m_cf.Flags & CF_NOSIZESEL)) {
                int points = m_cf.iPointSize > 0 ? (m_cf.iPointSize + 5) / 10
                             : lf.lfHeight     ? MulDiv(std::abs(static_cast<int>(lf.lfHeight)), 72, m_dpi)
                                               : 0;
                if (points > 0)
                    SetDlgItemInt(m_hwnd, cmb3, static_cast<UINT>(points), FALSE);
                SendDlgItemMessage(m_hwnd, cmb3, CB_SELECTSTRING, static_cast<WPARAM>(-1),
                                   reinterpret_cast<LPARAM>(std::to_string(points).c_str()));
            }
            CheckDlgButton(m_hwnd, chx1, lf.lfStrikeOut ? BST_CHECKED : BST_UNCHECKED);
            CheckDlgButton(m_hwnd, chx2, lf.lfUnderline ? BST_CHECKED : BST_UNCHECKED);
        }
        int color = 0;
        for (size_t i = 0; i < std::size(kColors); ++i)
            if (kColors[i].color == m_cf.rgbColors)
                color = static_cast<int>(i);
        SendDlgItemMessage(m_hwnd, cmb4, CB_SETCURSEL, static_cast<WPARAM>(color), 0);
        return TRUE;
    }

    // The font as the controls show it now.
    LOGFONTA current(COLORREF* color = nullptr, int* points = nullptr) const
    {
        LOGFONTA lf = *m_cf.lpLogFont;
        std::string face = itemText(cmb1);
        std::memset(lf.lfFaceName, 0, LF_FACESIZE);
        std::strncpy(lf.lfFaceName, face.c_str(), LF_FACESIZE - 1);
        LRESULT style = SendDlgItemMessage(m_hwnd, cmb2, CB_GETCURSEL, 0, 0);
        if (style < 0)
            style = 0;
        lf.lfWeight = style >= 2 ? FW_BOLD : FW_NORMAL;
        lf.lfItalic = (style % 2) ? 1 : 0;
        int size = std::atoi(itemText(cmb3).c_str());
        if (points)
            *points = size;
        lf.lfHeight = -MulDiv(size > 0 ? size : 10, m_dpi, 72);
        lf.lfWidth = 0;
        if (m_cf.Flags & CF_EFFECTS) {
            lf.lfStrikeOut = IsDlgButtonChecked(m_hwnd, chx1) == BST_CHECKED;
            lf.lfUnderline = IsDlgButtonChecked(m_hwnd, chx2) == BST_CHECKED;
        }
        lf.lfCharSet = DEFAULT_CHARSET;
        for (const Face& f : m_faces)
            if (f.name == face)
                lf.lfPitchAndFamily = f.pitchAndFamily;
        if (color) {
            LRESULT c = SendDlgItemMessage(m_hwnd, cmb4, CB_GETCURSEL, 0, 0);
            *color = c >= 0 && size_t(c) < std::size(kColors) ? kColors[c].color : 0;
        }
        return lf;
    }

    bool validate()
    {
        std::string face = itemText(cmb1);
        bool known = false;
        for (const Face& f : m_faces)
            known = known || f.name == face;
        char caption[32] = "Font";
        if (face.empty() || ((m_cf.Flags & CF_FORCEFONTEXIST) && !known)) {
            MessageBox(m_hwnd, "There is no font with that name.\nChoose a font from the list of fonts.", caption,
                       MB_OK | MB_ICONEXCLAMATION);
            return false;
        }
        int points = 0;
        current(nullptr, &points);
        int min = (m_cf.Flags & CF_LIMITSIZE) ? m_cf.nSizeMin : 1;
        int max = (m_cf.Flags & CF_LIMITSIZE) ? m_cf.nSizeMax : 1638;
        if (points < min || points > max) {
            MessageBox(m_hwnd,
                       ("Size must be between " + std::to_string(min) + " and " + std::to_string(max) + " points.").c_str(),
                       caption, MB_OK | MB_ICONEXCLAMATION);
            return false;
        }
        return true;
    }

    void finish()
    {
        *m_cf.lpLogFont = m_chosen;
        m_cf.iPointSize = m_points * 10;
        if (m_cf.Flags & CF_EFFECTS)
            m_cf.rgbColors = m_color;
        m_cf.nFontType = static_cast<WORD>(SCREEN_FONTTYPE | (m_chosen.lfWeight >= FW_BOLD ? BOLD_FONTTYPE : REGULAR_FONTTYPE) |
                                           (m_chosen.lfItalic ? ITALIC_FONTTYPE : 0));
        if ((m_cf.Flags & CF_USESTYLE) && m_cf.lpszStyle)
            std::strcpy(m_cf.lpszStyle, kStyles[(m_chosen.lfWeight >= FW_BOLD ? 2 : 0) + (m_chosen.lfItalic ? 1 : 0)]);
    }

    void paintSample(const DRAWITEMSTRUCT& di)
    {
        COLORREF color = 0;
        LOGFONTA lf = current(&color);
        HFONT font = CreateFontIndirect(&lf);
        FillRect(di.hDC, &di.rcItem, GetSysColorBrush(COLOR_3DFACE));
        HGDIOBJ old = SelectObject(di.hDC, font);
        SetBkMode(di.hDC, TRANSPARENT);
        SetTextColor(di.hDC, (m_cf.Flags & CF_EFFECTS) ? color : GetSysColor(COLOR_WINDOWTEXT));
        RECT r = di.rcItem;
        DrawText(di.hDC, "AaBbYyZz", -1, &r, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
        SelectObject(di.hDC, old);
        DeleteObject(font);
    }

    void paintColor(const DRAWITEMSTRUCT& di)
    {
        if (di.itemID >= std::size(kColors))
            return;
        const bool selected = (di.itemState & ODS_SELECTED) != 0;
        FillRect(di.hDC, &di.rcItem, GetSysColorBrush(selected ? COLOR_HIGHLIGHT : COLOR_WINDOW));
        RECT swatch{di.rcItem.left + 2, di.rcItem.top + 2, di.rcItem.left + 24, di.rcItem.bottom - 2};
        HBRUSH b = CreateSolidBrush(kColors[di.itemID].color);
        FillRect(di.hDC, &swatch, b);
        DeleteObject(b);
        FrameRect(di.hDC, &swatch, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
        RECT text{swatch.right + 4, di.rcItem.top, di.rcItem.right, di.rcItem.bottom};
        SetBkMode(di.hDC, TRANSPARENT);
        SetTextColor(di.hDC, GetSysColor(selected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
        DrawText(di.hDC, kColors[di.itemID].name, -1, &text, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
        if (di.itemState & ODS_FOCUS)
            DrawFocusRect(di.hDC, &di.rcItem);
    }

    INT_PTR message(UINT msg, WPARAM wParam, LPARAM lParam) override
    {
        switch (msg) {
        case WM_CHOOSEFONT_GETLOGFONT:
            *reinterpret_cast<LOGFONTA*>(lParam) = current();
            return TRUE;
        case WM_MEASUREITEM:
            reinterpret_cast<MEASUREITEMSTRUCT*>(lParam)->itemHeight = 16;
            return TRUE;
        case WM_DRAWITEM: {
            auto& di = *reinterpret_cast<DRAWITEMSTRUCT*>(lParam);
            if (di.CtlID == stc5)
                paintSample(di);
            else if (di.CtlID == cmb4)
                paintColor(di);
            return TRUE;
        }
        case WM_COMMAND: {
            int id = LOWORD(wParam), code = HIWORD(wParam);
            switch (id) {
            case cmb1:
            case cmb2:
            case cmb3:
            case cmb4:
                if (code == CBN_SELCHANGE || code == CBN_EDITCHANGE)
                    InvalidateRect(GetDlgItem(m_hwnd, stc5), nullptr, FALSE);
                return TRUE;
            case chx1:
            case chx2:
                InvalidateRect(GetDlgItem(m_hwnd, stc5), nullptr, FALSE);
                return TRUE;
            case IDOK:
                if (validate()) {
                    m_chosen = current(&m_color, &m_points);
                    EndDialog(m_hwnd, IDOK);
                }
                return TRUE;
            default:
                return FALSE;
            }
        }
        default:
            return FALSE;
        }
    }

    CHOOSEFONTA& m_cf;
    std::vector<Face> m_faces;
    int m_dpi = 96;
    LOGFONTA m_chosen{};
    COLORREF m_color = 0;
    int m_points = 0;
};

} // namespace

} // namespace dialogs

BOOL ChooseFont(LPCHOOSEFONTA lpcf)
{
    return dialogs::RunCommonDialog<dialogs::FontDialog>(lpcf);
}
