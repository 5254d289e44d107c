// The HTML page of an export: CHtmlOptions (what the page looks like) and
// CHtmlTableWriter (writes the page line by line: head and style block, a
// header row, data rows, the end).
//
// The page declares UTF-8, the program's own text. Every text that reaches
// the page (title, caption, font face, names, values) is escaped, so a "<"
// or "&" in the data shows as itself and never becomes markup.
#pragma once

#include "base/String.h"
#include "base/Types.h"

#include <cstdio>

enum : unsigned {
    HTMLOPT_HEADER = 0x1,
    HTMLOPT_CAPTION = 0x2,
    HTMLOPT_BORDERS = 0x4,
    HTMLOPT_ALTERNATE = 0x8,
    HTMLOPT_BOLD_HEADER = 0x10,
};

enum : int {
    HTMLALIGN_LEFT = 0,
    HTMLALIGN_RIGHT = 1,
    HTMLALIGN_CENTER = 2,
};

class CHtmlOptions {
public:
    CString FileName;
    CString Title;
    CString FontFace = "Tahoma";
    CString Caption;
    int FontSize = 10;
    unsigned Flags = HTMLOPT_HEADER | HTMLOPT_CAPTION | HTMLOPT_ALTERNATE | HTMLOPT_BOLD_HEADER;
    COLORREF HeaderBack = 0x000000;
    COLORREF HeaderFore = 0xFFFFFF;
    COLORREF ResultsBack = 0xFFFFFF;
    COLORREF ResultsFore = 0x000000;
    COLORREF AlternateBack = 0xFFFFFF;
    COLORREF AlternateFore = 0x000000;
};

class CHtmlTableWriter {
public:
    explicit CHtmlTableWriter(const CHtmlOptions* pOptions) : m_pOptions(pOptions) {}
    CHtmlTableWriter(const CHtmlTableWriter&) = delete;
    CHtmlTableWriter& operator=(const CHtmlTableWriter&) = delete;
    ~CHtmlTableWriter();

    int BeginDocument();
    void BeginRow();
    void EndRow();
    void WriteHeaderCell(const CString& strText, int nAlign);
    void WriteCell(const CString& strText, int nAlign, int bAlternate);
    void EndDocument();

    CString BuildStyleBlock() const;
    static CString FormatColour(COLORREF colour);
    // "<" ">" "&" and both quotes as entities.
    static CString Escape(const CString& strText);

private:
    void Write(const CString& strText);
    static const char* AlignText(int nAlign);

    std::FILE* m_pFile = nullptr;
    const CHtmlOptions* m_pOptions;
};
