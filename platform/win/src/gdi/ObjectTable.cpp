#include "gdi/ObjectTable.h"

#include <mutex>
#include <unordered_map>

namespace gdi {

namespace {

struct Table {
    std::mutex mutex;
    std::unordered_map<uintptr_t, std::shared_ptr<GdiObject>> objects;
    // Small values are taken: (HBRUSH)(COLOR_xxx + 1) stands for a system
    // colour brush, and code tests handles against small constants.
    uintptr_t next = 0x10000;
};

Table& table()
{
    static Table* t = new Table; // never destroyed: objects may outlive static destruction
    return *t;
}

} // namespace

HGDIOBJ AddObject(std::shared_ptr<GdiObject> object)
{
    Table& t = table();
    std::lock_guard lock(t.mutex);
    uintptr_t value = t.next;
    t.next += 4;
    object->m_handle = reinterpret_cast<HGDIOBJ>(value);
    t.objects.emplace(value, std::move(object));
    return reinterpret_cast<HGDIOBJ>(value);
}

std::shared_ptr<GdiObject> LookupObject(const void* handle)
{
    if (!handle)
        return nullptr;
    Table& t = table();
    std::lock_guard lock(t.mutex);
    auto it = t.objects.find(reinterpret_cast<uintptr_t>(handle));
    return it == t.objects.end() ? nullptr : it->second;
}

bool DeleteHandle(HGDIOBJ handle)
{
    std::shared_ptr<GdiObject> doomed; // released outside the lock
    Table& t = table();
    std::lock_guard lock(t.mutex);
    auto it = t.objects.find(reinterpret_cast<uintptr_t>(handle));
    if (it == t.objects.end())
        return false;
    GdiObject& object = *it->second;
    if (object.m_stock)
        return true;
    if (object.m_selections > 0) {
        object.m_deletePending = true;
        return true;
    }
    doomed = std::move(it->second);
    t.objects.erase(it);
    return true;
}

void GdiObject::dropSelection()
{
    if (--m_selections == 0 && m_deletePending) {
        m_deletePending = false;
        DeleteHandle(m_handle);
    }
}

} // namespace gdi
