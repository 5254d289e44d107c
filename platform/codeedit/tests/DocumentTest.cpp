// The text of the editor without a window: the colouring states kept per
// line through edits, and the tokens of each kind.
#include "Document.h"

#include <gtest/gtest.h>

#include <random>

using namespace codeedit;

namespace {

std::vector<int> Kinds(const std::string& line, LexState start = {})
{
    std::vector<Token> tokens;
    LexLine(line, start, &tokens);
    std::vector<int> kinds;
    for (const Token& t : tokens)
        kinds.push_back(t.kind);
    return kinds;
}

TEST(SqlLexer, SplitsALineIntoTokens)
{
    struct Case {
        const char* line;
        std::vector<int> kinds;
    };
    const int K = CE_TOKEN_KEYWORD, O = CE_TOKEN_OPERATOR, N = CE_TOKEN_NUMBER, S = CE_TOKEN_STRING,
              Q = CE_TOKEN_QUOTEDNAME, C = CE_TOKEN_COMMENT;
    const Case cases[] = {
        {"select a, 1.5e3 from t;", {K, O, N, K, O}},
        {"'it''s' \"x\\\"y\"", {S, S, S}},
        {"`odd name` -- rest", {Q, C}},
        {"a # rest", {C}},
        {"x /* c */ y", {C}},
        {"$tag$ body $not$ $tag$ z", {S}},
        {"where id = $1 and x", {K, O, N, K}},  // a parameter opens no dollar quote
        {"0x1F + .5", {N, O, N}},
        {"selection selected", {}},  // only whole words are keywords
        {"SeLeCt", {K}},
        {"caf\xC3\xA9 = 'd\xC3\xA9j\xC3\xA0'", {O, S}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        EXPECT_EQ(Kinds(c.line), c.kinds);
    }
}

TEST(SqlLexer, CarriesWhatIsOpenIntoTheNextLine)
{
    std::vector<Token> t;
    LexState s = LexLine("a /* open", {}, &t);
    EXPECT_EQ(s.mode, LexBlockComment);
    EXPECT_EQ(Kinds("still */ select", s), (std::vector<int>{CE_TOKEN_COMMENT, CE_TOKEN_KEYWORD}));
    s = LexLine("x = 'two", {}, &t);
    EXPECT_EQ(s.mode, LexSingleQuote);
    s = LexLine("AS $body$", {}, &t);
    EXPECT_EQ(s.mode, LexDollar);
    EXPECT_EQ(LexLine("$other$ still", s, &t).mode, LexDollar) << "only its own tag closes it";
    EXPECT_EQ(LexLine("$body$;", s, &t).mode, LexNormal);
}

// The states of an edited document equal those of the same text lexed
// afresh, whatever the edits; and an edit that leaves the colouring below
// it alone keeps the states known below it.
TEST(Document, ColouringStatesStayRightThroughEdits)
{
    const char* pieces[] = {"/*", "*/", "'", "$$", "$q$", "select", "\n", "x", "--", "\r\n", " ", "`"};
    std::mt19937 rng(7);
    Document d;
    std::string t;
    for (int i = 0; i < 400; ++i)
        t += std::string(pieces[rng() % 12]) + " ";
    d.setText(t);
    for (int round = 0; round < 300; ++round) {
        const int line = int(rng() % unsigned(d.lineCount()));
        const Pos at = d.clamp({line, int(rng() % (d.line(line).size() + 1))});
        if (rng() % 3 == 0) {
            const int l2 = std::min(d.lineCount() - 1, line + int(rng() % 3));
            d.erase(at, d.clamp({l2, int(rng() % (d.line(l2).size() + 1))}));
        } else {
            d.insert(at, pieces[rng() % 12]);
        }
        // Ask for a state somewhere, as painting does.
        d.startState(int(rng() % unsigned(d.lineCount())));
        if (round % 25 == 0) {
            LexState s{};
            for (int l = 0; l < d.lineCount(); ++l) {
                ASSERT_EQ(d.startState(l), s) << "round " << round << ", line " << l;
                s = LexLine(d.line(l), s, nullptr);
            }
        }
    }
}

TEST(Document, AnEditInTheMiddleKeepsTheStatesBelow)
{
    std::string t;
    for (int i = 0; i < 10000; ++i)
        t += "select " + std::to_string(i) + " from t;\n";
    Document d;
    d.setText(t);
    d.startState(d.lineCount() - 1);
    ASSERT_EQ(d.knownStates(), d.lineCount());
    d.insert({5000, 3}, "x");
    d.startState(5001);  // the edited line lexed again...
    EXPECT_EQ(d.knownStates(), d.lineCount()) << "...and the lines below known from before";
    // A comment opened there changes everything below.
    d.insert({5000, 0}, "/*");
    d.startState(5001);
    EXPECT_LT(d.knownStates(), 5010);
    EXPECT_EQ(d.startState(9000).mode, LexBlockComment);
}

TEST(Document, UndoAndRedoGroupsAndTheModifiedFlag)
{
    Document d;
    d.setText("abc");
    EXPECT_FALSE(d.modified());
    d.newGroup();
    d.insert({0, 3}, "d");
    d.insert({0, 4}, "e");
    d.newGroup();
    d.erase({0, 0}, {0, 1});
    EXPECT_EQ(d.text(), "bcde");
    EXPECT_TRUE(d.modified());
    Pos caret;
    ASSERT_TRUE(d.undo(caret));
    EXPECT_EQ(d.text(), "abcde");
    EXPECT_EQ(caret, (Pos{0, 1}));
    d.markUnmodified();
    ASSERT_TRUE(d.undo(caret));
    EXPECT_EQ(d.text(), "abc") << "one group, two steps";
    EXPECT_TRUE(d.modified());
    ASSERT_TRUE(d.redo(caret));
    EXPECT_FALSE(d.modified()) << "back where it was saved";
    EXPECT_EQ(caret, (Pos{0, 5}));
    // Line ends of every kind are accepted and read back as CR LF.
    d.setText("a\rb\nc\r\nd");
    EXPECT_EQ(d.lineCount(), 4);
    EXPECT_EQ(d.text(), "a\r\nb\r\nc\r\nd");
    EXPECT_EQ(d.textLength(), d.text().size());
    EXPECT_EQ(d.textRange({0, 0}, {2, 1}), "a\r\nb\r\nc");
}

} // namespace
