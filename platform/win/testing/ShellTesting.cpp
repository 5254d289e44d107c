#include "win/ShellTesting.h"

#include "shell/Programs.h"

namespace win::testing {

ProgramRecorder::ProgramRecorder()
{
    shell::SetProgramRunner([this](const std::vector<std::string>& argv, bool detach) {
        m_runs.push_back(argv);
        shell::ProgramResult r;
        auto it = argv.empty() ? m_answers.end() : m_answers.find(argv[0]);
        if (it != m_answers.end() && it->second.missing)
            return r;
        r.started = true;
        if (detach)
            return r;
        r.exitCode = 0;
        if (it != m_answers.end()) {
            r.output = it->second.output;
            r.exitCode = it->second.exitCode;
        }
        return r;
    });
}

ProgramRecorder::~ProgramRecorder() { shell::SetProgramRunner(nullptr); }

void ProgramRecorder::answer(const std::string& program, const std::string& output, int exitCode)
{
    m_answers[program] = Answer{false, output, exitCode};
}

void ProgramRecorder::missing(const std::string& program) { m_answers[program] = Answer{true, {}, 0}; }

std::vector<std::vector<std::string>> ProgramRecorder::runsOf(const std::string& program) const
{
    std::vector<std::vector<std::string>> out;
    for (const auto& r : m_runs)
        if (!r.empty() && r[0] == program)
            out.push_back(r);
    return out;
}

} // namespace win::testing
