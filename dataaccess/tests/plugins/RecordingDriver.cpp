// A driver that answers every operation with the operation's position in the
// driver interface, so a test can tell which operation a CSQLDB call reached.
//
// Integer results are the position, text results the position as text,
// GetDBEngine a record whose object mask is 62 and GetPrivileges a table of
// 65 entries. GetLastSQL answers what the previous call recorded: the
// position and, for operations with scalar arguments, those arguments
// ("56 admins ann 1"); it then records itself (31).
#include "drivers/DBApiBase.h"

#include <new>
#include <utility>

class CDBOBJ : public CDBApiBase {
public:
    CDBOBJ() { m_Privileges.SetSize(65); }

    int GetPrivilegeInfo(DBUserPrivilegeInfo&) override { return Hit(1); }
    int GetPrivilegeInfo(CDBUserInfo&) override { return Hit(2); }
    int ExecuteTool(DBExtraTools&) override { return Hit(3); }
    int SetUserInfo(CDBUserInfo&) override { return Hit(4); }
    int GetUserInfo(CDBUserInfo&) override { return Hit(5); }

    CString GetDDLInfo(DBDatabaseInfo&) override { return HitText(6); }
    CString GetDDLInfo(CDBTableDef&) override { return HitText(7); }
    CString GetDDLInfo(DBDomainInfo&) override { return HitText(8); }
    CString GetDDLInfo(DBFunctionInfo&) override { return HitText(9); }
    CString GetDDLInfo(DBSchemaInfo&) override { return HitText(10); }
    CString GetDDLInfo(DBSequenceInfo&) override { return HitText(11); }
    CString GetDDLInfo(DBTypeInfo&) override { return HitText(12); }
    CString GetDDLInfo(DBViewInfo&) override { return HitText(13); }
    CString GetDDLInfo(DBUserInfo&) override { return HitText(14); }
    CString GetDDLInfo(DBGroupInfo&) override { return HitText(15); }
    CString GetDDLInfo(DBTableCheckInfo&) override { return HitText(16); }
    CString GetDDLInfo(CDBIndexDef&) override { return HitText(17); }
    CString GetDDLInfo(DBTableTriggerInfo&) override { return HitText(18); }
    CString GetDDLInfo(CDBRelationDef&) override { return HitText(19); }
    CString GetDDLInfo(DBLanguageInfo&) override { return HitText(20); }

    int UpdateTable(CDBTableDef&, CDBTableDef&) override { return Hit(21); }
    int UpdateTable(DBTableInfo&) override { return Hit(22); }
    int DropDomain(DBDomainInfo&) override { return Hit(23); }
    int CreateDomain(DBDomainInfo&) override { return Hit(24); }
    int DropSchema(DBSchemaInfo&) override { return Hit(25); }
    int CreateSchema(DBSchemaInfo&) override { return Hit(26); }
    int GetServerInfo(CDBServer&, unsigned int nFlags) override { return Hit(27, Params("%u", nFlags)); }
    int GetDatabaseInfo(CDBDatabase&, const char* pszName, unsigned int nFlags) override { return Hit(28, Params("%s %u", pszName, nFlags)); }
    int DropCheckConstraint(DBTableCheckInfo&) override { return Hit(29); }
    int CreateCheckConstraint(DBTableCheckInfo&) override { return Hit(30); }

    CString GetLastSQL() override
    {
        CString strPrevious = m_strRecord;
        Hit(31);
        return strPrevious;
    }
    void RollBack() override { Hit(32); }
    void Commit() override { Hit(33); }
    void Begin() override { Hit(34); }
    CString GetInsertRow(CDBRSetRow&) override { return HitText(35); }
    int DropRow(CDBRSetRow&) override { return Hit(36); }
    int UpdateRow(CDBRSetRow&, DBRSetRowInfo&) override { return Hit(37); }
    int UpdateRow(CDBRSetRow&, CDBRSetRow&) override { return Hit(38); }
    int InsertRow(CDBRSetRow&) override { return Hit(39); }

    int DropForeignKey(CDBRelationDef&) override { return Hit(40); }
    int CreateForeignKey(CDBRelationDef&) override { return Hit(41); }
    int GetForeignKey(CDBRelationDef&) override { return Hit(42); }
    int GetTable(CDBTableDef&, unsigned int nFlags) override { return Hit(43, Params("%u", nFlags)); }
    int DropView(DBViewInfo&) override { return Hit(44); }
    int CreateView(DBViewInfo&) override { return Hit(45); }
    int DropType(DBTypeInfo&) override { return Hit(46); }
    int CreateType(DBTypeInfo&) override { return Hit(47); }
    int DropLanguage(DBLanguageInfo&) override { return Hit(48); }
    int CreateLanguage(DBLanguageInfo&) override { return Hit(49); }
    int DropFunction(DBFunctionInfo&) override { return Hit(50); }
    int CreateFunction(DBFunctionInfo&) override { return Hit(51); }
    int DropTrigger(DBTableTriggerInfo&) override { return Hit(52); }
    int CreateTrigger(DBTableTriggerInfo&) override { return Hit(53); }

    int ListGroup(const char* pszGroup, CArray<DBUserInfo>*) override { return Hit(54, Params("%s", pszGroup)); }
    int ListGroupUsers(DBGroupInfo&) override { return Hit(55); }
    int UpdateGroup(DBGroupInfo& group, const char* pszUser, int bAdd) override { return Hit(56, Params("%s %s %d", group.Name, pszUser, bAdd)); }
    int DropGroup(DBGroupInfo&) override { return Hit(57); }
    int CreateGroup(DBGroupInfo&) override { return Hit(58); }
    int UpdateSequence(DBSequenceInfo&) override { return Hit(59); }
    int DropSequence(DBSequenceInfo&) override { return Hit(60); }
    int CreateSequence(DBSequenceInfo&) override { return Hit(61); }

    DBEngineInfo* GetDBEngine() override
    {
        Hit(62);
        m_EngineInfo.ObjectCaps = 62;
        return &m_EngineInfo;
    }
    CString GetErrorMessage() override { return HitText(63); }
    int IsConnected() override { return Hit(64); }
    CArray<DEF_PRIVILEGE>* GetPrivileges() override
    {
        Hit(65);
        return &m_Privileges;
    }
    void GetTableTypes(CStringArray*) override { Hit(66); }
    unsigned long GetAutoNumber() override { return Hit(67); }
    CString GetActiveDatabase() override { return HitText(68); }
    int HasResults(void* pResult) override { return Hit(69, Params("%p", pResult)); }
    CString DumpTable(DBTableInfo table, int nOption1, int nOption2, int nOption3) override
    {
        return HitText(70, Params("%s %d %d %d", table.Name, nOption1, nOption2, nOption3));
    }
    int DumpDatabase(CDBExport*) override { return Hit(71); }
    CString GetServerTypeStr() override { return HitText(72); }
    int GetServerType() override { return Hit(73); }

    int CreateIndex(CDBIndexDef&) override { return Hit(74); }
    int UpdateColumn(CDBTableDef&, const char* pszColumn, DBTableColumnInfo& column, CString strPosition) override
    {
        return Hit(75, Params("%s %s %s", pszColumn, column.Name, strPosition));
    }
    int CreateColumn(CDBTableDef&, DBTableColumnInfo& column, CString strPosition) override
    {
        return Hit(76, Params("%s %s", column.Name, strPosition));
    }
    int CreateTable(CDBTableDef&) override { return Hit(77); }

    void FreeResult(void* pResult) override { Hit(78, Params("%p", pResult)); }
    unsigned int NumFields(void* pResult) override { return Hit(79, Params("%p", pResult)); }
    unsigned long NumRows(void* pResult) override { return Hit(80, Params("%p", pResult)); }
    int FetchFieldInfo(void* pResult, DBTableColumnInfo&, int nField) override { return Hit(81, Params("%p %d", pResult, nField)); }
    int FetchRow(void* pResult, CDBRSetRow&) override { return Hit(82, Params("%p", pResult)); }

    int GetIndexInfo(CDBIndexDef&) override { return Hit(83); }
    int GetColumnInfo(int nColumn, DBTableColumnInfo&) override { return Hit(84, Params("%d", nColumn)); }
    int GetColumnInfo(DBTableColumnInfo&) override { return Hit(85); }
    CString EscapeString(CString strText) override { return HitText(86, Params("%s", strText)); }
    CString GetColDef(DBTableColumnInfo column) override { return HitText(87, Params("%s", column.Name)); }
    int ChangePassword(const char* pszUser, const char* pszPassword) override { return Hit(88, Params("%s %s", pszUser, pszPassword)); }
    int UserExist(const char* pszUser, const char* pszHost) override { return Hit(89, Params("%s %s", pszUser, pszHost)); }
    int CreateUser(DBUserInfo&) override { return Hit(90); }
    void RowSeek(void* pResult, unsigned int nRow) override { Hit(91, Params("%p %u", pResult, nRow)); }
    CString GetCLientInfo() override { return HitText(92); }

    int DropUser(DBUserInfo&) override { return Hit(93); }
    unsigned int CountDB() override { return Hit(94); }
    int RenameTable(DBTableInfo& table, const char* pszNewName) override { return Hit(95, Params("%s %s", table.Name, pszNewName)); }
    int DropColumn(DBTableColumnInfo&) override { return Hit(96); }
    int DropIndex(DBTableIndexInfo&) override { return Hit(97); }
    int DropTable(DBTableInfo&) override { return Hit(98); }
    int CreateDB(DBDatabaseInfo&) override { return Hit(99); }
    int DropDB(DBDatabaseInfo&) override { return Hit(100); }
    int Query(CDBQuery&) override { return Hit(101); }
    int SelectDB(const char* pszName) override { return Hit(102, Params("%s", pszName)); }

    void Close() override
    {
        Hit(103);
        m_bConnected = 0;
    }
    int Connect() override
    {
        Hit(104);
        m_bConnected = 1;
        return 1;
    }
    void SetLoginInfo(SERVERID& login) override
    {
        Hit(105);
        CDBApiBase::SetLoginInfo(login);
    }
    int GetErrorInfo(DBErrorInfo& error) override
    {
        error.Number = 107;
        return Hit(107);
    }
    int BulkLoad(DBBulkLoad&) override { return Hit(108); }
    unsigned long RowsRead(void* pResult, int*) override { return Hit(109, Params("%p", pResult)); }
    int ReadAhead(void* pResult, unsigned long nRows) override { return Hit(110, Params("%p %lu", pResult, nRows)); }

private:
    template <class... Args> static CString Params(const char* pszFormat, Args&&... args)
    {
        CString strArgs;
        strArgs.Format(pszFormat, std::forward<Args>(args)...);
        return strArgs;
    }

    int Hit(int nSlot, const CString& strArgs = CString())
    {
        m_strRecord.Format("%d", nSlot);
        if (!strArgs.IsEmpty())
            m_strRecord += " " + strArgs;
        return nSlot;
    }

    CString HitText(int nSlot, const CString& strArgs = CString())
    {
        Hit(nSlot, strArgs);
        CString strSlot;
        strSlot.Format("%d", nSlot);
        return strSlot;
    }

    CString m_strRecord;
    CArray<DEF_PRIVILEGE> m_Privileges;
};

extern "C" OSTREL_PLUGIN_EXPORT CDBDriverInterface* GetDBClass()
{
    return new (std::nothrow) CDBOBJ;
}
