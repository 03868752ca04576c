// Maps from a Windows handle to the C++ object that wraps it, one set per
// thread, as windows and their drawing objects belong to the thread that made
// them.
//
// A permanent entry lives as long as the object owns or has attached the
// handle. FromHandle on a handle without a permanent object makes a temporary
// wrapper, which stays valid until the thread's next idle time
// (AfxDeleteTempMaps); temporaries never destroy their handle.
#pragma once

#include "framework/core/Object.h"

#include <unordered_map>

class CHandleMap
{
public:
    // Makes a temporary wrapper for a handle; it must not take ownership.
    using MakeTemporary = CObject* (*)(void* handle);
    // Clears the wrapper's handle so that deleting it leaves the handle alone.
    using ReleaseTemporary = void (*)(CObject* object);

    CHandleMap(MakeTemporary make, ReleaseTemporary release);
    ~CHandleMap();
    CHandleMap(const CHandleMap&) = delete;
    CHandleMap& operator=(const CHandleMap&) = delete;

    // The permanent object, else a temporary one; nullptr for a null handle.
    CObject* FromHandle(void* handle);
    CObject* LookupPermanent(void* handle) const;
    CObject* LookupTemporary(void* handle) const;
    void SetPermanent(void* handle, CObject* object);
    void RemoveHandle(void* handle);
    void DeleteTemp();

    // Visits every permanent object; the visitor must not change the map.
    template <class Visitor> void ForEachPermanent(Visitor&& visit) const
    {
        for (const auto& entry : m_permanent)
            visit(entry.first, entry.second);
    }

private:
    MakeTemporary m_make;
    ReleaseTemporary m_release;
    std::unordered_map<void*, CObject*> m_permanent;
    std::unordered_map<void*, CObject*> m_temporary;
};

// Frees the temporary wrappers of every handle map of the calling thread.
void AfxDeleteTempMaps();
