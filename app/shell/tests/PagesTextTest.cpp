// The object pages' text rules: escaping, link names both ways, markers,
// qualified names, and the page template.
#include "shell/PageGenerators.h"
#include "shell/ShellHelpers.h"

#include <gtest/gtest.h>

TEST(PagesText, EscapesMarkupCharacters)
{
    EXPECT_EQ(EscapeHtml("<script>alert('x') & \"y\"</script>").str(),
              "&lt;script&gt;alert(&#39;x&#39;) &amp; &quot;y&quot;&lt;/script&gt;");
    EXPECT_EQ(EscapeHtml("Ärger café").str(), "Ärger café");  // UTF-8 passes unchanged
}

TEST(PagesText, LinkNamesRoundTrip)
{
    // Names a server may hand out: blanks, quotes, markup, "%", "?", "#",
    // a schema dot, UTF-8 letters.
    const char* names[] = {"order details", "a\"b'c", "<b>x</b>", "100%", "what?#now",
                           "public.table", "Straße", "%20", ""};
    for (const char* name : names) {
        const CString encoded = EncodeLinkName(name);
        EXPECT_EQ(encoded.FindOneOf(" \"'<>?#&"), -1) << name;
        EXPECT_EQ(DecodeLinkName(encoded).str(), name);
    }
    EXPECT_EQ(EncodeLinkName("order details").str(), "order%20details");
}

TEST(PagesText, DecodingLeavesBrokenEscapesAlone)
{
    EXPECT_EQ(DecodeLinkName("a%2").str(), "a%2");
    EXPECT_EQ(DecodeLinkName("a%zz%41").str(), "a%zzA");
    EXPECT_EQ(DecodeLinkName("%e2%82%ac").str(), "\xe2\x82\xac");
    EXPECT_EQ(DecodeLinkName("%").str(), "%");
}

TEST(PagesText, MarkerReplacementDoesNotRescanTheInsertedText)
{
    CString page = "<p><!--{Title}--></p><p><!--{Title}--></p>";
    ReplaceMarker(page, "<!--{Title}-->", "a <!--{Title}--> b");
    EXPECT_EQ(page.str(), "<p>a <!--{Title}--> b</p><p>a <!--{Title}--> b</p>");
}

TEST(PagesText, QualifiedNamesSplitAtTheFirstDot)
{
    struct Case {
        const char* qualified;
        const char* schema;
        const char* name;
    } cases[] = {{"public.orders", "public", "orders"}, {"orders", "", "orders"}, {"a.b.c", "a", "b.c"},
                 {".x", "", "x"}};
    for (const Case& c : cases) {
        EXPECT_EQ(GetQualifiedNamePart(c.qualified, 1).str(), c.schema) << c.qualified;
        EXPECT_EQ(GetQualifiedNamePart(c.qualified, 0).str(), c.name) << c.qualified;
    }
}

TEST(PagesText, TemplateDeclaresUtf8AndNamesTheResourceModule)
{
    const std::string page = BuildObjectPageTemplate("Pimbrel.so").str();
    EXPECT_NE(page.find("charset=utf-8"), std::string::npos);
    EXPECT_EQ(page.find("windows-1252"), std::string::npos);
    EXPECT_NE(page.find("href=\"res://Pimbrel.so/Tarnwick.css\""), std::string::npos);
    for (const char* marker : {"<!--{Title}-->", "<!--{TextInfo}-->", "<!--{DHTMLData}-->"})
        EXPECT_NE(page.find(marker), std::string::npos) << marker;
    EXPECT_EQ(page.rfind("</html>\n"), page.size() - 8);
}
