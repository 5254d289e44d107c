#include "DaoTestSupport.h"

#include <cstdio>

namespace daotest {

namespace {

std::string Quote(const std::string& s)
{
    std::string out = "'";
    for (char ch : s) {
        if (ch == '\'')
            out += "'\\''";
        else
            out += ch;
    }
    return out + "'";
}

}  // namespace

std::string Python(const std::string& script, const std::vector<std::string>& args)
{
    testsupport::TempDir dir;
    const std::string path = dir.file("script.py");
    testsupport::writeFile(path, script);
    std::string command = "/usr/bin/python3 " + Quote(path);
    for (const std::string& arg : args)
        command += " " + Quote(arg);
    const std::string out = dir.file("out.txt");
    const int status = testsupport::run(command + " >" + Quote(out) + " 2>&1");
    std::string text = testsupport::readFile(out);
    EXPECT_EQ(status, 0) << "python3 failed:\n" << text;
    return text;
}

std::vector<std::string> Rows(CDaoDatabase& db, const char* table)
{
    std::vector<std::string> rows;
    CDaoRecordset set(&db);
    CString sql;
    sql.Format("SELECT * FROM [%s]", table);
    set.Open(dbOpenDynaset, sql, dbReadOnly);
    for (; !set.IsEOF(); set.MoveNext()) {
        std::string row;
        for (short i = 0; i < set.GetFieldCount(); ++i) {
            CDaoFieldInfo info;
            set.GetFieldInfo(i, info);
            COleVariant value = set.GetFieldValue(i);
            if (i)
                row += "\t";
            row += value.vt == VT_NULL ? std::string("NULL") : DaoValueToText(value, info.m_nType).GetString();
        }
        rows.push_back(row);
    }
    return rows;
}

std::vector<std::string> Fields(CDaoDatabase& db, const char* table)
{
    std::vector<std::string> fields;
    CDaoTableDef def(&db);
    def.Open(table);
    for (short i = 0; i < def.GetFieldCount(); ++i) {
        CDaoFieldInfo info;
        def.GetFieldInfo(i, info);
        CString text;
        text.Format("%s:%s(%ld)", info.m_strName, DaoTypeName(info.m_nType), info.m_lSize);
        fields.push_back(text.GetString());
    }
    return fields;
}

}  // namespace daotest
