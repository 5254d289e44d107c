#include "Output.h"

#include <cstdio>

namespace rc {

namespace {

// A C++ string literal of the bytes. Octal escapes, because a hex escape
// would swallow the digits that follow it.
std::string literal(const std::string& bytes)
{
    std::string out = "\"";
    for (unsigned char c : bytes) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += char(c);
        } else if (c < 0x20 || c >= 0x7F || c == '?') {
            char buffer[8];
            snprintf(buffer, sizeof buffer, "\\%03o", c);
            out += buffer;
        } else {
            out += char(c);
        }
    }
    return out + "\"";
}

std::string typeOrName(const NameOrId& n)
{
    return n.isId ? "MAKEINTRESOURCE(" + std::to_string(n.id) + ")" : literal(n.name);
}

std::string hex4(unsigned v)
{
    char buffer[8];
    snprintf(buffer, sizeof buffer, "0x%04X", v);
    return buffer;
}

std::string escapedPath(const std::string& path)
{
    std::string out;
    for (char c : path) {
        if (c == ' ' || c == '#' || c == '\\')
            out += '\\';
        if (c == '$')
            out += '$';
        out += c;
    }
    return out;
}

} // namespace

void writeSource(const CompiledScript& script, const std::string& scriptPath, std::ostream& out)
{
    out << "// The resources of " << scriptPath << ", compiled by ostrel-rc. Do not edit: the build\n"
        << "// writes this file again whenever the script or a file it names changes.\n"
        << "#include \"base/Library.h\"\n"
        << "#include \"base/Resources.h\"\n"
        << "#include \"base/StringTable.h\"\n\n"
        << "namespace {\n\n";

    for (size_t i = 0; i < script.resources.size(); ++i) {
        const CompiledResource& r = script.resources[i];
        out << "// " << r.what << " " << r.name.text() << " (" << r.where.text() << ")\n";
        out << "alignas(4) const unsigned char kData" << i << "[] = {";
        if (r.data.empty())
            out << "0";
        for (size_t b = 0; b < r.data.size(); ++b) {
            if (b % 16 == 0)
                out << "\n   ";
            char buffer[8];
            snprintf(buffer, sizeof buffer, " 0x%02X,", r.data[b]);
            out << buffer;
        }
        out << "\n};\n\n";
    }

    if (!script.resources.empty()) {
        out << "const ResourceEntry kResources[] = {\n";
        for (size_t i = 0; i < script.resources.size(); ++i) {
            const CompiledResource& r = script.resources[i];
            out << "    {" << typeOrName(r.type) << ", " << typeOrName(r.name) << ", " << hex4(r.language) << ", kData"
                << i << ", " << r.data.size() << "},\n";
        }
        out << "};\n\n";
    }
    if (!script.strings.empty()) {
        out << "const StringTableEntry kStrings[] = {\n";
        for (const CompiledString& s : script.strings)
            out << "    {" << s.id << ", " << literal(s.text) << "},\n";
        out << "};\n\n";
    }

    // The module's handle is taken once: during unloading the loader may no
    // longer answer questions about the module.
    out << "struct Registration {\n"
        << "    HMODULE module = OSTREL_THIS_MODULE();\n"
        << "    Registration()\n"
        << "    {\n";
    if (!script.resources.empty())
        out << "        RegisterResources(module, kResources, sizeof kResources / sizeof kResources[0]);\n";
    if (!script.strings.empty())
        out << "        RegisterStringTable(module, kStrings, sizeof kStrings / sizeof kStrings[0]);\n";
    out << "    }\n"
        << "    ~Registration()\n"
        << "    {\n";
    if (!script.resources.empty())
        out << "        UnregisterResources(module, kResources);\n";
    if (!script.strings.empty())
        out << "        UnregisterStringTables(module);\n";
    out << "    }\n"
        << "} const registration;\n\n"
        << "} // namespace\n";
}

void writeDepfile(const std::string& target, const std::vector<std::string>& dependencies, std::ostream& out)
{
    out << escapedPath(target) << ":";
    for (const std::string& d : dependencies)
        out << " \\\n  " << escapedPath(d);
    out << "\n";
}

} // namespace rc
