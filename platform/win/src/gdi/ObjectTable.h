// The handle table behind every GDI handle (pens, brushes, fonts, bitmaps,
// regions, palettes, DCs) and icons.
//
// A handle is a number that is never reused, so a handle kept after
// DeleteObject simply fails to look up. Objects are shared_ptr-owned: a DC
// holding a selected object keeps it alive, and an object deleted while
// selected leaves the table only when the last DC lets go of it (which is
// how Windows treats DeleteObject on a selected pen or brush).
#pragma once

#include "base/Types.h"

#include <memory>

namespace gdi {

// Icons share the table; they are not GDI objects to GetObjectType.
constexpr DWORD OBJ_ICON_INTERNAL = 0x100;

class GdiObject {
public:
    explicit GdiObject(DWORD type) : m_type(type) {}
    virtual ~GdiObject() = default;
    GdiObject(const GdiObject&) = delete;
    GdiObject& operator=(const GdiObject&) = delete;

    DWORD type() const { return m_type; }
    HGDIOBJ handle() const { return m_handle; }
    bool isStock() const { return m_stock; }
    void markStock() { m_stock = true; }

    int selections() const { return m_selections; }

private:
    friend HGDIOBJ AddObject(std::shared_ptr<GdiObject>);
    friend bool DeleteHandle(HGDIOBJ);
    template <class T> friend class Selected;
    void addSelection() { ++m_selections; }
    void dropSelection();

    DWORD m_type;
    HGDIOBJ m_handle = nullptr;
    bool m_stock = false;
    bool m_deletePending = false;
    int m_selections = 0;
};

// Registers an object and answers its new handle.
HGDIOBJ AddObject(std::shared_ptr<GdiObject> object);
// The object behind a handle, or null. The `Handle` overloads check the kind.
std::shared_ptr<GdiObject> LookupObject(const void* handle);
// Removes a handle (DeleteObject, DeleteDC, DestroyIcon): at once, or when
// the last selection ends. FALSE for an unknown handle; stock objects stay.
bool DeleteHandle(HGDIOBJ handle);

template <class T>
std::shared_ptr<T> Lookup(const void* handle)
{
    auto object = LookupObject(handle);
    if (!object || !T::matches(object->type()))
        return nullptr;
    return std::static_pointer_cast<T>(object);
}

template <class T>
typename T::Handle HandleOf(const std::shared_ptr<T>& object)
{
    return object ? static_cast<typename T::Handle>(object->handle()) : nullptr;
}

// A selection of an object into a DC (or a saved DC state): counts as a
// reference for the deferred deletion above.
template <class T>
class Selected {
public:
    Selected() = default;
    Selected(std::shared_ptr<T> object) : m_object(std::move(object)) { if (m_object) m_object->addSelection(); }
    Selected(const Selected& other) : Selected(other.m_object) {}
    Selected& operator=(const Selected& other)
    {
        if (this != &other) {
            Selected copy(other);
            std::swap(m_object, copy.m_object);
        }
        return *this;
    }
    ~Selected() { if (m_object) m_object->dropSelection(); }

    T* operator->() const { return m_object.get(); }
    T& operator*() const { return *m_object; }
    T* get() const { return m_object.get(); }
    const std::shared_ptr<T>& shared() const { return m_object; }
    explicit operator bool() const { return m_object != nullptr; }

private:
    std::shared_ptr<T> m_object;
};

} // namespace gdi
