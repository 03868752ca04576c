/*
 * Waits on m_hObject and closes it at destruction.
 */
#include "framework/threads/SyncObject.h"

IMPLEMENT_DYNAMIC(CSyncObject, CObject)

CSyncObject::~CSyncObject()
{
    if (m_hObject != nullptr)
        ::CloseHandle(m_hObject);
}

BOOL CSyncObject::Lock(DWORD dwTimeout)
{
    // A time-out and a failed wait both give FALSE.
    return ::WaitForSingleObject(m_hObject, dwTimeout) == WAIT_OBJECT_0;
}
