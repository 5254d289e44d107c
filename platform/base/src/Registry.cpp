// The registry store and the Win32 calls over it.
//
// The whole tree lives in memory; the file is its copy. Every change is also
// kept in a list of this process's changes not yet saved. Saving writes the
// tree to a new file and renames it over the old one, so the file on disk is
// always one complete save or the previous one. When another process has
// saved since this one last read or wrote the file, the save reads that
// file, applies this process's list of changes to it, and makes that the
// tree: each process's changes survive the other's saves, as they would in
// a shared registry. A lock file keeps two processes from saving at once.
#include "base/Registry.h"
#include "base/String.h"
#include "base/UserFiles.h"

#include "RegistryTree.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <mutex>
#include <string>
#include <vector>

using registry::Key;
using registry::Tree;

namespace {

const ULONG_PTR kFirstPredefined = 0x80000000u;

// A change made by this process, replayed by path onto a file another
// process saved in the meantime.
struct Change {
    enum Kind { CreateKey, SetValue, DeleteValue, DeleteTree, ClearKey };
    Kind kind;
    int root;
    std::vector<std::string> path;
    std::string name;
    DWORD type = 0;
    std::string data;
};

struct OpenKey {
    std::shared_ptr<Key> key;
    bool changed = false;  // something changed through this handle
};

// Enough of a file's identity to tell that another process replaced it.
struct FileStamp {
    bool present = false;
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    struct timespec modified = {};

    static FileStamp of(const struct stat& st)
    {
        return FileStamp{true, st.st_dev, st.st_ino, st.st_size, st.st_mtim};
    }
    bool operator==(const FileStamp& o) const
    {
        if (present != o.present)
            return false;
        return !present || (device == o.device && inode == o.inode && size == o.size &&
                            modified.tv_sec == o.modified.tv_sec && modified.tv_nsec == o.modified.tv_nsec);
    }
};

FileStamp stampOf(const std::string& path)
{
    struct stat st;
    return stat(path.c_str(), &st) == 0 ? FileStamp::of(st) : FileStamp{};
}

std::string storeFolder()
{
    if (const char* dir = getenv("OSTREL_REGISTRY_DIR"); dir && *dir)
        return dir;
    return UserSettingsFolder() + "/registry";
}

// Reads the whole file; answers 0 or the errno, and the stamp of what was read.
int readWholeFile(const std::string& path, std::string& text, FileStamp& stamp)
{
    int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return errno;
    struct stat st;
    if (fstat(fd, &st) != 0) {
        int error = errno;
        close(fd);
        return error;
    }
    stamp = FileStamp::of(st);
    text.clear();
    char buffer[64 * 1024];
    for (;;) {
        ssize_t n = read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            int error = errno;
            close(fd);
            return error;
        }
        if (n == 0)
            break;
        text.append(buffer, size_t(n));
    }
    close(fd);
    return 0;
}

class Store {
public:
    std::mutex lock;

    void ensureLoaded()
    {
        if (!m_loaded)
            load();
    }

    // Reads the file into the tree, forgetting every change not yet saved.
    void load()
    {
        m_loaded = true;
        m_folder = storeFolder();
        m_file = m_folder + "/registry.txt";
        m_pending.clear();
        m_refuseSaving = false;
        m_saveFailureReported = false;
        m_loaderPid = getpid();

        Tree disk;
        std::string text;
        FileStamp stamp;
        int error = readWholeFile(m_file, text, stamp);
        if (error == 0) {
            std::string why;
            if (registry::readText(text, disk, why)) {
                m_diskStamp = stamp;
            } else {
                disk = Tree();
                setAside(why);
            }
        } else if (error == ENOENT) {
            m_diskStamp = FileStamp{};
        } else {
            setAside(strerror(error));
        }
        registry::adoptTree(m_tree, disk);

        static bool exitHookInstalled = false;
        if (!exitHookInstalled) {
            exitHookInstalled = true;
            atexit(saveAtExit);
        }
    }

    // Writes the file if this process changed anything since it last did.
    LSTATUS save()
    {
        if (m_pending.empty())
            return ERROR_SUCCESS;
        if (m_refuseSaving)
            return ERROR_CANTWRITE;
        if (!MakeFolderPath(m_folder))
            return saveFailed("cannot create the folder " + m_folder + ": " + strerror(errno));

        // Held until the new file's stamp is known, so that no other
        // process's save can slip in between unnoticed.
        int lockFd = open((m_folder + "/registry.lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
        if (lockFd >= 0)
            while (flock(lockFd, LOCK_EX) != 0 && errno == EINTR) {
            }

        LSTATUS result = ERROR_SUCCESS;
        if (!(stampOf(m_file) == m_diskStamp))
            takeOtherSave();
        if (m_refuseSaving) {
            result = ERROR_CANTWRITE;
        } else {
            std::string why;
            if (writeAtomically(registry::writeText(m_tree), why)) {
                m_pending.clear();
                m_diskStamp = stampOf(m_file);
                m_saveFailureReported = false;
            } else {
                result = saveFailed(why);
            }
        }
        if (lockFd >= 0)
            close(lockFd);
        return result;
    }

    // -- handles ------------------------------------------------------------
    LSTATUS resolve(HKEY hKey, std::shared_ptr<Key>& key, OpenKey** open = nullptr)
    {
        ULONG_PTR v = reinterpret_cast<ULONG_PTR>(hKey);
        // 64-bit Windows sign-extends the predefined handles; take both forms.
        if ((v >> 32) == 0xFFFFFFFFu)
            v &= 0xFFFFFFFFu;
        if (open)
            *open = nullptr;
        if (v >= kFirstPredefined && v < kFirstPredefined + registry::kRootCount) {
            key = m_tree.roots[v - kFirstPredefined];
            return ERROR_SUCCESS;
        }
        auto it = m_handles.find(v);
        if (it == m_handles.end())
            return ERROR_INVALID_HANDLE;
        if (it->second.key->deleted)
            return ERROR_KEY_DELETED;
        key = it->second.key;
        if (open)
            *open = &it->second;
        return ERROR_SUCCESS;
    }

    HKEY openHandle(Key* key, bool changed)
    {
        ULONG_PTR id = m_nextHandle;
        m_nextHandle += 4;
        // Handle numbers are never reused, so a stale handle stays invalid.
        if (m_nextHandle >= kFirstPredefined && m_nextHandle < kFirstPredefined + 0x1000)
            m_nextHandle = kFirstPredefined + 0x1000;
        m_handles[id] = OpenKey{key->shared_from_this(), changed};
        return reinterpret_cast<HKEY>(id);
    }

    LSTATUS closeHandle(HKEY hKey)
    {
        ULONG_PTR v = reinterpret_cast<ULONG_PTR>(hKey);
        if ((v >> 32) == 0xFFFFFFFFu)
            v &= 0xFFFFFFFFu;
        bool changed = false;
        if (v >= kFirstPredefined && v < kFirstPredefined + registry::kRootCount) {
            changed = m_changedThroughPredefined;
            m_changedThroughPredefined = false;
        } else {
            auto it = m_handles.find(v);
            if (it == m_handles.end())
                return ERROR_INVALID_HANDLE;
            changed = it->second.changed;
            m_handles.erase(it);
        }
        // A failure is reported on stderr and retried on the next save; the
        // handle is closed all the same.
        if (changed && m_deferDepth == 0)
            save();
        return ERROR_SUCCESS;
    }

    void deferSaving() { ++m_deferDepth; }
    void resumeSaving()
    {
        if (m_deferDepth > 0 && --m_deferDepth == 0)
            save();
    }

    // -- changes ------------------------------------------------------------
    // Notes a change made through `open` (null for a predefined handle) to
    // `key`, for the next save and for replaying.
    void record(OpenKey* open, const Key& key, Change change)
    {
        if (open)
            open->changed = true;
        else
            m_changedThroughPredefined = true;
        if (key.isVolatile)
            return;  // never saved
        m_pending.push_back(std::move(change));
    }

    Tree& tree() { return m_tree; }
    const std::string& file() const { return m_file; }
    void setSaveHook(void (*hook)()) { m_saveHook = hook; }

private:
    static void saveAtExit()
    {
        Store& s = instance();
        std::lock_guard<std::mutex> guard(s.lock);
        // A forked child that exits without exec must not save its parent's changes.
        if (s.m_loaded && s.m_loaderPid == getpid())
            s.save();
    }

public:
    static Store& instance()
    {
        // Never destroyed, so that the exit hook and other modules'
        // destructors still find it.
        static Store* store = new Store;
        return *store;
    }

private:
    // Another process saved since this one last read or wrote the file: its
    // file, with this process's changes applied on top, becomes the tree.
    void takeOtherSave()
    {
        std::string text;
        FileStamp stamp;
        int error = readWholeFile(m_file, text, stamp);
        Tree disk;
        if (error == ENOENT) {
            // Removed: what this process changed since is all there is.
        } else if (error != 0) {
            setAside(strerror(error));
            return;
        } else {
            std::string why;
            if (!registry::readText(text, disk, why)) {
                // Not a file to merge with; this process's tree is written instead.
                setAside(why);
                return;
            }
        }
        for (const Change& c : m_pending)
            replay(disk, c);
        registry::adoptTree(m_tree, disk);
    }

    static void replay(Tree& tree, const Change& c)
    {
        switch (c.kind) {
        case Change::CreateKey: tree.create(c.root, c.path); break;
        case Change::SetValue: tree.create(c.root, c.path)->setValue(c.name, c.type, c.data); break;
        case Change::DeleteValue:
            if (Key* k = tree.find(c.root, c.path))
                k->deleteValue(c.name);
            break;
        case Change::DeleteTree:
            if (Key* k = tree.find(c.root, c.path); k && k->parent)
                k->parent->deleteSubkey(k);
            break;
        case Change::ClearKey:
            if (Key* k = tree.find(c.root, c.path))
                k->clear();
            break;
        }
    }

    // The file cannot be used: it is kept under another name for a person
    // to look at, and the store goes on without it.
    void setAside(const std::string& why)
    {
        std::string aside = m_file + ".corrupt";
        for (int n = 1; n < 1000 && access(aside.c_str(), F_OK) == 0; ++n)
            aside = m_file + "." + std::to_string(n) + ".corrupt";
        if (rename(m_file.c_str(), aside.c_str()) == 0) {
            fprintf(stderr, "ostrel: the registry file %s cannot be used (%s); it was kept as %s and the settings start empty.\n",
                    m_file.c_str(), why.c_str(), aside.c_str());
            m_diskStamp = FileStamp{};
        } else {
            // Writing over it would lose what it holds.
            fprintf(stderr, "ostrel: the registry file %s cannot be used (%s) nor set aside (%s); settings will not be saved.\n",
                    m_file.c_str(), why.c_str(), strerror(errno));
            m_refuseSaving = true;
        }
    }

    bool writeAtomically(const std::string& text, std::string& why)
    {
        // The lock file keeps savers apart, as Replace asks.
        if (int error = WriteFileAtomically(m_file, text.data(), text.size(), AtomicPlacement::Replace, m_saveHook)) {
            why = "cannot write " + m_file + ".tmp: " + strerror(error);
            return false;
        }
        return true;
    }

    LSTATUS saveFailed(const std::string& why)
    {
        if (!m_saveFailureReported) {
            fprintf(stderr, "ostrel: the settings could not be saved (%s); they are kept and saved again later.\n",
                    why.c_str());
            m_saveFailureReported = true;
        }
        return ERROR_CANTWRITE;
    }

    bool m_loaded = false;
    std::string m_folder;
    std::string m_file;
    Tree m_tree;
    std::map<ULONG_PTR, OpenKey> m_handles;
    ULONG_PTR m_nextHandle = 0x1000;
    std::vector<Change> m_pending;
    bool m_changedThroughPredefined = false;
    int m_deferDepth = 0;
    FileStamp m_diskStamp;
    bool m_refuseSaving = false;
    bool m_saveFailureReported = false;
    pid_t m_loaderPid = 0;
    void (*m_saveHook)() = nullptr;
};

// Runs `call` on the loaded store under its lock.
template <class F> LSTATUS withStore(F call)
{
    Store& s = Store::instance();
    std::lock_guard<std::mutex> guard(s.lock);
    s.ensureLoaded();
    return call(s);
}

// A subkey path, "A\\B\\C", as its names; a trailing backslash is allowed,
// an empty name elsewhere is not.
LSTATUS splitPath(LPCSTR lpSubKey, std::vector<std::string>& names)
{
    names.clear();
    if (!lpSubKey)
        return ERROR_SUCCESS;
    std::string_view path(lpSubKey);
    if (!path.empty() && path.back() == '\\')
        path.remove_suffix(1);
    if (path.empty())
        return ERROR_SUCCESS;
    size_t start = 0;
    for (;;) {
        size_t end = path.find('\\', start);
        std::string_view name = path.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
        if (name.empty())
            return ERROR_BAD_PATHNAME;
        names.emplace_back(name);
        if (end == std::string_view::npos)
            return ERROR_SUCCESS;
        start = end + 1;
    }
}

Key* walk(Key* key, const std::vector<std::string>& names)
{
    for (const std::string& name : names) {
        key = key->findSubkey(name);
        if (!key)
            return nullptr;
    }
    return key;
}

void toFileTime(ULONGLONG time, PFILETIME out)
{
    if (!out)
        return;
    out->dwLowDateTime = DWORD(time & 0xFFFFFFFFu);
    out->dwHighDateTime = DWORD(time >> 32);
}

// Copies a name into a character buffer of *size characters; on output
// *size is the name's length without the terminator.
LSTATUS copyName(const std::string& name, LPSTR buffer, LPDWORD size)
{
    DWORD length = DWORD(name.size());
    if (*size < length + 1) {
        *size = length;
        return ERROR_MORE_DATA;
    }
    memcpy(buffer, name.c_str(), name.size() + 1);
    *size = length;
    return ERROR_SUCCESS;
}

void emptyClass(LPSTR lpClass, LPDWORD lpcchClass)
{
    if (!lpcchClass)
        return;
    if (lpClass && *lpcchClass > 0)
        lpClass[0] = '\0';
    *lpcchClass = 0;
}

// Deletes the key `target` and what is below it, recorded as done through `open`.
void deleteKeyTree(Store& s, OpenKey* open, Key* target)
{
    s.record(open, *target, Change{Change::DeleteTree, target->root, target->path()});
    target->parent->deleteSubkey(target);
}

} // namespace

// -- opening and closing --------------------------------------------------------

LSTATUS RegOpenKeyEx(HKEY hKey, LPCSTR lpSubKey, DWORD ulOptions, REGSAM samDesired, PHKEY phkResult)
{
    if (!phkResult)
        return ERROR_INVALID_PARAMETER;
    *phkResult = nullptr;
    return withStore([&](Store& s) {
        std::shared_ptr<Key> base;
        std::vector<std::string> names;
        if (LSTATUS r = s.resolve(hKey, base))
            return r;
        if (LSTATUS r = splitPath(lpSubKey, names))
            return r;
        Key* key = walk(base.get(), names);
        if (!key)
            return LSTATUS(ERROR_FILE_NOT_FOUND);
        *phkResult = s.openHandle(key, false);
        return LSTATUS(ERROR_SUCCESS);
    });
}

LSTATUS RegOpenKey(HKEY hKey, LPCSTR lpSubKey, PHKEY phkResult)
{
    return RegOpenKeyEx(hKey, lpSubKey, 0, KEY_ALL_ACCESS, phkResult);
}

LSTATUS RegCreateKeyEx(HKEY hKey, LPCSTR lpSubKey, DWORD Reserved, LPSTR lpClass, DWORD dwOptions,
                       REGSAM samDesired, const SECURITY_ATTRIBUTES* lpSecurityAttributes, PHKEY phkResult,
                       LPDWORD lpdwDisposition)
{
    if (!phkResult)
        return ERROR_INVALID_PARAMETER;
    *phkResult = nullptr;
    return withStore([&](Store& s) {
        std::shared_ptr<Key> base;
        OpenKey* open = nullptr;
        std::vector<std::string> names;
        if (LSTATUS r = s.resolve(hKey, base, &open))
            return r;
        if (LSTATUS r = splitPath(lpSubKey, names))
            return r;
        Key* key = base.get();
        bool createdAny = false;
        for (const std::string& name : names) {
            bool created = false;
            key = key->createSubkey(name, &created);
            if (created && (dwOptions & REG_OPTION_VOLATILE))
                key->isVolatile = true;
            createdAny = createdAny || created;
        }
        if (createdAny)
            s.record(open, *key, Change{Change::CreateKey, key->root, key->path()});
        *phkResult = s.openHandle(key, createdAny);
        if (lpdwDisposition)
            *lpdwDisposition = createdAny ? REG_CREATED_NEW_KEY : REG_OPENED_EXISTING_KEY;
        return LSTATUS(ERROR_SUCCESS);
    });
}

LSTATUS RegCreateKey(HKEY hKey, LPCSTR lpSubKey, PHKEY phkResult)
{
    return RegCreateKeyEx(hKey, lpSubKey, 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS, nullptr, phkResult,
                          nullptr);
}

LSTATUS RegCloseKey(HKEY hKey)
{
    return withStore([&](Store& s) { return s.closeHandle(hKey); });
}

LSTATUS RegFlushKey(HKEY hKey)
{
    return withStore([&](Store& s) {
        std::shared_ptr<Key> key;
        if (LSTATUS r = s.resolve(hKey, key))
            return r;
        return s.save();
    });
}

// -- values -----------------------------------------------------------------------

LSTATUS RegQueryValueEx(HKEY hKey, LPCSTR lpValueName, LPDWORD lpReserved, LPDWORD lpType, LPBYTE lpData,
                        LPDWORD lpcbData)
{
    if (lpData && !lpcbData)
        return ERROR_INVALID_PARAMETER;
    return withStore([&](Store& s) {
        std::shared_ptr<Key> key;
        if (LSTATUS r = s.resolve(hKey, key))
            return r;
        const registry::Value* v = key->findValue(lpValueName ? lpValueName : "");
        if (!v)
            return LSTATUS(ERROR_FILE_NOT_FOUND);
        if (lpType)
            *lpType = v->type;
        DWORD size = DWORD(v->data.size());
        if (!lpcbData)
            return LSTATUS(ERROR_SUCCESS);
        if (lpData && *lpcbData < size) {
            *lpcbData = size;
            return LSTATUS(ERROR_MORE_DATA);
        }
        if (lpData)
            memcpy(lpData, v->data.data(), size);
        *lpcbData = size;
        return LSTATUS(ERROR_SUCCESS);
    });
}

LSTATUS RegSetValueEx(HKEY hKey, LPCSTR lpValueName, DWORD Reserved, DWORD dwType, const BYTE* lpData,
                      DWORD cbData)
{
    if (!lpData && cbData != 0)
        return ERROR_INVALID_PARAMETER;
    return withStore([&](Store& s) {
        std::shared_ptr<Key> key;
        OpenKey* open = nullptr;
        if (LSTATUS r = s.resolve(hKey, key, &open))
            return r;
        std::string name = lpValueName ? lpValueName : "";
        std::string data = registry::normalizedData(dwType, lpData, cbData);
        key->setValue(name, dwType, data);
        s.record(open, *key, Change{Change::SetValue, key->root, key->path(), name, dwType, std::move(data)});
        return LSTATUS(ERROR_SUCCESS);
    });
}

LSTATUS RegDeleteValue(HKEY hKey, LPCSTR lpValueName)
{
    return withStore([&](Store& s) {
        std::shared_ptr<Key> key;
        OpenKey* open = nullptr;
        if (LSTATUS r = s.resolve(hKey, key, &open))
            return r;
        std::string name = lpValueName ? lpValueName : "";
        if (!key->deleteValue(name))
            return LSTATUS(ERROR_FILE_NOT_FOUND);
        s.record(open, *key, Change{Change::DeleteValue, key->root, key->path(), name});
        return LSTATUS(ERROR_SUCCESS);
    });
}

// -- deleting keys ------------------------------------------------------------------

LSTATUS RegDeleteKey(HKEY hKey, LPCSTR lpSubKey)
{
    if (!lpSubKey)
        return ERROR_INVALID_PARAMETER;
    return withStore([&](Store& s) {
        std::shared_ptr<Key> base;
        OpenKey* open = nullptr;
        std::vector<std::string> names;
        if (LSTATUS r = s.resolve(hKey, base, &open))
            return r;
        if (LSTATUS r = splitPath(lpSubKey, names))
            return r;
        Key* target = walk(base.get(), names);
        if (!target)
            return LSTATUS(ERROR_FILE_NOT_FOUND);
        if (!target->parent || !target->subkeys.empty())
            return LSTATUS(ERROR_ACCESS_DENIED);
        deleteKeyTree(s, open, target);
        return LSTATUS(ERROR_SUCCESS);
    });
}

LSTATUS RegDeleteTree(HKEY hKey, LPCSTR lpSubKey)
{
    return withStore([&](Store& s) {
        std::shared_ptr<Key> base;
        OpenKey* open = nullptr;
        std::vector<std::string> names;
        if (LSTATUS r = s.resolve(hKey, base, &open))
            return r;
        if (LSTATUS r = splitPath(lpSubKey, names))
            return r;
        Key* target = walk(base.get(), names);
        if (!target)
            return LSTATUS(ERROR_FILE_NOT_FOUND);
        if (names.empty()) {
            s.record(open, *target, Change{Change::ClearKey, target->root, target->path()});
            target->clear();
        } else {
            deleteKeyTree(s, open, target);
        }
        return LSTATUS(ERROR_SUCCESS);
    });
}

LSTATUS SHDeleteKey(HKEY hKey, LPCSTR pszSubKey)
{
    return withStore([&](Store& s) {
        std::shared_ptr<Key> base;
        OpenKey* open = nullptr;
        std::vector<std::string> names;
        if (LSTATUS r = s.resolve(hKey, base, &open))
            return r;
        if (LSTATUS r = splitPath(pszSubKey, names))
            return r;
        Key* target = walk(base.get(), names);
        if (!target)
            return LSTATUS(ERROR_FILE_NOT_FOUND);
        if (!target->parent)
            return LSTATUS(ERROR_ACCESS_DENIED);
        deleteKeyTree(s, open, target);
        return LSTATUS(ERROR_SUCCESS);
    });
}

// -- enumeration ------------------------------------------------------------------

LSTATUS RegEnumKeyEx(HKEY hKey, DWORD dwIndex, LPSTR lpName, LPDWORD lpcchName, LPDWORD lpReserved, LPSTR lpClass,
                     LPDWORD lpcchClass, PFILETIME lpftLastWriteTime)
{
    if (!lpName || !lpcchName)
        return ERROR_INVALID_PARAMETER;
    return withStore([&](Store& s) {
        std::shared_ptr<Key> key;
        if (LSTATUS r = s.resolve(hKey, key))
            return r;
        if (dwIndex >= key->subkeys.size())
            return LSTATUS(ERROR_NO_MORE_ITEMS);
        const Key& sub = *key->subkeys[dwIndex];
        if (LSTATUS r = copyName(sub.name, lpName, lpcchName))
            return r;
        emptyClass(lpClass, lpcchClass);
        toFileTime(sub.lastWrite, lpftLastWriteTime);
        return LSTATUS(ERROR_SUCCESS);
    });
}

LSTATUS RegEnumKey(HKEY hKey, DWORD dwIndex, LPSTR lpName, DWORD cchName)
{
    return RegEnumKeyEx(hKey, dwIndex, lpName, &cchName, nullptr, nullptr, nullptr, nullptr);
}

LSTATUS RegEnumValue(HKEY hKey, DWORD dwIndex, LPSTR lpValueName, LPDWORD lpcchValueName, LPDWORD lpReserved,
                     LPDWORD lpType, LPBYTE lpData, LPDWORD lpcbData)
{
    if (!lpValueName || !lpcchValueName || (lpData && !lpcbData))
        return ERROR_INVALID_PARAMETER;
    return withStore([&](Store& s) {
        std::shared_ptr<Key> key;
        if (LSTATUS r = s.resolve(hKey, key))
            return r;
        if (dwIndex >= key->values.size())
            return LSTATUS(ERROR_NO_MORE_ITEMS);
        const registry::Value& v = key->values[dwIndex];
        if (LSTATUS r = copyName(v.name, lpValueName, lpcchValueName))
            return r;
        if (lpType)
            *lpType = v.type;
        if (!lpcbData)
            return LSTATUS(ERROR_SUCCESS);
        DWORD size = DWORD(v.data.size());
        if (lpData && *lpcbData < size) {
            *lpcbData = size;
            return LSTATUS(ERROR_MORE_DATA);
        }
        if (lpData)
            memcpy(lpData, v.data.data(), size);
        *lpcbData = size;
        return LSTATUS(ERROR_SUCCESS);
    });
}

LSTATUS RegQueryInfoKey(HKEY hKey, LPSTR lpClass, LPDWORD lpcchClass, LPDWORD lpReserved, LPDWORD lpcSubKeys,
                        LPDWORD lpcbMaxSubKeyLen, LPDWORD lpcbMaxClassLen, LPDWORD lpcValues,
                        LPDWORD lpcbMaxValueNameLen, LPDWORD lpcbMaxValueLen, LPDWORD lpcbSecurityDescriptor,
                        PFILETIME lpftLastWriteTime)
{
    return withStore([&](Store& s) {
        std::shared_ptr<Key> key;
        if (LSTATUS r = s.resolve(hKey, key))
            return r;
        DWORD maxSubkey = 0, maxName = 0, maxData = 0;
        for (const auto& sub : key->subkeys)
            maxSubkey = std::max(maxSubkey, DWORD(sub->name.size()));
        for (const registry::Value& v : key->values) {
            maxName = std::max(maxName, DWORD(v.name.size()));
            maxData = std::max(maxData, DWORD(v.data.size()));
        }
        emptyClass(lpClass, lpcchClass);
        if (lpcSubKeys)
            *lpcSubKeys = DWORD(key->subkeys.size());
        if (lpcbMaxSubKeyLen)
            *lpcbMaxSubKeyLen = maxSubkey;
        if (lpcbMaxClassLen)
            *lpcbMaxClassLen = 0;
        if (lpcValues)
            *lpcValues = DWORD(key->values.size());
        if (lpcbMaxValueNameLen)
            *lpcbMaxValueNameLen = maxName;
        if (lpcbMaxValueLen)
            *lpcbMaxValueLen = maxData;
        if (lpcbSecurityDescriptor)
            *lpcbSecurityDescriptor = 0;
        toFileTime(key->lastWrite, lpftLastWriteTime);
        return LSTATUS(ERROR_SUCCESS);
    });
}

// -- for tests and diagnostics ----------------------------------------------------

CString RegistryDumpText(HKEY hKey)
{
    std::string text;
    withStore([&](Store& s) {
        if (!hKey) {
            text = registry::writeText(s.tree());
            return LSTATUS(ERROR_SUCCESS);
        }
        std::shared_ptr<Key> key;
        if (LSTATUS r = s.resolve(hKey, key))
            return r;
        text = registry::writeText(*key);
        return LSTATUS(ERROR_SUCCESS);
    });
    return CString(text);
}

CString RegistryFilePath()
{
    std::string path;
    withStore([&](Store& s) {
        path = s.file();
        return LSTATUS(ERROR_SUCCESS);
    });
    return CString(path);
}

void RegistryDeferSaving()
{
    Store& s = Store::instance();
    std::lock_guard<std::mutex> guard(s.lock);
    s.deferSaving();
}

void RegistryResumeSaving()
{
    withStore([](Store& s) {
        s.resumeSaving();
        return LSTATUS(ERROR_SUCCESS);
    });
}

void RegistryReloadForTesting()
{
    Store& s = Store::instance();
    std::lock_guard<std::mutex> guard(s.lock);
    s.load();
}

void RegistrySetSaveHookForTesting(void (*hook)())
{
    Store& s = Store::instance();
    std::lock_guard<std::mutex> guard(s.lock);
    s.setSaveHook(hook);
}
