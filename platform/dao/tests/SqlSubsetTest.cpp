// The statements the layer runs: what the parser makes of the texts the
// transfer jobs send, and which texts it refuses.
#include "DaoTestSupport.h"
#include "SqlSubset.h"

using dao::ParseSql;
using dao::SqlLiteral;
using dao::SqlStatement;

namespace {

std::string Describe(const SqlStatement& st)
{
    static const char* const kinds[] = {"SELECT", "DELETE", "INSERT"};
    std::string out = std::string(kinds[st.kind]) + " <" + st.table.GetString() + ">";
    if (!st.columns.empty()) {
        out += " (";
        for (size_t i = 0; i < st.columns.size(); ++i)
            out += (i ? "|" : "") + std::string(st.columns[i].GetString());
        out += ")";
    }
    if (st.kind == SqlStatement::Insert) {
        out += " =";
        for (const SqlLiteral& v : st.values) {
            static const char* const tags[] = {"null", "num", "text", "bool", "date"};
            out += std::string(" ") + tags[v.kind];
            if (v.kind != SqlLiteral::Null)
                out += ":" + std::string(v.text.GetString());
        }
    }
    return out;
}

TEST(SqlSubset, ParsesTheFormsTheJobsSend)
{
    struct Case {
        const char* sql;
        const char* parsed;
    };
    const Case cases[] = {
        {"SELECT * FROM [Order Details]", "SELECT <Order Details>"},
        {"select * from customers;", "SELECT <customers>"},
        {"  SELECT  *  FROM  `weird name`  ", "SELECT <weird name>"},
        {"DELETE FROM [t]", "DELETE <t>"},
        {"DELETE * FROM t", "DELETE <t>"},
        // The export job's own statement: no brackets, VALUES without a blank.
        {"INSERT INTO T (C) VALUES(NULL)", "INSERT <T> (C) = null"},
        {"INSERT INTO people (name, age, born) VALUES(\"O'Brien\", 42, '1899-12-31')",
         "INSERT <people> (name|age|born) = text:O'Brien num:42 text:1899-12-31"},
        // Doubled quotes of either kind stand for one.
        {"INSERT INTO t (a, b) VALUES ('it''s', \"say \"\"hi\"\"\")", "INSERT <t> (a|b) = text:it's text:say \"hi\""},
        {"INSERT INTO [my table] ([first name], [a-b]) VALUES ('', \"\")",
         "INSERT <my table> (first name|a-b) = text: text:"},
        {"INSERT INTO t VALUES (-1.5e3, +7, .25, TRUE, false, #2001-02-03#)",
         "INSERT <t> = num:-1.5e3 num:7 num:.25 bool:1 bool:0 date:2001-02-03"},
        // Text that looks like SQL stays a value.
        {"INSERT INTO t (a) VALUES ('x''); DROP TABLE t; --')", "INSERT <t> (a) = text:x'); DROP TABLE t; --"},
        {"INSERT INTO t (a) VALUES ('Zoë €')", "INSERT <t> (a) = text:Zoë €"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sql);
        daotest::NoDaoError([&] { EXPECT_EQ(Describe(ParseSql(c.sql)), c.parsed); });
    }
}

TEST(SqlSubset, RefusesEverythingElseSayingWhere)
{
    struct Case {
        const char* sql;
        const char* says;
    };
    const Case cases[] = {
        {"", "not SELECT, DELETE or INSERT"},
        {"SELECT name FROM t", "only SELECT * is supported"},
        {"SELECT * FROM t WHERE a = 1", "more text after the end"},
        {"UPDATE t SET a = 1", "not SELECT, DELETE or INSERT"},
        {"DROP TABLE t", "not SELECT, DELETE or INSERT"},
        {"DELETE FROM t; DELETE FROM u", "more text after the end"},
        {"INSERT INTO t (a, b) VALUES (1)", "2 columns but 1 values"},
        {"INSERT INTO t (a) VALUES ('open", "closing quotation mark is missing"},
        {"INSERT INTO t (a) VALUES (\"open)", "closing quotation mark is missing"},
        {"SELECT * FROM [open", "closing ] is missing"},
        {"SELECT * FROM []", "an empty name"},
        {"INSERT INTO t (a) VALUES (a + 1)", "where a value belongs"},
        {"INSERT INTO t (a) VALUES (12abc)", "a number run into a word"},
        {"INSERT INTO t (a) VALUES (1", "',' or ')'"},
        {"SELECT * FROM t -- comment", "the character '-'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sql);
        EXPECT_TRUE(daotest::ThrowsDao([&] { ParseSql(c.sql); }, DAO_ERR_SQL_SYNTAX,
                                       {"is not one this database-access layer runs", c.says}));
    }
}

}  // namespace
