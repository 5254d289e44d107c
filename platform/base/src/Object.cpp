#include "base/Object.h"

#include <algorithm>
#include <cstring>
#include <mutex>
#include <vector>

const CRuntimeClass CObject::classCObject = {"CObject", int(sizeof(CObject)), 0xFFFF, nullptr, nullptr};
static const AFX_CLASSINIT _init_CObject(RUNTIME_CLASS(CObject));

namespace {
// The listed classes, newest last. Modules add their classes when they are
// loaded and take them out again when they are unloaded.
struct ClassList {
    std::mutex lock;
    std::vector<const CRuntimeClass*> classes;
};
ClassList& classList()
{
    static ClassList list;
    return list;
}
} // namespace

AFX_CLASSINIT::AFX_CLASSINIT(const CRuntimeClass* pNewClass) : m_pClass(pNewClass)
{
    ClassList& l = classList();
    std::lock_guard<std::mutex> g(l.lock);
    l.classes.push_back(pNewClass);
}

AFX_CLASSINIT::~AFX_CLASSINIT()
{
    ClassList& l = classList();
    std::lock_guard<std::mutex> g(l.lock);
    auto it = std::find(l.classes.rbegin(), l.classes.rend(), m_pClass);
    if (it != l.classes.rend())
        l.classes.erase(std::next(it).base());
}

CObject* CRuntimeClass::CreateObject() const { return m_pfnCreateObject ? m_pfnCreateObject() : nullptr; }

BOOL CRuntimeClass::IsDerivedFrom(const CRuntimeClass* pBaseClass) const
{
    for (const CRuntimeClass* c = this; c; c = c->m_pBaseClass)
        if (c == pBaseClass)
            return TRUE;
    return FALSE;
}

const CRuntimeClass* CRuntimeClass::FromName(LPCSTR lpszClassName)
{
    if (!lpszClassName)
        return nullptr;
    ClassList& l = classList();
    std::lock_guard<std::mutex> g(l.lock);
    for (const CRuntimeClass* c : l.classes)
        if (strcmp(c->m_lpszClassName, lpszClassName) == 0)
            return c;
    return nullptr;
}

CObject* CRuntimeClass::CreateObject(LPCSTR lpszClassName)
{
    const CRuntimeClass* c = FromName(lpszClassName);
    return c ? c->CreateObject() : nullptr;
}

const CRuntimeClass* CObject::GetRuntimeClass() const { return RUNTIME_CLASS(CObject); }

void CObject::Serialize(CArchive&) {}

BOOL CObject::IsSerializable() const { return GetRuntimeClass()->m_wSchema != 0xFFFF; }

BOOL CObject::IsKindOf(const CRuntimeClass* pClass) const { return GetRuntimeClass()->IsDerivedFrom(pClass); }
