#include "FuzzHarness.h"

#include "DBFException.h"
#include "DBFRecordset.h"
#include "DatabaseList.h"

#include "base/OleDateTime.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

namespace {

// Records read per input: enough to reach every kind of field, few enough
// that a table claiming millions of records stays quick.
constexpr long kMaxRecords = 64;

void WriteBytes(const std::string& sPath, const uint8_t* p, size_t n)
{
    FILE* f = fopen(sPath.c_str(), "wb");
    if (!f)
        return;
    if (n)
        fwrite(p, 1, n, f);
    fclose(f);
}

void Remove(const std::string& sFolder, const char* pszName) { remove((sFolder + "/" + pszName).c_str()); }

void CleanFolder(const std::string& sFolder)
{
    for (const char* name : {"T.DBF", "T.DBT", "T.FPT", "T.SMT", "T.DCT", "T.bak", "T.tbk", "T._tmp", "T._tmp_",
                             "Vossel.XML"})
        Remove(sFolder, name);
}

// A value each kind of field takes, to exercise the writers.
COleVariant SampleValue(char chType, int nPass)
{
    switch (chType) {
    case 'N':
    case 'F':
    case 'B':
    case 'Y': return COleVariant(1.5);
    case 'I': return COleVariant(LONG(7), VT_I4);
    case 'L': return COleVariant(CString("T"));
    case 'D':
    case 'T': return COleVariant(COleDateTime(2024, 3, 5, 13, 4, 5));
    case 'G':
    case 'P':
    case 'W':
    case 'Q': {
        static const BYTE bytes[] = {0, 1, 2, 0x1A, 0xFF, 0x80, 0x7F};
        return COleVariant(bytes, UINT(nPass ? sizeof bytes : 3));
    }
    default:
        // Long enough the second time to outgrow the memo's first blocks.
        return COleVariant(CString('x', nPass ? 700 : 5));
    }
}

void ReadTable(const std::string& sTable)
{
    CDBFRecordset set;
    set.Open(sTable.c_str(), CFile::modeRead | CFile::shareDenyNone);
    COleVariant value;
    for (long n = 0; n < kMaxRecords && !set.IsEOF(); ++n) {
        for (int i = 0; i < set.GetFieldCount(); ++i) {
            try {
                set.GetFieldValue(i, value);
            } catch (CDBFException* e) {
                e->Delete();  // a bad value leaves the rest of the record readable
            }
        }
        set.IsDeleted();
        set.MoveNext();
    }
}

void WriteTable(const std::string& sTable)
{
    CDBFRecordset set;
    set.Open(sTable.c_str(), CFile::modeReadWrite | CFile::shareExclusive);
    for (int nPass = 0; nPass < 2; ++nPass) {
        if (nPass == 0) {
            set.AddNew();
        } else {
            set.Move(0);
            set.Edit();
        }
        for (int i = 0; i < set.GetFieldCount(); ++i) {
            try {
                set.SetFieldValue(i, SampleValue(set.GetFieldInfo(i).chType, nPass));
            } catch (CDBFException* e) {
                e->Delete();
            }
        }
        set.Update();
    }
    set.Delete();
    set.Undelete();
}

void RestructureTable(const std::string& sTable)
{
    CDBFTableDef table;
    table.Open(sTable.c_str(), CFile::modeReadWrite | CFile::shareExclusive);
    table.BeginRestructure();
    DBFFieldDescriptor field;
    field.SetRawName("EXTRA");
    field.SetType('C');
    field.SetLength(5);
    table.InsertField(0, field);
    if (table.GetFieldCount() > 2)
        table.DropField(table.GetFieldCount() - 1);
    table.WriteStructure();
}

template <class F> void Guarded(F&& step)
{
    try {
        step();
    } catch (CDBFException* e) {
        e->Delete();
    }
}

} // namespace

int VosselFuzzInput(const uint8_t* pData, size_t nSize, const std::string& sFolder)
{
    if (nSize < 1)
        return 0;
    CleanFolder(sFolder);
    if (pData[0] == 1) {
        const std::string sList = sFolder + "/Vossel.XML";
        WriteBytes(sList, pData + 1, nSize - 1);
        std::vector<XbaseDatabaseEntry> entries;
        ReadDatabaseList(sList.c_str(), entries);
        WriteDatabaseList(sList.c_str(), entries);
        return 0;
    }
    size_t nTable = 0;
    for (size_t i = 0; i < 4 && 1 + i < nSize; ++i)
        nTable |= size_t(pData[1 + i]) << (8 * i);
    const size_t nStart = std::min<size_t>(5, nSize);
    nTable = std::min(nTable, nSize - nStart);
    const uint8_t* pTable = pData + nStart;
    const uint8_t* pMemo = pTable + nTable;
    const size_t nMemo = nSize - nStart - nTable;
    const std::string sTable = sFolder + "/T.DBF";
    WriteBytes(sTable, pTable, nTable);
    for (const char* name : {"T.DBT", "T.FPT", "T.SMT", "T.DCT"})
        WriteBytes(sFolder + "/" + name, pMemo, nMemo);

    Guarded([&] { ReadTable(sTable); });
    Guarded([&] { WriteTable(sTable); });
    Guarded([&] { RestructureTable(sTable); });
    Guarded([&] { ReadTable(sTable); });
    return 0;
}
