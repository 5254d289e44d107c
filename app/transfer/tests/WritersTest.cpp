// The HTML and XML writers: escaping, names and the fixed parts of the page.
#include "transfer/HtmlWriter.h"
#include "transfer/XmlFile.h"

#include "testsupport/TestSupport.h"

#include <gtest/gtest.h>

TEST(HtmlWriter, EscapesEveryTextAndDeclaresUtf8)
{
    testsupport::TempDir dir;
    CHtmlOptions options;
    options.FileName = dir.file("page.html").c_str();
    options.Title = "A <b> & \"c\"";
    CHtmlTableWriter writer(&options);
    ASSERT_EQ(writer.BeginDocument(), 1);
    writer.BeginRow();
    writer.WriteHeaderCell("<name>", HTMLALIGN_CENTER);
    writer.EndRow();
    writer.BeginRow();
    writer.WriteCell("a<b&c 'q'", HTMLALIGN_LEFT, 1);
    writer.WriteCell("x", 7, 0);
    writer.EndRow();
    writer.EndDocument();
    const std::string page = testsupport::readFile(options.FileName.str());
    EXPECT_NE(page.find("charset=utf-8"), std::string::npos);
    EXPECT_NE(page.find("<title>A &lt;b&gt; &amp; &quot;c&quot;</title>"), std::string::npos);
    EXPECT_NE(page.find("<td class=\"header\" align=\"center\">&lt;name&gt;</td>"), std::string::npos);
    EXPECT_NE(page.find("<td class=\"alternated\" align=\"left\">a&lt;b&amp;c &#39;q&#39;</td>"), std::string::npos);
    EXPECT_NE(page.find("<td class=\"normal\" align=\"\">x</td>"), std::string::npos);
    EXPECT_NE(page.find("<CAPTION></CAPTION>"), std::string::npos);
    EXPECT_NE(page.find("    FONT-WEIGHT: bolder\n"), std::string::npos);
    EXPECT_EQ(CHtmlTableWriter::FormatColour(0x00336699), "996633");
}

TEST(HtmlWriter, UncreatableFileLeavesWriterClosed)
{
    CHtmlOptions options;
    options.FileName = "/nonexistent-folder/page.html";
    CHtmlTableWriter writer(&options);
    EXPECT_EQ(writer.BeginDocument(), 0);
}

TEST(XmlFile, NamesAreMadeValidAndValuesEscaped)
{
    struct { const char* in; const char* out; } names[] = {
        {"plain", "plain"}, {"two words", "two_words"}, {"1st", "_1st"}, {"a<b", "a_b"},
        {"xmlish", "_xmlish"}, {"", "_"}, {"größe", "größe"},
    };
    for (auto& n : names)
        EXPECT_EQ(CXMLFile::ElementName(n.in), n.out) << n.in;
    EXPECT_EQ(CXMLFile::EscapeText("<a & 'b' \"c\">"), "&lt;a &amp; &apos;b&apos; &quot;c&quot;&gt;");
}
