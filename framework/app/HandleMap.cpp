#include "framework/app/HandleMap.h"

#include "framework/threads/ThreadState.h"

#include <algorithm>
#include <vector>

namespace {

// Every handle map of this thread, so that idle time can empty them all. It
// is made while the thread's first map is, so it is destroyed after them all.
struct ThreadHandleMaps
{
    std::vector<CHandleMap*> maps;
};

std::vector<CHandleMap*>& ThreadMaps()
{
    return AfxThreadState<ThreadHandleMaps>().maps;
}

} // namespace

CHandleMap::CHandleMap(MakeTemporary make, ReleaseTemporary release)
    : m_make(make), m_release(release)
{
    ThreadMaps().push_back(this);
}

CHandleMap::~CHandleMap()
{
    DeleteTemp();
    auto& maps = ThreadMaps();
    maps.erase(std::remove(maps.begin(), maps.end(), this), maps.end());
}

CObject* CHandleMap::FromHandle(void* handle)
{
    if (handle == nullptr)
        return nullptr;
    if (CObject* object = LookupPermanent(handle))
        return object;
    if (CObject* object = LookupTemporary(handle))
        return object;
    CObject* object = m_make(handle);
    m_temporary[handle] = object;
    return object;
}

CObject* CHandleMap::LookupPermanent(void* handle) const
{
    auto found = m_permanent.find(handle);
    return found == m_permanent.end() ? nullptr : found->second;
}

CObject* CHandleMap::LookupTemporary(void* handle) const
{
    auto found = m_temporary.find(handle);
    return found == m_temporary.end() ? nullptr : found->second;
}

void CHandleMap::SetPermanent(void* handle, CObject* object)
{
    m_permanent[handle] = object;
}

void CHandleMap::RemoveHandle(void* handle)
{
    m_permanent.erase(handle);
}

void CHandleMap::DeleteTemp()
{
    // Release one by one: a destructor may look a handle up again.
    while (!m_temporary.empty()) {
        auto first = m_temporary.begin();
        CObject* object = first->second;
        m_temporary.erase(first);
        m_release(object);
        delete object;
    }
}

void AfxDeleteTempMaps()
{
    for (CHandleMap* map : ThreadMaps())
        map->DeleteTemp();
}
