// Module handles and dynamic libraries over the system's dynamic loader.
//
// A module handle is the address the loader mapped the module at, exactly as
// dladdr() reports it in dli_fbase, so that every way of naming a module
// (LoadLibrary's answer, GetModuleHandle, ModuleFromAddress on any address in
// it) agrees without a table. The loader's own handles (what dlopen answers)
// are kept only for the modules this file loaded, because FreeLibrary must
// hand dlclose() back the references LoadLibrary took.
#include "base/Library.h"
#include "base/Path.h"
#include "base/String.h"
#include "base/StringTable.h"

#include <dlfcn.h>
#include <link.h>
#include <sys/auxv.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace {

// What this file loaded: one loader handle per module, with the number of
// LoadLibrary calls not yet matched by FreeLibrary.
struct LoadedModule {
    void* loaderHandle;
    std::string loaderName;  // the name the loader knows the module by, for RTLD_NOLOAD
    int references;
};

struct LoadedModules {
    std::mutex lock;
    std::map<HMODULE, LoadedModule> modules;
};

LoadedModules& loadedModules()
{
    // Never destroyed: plug-ins may be freed from other modules' destructors.
    static LoadedModules* modules = new LoadedModules;
    return *modules;
}

// The system's modules the platform libraries stand in for.
struct SystemModule {
    HMODULE module;
    const SystemExport* exports;
};

struct SystemModules {
    std::mutex lock;
    std::map<std::string, SystemModule> byName;  // lower case, without ".dll"
};

SystemModules& systemModules()
{
    static SystemModules* modules = new SystemModules;
    return *modules;
}

std::string systemKey(LPCSTR name)
{
    std::string key;
    for (const char* p = name; *p; ++p)
        key += static_cast<char>(tolower(static_cast<unsigned char>(*p)));
    if (key.size() > 4 && key.compare(key.size() - 4, 4, ".dll") == 0)
        key.resize(key.size() - 4);
    return key;
}

HMODULE systemModule(LPCSTR name)
{
    if (!name || strchr(name, '/'))
        return nullptr;
    SystemModules& s = systemModules();
    std::lock_guard<std::mutex> guard(s.lock);
    auto it = s.byName.find(systemKey(name));
    return it == s.byName.end() ? nullptr : it->second.module;
}

FARPROC systemProc(HMODULE module, LPCSTR name)
{
    if (IS_INTRESOURCE(name))
        return nullptr;
    SystemModules& s = systemModules();
    std::lock_guard<std::mutex> guard(s.lock);
    for (const auto& [key, m] : s.byName) {
        if (m.module != module)
            continue;
        for (const SystemExport* e = m.exports; e && e->name; ++e)
            if (strcmp(e->name, name) == 0)
                return e->proc;
    }
    return nullptr;
}

thread_local std::string t_loaderError;

void setLoaderError(const char* text, DWORD error)
{
    t_loaderError = text ? text : "";
    SetLastError(error);
}

std::string readLink(const char* path)
{
    char buffer[PATH_MAX];
    ssize_t n = readlink(path, buffer, sizeof buffer - 1);
    if (n <= 0)
        return {};
    return std::string(buffer, size_t(n));
}

const std::string& programPath()
{
    static const std::string path = readLink("/proc/self/exe");
    return path;
}

// The module holding `address`, or null, with the loader's record of it.
HMODULE moduleOf(const void* address, struct link_map** map = nullptr)
{
    Dl_info info;
    struct link_map* lm = nullptr;
    if (!address || !dladdr1(address, &info, reinterpret_cast<void**>(&lm), RTLD_DL_LINKMAP))
        return nullptr;
    if (map)
        *map = lm;
    return static_cast<HMODULE>(info.dli_fbase);
}

HMODULE mainProgram()
{
    // The program headers lie in the program's first mapped segment, and the
    // auxiliary vector gives their address whether the program is
    // position-independent or not (a non-PIE program has a zero load bias, so
    // the bias alone cannot name it).
    static const HMODULE main = moduleOf(reinterpret_cast<const void*>(getauxval(AT_PHDR)));
    return main;
}

bool fileExists(const CString& path) { return access(path, F_OK) == 0; }

// Windows appends the default extension to a module name that has none; a
// trailing dot says the name has no extension on purpose.
CString withDefaultExtension(const CString& name)
{
    CString file = PathFileName(name);
    if (file.IsEmpty())
        return name;
    if (file[file.GetLength() - 1] == '.')
        return name.Left(name.GetLength() - 1);
    if (file.Find('.') < 0)
        return name + ".so";
    return name;
}

// The names a module may have here: as given, and for the program's
// "NAME.DLL" also "NAME.so", the name it is built under on Linux.
std::vector<CString> moduleNames(LPCSTR lpName)
{
    CString name = withDefaultExtension(lpName);
    std::vector<CString> names{name};
    if (name.GetLength() > 4 && name.Right(4).CompareNoCase(".dll") == 0)
        names.push_back(name.Left(name.GetLength() - 4) + ".so");
    return names;
}

bool hasFolder(const char* name) { return strchr(name, '/') || strchr(name, '\\'); }

// A loader handle for a module this file did not load (the program, a library
// it links): RTLD_NOLOAD only takes a reference to what is already loaded.
// The caller closes the handle.
void* borrowLoaderHandle(HMODULE module)
{
    struct link_map* lm = nullptr;
    if (moduleOf(module, &lm) != module || !lm)
        return nullptr;
    if (module == mainProgram())
        return dlopen(nullptr, RTLD_LAZY);
    return dlopen(lm->l_name, RTLD_LAZY | RTLD_NOLOAD);
}

// A symbol the module itself defines. dlsym() also searches the module's
// dependencies, which GetProcAddress does not.
void* ownSymbol(void* loaderHandle, HMODULE module, const char* name)
{
    void* symbol = dlsym(loaderHandle, name);
    if (symbol && moduleOf(symbol) != module)
        return nullptr;
    return symbol;
}

FARPROC procByOrdinal(void* loaderHandle, HMODULE module, WORD ordinal)
{
    auto* table = static_cast<const OrdinalExport*>(ownSymbol(loaderHandle, module, "OstrelOrdinals"));
    if (!table)
        return nullptr;
    for (; table->ordinal != 0 || table->proc != nullptr; ++table)
        if (table->ordinal == ordinal)
            return table->proc;
    return nullptr;
}

DWORD copyOut(const std::string& text, LPSTR buffer, DWORD size)
{
    if (!buffer || size == 0) {
        SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return 0;
    }
    if (text.size() >= size) {
        // As on Windows: the text is cut to the buffer, the answer is the
        // buffer's size and the error says it was cut.
        memcpy(buffer, text.data(), size - 1);
        buffer[size - 1] = 0;
        SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return size;
    }
    memcpy(buffer, text.c_str(), text.size() + 1);
    SetLastError(ERROR_SUCCESS);
    return DWORD(text.size());
}

// The folder this library was loaded from.
CString libraryFolder()
{
    Dl_info info;
    if (!dladdr(reinterpret_cast<const void*>(&libraryFolder), &info) || !info.dli_fname)
        return CString();
    return PathFolder(info.dli_fname);
}

} // namespace

HMODULE ModuleFromAddress(const void* address) { return moduleOf(address); }

CString GetProgramFolder()
{
    return PathFolder(programPath().c_str());
}

const char* GetLoaderErrorText() { return t_loaderError.c_str(); }

void RegisterSystemModule(LPCSTR lpModuleName, HMODULE hModule, const SystemExport* exports)
{
    if (!lpModuleName || !hModule)
        return;
    SystemModules& s = systemModules();
    std::lock_guard<std::mutex> guard(s.lock);
    s.byName[systemKey(lpModuleName)] = SystemModule{hModule, exports};
}

HMODULE LoadLibrary(LPCSTR lpLibFileName)
{
    if (!lpLibFileName || !*lpLibFileName) {
        setLoaderError("no module name given", ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    if (HMODULE system = systemModule(lpLibFileName)) {
        SetLastError(ERROR_SUCCESS);
        return system;
    }
    // A file found by its path, or by its bare name in the program folder,
    // wins; the program's own plug-ins are not shadowed by anything of the
    // same name on the loader's search path. Otherwise the loader searches.
    // The folder of this library comes second: the program's libraries and
    // plug-ins live together, also for programs started from elsewhere (the
    // tests), and a name handed to the system loader would be searched from
    // whatever library intercepts the call rather than from ours.
    std::vector<CString> names = moduleNames(lpLibFileName);
    const CString folders[] = {GetProgramFolder(), libraryFolder()};
    CString path;
    for (const CString& name : names) {
        for (const CString& folder : folders) {
            CString candidate = hasFolder(name) ? NativePath(name) : NativePath(PathJoin(folder, name));
            if (fileExists(candidate)) {
                path = candidate;
                break;
            }
        }
        if (!path.IsEmpty())
            break;
    }
    void* handle = nullptr;
    if (!path.IsEmpty()) {
        handle = dlopen(path, RTLD_NOW | RTLD_LOCAL);
    } else {
        std::string firstError;
        for (const CString& name : names) {
            handle = dlopen(hasFolder(name) ? NativePath(name) : name, RTLD_NOW | RTLD_LOCAL);
            if (handle)
                break;
            if (firstError.empty())
                firstError = dlerror();
        }
        if (!handle) {
            setLoaderError(firstError.c_str(), ERROR_MOD_NOT_FOUND);
            return nullptr;
        }
    }
    if (!handle) {
        setLoaderError(dlerror(), ERROR_MOD_NOT_FOUND);
        return nullptr;
    }
    struct link_map* lm = nullptr;
    if (dlinfo(handle, RTLD_DI_LINKMAP, &lm) != 0 || !lm) {
        setLoaderError(dlerror(), ERROR_MOD_NOT_FOUND);
        dlclose(handle);
        return nullptr;
    }
    // Any address inside the module names it; its dynamic section is one.
    HMODULE module = moduleOf(lm->l_ld);
    if (!module) {
        setLoaderError("the loader does not know where the module lies", ERROR_MOD_NOT_FOUND);
        dlclose(handle);
        return nullptr;
    }

    LoadedModules& loaded = loadedModules();
    std::lock_guard<std::mutex> guard(loaded.lock);
    auto [it, inserted] = loaded.modules.try_emplace(module, LoadedModule{handle, lm->l_name, 0});
    if (!inserted)
        dlclose(handle);  // the loader answers the same handle: one reference is enough
    ++it->second.references;
    SetLastError(ERROR_SUCCESS);
    return module;
}

HMODULE LoadLibraryEx(LPCSTR lpLibFileName, HANDLE hFile, DWORD dwFlags)
{
    // A module's resources are registered by its own initialisers, so a
    // module loaded "as data" must run them too: the flags change nothing.
    return LoadLibrary(lpLibFileName);
}

BOOL FreeLibrary(HMODULE hLibModule)
{
    LoadedModules& loaded = loadedModules();
    std::unique_lock<std::mutex> guard(loaded.lock);
    auto it = loaded.modules.find(hLibModule);
    if (it == loaded.modules.end()) {
        // A module we did not load (the program, a linked library) holds no
        // reference of ours; freeing it changes nothing, as for a module the
        // loader keeps for the process's lifetime.
        guard.unlock();
        if (moduleOf(hLibModule) != hLibModule) {
            SetLastError(ERROR_INVALID_HANDLE);
            return FALSE;
        }
        return TRUE;
    }
    if (--it->second.references > 0)
        return TRUE;
    LoadedModule module = it->second;
    loaded.modules.erase(it);
    guard.unlock();

    if (dlclose(module.loaderHandle) != 0) {
        setLoaderError(dlerror(), ERROR_INVALID_HANDLE);
        return FALSE;
    }
    // The module may stay loaded (another module needs it, or it cannot be
    // unloaded); its string tables are dropped only when its memory is gone,
    // and before another module can be mapped at the same address.
    if (void* still = dlopen(module.loaderName.c_str(), RTLD_LAZY | RTLD_NOLOAD))
        dlclose(still);
    else
        UnregisterStringTables(hLibModule);
    return TRUE;
}

FARPROC GetProcAddress(HMODULE hModule, LPCSTR lpProcName)
{
    if (!lpProcName) {
        setLoaderError("no procedure name given", ERROR_PROC_NOT_FOUND);
        return nullptr;
    }
    if (FARPROC system = systemProc(hModule, lpProcName)) {
        SetLastError(ERROR_SUCCESS);
        return system;
    }
    void* handle = nullptr;
    bool borrowed = false;
    {
        LoadedModules& loaded = loadedModules();
        std::lock_guard<std::mutex> guard(loaded.lock);
        auto it = loaded.modules.find(hModule);
        if (it != loaded.modules.end())
            handle = it->second.loaderHandle;
    }
    if (!handle) {
        handle = borrowLoaderHandle(hModule);
        borrowed = true;
    }
    if (!handle) {
        setLoaderError("not a module handle", ERROR_MOD_NOT_FOUND);
        return nullptr;
    }

    FARPROC proc;
    if (IS_INTRESOURCE(lpProcName))
        proc = procByOrdinal(handle, hModule, WORD(reinterpret_cast<ULONG_PTR>(lpProcName)));
    else
        proc = reinterpret_cast<FARPROC>(ownSymbol(handle, hModule, lpProcName));
    if (borrowed)
        dlclose(handle);

    if (!proc) {
        std::string what = IS_INTRESOURCE(lpProcName)
            ? "no ordinal " + std::to_string(reinterpret_cast<ULONG_PTR>(lpProcName))
            : std::string("no procedure \"") + lpProcName + "\"";
        setLoaderError((what + " in the module").c_str(), ERROR_PROC_NOT_FOUND);
        return nullptr;
    }
    SetLastError(ERROR_SUCCESS);
    return proc;
}

HMODULE GetModuleHandle(LPCSTR lpModuleName)
{
    if (!lpModuleName)
        return mainProgram();
    if (HMODULE system = systemModule(lpModuleName))
        return system;

    // A path names the file; a bare name is compared without case with the
    // file names of the loaded modules, as Windows compares module names.
    struct Search {
        std::vector<std::string> wanted;
        bool byPath;
        const void* address = nullptr;
    } search{{}, hasFolder(lpModuleName)};
    for (const CString& name : moduleNames(lpModuleName))
        search.wanted.push_back(search.byPath ? NativePath(name).str() : name.str());

    dl_iterate_phdr(
        [](struct dl_phdr_info* info, size_t, void* data) -> int {
            auto* s = static_cast<Search*>(data);
            std::string name = (info->dlpi_name && *info->dlpi_name) ? info->dlpi_name : programPath();
            std::string resolved = name;
            if (char* real = realpath(name.c_str(), nullptr)) {
                resolved = real;
                free(real);
            }
            bool match = false;
            for (const std::string& wanted : s->wanted) {
                if (s->byPath)
                    match = match || resolved == wanted || name == wanted;
                else
                    match = match || PathCompareNoCase(PathFileName(name.c_str()), wanted.c_str()) == 0 ||
                            PathCompareNoCase(PathFileName(resolved.c_str()), wanted.c_str()) == 0;
            }
            if (!match)
                return 0;
            for (int i = 0; i < info->dlpi_phnum; ++i)
                if (info->dlpi_phdr[i].p_type == PT_LOAD) {
                    s->address = reinterpret_cast<const void*>(info->dlpi_addr + info->dlpi_phdr[i].p_vaddr);
                    return 1;
                }
            return 0;
        },
        &search);

    HMODULE module = moduleOf(search.address);
    if (!module)
        SetLastError(ERROR_MOD_NOT_FOUND);
    return module;
}

DWORD GetModuleFileName(HMODULE hModule, LPSTR lpFilename, DWORD nSize)
{
    if (!hModule || hModule == mainProgram()) {
        if (programPath().empty()) {
            SetLastError(ERROR_MOD_NOT_FOUND);
            return 0;
        }
        return copyOut(programPath(), lpFilename, nSize);
    }
    Dl_info info;
    if (!dladdr(hModule, &info) || info.dli_fbase != hModule || !info.dli_fname) {
        SetLastError(ERROR_MOD_NOT_FOUND);
        return 0;
    }
    std::string name = info.dli_fname;
    if (char* real = realpath(name.c_str(), nullptr)) {
        name = real;
        free(real);
    }
    return copyOut(name, lpFilename, nSize);
}
