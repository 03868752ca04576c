/*
 * Keeps a table of class records and answers type questions by following their base-class links.
 * Static AFX_CLASSINIT objects fill the table as they are constructed; FromName searches it, and
 * creation by name then calls the creator function stored in the record found. One mutex guards
 * both registration and lookup.
 */
#include "framework/core/Object.h"

#include <cstring>
#include <mutex>
#include <vector>

namespace {

// Every class record registered by the IMPLEMENT_ macros, for FromName.
struct ClassTable
{
    std::mutex lock;
    std::vector<CRuntimeClass*> classes;
};

// A local static is built on first use, so registration works in whatever order the static objects
// of different source files are initialised.
ClassTable& Classes()
{
    static ClassTable table;
    return table;
}

} // namespace

CRuntimeClass CObject::classCObject = {"CObject", sizeof(CObject), kNoSchema, nullptr, nullptr};
static const AFX_CLASSINIT _init_CObject(RUNTIME_CLASS(CObject));

AFX_CLASSINIT::AFX_CLASSINIT(CRuntimeClass* pNewClass)
{
    ClassTable& table = Classes();
    std::lock_guard<std::mutex> guard(table.lock);
    table.classes.push_back(pNewClass);
}

CObject* CRuntimeClass::CreateObject() const
{
    return m_pfnCreateObject != nullptr ? m_pfnCreateObject() : nullptr;
}

// Compares record addresses, beginning with the class itself: a class counts as derived from
// itself, and a null pBaseClass gives FALSE.
BOOL CRuntimeClass::IsDerivedFrom(const CRuntimeClass* pBaseClass) const
{
    for (const CRuntimeClass* pClass = this; pClass != nullptr; pClass = pClass->m_pBaseClass) {
        if (pClass == pBaseClass)
            return TRUE;
    }
    return FALSE;
}

CRuntimeClass* CRuntimeClass::FromName(LPCSTR lpszClassName)
{
    if (lpszClassName == nullptr)
        return nullptr;
    ClassTable& table = Classes();
    std::lock_guard<std::mutex> guard(table.lock);
    for (CRuntimeClass* pClass : table.classes) {
        if (std::strcmp(pClass->m_lpszClassName, lpszClassName) == 0)
            return pClass;
    }
    return nullptr;
}

CObject* CRuntimeClass::CreateObject(LPCSTR lpszClassName)
{
    const CRuntimeClass* pClass = FromName(lpszClassName);
    return pClass != nullptr ? pClass->CreateObject() : nullptr;
}

CRuntimeClass* CObject::GetRuntimeClass() const
{
    return RUNTIME_CLASS(CObject);
}

void CObject::Serialize(CArchive&) {}

BOOL CObject::IsKindOf(const CRuntimeClass* pClass) const
{
    return GetRuntimeClass()->IsDerivedFrom(pClass);
}
