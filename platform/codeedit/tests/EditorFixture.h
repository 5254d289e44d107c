// A headless desktop with the editor library loaded by its path, one
// "CodeEdit" child of a parent window that records the notifications it gets
// and lets a test answer them.
#pragma once

#include "codeedit/CodeEdit.h"
#include "win/Testing.h"
#include "win/Win.h"
#include "base/Library.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace cetest {

struct Notification {
    UINT code;
    int item;         // CE_LISTNOTIFY::item, or -1
};

class EditorTest : public ::testing::Test {
public:
    using Answer = std::function<LRESULT(NMHDR*)>;

    void SetUp() override;
    void TearDown() override;

    // For the test bodies and the helpers they hand the fixture to.
    HWND editor() const { return m_editor; }
    HWND parent() const { return m_parent; }
    HMODULE library() const { return m_library; }

    // The parent answers notification `code` through `answer`.
    void onNotify(UINT code, Answer answer);
    const std::vector<Notification>& notes() const { return m_notes; }
    std::vector<UINT> codes(bool withChange = false) const;
    void clearNotes() { m_notes.clear(); }

    LRESULT send(UINT m, WPARAM w = 0, LPARAM l = 0) const { return SendMessage(m_editor, m, w, l); }
    static void pump() { win::testing::pump_until_idle(); }

    void setText(const std::string& text) { send(CEM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str())); }
    std::string text() const;
    std::string line(int n) const;
    CE_RANGE sel() const;
    void setSel(int l0, int c0, int l1, int c1) const;
    // Client point just inside the left edge of the cell at (line, col),
    // vertically in its middle: a click there puts the caret before it.
    POINT cellPoint(int line, int col) const;
    int lineHeight() const;
    int charWidth() const;

    HFONT font = nullptr;
    win::testing::HeadlessDesktop* desk = nullptr;

private:
    static LRESULT CALLBACK ParentProc(HWND, UINT, WPARAM, LPARAM);
    HMODULE m_library = nullptr;
    HWND m_parent = nullptr;
    HWND m_editor = nullptr;
    std::vector<std::pair<UINT, Answer>> m_answers;
    std::vector<Notification> m_notes;
    static EditorTest* current;
};

} // namespace cetest

bool operator==(const CE_RANGE& a, const CE_RANGE& b);
std::ostream& operator<<(std::ostream& os, const CE_RANGE& r);
