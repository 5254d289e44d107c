// Where a part of a resource script came from, and the error that stops the
// compiler there. The compiler stops at the first error: a script is small,
// and a message that names the one file and line at fault is worth more than
// a cascade of follow-up complaints.
#pragma once

#include <memory>
#include <stdexcept>
#include <string>

namespace rc {

struct Location {
    std::shared_ptr<const std::string> file;  // shared by every token of the file
    int line = 0;

    std::string text() const { return (file ? *file : std::string("<command line>")) + ":" + std::to_string(line); }
};

class CompileError : public std::runtime_error {
public:
    CompileError(const Location& where, const std::string& message)
        : std::runtime_error(where.text() + ": error: " + message), m_where(where)
    {
    }
    const Location& where() const { return m_where; }

private:
    Location m_where;
};

// Warnings go to stderr as they happen, in the form compilers use so that
// editors can jump to them.
void warn(const Location& where, const std::string& message);

} // namespace rc
