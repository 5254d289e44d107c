#include "TambrelFixture.h"

#include "testsupport/ServerLogin.h"

#include <atomic>
#include <cctype>
#include <unistd.h>

namespace tambrel_test {

// -- the raw connection ----------------------------------------------------------------------------

CRawConnection::~CRawConnection()
{
    if (m_pConnection)
        mysql_close(m_pConnection);
}

bool CRawConnection::Open(const std::string& user, const std::string& password, const std::string& database)
{
    const testsupport::ServerSettings server = testsupport::mariadb();
    m_pConnection = mysql_init(nullptr);
    if (!m_pConnection)
        return false;
    mysql_options(m_pConnection, MYSQL_SET_CHARSET_NAME, "utf8mb4");
    if (!mysql_real_connect(m_pConnection, server.host.c_str(), user.c_str(), password.c_str(),
                            database.empty() ? nullptr : database.c_str(), unsigned(server.port), nullptr, 0)) {
        mysql_close(m_pConnection);
        m_pConnection = nullptr;
        return false;
    }
    return true;
}

bool CRawConnection::TryExec(const std::string& sql)
{
    if (!m_pConnection || mysql_real_query(m_pConnection, sql.data(), (unsigned long)sql.size()) != 0)
        return false;
    if (MYSQL_RES* pResult = mysql_store_result(m_pConnection))
        mysql_free_result(pResult);
    return true;
}

bool CRawConnection::Exec(const std::string& sql)
{
    if (TryExec(sql))
        return true;
    ADD_FAILURE() << sql << ": " << Error();
    return false;
}

std::vector<Row> CRawConnection::Rows(const std::string& sql)
{
    std::vector<Row> rows;
    if (!m_pConnection || mysql_real_query(m_pConnection, sql.data(), (unsigned long)sql.size()) != 0) {
        ADD_FAILURE() << sql << ": " << Error();
        return rows;
    }
    MYSQL_RES* pResult = mysql_store_result(m_pConnection);
    if (!pResult)
        return rows;
    const unsigned int nFields = mysql_num_fields(pResult);
    while (MYSQL_ROW row = mysql_fetch_row(pResult)) {
        const unsigned long* pLengths = mysql_fetch_lengths(pResult);
        Row values;
        for (unsigned int i = 0; i < nFields; ++i)
            values.push_back(row[i] ? Value(std::string(row[i], pLengths[i])) : std::nullopt);
        rows.push_back(values);
    }
    mysql_free_result(pResult);
    return rows;
}

std::string CRawConnection::Scalar(const std::string& sql)
{
    const std::vector<Row> rows = Rows(sql);
    if (rows.empty() || rows[0].empty())
        return "";
    return rows[0][0] ? *rows[0][0] : "NULL";
}

std::string CRawConnection::Error() const
{
    return m_pConnection ? mysql_error(m_pConnection) : "not connected";
}

// -- the fixture --------------------------------------------------------------------------------------

namespace {

// Database and account names: the test's name, shortened, and a number of
// this process, so that parallel runs never meet.
std::string UniqueName(const char* pszKind)
{
    static std::atomic<int> s_nCounter{0};
    const ::testing::TestInfo* pInfo = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string test = pInfo ? pInfo->name() : "test";
    std::string name;
    for (char c : test) {
        if (std::isalnum(static_cast<unsigned char>(c)))
            name += char(std::tolower(static_cast<unsigned char>(c)));
    }
    name = name.substr(0, 24);
    return std::string("tb") + pszKind + "_" + name + "_" + std::to_string(getpid()) + "_" +
           std::to_string(++s_nCounter);
}

} // namespace

void TambrelTest::SetUp()
{
    OSTREL_REQUIRE_MY();
    m_server = testsupport::mariadb();
    ASSERT_TRUE(m_raw.Open(m_server.user, m_server.password)) << m_raw.Error();
    m_database = NewDatabase();
    m_db = Connect(Login(m_database));
    ASSERT_TRUE(m_db) << "the driver did not connect";
}

void TambrelTest::TearDown()
{
    m_db.reset();
    if (!m_server.present)
        return;
    // A connection of its own: a test may have restarted the server under m_raw.
    CRawConnection cleaner;
    if (!cleaner.Open(m_server.user, m_server.password)) {
        ADD_FAILURE() << "cannot connect to drop the test's databases: " << cleaner.Error();
        return;
    }
    for (const std::string& database : m_databases)
        cleaner.TryExec("DROP DATABASE IF EXISTS " + Quoted(database));
    for (const std::string& user : m_users) {
        for (const Row& row : cleaner.Rows("SELECT Host FROM mysql.user WHERE User = '" + user + "'"))
            cleaner.TryExec("DROP USER '" + user + "'@'" + row[0].value_or("") + "'");
    }
}

SERVERID TambrelTest::Login(const std::string& database) const
{
    return testsupport::serverLogin(DBENGINE_MYSQL, m_server, database);
}

std::string TambrelTest::NewDatabase(const std::string& suffix, bool bCreate)
{
    const std::string name = UniqueName("db") + suffix;
    m_databases.push_back(name);
    if (bCreate)
        m_raw.Exec("CREATE DATABASE " + Quoted(name));
    return name;
}

std::string TambrelTest::Quoted(const std::string& name)
{
    std::string quoted = "`";
    for (char c : name) {
        quoted += c;
        if (c == '`')
            quoted += '`';
    }
    return quoted + "`";
}

std::string TambrelTest::NewUserName()
{
    const std::string name = UniqueName("u").substr(0, 60);
    m_users.push_back(name);
    return name;
}

std::unique_ptr<CSQLDB> TambrelTest::Connect(const SERVERID& login)
{
    auto db = std::make_unique<CSQLDB>();
    db->SetLoginInfo(login);
    if (!db->Connect()) {
        ADD_FAILURE() << "Connect: " << db->GetErrorMessage().GetString();
        return nullptr;
    }
    return db;
}

std::unique_ptr<CSQLDB> TambrelTest::ConnectAsVersion(int nRelease, int nVersion, int nSubVersion)
{
    SERVERID login = Login(m_database);
    login.Release = nRelease;
    login.Version = nVersion;
    login.SubVersion = nSubVersion;
    return Connect(login);
}

std::vector<Row> TambrelTest::DriverRows(CSQLDB& db, const std::string& sql)
{
    std::vector<Row> rows;
    CDBQuery query;
    query.m_strSQL = sql.c_str();
    if (!db.Query(query)) {
        ADD_FAILURE() << sql << ": " << db.GetErrorMessage().GetString();
        return rows;
    }
    CDBRSetRow row;
    while (db.FetchRow(query.m_pResult, row) > 0) {
        Row values;
        for (int i = 0; i < row.GetFieldCount(); ++i) {
            const DBRSetFieldInfo& field = row.m_pFields[i];
            if (field.Flags & DBFIELD_NULL)
                values.push_back(std::nullopt);
            else if (field.BinaryData)
                values.push_back(std::string(reinterpret_cast<const char*>(field.BinaryData), size_t(field.BinaryLength)));
            else
                values.push_back(std::string(field.Value.GetString(), size_t(field.Value.GetLength())));
        }
        rows.push_back(values);
    }
    db.FreeResult(query.m_pResult);
    return rows;
}

const char* const kSampleTables[] = {"customers", "orders", "log lines", "odd`name"};

void TambrelTest::LoadSample(const std::string& database)
{
    CRawConnection raw;
    ASSERT_TRUE(raw.Open(m_server.user, m_server.password, database)) << raw.Error();
    const char* const statements[] = {
        "CREATE TABLE customers ("
        "  id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,"
        "  name VARCHAR(50) NOT NULL DEFAULT 'nobody',"
        "  `order` INT NULL,"
        "  balance DECIMAL(10,2) DEFAULT 0.00,"
        "  flags BIT(8),"
        "  photo BLOB,"
        "  notes TEXT,"
        "  created DATETIME,"
        "  status ENUM('new','it''s done') NOT NULL DEFAULT 'new',"
        "  tags SET('red','green','blue'),"
        "  UNIQUE KEY name_created (name, created),"
        "  FULLTEXT KEY notes_text (notes)"
        ") ENGINE=InnoDB COMMENT='Customers; it''s \"quoted\"'",

        "CREATE TABLE orders ("
        "  id INT NOT NULL PRIMARY KEY,"
        "  customer_id INT,"
        "  amount DECIMAL(12,3),"
        "  KEY customer (customer_id),"
        "  CONSTRAINT `fk orders, customer` FOREIGN KEY (customer_id) REFERENCES customers (id) ON DELETE CASCADE,"
        "  CONSTRAINT positive_amount CHECK (amount >= 0)"
        ") ENGINE=InnoDB",

        "CREATE TABLE `log lines` (msg VARCHAR(100), n INT) ENGINE=MyISAM",

        "CREATE TABLE `odd``name` (`key``col` INT NOT NULL PRIMARY KEY, `sp ace` VARCHAR(20)) ENGINE=InnoDB",

        "CREATE VIEW `big orders` AS SELECT id, amount FROM orders WHERE amount > 1",

        "INSERT INTO customers VALUES"
        " (1, 'Smith', NULL, 12.50, b'10100101', 0x00FF0027005C0A0D1A, 'first\\nline', '2024-02-29 13:45:00', 'new', 'red,blue'),"
        " (2, 'O''Brien \\\\ back', 7, -3.25, b'0', NULL, NULL, NULL, 'it''s done', ''),"
        " (3, '\xc3\x9cn\xc3\xaf" "code \xe2\x9c\x93', 0, NULL, NULL, '', '', '1999-12-31 23:59:59', 'new', NULL)",

        "INSERT INTO orders VALUES (10, 1, 99.999), (11, 1, 0.001), (12, 2, NULL)",

        "INSERT INTO `log lines` VALUES ('dup', 1), ('dup', 1), ('dup', 1), ('other', NULL)",

        "INSERT INTO `odd``name` VALUES (1, 'a b'), (2, NULL)",
    };
    for (const char* pszStatement : statements)
        ASSERT_TRUE(raw.Exec(pszStatement));
}

} // namespace tambrel_test
