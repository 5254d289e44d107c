// The foreign-key lines of CREATE TABLE texts, as servers of every age write them.
#include "ForeignKeyParser.h"

#include <gtest/gtest.h>

namespace {

using tambrel::ForeignKeyLine;

struct LineCase {
    const char* Line;
    bool IsKey;
    const char* Name;
    std::vector<std::string> Columns;
    const char* RefTable;
    std::vector<std::string> RefColumns;
    int Delete;
    int Update;
};

std::vector<std::string> Strings(const std::vector<CString>& names)
{
    std::vector<std::string> strings;
    for (const CString& name : names)
        strings.push_back(name.GetString());
    return strings;
}

TEST(ForeignKeyParser, ReadsTheLinesServersWrite)
{
    const LineCase cases[] = {
        {"  CONSTRAINT `fk x` FOREIGN KEY (`pid`) REFERENCES `p` (`id`) ON DELETE CASCADE,", true, "fk x", {"pid"}, "p", {"id"}, 2, 0},
        // Quotes, blanks and commas inside names; a table of another database.
        {"  CONSTRAINT `a``b, c` FOREIGN KEY (`x y`, `z``w`) REFERENCES `other`.`par,ent` (`i`, `j`) ON DELETE SET NULL "
         "ON UPDATE CASCADE",
         true, "a`b, c", {"x y", "z`w"}, "par,ent", {"i", "j"}, 3, 2},
        // Old servers: bare names, no constraint name.
        {"  FOREIGN KEY (a) REFERENCES b(c)", true, "", {"a"}, "b", {"c"}, 0, 0},
        // The server's ANSI_QUOTES mode.
        {"  CONSTRAINT \"ansi\" FOREIGN KEY (\"c\") REFERENCES \"t\" (\"d\") ON DELETE RESTRICT ON UPDATE NO ACTION", true,
         "ansi", {"c"}, "t", {"d"}, 1, 0},
        {"  KEY `fk x` (`pid`),", false, "", {}, "", {}, 0, 0},
        {"  `FOREIGN KEY` int(11) DEFAULT NULL,", false, "", {}, "", {}, 0, 0},
        {"  FOREIGN KEY (a, b) REFERENCES t (c)", false, "", {}, "", {}, 0, 0},
        {"  CONSTRAINT `broken` FOREIGN KEY (`a`", false, "", {}, "", {}, 0, 0},
    };
    for (const LineCase& c : cases) {
        SCOPED_TRACE(c.Line);
        ForeignKeyLine key;
        ASSERT_EQ(c.IsKey, tambrel::ParseForeignKeyLine(c.Line, key) != FALSE);
        if (!c.IsKey)
            continue;
        EXPECT_STREQ(c.Name, key.Name);
        EXPECT_EQ(c.Columns, Strings(key.Columns));
        EXPECT_STREQ(c.RefTable, key.RefTable);
        EXPECT_EQ(c.RefColumns, Strings(key.RefColumns));
        EXPECT_EQ(c.Delete, key.DeleteAction);
        EXPECT_EQ(c.Update, key.UpdateAction);
    }
}

} // namespace
