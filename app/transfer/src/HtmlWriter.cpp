#include "transfer/HtmlWriter.h"

CHtmlTableWriter::~CHtmlTableWriter()
{
    if (m_pFile)
        std::fclose(m_pFile);
}

CString CHtmlTableWriter::Escape(const CString& strText)
{
    CString strOut;
    for (int i = 0; i < strText.GetLength(); ++i) {
        const char c = strText[i];
        switch (c) {
        case '<': strOut += "&lt;"; break;
        case '>': strOut += "&gt;"; break;
        case '&': strOut += "&amp;"; break;
        case '"': strOut += "&quot;"; break;
        case '\'': strOut += "&#39;"; break;
        default: strOut += c; break;
        }
    }
    return strOut;
}

CString CHtmlTableWriter::FormatColour(COLORREF colour)
{
    CString strText;
    strText.Format("%02X%02X%02X", unsigned(colour & 0xFF), unsigned((colour >> 8) & 0xFF),
                   unsigned((colour >> 16) & 0xFF));
    return strText;
}

const char* CHtmlTableWriter::AlignText(int nAlign)
{
    switch (nAlign) {
    case HTMLALIGN_LEFT: return "left";
    case HTMLALIGN_RIGHT: return "right";
    case HTMLALIGN_CENTER: return "center";
    default: return "";
    }
}

void CHtmlTableWriter::Write(const CString& strText)
{
    if (m_pFile)
        std::fwrite(strText.GetString(), 1, size_t(strText.GetLength()), m_pFile);
}

CString CHtmlTableWriter::BuildStyleBlock() const
{
    const CHtmlOptions& o = *m_pOptions;
    // A font name cannot end the declaration or the block.
    CString strFace = o.FontFace;
    strFace.Remove(';');
    strFace.Remove('{');
    strFace.Remove('}');
    strFace.Remove('<');
    strFace.Remove('>');
    const bool bBold = (o.Flags & HTMLOPT_BOLD_HEADER) != 0;
    CString s = "<STYLE>\n";
    s += "BODY\n{\n    BACKGROUND-COLOR: #ffffff;\n    COLOR: #000000;\n    FONT-FAMILY: " + strFace + "\n}\n";
    s += "BODY TD.Normal\n{\n    BACKGROUND-COLOR: #" + FormatColour(o.ResultsBack) + ";\n    COLOR: #" +
         FormatColour(o.ResultsFore) + ";\n    FONT-FAMILY: " + strFace + ";\n    FONT-SIZE: 10pt\n}\n";
    s += "BODY TD.Header\n{\n    BACKGROUND-COLOR: #" + FormatColour(o.HeaderBack) + ";\n    COLOR: #" +
         FormatColour(o.HeaderFore) + ";\n    FONT-FAMILY: " + strFace + ";\n    FONT-SIZE: 10pt;\n";
    if (bBold)
        s += "    FONT-WEIGHT: bolder\n";
    s += "}\n";
    s += "BODY TD.Alternated\n{\n    BACKGROUND-COLOR: #" + FormatColour(o.AlternateBack) + ";\n    COLOR: #" +
         FormatColour(o.AlternateFore) + ";\n    FONT-FAMILY: " + strFace + ";\n    FONT-SIZE: 10pt\n}\n";
    s += "BODY CAPTION\n{\n\tBACKGROUND-COLOR: #" + FormatColour(o.HeaderBack) + ";\n\tCOLOR: #" +
         FormatColour(o.HeaderFore) + ";\n\tFONT-FAMILY: " + strFace + ";\n\tFONT-SIZE: 10pt;\n";
    if (bBold)
        s += "\tFONT-WEIGHT: bolder\n";
    s += "}\n</STYLE>\n";
    return s;
}

int CHtmlTableWriter::BeginDocument()
{
    if (m_pFile)
        std::fclose(m_pFile);
    m_pFile = std::fopen(m_pOptions->FileName, "wb");
    if (!m_pFile)
        return 0;
    const CHtmlOptions& o = *m_pOptions;
    Write("<html>\n<head>\n");
    Write("<meta http-equiv=\"Content-Type\" content=\"text/html; charset=utf-8\">\n");
    Write("<meta name=\"GENERATOR\" content=\"Tarnwick Ostrel\">\n");
    Write("<title>" + Escape(o.Title) + "</title>\n");
    Write(BuildStyleBlock());
    Write("</head>\n<body>\n<div align=\"center\">\n     <center>\n     <table ");
    if (o.Flags & HTMLOPT_BORDERS)
        Write("border=\"1\" cellpadding=\"0\" cellspacing=\"0\">\n");
    else
        Write("cellpadding=\"0\" cellspacing=\"1\">\n");
    if (o.Flags & HTMLOPT_CAPTION)
        Write("<CAPTION>" + Escape(o.Caption) + "</CAPTION>\n");
    return 1;
}

void CHtmlTableWriter::BeginRow()
{
    Write("        <tr>\n");
}

void CHtmlTableWriter::EndRow()
{
    Write("        </tr>\n");
}

void CHtmlTableWriter::WriteHeaderCell(const CString& strText, int nAlign)
{
    Write(CString("          <td class=\"header\" align=\"") + AlignText(nAlign) + "\">" + Escape(strText) + "</td>\n");
}

void CHtmlTableWriter::WriteCell(const CString& strText, int nAlign, int bAlternate)
{
    const char* pszClass = ((m_pOptions->Flags & HTMLOPT_ALTERNATE) && bAlternate) ? "alternated" : "normal";
    Write(CString("          <td class=\"") + pszClass + "\" align=\"" + AlignText(nAlign) + "\">" + Escape(strText) +
          "</td>\n");
}

void CHtmlTableWriter::EndDocument()
{
    Write("     </table>\n     </center>\n</div>\n</body>\n</html>\n");
    if (m_pFile)
        std::fclose(m_pFile);
    m_pFile = nullptr;
}
