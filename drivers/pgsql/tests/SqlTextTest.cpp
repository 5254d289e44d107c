// The rules for writing names and values into statements, and the type
// table's sizes: the places where one wrong character lets a value become
// SQL or a column change type on the way back.
#include "SqlText.h"
#include "TypeTable.h"

#include <gtest/gtest.h>

#include <cstring>

using namespace brennet;

namespace {

TEST(SqlText, NamesAreQuotedWithTheirQuotesDoubled)
{
    EXPECT_EQ("plain", IdentBody("plain"));
    EXPECT_EQ("a\"\"b", IdentBody("a\"b"));
    EXPECT_EQ("\"s\".\"t\"\"x\"", QualifiedName("s", "t\"x"));
    EXPECT_EQ("\"t\"", QualifiedName("", "t"));
    EXPECT_EQ("it''s \\ plain", LiteralBody(nullptr, "it's \\ plain"));
}

TEST(SqlText, OneStatementOrSeveral)
{
    const struct {
        const char* text;
        bool single;
    } cases[] = {
        {"SELECT 1", true},
        {"SELECT 1;", true},
        {"SELECT 1; -- done\n  ", true},
        {"SELECT 1; SELECT 2", false},
        {"SELECT ';' AS semicolon", true},
        {"SELECT 'it''s; here'", true},
        {"SELECT E'\\'; SELECT 2'", true},  // the escaped quote keeps the literal open
        {"SELECT E'\\''; SELECT 2", false},
        {"SELECT \"a;b\" FROM t", true},
        {"SELECT 1 /* ; /* nested ; */ still ; */ + 1", true},
        {"SELECT $$;$$, $tag$ ; $$ ; $tag$", true},
        {"SELECT $1; SELECT 2", false},
        {"SELECT 1 -- ; SELECT 2", true},
        {"", true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.single, IsSingleStatement(c.text)) << c.text;
}

TEST(SqlText, StatementsThatOnlyRead)
{
    const struct {
        const char* text;
        bool reading;
    } cases[] = {
        {"SELECT * FROM t", true},
        {"  -- why\n /* how */ (select 1) UNION (SELECT 2)", true},
        {"VALUES (1), (2)", true},
        {"TABLE t", true},
        {"SHOW search_path", true},
        {"SELECT * INTO copy FROM t", false},
        {"SELECT * FROM t FOR UPDATE", false},
        {"WITH gone AS (DELETE FROM t RETURNING *) SELECT * FROM gone", false},
        {"UPDATE t SET a = 1 RETURNING *", false},
        {"INSERT INTO t SELECT 1", false},
        {"SELECT format FROM t", true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.reading, IsReadingStatement(c.text)) << c.text;
}

TEST(SqlText, QuotedNameChains)
{
    const struct {
        const char* text;
        bool chain;
    } cases[] = {
        {"\"f\"", true},
        {"\"public\".\"f\"", true},
        {"\"a\"\"b\".\"c\"", true},
        {"f", false},
        {"public.f", false},
        {"\"f", false},
        {"\"\"", false},
        {"\"a\".", false},
        {"\"a\"; DROP TABLE t; --\"", false},
        {"\"a\" \"b\"", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.chain, IsQuotedNameChain(c.text)) << c.text;
        EXPECT_EQ(c.chain ? CString(c.text) : QuoteIdent(c.text), QuoteNameOrChain(c.text)) << c.text;
    }
}

TEST(SqlText, DollarQuotesAvoidTheBody)
{
    EXPECT_EQ("$body$SELECT 'it''s' -- $$$body$", DollarQuote("SELECT 'it''s' -- $$"));
    EXPECT_EQ("$body2$ $body$ $body1$ $body2$", DollarQuote(" $body$ $body1$ "));
}

TEST(SqlText, PlainNumbersAndExpressionDefaults)
{
    for (const char* number : {"0", "-12", "3.25", ".5", "1e+06", "-1.5E-3", "+7"})
        EXPECT_TRUE(IsPlainNumber(number)) << number;
    for (const char* other : {"", "-", "NaN", "Infinity", "$1.00", "1,5", "1 OR 1=1", "1e", "0x10", "5)"})
        EXPECT_FALSE(IsPlainNumber(other)) << other;

    for (const char* expression : {"now()", "nextval('s'::regclass)", "'abc'::text", "'x'", " CURRENT_TIMESTAMP ", "null"})
        EXPECT_TRUE(IsExpressionDefault(expression)) << expression;
    for (const char* value : {"abc", "0", "true", "it's", ""})
        EXPECT_FALSE(IsExpressionDefault(value)) << value;
}

TEST(SqlText, CommentTextStaysOnOneLine)
{
    EXPECT_EQ("a  DROP TABLE x", CommentText("a\r\nDROP TABLE x"));
}

TEST(SqlText, SplitAndParseArrays)
{
    CStringArray pieces;
    EXPECT_EQ(3, SplitColsArray("a||b", &pieces));
    EXPECT_EQ("", pieces[1]);
    EXPECT_EQ(2, SplitColsArray("a|b|", &pieces));
    EXPECT_EQ(0, SplitColsArray("", &pieces));

    std::vector<CString> numbers;
    CString strError;
    ASSERT_TRUE(ParseNumericArray("1 2", 4, numbers, strError));
    ASSERT_EQ(4u, numbers.size());
    EXPECT_EQ("2", numbers[1]);
    EXPECT_EQ("0", numbers[3]);
    EXPECT_FALSE(ParseNumericArray("1 x", 4, numbers, strError));
    EXPECT_EQ("parseNumericArray: bogus number.", strError);
    EXPECT_FALSE(ParseNumericArray("1 2 3", 2, numbers, strError));
    EXPECT_EQ("parseNumericArray: too many numbers.", strError);
}

TEST(SqlText, CopyValuesCannotEndTheirColumnOrRow)
{
    const struct {
        const char* value;
        const char* written;
    } cases[] = {
        {"plain", "plain"},
        {"", ""},
        {"a\tb", "a\\tb"},
        {"one\ntwo\r\n", "one\\ntwo\\r\\n"},
        {"C:\\dir\\new", "C:\\\\dir\\\\new"},
        {"\\N", "\\\\N"},      // the text \N, not the NULL marker
        {"\\.", "\\\\."},      // nor the end marker
        {"it's \"quoted\"; Grüße", "it's \"quoted\"; Grüße"},
    };
    for (const auto& c : cases) {
        CTextBuffer out;
        out.Append("x");
        AppendCopyValue(out, c.value, std::strlen(c.value));
        EXPECT_EQ(std::string("x") + c.written, std::string(out.Data(), out.Size())) << c.value;
    }
}

TEST(TypeTable, SizesFromTypeModifiers)
{
    EXPECT_EQ("varchar(50)", TypeText(26, 54));
    EXPECT_EQ("char(1)", TypeText(3, 5));
    EXPECT_EQ("numeric(10,2)", TypeText(17, (10 << 16) + 2 + 4));
    EXPECT_EQ("numeric", TypeText(17, -1)) << "no modifier, no size";
    EXPECT_EQ("varchar", TypeText(26, -1));
    EXPECT_EQ("unknown", TypeText(-1, -1));
    EXPECT_EQ(25, TypeCodeOfOid(1114));
    EXPECT_EQ(27, TypeCodeOfOid(1184));
    EXPECT_EQ(3, TypeCodeOfOid(1042));
    EXPECT_EQ(-1, TypeCodeOfOid(18)) << "the internal one-byte \"char\" is not char(1)";
}

} // namespace
