// The libFuzzer entry point: every input goes through VosselFuzzInput with
// its files in a folder of this process's own (in memory when /dev/shm is
// there).
#include "FuzzHarness.h"

#include <cstdlib>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const std::string& WorkFolder()
{
    static const std::string sFolder = [] {
        const char* pszBase = access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp";
        std::string s = std::string(pszBase) + "/vossel-fuzz-" + std::to_string(getpid());
        mkdir(s.c_str(), 0700);
        return s;
    }();
    return sFolder;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize)
{
    return VosselFuzzInput(pData, nSize, WorkFolder());
}
