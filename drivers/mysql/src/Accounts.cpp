// Server accounts: reading them and their global privileges from mysql.user,
// creating, dropping and changing the password of exactly one account
// 'user'@'host' at a time.
//
// Old servers keep accounts in tables the driver writes itself; from MariaDB
// 10.4 mysql.user is a view over another table, and from MySQL 5.7.6 and
// MariaDB 10.2 accounts are made and changed with the account statements.
// Passwords go to the server only: what a record, the message or the last
// statement shows carries the mask instead.
#include "TambrelDriver.h"

#include <vector>

using namespace tambrel;

namespace {

struct PrivilegeColumn {
    const char* Column;
    int Bit;
};

// The global privileges of an account row, by column name.
const PrivilegeColumn kPrivilegeColumns[] = {
    {"Select_priv", 1}, {"Insert_priv", 2}, {"Update_priv", 4}, {"Delete_priv", 8},
    {"Create_priv", 16}, {"Drop_priv", 64}, {"Reload_priv", 512}, {"Shutdown_priv", 1024},
    {"Process_priv", 2048}, {"File_priv", 4096}, {"Grant_priv", 128}, {"References_priv", 8192},
    {"Index_priv", 256}, {"Alter_priv", 32},
};

const int kGrantBit = 128;

} // namespace

int CDBOBJ::GetPrivilegeInfo(DBUserPrivilegeInfo& request)
{
    switch (request.ObjectKind) {
    case 1:
    case 2:
    case 4:
    case 8:
        return 1;
    default:
        return Refuse("Operation not supported by MySQL");
    }
}

int CDBOBJ::SetUserInfo(CDBUserInfo& user)
{
    return 1;
}

int CDBOBJ::GetUserInfo(CDBUserInfo& user)
{
    return 1;
}

int CDBOBJ::GetPrivilegeInfo(CDBUserInfo& user)
{
    const CString strSQL = "SELECT * FROM mysql.user WHERE user = " + Literal(user.m_strName);
    user.m_strSQL = strSQL;
    ResultPtr pResult = QueryRows(strSQL);
    if (!pResult)
        return 0;
    const int nRows = int(mysql_num_rows(pResult.get()));
    if (nRows == 0)
        return Refuse("User doesn't exist in mysql.user system table");

    int nHost = ColumnIndex(pResult.get(), "Host");
    if (nHost < 0)
        nHost = 0;
    int columns[sizeof kPrivilegeColumns / sizeof kPrivilegeColumns[0]];
    for (size_t i = 0; i < sizeof kPrivilegeColumns / sizeof kPrivilegeColumns[0]; ++i)
        columns[i] = ColumnIndex(pResult.get(), kPrivilegeColumns[i].Column);

    user.SetPrivileges(nRows);
    int nEntry = 0;
    while (MYSQL_ROW row = mysql_fetch_row(pResult.get())) {
        if (!user.m_pPrivileges || nEntry >= user.GetPrivilegeCount())
            break;
        DBUserPrivilegeInfo& entry = user.m_pPrivileges[nEntry++];
        entry.ObjectKind = 1;
        entry.Host = RowText(row, nHost);
        entry.ObjectName = "*";
        entry.Privileges = 0;
        for (size_t i = 0; i < sizeof kPrivilegeColumns / sizeof kPrivilegeColumns[0]; ++i) {
            if (RowText(row, columns[i]).Left(1) == "Y")
                entry.Privileges |= kPrivilegeColumns[i].Bit;
        }
        user.m_strPassword.Empty();
    }
    return 1;
}

int CDBOBJ::UserExist(const char* pszUser, const char* pszHost)
{
    CString strSQL = "SELECT * FROM mysql.user WHERE user = " + Literal(pszUser ? pszUser : "");
    if (pszHost)
        strSQL += " AND host = " + Literal(pszHost);
    ResultPtr pResult = QueryRows(strSQL);
    if (!pResult)
        return 0;
    m_strLastSQL = strSQL;
    return int(mysql_num_rows(pResult.get()));
}

// A server's error text may quote the statement it refused.
void CDBOBJ::MaskPassword(const CString& strPassword)
{
    if (strPassword.IsEmpty())
        return;
    const CString strEscaped = EscapeString(strPassword);
    m_strMessage.Replace(strEscaped, kPasswordMask);
    m_strMessage.Replace(strPassword, kPasswordMask);
}

CString CDBOBJ::PrivilegeList(int nPrivileges) const
{
    CString strList;
    for (int i = 0; i < m_Privileges.GetSize(); ++i) {
        const DEF_PRIVILEGE& privilege = m_Privileges[i];
        if (privilege.Bit == kGrantBit || !(nPrivileges & privilege.Bit))
            continue;
        if (!strList.IsEmpty())
            strList += ",";
        strList += privilege.Name;
    }
    return strList.IsEmpty() ? CString("USAGE") : strList;
}

// The level a grant applies to: the database's tables, or every database when
// none is named.
CString CDBOBJ::GrantTarget(const CString& strDatabase)
{
    return strDatabase.IsEmpty() ? CString("*.*") : Name(strDatabase) + ".*";
}

namespace {

struct AccountStatements {
    std::vector<CString> Sent;    // what goes to the server
    std::vector<CString> Shown;   // the same with the password masked
};

} // namespace

// "GRANT privileges ON level TO account", without its grant option.
CString CDBOBJ::GrantStatement(DBUserInfo& user)
{
    return "GRANT " + PrivilegeList(user.Privileges) + " ON " + GrantTarget(user.Database) + " TO " +
           Account(user.Name, user.Host);
}

CString CDBOBJ::GetDDLInfo(DBUserInfo& user)
{
    const CString strAccount = Account(user.Name, user.Host);
    const CString strGrantOption = (user.Privileges & kGrantBit) ? " WITH GRANT OPTION" : "";
    const CString strGrant = GrantStatement(user);
    if (HasAccountStatements())
        return "CREATE USER " + strAccount + " IDENTIFIED BY '" + kPasswordMask + "';\n" + strGrant + strGrantOption;
    return strGrant + " IDENTIFIED BY '" + kPasswordMask + "'" + strGrantOption + " ";
}

int CDBOBJ::CreateUser(DBUserInfo& user)
{
    if (UserExist(user.Name, user.Host.IsEmpty() ? "%" : user.Host.GetString()) != 0) {
        FailFormat(DBERROR_STATEMENT, 0, "User '%s@%s' already exist.", user.Name, user.Host);
        return 0;
    }

    const CString strAccount = Account(user.Name, user.Host);
    const CString strGrantOption = (user.Privileges & kGrantBit) ? " WITH GRANT OPTION" : "";
    const CString strGrant = GrantStatement(user);
    AccountStatements statements;
    if (HasAccountStatements()) {
        const CString strCreate = "CREATE USER " + strAccount + " IDENTIFIED BY ";
        statements.Sent = {strCreate + Literal(user.Password), strGrant + strGrantOption};
        statements.Shown = {strCreate + "'" + kPasswordMask + "'", strGrant + strGrantOption};
    } else {
        statements.Sent = {strGrant + " IDENTIFIED BY " + Literal(user.Password) + strGrantOption};
        statements.Shown = {strGrant + " IDENTIFIED BY '" + kPasswordMask + "'" + strGrantOption};
    }

    CString strShown;
    for (const CString& strStatement : statements.Shown)
        strShown += (strShown.IsEmpty() ? "" : "\n") + strStatement;
    user.SQL = kRecordPrefix + strShown;

    for (size_t i = 0; i < statements.Sent.size(); ++i) {
        if (!Execute(statements.Sent[i])) {
            MaskPassword(user.Password);
            // An account made without its grants is taken back.
            if (i > 0) {
                const CString strMessage = m_strMessage;
                Execute("DROP USER " + strAccount);
                m_strMessage = strMessage;
            }
            return 0;
        }
    }
    m_strMessage = strShown;
    if (!HasAccountStatements()) {
        Execute("FLUSH PRIVILEGES");
        m_strMessage = strShown;
    }
    return 1;
}

int CDBOBJ::DropUser(DBUserInfo& user)
{
    const CString strAccount = Account(user.Name, user.Host);
    if (HasAccountStatements()) {
        const CString strSQL = "DROP USER " + strAccount;
        user.SQL = kRecordPrefix + strSQL;
        if (!Execute(strSQL))
            return 0;
        m_strLastSQL = strSQL;
        return 1;
    }

    const CString strWhere = " WHERE user = " + Literal(user.Name) + " AND host = " +
                             Literal(user.Host.IsEmpty() ? CString("%") : user.Host);
    const CString statements[] = {
        "DELETE FROM mysql.user" + strWhere,
        "DELETE FROM mysql.tables_priv" + strWhere,
        "DELETE FROM mysql.db" + strWhere,
        "DELETE FROM mysql.columns_priv" + strWhere,
        "FLUSH PRIVILEGES",
    };
    user.SQL = kRecordPrefix;
    for (size_t i = 0; i < sizeof statements / sizeof statements[0]; ++i) {
        user.SQL += (i ? "\n" : "") + statements[i];
        if (!Execute(statements[i]))
            return 0;
        if (i == 0 && AffectedRows() == 0) {
            FailFormat(DBERROR_STATEMENT, 0, "There is no account %s.", strAccount);
            return 0;
        }
    }
    return 1;
}

// Takes "user@host" apart; a bare user name stands for the user's one account.
BOOL CDBOBJ::FindAccount(const CString& strUser, CString& strName, CString& strHost)
{
    const int nAt = strUser.ReverseFind('@');
    if (nAt >= 0) {
        const CString strHostPart = strUser.Mid(nAt + 1);
        const CString strNamePart = strUser.Left(nAt);
        if (UserExist(strNamePart, strHostPart) == 1) {
            strName = strNamePart;
            strHost = strHostPart;
            return TRUE;
        }
    }
    ResultPtr pResult = QueryRows("SELECT Host FROM mysql.user WHERE User = " + Literal(strUser));
    if (!pResult)
        return FALSE;
    const unsigned long long nAccounts = mysql_num_rows(pResult.get());
    if (nAccounts == 0) {
        FailFormat(DBERROR_STATEMENT, 0, "User %s doesn't exist in mysql.user system table", strUser);
        return FALSE;
    }
    if (nAccounts > 1) {
        FailFormat(DBERROR_STATEMENT, 0, "User %s has accounts on %d hosts; name the one to change as user@host.", strUser,
                            int(nAccounts));
        return FALSE;
    }
    MYSQL_ROW row = mysql_fetch_row(pResult.get());
    strName = strUser;
    strHost = RowText(row, 0);
    return TRUE;
}

int CDBOBJ::ChangePassword(const char* pszUser, const char* pszPassword)
{
    const CString strUser = pszUser ? pszUser : "";
    const CString strPassword = pszPassword ? pszPassword : "";
    CString strName, strHost;
    if (!FindAccount(strUser, strName, strHost))
        return 0;
    const CString strAccount = Account(strName, strHost);

    if (HasAccountStatements()) {
        if (!Execute("ALTER USER " + strAccount + " IDENTIFIED BY " + Literal(strPassword))) {
            MaskPassword(strPassword);
            return 0;
        }
        m_strLastSQL = "ALTER USER " + strAccount + " IDENTIFIED BY '" + kPasswordMask + "'";
    } else {
        if (!SelectDB("mysql"))
            return 0;
        const CString strWhere = " WHERE user = " + Literal(strName) + " AND host = " + Literal(strHost);
        if (!Execute("UPDATE user SET password = PASSWORD(" + Literal(strPassword) + ")" + strWhere)) {
            MaskPassword(strPassword);
            return 0;
        }
        if (AffectedRows() != 1) {
            FailFormat(DBERROR_STATEMENT, 0, "There is no account %s.", strAccount);
            return 0;
        }
        Execute("FLUSH PRIVILEGES");
        m_strLastSQL = "UPDATE user SET password = PASSWORD('" + CString(kPasswordMask) + "')" + strWhere +
                       "\nFLUSH PRIVILEGES";
    }
    m_strMessage.Format("Password successfully changed for User %s", strUser);
    return 1;
}
