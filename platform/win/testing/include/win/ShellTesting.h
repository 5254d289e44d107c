// Tests of code that starts system programs (ShellExecute's xdg-open, the
// print dialog's lpstat and lp): while a ProgramRecorder lives, no program
// is started; each argument vector is recorded and answered as scripted.
//
//   win::testing::ProgramRecorder programs;
//   programs.answer("lpstat", "office\nlabel\n");
//   ShellExecute(nullptr, "open", "https://example.org/", nullptr, nullptr, SW_SHOW);
//   EXPECT_EQ(programs.runs().back(), (std::vector<std::string>{"xdg-open", "https://example.org/"}));
#pragma once

#include <map>
#include <string>
#include <vector>

namespace win::testing {

class ProgramRecorder {
public:
    ProgramRecorder();
    ~ProgramRecorder();
    ProgramRecorder(const ProgramRecorder&) = delete;
    ProgramRecorder& operator=(const ProgramRecorder&) = delete;

    // What a program prints and its exit code; a program without an answer
    // starts, prints nothing and exits with 0.
    void answer(const std::string& program, const std::string& output, int exitCode = 0);
    // The program is missing: starting it fails.
    void missing(const std::string& program);

    const std::vector<std::vector<std::string>>& runs() const { return m_runs; }
    // The runs of one program only.
    std::vector<std::vector<std::string>> runsOf(const std::string& program) const;

private:
    struct Answer {
        bool missing = false;
        std::string output;
        int exitCode = 0;
    };
    std::map<std::string, Answer> m_answers;
    std::vector<std::vector<std::string>> m_runs;
};

} // namespace win::testing
