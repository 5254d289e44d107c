#include "XbaseTestSupport.h"

#include "DBFException.h"

#include "base/Registry.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sys/stat.h>
#include <unistd.h>

namespace xbasetest {

namespace {

constexpr const char* kInstallKey = "Software\\Tarnwick Software\\Ostrel\\220\\Info";

bool SingleByteLength(char type) { return std::string("BDFINTY").find(type) != std::string::npos; }

} // namespace

int DbfImage::HeaderLength() const
{
    return 32 + 32 * int(fields.size()) + (version == 0x30 ? 296 - 32 : 1);
}

int DbfImage::RecordLength() const
{
    int n = 1;
    for (const FieldLayout& f : fields)
        n += f.length;
    return n;
}

Bytes DbfImage::Build() const
{
    Bytes b(32, 0);
    b[0] = version;
    b[1] = 124;  // 2024
    b[2] = 3;
    b[3] = 5;
    const uint32_t nRecords = uint32_t(records.size());
    for (int i = 0; i < 4; ++i)
        b[4 + i] = uint8_t(nRecords >> (8 * i));
    const int nHeader = HeaderLength();
    const int nRecord = RecordLength();
    b[8] = uint8_t(nHeader);
    b[9] = uint8_t(nHeader >> 8);
    b[10] = uint8_t(nRecord);
    b[11] = uint8_t(nRecord >> 8);
    b[28] = tableFlags;
    b[29] = languageDriver;
    int nDisplacement = 1;
    for (const FieldLayout& f : fields) {
        uint8_t d[32] = {};
        memcpy(d, f.name.data(), std::min<size_t>(f.name.size(), 10));
        d[11] = uint8_t(f.type);
        if (version == 0x30) {
            for (int i = 0; i < 4; ++i)
                d[12 + i] = uint8_t(nDisplacement >> (8 * i));
            d[18] = f.flags;
        }
        if (SingleByteLength(f.type)) {
            d[16] = uint8_t(f.length);
            d[17] = uint8_t(f.decimals);
        } else {
            d[16] = uint8_t(f.length);
            d[17] = uint8_t(f.length >> 8);
        }
        b.insert(b.end(), d, d + 32);
        nDisplacement += f.length;
    }
    b.push_back(0x0D);
    b.resize(size_t(nHeader), 0);
    for (const std::string& r : records)
        b.insert(b.end(), r.begin(), r.end());
    if (endOfFile)
        b.push_back(0x1A);
    return b;
}

std::string Record(std::initializer_list<std::string> values, char chFlag)
{
    std::string r(1, chFlag);
    for (const std::string& v : values)
        r += v;
    return r;
}

std::string Left(const std::string& s, size_t nWidth)
{
    std::string r = s.substr(0, nWidth);
    r.resize(nWidth, ' ');
    return r;
}

std::string Right(const std::string& s, size_t nWidth)
{
    return s.size() >= nWidth ? s.substr(0, nWidth) : std::string(nWidth - s.size(), ' ') + s;
}

std::string LE16(uint16_t v) { return std::string{char(v & 0xFF), char(v >> 8)}; }

std::string LE32(uint32_t v)
{
    return std::string{char(v & 0xFF), char((v >> 8) & 0xFF), char((v >> 16) & 0xFF), char(v >> 24)};
}

std::string BE32(uint32_t v)
{
    return std::string{char(v >> 24), char((v >> 16) & 0xFF), char((v >> 8) & 0xFF), char(v & 0xFF)};
}

Bytes ReadFile(const std::string& sPath)
{
    std::ifstream in(sPath, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteFile(const std::string& sPath, const Bytes& bytes)
{
    std::ofstream out(sPath, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

void WriteFile(const std::string& sPath, const std::string& bytes) { WriteFile(sPath, Bytes(bytes.begin(), bytes.end())); }

bool Exists(const std::string& sPath)
{
    struct stat st;
    return stat(sPath.c_str(), &st) == 0;
}

Bytes Dbase3Memo(const std::vector<std::string>& values, std::vector<uint32_t>* pBlocks)
{
    Bytes b(512, 0);
    uint32_t nBlock = 1;
    for (const std::string& v : values) {
        if (pBlocks)
            pBlocks->push_back(nBlock);
        b.resize(size_t(nBlock) * 512, 0);
        b.insert(b.end(), v.begin(), v.end());
        b.push_back(0x1A);
        nBlock = uint32_t((b.size() + 511) / 512);
    }
    std::string next = LE32(nBlock);
    memcpy(b.data(), next.data(), 4);
    return b;
}

Bytes FoxProMemo(const std::vector<std::string>& values, std::vector<uint32_t>* pBlocks, uint16_t nBlockSize)
{
    Bytes b(512, 0);
    uint32_t nBlock = (512 + nBlockSize - 1) / nBlockSize;
    for (const std::string& v : values) {
        if (pBlocks)
            pBlocks->push_back(nBlock);
        b.resize(size_t(nBlock) * nBlockSize, 0);
        std::string head = BE32(1) + BE32(uint32_t(v.size()));
        b.insert(b.end(), head.begin(), head.end());
        b.insert(b.end(), v.begin(), v.end());
        nBlock = uint32_t((b.size() + nBlockSize - 1) / nBlockSize);
    }
    std::string next = BE32(nBlock);
    memcpy(b.data(), next.data(), 4);
    b[6] = uint8_t(nBlockSize >> 8);
    b[7] = uint8_t(nBlockSize);
    return b;
}

std::string TakeError(CException* e, unsigned* pnError)
{
    std::string text = DBFExceptionText(e).GetString();
    if (pnError) {
        auto* pDBF = dynamic_cast<CDBFException*>(e);
        *pnError = pDBF ? pDBF->GetError() : 0;
    }
    e->Delete();
    return text;
}

std::string SystemPython()
{
    static const std::string sPython = [] {
        const std::string candidate = "/usr/bin/python3";
        if (access(candidate.c_str(), X_OK) != 0)
            return std::string();
        std::string out = testsupport::capture(candidate + " -c 'import dbf, dbfread; print(\"ok\")' 2>/dev/null");
        return out.find("ok") != std::string::npos ? candidate : std::string();
    }();
    return sPython;
}

int RunPython(const std::string& sScript, std::string& sOutput)
{
    testsupport::TempDir dir;
    const std::string sFile = dir.file("script.py");
    WriteFile(sFile, sScript);
    const std::string sCapture = dir.file("status");
    sOutput = testsupport::capture(SystemPython() + " " + sFile + " 2>&1; echo \"$?\" > " + sCapture);
    Bytes status = ReadFile(sCapture);
    return std::atoi(std::string(status.begin(), status.end()).c_str());
}

void SetInstallationFolder(const std::string& sFolder)
{
    HKEY hKey = nullptr;
    ASSERT_EQ(RegCreateKeyEx(HKEY_CURRENT_USER, kInstallKey, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &hKey, nullptr),
              ERROR_SUCCESS);
    if (sFolder.empty())
        RegDeleteValue(hKey, "Path");
    else
        RegSetValueEx(hKey, "Path", 0, REG_SZ, reinterpret_cast<const BYTE*>(sFolder.c_str()),
                      DWORD(sFolder.size() + 1));
    RegCloseKey(hKey);
}

// -- the driver fixture ----------------------------------------------------------------------

void XbaseDriverTest::SetUp()
{
    m_pDir = new testsupport::TempDir;
    mkdir((m_pDir->path() + "/DATA").c_str(), 0755);
    SetInstallationFolder(m_pDir->path());
    m_sSales = Folder("sales");
    m_pDb = new CSQLDB;
}

void XbaseDriverTest::TearDown()
{
    if (m_pDb && m_pDb->IsConnected() && m_Query.m_pResult)
        m_pDb->FreeResult(m_Query.m_pResult);
    delete m_pDb;
    m_pDb = nullptr;
    SetInstallationFolder("");
    delete m_pDir;
    m_pDir = nullptr;
}

std::string XbaseDriverTest::Folder(const std::string& sName)
{
    std::string sPath = m_pDir->path() + "/" + sName;
    mkdir(sPath.c_str(), 0755);
    return sPath;
}

void XbaseDriverTest::WriteList(const std::vector<std::pair<std::string, std::string>>& entries)
{
    std::string text = "<?xml version =\"1.0\" encoding=\"ISO-8859-1\"?>\r\n\r\n<DATABASES>\r\n";
    for (const auto& [name, folder] : entries)
        text += " <DBINFO>\r\n  <DBNAME>" + name + "</DBNAME>\r\n  <DBFILENAME>" + folder +
                "</DBFILENAME>\r\n </DBINFO>\r\n";
    text += "</DATABASES>\r\n";
    WriteFile(ListPath(), text);
}

int XbaseDriverTest::Connect()
{
    SERVERID login;
    login.Type = DBENGINE_XBASE;
    login.ServerName = "Xbase folders";
    m_pDb->SetLoginInfo(login);
    return m_pDb->Connect();
}

void XbaseDriverTest::ConnectToSales()
{
    WriteList({{"Sales", m_sSales}});
    ASSERT_EQ(Connect(), 1) << m_pDb->GetErrorMessage().GetString();
}

int XbaseDriverTest::OpenQuery(const std::string& sTable)
{
    if (m_Query.m_pResult)
        m_pDb->FreeResult(m_Query.m_pResult);
    m_Query = CDBQuery();
    m_Query.m_strDatabase = m_pDb->GetActiveDatabase();
    m_Query.m_strTable = sTable.c_str();
    m_Query.m_nOptions = DBQUERY_BUILD_STATEMENT;
    return m_pDb->Query(m_Query);
}

} // namespace xbasetest
