// One row per operation that CSQLDB hands to the driver, with the answer of
// the driver base class, callable on a CSQLDB and on a driver object alike.
//
// Answers are rendered as text so that one column holds results of every
// type: numbers as digits, texts in single quotes, "nothing" for operations
// without a result, "engine <object mask>" or "null" for GetDBEngine, and
// "privileges <entries>" or "null" for GetPrivileges.
//
// Left out are the operations CSQLDB answers itself (IsConnected,
// GetServerType, GetServerTypeStr) and the login, Connect and destructor
// slots, which the tests exercise on their own.
#pragma once

#include "corvale/Corvale.h"

#include <string>
#include <vector>

inline const std::string kNothing = "nothing";

inline std::string Answer(int n) { return std::to_string(n); }
inline std::string Answer(unsigned int n) { return std::to_string(n); }
inline std::string Answer(unsigned long n) { return std::to_string(n); }
inline std::string Answer(const CString& s) { return "'" + s.str() + "'"; }
inline std::string Answer(DBEngineInfo* p) { return p ? "engine " + std::to_string(p->ObjectCaps) : "null"; }
inline std::string Answer(CArray<DEF_PRIVILEGE>* p) { return p ? "privileges " + std::to_string(p->GetSize()) : "null"; }

template <class Target> struct Operation {
    int slot;               // position in the driver interface
    const char* name;
    std::string byDefault;  // what CDBApiBase answers
    std::string (*call)(Target&);
};

template <class Target> std::vector<Operation<Target>> ForwardedOperations()
{
    using T = Target;
    return {
        {1, "GetPrivilegeInfo(request)", "0", [](T& t) { DBUserPrivilegeInfo r; return Answer(t.GetPrivilegeInfo(r)); }},
        {2, "GetPrivilegeInfo(user)", "0", [](T& t) { CDBUserInfo u; return Answer(t.GetPrivilegeInfo(u)); }},
        {3, "ExecuteTool", "0", [](T& t) { DBExtraTools x; return Answer(t.ExecuteTool(x)); }},
        {4, "SetUserInfo", "0", [](T& t) { CDBUserInfo u; return Answer(t.SetUserInfo(u)); }},
        {5, "GetUserInfo", "0", [](T& t) { CDBUserInfo u; return Answer(t.GetUserInfo(u)); }},
        {6, "GetDDLInfo(database)", "''", [](T& t) { DBDatabaseInfo r; return Answer(t.GetDDLInfo(r)); }},
        {7, "GetDDLInfo(table)", "''", [](T& t) { CDBTableDef r; return Answer(t.GetDDLInfo(r)); }},
        {8, "GetDDLInfo(domain)", "''", [](T& t) { DBDomainInfo r; return Answer(t.GetDDLInfo(r)); }},
        {9, "GetDDLInfo(function)", "''", [](T& t) { DBFunctionInfo r; return Answer(t.GetDDLInfo(r)); }},
        {10, "GetDDLInfo(schema)", "''", [](T& t) { DBSchemaInfo r; return Answer(t.GetDDLInfo(r)); }},
        {11, "GetDDLInfo(sequence)", "''", [](T& t) { DBSequenceInfo r; return Answer(t.GetDDLInfo(r)); }},
        {12, "GetDDLInfo(type)", "''", [](T& t) { DBTypeInfo r; return Answer(t.GetDDLInfo(r)); }},
        {13, "GetDDLInfo(view)", "''", [](T& t) { DBViewInfo r; return Answer(t.GetDDLInfo(r)); }},
        {14, "GetDDLInfo(user)", "''", [](T& t) { DBUserInfo r; return Answer(t.GetDDLInfo(r)); }},
        {15, "GetDDLInfo(group)", "''", [](T& t) { DBGroupInfo r; return Answer(t.GetDDLInfo(r)); }},
        {16, "GetDDLInfo(check)", "''", [](T& t) { DBTableCheckInfo r; return Answer(t.GetDDLInfo(r)); }},
        {17, "GetDDLInfo(index)", "''", [](T& t) { CDBIndexDef r; return Answer(t.GetDDLInfo(r)); }},
        {18, "GetDDLInfo(trigger)", "''", [](T& t) { DBTableTriggerInfo r; return Answer(t.GetDDLInfo(r)); }},
        {19, "GetDDLInfo(relation)", "''", [](T& t) { CDBRelationDef r; return Answer(t.GetDDLInfo(r)); }},
        {20, "GetDDLInfo(language)", "''", [](T& t) { DBLanguageInfo r; return Answer(t.GetDDLInfo(r)); }},
        {21, "UpdateTable(old, new)", "1", [](T& t) { CDBTableDef a, b; return Answer(t.UpdateTable(a, b)); }},
        {22, "UpdateTable(table)", "1", [](T& t) { DBTableInfo r; return Answer(t.UpdateTable(r)); }},
        {23, "DropDomain", "0", [](T& t) { DBDomainInfo r; return Answer(t.DropDomain(r)); }},
        {24, "CreateDomain", "0", [](T& t) { DBDomainInfo r; return Answer(t.CreateDomain(r)); }},
        {25, "DropSchema", "1", [](T& t) { DBSchemaInfo r; return Answer(t.DropSchema(r)); }},
        {26, "CreateSchema", "1", [](T& t) { DBSchemaInfo r; return Answer(t.CreateSchema(r)); }},
        {27, "GetServerInfo", "1", [](T& t) { CDBServer r; return Answer(t.GetServerInfo(r, 0x7f)); }},
        {28, "GetDatabaseInfo", "1", [](T& t) { CDBDatabase r; return Answer(t.GetDatabaseInfo(r, "sales", 0x7ff)); }},
        {29, "DropCheckConstraint", "1", [](T& t) { DBTableCheckInfo r; return Answer(t.DropCheckConstraint(r)); }},
        {30, "CreateCheckConstraint", "1", [](T& t) { DBTableCheckInfo r; return Answer(t.CreateCheckConstraint(r)); }},
        {31, "GetLastSQL", "''", [](T& t) { return Answer(t.GetLastSQL()); }},
        {32, "RollBack", kNothing, [](T& t) { t.RollBack(); return kNothing; }},
        {33, "Commit", kNothing, [](T& t) { t.Commit(); return kNothing; }},
        {34, "Begin", kNothing, [](T& t) { t.Begin(); return kNothing; }},
        {35, "GetInsertRow", "''", [](T& t) { CDBRSetRow r; return Answer(t.GetInsertRow(r)); }},
        {36, "DropRow", "1", [](T& t) { CDBRSetRow r; return Answer(t.DropRow(r)); }},
        {37, "UpdateRow(row, change)", "1", [](T& t) { CDBRSetRow r; DBRSetRowInfo c; return Answer(t.UpdateRow(r, c)); }},
        {38, "UpdateRow(old, new)", "1", [](T& t) { CDBRSetRow a, b; return Answer(t.UpdateRow(a, b)); }},
        {39, "InsertRow", "1", [](T& t) { CDBRSetRow r; return Answer(t.InsertRow(r)); }},
        {40, "DropForeignKey", "1", [](T& t) { CDBRelationDef r; return Answer(t.DropForeignKey(r)); }},
        {41, "CreateForeignKey", "1", [](T& t) { CDBRelationDef r; return Answer(t.CreateForeignKey(r)); }},
        {42, "GetForeignKey", "1", [](T& t) { CDBRelationDef r; return Answer(t.GetForeignKey(r)); }},
        {43, "GetTable", "1", [](T& t) { CDBTableDef r; return Answer(t.GetTable(r, 0x3f)); }},
        {44, "DropView", "1", [](T& t) { DBViewInfo r; return Answer(t.DropView(r)); }},
        {45, "CreateView", "1", [](T& t) { DBViewInfo r; return Answer(t.CreateView(r)); }},
        {46, "DropType", "0", [](T& t) { DBTypeInfo r; return Answer(t.DropType(r)); }},
        {47, "CreateType", "0", [](T& t) { DBTypeInfo r; return Answer(t.CreateType(r)); }},
        {48, "DropLanguage", "1", [](T& t) { DBLanguageInfo r; return Answer(t.DropLanguage(r)); }},
        {49, "CreateLanguage", "1", [](T& t) { DBLanguageInfo r; return Answer(t.CreateLanguage(r)); }},
        {50, "DropFunction", "1", [](T& t) { DBFunctionInfo r; return Answer(t.DropFunction(r)); }},
        {51, "CreateFunction", "1", [](T& t) { DBFunctionInfo r; return Answer(t.CreateFunction(r)); }},
        {52, "DropTrigger", "1", [](T& t) { DBTableTriggerInfo r; return Answer(t.DropTrigger(r)); }},
        {53, "CreateTrigger", "1", [](T& t) { DBTableTriggerInfo r; return Answer(t.CreateTrigger(r)); }},
        {54, "ListGroup", "0", [](T& t) { CArray<DBUserInfo> users; return Answer(t.ListGroup("admins", &users)); }},
        {55, "ListGroupUsers", "1", [](T& t) { DBGroupInfo r; return Answer(t.ListGroupUsers(r)); }},
        {56, "UpdateGroup", "1", [](T& t) { DBGroupInfo r; return Answer(t.UpdateGroup(r, "ann", 1)); }},
        {57, "DropGroup", "1", [](T& t) { DBGroupInfo r; return Answer(t.DropGroup(r)); }},
        {58, "CreateGroup", "1", [](T& t) { DBGroupInfo r; return Answer(t.CreateGroup(r)); }},
        {59, "UpdateSequence", "1", [](T& t) { DBSequenceInfo r; return Answer(t.UpdateSequence(r)); }},
        {60, "DropSequence", "1", [](T& t) { DBSequenceInfo r; return Answer(t.DropSequence(r)); }},
        {61, "CreateSequence", "1", [](T& t) { DBSequenceInfo r; return Answer(t.CreateSequence(r)); }},
        {62, "GetDBEngine", "engine 0", [](T& t) { return Answer(t.GetDBEngine()); }},
        {63, "GetErrorMessage", "''", [](T& t) { return Answer(t.GetErrorMessage()); }},
        {65, "GetPrivileges", "null", [](T& t) { return Answer(t.GetPrivileges()); }},
        {66, "GetTableTypes", kNothing, [](T& t) {
             CStringArray types;
             types.Add("kept");
             t.GetTableTypes(&types);
             return types.GetSize() == 1 ? kNothing : "appended " + std::to_string(types.GetSize() - 1);
         }},
        {67, "GetAutoNumber", "0", [](T& t) { return Answer(t.GetAutoNumber()); }},
        {68, "GetActiveDatabase", "''", [](T& t) { return Answer(t.GetActiveDatabase()); }},
        {69, "HasResults", "0", [](T& t) { return Answer(t.HasResults(nullptr)); }},
        {70, "DumpTable", "''", [](T& t) { DBTableInfo r; return Answer(t.DumpTable(r, 1, 2, 3)); }},
        {71, "DumpDatabase", "1", [](T& t) { CDBExport r; return Answer(t.DumpDatabase(&r)); }},
        {74, "CreateIndex", "1", [](T& t) { CDBIndexDef r; return Answer(t.CreateIndex(r)); }},
        {75, "UpdateColumn", "1", [](T& t) { CDBTableDef d; DBTableColumnInfo c; return Answer(t.UpdateColumn(d, "old", c, "")); }},
        {76, "CreateColumn", "1", [](T& t) { CDBTableDef d; DBTableColumnInfo c; return Answer(t.CreateColumn(d, c, "")); }},
        {77, "CreateTable", "1", [](T& t) { CDBTableDef r; return Answer(t.CreateTable(r)); }},
        {78, "FreeResult", kNothing, [](T& t) { t.FreeResult(nullptr); return kNothing; }},
        {79, "NumFields", "0", [](T& t) { return Answer(t.NumFields(nullptr)); }},
        {80, "NumRows", "0", [](T& t) { return Answer(t.NumRows(nullptr)); }},
        {81, "FetchFieldInfo", "1", [](T& t) { DBTableColumnInfo c; return Answer(t.FetchFieldInfo(nullptr, c, 0)); }},
        {82, "FetchRow", "0", [](T& t) { CDBRSetRow r; return Answer(t.FetchRow(nullptr, r)); }},
        {83, "GetIndexInfo", "1", [](T& t) { CDBIndexDef r; return Answer(t.GetIndexInfo(r)); }},
        {84, "GetColumnInfo(number)", "1", [](T& t) { DBTableColumnInfo c; return Answer(t.GetColumnInfo(1, c)); }},
        {85, "GetColumnInfo(name)", "1", [](T& t) { DBTableColumnInfo c; return Answer(t.GetColumnInfo(c)); }},
        {86, "EscapeString", "''", [](T& t) { return Answer(t.EscapeString("it's")); }},
        {87, "GetColDef", "''", [](T& t) { DBTableColumnInfo c; return Answer(t.GetColDef(c)); }},
        {88, "ChangePassword", "1", [](T& t) { return Answer(t.ChangePassword("ann", "secret")); }},
        {89, "UserExist", "1", [](T& t) { return Answer(t.UserExist("ann", "localhost")); }},
        {90, "CreateUser", "0", [](T& t) { DBUserInfo r; return Answer(t.CreateUser(r)); }},
        {91, "RowSeek", kNothing, [](T& t) { t.RowSeek(nullptr, 0); return kNothing; }},
        {92, "GetCLientInfo", "''", [](T& t) { return Answer(t.GetCLientInfo()); }},
        {93, "DropUser", "1", [](T& t) { DBUserInfo r; return Answer(t.DropUser(r)); }},
        {94, "CountDB", "0", [](T& t) { return Answer(t.CountDB()); }},
        {95, "RenameTable", "1", [](T& t) { DBTableInfo r; return Answer(t.RenameTable(r, "renamed")); }},
        {96, "DropColumn", "1", [](T& t) { DBTableColumnInfo r; return Answer(t.DropColumn(r)); }},
        {97, "DropIndex", "1", [](T& t) { DBTableIndexInfo r; return Answer(t.DropIndex(r)); }},
        {98, "DropTable", "1", [](T& t) { DBTableInfo r; return Answer(t.DropTable(r)); }},
        {99, "CreateDB", "1", [](T& t) { DBDatabaseInfo r; return Answer(t.CreateDB(r)); }},
        {100, "DropDB", "1", [](T& t) { DBDatabaseInfo r; return Answer(t.DropDB(r)); }},
        {101, "Query", "0", [](T& t) { CDBQuery r; return Answer(t.Query(r)); }},
        {102, "SelectDB", "1", [](T& t) { return Answer(t.SelectDB("sales")); }},
        {108, "BulkLoad", "0", [](T& t) { DBBulkLoad r; return Answer(t.BulkLoad(r)); }},
        {109, "RowsRead", "0", [](T& t) { return Answer(t.RowsRead(nullptr, nullptr)); }},
        {110, "ReadAhead", "1", [](T& t) { return Answer(t.ReadAhead(nullptr, 5)); }},
        // Last, because it ends a connection.
        {103, "Close", kNothing, [](T& t) { t.Close(); return kNothing; }},
    };
}

// What an operation answers when no driver is bound: its failure value.
template <class Target> std::string UnboundAnswer(const Operation<Target>& op)
{
    if (op.byDefault == kNothing || op.byDefault == "''" || op.byDefault == "null")
        return op.byDefault;
    if (op.byDefault == "engine 0")
        return "null";
    return "0";
}
