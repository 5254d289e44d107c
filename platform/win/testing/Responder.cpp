// The test responder: a modal observer of the dialog manager that answers
// each modal run with the next scripted answer.
#include "win/Responder.h"

#include "core/MessageLoop.h"
#include "dialogs/ModalLoop.h"
#include "win/Controls.h"
#include "win/Testing.h"

#include <deque>
#include <map>

namespace win::testing {

namespace {

std::string WindowText(HWND hwnd)
{
    int n = GetWindowTextLength(hwnd);
    std::string text(size_t(n) + 1, '\0');
    GetWindowText(hwnd, text.data(), n + 1);
    text.resize(size_t(n > 0 ? n : 0));
    return text;
}

std::string Describe(const ModalRecord& r)
{
    switch (r.kind) {
    case ModalRecord::MessageBox:
        return "the message box \"" + r.caption + "\": \"" + r.text + "\"";
    case ModalRecord::CommonDialog:
        return r.name + " (\"" + r.caption + "\")";
    default:
        return "the dialog " + (r.name.empty() ? std::string("from memory") : r.name) + " \"" + r.caption + "\"";
    }
}

// A button of the window by id, also inside child dialogs.
HWND FindControl(HWND dialog, int id)
{
    if (HWND direct = GetDlgItem(dialog, id))
        return direct;
    for (HWND c = GetWindow(dialog, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT))
        if (GetWindowLong(c, GWL_EXSTYLE) & WS_EX_CONTROLPARENT)
            if (HWND inner = FindControl(c, id))
                return inner;
    return nullptr;
}

} // namespace

struct Responder::State : dialogs::ModalObserver {
    struct Answer {
        enum Kind { Press, Enter, Escape, DriveIt } kind;
        int id = 0;
        Drive drive;
        std::string expected;
    };

    Report report;
    std::deque<Answer> answers;
    std::vector<ModalRecord> records;
    std::map<HWND, size_t> running;  // dialog -> its record
    dialogs::ModalObserver* previous = nullptr;

    void started(HWND dialog, HWND owner, const dialogs::ModalInfo& info) override
    {
        ModalRecord r;
        r.kind = info.kind == dialogs::ModalInfo::MessageBox     ? ModalRecord::MessageBox
                 : info.kind == dialogs::ModalInfo::CommonDialog ? ModalRecord::CommonDialog
                                                                 : ModalRecord::Dialog;
        r.name = info.name;
        r.caption = r.kind == ModalRecord::MessageBox ? info.caption : WindowText(dialog);
        r.text = info.text;
        r.style = info.style;
        r.owner = owner;
        running[dialog] = records.size();
        records.push_back(std::move(r));
    }

    bool idle(HWND dialog) override
    {
        auto it = running.find(dialog);
        if (it == running.end())
            return false;  // running since before this responder
        // The input an answer injected is still to come.
        if (core::HasPacedInput())
            return false;
        ModalRecord& r = records[it->second];
        if (answers.empty()) {
            report("No scripted answer for " + Describe(r) + ": closed as cancelled.");
            cancel(dialog);
            return true;
        }
        Answer a = std::move(answers.front());
        answers.pop_front();
        if (!a.expected.empty() && r.caption.find(a.expected) == std::string::npos &&
            r.text.find(a.expected) == std::string::npos && r.name.find(a.expected) == std::string::npos) {
            report("The answer for \"" + a.expected + "\" met " + Describe(r) + ": closed as cancelled.");
            cancel(dialog);
            return true;
        }
        r.answered = true;
        give(dialog, a);
        return true;
    }

    void ended(HWND dialog, INT_PTR result) override
    {
        auto it = running.find(dialog);
        if (it == running.end())
            return;
        records[it->second].result = result;
        running.erase(it);
    }

    void give(HWND dialog, const Answer& a)
    {
        switch (a.kind) {
        case Answer::Press: {
            HWND button = FindControl(dialog, a.id);
            if (!button) {
                SendMessage(dialog, WM_COMMAND, MAKEWPARAM(a.id, BN_CLICKED), 0);
            } else if (!IsWindowEnabled(button)) {
                report("The button " + std::to_string(a.id) + " of " + Describe(records[running[dialog]]) +
                       " is disabled: not pressed.");
            } else {
                SendMessage(button, BM_CLICK, 0, 0);
            }
            break;
        }
        case Answer::Enter:
            inject::key(VK_RETURN);
            break;
        case Answer::Escape:
            inject::key(VK_ESCAPE);
            break;
        case Answer::DriveIt:
            a.drive(dialog);
            break;
        }
    }

    void cancel(HWND dialog)
    {
        records[running[dialog]].answered = false;
        EndDialog(dialog, IDCANCEL);
    }
};

Responder::Responder(Report report) : m_state(std::make_unique<State>())
{
    m_state->report = std::move(report);
    m_state->previous = dialogs::CurrentModalObserver();
    dialogs::SetModalObserver(m_state.get());
}

Responder::~Responder()
{
    dialogs::SetModalObserver(m_state->previous);
    if (!m_state->answers.empty())
        m_state->report(std::to_string(m_state->answers.size()) + " scripted answer(s) never used.");
}

Responder& Responder::press(int id)
{
    m_state->answers.push_back({State::Answer::Press, id, nullptr, {}});
    return *this;
}

Responder& Responder::press_enter()
{
    m_state->answers.push_back({State::Answer::Enter, 0, nullptr, {}});
    return *this;
}

Responder& Responder::press_escape()
{
    m_state->answers.push_back({State::Answer::Escape, 0, nullptr, {}});
    return *this;
}

Responder& Responder::drive(Drive drive)
{
    m_state->answers.push_back({State::Answer::DriveIt, 0, std::move(drive), {}});
    return *this;
}

Responder& Responder::expecting(const std::string& what)
{
    if (!m_state->answers.empty())
        m_state->answers.back().expected = what;
    return *this;
}

const std::vector<ModalRecord>& Responder::records() const { return m_state->records; }

size_t Responder::pending() const { return m_state->answers.size(); }

int pump_dialog(HWND dialog, int maxMessages)
{
    MSG msg;
    int n = 0;
    for (;;) {
        if (!PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
            // Paced input enters the queue once GetMessage waits for it.
            if (!core::HasPacedInput() || !GetMessage(&msg, nullptr, 0, 0))
                return n;
        }
        if (msg.message == WM_QUIT) {
            PostQuitMessage(static_cast<int>(msg.wParam));
            return n;
        }
        if (!IsWindow(dialog) || !IsDialogMessage(dialog, &msg)) {
            TranslateMessage(&msg);
            DispatchMessage(&msg);
        }
        if (++n >= maxMessages)
            return -1;
    }
}

} // namespace win::testing
