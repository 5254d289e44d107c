// Fonts and text: metrics from LOGFONT heights, face substitution, extents
// in UTF-8 bytes, alignment, backgrounds, DrawText's flags and the symbol
// font.
#include "Canvas.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

HFONT Font(const char* face, int height, int weight = FW_NORMAL, int escapement = 0, BYTE pitchAndFamily = 0)
{
    return CreateFont(height, 0, escapement, escapement, weight, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                      CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, pitchAndFamily, face);
}

// A canvas with a font selected; the font goes with the canvas.
struct TextCanvas : Canvas {
    HFONT font;
    HGDIOBJ oldFont;
    TextCanvas(int w, int h, HFONT f) : Canvas(w, h), font(f) { oldFont = SelectObject(dc, font); }
    ~TextCanvas()
    {
        SelectObject(dc, oldFont);
        DeleteObject(font);
    }
    // The box of the pixels that are not white.
    RECT inked() const
    {
        RECT r{width, height, -1, -1};
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                if (GetPixel(dc, x, y) != RGB(255, 255, 255)) {
                    r.left = std::min<LONG>(r.left, x);
                    r.top = std::min<LONG>(r.top, y);
                    r.right = std::max<LONG>(r.right, x + 1);
                    r.bottom = std::max<LONG>(r.bottom, y + 1);
                }
        return r;
    }
    SIZE extent(const char* text) const
    {
        SIZE s{};
        GetTextExtentPoint32(dc, text, int(std::strlen(text)), &s);
        return s;
    }
};

} // namespace

TEST(Text, MetricsGrowWithTheFontHeight)
{
    Canvas c(1, 1);
    TEXTMETRIC previous{};
    for (int height : {8, 11, 13, 16, 24, 32, 48}) {
        HFONT f = Font("MS Sans Serif", -height);
        HGDIOBJ old = SelectObject(c.dc, f);
        TEXTMETRIC tm{};
        ASSERT_TRUE(GetTextMetrics(c.dc, &tm));
        // A negative height is the character height: the cell less its leading.
        EXPECT_EQ(tm.tmHeight - tm.tmInternalLeading, height);
        EXPECT_EQ(tm.tmHeight, tm.tmAscent + tm.tmDescent);
        EXPECT_GT(tm.tmHeight, previous.tmHeight);
        EXPECT_GT(tm.tmAscent, previous.tmAscent);
        EXPECT_GE(tm.tmAveCharWidth, previous.tmAveCharWidth);
        EXPECT_GE(tm.tmMaxCharWidth, tm.tmAveCharWidth);
        EXPECT_EQ(tm.tmWeight, FW_NORMAL);
        previous = tm;
        SelectObject(c.dc, old);
        DeleteObject(f);
    }
    // A positive height is the cell height.
    for (int height : {10, 16, 20, 33}) {
        HFONT f = Font("Arial", height);
        HGDIOBJ old = SelectObject(c.dc, f);
        TEXTMETRIC tm{};
        GetTextMetrics(c.dc, &tm);
        EXPECT_EQ(tm.tmHeight, height);
        SelectObject(c.dc, old);
        DeleteObject(f);
    }
}

TEST(Text, FacesAreSubstitutedAndDescribed)
{
    struct Case {
        const char* asked;
        const char* reported;
        bool fixed;
    } cases[] = {
        {"Tahoma", "Tahoma", false},
        {"MS Shell Dlg", "MS Shell Dlg", false},
        {"Courier New", "Courier New", true},
        {"Times New Roman", "Times New Roman", false},
    };
    for (const Case& k : cases) {
        TextCanvas c(1, 1, Font(k.asked, -13));
        char face[LF_FACESIZE] = {};
        EXPECT_GT(GetTextFace(c.dc, sizeof face, face), 0);
        EXPECT_STREQ(face, k.reported);
        TEXTMETRIC tm{};
        GetTextMetrics(c.dc, &tm);
        // The low bit means variable pitch.
        EXPECT_EQ((tm.tmPitchAndFamily & TMPF_FIXED_PITCH) == 0, k.fixed) << k.asked;
        INT i = 0, w = 0;
        GetCharWidth32(c.dc, 'i', 'i', &i);
        GetCharWidth32(c.dc, 'W', 'W', &w);
        EXPECT_EQ(i == w, k.fixed) << k.asked;
    }
    // An unknown face goes by its family bits.
    TextCanvas serif(1, 1, Font("No Such Face", -13, FW_NORMAL, 0, FF_ROMAN));
    char face[LF_FACESIZE] = {};
    GetTextFace(serif.dc, sizeof face, face);
    EXPECT_NE(std::string(face).find("Serif"), std::string::npos) << face;
    TEXTMETRIC tm{};
    GetTextMetrics(serif.dc, &tm);
    EXPECT_EQ(tm.tmPitchAndFamily & 0xF0, FF_ROMAN);
}

TEST(Text, LogFontFieldsReachTheMetrics)
{
    LOGFONT lf{};
    lf.lfHeight = -16;
    lf.lfWeight = FW_BOLD;
    lf.lfItalic = TRUE;
    lf.lfUnderline = TRUE;
    lf.lfStrikeOut = TRUE;
    std::strcpy(lf.lfFaceName, "Arial");
    TextCanvas c(1, 1, CreateFontIndirect(&lf));
    TEXTMETRIC tm{};
    GetTextMetrics(c.dc, &tm);
    EXPECT_EQ(tm.tmWeight, FW_BOLD);
    EXPECT_NE(tm.tmItalic, 0);
    EXPECT_NE(tm.tmUnderlined, 0);
    EXPECT_NE(tm.tmStruckOut, 0);
    LOGFONT back{};
    EXPECT_EQ(GetObject(c.font, sizeof back, &back), int(sizeof back));
    EXPECT_EQ(back.lfWeight, FW_BOLD);
    EXPECT_STREQ(back.lfFaceName, "Arial");
    // A width narrows the characters.
    lf.lfWidth = 4;
    lf.lfWeight = FW_NORMAL;
    HFONT narrow = CreateFontIndirect(&lf);
    SelectObject(c.dc, narrow);
    TEXTMETRIC tn{};
    GetTextMetrics(c.dc, &tn);
    EXPECT_LT(tn.tmAveCharWidth, tm.tmAveCharWidth);
    SelectObject(c.dc, c.font);
    DeleteObject(narrow);
}

TEST(Text, ExtentsCountUtf8Bytes)
{
    TextCanvas c(1, 1, Font("Arial", -14));
    const char* text = "h\xC3\xA9llo"; // "héllo": é is two bytes
    SIZE whole{};
    ASSERT_TRUE(GetTextExtentPoint32(c.dc, text, 6, &whole));
    INT dx[6] = {};
    INT fit = 0;
    SIZE size{};
    ASSERT_TRUE(GetTextExtentExPoint(c.dc, text, 6, whole.cx, &fit, dx, &size));
    EXPECT_EQ(fit, 6);
    EXPECT_EQ(size.cx, whole.cx);
    EXPECT_EQ(dx[5], whole.cx);
    EXPECT_EQ(dx[1], dx[2]); // both bytes of é end at the same place
    // A limit inside é fits only "h".
    ASSERT_TRUE(GetTextExtentExPoint(c.dc, text, 6, dx[2] - 1, &fit, nullptr, nullptr));
    EXPECT_EQ(fit, 1);
    // Character extra widens every character.
    SetTextCharacterExtra(c.dc, 3);
    SIZE wider{};
    GetTextExtentPoint32(c.dc, text, 6, &wider);
    EXPECT_EQ(wider.cx, whole.cx + 5 * 3);
    // ABC widths add up to the advance.
    SetTextCharacterExtra(c.dc, 0);
    ABC abc{};
    INT w = 0;
    GetCharABCWidths(c.dc, 'W', 'W', &abc);
    GetCharWidth32(c.dc, 'W', 'W', &w);
    EXPECT_EQ(abc.abcA + int(abc.abcB) + abc.abcC, w);
}

TEST(Text, AlignmentPlacesTheText)
{
    TextCanvas c(120, 60, Font("Arial", -20));
    SetBkMode(c.dc, TRANSPARENT);
    const SIZE size = c.extent("Hig");
    TEXTMETRIC tm{};
    GetTextMetrics(c.dc, &tm);
    TextOut(c.dc, 10, 10, "Hig", 3);
    RECT ink = c.inked();
    EXPECT_GE(ink.left, 10);
    EXPECT_LE(ink.right, 10 + size.cx + 2);
    EXPECT_GE(ink.top, 10);
    EXPECT_LE(ink.bottom, 10 + tm.tmHeight);

    c.clear(RGB(255, 255, 255));
    SetTextAlign(c.dc, TA_RIGHT | TA_BASELINE);
    TextOut(c.dc, 100, 40, "Hig", 3);
    ink = c.inked();
    EXPECT_LE(ink.right, 101);
    EXPECT_GE(ink.left, 100 - size.cx - 1);
    EXPECT_LT(ink.top, 40);             // capitals stand on the baseline
    EXPECT_GT(ink.bottom, 40);          // the descender of g hangs below it

    // TA_UPDATECP draws at the current position and moves it along.
    SetTextAlign(c.dc, TA_UPDATECP);
    MoveToEx(c.dc, 5, 5, nullptr);
    TextOut(c.dc, 0, 0, "Hig", 3);
    POINT cp{};
    GetCurrentPositionEx(c.dc, &cp);
    EXPECT_EQ(cp.x, 5 + size.cx);
    EXPECT_EQ(cp.y, 5);
}

TEST(Text, OpaqueBackgroundsAndClippedOutput)
{
    TextCanvas c(80, 40, Font("Arial", -14));
    SetBkColor(c.dc, RGB(0, 0, 255));
    SetBkMode(c.dc, OPAQUE);
    const SIZE size = c.extent("Text");
    TextOut(c.dc, 5, 5, "Text", 4);
    // The whole cell takes the background colour, nothing beyond it.
    EXPECT_EQ(GetPixel(c.dc, 5, 5), RGB(0, 0, 255));
    EXPECT_EQ(GetPixel(c.dc, 5 + size.cx - 1, 5 + size.cy - 1), RGB(0, 0, 255));
    EXPECT_EQ(GetPixel(c.dc, 5 + size.cx, 5), RGB(255, 255, 255));
    EXPECT_EQ(GetPixel(c.dc, 5, 5 + size.cy), RGB(255, 255, 255));

    c.clear(RGB(255, 255, 255));
    SetBkMode(c.dc, TRANSPARENT);
    RECT r{10, 10, 20, 30};
    SetBkColor(c.dc, RGB(0, 255, 0));
    ExtTextOut(c.dc, 5, 10, ETO_OPAQUE | ETO_CLIPPED, &r, "WWWW", 4, nullptr);
    EXPECT_EQ(GetPixel(c.dc, 19, 29), RGB(0, 255, 0)); // ETO_OPAQUE fills the rectangle
    const RECT ink = c.inked();
    EXPECT_EQ(ink.left, 10); // glyphs starting at 5 are clipped to it
    EXPECT_EQ(ink.right, 20);

    // lpDx places every character itself.
    c.clear(RGB(255, 255, 255));
    const INT dx[3] = {20, 20, 20};
    ExtTextOut(c.dc, 0, 0, 0, nullptr, "III", 3, dx);
    const RECT spread = c.inked();
    EXPECT_GE(spread.right - spread.left, 40);
}

TEST(Text, RotatedText)
{
    TextCanvas c(60, 80, Font("Arial", -16, FW_NORMAL, 900)); // upwards
    SetBkMode(c.dc, TRANSPARENT);
    TextOut(c.dc, 30, 70, "Rotated", 7);
    const RECT ink = c.inked();
    EXPECT_GT(ink.bottom - ink.top, 2 * (ink.right - ink.left));
    EXPECT_LE(ink.bottom, 71);
}

TEST(Text, DrawTextMeasures)
{
    TextCanvas c(200, 200, Font("Arial", -13));
    TEXTMETRIC tm{};
    GetTextMetrics(c.dc, &tm);
    const SIZE one = c.extent("Hello world");

    RECT r{10, 10, 10, 10};
    EXPECT_EQ(DrawText(c.dc, "Hello world", -1, &r, DT_CALCRECT | DT_SINGLELINE), tm.tmHeight);
    EXPECT_EQ(r.right - r.left, one.cx);
    EXPECT_EQ(r.bottom - r.top, tm.tmHeight);

    r = RECT{0, 0, 10, 10};
    EXPECT_EQ(DrawText(c.dc, "one\ntwo\r\nthree", -1, &r, DT_CALCRECT), 3 * tm.tmHeight);
    EXPECT_EQ(r.right, c.extent("three").cx);

    // Word wrapping keeps to the width it is given, and shrinks to the widest line.
    const int narrow = c.extent("Hello").cx + 4;
    r = RECT{0, 0, narrow, 0};
    EXPECT_EQ(DrawText(c.dc, "Hello world again", -1, &r, DT_CALCRECT | DT_WORDBREAK), 3 * tm.tmHeight);
    EXPECT_LE(r.right, narrow);
    // A word longer than the line stays whole, unless the text is an edit control's.
    r = RECT{0, 0, 20, 0};
    DrawText(c.dc, "Extraordinary", -1, &r, DT_CALCRECT | DT_WORDBREAK);
    EXPECT_EQ(r.bottom, tm.tmHeight);
    EXPECT_GT(r.right, 20);
    r = RECT{0, 0, 20, 0};
    DrawText(c.dc, "Extraordinary", -1, &r, DT_CALCRECT | DT_WORDBREAK | DT_EDITCONTROL);
    EXPECT_GT(r.bottom, tm.tmHeight);

    // Prefixes: "&File" is as wide as "File"; "&&" shows one ampersand.
    r = RECT{0, 0, 0, 0};
    DrawText(c.dc, "&File", -1, &r, DT_CALCRECT | DT_SINGLELINE);
    EXPECT_EQ(r.right, c.extent("File").cx);
    r = RECT{0, 0, 0, 0};
    DrawText(c.dc, "A&&B", -1, &r, DT_CALCRECT | DT_SINGLELINE);
    EXPECT_EQ(r.right, c.extent("A&B").cx);
    r = RECT{0, 0, 0, 0};
    DrawText(c.dc, "&File", -1, &r, DT_CALCRECT | DT_SINGLELINE | DT_NOPREFIX);
    EXPECT_EQ(r.right, c.extent("&File").cx);

    // Tabs expand to stops of eight average characters.
    r = RECT{0, 0, 0, 0};
    DrawText(c.dc, "a\tb", -1, &r, DT_CALCRECT | DT_SINGLELINE | DT_EXPANDTABS);
    EXPECT_EQ(r.right, 8 * tm.tmAveCharWidth + c.extent("b").cx);
    // DT_TABSTOP takes the tab size from the high byte, where DT_CALCRECT
    // would be: measure what it draws.
    {
        TextCanvas d(200, 20, Font("Arial", -13));
        SetBkMode(d.dc, TRANSPARENT);
        RECT line{0, 0, 200, 20};
        DrawText(d.dc, "\tI", -1, &line, DT_SINGLELINE | DT_EXPANDTABS | DT_TABSTOP | (4 << 8));
        const RECT ink = d.inked();
        EXPECT_GE(ink.left, 4 * tm.tmAveCharWidth);
        EXPECT_LE(ink.right, 4 * tm.tmAveCharWidth + d.extent("I").cx + 1);
    }
    DRAWTEXTPARAMS params{sizeof params, 2, 1, 1, 0};
    char tabbed[] = "a\tb";
    r = RECT{0, 0, 0, 0};
    DrawTextEx(c.dc, tabbed, -1, &r, DT_CALCRECT | DT_SINGLELINE | DT_EXPANDTABS, &params);
    EXPECT_EQ(r.right, 2 * tm.tmAveCharWidth + c.extent("b").cx + 2 * tm.tmAveCharWidth);
    EXPECT_EQ(params.uiLengthDrawn, 3u);
    EXPECT_EQ(DrawText(c.dc, "", 0, &r, DT_CALCRECT), 0);
}

TEST(Text, DrawTextEllipses)
{
    TextCanvas c(300, 40, Font("Arial", -13));
    const int width = c.extent("Some long text").cx;
    struct Case {
        const char* text;
        UINT flag;
        int limit;
        const char* expectPrefix;
        const char* expectSuffix;
    } cases[] = {
        {"Some long text that will not fit", DT_END_ELLIPSIS, width, "Some long", "..."},
        {"Some long text that will not fit", DT_WORD_ELLIPSIS, width, "Some long", "..."},
        {"C:\\Program Files\\Ostrel\\data\\catalog.ddb", DT_PATH_ELLIPSIS, width + 30, "C:\\", "...\\catalog.ddb"},
    };
    for (const Case& k : cases) {
        char buffer[128];
        std::strcpy(buffer, k.text);
        RECT r{0, 0, k.limit, 20};
        DrawText(c.dc, buffer, -1, &r, DT_SINGLELINE | DT_MODIFYSTRING | k.flag);
        const std::string shown = buffer;
        EXPECT_EQ(shown.rfind(k.expectPrefix, 0), 0u) << shown;
        ASSERT_GE(shown.size(), std::strlen(k.expectSuffix)) << shown;
        EXPECT_EQ(shown.substr(shown.size() - std::strlen(k.expectSuffix)), k.expectSuffix) << shown;
        EXPECT_LE(c.extent(buffer).cx, k.limit) << shown;
        if (k.flag == DT_WORD_ELLIPSIS) {
            // Cut after a whole word.
            const std::string before = shown.substr(0, shown.size() - 3);
            EXPECT_NE(std::string(k.text).find(before + " "), std::string::npos) << shown;
        }
    }
    // An edit control's text cut at the bottom: the last whole line says more follows.
    {
        TEXTMETRIC tm{};
        GetTextMetrics(c.dc, &tm);
        char many[] = "one two three four five six seven eight nine ten";
        RECT box{0, 0, c.extent("one two").cx + 2, 2 * tm.tmHeight + tm.tmHeight / 2};
        const int height = DrawText(c.dc, many, -1, &box, DT_WORDBREAK | DT_EDITCONTROL | DT_END_ELLIPSIS | DT_MODIFYSTRING);
        EXPECT_EQ(height, 2 * tm.tmHeight); // the half line is not drawn
        const std::string shown = many;
        EXPECT_EQ(shown.substr(shown.size() - 3), "...") << shown;
        EXPECT_LT(shown.size(), std::strlen("one two three four five six seven eight nine ten")) << shown;
    }
    // Text that fits is left alone.
    char fits[] = "Short";
    RECT r{0, 0, 300, 20};
    DrawText(c.dc, fits, -1, &r, DT_SINGLELINE | DT_MODIFYSTRING | DT_END_ELLIPSIS);
    EXPECT_STREQ(fits, "Short");
}

TEST(Text, DrawTextPositionsAndPrefixUnderlines)
{
    TextCanvas c(120, 60, Font("Arial", -16));
    TEXTMETRIC tm{};
    GetTextMetrics(c.dc, &tm);
    SetBkMode(c.dc, TRANSPARENT);
    RECT r{0, 0, 120, 60};
    // Centred vertically on one line: the answer is the offset to the text's bottom.
    EXPECT_EQ(DrawText(c.dc, "Mid", -1, &r, DT_SINGLELINE | DT_VCENTER | DT_CENTER), (60 - tm.tmHeight) / 2 + tm.tmHeight);
    RECT ink = c.inked();
    EXPECT_GE(ink.top, (60 - tm.tmHeight) / 2);
    EXPECT_LE(ink.bottom, (60 - tm.tmHeight) / 2 + tm.tmHeight);
    EXPECT_NEAR((ink.left + ink.right) / 2, 60, 3);

    c.clear(RGB(255, 255, 255));
    EXPECT_EQ(DrawText(c.dc, "Low", -1, &r, DT_SINGLELINE | DT_BOTTOM | DT_RIGHT), 60);
    ink = c.inked();
    EXPECT_LE(ink.right, 120);
    EXPECT_GE(ink.left, 120 - c.extent("Low").cx - 1);

    // The prefix underline lies below the baseline, where "x" has no pixels.
    auto inkBelowBaseline = [&](UINT format) {
        c.clear(RGB(255, 255, 255));
        RECT box{0, 0, 120, 60};
        DrawText(c.dc, "&x", -1, &box, DT_SINGLELINE | format);
        int dark = 0;
        for (int y = tm.tmAscent + 1; y < tm.tmHeight; ++y)
            for (int x = 0; x < 40; ++x)
                dark += GetPixel(c.dc, x, y) != RGB(255, 255, 255);
        return dark;
    };
    EXPECT_GE(inkBelowBaseline(0), c.extent("x").cx - 2);
    EXPECT_EQ(inkBelowBaseline(DT_HIDEPREFIX), 0);
    // DT_PREFIXONLY draws the underline and no text.
    c.clear(RGB(255, 255, 255));
    RECT box{0, 0, 120, 60};
    DrawText(c.dc, "ab&cd", -1, &box, DT_SINGLELINE | DT_PREFIXONLY);
    ink = c.inked();
    EXPECT_GE(ink.left, c.extent("ab").cx - 1);
    EXPECT_LE(ink.right, c.extent("abc").cx + 1);
    EXPECT_LE(ink.bottom - ink.top, 3);
}

TEST(Text, TabbedTextOutStops)
{
    TextCanvas c(300, 30, Font("Arial", -13));
    SetBkMode(c.dc, TRANSPARENT);
    const INT stops[] = {50, 120};
    const LONG answer = TabbedTextOut(c.dc, 0, 0, "a\tb\tc", 5, 2, stops, 0);
    EXPECT_EQ(LOWORD(answer), 120 + c.extent("c").cx);
    const DWORD extent = GetTabbedTextExtent(c.dc, "a\tb\tc", 5, 2, stops);
    EXPECT_EQ(LOWORD(extent), LOWORD(answer));
    TEXTMETRIC tm{};
    GetTextMetrics(c.dc, &tm);
    EXPECT_EQ(HIWORD(extent), tm.tmHeight);
    // One stop: every 30 units.
    const INT every = 30;
    EXPECT_EQ(LOWORD(GetTabbedTextExtent(c.dc, "a\tb", 3, 1, &every)), 30 + c.extent("b").cx);
}

TEST(Text, FontEnumerationSeesInstalledAndSubstitutedFaces)
{
    Canvas c(1, 1);
    struct Seen {
        std::vector<std::string> faces;
        std::vector<std::string> styles;
    } seen;
    LOGFONT lf{};
    lf.lfCharSet = DEFAULT_CHARSET;
    auto collect = [](const LOGFONT* f, const TEXTMETRIC* tm, DWORD type, LPARAM p) -> int {
        auto* s = reinterpret_cast<Seen*>(p);
        s->faces.push_back(f->lfFaceName);
        s->styles.push_back(reinterpret_cast<const char*>(reinterpret_cast<const ENUMLOGFONTEX*>(f)->elfStyle));
        EXPECT_EQ(type, DWORD(TRUETYPE_FONTTYPE));
        EXPECT_GT(tm->tmHeight, 0);
        return 1;
    };
    EnumFontFamiliesEx(c.dc, &lf, collect, reinterpret_cast<LPARAM>(&seen), 0);
    auto has = [&](const char* face) {
        for (const auto& f : seen.faces)
            if (f == face)
                return true;
        return false;
    };
    EXPECT_TRUE(has("Liberation Sans"));
    EXPECT_TRUE(has("Tahoma"));
    EXPECT_TRUE(has("Courier New"));
    EXPECT_TRUE(has("Marlett"));

    seen = Seen();
    std::strcpy(lf.lfFaceName, "Liberation Sans");
    EnumFontFamiliesEx(c.dc, &lf, collect, reinterpret_cast<LPARAM>(&seen), 0);
    EXPECT_GE(seen.styles.size(), 2u);
    // A zero answer stops the enumeration.
    int calls = 0;
    lf.lfFaceName[0] = 0;
    EnumFontFamiliesEx(c.dc, &lf,
                       [](const LOGFONT*, const TEXTMETRIC*, DWORD, LPARAM p) -> int {
                           ++*reinterpret_cast<int*>(p);
                           return 0;
                       },
                       reinterpret_cast<LPARAM>(&calls), 0);
    EXPECT_EQ(calls, 1);
}

TEST(Text, OutlineMetrics)
{
    TextCanvas c(1, 1, Font("Arial", -20));
    const UINT size = GetOutlineTextMetrics(c.dc, 0, nullptr);
    ASSERT_GT(size, sizeof(OUTLINETEXTMETRIC));
    std::vector<char> buffer(size);
    auto* otm = reinterpret_cast<OUTLINETEXTMETRIC*>(buffer.data());
    ASSERT_EQ(GetOutlineTextMetrics(c.dc, size, otm), size);
    EXPECT_GT(otm->otmEMSquare, 0u);
    EXPECT_EQ(otm->otmTextMetrics.tmHeight - otm->otmTextMetrics.tmInternalLeading, 20);
    EXPECT_STREQ(buffer.data() + reinterpret_cast<uintptr_t>(otm->otmpFaceName), "Arial");
}
