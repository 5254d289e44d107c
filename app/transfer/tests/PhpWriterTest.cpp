// The PHP page writer without a server: names, the login file's place and
// the pages' syntax (php -l).
#include "transfer/PhpWriter.h"

#include "testsupport/TestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

CPHPScriptData SearchPages(const testsupport::TempDir& dir)
{
    std::filesystem::create_directory(dir.file("web"));
    CPHPScriptData data;
    data.SearchScriptPath = dir.file("web/search.html").c_str();
    data.PageName = "results.php";
    data.PagePath = dir.file("web/results.php").c_str();
    data.UpdateScriptPath = dir.file("web/update.php").c_str();
    data.Title = "People <&>";
    data.EngineType = 1;
    data.Host = "localhost";
    data.Port = "5432";
    data.Database = "shop";
    data.User = "reader";
    data.Password = "it's a \\ secret";
    data.CredentialsPath = dir.file("login.php").c_str();
    data.Query = "SELECT id, name FROM public.people WHERE city = '$city' AND total > $total";
    PHPFormField city;
    city.Column = "public.people.city";
    city.Label = "City \"quoted\"";
    PHPFormField total;
    total.Column = "public.people.total";
    total.Label = "Total";
    total.Control = PHPCONTROL_COMBOBOX;
    total.Value = "1;One|2;Two";
    PHPFormField kind;
    kind.Column = "public.people.kind";
    kind.Label = "Kind";
    kind.Control = PHPCONTROL_RADIOBOX;
    kind.Value = "a|b c|d";
    data.FormFields.Add(city);
    data.FormFields.Add(total);
    data.FormFields.Add(kind);
    PHPResultColumn id;
    id.Column = "public.people.id";
    id.Label = "Id";
    id.ReadOnly = 1;
    PHPResultColumn name;
    name.Column = "public.people.name";
    name.Label = "Name";
    data.ResultColumns.Add(id);
    data.ResultColumns.Add(name);
    return data;
}

bool Contains(const std::string& text, const std::string& piece)
{
    return text.find(piece) != std::string::npos;
}

} // namespace

TEST(PhpWriter, NamesSplitAtTheLastDot)
{
    EXPECT_EQ(CPHPScriptWriter::ColumnName("public.orders.total"), "total");
    EXPECT_EQ(CPHPScriptWriter::TableName("public.orders.total"), "public.orders");
    EXPECT_EQ(CPHPScriptWriter::ColumnName("total"), "total");
    EXPECT_EQ(CPHPScriptWriter::PhpString("a'b\\c"), "'a\\'b\\\\c'");
}

TEST(PhpWriter, PagesAreValidPhpWithBoundValuesAndTheLoginOutsideTheSite)
{
    testsupport::TempDir dir;
    for (int type : {PHPSCRIPT_SEARCH, PHPSCRIPT_EDIT}) {
        CPHPScriptData data = SearchPages(dir);
        data.ScriptType = type;
        CPHPScriptWriter writer;
        writer.SetWizardData(&data);
        ASSERT_TRUE(writer.Generate()) << writer.GetErrorMessage().GetString();
        for (const char* file : {"web/search.html", "web/results.php", "web/connect.php", "login.php"})
            EXPECT_EQ(testsupport::run("php -l " + dir.file(file) + " >/dev/null"), 0) << file;
        if (type == PHPSCRIPT_EDIT)
            EXPECT_EQ(testsupport::run("php -l " + dir.file("web/update.php") + " >/dev/null"), 0);
    }
    const std::string search = testsupport::readFile(dir.file("web/search.html"));
    EXPECT_FALSE(Contains(search, "<?php"));
    EXPECT_TRUE(Contains(search, "<title>People &lt;&amp;&gt;</title>"));
    EXPECT_TRUE(Contains(search, "City &quot;quoted&quot;"));
    EXPECT_TRUE(Contains(search, "     <option value=\"1\">One</option>\n     <option value=\"2\">Two</option>\n"));
    EXPECT_TRUE(Contains(search, "<input type=\"radio\" value=\"b c\" name=\"kind\">b c\n"));

    const std::string page = testsupport::readFile(dir.file("web/results.php"));
    EXPECT_TRUE(Contains(page, "WHERE city = :p0 AND total > :p1")) << page;
    EXPECT_TRUE(Contains(page, "':p0' => $_POST['city']")) << page;
    EXPECT_TRUE(Contains(page, "htmlspecialchars((string)$row['name'], ENT_QUOTES, 'UTF-8')")) << page;
    const std::string connect = testsupport::readFile(dir.file("web/connect.php"));
    EXPECT_FALSE(Contains(connect, "secret"));
    EXPECT_TRUE(Contains(testsupport::readFile(dir.file("login.php")), "'password' => 'it\\'s a \\\\ secret'"));
    const std::string update = testsupport::readFile(dir.file("web/update.php"));
    EXPECT_TRUE(Contains(update, "UPDATE \"public\".\"people\" SET \"name\" = :s0")) << update;

    // A login file inside the site is refused, and connect.php is not written.
    CPHPScriptData inside = SearchPages(dir);
    inside.CredentialsPath = dir.file("web/../web/login.php").c_str();
    std::filesystem::remove(dir.file("web/connect.php"));
    CPHPScriptWriter writer;
    writer.SetWizardData(&inside);
    EXPECT_FALSE(writer.Generate());
    EXPECT_EQ(writer.GetErrorMessage(), "The database login must be kept in a file outside the web folder.");
    EXPECT_FALSE(std::filesystem::exists(dir.file("web/connect.php")));
    EXPECT_FALSE(std::filesystem::exists(dir.file("web/login.php")));
}
