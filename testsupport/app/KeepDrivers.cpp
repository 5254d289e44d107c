// The driver plug-ins stay loaded for the whole test run: each connection
// frees its plug-in when it goes, and what a client library keeps for the
// life of the process would otherwise be reported as a leak of a module
// that is no longer there (the suppressions name the libraries).
#include "corvale/SQLDB.h"

#include <dlfcn.h>

#include <string>

namespace {

struct KeepDrivers {
    KeepDrivers()
    {
        Dl_info info{};
        if (!dladdr(reinterpret_cast<void*>(&CSQLDB::EngineName), &info) || !info.dli_fname)
            return;
        std::string folder = info.dli_fname;
        folder = folder.substr(0, folder.rfind('/') + 1);
        for (const char* plugin : {"tambrel.so", "brennet.so", "vossel.so"})
            dlopen((folder + plugin).c_str(), RTLD_NOW | RTLD_NODELETE);
    }
} keepDrivers;

} // namespace
