// The text reader and writer on real files in a temporary folder.
#include "transfer/TextFile.h"

#include "corvale/Flags.h"
#include "corvale/QueryMetadata.h"
#include "corvale/TableMetadata.h"
#include "testsupport/TestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct Field {
    const char* name;
    int type;
    int start = 0;
    int length = 0;
};

CTextDefinition Delimited(int nOptions, std::vector<Field> fields)
{
    CTextDefinition def;
    def.Options = nOptions;
    def.Table = "t";
    def.SetFieldCount(int(fields.size()));
    for (size_t i = 0; i < fields.size(); ++i) {
        def.Fields[int(i)].Name = fields[i].name;
        def.Fields[int(i)].Type = fields[i].type;
        def.Fields[int(i)].Start = fields[i].start;
        def.Fields[int(i)].Length = fields[i].length;
    }
    return def;
}

// Every row of the file as "value|value" with NULL as <null>, a bad row
// as "!" and its reason.
std::vector<std::string> ReadAll(CTextDefinition& def)
{
    std::vector<std::string> rows;
    CTextFile reader(def);
    EXPECT_TRUE(reader.OpenRead()) << reader.GetErrorMessage().GetString();
    CDBRSetRow row;
    while (reader.ReadRow(row)) {
        std::string text;
        if (!reader.GetRowError().IsEmpty())
            text = "!" + reader.GetRowError().str();
        else
            for (int i = 0; i < row.GetFieldCount(); ++i) {
                if (i)
                    text += "|";
                text += (row.m_pFields[i].Flags & DBFIELD_NULL) ? "<null>" : row.m_pFields[i].Value.str();
            }
        rows.push_back(text);
    }
    return rows;
}

const int kSemicolonQuoted = TEXTDEF_DELIMITED | TEXTDEF_SEPARATOR_SEMICOLON | TEXTDEF_QUALIFIER_DOUBLE_QUOTE |
                             TEXTDEF_ORDER_YMD | TEXTDEF_FOUR_DIGIT_YEAR;

} // namespace

TEST(TextFileRead, AValueThatIsNotUtf8MakesABadRow)
{
    const struct {
        const char* value;
        bool utf8;
    } cases[] = {
        {"plain", true},
        {"Gr\xC3\xBC\xC3\x9F" "e \xE2\x82\xAC \xF0\x9F\x98\x80", true},   // 2, 3 and 4 bytes
        {"\xEF\xBF\xBF \xF4\x8F\xBF\xBF", true},                       // U+FFFF, U+10FFFF
        {"latin-1 \xFC", false},
        {"cut \xC3", false},
        {"cut \xE2\x82", false},
        {"stray \x80", false},
        {"overlong \xC0\xAF", false},
        {"overlong \xE0\x80\xAF", false},
        {"surrogate \xED\xA0\x80", false},
        {"too high \xF4\x90\x80\x80", false},
    };
    testsupport::TempDir dir;
    for (const auto& c : cases) {
        CTextDefinition def = Delimited(kSemicolonQuoted, {{"id", TEXTTYPE_INTEGER}, {"name", TEXTTYPE_VARCHAR}});
        def.FileName = dir.file("in.csv").c_str();
        testsupport::writeFile(def.FileName.str(), "1;\"" + std::string(c.value) + "\"\n");
        const std::vector<std::string> expected = {
            c.utf8 ? "1|" + std::string(c.value) : "!The value of column 'name' is not UTF-8 text."};
        EXPECT_EQ(ReadAll(def), expected) << c.value;
    }
}

TEST(TextFileRead, QualifiedValuesKeepSeparatorsQuotesAndLineEnds)
{
    testsupport::TempDir dir;
    CTextDefinition def = Delimited(kSemicolonQuoted | TEXTDEF_FIRST_LINE_NAMES,
                                    {{"id", TEXTTYPE_INTEGER}, {"name", TEXTTYPE_VARCHAR}, {"note", TEXTTYPE_VARCHAR}});
    def.FileName = dir.file("in.csv").c_str();
    testsupport::writeFile(def.FileName.str(),
                           "id;name;note\n"
                           "1;\"a;b\";\"say \"\"hi\"\"\"\n"
                           "2;plain;\"two\nlines\"\n"
                           "3;;\"\"\n"
                           "4; spaced ;x;\n"
                           "\n"
                           "5;\"Grüße <&>\"\r\n");
    const std::vector<std::string> expected = {
        "1|a;b|say \"hi\"", "2|plain|two\nlines", "3|<null>|", "4|spaced|x", "5|Grüße <&>|<null>"};
    EXPECT_EQ(ReadAll(def), expected);
}

TEST(TextFileRead, LinesLeftOutByHeaderStartLineAndRestrictions)
{
    testsupport::TempDir dir;
    CTextDefinition def = Delimited(kSemicolonQuoted | TEXTDEF_FIRST_LINE_NAMES, {{"v", TEXTTYPE_VARCHAR}});
    def.FileName = dir.file("in.csv").c_str();
    def.StartLine = 3;
    def.SetRestrictionCount(1);
    def.Restrictions[0] = "#";
    testsupport::writeFile(def.FileName.str(), "head\nline2\nline3\n#comment\n\f#page\nline6\n");
    const std::vector<std::string> expected = {"line3", "line6"};
    EXPECT_EQ(ReadAll(def), expected);
}

TEST(TextFileRead, ValuesConvertByTypeOrMakeABadRow)
{
    testsupport::TempDir dir;
    CTextDefinition def = Delimited(TEXTDEF_DELIMITED | TEXTDEF_SEPARATOR_SEMICOLON | TEXTDEF_ORDER_DMY,
                                    {{"d", TEXTTYPE_DATE}, {"n", TEXTTYPE_DECIMAL}, {"i", TEXTTYPE_INTEGER}});
    def.DecimalPoint = ',';
    def.ThousandPoint = '.';
    def.DateDelimiter = '/';
    def.FileName = dir.file("in.csv").c_str();
    testsupport::writeFile(def.FileName.str(),
                           "31/01/99;1.234,5;7\n"
                           "01/02/2024;123;-8\n"
                           "31/02/2024;1;1\n"
                           "01/01/2024;abc;1\n"
                           "01/01/2024;1;1.5\n"
                           ";;\n");
    const std::vector<std::string> rows = ReadAll(def);
    ASSERT_EQ(rows.size(), 6u);
    EXPECT_EQ(rows[0], "1999-01-31|1234.5|7");
    EXPECT_EQ(rows[1], "2024-02-01|123|-8");   // whole numbers pass in decimal fields
    EXPECT_EQ(rows[2], "!Value '31/02/2024' of column 'd' is not a date.");
    EXPECT_EQ(rows[3], "!Value 'abc' of column 'n' is not a number.");
    EXPECT_EQ(rows[4], "!Value '1.5' of column 'i' is not a whole number.");
    EXPECT_EQ(rows[5], "<null>|<null>|<null>");
}

TEST(TextFileRead, FixedWidthCutsByCharacters)
{
    testsupport::TempDir dir;
    CTextDefinition def = Delimited(TEXTDEF_FIXED_WIDTH | TEXTDEF_ORDER_YMD,
                                    {{"a", TEXTTYPE_VARCHAR, 1, 4}, {"b", TEXTTYPE_INTEGER, 5, 3}});
    def.FileName = dir.file("in.txt").c_str();
    testsupport::writeFile(def.FileName.str(), "Äbc 12\nxy\n");
    const std::vector<std::string> expected = {"Äbc|12", "xy|<null>"};
    EXPECT_EQ(ReadAll(def), expected);
}

TEST(TextFileValues, Tests)
{
    CTextDefinition def;
    CTextFile file(def);
    EXPECT_TRUE(CTextFile::IsInteger(""));
    EXPECT_EQ(file.IsDecimal("1,234.50"), 2);
    EXPECT_EQ(file.IsDecimal("1.2.3"), 0);
    EXPECT_EQ(file.GuessType("12:30"), TEXTTYPE_TIME);
    EXPECT_EQ(file.GuessType("2024-01-31"), TEXTTYPE_DATE);
    EXPECT_EQ(file.GuessType("2024-01-31 12:30:00"), TEXTTYPE_DATETIME);
    EXPECT_EQ(file.GuessType(CString('x', 300)), TEXTTYPE_MEMO);
    CStringArray values;
    EXPECT_EQ(CTextFile::SplitByChar("a;;b", ';', values), 3);
    EXPECT_EQ(CTextFile::SplitByChar("a;b;", ';', values), 2);
    def.Options = TEXTDEF_DELIMITED | TEXTDEF_ORDER_DMY;
    CString date;
    ASSERT_TRUE(file.ConvertDate("01-01-49", date));
    EXPECT_EQ(date, "2049-01-01");
}

TEST(TextFileAnalyze, DelimitedProposesNamesTypesAndWidths)
{
    testsupport::TempDir dir;
    CTextDefinition def;
    def.Options = kSemicolonQuoted | TEXTDEF_FIRST_LINE_NAMES;
    def.FileName = dir.file("in.csv").c_str();
    testsupport::writeFile(def.FileName.str(), "id;\"name;x\";price\n1;\"a;b\";2\n2;abc;3.25\n");
    CTextFile file(def);
    ASSERT_EQ(file.AnalyzeDelimited(), 3);
    EXPECT_EQ(def.Fields[1].Name, "name;x");
    EXPECT_EQ(def.Fields[0].Type, TEXTTYPE_INTEGER);
    EXPECT_EQ(def.Fields[1].Type, TEXTTYPE_VARCHAR);
    EXPECT_EQ(def.Fields[1].Length, 3);
    EXPECT_EQ(def.Fields[2].Type, TEXTTYPE_DECIMAL);   // an integer and a decimal make a decimal
    EXPECT_EQ(def.Fields[2].Decimals, 2);

    // An empty last value after a trailing separator is no mismatch.
    testsupport::writeFile(def.FileName.str(), "id;name;price\n1;a;2\n2;b;\n");
    ASSERT_EQ(file.AnalyzeDelimited(), 3) << file.GetErrorMessage();
    EXPECT_EQ(def.Fields[2].Type, TEXTTYPE_INTEGER);

    testsupport::writeFile(def.FileName.str(), "a;b\n1;2;3\n4;5\n");
    def.Options &= ~TEXTDEF_FIRST_LINE_NAMES;
    EXPECT_EQ(file.AnalyzeDelimited(), 0);
    EXPECT_EQ(file.GetErrorMessage(), "Different number of columns.");
    EXPECT_EQ(def.GetFieldCount(), 3);   // the definition keeps its fields
}

TEST(TextFileAnalyze, FixedKeepsTheDecimalsItsValuesShow)
{
    testsupport::TempDir dir;
    CTextDefinition def;
    def.Options = TEXTDEF_FIXED_WIDTH;
    def.FileName = dir.file("in.txt").c_str();
    testsupport::writeFile(def.FileName.str(), "0001Bolts 0012.50\n0002Nuts  0007\n");
    def.SetFieldCount(3);
    def.Fields[1].Start = 4;
    def.Fields[2].Start = 10;
    CTextFile file(def);
    ASSERT_TRUE(file.AnalyzeFixed());
    EXPECT_EQ(def.Fields[0].Type, TEXTTYPE_INTEGER);
    EXPECT_EQ(def.Fields[1].Type, TEXTTYPE_VARCHAR);
    EXPECT_EQ(def.Fields[2].Type, TEXTTYPE_DECIMAL);   // a decimal and an integer make a decimal
    EXPECT_EQ(def.Fields[2].Decimals, 2);
    EXPECT_EQ(def.Fields[2].Start, 11);                // columns counted from 1 from here on
}

TEST(TextFileWrite, DelimitedRoundTripsThroughTheReader)
{
    testsupport::TempDir dir;
    CTextDefinition def = Delimited(kSemicolonQuoted | TEXTDEF_FIRST_LINE_NAMES,
                                    {{"n", TEXTTYPE_INTEGER}, {"s", TEXTTYPE_VARCHAR}, {"e", TEXTTYPE_VARCHAR}});
    def.FileName = dir.file("out.csv").c_str();
    CTextFile writer(def);
    ASSERT_TRUE(writer.OpenWrite());
    CDBRSetRow row;
    row.SetFields(3);
    const char* texts[][3] = {{"1", "a;\"b\"", ""}, {"2", "x\ny", nullptr}};
    for (auto& t : texts) {
        for (int i = 0; i < 3; ++i) {
            row.m_pFields[i].TypeCode = i == 0 ? TEXTTYPE_INTEGER : TEXTTYPE_VARCHAR;
            row.m_pFields[i].Value = t[i] ? t[i] : "";
            row.m_pFields[i].Flags = t[i] ? 0 : DBFIELD_NULL;
        }
        writer.WriteRow(row);
    }
    writer.Close();
    EXPECT_EQ(testsupport::readFile(def.FileName.str()),
              "\"n\";\"s\";\"e\";\n1;\"a;\"\"b\"\"\";\"\";\n2;\"x\ny\";;\n");
    const std::vector<std::string> expected = {"1|a;\"b\"|", "2|x\ny|<null>"};
    EXPECT_EQ(ReadAll(def), expected);
}

TEST(TextFileWrite, FixedWidthAlignsNumbersAndCuts)
{
    testsupport::TempDir dir;
    CTextDefinition def = Delimited(TEXTDEF_FIXED_WIDTH,
                                    {{"n", TEXTTYPE_INTEGER, 0, 4}, {"s", TEXTTYPE_VARCHAR, 5, 3}});
    def.FileName = dir.file("out.txt").c_str();
    CTextFile writer(def);
    ASSERT_TRUE(writer.OpenWrite());
    CDBRSetRow row;
    row.SetFields(2);
    row.m_pFields[0].Value = "12";
    row.m_pFields[1].Value = "äbcdef";
    writer.WriteRow(row);
    writer.Close();
    EXPECT_EQ(testsupport::readFile(def.FileName.str()), "  12 äbc\n");
}
