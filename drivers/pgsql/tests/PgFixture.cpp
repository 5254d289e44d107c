#include "PgFixture.h"

#include "testsupport/ServerLogin.h"

#include <atomic>
#include <unistd.h>

namespace brennet_test {

namespace {

// The fixture; @ROLE@ stands for the NOLOGIN role's name.
const char kFixture[] = R"sql(
CREATE SCHEMA sales;
CREATE SCHEMA "Hidden Schema";

CREATE TYPE public.mood AS ENUM ('sad', 'ok', 'happy');
CREATE DOMAIN public.positive AS integer CHECK (VALUE > 0);

CREATE TABLE public.items (
    id serial PRIMARY KEY,
    name varchar(50) NOT NULL,
    price numeric(10,2) CHECK (price >= 0),
    added timestamptz DEFAULT now(),
    photo bytea,
    note text
);
COMMENT ON TABLE public.items IS 'Things we sell, ''quoted''';
COMMENT ON COLUMN public.items.name IS 'Shown name';

CREATE TABLE sales.items (id integer PRIMARY KEY, label text);

CREATE TABLE public.orders (
    id bigserial PRIMARY KEY,
    item_id integer NOT NULL REFERENCES public.items (id) ON DELETE CASCADE,
    qty integer NOT NULL DEFAULT 1,
    CONSTRAINT qty_positive CHECK (qty > 0)
);
CREATE INDEX orders_item ON public.orders (item_id);

CREATE TABLE public.log (at timestamptz, message text);
CREATE TABLE public.feelings (m public.mood, p public.positive);
CREATE TABLE public.owned_by_role (id integer);
ALTER TABLE public.owned_by_role OWNER TO "@ROLE@";
CREATE TABLE public."Mixed Case ""Quoted"" Table" ("Key Column" integer PRIMARY KEY, "Value" text);

CREATE TABLE public.events (id integer NOT NULL, at date NOT NULL, note text) PARTITION BY RANGE (at);
CREATE TABLE public.events_2024 PARTITION OF public.events FOR VALUES FROM ('2024-01-01') TO ('2025-01-01');
ALTER TABLE public.events ADD PRIMARY KEY (id, at);

CREATE SEQUENCE public.big_counter AS bigint START 3000000000;
SELECT setval('public.big_counter', 3000000005);

CREATE VIEW "Hidden Schema".expensive AS SELECT id, name FROM public.items WHERE price > 10;

CREATE FUNCTION public.quote_it(t text) RETURNS text LANGUAGE plpgsql AS $fn$
BEGIN
    -- a comment with 'quotes'
    RETURN 'It''s "' || t || '" -- not a comment, $$ inside';
END;
$fn$;
CREATE FUNCTION public.log_change() RETURNS trigger LANGUAGE plpgsql AS $$
BEGIN
    INSERT INTO public.log VALUES (now(), TG_OP || ' on ' || TG_TABLE_NAME);
    RETURN NULL;
END;
$$;

INSERT INTO public.items (name, price, added, photo, note) VALUES
    ('Widget', 12.50, '2024-03-05 14:30:00+00', '\x0001ff', NULL),
    ('Gadget', 5.00, '2023-12-31 23:59:58+00', NULL, E'line1\nline2 with ''quote'' and \\ backslash'),
    ('Null price', NULL, NULL, NULL, NULL);
INSERT INTO sales.items VALUES (1, 'other schema');
INSERT INTO public.orders (item_id, qty) VALUES (1, 2), (2, 5);
INSERT INTO public.log VALUES ('2024-01-01 00:00:00+00', 'dup'), ('2024-01-01 00:00:00+00', 'dup'), (NULL, 'single');
INSERT INTO public.feelings VALUES ('happy', 3), (NULL, NULL);
INSERT INTO public."Mixed Case ""Quoted"" Table" VALUES (1, 'a''b'), (2, NULL);
INSERT INTO public.events VALUES (1, '2024-06-01', 'june');

CREATE TRIGGER items_row AFTER INSERT OR UPDATE ON public.items
    FOR EACH ROW EXECUTE FUNCTION public.log_change();
CREATE TRIGGER orders_statement AFTER DELETE ON public.orders
    FOR EACH STATEMENT EXECUTE FUNCTION public.log_change();
)sql";

std::string Replace(std::string text, const std::string& from, const std::string& to)
{
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

} // namespace

SERVERID Login(const std::string& database)
{
    return testsupport::serverLogin(DBENGINE_POSTGRESQL, testsupport::postgres(), database);
}

PgAdmin::~PgAdmin()
{
    Close();
}

bool PgAdmin::Open(const std::string& database)
{
    Close();
    const testsupport::ServerSettings s = testsupport::postgres();
    const std::string port = std::to_string(s.port);
    const char* keys[] = {"host", "port", "user", "password", "dbname", "connect_timeout", nullptr};
    const char* values[] = {s.host.c_str(), port.c_str(), s.user.c_str(), s.password.c_str(), database.c_str(), "10", nullptr};
    m_conn = PQconnectdbParams(keys, values, 0);
    if (PQstatus(m_conn) != CONNECTION_OK) {
        ADD_FAILURE() << "cannot connect to " << database << ": " << PQerrorMessage(m_conn);
        Close();
        return false;
    }
    PQsetNoticeProcessor(m_conn, [](void*, const char*) {}, nullptr);
    return true;
}

void PgAdmin::Close()
{
    if (m_conn)
        PQfinish(m_conn);
    m_conn = nullptr;
}

bool PgAdmin::TrySql(const std::string& sql, std::string* error)
{
    if (!m_conn)
        return false;
    PGresult* result = PQexec(m_conn, sql.c_str());
    const ExecStatusType status = PQresultStatus(result);
    const bool ok = status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK;
    if (!ok && error)
        *error = PQresultErrorMessage(result);
    PQclear(result);
    return ok;
}

void PgAdmin::Sql(const std::string& sql)
{
    std::string error;
    if (!TrySql(sql, &error))
        ADD_FAILURE() << sql << "\n" << error;
}

std::string PgAdmin::Value(const std::string& sql)
{
    if (!m_conn)
        return {};
    PGresult* result = PQexec(m_conn, sql.c_str());
    std::string value;
    if (PQresultStatus(result) == PGRES_TUPLES_OK && PQntuples(result) > 0)
        value = PQgetvalue(result, 0, 0);
    else if (PQresultStatus(result) != PGRES_TUPLES_OK)
        ADD_FAILURE() << sql << "\n" << PQresultErrorMessage(result);
    PQclear(result);
    return value;
}

void SetColumns(CDBTableDef& table, std::initializer_list<ColumnSpec> columns)
{
    table.SetFields(int(columns.size()));
    int i = 0;
    for (const ColumnSpec& spec : columns) {
        DBTableColumnInfo& column = table.m_pFields[i++];
        column.Name = spec.Name;
        column.TypeCode = spec.TypeCode;
        column.Length = spec.Length;
        column.Decimals = spec.Decimals;
        column.Attributes = spec.Attributes;
        column.Default = spec.Default;
        column.Check = spec.Check;
        column.RefTable = spec.RefTable;
        column.RefColumn = spec.RefColumn;
        column.Comment = spec.Comment;
    }
}

std::string UniqueName(const char* prefix)
{
    static std::atomic<int> counter{0};
    return std::string(prefix) + "_" + std::to_string(getpid()) + "_" + std::to_string(++counter);
}

bool FixtureDatabase::Create(bool bFill)
{
    m_name = UniqueName("brennet_db");
    m_role = UniqueName("brennet_owner");
    PgAdmin server;
    if (!server.Open("postgres"))
        return false;
    server.Sql("CREATE DATABASE \"" + m_name + "\"");
    server.Sql("CREATE ROLE \"" + m_role + "\" NOLOGIN");
    if (!bFill)
        return !::testing::Test::HasFailure();
    PgAdmin database;
    if (!database.Open(m_name))
        return false;
    database.Sql(Replace(kFixture, "@ROLE@", m_role));
    return !::testing::Test::HasFailure();
}

void FixtureDatabase::Drop()
{
    if (m_name.empty())
        return;
    PgAdmin server;
    if (!server.Open("postgres"))
        return;
    server.TrySql("DROP DATABASE IF EXISTS \"" + m_name + "\" WITH (FORCE)");
    server.TrySql("DROP ROLE IF EXISTS \"" + m_role + "\"");
    m_name.clear();
}

void PgTest::SetUp()
{
    OSTREL_REQUIRE_PG();
    ASSERT_TRUE(m_fixture.Create());
    ASSERT_TRUE(m_admin.Open(m_fixture.Name()));
    ConnectDriver();
}

void PgTest::ConnectDriver()
{
    m_db.SetLoginInfo(Login(m_fixture.Name()));
    ASSERT_EQ(1, m_db.Connect()) << m_db.GetErrorMessage().GetString();
}

void PgTest::TearDown()
{
    if (m_db.IsConnected())
        m_db.Close();
    m_admin.Close();
    m_fixture.Drop();
}

FixtureDatabase* PgReadOnlyTest::s_pFixture = nullptr;

void PgReadOnlyTest::SetUpTestSuite()
{
    if (!testsupport::postgres().present)
        return;
    s_pFixture = new FixtureDatabase;
    if (!s_pFixture->Create()) {
        s_pFixture->Drop();
        delete s_pFixture;
        s_pFixture = nullptr;
    }
}

void PgReadOnlyTest::TearDownTestSuite()
{
    if (s_pFixture)
        s_pFixture->Drop();
    delete s_pFixture;
    s_pFixture = nullptr;
}

void PgReadOnlyTest::SetUp()
{
    OSTREL_REQUIRE_PG();
    ASSERT_NE(nullptr, s_pFixture) << "the fixture database could not be made";
    ASSERT_TRUE(m_admin.Open(s_pFixture->Name()));
    m_db.SetLoginInfo(Login(s_pFixture->Name()));
    ASSERT_EQ(1, m_db.Connect()) << m_db.GetErrorMessage().GetString();
}

void PgReadOnlyTest::TearDown()
{
    if (m_db.IsConnected())
        m_db.Close();
    m_admin.Close();
}

} // namespace brennet_test
