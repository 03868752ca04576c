#include "framework/ole/OleInit.h"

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

thread_local OleThreadTerm t_oleThread;

} // namespace

BOOL AfxOleInit()
{
    if (t_oleThread.started)
        return TRUE;
    const HRESULT hr = ::OleInitialize(nullptr);
    if (FAILED(hr))
        return FALSE;
    t_oleThread.started = true;
    return TRUE;
}
