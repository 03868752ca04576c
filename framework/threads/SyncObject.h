// CSyncObject: the base of the framework's synchronisation objects.
#pragma once

#include "framework/core/Object.h"

#include <windows.h>

class CSyncObject : public CObject
{
    DECLARE_DYNAMIC(CSyncObject)
public:
    CSyncObject(const CSyncObject&) = delete;
    CSyncObject& operator=(const CSyncObject&) = delete;
    ~CSyncObject() override;

    // Waits until the object is signalled or the time-out passes; true when signalled.
    // This wait does not pump messages.
    virtual BOOL Lock(DWORD dwTimeout = INFINITE);
    virtual BOOL Unlock() = 0;

    operator HANDLE() const { return m_hObject; }

    HANDLE m_hObject = nullptr;

protected:
    CSyncObject() = default;
};
