// Macro expansion: prompts in text order with the guessed column name,
// calendar dates across month ends, file markers, cancelled prompts, and
// typed values that are not expanded again by the "?" step.
#include "query/SQLMacroExpander.h"
#include "query/ListGrid.h"

#include <gtest/gtest.h>

#include <ctime>
#include <string>
#include <vector>

namespace {

time_t LocalNoon(int year, int month, int day)
{
    struct tm t {};
    t.tm_year = year - 1900;
    t.tm_mon = month - 1;
    t.tm_mday = day;
    t.tm_hour = 12;
    t.tm_isdst = -1;
    return mktime(&t);
}

struct Expansion {
    std::vector<std::string> prompts;
    std::string text;
};

Expansion Expand(const char* sql, std::vector<std::string> answers, time_t today = 0)
{
    Expansion result;
    CSQLMacroExpander expander(sql);
    size_t next = 0;
    expander.SetAsker([&](const CString& caption) {
        result.prompts.push_back(caption.str());
        return CString(next < answers.size() ? answers[next++].c_str() : "");
    });
    expander.SetFileChooser([](BOOL bSave) { return CString(bSave ? "C:\\out\\b.txt" : "/tmp/a.txt"); });
    if (today)
        expander.SetToday(today);
    result.text = expander.Expand().str();
    return result;
}

TEST(Macros, PlaceholdersArePromptedInOrderWithTheColumnNameBeforeTheEqualsSign)
{
    const Expansion e = Expand("SELECT * FROM t WHERE id = ? AND qty > ? AND label = \"?\"", {"7", "3", "x"});
    EXPECT_EQ(e.prompts, (std::vector<std::string> {"Enter Field Value for:  id", "Enter Field Value for: ",
                                                    "Enter Field Value for:  label"}));
    EXPECT_EQ(e.text, "SELECT * FROM t WHERE id = 7 AND qty > 3 AND label = \"x\"");
}

TEST(Macros, ATextWithoutMarkersOpensNoPromptAndComesBackUnchanged)
{
    const Expansion e = Expand("SELECT 'a@b', 1 FROM t", {});
    EXPECT_TRUE(e.prompts.empty());
    EXPECT_EQ(e.text, "SELECT 'a@b', 1 FROM t");
}

TEST(Macros, CancelledPromptsLeaveEmptyTextsAndTheExpansionGoesOn)
{
    const Expansion e = Expand("a = ? and b = @@to@@ and c = @@from@@", {"", "", "9"});
    EXPECT_EQ(e.prompts.size(), 3u);
    EXPECT_EQ(e.prompts[1], "Enter Parameter Value to");
    EXPECT_EQ(e.prompts[2], "Enter Parameter Value from");
    EXPECT_EQ(e.text, "a =  and b =  and c = 9");
}

TEST(Macros, TypedValuesAreNotExpandedAgainByThePlaceholderStepButParametersAre)
{
    EXPECT_EQ(Expand("x = ?", {"what?"}).text, "x = what?");
    const Expansion e = Expand("x = ? and y = 1", {"@@p@@"});
    EXPECT_EQ(e.prompts.back(), "Enter Parameter Value p");
    // An unclosed parameter marker stays in the text.
    EXPECT_EQ(Expand("x = @@open", {}).text, "x = @@open");
}

TEST(Macros, DatesAreCalendarDaysAcrossMonthAndYearEnds)
{
    struct Case {
        int y, m, d;
        const char* yesterday;
        const char* today;
        const char* tomorrow;
    } cases[] = {
        {2024, 3, 1, "2024-02-29", "2024-03-01", "2024-03-02"},
        {2023, 3, 1, "2023-02-28", "2023-03-01", "2023-03-02"},
        {2026, 12, 31, "2026-12-30", "2026-12-31", "2027-01-01"},
        {2027, 1, 1, "2026-12-31", "2027-01-01", "2027-01-02"},
        {2026, 4, 30, "2026-04-29", "2026-04-30", "2026-05-01"},
    };
    for (const Case& c : cases) {
        const Expansion e = Expand("@YESTERDAY|@TODAY|@TOMORROW|@TODAY", {}, LocalNoon(c.y, c.m, c.d));
        EXPECT_EQ(e.text, std::string(c.yesterday) + "|" + c.today + "|" + c.tomorrow + "|" + c.today);
    }
}

TEST(Macros, FileMarkersTakeOneChosenPathEachAndPivotGoes)
{
    EXPECT_EQ(Expand("LOAD '@FILEOPEN' '@FILEOPEN'", {}).text, "LOAD '/tmp/a.txt' '@FILEOPEN'");
    EXPECT_EQ(Expand("INTO '@FILESAVE'", {}).text, "INTO 'C:\\\\out\\\\b.txt'");
    EXPECT_EQ(Expand("SELECT @PIVOT(a, b) x FROM t", {}).text, "SELECT  x FROM t");
    EXPECT_EQ(Expand("SELECT @PIVOT(a, b", {}).text, "SELECT ");
}

TEST(ListGridOptions, SplitsOneTextIntoOptions)
{
    struct Case {
        const char* text;
        std::vector<std::string> options;
    } cases[] = {
        {"Asc\nDesc\n", {"Asc", "Desc"}},
        {" \nAND\nOR\n", {" ", "AND", "OR"}},
        {"a\n\nb", {"a", "", "b"}},
        {"single", {"single"}},
        {"", {}},
    };
    for (const Case& c : cases) {
        CStringArray options;
        EXPECT_EQ(CListGrid::SplitOptions(c.text, options), int(c.options.size())) << c.text;
        std::vector<std::string> got;
        for (int i = 0; i < options.GetSize(); ++i)
            got.push_back(options[i].str());
        EXPECT_EQ(got, c.options) << c.text;
    }
}

} // namespace
