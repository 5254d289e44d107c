// The preprocessor of resource scripts: #include, #define (object- and
// function-like), #undef, #if/#ifdef/#ifndef/#elif/#else/#endif over C
// constant expressions with defined(), #pragma once and #pragma code_page,
// #error. Its output is the script's tokens with every macro expanded, each
// token knowing the file and line it came from.
//
// A file included with a C or C++ extension (.h, .hpp, .c...) is read the way
// resource compilers read headers: only its preprocessor lines count, so a
// resource-id header may also hold declarations for the program. Headers in
// angle brackets that are not found on the include path are skipped: the
// standard names of the window system (styles, virtual keys, languages...)
// are built into the compiler (Symbols.h), so <windows.h> and friends are not
// needed.
#pragma once

#include "Lexer.h"

#include <map>
#include <set>
#include <string>
#include <vector>

namespace rc {

class Preprocessor {
public:
    // -D NAME[=VALUE] definitions and -I folders, in command-line order.
    Preprocessor(std::vector<std::string> includeDirs, const std::vector<std::string>& defines);

    // The expanded tokens of the script, ending with an End token.
    std::vector<Token> run(const std::string& scriptPath);

    // Every file read, in the order first read, as absolute paths.
    const std::vector<std::string>& filesRead() const { return m_filesRead; }

    // A file named by a statement of the file at `from`: relative to that
    // file's folder, then along the include path. Empty when not found.
    std::string findFile(const std::string& name, const Location& from) const;

private:
    struct Macro {
        bool functionLike = false;
        bool variadic = false;  // the last parameter is "..." (__VA_ARGS__)
        std::vector<std::string> params;
        std::vector<Token> body;
        std::string brokenBody;  // why the body could not be read (reported on use)
    };
    struct Conditional {
        bool active;      // the lines of the current branch count
        bool taken;       // some branch of this #if has been taken
        bool elseSeen;
        Location where;
    };

    void processFile(const std::string& path, const Location& includedFrom);
    void directive(const std::string& text, const Location& where, bool headerMode);
    void define(const std::string& rest, const Location& where, bool headerMode);
    void include(const std::string& rest, const Location& where);
    bool condition(const std::string& expression, const Location& where);
    bool active() const;

    std::vector<Token> expand(const std::vector<Token>& in, std::set<std::string>& disabled) const;

    std::vector<std::string> m_includeDirs;
    std::map<std::string, Macro> m_macros;
    std::vector<Conditional> m_conditionals;
    std::vector<std::string> m_fileStack;  // folders of the files being read, innermost last
    std::set<std::string> m_onceFiles;
    std::vector<std::string> m_filesRead;
    std::vector<Token> m_output;
};

} // namespace rc
