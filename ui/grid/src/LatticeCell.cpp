#include "grid/LatticeCell.h"

#include "base/Currency.h"
#include "base/Locale.h"
#include "base/OleDateTime.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

std::string LocaleText(LCTYPE type)
{
    char buf[32] = {};
    if (GetLocaleInfo(LOCALE_USER_DEFAULT, type, buf, sizeof buf) <= 0)
        return std::string();
    return buf;
}

void RemoveAll(std::string& s, const std::string& what)
{
    if (what.empty())
        return;
    for (size_t at = s.find(what); at != std::string::npos; at = s.find(what, at))
        s.erase(at, what.size());
}

} // namespace

CLatticeCell::CLatticeCell() { Clear(); }

CLatticeCell::CLatticeCell(const CLatticeCell& other) : CObject() { CopyFrom(&other); }

CLatticeCell& CLatticeCell::operator=(const CLatticeCell& other)
{
    if (this != &other)
        CopyFrom(&other);
    return *this;
}

CLatticeCell::~CLatticeCell() = default;

void CLatticeCell::Clear()
{
    m_text.Empty();
    m_auxText.Empty();
    m_editMask.Empty();
    m_number = 0.0;
    m_valueType = LCV_TEXT;
    m_readOnly = 0;
    m_decimals = 0;
    m_userValue = -1;
    m_typeIndex = -1;
    m_typeStyle = -1;
    m_fore = GetSysColor(COLOR_WINDOWTEXT);
    m_fill = GetSysColor(COLOR_WINDOW);
    m_selFore = GetSysColor(COLOR_HIGHLIGHTTEXT);
    m_selFill = GetSysColor(COLOR_HIGHLIGHT);
    m_align = LCA_LEFT;
    m_border = 0;
    m_pen = nullptr;
    m_font = nullptr;
    m_bitmap = nullptr;
    m_format = nullptr;
    m_style = nullptr;
    m_joinOrigin = 0;
    m_joinCol = -1;
    m_joinRow = -1;
    m_data.clear();
    m_mask = LCP_CLEARED;
}

void CLatticeCell::CopyProperties(const CLatticeCell& o, uint32_t bits)
{
    if (bits & LCP_FORMAT) m_format = o.m_format;
    if (bits & LCP_STYLECELL) m_style = o.m_style;
    if (bits & LCP_TEXT) { m_text = o.m_text; m_number = o.m_number; }
    if (bits & LCP_AUXTEXT) m_auxText = o.m_auxText;
    if (bits & LCP_EDITMASK) m_editMask = o.m_editMask;
    if (bits & LCP_VALUETYPE) m_valueType = o.m_valueType;
    if (bits & LCP_READONLY) m_readOnly = o.m_readOnly;
    if (bits & LCP_USERVALUE) m_userValue = o.m_userValue;
    if (bits & LCP_DECIMALS) m_decimals = o.m_decimals;
    if (bits & LCP_TYPEINDEX) m_typeIndex = o.m_typeIndex;
    if (bits & LCP_TYPESTYLE) m_typeStyle = o.m_typeStyle;
    if (bits & LCP_FORECOLOR) m_fore = o.m_fore;
    if (bits & LCP_FILLCOLOR) m_fill = o.m_fill;
    if (bits & LCP_SELFORECOLOR) m_selFore = o.m_selFore;
    if (bits & LCP_SELFILLCOLOR) m_selFill = o.m_selFill;
    if (bits & LCP_BORDERSTYLE) m_border = o.m_border;
    if (bits & LCP_BORDERPEN) m_pen = o.m_pen;
    if (bits & LCP_FONT) m_font = o.m_font;
    if (bits & LCP_BITMAP) m_bitmap = o.m_bitmap;
    if (bits & LCP_ALIGN) m_align = o.m_align;
    if (bits & LCP_DATA) m_data = o.m_data;
    if (bits & LCP_JOIN) { m_joinOrigin = o.m_joinOrigin; m_joinCol = o.m_joinCol; m_joinRow = o.m_joinRow; }
}

void CLatticeCell::CopyFrom(const CLatticeCell* pOther)
{
    if (!pOther || pOther == this)
        return;
    CopyProperties(*pOther, pOther->m_mask);
    m_mask = pOther->m_mask;
}

void CLatticeCell::MergeFrom(const CLatticeCell* pOther)
{
    if (!pOther || pOther == this)
        return;
    CopyProperties(*pOther, pOther->m_mask);
    m_mask |= pOther->m_mask;
}

int CLatticeCell::AssignText(LPCTSTR text)
{
    m_valueType = LCV_TEXT;
    if (!text || !*text) {
        m_text.Empty();
        m_mask &= ~LCP_TEXT;
        return 0;
    }
    m_text = text;
    m_mask |= LCP_TEXT | LCP_VALUETYPE;
    return 0;
}

int CLatticeCell::SetNumber(double value)
{
    m_text.Empty();
    m_number = value;
    m_valueType = LCV_NUMBER;
    m_mask |= LCP_TEXT | LCP_VALUETYPE;
    return 0;
}

LPCTSTR CLatticeCell::GetDisplayText()
{
    if (!HasProperty(LCP_TEXT))
        return nullptr;
    if (GetValueType() != LCV_NUMBER)
        return m_text;
    char plain[512];
    int decimals = 0;
    if (HasProperty(LCP_DECIMALS)) {
        decimals = m_decimals < 0 ? 0 : (m_decimals > 30 ? 30 : m_decimals);
        std::snprintf(plain, sizeof plain, "%1.*f", decimals, m_number);
    } else {
        std::snprintf(plain, sizeof plain, "%lf", m_number);
        // Trim the zeros "%lf" pads with at both ends.
        std::string s(plain);
        bool negative = !s.empty() && s[0] == '-';
        if (negative)
            s.erase(0, 1);
        if (s.find('.') != std::string::npos) {
            while (!s.empty() && s.back() == '0')
                s.pop_back();
        }
        size_t lead = 0;
        while (lead < s.size() && s[lead] == '0')
            ++lead;
        s.erase(0, lead);
        const size_t dot = s.find('.');
        decimals = dot == std::string::npos ? 0 : static_cast<int>(s.size() - dot - 1);
        if (negative && !s.empty() && s != ".")
            s.insert(0, "-");
        std::snprintf(plain, sizeof plain, "%s", s.c_str());
    }
    std::string out = plain;
    if (!HasProperty(LCP_PLAINNUMBER) && !out.empty() && out != "." && out != "-.") {
        const std::string dec = LocaleText(LOCALE_SDECIMAL);
        const std::string thou = LocaleText(LOCALE_STHOUSAND);
        const std::string lzero = LocaleText(LOCALE_ILZERO);
        const std::string neg = LocaleText(LOCALE_INEGNUMBER);
        NUMBERFMT fmt {};
        fmt.NumDigits = static_cast<UINT>(decimals);
        fmt.LeadingZero = lzero.empty() ? 1 : static_cast<UINT>(std::atoi(lzero.c_str()));
        fmt.Grouping = 3;
        fmt.lpDecimalSep = const_cast<LPTSTR>(dec.empty() ? "." : dec.c_str());
        fmt.lpThousandSep = const_cast<LPTSTR>(thou.c_str());
        fmt.NegativeOrder = neg.empty() ? 1 : static_cast<UINT>(std::atoi(neg.c_str()));
        char formatted[512];
        std::string source = out;
        if (!source.empty() && source[0] == '.')
            source.insert(0, "0");
        if (source.size() > 1 && source[0] == '-' && source[1] == '.')
            source.insert(1, "0");
        if (GetNumberFormat(LOCALE_USER_DEFAULT, 0, source.c_str(), &fmt, formatted, sizeof formatted) > 0) {
            out = formatted;
        } else {
            const size_t dot = out.find('.');
            if (dot != std::string::npos && !dec.empty())
                out.replace(dot, 1, dec);
        }
        if (!dec.empty() && out.size() >= dec.size() && out.compare(out.size() - dec.size(), dec.size(), dec) == 0)
            out.erase(out.size() - dec.size());
    }
    if (!out.empty() && out.back() == '.')
        out.pop_back();
    if (out.empty() || out == "-")
        out = "0";
    m_text = out.c_str();
    return m_text;
}

int CLatticeCell::GetTextLength()
{
    LPCTSTR text = GetDisplayText();
    return text ? static_cast<int>(std::strlen(text)) : 0;
}

double CLatticeCell::ParseNumber(LPCTSTR text)
{
    if (!text)
        return 0.0;
    std::string s(text);
    // Thousands separators and the currency symbol go first: with "." for
    // thousands and "," for decimals, turning the "," into "." before would
    // leave nothing to tell the two apart.
    RemoveAll(s, LocaleText(LOCALE_STHOUSAND));
    RemoveAll(s, LocaleText(LOCALE_SCURRENCY));
    const std::string dec = LocaleText(LOCALE_SDECIMAL);
    if (!dec.empty() && dec != ".") {
        for (size_t at = s.find(dec); at != std::string::npos; at = s.find(dec, at + 1))
            s.replace(at, dec.size(), ".");
    }
    return std::strtod(s.c_str(), nullptr);
}

double CLatticeCell::GetNumericValue()
{
    const int type = GetValueType();
    if (type == LCV_NUMBER || type == LCV_DATE || type == LCV_CURRENCY)
        return m_number;
    return HasProperty(LCP_TEXT) ? ParseNumber(m_text) : 0.0;
}

int CLatticeCell::ConvertTo(int type)
{
    if (GetValueType() == type || !HasProperty(LCP_TEXT))
        return 0;
    CString shown = GetDisplayText();
    switch (type) {
    case LCV_NUMBER:
        m_number = ParseNumber(shown);
        m_text.Empty();
        break;
    case LCV_DATE: {
        COleDateTime date;
        if (date.ParseDateTime(shown, 0, LANG_USER_DEFAULT))
            m_number = date.m_dt;
        break;
    }
    case LCV_CURRENCY:
        if (GetValueType() == LCV_NUMBER) {
            m_text.Format("%.2f", m_number);
        } else {
            COleCurrency money;
            if (money.ParseCurrency(shown, 0, LANG_USER_DEFAULT))
                m_number = static_cast<double>(static_cast<CURRENCY>(money).int64) / 10000.0;
        }
        break;
    default:
        break;
    }
    m_valueType = static_cast<short>(type);
    m_mask |= LCP_VALUETYPE;
    return 0;
}

int CLatticeCell::SetEditMask(LPCTSTR mask)
{
    m_editMask = mask ? mask : "";
    m_mask |= LCP_EDITMASK;
    return 0;
}

int CLatticeCell::SetAuxText(LPCTSTR text)
{
    m_auxText = text ? text : "";
    m_mask |= LCP_AUXTEXT;
    return 0;
}

int CLatticeCell::CopyAuxText(CString& out) const
{
    if (!HasProperty(LCP_AUXTEXT))
        return 1;
    out = m_auxText;
    return 0;
}

COLORREF CLatticeCell::GetForeColor() const { return HasProperty(LCP_FORECOLOR) ? m_fore : GetSysColor(COLOR_WINDOWTEXT); }
COLORREF CLatticeCell::GetFillColor() const { return HasProperty(LCP_FILLCOLOR) ? m_fill : GetSysColor(COLOR_WINDOW); }
COLORREF CLatticeCell::GetSelForeColor() const
{
    return HasProperty(LCP_SELFORECOLOR) ? m_selFore : GetSysColor(COLOR_HIGHLIGHTTEXT);
}
COLORREF CLatticeCell::GetSelFillColor() const
{
    return HasProperty(LCP_SELFILLCOLOR) ? m_selFill : GetSysColor(COLOR_HIGHLIGHT);
}

int CLatticeCell::SetJoin(int origin, int colOffset, int rowOffset)
{
    m_joinOrigin = origin;
    m_joinCol = colOffset;
    m_joinRow = rowOffset;
    m_mask |= LCP_JOIN;
    return 0;
}

int CLatticeCell::GetJoin(int* origin, int* colOffset, int* rowOffset) const
{
    if (!HasProperty(LCP_JOIN))
        return 1;
    if (origin) *origin = m_joinOrigin;
    if (colOffset) *colOffset = m_joinCol;
    if (rowOffset) *rowOffset = m_joinRow;
    return 0;
}

int CLatticeCell::SetData(const void* data, size_t size)
{
    const auto* bytes = static_cast<const unsigned char*>(data);
    m_data.assign(bytes, bytes + size);
    m_mask |= LCP_DATA;
    return 0;
}

int CLatticeCell::FreeData()
{
    m_data.clear();
    m_data.shrink_to_fit();
    m_mask &= ~LCP_DATA;
    return 0;
}
