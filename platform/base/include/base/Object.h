// CObject and run-time class information.
//
// A class that wants its type known at run time declares DECLARE_DYNAMIC
// (type tests), DECLARE_DYNCREATE (also creation by class record or by name)
// or DECLARE_SERIAL (also storage in an archive), and names its base class in
// the matching IMPLEMENT_ macro in one source file:
//
//     class CThing : public CObject { DECLARE_SERIAL(CThing) ... };
//     IMPLEMENT_SERIAL(CThing, CObject, 1)
//
// Every implemented class is listed in one process-wide table while its module
// is loaded, so that an archive or a saved window layout can create an object
// from the class name it stored.
#pragma once

#include "base/Types.h"

class CArchive;
class CObject;

struct CRuntimeClass {
    LPCSTR m_lpszClassName;
    int m_nObjectSize;
    UINT m_wSchema;                       // 0xFFFF for classes that cannot be stored
    CObject* (*m_pfnCreateObject)();      // null for classes that cannot be created
    const CRuntimeClass* m_pBaseClass;

    CObject* CreateObject() const;
    BOOL IsDerivedFrom(const CRuntimeClass* pBaseClass) const;

    // The class of that name among the listed classes, or null.
    static const CRuntimeClass* FromName(LPCSTR lpszClassName);
    // A new object of the class of that name; null when unknown or not creatable.
    static CObject* CreateObject(LPCSTR lpszClassName);

    // The class record as an archive stores it: schema, name length, name.
    void Store(CArchive& ar) const;
    // Reads a stored class record; null when the class is unknown here (the
    // stored schema is returned through pwSchemaNum either way).
    static const CRuntimeClass* Load(CArchive& ar, UINT* pwSchemaNum);
};

// Keeps one class listed for as long as its module is loaded.
struct AFX_CLASSINIT {
    explicit AFX_CLASSINIT(const CRuntimeClass* pNewClass);
    ~AFX_CLASSINIT();
    AFX_CLASSINIT(const AFX_CLASSINIT&) = delete;
    AFX_CLASSINIT& operator=(const AFX_CLASSINIT&) = delete;
    const CRuntimeClass* m_pClass;
};

class CObject {
public:
    virtual ~CObject() = default;
    virtual const CRuntimeClass* GetRuntimeClass() const;
    virtual void Serialize(CArchive& ar);
    virtual void AssertValid() const {}

    BOOL IsSerializable() const;
    BOOL IsKindOf(const CRuntimeClass* pClass) const;

    static const CRuntimeClass classCObject;
    static const CRuntimeClass* GetThisClass() { return &classCObject; }

protected:
    CObject() = default;

private:
    // Objects are not copied unless a class says how.
    CObject(const CObject&) = delete;
    CObject& operator=(const CObject&) = delete;
};

#define RUNTIME_CLASS(class_name) (&class_name::class##class_name)

// The schema bit that makes an archive accept older schemas and let the
// object read the stored one with CArchive::GetObjectSchema.
#define VERSIONABLE_SCHEMA (0x80000000u)

#define DECLARE_DYNAMIC(class_name)                                    \
public:                                                                \
    static const CRuntimeClass class##class_name;                      \
    static const CRuntimeClass* GetThisClass() { return &class##class_name; } \
    const CRuntimeClass* GetRuntimeClass() const override;

#define DECLARE_DYNCREATE(class_name)                                  \
    DECLARE_DYNAMIC(class_name)                                        \
    static CObject* CreateObject();

#define DECLARE_SERIAL(class_name)                                     \
    DECLARE_DYNCREATE(class_name)                                      \
    friend CArchive& operator>>(CArchive& ar, class_name*& pOb);

#define OSTREL_IMPLEMENT_RUNTIMECLASS(class_name, base_class_name, wSchema, pfnNew) \
    const CRuntimeClass class_name::class##class_name = {                           \
        #class_name, int(sizeof(class class_name)), wSchema, pfnNew,                \
        RUNTIME_CLASS(base_class_name)};                                            \
    const CRuntimeClass* class_name::GetRuntimeClass() const { return RUNTIME_CLASS(class_name); } \
    static const AFX_CLASSINIT _init_##class_name(RUNTIME_CLASS(class_name));

#define IMPLEMENT_DYNAMIC(class_name, base_class_name) \
    OSTREL_IMPLEMENT_RUNTIMECLASS(class_name, base_class_name, 0xFFFF, nullptr)

#define IMPLEMENT_DYNCREATE(class_name, base_class_name)                       \
    CObject* class_name::CreateObject() { return new class_name; }             \
    OSTREL_IMPLEMENT_RUNTIMECLASS(class_name, base_class_name, 0xFFFF, class_name::CreateObject)

#define IMPLEMENT_SERIAL(class_name, base_class_name, wSchema)                 \
    CObject* class_name::CreateObject() { return new class_name; }             \
    OSTREL_IMPLEMENT_RUNTIMECLASS(class_name, base_class_name, wSchema, class_name::CreateObject) \
    CArchive& operator>>(CArchive& ar, class_name*& pOb)                       \
    {                                                                          \
        pOb = static_cast<class_name*>(ar.ReadObject(RUNTIME_CLASS(class_name))); \
        return ar;                                                             \
    }

// The checked downcast of the framework: null when the object is not of that
// class.
template <class T> T* DYNAMIC_DOWNCAST_(CObject* p)
{
    return (p && p->IsKindOf(T::GetThisClass())) ? static_cast<T*>(p) : nullptr;
}
#define DYNAMIC_DOWNCAST(class_name, object) DYNAMIC_DOWNCAST_<class_name>(object)
#define STATIC_DOWNCAST(class_name, object) (static_cast<class_name*>(object))
