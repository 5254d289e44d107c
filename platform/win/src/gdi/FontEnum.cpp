// Font enumeration over the installed families, plus the face names the
// substitution table answers to; and private fonts added from files.
#include "gdi/DeviceContext.h"
#include "gdi/Font.h"

#include "base/Kernel.h"
#include "base/Path.h"

#include <QFontDatabase>

#include <cstring>
#include <map>

using namespace gdi;

namespace {

struct Face {
    QString name;     // as reported
    QString family;   // the installed family behind it
    bool symbol = false;
};

std::vector<Face> AllFaces()
{
    std::vector<Face> faces;
    for (const QString& family : QFontDatabase::families()) {
        if (family.startsWith(QLatin1Char('.')) || QFontDatabase::isPrivateFamily(family))
            continue;
        faces.push_back({family, family, false});
    }
    for (const QString& name : SubstitutedFaceNames()) {
        bool symbol = false;
        const QString family = SubstituteFace(name.toUtf8().constData(), 0, &symbol);
        faces.push_back({name, family, symbol});
    }
    return faces;
}

void Copy(BYTE* dst, size_t size, const QString& text)
{
    const QByteArray utf8 = text.toUtf8();
    const size_t n = std::min(size - 1, size_t(utf8.size()));
    std::memcpy(dst, utf8.constData(), n);
    dst[n] = 0;
}

// One enumeration record: the face in one style.
int Report(const Face& face, const QString& style, FONTENUMPROCA proc, LPARAM lParam)
{
    ENUMLOGFONTEXA elf{};
    LOGFONTA& lf = elf.elfLogFont;
    const bool bold = style.contains(QLatin1String("Bold"), Qt::CaseInsensitive);
    const bool italic = style.contains(QLatin1String("Italic"), Qt::CaseInsensitive) ||
                        style.contains(QLatin1String("Oblique"), Qt::CaseInsensitive);
    lf.lfHeight = 16;
    lf.lfWeight = bold ? FW_BOLD : FW_NORMAL;
    lf.lfItalic = italic;
    lf.lfCharSet = face.symbol ? SYMBOL_CHARSET : ANSI_CHARSET;
    lf.lfOutPrecision = OUT_STROKE_PRECIS;
    lf.lfClipPrecision = CLIP_STROKE_PRECIS;
    lf.lfQuality = DRAFT_QUALITY;
    Copy(reinterpret_cast<BYTE*>(lf.lfFaceName), LF_FACESIZE, face.name);
    Font font(lf);
    const Font::Realized& r = font.realize(16, 0, false);
    lf.lfPitchAndFamily = BYTE(((r.tm.tmPitchAndFamily & TMPF_FIXED_PITCH) ? VARIABLE_PITCH : FIXED_PITCH) |
                               (r.tm.tmPitchAndFamily & 0xF0));
    lf.lfHeight = r.tm.tmHeight;
    lf.lfWidth = r.tm.tmAveCharWidth;
    Copy(elf.elfFullName, LF_FULLFACESIZE, style.compare(QLatin1String("Regular"), Qt::CaseInsensitive) == 0
                                               ? face.name
                                               : face.name + QLatin1Char(' ') + style);
    Copy(elf.elfStyle, LF_FACESIZE, style);
    Copy(elf.elfScript, LF_FACESIZE, face.symbol ? QStringLiteral("Symbol") : QStringLiteral("Western"));

    NEWTEXTMETRICEXA ntm{};
    std::memcpy(&ntm.ntmTm, &r.tm, sizeof(TEXTMETRICA));
    ntm.ntmTm.ntmFlags = (bold ? NTM_BOLD : 0) | (italic ? NTM_ITALIC : 0) | (!bold && !italic ? NTM_REGULAR : 0);
    ntm.ntmTm.ntmSizeEM = 2048;
    ntm.ntmTm.ntmCellHeight = UINT(r.tm.tmHeight);
    ntm.ntmTm.ntmAvgWidth = UINT(r.tm.tmAveCharWidth);
    ntm.ntmFontSig.fsCsb[0] = face.symbol ? 0x80000000u : 0x00000001u;
    return proc(&elf.elfLogFont, reinterpret_cast<const TEXTMETRICA*>(&ntm), TRUETYPE_FONTTYPE, lParam);
}

QStringList StylesOf(const Face& face)
{
    if (face.symbol)
        return {QStringLiteral("Regular")};
    QStringList styles = QFontDatabase::styles(face.family);
    if (styles.isEmpty())
        styles << QStringLiteral("Regular");
    return styles;
}

// lfFaceName empty: one record per face; a name: one per style of that face.
int Enumerate(const char* faceName, BYTE charset, FONTENUMPROCA proc, LPARAM lParam)
{
    EnsureGuiApplication();
    if (!proc)
        return 0;
    const QString wanted = QString::fromUtf8(faceName ? faceName : "").trimmed();
    int result = 1;
    for (const Face& face : AllFaces()) {
        if (charset != DEFAULT_CHARSET && (charset == SYMBOL_CHARSET) != face.symbol)
            continue;
        if (wanted.isEmpty()) {
            const QStringList styles = StylesOf(face);
            result = Report(face, styles.contains(QLatin1String("Regular")) ? QStringLiteral("Regular") : styles.first(),
                            proc, lParam);
            if (!result)
                return 0;
            continue;
        }
        if (face.name.compare(wanted, Qt::CaseInsensitive) != 0)
            continue;
        for (const QString& style : StylesOf(face)) {
            result = Report(face, style, proc, lParam);
            if (!result)
                return 0;
        }
        return result;
    }
    return result;
}

std::map<std::string, int>& PrivateFonts()
{
    static std::map<std::string, int> fonts;
    return fonts;
}

} // namespace

namespace {

// The records in the logical units of a DC whose resolution is not the
// screen's (a printer's): the sizes scaled from 96 dots per inch.
struct Scaled {
    FONTENUMPROCA proc;
    LPARAM lParam;
    int dpi;
};

int CALLBACK ScaledReport(const LOGFONTA* lf, const TEXTMETRICA* tm, DWORD type, LPARAM lParam)
{
    const auto* s = reinterpret_cast<const Scaled*>(lParam);
    ENUMLOGFONTEXA elf = *reinterpret_cast<const ENUMLOGFONTEXA*>(lf);
    NEWTEXTMETRICEXA ntm = *reinterpret_cast<const NEWTEXTMETRICEXA*>(tm);
    auto scale = [&](LONG v) { return static_cast<LONG>(MulDiv(v, s->dpi, 96)); };
    elf.elfLogFont.lfHeight = scale(elf.elfLogFont.lfHeight);
    elf.elfLogFont.lfWidth = scale(elf.elfLogFont.lfWidth);
    TEXTMETRICA& t = *reinterpret_cast<TEXTMETRICA*>(&ntm.ntmTm);
    t.tmHeight = scale(t.tmHeight);
    t.tmAscent = scale(t.tmAscent);
    t.tmDescent = scale(t.tmDescent);
    t.tmInternalLeading = scale(t.tmInternalLeading);
    t.tmExternalLeading = scale(t.tmExternalLeading);
    t.tmAveCharWidth = scale(t.tmAveCharWidth);
    t.tmMaxCharWidth = scale(t.tmMaxCharWidth);
    t.tmDigitizedAspectX = s->dpi;
    t.tmDigitizedAspectY = s->dpi;
    ntm.ntmTm.ntmCellHeight = static_cast<UINT>(t.tmHeight);
    ntm.ntmTm.ntmAvgWidth = static_cast<UINT>(t.tmAveCharWidth);
    return s->proc(&elf.elfLogFont, reinterpret_cast<const TEXTMETRICA*>(&ntm), type, s->lParam);
}

} // namespace

int EnumFontFamiliesEx(HDC hdc, LPLOGFONTA lpLogfont, FONTENUMPROCA lpProc, LPARAM lParam, DWORD dwFlags)
{
    if (!lpLogfont || !lpProc)
        return 0;
    // The same faces on every DC (a printer prints with the fonts the
    // screen has), measured in the DC's own units.
    const int dpi = hdc ? GetDeviceCaps(hdc, LOGPIXELSY) : 96;
    if (dpi > 0 && dpi != 96) {
        Scaled s{lpProc, lParam, dpi};
        return Enumerate(lpLogfont->lfFaceName, lpLogfont->lfCharSet, ScaledReport, reinterpret_cast<LPARAM>(&s));
    }
    return Enumerate(lpLogfont->lfFaceName, lpLogfont->lfCharSet, lpProc, lParam);
}

int EnumFontFamilies(HDC hdc, LPCSTR lpLogfont, FONTENUMPROCA lpProc, LPARAM lParam)
{
    return Enumerate(lpLogfont, DEFAULT_CHARSET, lpProc, lParam);
}

int EnumFonts(HDC hdc, LPCSTR lpLogfont, FONTENUMPROCA lpProc, LPARAM lParam)
{
    return Enumerate(lpLogfont, DEFAULT_CHARSET, lpProc, lParam);
}

int AddFontResourceEx(LPCSTR name, DWORD fl, PVOID res)
{
    if (!name)
        return 0;
    EnsureGuiApplication();
    const CString path = NativePath(name);
    const int id = QFontDatabase::addApplicationFont(QString::fromUtf8(static_cast<LPCTSTR>(path)));
    if (id < 0) {
        SetLastError(ERROR_FILE_NOT_FOUND);
        return 0;
    }
    PrivateFonts()[name] = id;
    FontFamiliesChanged();
    return int(QFontDatabase::applicationFontFamilies(id).size());
}

int AddFontResource(LPCSTR name) { return AddFontResourceEx(name, 0, nullptr); }

BOOL RemoveFontResourceEx(LPCSTR name, DWORD fl, PVOID pdv)
{
    if (!name)
        return FALSE;
    auto it = PrivateFonts().find(name);
    if (it == PrivateFonts().end())
        return FALSE;
    const bool removed = QFontDatabase::removeApplicationFont(it->second);
    PrivateFonts().erase(it);
    FontFamiliesChanged();
    return removed;
}

BOOL RemoveFontResource(LPCSTR lpFileName) { return RemoveFontResourceEx(lpFileName, 0, nullptr); }
