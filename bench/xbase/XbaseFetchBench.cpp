// vossel-bench: a million records with a memo column, read plainly and
// through CSQLDB.
//
//     vossel-bench [records] [folder]
//
// The table (FoxPro 2.x, with an FPT memo file) is written into a new
// folder under the temporary folder (or the one given) and removed at the
// end. The plain read is what a program of a few lines does with the same
// files: it reads the DBF records in order through a buffered stream and,
// for each, the memo its reference names, through a buffer of its own over
// the memo file; it looks at every byte and converts nothing. The CSQLDB
// read opens the table as the program does (a whole-table query through
// CDBRecordSet), moves over every row and takes every value's text. Both run
// twice, so that both read from the page cache; the second runs count.
//
// Memory is the resident size of the process, sampled while the rows go by:
// it must not grow with the table.
#include "../Median.h"
#include "base/Registry.h"
#include "corvale/DBRecordSet.h"
#include "corvale/SQLDB.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

constexpr int kRecordLength = 1 + 8 + 20 + 10 + 8 + 1 + 10;
constexpr unsigned kBlockSize = 64;

void PutLE16(std::string& s, unsigned v) { s += char(v & 0xFF), s += char((v >> 8) & 0xFF); }
void PutLE32(std::string& s, unsigned v)
{
    for (int i = 0; i < 4; ++i)
        s += char((v >> (8 * i)) & 0xFF);
}
void PutBE32(std::string& s, unsigned v)
{
    for (int i = 3; i >= 0; --i)
        s += char((v >> (8 * i)) & 0xFF);
}

std::string Descriptor(const char* name, char type, int length, int decimals)
{
    std::string d(32, '\0');
    memcpy(d.data(), name, strlen(name));
    d[11] = type;
    d[16] = char(length);
    d[17] = char(decimals);
    return d;
}

// Writes BIG.DBF and BIG.FPT: an id, a name, an amount, a date, a flag and
// a memo of 20 to 150 characters on every record.
void WriteTable(const std::string& folder, unsigned records)
{
    FILE* dbf = fopen((folder + "/BIG.DBF").c_str(), "wb");
    FILE* fpt = fopen((folder + "/BIG.FPT").c_str(), "wb");
    setvbuf(dbf, nullptr, _IOFBF, 1 << 20);
    setvbuf(fpt, nullptr, _IOFBF, 1 << 20);
    std::string header;
    header += char(0xF5);
    header += char(124), header += char(3), header += char(5);
    PutLE32(header, records);
    PutLE16(header, 32 + 6 * 32 + 1);
    PutLE16(header, kRecordLength);
    header += std::string(16, '\0');
    header += char(0), header += char(0x01), header += std::string(2, '\0');
    header += Descriptor("ID", 'N', 8, 0) + Descriptor("NAME", 'C', 20, 0) + Descriptor("AMOUNT", 'N', 10, 2) +
              Descriptor("BORN", 'D', 8, 0) + Descriptor("OK", 'L', 1, 0) + Descriptor("NOTE", 'M', 10, 0);
    header += '\x0D';
    fwrite(header.data(), 1, header.size(), dbf);

    std::string memoHeader(512, '\0');
    fwrite(memoHeader.data(), 1, memoHeader.size(), fpt);
    unsigned long long memoEnd = 512;
    char record[512];
    std::string memo;
    for (unsigned i = 0; i < records; ++i) {
        unsigned block = unsigned(memoEnd / kBlockSize);
        memo.assign("Note on record ");
        memo += std::to_string(i);
        memo += ": ";
        memo.append(size_t(i % 131), char('a' + i % 26));
        std::string value;
        PutBE32(value, 1);
        PutBE32(value, unsigned(memo.size()));
        value += memo;
        value.resize((value.size() + kBlockSize - 1) / kBlockSize * kBlockSize, '\0');
        fwrite(value.data(), 1, value.size(), fpt);
        memoEnd += value.size();
        snprintf(record, sizeof record, " %8u%-20.20s%10.2f%04u%02u%02u%c%10u", i, ("Name " + std::to_string(i)).c_str(),
                 (i % 100000) / 100.0 - 500, 1950 + i % 70, 1 + i % 12, 1 + i % 28, i % 2 ? 'T' : 'F', block);
        fwrite(record, 1, kRecordLength, dbf);
    }
    fputc(0x1A, dbf);
    fclose(dbf);
    std::string next;
    PutBE32(next, unsigned(memoEnd / kBlockSize));
    fseek(fpt, 0, SEEK_SET);
    fwrite(next.data(), 1, 4, fpt);
    fputc(0, fpt), fputc(0, fpt), fputc(0, fpt), fputc(char(kBlockSize), fpt);
    fclose(fpt);
}

double Seconds(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

long ResidentKiB()
{
    long pages = 0, resident = 0;
    FILE* f = fopen("/proc/self/statm", "r");
    if (f) {
        if (fscanf(f, "%ld %ld", &pages, &resident) != 2)
            resident = 0;
        fclose(f);
    }
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

// The plain read: every record and every memo, every byte looked at.
unsigned long long PlainRead(const std::string& folder, unsigned records)
{
    FILE* dbf = fopen((folder + "/BIG.DBF").c_str(), "rb");
    FILE* fpt = fopen((folder + "/BIG.FPT").c_str(), "rb");
    setvbuf(dbf, nullptr, _IOFBF, 1 << 16);
    fseek(dbf, 32 + 6 * 32 + 1, SEEK_SET);
    std::vector<unsigned char> window(1 << 16);
    unsigned long long windowStart = 0, windowLength = 0;
    unsigned long long sum = 0;
    unsigned char record[kRecordLength];
    for (unsigned i = 0; i < records; ++i) {
        if (fread(record, 1, kRecordLength, dbf) != size_t(kRecordLength))
            break;
        for (unsigned char c : record)
            sum += c;
        unsigned block = unsigned(strtoul(std::string(reinterpret_cast<char*>(record) + 48, 10).c_str(), nullptr, 10));
        unsigned long long at = (unsigned long long)block * kBlockSize;
        if (at < windowStart || at + 8 + 256 > windowStart + windowLength) {
            windowStart = at;
            windowLength = pread(fileno(fpt), window.data(), window.size(), off_t(at));
        }
        const unsigned char* p = window.data() + (at - windowStart);
        unsigned length = (unsigned(p[4]) << 24) | (unsigned(p[5]) << 16) | (unsigned(p[6]) << 8) | p[7];
        for (unsigned k = 0; k < length; ++k)
            sum += p[8 + k];
    }
    fclose(dbf);
    fclose(fpt);
    return sum;
}

struct CsqldbResult {
    unsigned long long rows = 0;
    unsigned long long bytes = 0;
    long residentAtStart = 0;
    long residentAtTenth = 0;
    long residentAtEnd = 0;
};

CsqldbResult CsqldbRead(unsigned records)
{
    CsqldbResult result;
    CSQLDB db;
    SERVERID login;
    login.Type = DBENGINE_XBASE;
    db.SetLoginInfo(login);
    if (!db.Connect()) {
        fprintf(stderr, "vossel-bench: %s\n", db.GetErrorMessage().GetString());
        exit(1);
    }
    CDBRecordSet rs(&db);
    CDBQuery query;
    query.m_strDatabase = "Bench";
    query.m_strTable = "BIG.DBF";
    query.m_nOptions = DBQUERY_BUILD_STATEMENT;
    result.residentAtStart = ResidentKiB();
    if (!rs.Open(&query)) {
        fprintf(stderr, "vossel-bench: %s\n", rs.GetLastMessage().GetString());
        exit(1);
    }
    const int nFields = rs.GetFieldCount();
    while (!rs.IsEOF()) {
        for (int i = 0; i < nFields; ++i)
            result.bytes += unsigned(rs.GetFieldValue(i).GetLength());
        if (++result.rows == records / 10)
            result.residentAtTenth = ResidentKiB();
        if (result.rows == records)
            break;
        rs.MoveNext();
    }
    result.residentAtEnd = ResidentKiB();
    rs.Close();
    db.Close();
    return result;
}

} // namespace

int main(int argc, char** argv)
{
    const unsigned records = argc > 1 ? unsigned(strtoul(argv[1], nullptr, 10)) : 1000000;
    std::string base = argc > 2 ? argv[2] : (getenv("TMPDIR") ? getenv("TMPDIR") : "/tmp");
    std::string folder = base + "/vossel-bench-" + std::to_string(getpid());
    mkdir(folder.c_str(), 0755);
    mkdir((folder + "/DATA").c_str(), 0755);
    mkdir((folder + "/bench").c_str(), 0755);
    // A registry of its own, pointing the installation folder here, and a
    // database list with the one folder.
    setenv("OSTREL_REGISTRY_DIR", (folder + "/registry").c_str(), 1);
    HKEY key = nullptr;
    RegCreateKeyEx(HKEY_CURRENT_USER, "Software\\Tarnwick Software\\Ostrel\\220\\Info", 0, nullptr, 0,
                   KEY_ALL_ACCESS, nullptr, &key, nullptr);
    RegSetValueEx(key, "Path", 0, REG_SZ, reinterpret_cast<const BYTE*>(folder.c_str()), DWORD(folder.size() + 1));
    RegCloseKey(key);
    FILE* list = fopen((folder + "/DATA/Vossel.XML").c_str(), "wb");
    fprintf(list, "<DATABASES>\r\n <DBINFO>\r\n  <DBNAME>Bench</DBNAME>\r\n  <DBFILENAME>%s/bench</DBFILENAME>\r\n"
                  " </DBINFO>\r\n</DATABASES>\r\n", folder.c_str());
    fclose(list);

    auto start = std::chrono::steady_clock::now();
    WriteTable(folder + "/bench", records);
    struct stat dbf, fpt;
    stat((folder + "/bench/BIG.DBF").c_str(), &dbf);
    stat((folder + "/bench/BIG.FPT").c_str(), &fpt);
    printf("table: %u records, BIG.DBF %.1f MB, BIG.FPT %.1f MB, written in %.2f s\n", records, dbf.st_size / 1e6,
           fpt.st_size / 1e6, Seconds(start));

    // Rounds taken in turns; the median of each counts. The first round also
    // brings the files into the page cache.
    const int kRounds = kBenchRounds;
    std::vector<double> plainRuns, csqldbRuns;
    unsigned long long sum = 0;
    CsqldbResult result;
    std::string plainTimes, csqldbTimes;
    for (int round = 0; round < kRounds; ++round) {
        start = std::chrono::steady_clock::now();
        sum = PlainRead(folder + "/bench", records);
        double t = Seconds(start);
        plainRuns.push_back(t);
        plainTimes += " " + std::to_string(t).substr(0, 5);
        start = std::chrono::steady_clock::now();
        result = CsqldbRead(records);
        t = Seconds(start);
        csqldbRuns.push_back(t);
        csqldbTimes += " " + std::to_string(t).substr(0, 5);
    }
    const double plain = Median(plainRuns), csqldb = Median(csqldbRuns);
    printf("plain read:        %.3f s, median of%s (checksum %llu)\n", plain, plainTimes.c_str(), sum);
    printf("CSQLDB read:       %.3f s, median of%s (%llu rows, %llu bytes of text)\n", csqldb, csqldbTimes.c_str(),
           result.rows, result.bytes);
    printf("ratio:             %.2f (goal: at most 2.0)\n", csqldb / plain);
    printf("resident memory:   %ld KiB at the start, %ld KiB after a tenth of the rows, %ld KiB at the end\n",
           result.residentAtStart, result.residentAtTenth, result.residentAtEnd);

    std::string clean = "rm -rf '" + folder + "'";
    if (system(clean.c_str()) != 0)
        fprintf(stderr, "vossel-bench: %s was not removed\n", folder.c_str());
    return 0;
}
