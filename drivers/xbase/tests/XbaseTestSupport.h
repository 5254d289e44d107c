// Helpers of the Xbase driver's tests: DBF and memo files built byte by
// byte, file access, and a fixture that registers folders as databases and
// connects to them through CSQLDB.
#pragma once

#include "corvale/SQLDB.h"
#include "testsupport/TestSupport.h"

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

class CException;

namespace xbasetest {

using Bytes = std::vector<uint8_t>;

struct FieldLayout {
    std::string name;
    char type;
    int length;
    int decimals = 0;
    uint8_t flags = 0;  // Visual FoxPro only
};

// A DBF file as bytes. The header is laid out from the fields the way the
// formats lay it out; tests that want a broken file change the bytes after.
struct DbfImage {
    uint8_t version = 0x03;
    uint8_t tableFlags = 0;
    uint8_t languageDriver = 0;
    std::vector<FieldLayout> fields;
    std::vector<std::string> records;  // each with its deletion flag first
    bool endOfFile = true;

    int HeaderLength() const;
    int RecordLength() const;
    Bytes Build() const;
};

// A record: the deletion flag, then the values as stored.
std::string Record(std::initializer_list<std::string> values, char chFlag = ' ');
// Text padded with blanks to a width (left-aligned), or right-aligned.
std::string Left(const std::string& s, size_t nWidth);
std::string Right(const std::string& s, size_t nWidth);
std::string LE16(uint16_t v);
std::string LE32(uint32_t v);
std::string BE32(uint32_t v);

Bytes ReadFile(const std::string& sPath);
void WriteFile(const std::string& sPath, const Bytes& bytes);
void WriteFile(const std::string& sPath, const std::string& bytes);
bool Exists(const std::string& sPath);

// A memo file of each format, holding the given values from its first data
// block on; the block numbers they land at come back in *pBlocks.
Bytes Dbase3Memo(const std::vector<std::string>& values, std::vector<uint32_t>* pBlocks = nullptr);
Bytes FoxProMemo(const std::vector<std::string>& values, std::vector<uint32_t>* pBlocks = nullptr,
                 uint16_t nBlockSize = 64);

// The text of an exception the engine threw, which the caller no longer
// owns afterwards, and its number (0 for other exceptions).
std::string TakeError(CException* e, unsigned* pnError = nullptr);

// The python3 of the system, with python3-dbf and python3-dbfread; empty
// when they are missing.
std::string SystemPython();
// Runs a Python script; answers its exit status and what it printed.
int RunPython(const std::string& sScript, std::string& sOutput);

// Points the program's installation folder (the registry's "Info" key,
// value "Path") at a folder, or removes the value (empty folder).
void SetInstallationFolder(const std::string& sFolder);

// The fixture of the driver tests: a temporary installation folder with
// its DATA folder, a database list there, and a CSQLDB on engine type 5.
class XbaseDriverTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // A folder of the temporary tree (created).
    std::string Folder(const std::string& sName);
    // Writes the list file with (name, folder) pairs.
    void WriteList(const std::vector<std::pair<std::string, std::string>>& entries);
    std::string ListPath() const { return m_pDir->path() + "/DATA/Vossel.XML"; }
    // Connects with the list holding one database "Sales" in Folder("sales").
    void ConnectToSales();
    int Connect();
    // Opens a whole-table query; the result stays in m_Query.
    int OpenQuery(const std::string& sTable);

    testsupport::TempDir* m_pDir = nullptr;
    CSQLDB* m_pDb = nullptr;
    CDBQuery m_Query;
    std::string m_sSales;
};

} // namespace xbasetest
