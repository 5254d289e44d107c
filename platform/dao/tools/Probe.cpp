// ostrel-dao-probe: lists what the database-access layer sees in a source:
// its tables, their fields, indexes and rows, the relations and the saved
// queries.
//
//   ostrel-dao-probe [options] SOURCE
//
// SOURCE is an .mdb file, an .xls file, a folder of .dbf or .db tables, or
// an ODBC connect text ("DSN=name;UID=...", with or without "ODBC;").
//   --connect TEXT   the connect text to use as it is ("FoxPro 2.6;" for a
//                    folder of FoxPro tables, ";PWD=x" for an Access file)
//   --password PWD   the password of an Access file
//   --rows N         at most N rows of each table (default 10, -1 all)
//   --all            system and linked tables too
//   --table NAME     only that table
#include "dao/Dao.h"

#include <dirent.h>
#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

bool IsFolder(const char* path)
{
    struct stat st;
    return stat(path, &st) == 0 && S_ISDIR(st.st_mode);
}

bool FolderHolds(const char* path, const char* ext)
{
    DIR* dir = opendir(path);
    if (!dir)
        return false;
    bool found = false;
    while (dirent* entry = readdir(dir)) {
        const char* dot = strrchr(entry->d_name, '.');
        if (dot && strcasecmp(dot + 1, ext) == 0)
            found = true;
    }
    closedir(dir);
    return found;
}

CString EndsWith(const CString& s, const char* ext)
{
    CString tail = s.Right(int(strlen(ext)));
    return tail.CompareNoCase(ext) == 0 ? "1" : "";
}

void Open(CDaoDatabase& db, const CString& source, const CString& connect, bool haveConnect, const CString& password)
{
    if (haveConnect) {
        db.Open(source, FALSE, TRUE, connect);
    } else if (IsFolder(source)) {
        const bool paradox = FolderHolds(source, "db") && !FolderHolds(source, "dbf");
        db.Open(source, FALSE, TRUE, paradox ? "Paradox 5.x;" : "dBASE 5.0;");
    } else if (!EndsWith(source, ".xls").IsEmpty()) {
        db.Open(source, FALSE, TRUE, "Excel 8.0;");
    } else if (!EndsWith(source, ".mdb").IsEmpty() || !EndsWith(source, ".accdb").IsEmpty()) {
        db.Open(source, FALSE, TRUE, password.IsEmpty() ? CString() : ";PWD=" + password);
    } else {
        CString text = source;
        if (text.Left(5).CompareNoCase("ODBC;") != 0)
            text = "ODBC;" + text;
        db.Open("", FALSE, TRUE, text);
    }
}

void ShowTable(CDaoDatabase& db, const CString& name, int rows)
{
    CDaoTableDef table(&db);
    table.Open(name);
    printf("table %s: %ld rows\n", name.GetString(), table.GetRecordCount());
    for (short i = 0; i < table.GetFieldCount(); ++i) {
        CDaoFieldInfo f;
        table.GetFieldInfo(i, f, AFX_DAO_ALL_INFO);
        printf("  field %s %s(%ld) attributes 0x%lx%s%s%s\n", f.m_strName.GetString(),
               DaoTypeName(f.m_nType).GetString(), f.m_lSize, f.m_lAttributes, f.m_bRequired ? " required" : "",
               f.m_strDefaultValue.IsEmpty() ? "" : " default ", f.m_strDefaultValue.GetString());
    }
    for (short i = 0; i < table.GetIndexCount(); ++i) {
        CDaoIndexInfo x;
        table.GetIndexInfo(i, x, AFX_DAO_ALL_INFO);
        printf("  index %s%s%s%s (", x.m_strName.GetString(), x.m_bPrimary ? " primary" : "",
               x.m_bUnique ? " unique" : "", x.m_bForeign ? " foreign" : "");
        for (short k = 0; k < x.m_nFields; ++k)
            printf("%s%s%s", k ? ", " : "", x.m_pFieldInfos[k].m_strName.GetString(),
                   x.m_pFieldInfos[k].m_bDescending ? " DESC" : "");
        printf(")\n");
    }
    if (rows == 0)
        return;
    CDaoRecordset set(&db);
    set.Open(dbOpenDynaset, "SELECT * FROM [" + name + "]", dbReadOnly);
    for (int n = 0; !set.IsEOF() && (rows < 0 || n < rows); ++n, set.MoveNext()) {
        printf("  row");
        for (short i = 0; i < set.GetFieldCount(); ++i) {
            CDaoFieldInfo f;
            set.GetFieldInfo(i, f);
            COleVariant value = set.GetFieldValue(i);
            if (value.vt == VT_NULL)
                printf("\tNULL");
            else
                printf("\t%s", DaoValueToText(value, f.m_nType).GetString());
        }
        printf("\n");
    }
}

}  // namespace

int main(int argc, char** argv)
{
    CString source, connect, password, only;
    bool haveConnect = false, all = false;
    int rows = 10;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if (arg == "--connect" && i + 1 < argc) {
            connect = argv[++i];
            haveConnect = true;
        } else if (arg == "--password" && i + 1 < argc) {
            password = argv[++i];
        } else if (arg == "--rows" && i + 1 < argc) {
            rows = atoi(argv[++i]);
        } else if (arg == "--table" && i + 1 < argc) {
            only = argv[++i];
        } else if (arg == "--all") {
            all = true;
        } else if (source.IsEmpty() && arg.rfind("--", 0) != 0) {
            source = argv[i];
        } else {
            fprintf(stderr, "usage: ostrel-dao-probe [--connect TEXT] [--password PWD] [--rows N] [--all] "
                            "[--table NAME] SOURCE\n");
            return 2;
        }
    }
    if (source.IsEmpty() && !haveConnect) {
        fprintf(stderr, "ostrel-dao-probe: no source given\n");
        return 2;
    }
    AfxDaoInit();
    try {
        CDaoDatabase db;
        Open(db, source, connect, haveConnect, password);
        printf("source %s (connect \"%s\")\n", source.GetString(), db.GetConnect().GetString());
        const short count = db.GetTableDefCount();
        for (short i = 0; i < count; ++i) {
            CDaoTableDefInfo info;
            db.GetTableDefInfo(i, info);
            if (!only.IsEmpty() && info.m_strName.CompareNoCase(only) != 0)
                continue;
            if (info.m_lAttributes != 0 && !all) {
                continue;
            }
            if (info.m_lAttributes != 0)
                printf("table %s: attributes 0x%lx\n", info.m_strName.GetString(), info.m_lAttributes);
            if (info.m_lAttributes == 0 || (info.m_lAttributes & dbAttachedTable) == 0)
                ShowTable(db, info.m_strName, rows);
        }
        for (short i = 0; i < db.GetRelationCount(); ++i) {
            CDaoRelationInfo r;
            db.GetRelationInfo(i, r, AFX_DAO_ALL_INFO);
            printf("relation %s: %s -> %s attributes 0x%lx\n", r.m_strName.GetString(),
                   r.m_strForeignTable.GetString(), r.m_strTable.GetString(), r.m_lAttributes);
            for (short k = 0; k < r.m_nFields; ++k)
                printf("  %s -> %s\n", r.m_pFieldInfos[k].m_strForeignName.GetString(),
                       r.m_pFieldInfos[k].m_strName.GetString());
        }
        for (short i = 0; i < db.GetQueryDefCount(); ++i) {
            CDaoQueryDefInfo q;
            db.GetQueryDefInfo(i, q, AFX_DAO_ALL_INFO);
            printf("query %s: %s\n", q.m_strName.GetString(), q.m_strSQL.GetString());
        }
        db.Close();
    } catch (CDaoException* e) {
        fprintf(stderr, "ostrel-dao-probe: %s (error %ld)\n", e->m_pErrorInfo->m_strDescription.GetString(),
                e->m_pErrorInfo->m_lErrorCode);
        e->Delete();
        AfxDaoTerm();
        return 1;
    }
    AfxDaoTerm();
    return 0;
}
