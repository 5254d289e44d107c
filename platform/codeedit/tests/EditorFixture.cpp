#include "EditorFixture.h"

#include <ostream>

bool operator==(const CE_RANGE& a, const CE_RANGE& b)
{
    return a.startLine == b.startLine && a.startColumn == b.startColumn && a.endLine == b.endLine &&
           a.endColumn == b.endColumn;
}

std::ostream& operator<<(std::ostream& os, const CE_RANGE& r)
{
    return os << "(" << r.startLine << "," << r.startColumn << ")-(" << r.endLine << "," << r.endColumn << ")";
}


namespace cetest {

EditorTest* EditorTest::current = nullptr;

LRESULT CALLBACK EditorTest::ParentProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_NOTIFY && current) {
        auto* hdr = reinterpret_cast<NMHDR*>(lParam);
        int item = -1;
        if (hdr->code >= CEN_LISTWANTED && hdr->code <= CEN_LISTHINT && hdr->code != CEN_TIPWANTED &&
            hdr->code != CEN_TIPINIT && hdr->code != CEN_TIPUPDATE && hdr->code != CEN_TIPCLICKED)
            item = reinterpret_cast<CE_LISTNOTIFY*>(lParam)->item;
        current->m_notes.push_back({hdr->code, item});
        for (auto& [code, answer] : current->m_answers)
            if (code == hdr->code)
                return answer(hdr);
        return 0;
    }
    return DefWindowProc(hwnd, message, wParam, lParam);
}

void EditorTest::SetUp()
{
    desk = new win::testing::HeadlessDesktop(1024, 768);
    current = this;
    m_library = LoadLibrary(CODEEDIT_LIBRARY_PATH);
    ASSERT_TRUE(m_library) << GetLoaderErrorText();
    auto reg = reinterpret_cast<CODEEDIT_REGISTER_PROC>(reinterpret_cast<void*>(GetProcAddress(m_library, MAKEINTRESOURCE(CODEEDIT_ORD_REGISTER))));
    ASSERT_TRUE(reg);
    ASSERT_TRUE(reg(CODEEDIT_VERSION));

    WNDCLASSEX wc{};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = ParentProc;
    wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
    wc.lpszClassName = "CodeEditTestParent";
    RegisterClassEx(&wc);
    m_parent = CreateWindowEx(0, "CodeEditTestParent", "Parent", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 20, 20, 640, 480,
                              nullptr, nullptr, nullptr, nullptr);
    ASSERT_TRUE(m_parent);
    m_editor = CreateWindowEx(0, CODEEDIT_CLASS, "", WS_CHILD | WS_VISIBLE | WS_BORDER, 10, 10, 600, 400, m_parent,
                              reinterpret_cast<HMENU>(1308), nullptr, nullptr);
    ASSERT_TRUE(m_editor);
    font = CreateFont(-13, 0, 0, 0, FW_NORMAL, 0, 0, 0, 0, 0, 0, 0, FIXED_PITCH, "Courier New");
    SendMessage(m_editor, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
    SetFocus(m_editor);
    pump();
    m_notes.clear();
}

void EditorTest::TearDown()
{
    if (m_parent)
        DestroyWindow(m_parent);
    pump();
    if (m_library) {
        auto unreg = reinterpret_cast<CODEEDIT_UNREGISTER_PROC>(
            reinterpret_cast<void*>(GetProcAddress(m_library, MAKEINTRESOURCE(CODEEDIT_ORD_UNREGISTER))));
        if (unreg)
            unreg();
        FreeLibrary(m_library);
    }
    if (font)
        DeleteObject(font);
    current = nullptr;
    delete desk;
}

void EditorTest::onNotify(UINT code, Answer answer) { m_answers.emplace_back(code, std::move(answer)); }

std::vector<UINT> EditorTest::codes(bool withChange) const
{
    std::vector<UINT> out;
    for (const auto& n : m_notes)
        if (withChange || n.code != CEN_CHANGE)
            out.push_back(n.code);
    return out;
}

std::string EditorTest::text() const
{
    const auto n = send(CEM_GETTEXTLENGTH);
    std::string s(size_t(n) + 1, '\0');
    send(CEM_GETTEXT, 0, reinterpret_cast<LPARAM>(s.data()));
    s.resize(size_t(n));
    return s;
}

std::string EditorTest::line(int n) const
{
    const auto len = send(CEM_LINELENGTH, WPARAM(n));
    if (len < 0)
        return "<none>";
    std::string s(size_t(len) + 1, '\0');
    send(CEM_GETLINE, WPARAM(n), reinterpret_cast<LPARAM>(s.data()));
    s.resize(size_t(len));
    return s;
}

CE_RANGE EditorTest::sel() const
{
    CE_RANGE r{};
    send(CEM_GETSEL, 1, reinterpret_cast<LPARAM>(&r));
    return r;
}

void EditorTest::setSel(int l0, int c0, int l1, int c1) const
{
    CE_RANGE r{l0, c0, l1, c1, 0};
    send(CEM_SETSEL, 1, reinterpret_cast<LPARAM>(&r));
}

int EditorTest::lineHeight() const
{
    HDC dc = GetDC(m_editor);
    HGDIOBJ old = SelectObject(dc, font);
    TEXTMETRIC tm{};
    GetTextMetrics(dc, &tm);
    SelectObject(dc, old);
    ReleaseDC(m_editor, dc);
    return tm.tmHeight + tm.tmExternalLeading;
}

int EditorTest::charWidth() const
{
    HDC dc = GetDC(m_editor);
    HGDIOBJ old = SelectObject(dc, font);
    SIZE sz{};
    GetTextExtentPoint32(dc, "MMMMMMMMMM", 10, &sz);
    SelectObject(dc, old);
    ReleaseDC(m_editor, dc);
    return (sz.cx + 5) / 10;
}

POINT EditorTest::cellPoint(int l, int col) const
{
    // The default margin: 14 pixels, then 4 of padding.
    return {14 + 4 + col * charWidth() + 1, l * lineHeight() + lineHeight() / 2};
}

} // namespace cetest
