// The statements of the resource-script language, turned into the Windows
// binary forms of each resource:
//
//   MENU          MENUITEMTEMPLATEHEADER (version 0, offset 0), then the items:
//                 WORD flags (MF_POPUP, MF_END on the last item of a level...),
//                 WORD id for a command, UTF-16 text; a popup's items follow it.
//                 A separator is flags 0, id 0 and an empty text.
//   MENUEX        MENUEX_TEMPLATE_HEADER (version 1, offset 4, help id), then
//                 DWORD-aligned items: DWORD type, state, id; WORD resinfo
//                 (0x80 last, 0x01 popup); UTF-16 text; for a popup, aligned,
//                 DWORD help id, then its items.
//   DIALOG        DLGTEMPLATE, menu, class and caption (ordinal or UTF-16),
//                 point size and face with DS_SETFONT; DWORD-aligned
//                 DLGITEMTEMPLATEs with class, text and a creation-data count.
//   DIALOGEX      DLGTEMPLATEEX (version 1, signature 0xFFFF) and
//                 DLGITEMTEMPLATEEX items, with weight, italic and charset.
//   ACCELERATORS  8-byte entries: WORD flags (FVIRTKEY, FSHIFT, FCONTROL,
//                 FALT, FNOINVERT; 0x80 on the last), key, command, padding.
//   TOOLBAR       WORD version 1, width, height, count, then the ids (0 for
//                 a separator).
//   BITMAP        the file without its BITMAPFILEHEADER (a PNG file as is).
//   ICON/CURSOR   RT_GROUP_ICON / RT_GROUP_CURSOR directories (6-byte header,
//                 14-byte entries naming RT_ICON / RT_CURSOR ids), and one
//                 RT_ICON / RT_CURSOR per image (cursors: hot spot first).
//   HTML, RCDATA and types of the script's own: the file's bytes, or inline
//                 data (numbers as WORDs, with an L suffix as DWORDs; strings
//                 as their bytes, L"..." as UTF-16, none terminated).
//   STRINGTABLE   kept apart: the strings go to the module's string table.
#pragma once

#include "Lexer.h"
#include "Preprocessor.h"
#include "Script.h"

namespace rc {

class Parser {
public:
    // firstImageId: the id of the first RT_ICON/RT_CURSOR image; each script
    // of a module needs its own range.
    Parser(std::vector<Token> tokens, const Preprocessor& preprocessor, uint16_t firstImageId);

    CompiledScript parse();

    // Every file a statement named (images, raw data), as read.
    const std::vector<std::string>& filesUsed() const { return m_filesUsed; }

private:
    // An expression's value: the bits set, and the bits NOT took away (which
    // also leave a statement's default style).
    struct Value {
        uint32_t set = 0;
        uint32_t cleared = 0;
        bool isLong = false;
    };

    // -- tokens
    const Token& peek(size_t ahead = 0) const;
    Token next();
    bool acceptPunct(const char* p);
    void expectPunct(const char* p, const char* context);
    bool acceptKeyword(const char* k);
    bool atBegin() const;
    void expectBegin(const char* context);
    bool acceptEnd();
    [[noreturn]] void fail(const std::string& message) const;
    [[noreturn]] void fail(const Token& at, const std::string& message) const;

    // -- expressions
    bool startsExpression() const;
    Value expression();
    Value orTerm();
    Value andTerm();
    Value addTerm();
    Value mulTerm();
    Value unary();
    uint32_t number(const char* what);
    uint16_t word(const char* what);
    short coordinate(const char* what);
    // A style: the default with the expression's bits set and its NOT bits
    // taken away.
    uint32_t style(uint32_t defaults);
    NameOrId nameOrId(const char* what);
    Token string(const char* what);
    std::u16string text(const char* what);

    // -- statements
    void statement();
    void skipMemoryOptions();
    bool commonOption(uint16_t& language);
    uint16_t languageStatement();
    void add(CompiledResource r);
    void stringTable();
    void menu(const NameOrId& name, bool ex, const Location& where);
    void menuItems(Bytes& out, bool ex, int depth);
    void dialog(const NameOrId& name, bool ex, const Location& where);
    void accelerators(const NameOrId& name, const Location& where);
    void toolbar(const NameOrId& name, const Location& where);
    void fileResource(const NameOrId& type, const NameOrId& name, const char* what, const Location& where);
    void iconGroup(const NameOrId& name, bool cursor, const Location& where);
    std::vector<uint8_t> rawData(const char* context);
    // A file named by a statement: where it is, and how the script wrote it
    // (for messages).
    struct NamedFile {
        std::string path;
        std::string written;
    };
    NamedFile fileName(const char* what);

    std::vector<Token> m_tokens;
    size_t m_pos = 0;
    const Preprocessor& m_preprocessor;
    uint16_t m_nextImageId;
    uint16_t m_language;
    CompiledScript m_script;
    std::vector<std::string> m_filesUsed;
};

} // namespace rc
