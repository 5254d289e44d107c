// Printing: the text paginated onto a printer DC, long lines wrapped at the
// page width, the colours of the screen (or black on white), and "Page n of
// m" at the foot of every page.
#include "Editor.h"

#include <algorithm>
#include <cstdio>

namespace codeedit {

namespace {

struct PrintLine {
    int line;   // document line
    int from;   // byte range of this printed row
    int to;
};

} // namespace

int Editor::print(HDC printer, DWORD flags)
{
    HDC dc = printer;
    bool ownDc = false;
    if (!dc) {
        PRINTDLG pd{};
        pd.lStructSize = sizeof pd;
        pd.hwndOwner = m_hwnd;
        pd.Flags = PD_RETURNDC | PD_NOPAGENUMS | (hasSelection() ? 0 : PD_NOSELECTION);
        if (!PrintDlg(&pd) || !pd.hDC) {
            if (pd.hDevMode)
                GlobalFree(pd.hDevMode);
            if (pd.hDevNames)
                GlobalFree(pd.hDevNames);
            return 0;
        }
        if (pd.Flags & PD_SELECTION)
            flags |= CE_PRINT_SELECTION;
        if (pd.hDevMode)
            GlobalFree(pd.hDevMode);
        if (pd.hDevNames)
            GlobalFree(pd.hDevNames);
        dc = pd.hDC;
        ownDc = true;
    }

    // The editor's font at the printer's resolution.
    LOGFONT lf{};
    GetObject(m_font, sizeof lf, &lf);
    HDC screen = GetDC(nullptr);
    const int screenDpi = std::max(1, GetDeviceCaps(screen, LOGPIXELSY));
    ReleaseDC(nullptr, screen);
    const int dpi = std::max(1, GetDeviceCaps(dc, LOGPIXELSY));
    lf.lfHeight = lf.lfHeight ? MulDiv(lf.lfHeight, dpi, screenDpi) : -MulDiv(10, dpi, 72);
    lf.lfWidth = 0;
    HFONT font = CreateFontIndirect(&lf);
    HGDIOBJ oldFont = SelectObject(dc, font);
    TEXTMETRIC tm{};
    GetTextMetrics(dc, &tm);
    SIZE ten{};
    GetTextExtentPoint32(dc, "MMMMMMMMMM", 10, &ten);
    const int lineH = std::max(1, int(tm.tmHeight + tm.tmExternalLeading));
    const int charW = std::max(1, int((ten.cx + 5) / 10));

    const int width = GetDeviceCaps(dc, HORZRES), height = GetDeviceCaps(dc, VERTRES);
    const int margin = dpi / 2;
    const RECT body{margin, margin, width - margin, height - margin - 2 * lineH};
    const int columns = std::max(8, int(body.right - body.left) / charW);
    const int rowsPerPage = std::max(1, int(body.bottom - body.top) / lineH);

    // Rows: each document line cut into pieces of `columns` cells.
    int firstLine = 0, lastLine = m_doc.lineCount() - 1;
    if ((flags & CE_PRINT_SELECTION) && hasSelection()) {
        firstLine = selStart().line;
        lastLine = selEnd().col == 0 && selEnd().line > firstLine ? selEnd().line - 1 : selEnd().line;
    }
    std::vector<PrintLine> rows;
    for (int l = firstLine; l <= lastLine; ++l) {
        const std::string& s = m_doc.line(l);
        int from = 0, v = 0;
        for (int i = 0; i < int(s.size()); i = NextChar(s, i)) {
            const int nv = s[size_t(i)] == '\t' ? (v / m_tabWidth + 1) * m_tabWidth : v + 1;
            if (nv > columns && (flags & CE_PRINT_WRAP)) {
                rows.push_back({l, from, i});
                from = i;
                v = nv - v;
                continue;
            }
            v = nv;
        }
        rows.push_back({l, from, int(s.size())});
    }
    const int pages = std::max(1, int((rows.size() + size_t(rowsPerPage) - 1) / size_t(rowsPerPage)));

    DOCINFO di{};
    di.cbSize = sizeof di;
    di.lpszDocName = "SQL";
    int printed = 0;
    if (StartDoc(dc, &di) > 0) {
        std::vector<Token> tokens;
        std::vector<INT> dx;
        SetBkMode(dc, TRANSPARENT);
        for (int page = 0; page < pages; ++page) {
            if (StartPage(dc) <= 0)
                break;
            SelectObject(dc, font);
            for (int r = 0; r < rowsPerPage; ++r) {
                const size_t index = size_t(page) * size_t(rowsPerPage) + size_t(r);
                if (index >= rows.size())
                    break;
                const PrintLine& row = rows[index];
                const std::string& s = m_doc.line(row.line);
                if (flags & CE_PRINT_COLOR)
                    m_doc.tokens(row.line, tokens);
                else
                    tokens.clear();
                const int y = body.top + r * lineH;
                int v = 0;
                size_t tk = 0;
                for (int i = row.from; i < row.to;) {
                    // One run of a token kind.
                    while (tk < tokens.size() && tokens[tk].start + tokens[tk].length <= i)
                        ++tk;
                    const bool inToken = tk < tokens.size() && tokens[tk].start <= i;
                    const int kind = inToken ? tokens[tk].kind : CE_TOKEN_TEXT;
                    int end = inToken ? std::min(row.to, tokens[tk].start + tokens[tk].length)
                                      : (tk < tokens.size() ? std::min(row.to, tokens[tk].start) : row.to);
                    std::string run;
                    dx.clear();
                    const int startV = v;
                    for (int j = i; j < end; j = NextChar(s, j)) {
                        const int next = NextChar(s, j);
                        if (s[size_t(j)] == '\t') {
                            const int nv = (v / m_tabWidth + 1) * m_tabWidth;
                            for (; v < nv; ++v) {
                                run += ' ';
                                dx.push_back(charW);
                            }
                        } else {
                            run.append(s, size_t(j), size_t(next - j));
                            dx.push_back(charW);
                            for (int b = j + 1; b < next; ++b)
                                dx.push_back(0);
                            ++v;
                        }
                    }
                    int colorIndex = CE_COLOR_TEXT;
                    switch (kind) {
                    case CE_TOKEN_KEYWORD: colorIndex = CE_COLOR_KEYWORD; break;
                    case CE_TOKEN_NUMBER: colorIndex = CE_COLOR_NUMBER; break;
                    case CE_TOKEN_STRING: colorIndex = CE_COLOR_STRING; break;
                    case CE_TOKEN_QUOTEDNAME: colorIndex = CE_COLOR_QUOTEDNAME; break;
                    case CE_TOKEN_COMMENT: colorIndex = CE_COLOR_COMMENT; break;
                    case CE_TOKEN_OPERATOR: colorIndex = CE_COLOR_OPERATOR; break;
                    }
                    SetTextColor(dc, color(colorIndex));
                    if (!run.empty())
                        ExtTextOut(dc, body.left + startV * charW, y, 0, nullptr, run.data(), UINT(run.size()), dx.data());
                    i = end;
                }
            }
            if (flags & CE_PRINT_PAGENUMBERS) {
                char foot[64];
                const int n = std::snprintf(foot, sizeof foot, "Page %d of %d", page + 1, pages);
                SetTextColor(dc, RGB(0, 0, 0));
                RECT fr{body.left, height - margin - lineH, body.right, height - margin};
                DrawText(dc, foot, n, &fr, DT_CENTER | DT_SINGLELINE | DT_NOPREFIX);
            }
            if (EndPage(dc) <= 0)
                break;
            ++printed;
        }
        if (printed == pages)
            EndDoc(dc);
        else
            AbortDoc(dc), printed = 0;
    }
    SelectObject(dc, oldFont);
    DeleteObject(font);
    if (ownDc)
        DeleteDC(dc);
    return printed;
}

} // namespace codeedit
