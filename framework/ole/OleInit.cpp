#include "framework/ole/OleInit.h"

#include "framework/threads/ThreadState.h"

#include <ole2.h>

namespace {

// Ends OLE on the thread that started it when that thread ends; the
// clipboard's data are rendered first so that other programs keep them.
struct OleThreadTerm
{
    bool started = false;
    ~OleThreadTerm()
    {
        if (!started)
            return;
        ::OleFlushClipboard();
        ::OleUninitialize();
    }
};

OleThreadTerm& ThreadOle()
{
    return AfxThreadState<OleThreadTerm>();
}

} // namespace

BOOL AfxOleInit()
{
    OleThreadTerm& thread = ThreadOle();
    if (thread.started)
        return TRUE;
    const HRESULT hr = ::OleInitialize(nullptr);
    if (FAILED(hr))
        return FALSE;
    thread.started = true;
    return TRUE;
}
