#include "Parser.h"
#include "ImageFiles.h"

#include <cctype>
#include <cstring>

namespace rc {

namespace {

// Resource types (RT_*) and the predefined window classes of dialog items.
enum : uint16_t {
    kCursor = 1,
    kBitmap = 2,
    kIcon = 3,
    kMenu = 4,
    kDialog = 5,
    kAccelerator = 9,
    kRcData = 10,
    kGroupCursor = 12,
    kGroupIcon = 14,
    kHtml = 23,
    kToolbar = 241,
};
enum : uint16_t { kButton = 0x80, kEdit = 0x81, kStatic = 0x82, kListBox = 0x83, kScrollBar = 0x84, kComboBox = 0x85 };

// The documented values the statements produce.
const uint32_t WS_POPUP = 0x80000000, WS_CHILD = 0x40000000, WS_VISIBLE = 0x10000000, WS_CAPTION = 0x00C00000,
               WS_BORDER = 0x00800000, WS_SYSMENU = 0x00080000, WS_GROUP = 0x00020000, WS_TABSTOP = 0x00010000;
const uint32_t DS_SETFONT = 0x40;
const uint16_t MF_GRAYED = 0x0001, MF_DISABLED = 0x0002, MF_CHECKED = 0x0008, MF_POPUP = 0x0010,
               MF_MENUBARBREAK = 0x0020, MF_MENUBREAK = 0x0040, MF_END = 0x0080, MF_HELP = 0x4000;
const uint32_t MFT_SEPARATOR = 0x800;
const uint16_t FVIRTKEY = 0x01, FNOINVERT = 0x02, FSHIFT = 0x04, FCONTROL = 0x08, FALT = 0x10, ACCEL_LAST = 0x80;

// A dialog item statement: its class, default style, and which of the
// style's low bits name the kind of control (so that a style naming another
// kind replaces the statement's, as CBS_DROPDOWN does in a COMBOBOX).
struct ControlStatement {
    const char* keyword;
    uint16_t classOrdinal;
    uint32_t defaultStyle;
    uint32_t kindMask;
    bool hasText;
};

const ControlStatement kControls[] = {
    {"LTEXT", kStatic, 0x0000 | WS_GROUP, 0x1F, true},
    {"RTEXT", kStatic, 0x0002 | WS_GROUP, 0x1F, true},
    {"CTEXT", kStatic, 0x0001 | WS_GROUP, 0x1F, true},
    {"PUSHBUTTON", kButton, 0x0000 | WS_TABSTOP, 0x0F, true},
    {"DEFPUSHBUTTON", kButton, 0x0001 | WS_TABSTOP, 0x0F, true},
    {"PUSHBOX", kButton, 0x000A | WS_TABSTOP, 0x0F, true},
    {"CHECKBOX", kButton, 0x0002 | WS_TABSTOP, 0x0F, true},
    {"AUTOCHECKBOX", kButton, 0x0003 | WS_TABSTOP, 0x0F, true},
    {"STATE3", kButton, 0x0005 | WS_TABSTOP, 0x0F, true},
    {"AUTO3STATE", kButton, 0x0006 | WS_TABSTOP, 0x0F, true},
    {"RADIOBUTTON", kButton, 0x0004 | WS_TABSTOP, 0x0F, true},
    {"AUTORADIOBUTTON", kButton, 0x0009 | WS_TABSTOP, 0x0F, true},
    {"GROUPBOX", kButton, 0x0007, 0x0F, true},
    {"EDITTEXT", kEdit, 0x0000 | WS_BORDER | WS_TABSTOP, 0x00, false},
    {"COMBOBOX", kComboBox, 0x0001 | WS_TABSTOP, 0x03, false},
    {"LISTBOX", kListBox, 0x0001 | WS_BORDER, 0x00, false},
    {"SCROLLBAR", kScrollBar, 0x0000, 0x00, false},
};

const struct {
    const char* name;
    uint16_t ordinal;
} kClassNames[] = {
    {"BUTTON", kButton}, {"EDIT", kEdit}, {"STATIC", kStatic},
    {"LISTBOX", kListBox}, {"SCROLLBAR", kScrollBar}, {"COMBOBOX", kComboBox},
};

const char* const kMemoryOptions[] = {"PRELOAD", "LOADONCALL", "FIXED", "MOVEABLE", "DISCARDABLE",
                                      "PURE",    "IMPURE",     "SHARED", "NONSHARED"};

std::string upper(std::string s)
{
    for (char& c : s)
        c = char(toupper(static_cast<unsigned char>(c)));
    return s;
}

// A text or an ordinal, as dialog items carry them.
struct TextOrOrdinal {
    bool ordinal = false;
    uint16_t id = 0;
    std::u16string text;

    void write(Bytes& out) const
    {
        if (ordinal) {
            out.word(0xFFFF);
            out.word(id);
        } else {
            out.wideString(text);
        }
    }
};

struct DialogItem {
    TextOrOrdinal cls;
    TextOrOrdinal text;
    uint32_t id = 0;
    uint32_t style = 0;
    uint32_t exStyle = 0;
    uint32_t helpId = 0;
    short x = 0, y = 0, cx = 0, cy = 0;
    std::vector<uint8_t> data;
};

} // namespace

Parser::Parser(std::vector<Token> tokens, const Preprocessor& preprocessor, uint16_t firstImageId)
    : m_tokens(std::move(tokens)), m_preprocessor(preprocessor), m_nextImageId(firstImageId), m_language(0)
{
}

// -- tokens ---------------------------------------------------------------------

const Token& Parser::peek(size_t ahead) const
{
    size_t i = m_pos + ahead;
    return i < m_tokens.size() ? m_tokens[i] : m_tokens.back();
}

Token Parser::next()
{
    Token t = peek();
    if (m_pos < m_tokens.size() - 1)
        ++m_pos;
    return t;
}

bool Parser::acceptPunct(const char* p)
{
    if (peek().isPunct(p)) {
        next();
        return true;
    }
    return false;
}

void Parser::expectPunct(const char* p, const char* context)
{
    if (!acceptPunct(p))
        fail(std::string("'") + p + "' expected " + context);
}

bool Parser::acceptKeyword(const char* k)
{
    if (peek().isKeyword(k)) {
        next();
        return true;
    }
    return false;
}

bool Parser::atBegin() const { return peek().isKeyword("BEGIN") || peek().isPunct("{"); }

void Parser::expectBegin(const char* context)
{
    if (!atBegin())
        fail(std::string("BEGIN expected ") + context);
    next();
}

bool Parser::acceptEnd()
{
    if (peek().isKeyword("END") || peek().isPunct("}")) {
        next();
        return true;
    }
    if (peek().kind == TokenKind::End)
        fail("END missing at the end of the script");
    return false;
}

void Parser::fail(const std::string& message) const { fail(peek(), message); }

void Parser::fail(const Token& at, const std::string& message) const
{
    std::string found = at.kind == TokenKind::End ? "the end of the script" : "'" + at.text + "'";
    throw CompileError(at.where, message + " (found " + found + ")");
}

// -- expressions ------------------------------------------------------------------
// The operators of resource scripts, with C's precedence: | below & below
// + - below * /, then the unary ~, - and NOT. NOT x keeps x's bits out of the
// result and out of the statement's default style, so that "WS_CHILD |
// NOT WS_VISIBLE" and "NOT WS_TABSTOP" mean what they say.

bool Parser::startsExpression() const
{
    const Token& t = peek();
    return t.kind == TokenKind::Number || t.isPunct("(") || t.isPunct("-") || t.isPunct("~") || t.isPunct("+") ||
           t.isKeyword("NOT") || (t.kind == TokenKind::Identifier && !t.isKeyword("BEGIN") && !t.isKeyword("END"));
}

Parser::Value Parser::expression() { return orTerm(); }

Parser::Value Parser::orTerm()
{
    Value a = andTerm();
    while (acceptPunct("|")) {
        Value b = andTerm();
        Value r;
        r.set = (a.set & ~b.cleared) | b.set;
        r.cleared = (a.cleared & ~b.set) | b.cleared;
        r.isLong = a.isLong || b.isLong;
        a = r;
    }
    return a;
}

Parser::Value Parser::andTerm()
{
    Value a = addTerm();
    while (acceptPunct("&")) {
        Value b = addTerm();
        a.set &= b.set;
        a.cleared |= b.cleared;
        a.isLong = a.isLong || b.isLong;
    }
    return a;
}

Parser::Value Parser::addTerm()
{
    Value a = mulTerm();
    for (;;) {
        bool plus = peek().isPunct("+");
        if (!plus && !peek().isPunct("-"))
            return a;
        next();
        Value b = mulTerm();
        a.set = plus ? a.set + b.set : a.set - b.set;
        a.cleared |= b.cleared;
        a.isLong = a.isLong || b.isLong;
    }
}

Parser::Value Parser::mulTerm()
{
    Value a = unary();
    for (;;) {
        bool times = peek().isPunct("*");
        if (!times && !peek().isPunct("/") && !peek().isPunct("%"))
            return a;
        Token op = next();
        Value b = unary();
        if (!times && b.set == 0)
            fail(op, "division by zero");
        a.set = times ? a.set * b.set : op.isPunct("/") ? a.set / b.set : a.set % b.set;
        a.isLong = a.isLong || b.isLong;
    }
}

Parser::Value Parser::unary()
{
    if (acceptKeyword("NOT")) {
        Value v = unary();
        return {0, v.set, v.isLong};
    }
    if (acceptPunct("~")) {
        Value v = unary();
        v.set = ~v.set;
        return v;
    }
    if (acceptPunct("-")) {
        Value v = unary();
        v.set = 0u - v.set;
        return v;
    }
    if (acceptPunct("+"))
        return unary();
    if (peek().isPunct("(")) {
        // A C cast in a header's definition, "(DWORD)0x80000000L", is read
        // past: the values are 32-bit anyway.
        if (peek(1).kind == TokenKind::Identifier && peek(2).isPunct(")") &&
            (peek(3).kind == TokenKind::Number || peek(3).isPunct("(") || peek(3).isPunct("~") ||
             peek(3).kind == TokenKind::Identifier)) {
            next();
            next();
            next();
            return unary();
        }
        next();
        Value v = expression();
        expectPunct(")", "to close the parenthesis");
        return v;
    }
    Token t = next();
    if (t.kind == TokenKind::Number)
        return {t.number, 0, t.isLong};
    if (t.kind == TokenKind::Identifier)
        fail(t, "undefined symbol '" + t.text + "' (a #define or #include missing?)");
    fail(t, "number or expression expected");
}

uint32_t Parser::number(const char* what)
{
    if (!startsExpression())
        fail(std::string(what) + " expected");
    Value v = expression();
    return v.set;
}

uint16_t Parser::word(const char* what)
{
    Token at = peek();
    uint32_t v = number(what);
    // Negative ids (-1 for IDC_STATIC) wrap as on Windows.
    if (v > 0xFFFF && v < 0xFFFF0000u)
        fail(at, std::string(what) + " does not fit 16 bits");
    return uint16_t(v);
}

short Parser::coordinate(const char* what)
{
    Token at = peek();
    uint32_t v = number(what);
    auto s = int32_t(v);
    if (s < -32768 || s > 32767)
        fail(at, std::string(what) + " out of range");
    return short(s);
}

uint32_t Parser::style(uint32_t defaults)
{
    Value v = expression();
    return (defaults & ~v.cleared) | v.set;
}

NameOrId Parser::nameOrId(const char* what)
{
    const Token& t = peek();
    if (t.kind == TokenKind::String) {
        Token s = next();
        return NameOrId::ofName(stringUtf8(s));
    }
    if (t.kind == TokenKind::Identifier && !t.isKeyword("NOT")) {
        // A name that no #define gave a number is a string name, as on Windows.
        Token s = next();
        return NameOrId::ofName(s.text);
    }
    return NameOrId::ofId(word(what));
}

Token Parser::string(const char* what)
{
    if (peek().kind != TokenKind::String)
        fail(std::string(what) + " expected (a quoted string)");
    Token s = next();
    // Adjacent strings are one string.
    while (peek().kind == TokenKind::String) {
        Token more = next();
        if (s.wide || more.wide) {
            s.units = stringUnits(s) + stringUnits(more);
            s.wide = true;
        } else {
            s.bytes += more.bytes;
        }
    }
    return s;
}

std::u16string Parser::text(const char* what) { return stringUnits(string(what)); }

Parser::NamedFile Parser::fileName(const char* what)
{
    Token t = peek();
    if (t.kind != TokenKind::String)
        fail(std::string(what) + ": the file name must be quoted");
    // One string: the quoted name of the next statement's resource may
    // follow on the next line.
    std::string name = stringUtf8(next());
    std::string path = m_preprocessor.findFile(name, t.where);
    if (path.empty())
        throw CompileError(t.where, "cannot find the file '" + name + "'");
    m_filesUsed.push_back(path);
    return {path, name};
}

// -- statements ---------------------------------------------------------------------

CompiledScript Parser::parse()
{
    while (peek().kind != TokenKind::End)
        statement();
    return std::move(m_script);
}

void Parser::skipMemoryOptions()
{
    for (bool again = true; again;) {
        again = false;
        for (const char* option : kMemoryOptions)
            if (acceptKeyword(option))
                again = true;
    }
}

// CHARACTERISTICS, LANGUAGE and VERSION may stand before a resource's BEGIN;
// only LANGUAGE changes anything.
bool Parser::commonOption(uint16_t& language)
{
    if (acceptKeyword("LANGUAGE")) {
        language = languageStatement();
        return true;
    }
    if (acceptKeyword("CHARACTERISTICS") || acceptKeyword("VERSION")) {
        number("a number");
        return true;
    }
    return false;
}

uint16_t Parser::languageStatement()
{
    uint32_t primary = number("a language");
    expectPunct(",", "between the language and the sublanguage");
    uint32_t sub = number("a sublanguage");
    if (primary > 0x3FF || sub > 0x3F)
        fail("language out of range");
    return uint16_t((sub << 10) | primary);
}

void Parser::add(CompiledResource r)
{
    for (const CompiledResource& other : m_script.resources)
        if (other.type == r.type && other.name == r.name && other.language == r.language)
            throw CompileError(r.where, r.what + " " + r.name.text() + " is defined twice (first at " +
                                            other.where.text() + ")");
    m_script.resources.push_back(std::move(r));
}

void Parser::statement()
{
    if (acceptKeyword("LANGUAGE")) {
        m_language = languageStatement();
        return;
    }
    if (peek().isKeyword("STRINGTABLE")) {
        next();
        stringTable();
        return;
    }
    Token first = peek();
    if (first.kind != TokenKind::String && first.kind != TokenKind::Identifier && !startsExpression())
        fail("a resource name, STRINGTABLE or LANGUAGE expected");
    NameOrId name = nameOrId("a resource name");
    const Location where = first.where;
    Token type = peek();

    if (type.kind == TokenKind::Identifier) {
        struct Kind {
            const char* keyword;
            void (*parse)(Parser&, const NameOrId&, const Location&);
        };
        static const Kind kinds[] = {
            {"MENU", [](Parser& p, const NameOrId& n, const Location& w) { p.menu(n, false, w); }},
            {"MENUEX", [](Parser& p, const NameOrId& n, const Location& w) { p.menu(n, true, w); }},
            {"DIALOG", [](Parser& p, const NameOrId& n, const Location& w) { p.dialog(n, false, w); }},
            {"DIALOGEX", [](Parser& p, const NameOrId& n, const Location& w) { p.dialog(n, true, w); }},
            {"ACCELERATORS", [](Parser& p, const NameOrId& n, const Location& w) { p.accelerators(n, w); }},
            {"TOOLBAR", [](Parser& p, const NameOrId& n, const Location& w) { p.toolbar(n, w); }},
            {"ICON", [](Parser& p, const NameOrId& n, const Location& w) { p.iconGroup(n, false, w); }},
            {"CURSOR", [](Parser& p, const NameOrId& n, const Location& w) { p.iconGroup(n, true, w); }},
            {"BITMAP",
             [](Parser& p, const NameOrId& n, const Location& w) {
                 p.fileResource(NameOrId::ofId(kBitmap), n, "BITMAP", w);
             }},
            {"HTML",
             [](Parser& p, const NameOrId& n, const Location& w) {
                 p.fileResource(NameOrId::ofId(kHtml), n, "HTML", w);
             }},
            {"RCDATA",
             [](Parser& p, const NameOrId& n, const Location& w) {
                 p.fileResource(NameOrId::ofId(kRcData), n, "RCDATA", w);
             }},
        };
        for (const Kind& k : kinds)
            if (type.isKeyword(k.keyword)) {
                next();
                k.parse(*this, name, where);
                return;
            }
        for (const char* unsupported : {"VERSIONINFO", "MESSAGETABLE", "FONT", "FONTDIR", "ANICURSOR", "ANIICON",
                                        "PLUGPLAY", "VXD", "DESIGNINFO", "GUIDELINES"})
            if (type.isKeyword(unsupported))
                fail(type, std::string(unsupported) + " resources are not supported");
        if (type.isKeyword("DLGINCLUDE")) {
            // Where a dialog editor found the ids: nothing the program needs.
            next();
            string("the header name");
            return;
        }
        if (type.isKeyword("BEGIN") || type.isKeyword("END"))
            fail(type, "a resource type expected after " + name.text());
        // A type of the script's own, by name.
        next();
        fileResource(NameOrId::ofName(type.text), name, "resource", where);
        return;
    }
    if (type.kind == TokenKind::String) {
        next();
        fileResource(NameOrId::ofName(stringUtf8(type)), name, "resource", where);
        return;
    }
    if (type.kind == TokenKind::Number || type.isPunct("(")) {
        NameOrId numeric = NameOrId::ofId(word("a resource type"));
        fileResource(numeric, name, "resource", where);
        return;
    }
    fail(type, "a resource type expected after " + name.text());
}

void Parser::stringTable()
{
    skipMemoryOptions();
    uint16_t language = m_language;
    while (commonOption(language)) {
    }
    expectBegin("after STRINGTABLE");
    while (!acceptEnd()) {
        Token at = peek();
        uint16_t id = word("a string id");
        acceptPunct(",");
        std::string textUtf8 = stringUtf8(string("the text of the string"));
        for (const CompiledString& other : m_script.strings)
            if (other.id == id && other.language == language)
                throw CompileError(at.where, "string " + std::to_string(id) + " is defined twice (first at " +
                                                 other.where.text() + ")");
        m_script.strings.push_back({id, textUtf8, language, at.where});
    }
}

// -- menus --------------------------------------------------------------------------

void Parser::menu(const NameOrId& name, bool ex, const Location& where)
{
    skipMemoryOptions();
    uint16_t language = m_language;
    while (commonOption(language)) {
    }
    Bytes out;
    if (ex) {
        out.word(1);  // version
        out.word(4);  // offset of the items from the end of this word
        out.dword(0); // help id
    } else {
        out.word(0);
        out.word(0);
    }
    expectBegin(ex ? "after MENUEX" : "after MENU");
    menuItems(out, ex, 0);
    add({NameOrId::ofId(kMenu), name, language, std::move(out.data()), ex ? "MENUEX" : "MENU", where});
}

void Parser::menuItems(Bytes& out, bool ex, int depth)
{
    if (depth > 32)
        fail("menus nested too deeply");
    // The flag that marks the last item is patched in once END is seen.
    size_t lastFlagsAt = std::string::npos;
    Token begin = peek();
    while (!acceptEnd()) {
        Token at = peek();
        bool popup = acceptKeyword("POPUP");
        if (!popup && !acceptKeyword("MENUITEM"))
            fail("MENUITEM, POPUP or END expected");

        if (ex) {
            out.align(4);
            uint32_t id = 0, type = 0, state = 0, helpId = 0;
            std::u16string label;
            if (!popup && acceptKeyword("SEPARATOR")) {
                type = MFT_SEPARATOR;
            } else {
                label = text("the item's text");
                // id, type, state (and help id for a popup); any may be left empty.
                uint32_t* fields[] = {&id, &type, &state, &helpId};
                int count = popup ? 4 : 3;
                for (int i = 0; i < count && acceptPunct(","); ++i)
                    if (!peek().isPunct(",") && startsExpression() && !atBegin())
                        *fields[i] = number("a number");
            }
            out.dword(type);
            out.dword(state);
            out.dword(id);
            lastFlagsAt = out.size();
            out.word(popup ? 0x01 : 0x00);
            out.wideString(label);
            if (popup) {
                out.align(4);
                out.dword(helpId);
                expectBegin("after POPUP");
                if (peek().isKeyword("END") || peek().isPunct("}"))
                    fail(at, "empty menus are not allowed");
                menuItems(out, ex, depth + 1);
            }
            continue;
        }

        uint16_t flags = popup ? MF_POPUP : 0;
        uint16_t id = 0;
        std::u16string label;
        bool separator = !popup && acceptKeyword("SEPARATOR");
        if (!separator) {
            label = text("the item's text");
            if (!popup) {
                expectPunct(",", "between the item's text and its command id");
                id = word("a command id");
            }
            // Options, with or without commas between them.
            for (;;) {
                acceptPunct(",");
                if (acceptKeyword("CHECKED")) flags |= MF_CHECKED;
                else if (acceptKeyword("GRAYED")) flags |= MF_GRAYED;
                else if (acceptKeyword("INACTIVE")) flags |= MF_DISABLED;
                else if (acceptKeyword("HELP")) flags |= MF_HELP;
                else if (acceptKeyword("MENUBARBREAK")) flags |= MF_MENUBARBREAK;
                else if (acceptKeyword("MENUBREAK")) flags |= MF_MENUBREAK;
                else break;
            }
        }
        lastFlagsAt = out.size();
        out.word(flags);
        if (!popup)
            out.word(id);
        out.wideString(label);
        if (popup) {
            expectBegin("after POPUP");
            if (peek().isKeyword("END") || peek().isPunct("}"))
                fail(at, "empty menus are not allowed");
            menuItems(out, ex, depth + 1);
        }
    }
    if (lastFlagsAt == std::string::npos)
        fail(begin, "empty menus are not allowed");
    auto& d = out.data();
    uint16_t last = uint16_t(d[lastFlagsAt] | (d[lastFlagsAt + 1] << 8));
    out.patchWord(lastFlagsAt, uint16_t(last | (ex ? 0x80 : MF_END)));
}

// -- dialogs ------------------------------------------------------------------------

void Parser::dialog(const NameOrId& name, bool ex, const Location& where)
{
    const char* kind = ex ? "DIALOGEX" : "DIALOG";
    skipMemoryOptions();
    short x = coordinate("the dialog's x");
    expectPunct(",", "after the dialog's x");
    short y = coordinate("the dialog's y");
    expectPunct(",", "after the dialog's y");
    short cx = coordinate("the dialog's width");
    expectPunct(",", "after the dialog's width");
    short cy = coordinate("the dialog's height");
    uint32_t helpId = 0;
    if (acceptPunct(",")) {
        if (!ex)
            fail("a help id is only allowed in DIALOGEX");
        helpId = number("a help id");
    }

    uint32_t dlgStyle = WS_POPUP | WS_BORDER | WS_SYSMENU;
    uint32_t exStyle = 0;
    bool hasCaption = false, hasFont = false, hasMenu = false, hasClass = false;
    std::u16string caption, face;
    uint16_t pointSize = 0, weight = 0;
    uint8_t italic = 0, charset = 1;  // DEFAULT_CHARSET
    NameOrId menuName, className;
    uint16_t language = m_language;

    while (!atBegin()) {
        if (peek().kind == TokenKind::End)
            fail("BEGIN missing in the dialog");
        if (commonOption(language))
            continue;
        if (acceptKeyword("STYLE")) {
            dlgStyle = style(0);
        } else if (acceptKeyword("EXSTYLE")) {
            acceptPunct("=");
            exStyle = style(0);
        } else if (acceptKeyword("CAPTION")) {
            caption = text("the caption");
            hasCaption = true;
        } else if (acceptKeyword("FONT")) {
            pointSize = word("a point size");
            expectPunct(",", "after the point size");
            face = text("the font's face name");
            hasFont = true;
            if (acceptPunct(",")) {
                if (!ex)
                    fail("weight, italic and charset are only allowed in DIALOGEX");
                weight = word("a weight");
                if (acceptPunct(",")) {
                    italic = uint8_t(number("italic (0 or 1)") ? 1 : 0);
                    if (acceptPunct(","))
                        charset = uint8_t(number("a character set"));
                }
            }
        } else if (acceptKeyword("MENU")) {
            menuName = nameOrId("a menu name");
            hasMenu = true;
        } else if (acceptKeyword("CLASS")) {
            // Class names keep their case: they are shown to nobody, but
            // compared as the program registered them.
            if (peek().kind == TokenKind::String)
                className = {false, 0, stringUtf8(string("a class name"))};
            else
                className = NameOrId::ofId(word("a class name or atom"));
            hasClass = true;
        } else {
            fail(std::string("a ") + kind + " statement (STYLE, EXSTYLE, CAPTION, FONT, MENU, CLASS, LANGUAGE) or BEGIN expected");
        }
    }
    next();  // BEGIN
    if (hasCaption)
        dlgStyle |= WS_CAPTION;
    if (hasFont)
        dlgStyle |= DS_SETFONT;

    std::vector<DialogItem> items;
    while (!acceptEnd()) {
        Token at = peek();
        DialogItem item;
        const ControlStatement* statement = nullptr;
        for (const ControlStatement& c : kControls)
            if (at.isKeyword(c.keyword))
                statement = &c;
        auto readText = [&]() {
            TextOrOrdinal t;
            if (peek().kind == TokenKind::String) {
                t.text = text("the control's text");
            } else if (startsExpression() && peek().kind != TokenKind::Identifier) {
                t.ordinal = true;
                t.id = word("the control's text or ordinal");
            } else if (peek().kind == TokenKind::Identifier) {
                t.text = utf8ToUtf16(upper(next().text), at.where);  // a resource name
            } else {
                fail("the control's text expected");
            }
            return t;
        };
        auto readId = [&]() { return ex ? number("a control id") : uint32_t(word("a control id")); };
        auto readRect = [&](bool sizeOptional) {
            item.x = coordinate("the control's x");
            expectPunct(",", "after the control's x");
            item.y = coordinate("the control's y");
            if (sizeOptional && !peek().isPunct(","))
                return;
            expectPunct(",", "after the control's y");
            item.cx = coordinate("the control's width");
            expectPunct(",", "after the control's width");
            item.cy = coordinate("the control's height");
        };
        auto readTail = [&](uint32_t defaults, uint32_t kindMask, bool styleAllowed) {
            // [, style [, exstyle [, help id]]]
            if (styleAllowed && acceptPunct(",")) {
                Value v = expression();
                if (kindMask && (v.set & kindMask))
                    defaults &= ~kindMask;  // the style names its own kind of control
                item.style = (defaults & ~v.cleared) | v.set;
            } else {
                item.style = defaults;
            }
            if (acceptPunct(","))
                item.exStyle = number("an extended style");
            if (acceptPunct(",")) {
                if (!ex)
                    fail("a help id is only allowed in DIALOGEX");
                item.helpId = number("a help id");
            }
        };

        if (statement) {
            next();
            item.cls = {true, statement->classOrdinal, {}};
            if (statement->hasText) {
                item.text = readText();
                expectPunct(",", "after the control's text");
            }
            item.id = readId();
            expectPunct(",", "after the control's id");
            readRect(false);
            readTail(WS_CHILD | WS_VISIBLE | statement->defaultStyle, statement->kindMask, true);
        } else if (acceptKeyword("ICON")) {
            item.cls = {true, kStatic, {}};
            item.text = readText();
            expectPunct(",", "after the icon's name");
            item.id = readId();
            expectPunct(",", "after the control's id");
            readRect(true);
            readTail(WS_CHILD | WS_VISIBLE | 0x0003 /* SS_ICON */, 0x1F, true);
        } else if (acceptKeyword("CONTROL")) {
            item.text = readText();
            expectPunct(",", "after the control's text");
            item.id = readId();
            expectPunct(",", "after the control's id");
            Token clsToken = peek();
            std::string clsName;
            if (clsToken.kind == TokenKind::String)
                clsName = stringUtf8(string("a class name"));
            else if (clsToken.kind == TokenKind::Identifier)
                clsName = next().text;
            else
                fail("a window class expected (a name such as \"Button\")");
            item.cls.text = utf8ToUtf16(clsName, clsToken.where);
            for (const auto& known : kClassNames)
                if (upper(clsName) == known.name)
                    item.cls = {true, known.ordinal, {}};
            expectPunct(",", "after the class");
            item.style = style(WS_CHILD | WS_VISIBLE);
            expectPunct(",", "after the style");
            readRect(false);
            if (acceptPunct(","))
                item.exStyle = number("an extended style");
            if (acceptPunct(",")) {
                if (!ex)
                    fail("a help id is only allowed in DIALOGEX");
                item.helpId = number("a help id");
            }
        } else {
            fail("a control statement (LTEXT, PUSHBUTTON, EDITTEXT, CONTROL...) or END expected");
        }
        if (atBegin()) {
            if (!ex)
                fail("creation data is only allowed in DIALOGEX");
            item.data = rawData("the control's creation data");
        }
        items.push_back(std::move(item));
    }
    if (items.size() > 0xFFFF)
        throw CompileError(where, "too many controls in one dialog");

    Bytes out;
    if (ex) {
        out.word(1);       // dlgVer
        out.word(0xFFFF);  // signature
        out.dword(helpId);
        out.dword(exStyle);
        out.dword(dlgStyle);
    } else {
        out.dword(dlgStyle);
        out.dword(exStyle);
    }
    out.word(uint16_t(items.size()));
    out.word(uint16_t(x));
    out.word(uint16_t(y));
    out.word(uint16_t(cx));
    out.word(uint16_t(cy));
    out.nameOrOrdinal(menuName, !hasMenu);
    out.nameOrOrdinal(className, !hasClass);
    out.wideString(caption);
    if (dlgStyle & DS_SETFONT) {
        out.word(pointSize);
        if (ex) {
            out.word(weight);
            out.byte(italic);
            out.byte(charset);
        }
        out.wideString(face);
    }
    for (const DialogItem& item : items) {
        out.align(4);
        if (ex) {
            out.dword(item.helpId);
            out.dword(item.exStyle);
            out.dword(item.style);
        } else {
            out.dword(item.style);
            out.dword(item.exStyle);
        }
        out.word(uint16_t(item.x));
        out.word(uint16_t(item.y));
        out.word(uint16_t(item.cx));
        out.word(uint16_t(item.cy));
        if (ex)
            out.dword(item.id);
        else
            out.word(uint16_t(item.id));
        item.cls.write(out);
        item.text.write(out);
        if (item.data.size() > 0xFFFF)
            throw CompileError(where, "a control's creation data is larger than 64 KB");
        out.word(uint16_t(item.data.size()));
        if (!item.data.empty()) {
            out.bytes(item.data);
        }
    }
    add({NameOrId::ofId(kDialog), name, language, std::move(out.data()), kind, where});
}

// -- accelerators and toolbars -----------------------------------------------------

void Parser::accelerators(const NameOrId& name, const Location& where)
{
    skipMemoryOptions();
    uint16_t language = m_language;
    while (commonOption(language)) {
    }
    expectBegin("after ACCELERATORS");
    Bytes out;
    size_t lastFlagsAt = std::string::npos;
    while (!acceptEnd()) {
        Token at = peek();
        uint16_t key = 0;
        bool fromString = false, control = false;
        if (at.kind == TokenKind::String) {
            std::string s = stringUtf8(next());
            fromString = true;
            if (s.size() == 2 && s[0] == '^') {
                char c = char(toupper(static_cast<unsigned char>(s[1])));
                if (c < '@' || c > '_')
                    fail(at, "\"^" + s.substr(1) + "\" is no control character");
                key = uint16_t(c - '@');
                control = true;
            } else if (s.size() == 1 && static_cast<unsigned char>(s[0]) < 0x80) {
                key = static_cast<unsigned char>(s[0]);
            } else {
                fail(at, "an accelerator key is one ASCII character, \"^X\" or a virtual-key code");
            }
        } else {
            key = word("an accelerator key");
        }
        expectPunct(",", "after the accelerator key");
        uint16_t id = word("a command id");
        uint16_t flags = 0;
        bool ascii = false;
        for (;;) {
            bool comma = acceptPunct(",");
            if (acceptKeyword("VIRTKEY")) flags |= FVIRTKEY;
            else if (acceptKeyword("ASCII")) ascii = true;
            else if (acceptKeyword("NOINVERT")) flags |= FNOINVERT;
            else if (acceptKeyword("SHIFT")) flags |= FSHIFT;
            else if (acceptKeyword("CONTROL")) flags |= FCONTROL;
            else if (acceptKeyword("ALT")) flags |= FALT;
            else if (comma) fail("an accelerator option (VIRTKEY, ASCII, NOINVERT, SHIFT, CONTROL, ALT) expected");
            else break;
        }
        if ((flags & FVIRTKEY) && ascii)
            fail(at, "an accelerator is either ASCII or VIRTKEY");
        if (flags & FVIRTKEY) {
            if (control)
                fail(at, "\"^X\" cannot be used with VIRTKEY");
            if (fromString && key >= 'a' && key <= 'z')
                key = uint16_t(key - 'a' + 'A');  // virtual keys of letters are the capitals
        } else if (flags & (FSHIFT | FCONTROL)) {
            warn(at.where, "SHIFT and CONTROL only apply to VIRTKEY accelerators");
        }
        lastFlagsAt = out.size();
        out.word(flags);
        out.word(key);
        out.word(id);
        out.word(0);
    }
    if (lastFlagsAt == std::string::npos)
        throw CompileError(where, "an accelerator table needs at least one entry");
    auto& d = out.data();
    out.patchWord(lastFlagsAt, uint16_t((d[lastFlagsAt] | (d[lastFlagsAt + 1] << 8)) | ACCEL_LAST));
    add({NameOrId::ofId(kAccelerator), name, language, std::move(out.data()), "ACCELERATORS", where});
}

void Parser::toolbar(const NameOrId& name, const Location& where)
{
    skipMemoryOptions();
    uint16_t width = word("the button width");
    expectPunct(",", "after the button width");
    uint16_t height = word("the button height");
    uint16_t language = m_language;
    while (commonOption(language)) {
    }
    expectBegin("after TOOLBAR");
    std::vector<uint16_t> ids;
    while (!acceptEnd()) {
        if (acceptKeyword("SEPARATOR"))
            ids.push_back(0);
        else if (acceptKeyword("BUTTON"))
            ids.push_back(word("a command id"));
        else
            fail("BUTTON, SEPARATOR or END expected");
    }
    Bytes out;
    out.word(1);
    out.word(width);
    out.word(height);
    out.word(uint16_t(ids.size()));
    for (uint16_t id : ids)
        out.word(id);
    add({NameOrId::ofId(kToolbar), name, language, std::move(out.data()), "TOOLBAR", where});
}

// -- files and raw data -------------------------------------------------------------

std::vector<uint8_t> Parser::rawData(const char* context)
{
    expectBegin(context);
    Bytes out;
    while (!acceptEnd()) {
        if (peek().kind == TokenKind::String) {
            Token s = next();
            if (s.wide) {
                for (char16_t c : s.units)
                    out.word(uint16_t(c));
            } else {
                out.bytes(reinterpret_cast<const uint8_t*>(s.bytes.data()), s.bytes.size());
            }
        } else {
            Token at = peek();
            Value v = expression();
            if (v.isLong) {
                out.dword(v.set);
            } else {
                if (v.set > 0xFFFF && v.set < 0xFFFF8000u)
                    fail(at, "the value does not fit 16 bits (write it with an L suffix for 32 bits)");
                out.word(uint16_t(v.set));
            }
        }
        acceptPunct(",");
    }
    return std::move(out.data());
}

void Parser::fileResource(const NameOrId& type, const NameOrId& name, const char* what, const Location& where)
{
    skipMemoryOptions();
    uint16_t language = m_language;
    while (commonOption(language)) {
    }
    std::vector<uint8_t> data;
    std::string kind = type.isId ? what : type.name;
    if (atBegin()) {
        if (type.isId && type.id == kBitmap)
            fail("a BITMAP is read from a file");
        data = rawData(("in the " + kind + " data").c_str());
    } else {
        NamedFile file = fileName(("the " + kind + " file").c_str());
        data = readBinaryFile(file.path, where);
        if (type.isId && type.id == kBitmap)
            data = bitmapResource(data, file.written, where);
    }
    add({type, name, language, std::move(data), kind, where});
}

void Parser::iconGroup(const NameOrId& name, bool cursor, const Location& where)
{
    skipMemoryOptions();
    uint16_t language = m_language;
    while (commonOption(language)) {
    }
    NamedFile file = fileName(cursor ? "the cursor file" : "the icon file");
    std::vector<IconImage> images = iconFileImages(readBinaryFile(file.path, where), cursor, file.written, where);

    Bytes group;
    group.word(0);
    group.word(cursor ? 2 : 1);
    group.word(uint16_t(images.size()));
    for (const IconImage& image : images) {
        if (m_nextImageId == 0)
            throw CompileError(where, "too many icon and cursor images in one script");
        uint16_t id = m_nextImageId++;
        Bytes bits;
        if (cursor) {
            bits.word(image.hotspotX);
            bits.word(image.hotspotY);
        }
        bits.bytes(image.bits);
        if (cursor) {
            group.word(uint16_t(image.width));
            group.word(uint16_t(image.height * 2));
        } else {
            group.byte(uint8_t(image.width == 256 ? 0 : image.width));
            group.byte(uint8_t(image.height == 256 ? 0 : image.height));
            group.byte(image.colorCount);
            group.byte(0);
        }
        group.word(image.planes);
        group.word(image.bitCount);
        group.dword(uint32_t(bits.size()));
        group.word(id);
        add({NameOrId::ofId(cursor ? kCursor : kIcon), NameOrId::ofId(id), language, std::move(bits.data()),
             cursor ? "CURSOR image" : "ICON image", where});
    }
    add({NameOrId::ofId(cursor ? kGroupCursor : kGroupIcon), name, language, std::move(group.data()),
         cursor ? "CURSOR" : "ICON", where});
}

} // namespace rc
