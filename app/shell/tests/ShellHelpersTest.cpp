#include "shell/ShellHelpers.h"

// The public headers other modules include must stand on their own.
#include "shell/MainFrame.h"
#include "shell/OstrelDoc.h"
#include "shell/OutputBar.h"
#include "shell/TabView.h"
#include "shell/WorkspaceBar.h"

#include "ShellIds.h"

#include <gtest/gtest.h>

TEST(ShellHelpersTest, MakeIdentifierReplacesEveryPunctuationCharacter)
{
    EXPECT_STREQ(MakeIdentifier("order-details v1.2").GetString(), "order_details_v1_2");
    EXPECT_STREQ(MakeIdentifier("a[b]").GetString(), "a_b_");
    EXPECT_STREQ(MakeIdentifier("#/!@$%*&+").GetString(), "_________");
    EXPECT_STREQ(MakeIdentifier("keep_this:1").GetString(), "keep_this:1");
    EXPECT_TRUE(MakeIdentifier("").IsEmpty());
}

TEST(ShellHelpersTest, QualifiedNamesSplitAtTheFirstDot)
{
    struct Case { const char* name; const char* schema; const char* object; BOOL qualified; };
    const Case cases[] = {
        {"public.t.x", "public", "t.x", TRUE},
        {".rest", "", "rest", TRUE},
        {"plain", "", "plain", FALSE},
        {"s.", "s", "", TRUE},
        {"", "", "", FALSE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_STREQ(GetQualifiedNamePart(c.name, 1).GetString(), c.schema);
        EXPECT_STREQ(GetQualifiedNamePart(c.name, 0).GetString(), c.object);
        EXPECT_EQ(IsQualifiedName(c.name), c.qualified);
    }
}

TEST(ShellHelpersTest, CapabilitiesAreBitTests)
{
    EXPECT_NE(HasCapability(0x89FFFF, kCapUsers), 0u);
    EXPECT_EQ(HasCapability(0x812715, kCapSchemas), 0u);
}

TEST(ShellHelpersTest, StringsComeFromTheProgramsOwnResources)
{
    EXPECT_STREQ(LoadResString(IDS_DAO_NOT_INSTALLED).GetString(), "DAO Drivers Not Installed.");
    EXPECT_STREQ(LoadResString(IDS_LOADING_SERVER).GetString(), "Loading Server %s (%s): %s.");
    EXPECT_TRUE(LoadResString(4999).IsEmpty());
}

TEST(ShellHelpersTest, ServerEntriesAreCopiedByIndex)
{
    CArray<DBServerEntry> servers;
    DBServerEntry entry;
    entry.Server.ServerName = "one";
    servers.Add(entry);
    EXPECT_STREQ(GetServerEntry(servers, 0).Server.ServerName.GetString(), "one");
    EXPECT_TRUE(GetServerEntry(servers, 1).Server.ServerName.IsEmpty());
    EXPECT_TRUE(GetServerEntry(servers, -1).Server.ServerName.IsEmpty());
}

TEST(ShellHelpersTest, PasswordLiteralsAreMaskedBeforeLogging)
{
    struct Case { const char* line; const char* masked; };
    const Case cases[] = {
        {"ALTER USER bob WITH PASSWORD 'secret'", "ALTER USER bob WITH PASSWORD '****'"},
        {"create user x password 'it''s'", "create user x password '****'"},
        {"CREATE USER 'a'@'%' IDENTIFIED BY 'pw'", "CREATE USER 'a'@'%' IDENTIFIED BY '****'"},
        {"SET PASSWORD FOR 'a'@'%' = PASSWORD('pw')", "SET PASSWORD FOR 'a'@'%' = PASSWORD('****')"},
        {"SET PASSWORD FOR 'a' = 'pw'", "SET PASSWORD FOR 'a' = '****'"},
        {"ALTER ROLE r PASSWORD 'a\\'b' VALID UNTIL 'x'", "ALTER ROLE r PASSWORD '****' VALID UNTIL 'x'"},
        {"SELECT 'password' FROM t", "SELECT 'password' FROM t"},
        {"UPDATE t SET passwords = 'x'", "UPDATE t SET passwords = 'x'"},
        {"ALTER USER u PASSWORD 'unterminated", "ALTER USER u PASSWORD '****"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        EXPECT_STREQ(MaskPasswordLiterals(c.line).GetString(), c.masked);
    }
}
