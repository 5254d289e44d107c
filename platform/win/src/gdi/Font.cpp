#include "gdi/Font.h"

#include "gdi/DeviceContext.h"

#include <QFontDatabase>
#include <QFontInfo>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace gdi {

namespace {

struct Substitute {
    const char* face;
    const char* family; // null: the symbol glyphs
};

// The faces the program asks for, and what stands in for them here.
const Substitute kSubstitutes[] = {
    {"MS Sans Serif", "Liberation Sans"},
    {"MS Shell Dlg", "Liberation Sans"},
    {"MS Shell Dlg 2", "Liberation Sans"},
    {"Microsoft Sans Serif", "Liberation Sans"},
    {"Tahoma", "Liberation Sans"},
    {"Arial", "Liberation Sans"},
    {"Verdana", "Liberation Sans"},
    {"Segoe UI", "Liberation Sans"},
    {"Helvetica", "Liberation Sans"},
    {"System", "Liberation Sans"},
    {"Small Fonts", "Liberation Sans"},
    {"Times New Roman", "Liberation Serif"},
    {"Times", "Liberation Serif"},
    {"MS Serif", "Liberation Serif"},
    {"Courier", "Liberation Mono"},
    {"Courier New", "Liberation Mono"},
    {"Lucida Console", "Liberation Mono"},
    {"Fixedsys", "Liberation Mono"},
    {"Terminal", "Liberation Mono"},
    {"Consolas", "Liberation Mono"},
    {"Marlett", nullptr},
};

QStringList& FamilyCache()
{
    static QStringList families;
    return families;
}

const QStringList& Families()
{
    QStringList& families = FamilyCache();
    if (families.isEmpty())
        families = QFontDatabase::families();
    return families;
}

QString Installed(const QString& preferred, const char* fallback)
{
    const QStringList& families = Families();
    if (families.contains(preferred, Qt::CaseInsensitive))
        return preferred;
    return QString::fromLatin1(fallback);
}

QString SansFamily() { return Installed(QStringLiteral("Liberation Sans"), "DejaVu Sans"); }
QString SerifFamily() { return Installed(QStringLiteral("Liberation Serif"), "DejaVu Serif"); }
QString MonoFamily() { return Installed(QStringLiteral("Liberation Mono"), "DejaVu Sans Mono"); }

QString ByFamilyBits(BYTE pitchAndFamily)
{
    if ((pitchAndFamily & 0x03) == FIXED_PITCH || (pitchAndFamily & 0xF0) == FF_MODERN)
        return MonoFamily();
    if ((pitchAndFamily & 0xF0) == FF_ROMAN)
        return SerifFamily();
    return SansFamily();
}

BYTE FamilyBits(const QString& family, bool fixed)
{
    if (fixed || family.contains(QLatin1String("Mono"), Qt::CaseInsensitive))
        return FF_MODERN;
    if (family.contains(QLatin1String("Serif"), Qt::CaseInsensitive) &&
        !family.contains(QLatin1String("Sans"), Qt::CaseInsensitive))
        return FF_ROMAN;
    return FF_SWISS;
}

} // namespace

QString SubstituteFace(const char* faceName, BYTE pitchAndFamily, bool* symbol)
{
    *symbol = false;
    const QString face = QString::fromUtf8(faceName ? faceName : "").trimmed();
    if (face.isEmpty())
        return ByFamilyBits(pitchAndFamily);
    for (const Substitute& s : kSubstitutes) {
        if (face.compare(QLatin1String(s.face), Qt::CaseInsensitive) != 0)
            continue;
        if (!s.family) {
            *symbol = true;
            return SansFamily();
        }
        const QString family = QString::fromLatin1(s.family);
        if (family.startsWith(QLatin1String("Liberation Mono")))
            return MonoFamily();
        if (family.startsWith(QLatin1String("Liberation Serif")))
            return SerifFamily();
        return SansFamily();
    }
    for (const QString& f : Families())
        if (f.compare(face, Qt::CaseInsensitive) == 0)
            return f;
    return ByFamilyBits(pitchAndFamily);
}

void FontFamiliesChanged() { FamilyCache().clear(); }

const std::vector<QString>& SubstitutedFaceNames()
{
    static const std::vector<QString> names = [] {
        std::vector<QString> v;
        for (const Substitute& s : kSubstitutes)
            v.push_back(QString::fromLatin1(s.face));
        return v;
    }();
    return names;
}

Font::Font(const LOGFONTA& lf) : GdiObject(OBJ_FONT), logFont(lf)
{
    logFont.lfFaceName[LF_FACESIZE - 1] = 0;
}

int Font::Realized::advance(char32_t ch) const
{
    if (ch < 0x800) {
        if (m_low.empty())
            m_low.assign(0x800, -1);
        int& a = m_low[ch];
        if (a < 0)
            a = metrics->horizontalAdvance(QChar(char16_t(ch)));
        return a;
    }
    auto it = m_high.find(ch);
    if (it != m_high.end())
        return it->second;
    const int a = ch < 0x10000 ? metrics->horizontalAdvance(QChar(char16_t(ch)))
                               : metrics->horizontalAdvance(QString::fromUcs4(&ch, 1));
    m_high.emplace(ch, a);
    return a;
}

const Font::Realized::GlyphMask& Font::Realized::glyphMask(quint32 glyph) const
{
    auto it = m_masks.find(glyph);
    if (it != m_masks.end())
        return it->second;
    GlyphMask mask;
    mask.alpha = raw.alphaMapForGlyph(glyph, QRawFont::PixelAntialiasing);
    if (mask.alpha.format() != QImage::Format_Alpha8 && mask.alpha.format() != QImage::Format_Indexed8 &&
        mask.alpha.format() != QImage::Format_Grayscale8)
        mask.alpha = mask.alpha.convertToFormat(QImage::Format_Alpha8);
    const QRectF box = raw.boundingRect(glyph);
    mask.left = int(std::floor(box.left() + 0.5));
    mask.top = int(std::floor(box.top() + 0.5));
    return m_masks.emplace(glyph, std::move(mask)).first->second;
}

const Font::Realized& Font::realize(int deviceHeight, int deviceWidth, bool monochrome)
{
    const auto key = std::make_tuple(deviceHeight, deviceWidth, monochrome);
    auto it = m_realized.find(key);
    if (it != m_realized.end())
        return *it->second;

    EnsureGuiApplication();
    auto r = std::make_unique<Realized>();
    const LOGFONTA& lf = logFont;
    bool symbol = false;
    const QString family = SubstituteFace(lf.lfFaceName, lf.lfPitchAndFamily, &symbol);
    const LONG weight = lf.lfWeight > 0 ? std::clamp<LONG>(lf.lfWeight, 1, 1000) : FW_NORMAL;

    QFont f(family);
    f.setKerning(false); // GDI adds advances: no pair kerning
    f.setHintingPreference(QFont::PreferFullHinting);
    QFont::StyleStrategy strategy = QFont::StyleStrategy(QFont::PreferMatch | QFont::NoSubpixelAntialias);
    if (monochrome || lf.lfQuality == NONANTIALIASED_QUALITY)
        strategy = QFont::StyleStrategy(strategy | QFont::NoAntialias);
    f.setStyleStrategy(strategy);
    f.setWeight(QFont::Weight(weight));
    f.setItalic(lf.lfItalic != 0);
    f.setUnderline(lf.lfUnderline != 0);
    f.setStrikeOut(lf.lfStrikeOut != 0);

    int em;
    if (symbol) {
        em = deviceHeight < 0 ? -deviceHeight : deviceHeight > 0 ? deviceHeight : 16;
    } else if (deviceHeight < 0) {
        em = -deviceHeight;
    } else {
        // A cell height: find the size whose ascent + descent is that height.
        const int cell = deviceHeight > 0 ? deviceHeight : 16;
        QFont probe(f);
        probe.setPixelSize(1000);
        const QFontMetricsF pm(probe);
        const double ratio = 1000.0 / std::max(1.0, pm.ascent() + pm.descent());
        em = std::max(1, int(std::lround(cell * ratio)));
        for (int attempt = 0; attempt < 4; ++attempt) {
            QFont trial(f);
            trial.setPixelSize(em);
            const QFontMetrics tm(trial);
            const int height = tm.ascent() + tm.descent();
            if (height == cell)
                break;
            const int next = em + (height < cell ? 1 : -1);
            if (next < 1)
                break;
            em = next;
        }
    }
    em = std::clamp(em, 1, 4000);
    f.setPixelSize(em);
    if (!symbol && deviceWidth > 0) {
        const QFontMetrics natural(f);
        const int average = std::max(1, natural.averageCharWidth());
        f.setStretch(std::clamp(int(std::lround(100.0 * deviceWidth / average)), 1, 4000));
    }
    r->qfont = f;
    r->metrics = std::make_unique<QFontMetrics>(f);
    if (!symbol)
        r->raw = QRawFont::fromFont(f);
    r->symbol = symbol;
    r->em = em;

    TEXTMETRICA& tm = r->tm;
    if (symbol) {
        tm.tmHeight = em;
        tm.tmAscent = em;
        tm.tmDescent = 0;
        tm.tmInternalLeading = 0;
        tm.tmExternalLeading = 0;
        tm.tmAveCharWidth = em;
        tm.tmMaxCharWidth = em;
        tm.tmCharSet = SYMBOL_CHARSET;
        tm.tmPitchAndFamily = TMPF_VECTOR | TMPF_TRUETYPE | FF_DECORATIVE;
        r->face = QStringLiteral("Marlett");
    } else {
        const QFontMetrics& fm = *r->metrics;
        tm.tmAscent = fm.ascent();
        tm.tmDescent = fm.descent();
        tm.tmHeight = tm.tmAscent + tm.tmDescent;
        tm.tmInternalLeading = std::max<LONG>(0, tm.tmHeight - em);
        tm.tmExternalLeading = std::max(0, fm.leading());
        tm.tmAveCharWidth = std::max(1, fm.averageCharWidth());
        tm.tmMaxCharWidth = std::max(int(tm.tmAveCharWidth), fm.maxWidth());
        tm.tmCharSet = lf.lfCharSet == DEFAULT_CHARSET ? ANSI_CHARSET : lf.lfCharSet;
        const bool fixed = QFontInfo(f).fixedPitch();
        // The low bit set means a variable-pitch font.
        tm.tmPitchAndFamily = BYTE(TMPF_VECTOR | TMPF_TRUETYPE | (fixed ? 0 : TMPF_FIXED_PITCH) | FamilyBits(family, fixed));
        const QString asked = QString::fromUtf8(lf.lfFaceName).trimmed();
        r->face = asked.isEmpty() ? family : asked;
        if (!asked.isEmpty()) {
            bool known = false;
            for (const QString& name : SubstitutedFaceNames())
                known = known || name.compare(asked, Qt::CaseInsensitive) == 0;
            if (!known && family.compare(asked, Qt::CaseInsensitive) != 0)
                r->face = family; // an unknown face: the font that stands in
        }
    }
    tm.tmWeight = weight;
    tm.tmOverhang = 0;
    tm.tmDigitizedAspectX = 96;
    tm.tmDigitizedAspectY = 96;
    tm.tmFirstChar = 0x20;
    tm.tmLastChar = 0xFF;
    tm.tmDefaultChar = 0x1F;
    tm.tmBreakChar = 0x20;
    tm.tmItalic = lf.lfItalic ? 0xFF : 0;
    tm.tmUnderlined = lf.lfUnderline ? 0xFF : 0;
    tm.tmStruckOut = lf.lfStrikeOut ? 0xFF : 0;

    const Realized& result = *r;
    m_realized.emplace(key, std::move(r));
    return result;
}

} // namespace gdi

using namespace gdi;

HFONT CreateFontIndirect(const LOGFONTA* lplf)
{
    if (!lplf) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    return static_cast<HFONT>(AddObject(std::make_shared<Font>(*lplf)));
}

HFONT CreateFont(int cHeight, int cWidth, int cEscapement, int cOrientation, int cWeight, DWORD bItalic,
                 DWORD bUnderline, DWORD bStrikeOut, DWORD iCharSet, DWORD iOutPrecision, DWORD iClipPrecision,
                 DWORD iQuality, DWORD iPitchAndFamily, LPCSTR pszFaceName)
{
    LOGFONTA lf{};
    lf.lfHeight = cHeight;
    lf.lfWidth = cWidth;
    lf.lfEscapement = cEscapement;
    lf.lfOrientation = cOrientation;
    lf.lfWeight = cWeight;
    lf.lfItalic = BYTE(bItalic != 0);
    lf.lfUnderline = BYTE(bUnderline != 0);
    lf.lfStrikeOut = BYTE(bStrikeOut != 0);
    lf.lfCharSet = BYTE(iCharSet);
    lf.lfOutPrecision = BYTE(iOutPrecision);
    lf.lfClipPrecision = BYTE(iClipPrecision);
    lf.lfQuality = BYTE(iQuality);
    lf.lfPitchAndFamily = BYTE(iPitchAndFamily);
    if (pszFaceName)
        std::strncpy(lf.lfFaceName, pszFaceName, LF_FACESIZE - 1);
    return CreateFontIndirect(&lf);
}
