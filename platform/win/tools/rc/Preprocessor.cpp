#include "Preprocessor.h"
#include "Symbols.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <sstream>
#include <sys/stat.h>

namespace rc {

namespace {

bool fileExists(const std::string& path)
{
    struct stat st;
    return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

std::string folderOf(const std::string& path)
{
    size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string(".") : path.substr(0, slash == 0 ? 1 : slash);
}

std::string absolute(const std::string& path)
{
    if (char* real = realpath(path.c_str(), nullptr)) {
        std::string r = real;
        free(real);
        return r;
    }
    return path;
}

std::string joined(const std::string& folder, const std::string& name)
{
    if (!name.empty() && name[0] == '/')
        return name;
    return folder + "/" + name;
}

// Scripts written on Windows name files with backslashes.
std::string withSlashes(std::string name)
{
    std::replace(name.begin(), name.end(), '\\', '/');
    return name;
}

bool isHeaderFile(const std::string& path)
{
    static const char* const extensions[] = {".h", ".hh", ".hpp", ".hxx", ".c", ".cc", ".cpp", ".cxx", ".inl"};
    std::string lower = path;
    for (char& c : lower)
        c = char(tolower(static_cast<unsigned char>(c)));
    for (const char* e : extensions) {
        std::string ext = e;
        if (lower.size() > ext.size() && lower.compare(lower.size() - ext.size(), ext.size(), ext) == 0)
            return true;
    }
    return false;
}

std::string trimmed(const std::string& s)
{
    size_t b = s.find_first_not_of(" \t\r\f\v");
    if (b == std::string::npos)
        return {};
    size_t e = s.find_last_not_of(" \t\r\f\v");
    return s.substr(b, e - b + 1);
}

// Removes comments from one physical line, carrying an open block comment
// over to the next line. String and character literals are left alone.
std::string withoutComments(const std::string& line, bool& inBlock)
{
    std::string out;
    char quote = 0;
    for (size_t i = 0; i < line.size(); ++i) {
        char c = line[i];
        if (inBlock) {
            if (c == '*' && i + 1 < line.size() && line[i + 1] == '/') {
                inBlock = false;
                ++i;
                out += ' ';
            }
            continue;
        }
        if (quote) {
            out += c;
            if (c == '\\' && i + 1 < line.size())
                out += line[++i];
            else if (c == quote)
                quote = 0;
            continue;
        }
        if (c == '"' || c == '\'') {
            // An apostrophe between letters is text, not a character constant
            // (it only occurs in skipped C code or in words of a comment).
            if (c == '\'' && i > 0 && isalnum(static_cast<unsigned char>(line[i - 1]))) {
                out += c;
                continue;
            }
            quote = c;
            out += c;
            continue;
        }
        if (c == '/' && i + 1 < line.size() && line[i + 1] == '/')
            break;
        if (c == '/' && i + 1 < line.size() && line[i + 1] == '*') {
            inBlock = true;
            ++i;
            continue;
        }
        out += c;
    }
    return out;
}

// -- #if expressions ----------------------------------------------------------
// C constant expressions over 64-bit signed integers. Identifiers left after
// macro expansion count as 0, as in C.
class ConditionParser {
public:
    ConditionParser(const std::vector<Token>& tokens, const Location& where) : m_t(tokens), m_where(where) {}

    int64_t parse()
    {
        int64_t v = ternary();
        if (m_pos < m_t.size())
            fail("unexpected '" + m_t[m_pos].text + "' in #if expression");
        return v;
    }

private:
    [[noreturn]] void fail(const std::string& message) const { throw CompileError(m_where, message); }
    bool accept(const char* punct)
    {
        if (m_pos < m_t.size() && m_t[m_pos].isPunct(punct)) {
            ++m_pos;
            return true;
        }
        return false;
    }

    int64_t ternary()
    {
        int64_t c = binary(0);
        if (accept("?")) {
            int64_t a = ternary();
            if (!accept(":"))
                fail("':' expected in #if expression");
            int64_t b = ternary();
            return c ? a : b;
        }
        return c;
    }

    // Precedence climbing over the binary operators, lowest first.
    int64_t binary(int level)
    {
        static const std::vector<std::vector<const char*>> levels = {
            {"||"}, {"&&"}, {"|"}, {"^"}, {"&"}, {"==", "!="}, {"<", ">", "<=", ">="}, {"<<", ">>"}, {"+", "-"},
            {"*", "/", "%"},
        };
        if (level == int(levels.size()))
            return unary();
        int64_t left = binary(level + 1);
        for (;;) {
            const char* op = nullptr;
            for (const char* candidate : levels[size_t(level)])
                if (m_pos < m_t.size() && m_t[m_pos].isPunct(candidate))
                    op = candidate;
            if (!op)
                return left;
            ++m_pos;
            int64_t right = binary(level + 1);
            left = apply(op, left, right);
        }
    }

    int64_t apply(const std::string& op, int64_t a, int64_t b)
    {
        if (op == "||") return a || b;
        if (op == "&&") return a && b;
        if (op == "|") return a | b;
        if (op == "^") return a ^ b;
        if (op == "&") return a & b;
        if (op == "==") return a == b;
        if (op == "!=") return a != b;
        if (op == "<") return a < b;
        if (op == ">") return a > b;
        if (op == "<=") return a <= b;
        if (op == ">=") return a >= b;
        if (op == "<<") return (b < 0 || b > 63) ? 0 : int64_t(uint64_t(a) << b);
        if (op == ">>") return (b < 0 || b > 63) ? 0 : a >> b;
        if (op == "+") return int64_t(uint64_t(a) + uint64_t(b));
        if (op == "-") return int64_t(uint64_t(a) - uint64_t(b));
        if (op == "*") return int64_t(uint64_t(a) * uint64_t(b));
        if (b == 0)
            fail("division by zero in #if expression");
        if (a == INT64_MIN && b == -1)
            return op == "/" ? a : 0;
        return op == "/" ? a / b : a % b;
    }

    int64_t unary()
    {
        if (accept("!")) return !unary();
        if (accept("~")) return ~unary();
        if (accept("-")) return int64_t(0 - uint64_t(unary()));
        if (accept("+")) return unary();
        if (accept("(")) {
            int64_t v = ternary();
            if (!accept(")"))
                fail("')' expected in #if expression");
            return v;
        }
        if (m_pos >= m_t.size())
            fail("#if expression ends too early");
        const Token& t = m_t[m_pos++];
        if (t.kind == TokenKind::Number)
            return t.number;
        if (t.kind == TokenKind::Identifier)
            return 0;
        fail("unexpected '" + t.text + "' in #if expression");
    }

    const std::vector<Token>& m_t;
    Location m_where;
    size_t m_pos = 0;
};

} // namespace

Preprocessor::Preprocessor(std::vector<std::string> includeDirs, const std::vector<std::string>& defines)
    : m_includeDirs(std::move(includeDirs))
{
    Location builtIn;
    builtIn.file = std::make_shared<const std::string>("<built-in>");
    for (const StandardSymbol& s : standardSymbols()) {
        Macro m;
        m.body = tokenize(s.text ? std::string(s.text) : std::to_string(s.value), builtIn);
        m_macros[s.name] = std::move(m);
    }
    Location commandLine;
    for (const std::string& d : defines) {
        size_t eq = d.find('=');
        std::string name = d.substr(0, eq);
        std::string value = eq == std::string::npos ? "1" : d.substr(eq + 1);
        Macro m;
        m.body = tokenize(value, commandLine);
        m_macros[name] = std::move(m);
    }
}

std::vector<Token> Preprocessor::run(const std::string& scriptPath)
{
    processFile(scriptPath, Location{});
    Token end;
    end.kind = TokenKind::End;
    end.where = m_output.empty() ? Location{std::make_shared<const std::string>(scriptPath), 1} : m_output.back().where;
    m_output.push_back(end);
    return std::move(m_output);
}

bool Preprocessor::active() const
{
    return std::all_of(m_conditionals.begin(), m_conditionals.end(), [](const Conditional& c) { return c.active; });
}

void Preprocessor::processFile(const std::string& path, const Location& includedFrom)
{
    if (m_fileStack.size() > 64)
        throw CompileError(includedFrom, "#include nested too deeply (is a file including itself?)");
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw CompileError(includedFrom, "cannot open '" + path + "'");
    std::string abs = absolute(path);
    if (m_onceFiles.count(abs))
        return;
    if (std::find(m_filesRead.begin(), m_filesRead.end(), abs) == m_filesRead.end())
        m_filesRead.push_back(abs);

    std::stringstream buffer;
    buffer << in.rdbuf();
    std::string text = buffer.str();
    auto fileName = std::make_shared<const std::string>(path);
    if (text.size() >= 2 && ((text[0] == '\xFF' && text[1] == '\xFE') || (text[0] == '\xFE' && text[1] == '\xFF')))
        throw CompileError(Location{fileName, 1}, "the file is UTF-16; resource scripts are read as UTF-8");
    if (text.compare(0, 3, "\xEF\xBB\xBF") == 0)
        text.erase(0, 3);

    const bool headerMode = isHeaderFile(path);
    const size_t conditionalDepth = m_conditionals.size();
    m_fileStack.push_back(folderOf(path));

    std::istringstream lines(text);
    std::string physical;
    int lineNo = 0;
    bool inBlock = false;
    while (std::getline(lines, physical)) {
        ++lineNo;
        Location where{fileName, lineNo};
        // A backslash at the end of a line continues it on the next one.
        std::string logical;
        bool blockAtStart = inBlock;
        for (;;) {
            if (!physical.empty() && physical.back() == '\r')
                physical.pop_back();
            if (!physical.empty() && physical.back() == '\\') {
                physical.pop_back();
                logical += physical;
                if (!std::getline(lines, physical))
                    break;
                ++lineNo;
                continue;
            }
            logical += physical;
            break;
        }
        std::string code = withoutComments(logical, inBlock);
        std::string lead = trimmed(code);
        if (!lead.empty() && lead[0] == '#' && !blockAtStart) {
            directive(trimmed(lead.substr(1)), where, headerMode);
            continue;
        }
        if (headerMode || !active() || lead.empty())
            continue;
        std::set<std::string> disabled;
        for (Token& t : expand(tokenize(code, where), disabled))
            m_output.push_back(std::move(t));
    }
    if (m_conditionals.size() > conditionalDepth)
        throw CompileError(m_conditionals.back().where, "#if without #endif at the end of the file");
    m_fileStack.pop_back();
}

void Preprocessor::directive(const std::string& text, const Location& where, bool headerMode)
{
    size_t nameEnd = 0;
    while (nameEnd < text.size() && (isalnum(static_cast<unsigned char>(text[nameEnd])) || text[nameEnd] == '_'))
        ++nameEnd;
    std::string name = text.substr(0, nameEnd);
    std::string rest = trimmed(text.substr(nameEnd));

    // Conditionals are followed even inside skipped branches, to keep count.
    if (name == "if" || name == "ifdef" || name == "ifndef") {
        if (!active()) {
            m_conditionals.push_back({false, true, false, where});
            return;
        }
        bool value;
        if (name == "if") {
            value = condition(rest, where);
        } else {
            std::vector<Token> t = tokenize(rest, where);
            if (t.empty() || t[0].kind != TokenKind::Identifier)
                throw CompileError(where, "#" + name + " needs a name");
            value = m_macros.count(t[0].text) == (name == "ifdef" ? 1u : 0u);
        }
        m_conditionals.push_back({value, value, false, where});
        return;
    }
    if (name == "elif" || name == "else" || name == "endif") {
        if (m_conditionals.empty())
            throw CompileError(where, "#" + name + " without #if");
        Conditional& c = m_conditionals.back();
        if (name == "endif") {
            m_conditionals.pop_back();
            return;
        }
        if (c.elseSeen)
            throw CompileError(where, "#" + name + " after #else");
        // The enclosing branches decide whether this one may be evaluated.
        m_conditionals.pop_back();
        bool outerActive = active();
        bool value = false;
        if (name == "else") {
            value = !c.taken;
            c.elseSeen = true;
        } else if (!c.taken && outerActive) {
            value = condition(rest, where);
        }
        c.active = value && outerActive;
        c.taken = c.taken || value;
        m_conditionals.push_back(c);
        return;
    }
    if (!active())
        return;

    if (name == "define") {
        define(rest, where, headerMode);
    } else if (name == "undef") {
        std::vector<Token> t = tokenize(rest, where);
        if (t.empty() || t[0].kind != TokenKind::Identifier)
            throw CompileError(where, "#undef needs a name");
        m_macros.erase(t[0].text);
    } else if (name == "include") {
        include(rest, where);
    } else if (name == "pragma") {
        std::vector<Token> t = tokenize(rest, where);
        if (!t.empty() && t[0].text == "once") {
            m_onceFiles.insert(absolute(*where.file));
        } else if (!t.empty() && t[0].text == "code_page") {
            // Scripts are read as UTF-8 whatever they say.
            if (t.size() >= 3 && !(t[2].kind == TokenKind::Number && t[2].number == 65001) &&
                !t[2].isKeyword("DEFAULT"))
                warn(where, "#pragma code_page ignored: resource scripts are read as UTF-8");
        }
    } else if (name == "error") {
        throw CompileError(where, "#error " + rest);
    } else if (name == "warning") {
        warn(where, "#warning " + rest);
    } else if (name.empty() || name == "line" || name == "ident") {
        // "#" alone and line markers change nothing here.
    } else if (!headerMode) {
        throw CompileError(where, "unknown preprocessor directive '#" + name + "'");
    }
}

void Preprocessor::define(const std::string& rest, const Location& where, bool headerMode)
{
    size_t nameEnd = 0;
    while (nameEnd < rest.size() && (isalnum(static_cast<unsigned char>(rest[nameEnd])) || rest[nameEnd] == '_'))
        ++nameEnd;
    if (nameEnd == 0 || isdigit(static_cast<unsigned char>(rest[0])))
        throw CompileError(where, "#define needs a name");
    std::string name = rest.substr(0, nameEnd);
    Macro m;
    size_t bodyStart = nameEnd;
    if (nameEnd < rest.size() && rest[nameEnd] == '(') {
        // Function-like: the parenthesis follows the name directly.
        m.functionLike = true;
        size_t close = rest.find(')', nameEnd);
        if (close == std::string::npos)
            throw CompileError(where, "')' missing in the parameters of macro '" + name + "'");
        std::vector<Token> params;
        try {
            params = tokenize(rest.substr(nameEnd + 1, close - nameEnd - 1), where);
        } catch (const CompileError&) {
            params.clear();
        }
        std::string bad;
        for (size_t i = 0; i < params.size() && bad.empty(); ++i) {
            if (i % 2 == 1) {
                if (!params[i].isPunct(","))
                    bad = "bad parameter list of macro '" + name + "'";
                continue;
            }
            // "..." arrives as three "." characters.
            if (params[i].kind == TokenKind::Other && params[i].text == "." && i + 2 < params.size() &&
                params[i + 1].text == "." && params[i + 2].text == "." && i + 3 == params.size()) {
                m.variadic = true;
                m.params.push_back("__VA_ARGS__");
                break;
            }
            if (params[i].kind != TokenKind::Identifier)
                bad = "bad parameter list of macro '" + name + "'";
            else
                m.params.push_back(params[i].text);
        }
        if (!bad.empty()) {
            if (!headerMode)
                throw CompileError(where, bad);
            m.brokenBody = bad;
            m_macros[name] = std::move(m);
            return;
        }
        bodyStart = close + 1;
    }
    try {
        m.body = tokenize(rest.substr(bodyStart), where);
    } catch (const CompileError& e) {
        // A header may define things only C code uses; complain only when
        // the script uses them.
        if (!headerMode)
            throw;
        m.brokenBody = e.what();
    }
    m_macros[name] = std::move(m);
}

void Preprocessor::include(const std::string& rest, const Location& where)
{
    std::string target = rest;
    if (!target.empty() && target[0] != '"' && target[0] != '<') {
        // #include MACRO: the macro must give a quoted name.
        std::set<std::string> disabled;
        std::vector<Token> t = expand(tokenize(target, where), disabled);
        if (t.size() != 1 || t[0].kind != TokenKind::String)
            throw CompileError(where, "#include expects \"file\" or <file>");
        target = "\"" + t[0].bytes + "\"";
    }
    if (target.size() < 2 || (target[0] == '"' && target.find('"', 1) == std::string::npos) ||
        (target[0] == '<' && target.find('>', 1) == std::string::npos))
        throw CompileError(where, "#include expects \"file\" or <file>");
    bool angle = target[0] == '<';
    std::string name = withSlashes(target.substr(1, target.find(angle ? '>' : '"', 1) - 1));

    std::vector<std::string> candidates;
    if (!angle) {
        for (auto folder = m_fileStack.rbegin(); folder != m_fileStack.rend(); ++folder)
            candidates.push_back(joined(*folder, name));
    }
    for (const std::string& dir : m_includeDirs)
        candidates.push_back(joined(dir, name));
    for (const std::string& c : candidates)
        if (fileExists(c)) {
            processFile(c, where);
            return;
        }
    if (angle)
        return;  // a system header: its names are built in
    throw CompileError(where, "cannot find the included file '" + name + "'");
}

bool Preprocessor::condition(const std::string& expression, const Location& where)
{
    // defined NAME and defined(NAME) are answered before expansion.
    std::vector<Token> raw = tokenize(expression, where);
    std::vector<Token> resolved;
    for (size_t i = 0; i < raw.size(); ++i) {
        if (raw[i].kind == TokenKind::Identifier && raw[i].text == "defined") {
            size_t j = i + 1;
            bool paren = j < raw.size() && raw[j].isPunct("(");
            if (paren)
                ++j;
            if (j >= raw.size() || raw[j].kind != TokenKind::Identifier)
                throw CompileError(where, "'defined' needs a name");
            Token v;
            v.kind = TokenKind::Number;
            v.where = where;
            v.number = m_macros.count(raw[j].text) ? 1 : 0;
            v.text = v.number ? "1" : "0";
            resolved.push_back(v);
            if (paren && (j + 1 >= raw.size() || !raw[j + 1].isPunct(")")))
                throw CompileError(where, "')' expected after 'defined(" + raw[j].text + "'");
            i = paren ? j + 1 : j;
            continue;
        }
        resolved.push_back(raw[i]);
    }
    if (resolved.empty())
        throw CompileError(where, "#if with no expression");
    std::set<std::string> disabled;
    std::vector<Token> expanded = expand(resolved, disabled);
    return ConditionParser(expanded, where).parse() != 0;
}

std::vector<Token> Preprocessor::expand(const std::vector<Token>& in, std::set<std::string>& disabled) const
{
    std::vector<Token> out;
    for (size_t i = 0; i < in.size(); ++i) {
        const Token& t = in[i];
        auto m = t.kind == TokenKind::Identifier && !disabled.count(t.text) ? m_macros.find(t.text) : m_macros.end();
        if (m == m_macros.end()) {
            out.push_back(t);
            continue;
        }
        const Macro& macro = m->second;
        if (!macro.brokenBody.empty())
            throw CompileError(t.where, "macro '" + t.text + "' cannot be used here: " + macro.brokenBody);
        std::vector<Token> replaced;
        if (macro.functionLike) {
            if (i + 1 >= in.size() || !in[i + 1].isPunct("(")) {
                out.push_back(t);  // the name alone is no call
                continue;
            }
            // The arguments: split at the commas outside parentheses.
            std::vector<std::vector<Token>> args(1);
            int depth = 0;
            size_t j = i + 2;
            for (; j < in.size(); ++j) {
                if (in[j].isPunct("(")) {
                    ++depth;
                } else if (in[j].isPunct(")")) {
                    if (depth == 0)
                        break;
                    --depth;
                } else if (in[j].isPunct(",") && depth == 0) {
                    args.emplace_back();
                    continue;
                }
                args.back().push_back(in[j]);
            }
            if (j >= in.size())
                throw CompileError(t.where, "the call of macro '" + t.text + "' must end on the line it starts");
            if (macro.params.empty() && args.size() == 1 && args[0].empty())
                args.clear();
            if (macro.variadic && args.size() + 1 == macro.params.size())
                args.emplace_back();  // no variadic arguments at all
            if (macro.variadic && args.size() > macro.params.size()) {
                // The extra arguments are one, commas and all.
                std::vector<Token>& last = args[macro.params.size() - 1];
                for (size_t k = macro.params.size(); k < args.size(); ++k) {
                    Token comma;
                    comma.kind = TokenKind::Punct;
                    comma.text = ",";
                    comma.where = t.where;
                    last.push_back(comma);
                    last.insert(last.end(), args[k].begin(), args[k].end());
                }
                args.resize(macro.params.size());
            }
            if (args.size() != macro.params.size())
                throw CompileError(t.where, "macro '" + t.text + "' takes " + std::to_string(macro.params.size()) +
                                                " arguments, not " + std::to_string(args.size()));
            for (auto& a : args)
                a = expand(a, disabled);
            for (const Token& b : macro.body) {
                if (b.isPunct("#") || b.isPunct("##"))
                    throw CompileError(t.where, "macro '" + t.text + "' uses # or ##, which resource scripts do not support");
                auto p = b.kind == TokenKind::Identifier ? std::find(macro.params.begin(), macro.params.end(), b.text)
                                                         : macro.params.end();
                if (p != macro.params.end()) {
                    const auto& a = args[size_t(p - macro.params.begin())];
                    replaced.insert(replaced.end(), a.begin(), a.end());
                } else {
                    replaced.push_back(b);
                }
            }
            i = j;
        } else {
            replaced = macro.body;
        }
        disabled.insert(t.text);
        std::vector<Token> rescanned = expand(replaced, disabled);
        disabled.erase(t.text);
        for (Token& r : rescanned) {
            r.where = t.where;  // errors point at the use, not at the header
            out.push_back(std::move(r));
        }
    }
    return out;
}

std::string Preprocessor::findFile(const std::string& name, const Location& from) const
{
    std::string n = withSlashes(name);
    std::vector<std::string> candidates;
    if (from.file)
        candidates.push_back(joined(folderOf(*from.file), n));
    for (const std::string& dir : m_includeDirs)
        candidates.push_back(joined(dir, n));
    candidates.push_back(n);
    for (const std::string& c : candidates)
        if (fileExists(c))
            return absolute(c);
    return {};
}

} // namespace rc
