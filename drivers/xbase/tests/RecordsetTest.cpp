// The record set: moving in file order, adding, editing, deleting and
// recalling records.
#include "XbaseTestSupport.h"

#include "DBFException.h"
#include "DBFRecordset.h"

using namespace xbasetest;

namespace {

class RecordsetTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        DbfImage image;
        image.fields = {{"NAME", 'C', 8}, {"QTY", 'N', 4}, {"OK", 'L', 1}, {"WHEN", 'D', 8}};
        for (const char* name : {"one", "two", "three"})
            image.records.push_back(Record({Left(name, 8), Right("1", 4), "T", "20240101"}));
        m_sPath = m_dir.file("ITEMS.DBF");
        WriteFile(m_sPath, image.Build());
    }

    testsupport::TempDir m_dir;
    std::string m_sPath;
};

} // namespace

TEST_F(RecordsetTest, AddedRecordGoesAfterTheLastAndBecomesCurrent)
{
    CDBFRecordset set;
    set.Open(m_sPath.c_str(), CFile::modeReadWrite | CFile::shareDenyNone);
    ASSERT_EQ(set.GetRecordCount(), 3u);
    set.AddNew();
    set.SetFieldValue("name", COleVariant("four"));
    EXPECT_EQ(set.Update(), 0);
    EXPECT_EQ(set.GetRecordCount(), 4u);
    EXPECT_EQ(set.GetCurrentRecord(), 3);
    EXPECT_FALSE(set.IsEOF());
    set.Close();

    Bytes bytes = ReadFile(m_sPath);
    const size_t nHeader = 32 * 4 + 33, nRecord = 22;
    ASSERT_EQ(bytes.size(), nHeader + 4 * nRecord);  // over the end-of-file byte, none after
    EXPECT_EQ(bytes[4], 4);
    // The blank record: spaces for text, numbers and dates, "F" for logical.
    std::string fourth(bytes.begin() + ptrdiff_t(nHeader + 3 * nRecord), bytes.end());
    EXPECT_EQ(fourth, Record({Left("four", 8), "    ", "F", "        "}));
    // The table still opens: a file ending in its last record is well formed.
    set.Open(m_sPath.c_str(), CFile::modeRead | CFile::shareDenyNone);
    set.Move(3);
    EXPECT_STREQ(VariantToString(set.GetFieldValue(0)), "four");
}

TEST_F(RecordsetTest, UpdateWithoutEditOrAddNewWritesNothing)
{
    Bytes before = ReadFile(m_sPath);
    CDBFRecordset set;
    set.Open(m_sPath.c_str(), CFile::modeReadWrite | CFile::shareDenyNone);
    set.SetFieldValue(0, COleVariant("changed"));
    EXPECT_EQ(set.Update(), -2);
    set.Close();
    EXPECT_EQ(ReadFile(m_sPath), before);
}

TEST_F(RecordsetTest, EditWritesTheCurrentRecordInPlace)
{
    CDBFRecordset set;
    set.Open(m_sPath.c_str(), CFile::modeReadWrite | CFile::shareDenyNone);
    set.Move(1);
    set.Edit();
    set.SetFieldValue("QTY", COleVariant(LONG(42), VT_I4));
    EXPECT_EQ(set.Update(), 0);
    set.Requery();
    EXPECT_DOUBLE_EQ(set.GetFieldValue("QTY").dblVal, 42);
    EXPECT_EQ(set.GetRecordCount(), 3u);
}

TEST_F(RecordsetTest, DeleteAndUndeleteOnlyTouchTheFlag)
{
    Bytes before = ReadFile(m_sPath);
    CDBFRecordset set;
    set.Open(m_sPath.c_str(), CFile::modeReadWrite | CFile::shareDenyNone);
    set.Move(2);
    set.Delete();
    EXPECT_TRUE(set.IsDeleted());
    Bytes deleted = ReadFile(m_sPath);
    EXPECT_EQ(deleted[161 + 2 * 22], '*');
    EXPECT_EQ(deleted.size(), before.size());
    set.Undelete();
    EXPECT_FALSE(set.IsDeleted());
    set.Close();
    EXPECT_EQ(ReadFile(m_sPath), before);
}

TEST_F(RecordsetTest, MovesVisitTheRecordsInFileOrder)
{
    CDBFRecordset set;
    set.Open(m_sPath.c_str(), CFile::modeRead | CFile::shareDenyNone);
    std::vector<std::string> names;
    for (; !set.IsEOF(); set.MoveNext())
        names.push_back(VariantToString(set.GetFieldValue("NAME")).GetString());
    EXPECT_EQ(names, (std::vector<std::string>{"one", "two", "three"}));
    EXPECT_TRUE(set.IsEOF());
    EXPECT_EQ(set.GetCurrentRecord(), 2);

    try {
        set.GetFieldValue("nosuch");
        ADD_FAILURE() << "a field that does not exist was read";
    } catch (CException* e) {
        unsigned n = 0;
        std::string text = TakeError(e, &n);
        EXPECT_EQ(n, 3026u);
        EXPECT_NE(text.find("nosuch"), std::string::npos) << text;
    }
}

TEST_F(RecordsetTest, EmptyTableStartsAndStaysAtTheEnd)
{
    DbfImage image;
    image.fields = {{"NAME", 'C', 8}};
    WriteFile(m_dir.file("EMPTY.DBF"), image.Build());
    CDBFRecordset set;
    set.Open(m_dir.file("EMPTY.DBF").c_str(), CFile::modeRead | CFile::shareDenyNone);
    EXPECT_TRUE(set.IsBOF());
    EXPECT_TRUE(set.IsEOF());
    set.MoveNext();
    EXPECT_TRUE(set.IsEOF());
}
