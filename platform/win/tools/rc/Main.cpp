// ostrel-rc: the resource compiler. Reads a resource script and writes the
// C++ source that carries its resources into the module it is built into.
//
//   ostrel-rc -o OUT.cpp [-I DIR]... [-D NAME[=VALUE]]... [--depfile FILE]
//             [--image-id-base N] SCRIPT.rc
//
// Errors are reported as "file:line: error: ..." and leave no output behind,
// so that a broken script never builds a module with stale resources.
#include "Diagnostics.h"
#include "Output.h"
#include "Parser.h"
#include "Preprocessor.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

namespace rc {

void warn(const Location& where, const std::string& message)
{
    std::cerr << where.text() << ": warning: " << message << "\n";
}

} // namespace rc

namespace {

int usage(const char* message)
{
    std::cerr << "ostrel-rc: " << message << "\n"
              << "usage: ostrel-rc -o OUT.cpp [-I DIR]... [-D NAME[=VALUE]]... [--depfile FILE]\n"
              << "                 [--image-id-base N] SCRIPT.rc\n";
    return 2;
}

// Writes next to the target and renames, so that a reader never sees half a file.
bool writeFile(const std::string& path, const std::string& contents)
{
    std::string temporary = path + ".tmp";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        if (!out || !(out << contents) || !out.flush()) {
            std::cerr << "ostrel-rc: cannot write '" << temporary << "'\n";
            return false;
        }
    }
    if (std::rename(temporary.c_str(), path.c_str()) != 0) {
        std::cerr << "ostrel-rc: cannot write '" << path << "'\n";
        std::remove(temporary.c_str());
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    std::string output, depfile, script;
    std::vector<std::string> includeDirs, defines;
    unsigned long imageIdBase = 1;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        auto value = [&](const char* option) -> const char* {
            if (a.size() > strlen(option))
                return argv[i] + strlen(option);  // -Ifolder
            if (i + 1 >= argc)
                return nullptr;
            return argv[++i];
        };
        const char* v = nullptr;
        if (a.rfind("-o", 0) == 0) {
            if (!(v = value("-o")))
                return usage("-o needs a file");
            output = v;
        } else if (a.rfind("-I", 0) == 0) {
            if (!(v = value("-I")))
                return usage("-I needs a folder");
            includeDirs.push_back(v);
        } else if (a.rfind("-D", 0) == 0) {
            if (!(v = value("-D")))
                return usage("-D needs a name");
            defines.push_back(v);
        } else if (a == "--depfile") {
            if (i + 1 >= argc)
                return usage("--depfile needs a file");
            depfile = argv[++i];
        } else if (a == "--image-id-base") {
            if (i + 1 >= argc)
                return usage("--image-id-base needs a number");
            char* end = nullptr;
            imageIdBase = strtoul(argv[++i], &end, 0);
            if (!end || *end || imageIdBase == 0 || imageIdBase > 0xFFFF)
                return usage("--image-id-base needs a number from 1 to 65535");
        } else if (!a.empty() && a[0] == '-') {
            return usage(("unknown option '" + a + "'").c_str());
        } else if (script.empty()) {
            script = a;
        } else {
            return usage("only one script at a time");
        }
    }
    if (script.empty() || output.empty())
        return usage("a script and -o are needed");

    std::remove(output.c_str());
    try {
        rc::Preprocessor preprocessor(includeDirs, defines);
        std::vector<rc::Token> tokens = preprocessor.run(script);
        rc::Parser parser(std::move(tokens), preprocessor, uint16_t(imageIdBase));
        rc::CompiledScript compiled = parser.parse();

        std::ostringstream source;
        rc::writeSource(compiled, script, source);
        if (!writeFile(output, source.str()))
            return 1;
        if (!depfile.empty()) {
            std::vector<std::string> dependencies = preprocessor.filesRead();
            dependencies.insert(dependencies.end(), parser.filesUsed().begin(), parser.filesUsed().end());
            std::ostringstream deps;
            rc::writeDepfile(output, dependencies, deps);
            if (!writeFile(depfile, deps.str()))
                return 1;
        }
    } catch (const rc::CompileError& e) {
        std::cerr << e.what() << "\n";
        return 1;
    }
    return 0;
}
