// Documents on disk: saving and opening through CArchive with a real file,
// and the failures (a file that is not the document's, one that is not
// there, a save that breaks off) that tell the user and lose nothing.
#include "FrameworkTestIds.h"
#include "MfcTest.h"

#include "testsupport/TestSupport.h"
#include "win/Responder.h"

#include <filesystem>

using namespace mfctest;

namespace {

// A sheet: a heading and some rows, written with a format mark first so
// that another file is told apart.
class CLedgerDoc : public CDocument {
    DECLARE_DYNCREATE(CLedgerDoc)
public:
    static constexpr DWORD kMark = 0x4C454447;  // "LEDG"
    CString heading;
    CStringArray rows;
    int deleted = 0;
    // Set: storing breaks off half way, as a full disk would make it.
    static bool failWhileStoring;

    void DeleteContents() override
    {
        ++deleted;
        heading.Empty();
        rows.RemoveAll();
    }
    void Serialize(CArchive& ar) override
    {
        if (ar.IsStoring()) {
            ar << kMark << heading;
            if (failWhileStoring)
                AfxThrowFileException(CFileException::diskFull, ENOSPC, ar.m_strFileName);
            rows.Serialize(ar);
        } else {
            DWORD mark = 0;
            ar >> mark;
            if (mark != kMark)
                AfxThrowArchiveException(CArchiveException::badSchema, ar.m_strFileName);
            ar >> heading;
            rows.Serialize(ar);
        }
    }
};
IMPLEMENT_DYNCREATE(CLedgerDoc, CDocument)
bool CLedgerDoc::failWhileStoring = false;

class CLedgerView : public CView {
    DECLARE_DYNCREATE(CLedgerView)
public:
    void OnDraw(CDC*) override {}
};
IMPLEMENT_DYNCREATE(CLedgerView, CView)

class Documents : public MfcTest {
protected:
    void SetUp() override
    {
        MfcTest::SetUp();
        CLedgerDoc::failWhileStoring = false;
        tmpl = new CMultiDocTemplate(IDR_TESTFRAME, RUNTIME_CLASS(CLedgerDoc), RUNTIME_CLASS(CMDIChildWnd),
                                     RUNTIME_CLASS(CLedgerView));
        main = new CMDIFrameWnd;
        ASSERT_TRUE(main->LoadFrame(IDR_TESTFRAME));
        App().m_pMainWnd = main;
        path = dir.path() + "/march.sheet";
    }
    void TearDown() override
    {
        tmpl->CloseAllDocuments(TRUE);
        delete tmpl;
        if (::IsWindow(main->m_hWnd))
            main->DestroyWindow();
        MfcTest::TearDown();
    }
    CLedgerDoc* Open(const std::string& file)
    {
        return static_cast<CLedgerDoc*>(tmpl->OpenDocumentFile(file.empty() ? nullptr : file.c_str()));
    }
    std::vector<std::string> FilesInDir() const
    {
        std::vector<std::string> names;
        for (const auto& e : std::filesystem::directory_iterator(dir.path()))
            names.push_back(e.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

    testsupport::TempDir dir;
    std::string path;
    CMultiDocTemplate* tmpl = nullptr;
    CMDIFrameWnd* main = nullptr;
};

TEST_F(Documents, SavedDocumentOpensAgainWithItsContents)
{
    CLedgerDoc* doc = Open("");
    ASSERT_NE(doc, nullptr);
    EXPECT_EQ(doc->GetTitle(), "Sheet1");
    doc->heading = "März – Umsätze";  // UTF-8 travels as it is
    doc->rows.Add("rent;1200");
    doc->rows.Add("");
    doc->rows.Add("food;310");
    doc->SetModifiedFlag();

    ASSERT_TRUE(doc->DoSave(path.c_str()));
    EXPECT_FALSE(doc->IsModified());
    EXPECT_EQ(doc->GetPathName(), CString(path.c_str()));
    EXPECT_EQ(doc->GetTitle(), "march.sheet");
    EXPECT_EQ(FilesInDir(), (std::vector<std::string>{"march.sheet"}));  // nothing left beside it
    std::string bytes = testsupport::readFile(path);
    ASSERT_GE(bytes.size(), 4u);
    EXPECT_EQ(bytes.substr(0, 4), "GDEL");  // the mark, little-endian
    doc->OnCloseDocument();

    CLedgerDoc* again = Open(path);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->heading, "März – Umsätze");
    ASSERT_EQ(again->rows.GetSize(), 3);
    EXPECT_EQ(again->rows[0], "rent;1200");
    EXPECT_EQ(again->rows[1], "");
    EXPECT_EQ(again->rows[2], "food;310");
    EXPECT_FALSE(again->IsModified());
    EXPECT_EQ(again->GetTitle(), "march.sheet");
}

// A file that is not a document of this kind, or not whole, or not there:
// the user is told, and no document is left open half read.
TEST_F(Documents, UnreadableFileIsReportedAndOpensNothing)
{
    {
        CLedgerDoc* doc = Open("");
        doc->heading = "whole";
        doc->rows.Add("a");
        ASSERT_TRUE(doc->DoSave(path.c_str()));
        doc->OnCloseDocument();
    }
    const std::string whole = testsupport::readFile(path);
    struct Case {
        const char* name;
        std::string bytes;  // empty: no file at all
        const char* message;
    } cases[] = {
        {"another format", "PK\x03\x04 not a sheet at all", "not in the format"},
        {"cut short", whole.substr(0, whole.size() - 1), "not in the format"},
        {"only the mark", whole.substr(0, 4), "not in the format"},
        {"missing", "", "was not found"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string file = dir.path() + "/bad.sheet";
        std::filesystem::remove(file);
        if (!c.bytes.empty())
            testsupport::writeFile(file, c.bytes);
        win::testing::Responder answers;
        answers.press(IDOK).expecting(c.message);
        EXPECT_EQ(Open(file), nullptr);
        EXPECT_EQ(answers.pending(), 0u);
        EXPECT_EQ(tmpl->GetFirstDocPosition(), nullptr);
        // The file is left as it was.
        if (!c.bytes.empty()) {
            EXPECT_EQ(testsupport::readFile(file), c.bytes);
        }
    }
}

// A save that fails part way leaves the file on disk as it was, and no
// half-written file beside it; the document stays modified.
TEST_F(Documents, FailedSaveKeepsTheFileOnDisk)
{
    CLedgerDoc* doc = Open("");
    doc->heading = "first";
    ASSERT_TRUE(doc->DoSave(path.c_str()));
    const std::string before = testsupport::readFile(path);

    doc->heading = "second";
    doc->SetModifiedFlag();
    CLedgerDoc::failWhileStoring = true;
    {
        win::testing::Responder answers;
        answers.press(IDOK);
        EXPECT_FALSE(doc->DoFileSave());
        ASSERT_EQ(answers.records().size(), 1u);
        EXPECT_EQ(answers.records()[0].kind, win::testing::ModalRecord::MessageBox);
    }
    EXPECT_EQ(testsupport::readFile(path), before);
    EXPECT_EQ(FilesInDir(), (std::vector<std::string>{"march.sheet"}));
    EXPECT_TRUE(doc->IsModified());

    // A folder that is not there: the user is told, nothing is written.
    CLedgerDoc::failWhileStoring = false;
    {
        win::testing::Responder answers;
        answers.press(IDOK);
        EXPECT_FALSE(doc->DoSave((dir.path() + "/no/such/folder/x.sheet").c_str()));
        EXPECT_EQ(answers.records().size(), 1u);
    }
    EXPECT_EQ(doc->GetPathName(), CString(path.c_str()));
    EXPECT_TRUE(doc->IsModified());
}

} // namespace
