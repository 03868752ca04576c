/*
 * Runs a plain procedure on a C runtime thread and hands the caller an object holding its handle.
 * AfxBeginThread passes the procedure and its parameter in a heap ThreadStart, which ThreadEntry
 * takes over; the procedure's result becomes the exit code that GetExitCode reads. ThreadEntry is
 * never given the CWinThread, so deleting that object does not disturb the thread.
 */
#include "framework/threads/WinThread.h"

#include "framework/core/Exception.h"

#include <exception>
#include <memory>
#include <process.h>

namespace {

struct ThreadStart
{
    AFX_THREADPROC pfnThreadProc;
    LPVOID pParam;
};

void ReportEscapedException(const char* what)
{
    CString message;
    message.Format("Worker thread ended by an exception: %s\n", what);
    ::OutputDebugStringA(message);
}

unsigned __stdcall ThreadEntry(void* pStart)
{
    // Takes ownership first, so the record is freed after a normal return and after an exception
    // alike.
    const std::unique_ptr<ThreadStart> start(static_cast<ThreadStart*>(pStart));
    try {
        return start->pfnThreadProc(start->pParam);
    } catch (CException* e) {
        ReportEscapedException(e->GetErrorMessage());
        // Must follow the report, which still reads the exception's message.
        e->Delete();
    } catch (const std::exception& e) {
        ReportEscapedException(e.what());
    } catch (...) {
        ReportEscapedException("unknown exception");
    }
    return kThreadFailedExitCode;
}

} // namespace

IMPLEMENT_DYNAMIC(CWinThread, CObject)

CWinThread::~CWinThread()
{
    if (m_hThread != nullptr)
        ::CloseHandle(m_hThread);
}

DWORD CWinThread::ResumeThread()
{
    return ::ResumeThread(m_hThread);
}

DWORD CWinThread::SuspendThread()
{
    return ::SuspendThread(m_hThread);
}

int CWinThread::GetThreadPriority() const
{
    return ::GetThreadPriority(m_hThread);
}

BOOL CWinThread::SetThreadPriority(int nPriority)
{
    return ::SetThreadPriority(m_hThread, nPriority);
}

BOOL CWinThread::GetExitCode(DWORD* pExitCode) const
{
    DWORD code = 0;
    // Windows reports STILL_ACTIVE for a running thread; *pExitCode then stays untouched.
    if (!::GetExitCodeThread(m_hThread, &code) || code == STILL_ACTIVE)
        return FALSE;
    if (pExitCode != nullptr)
        *pExitCode = code;
    return TRUE;
}

// The thread always starts suspended, so that its priority is set before it runs.
CWinThread* AfxBeginThread(AFX_THREADPROC pfnThreadProc, LPVOID pParam, int nPriority,
                           UINT nStackSize, DWORD dwCreateFlags,
                           LPSECURITY_ATTRIBUTES lpSecurityAttrs)
{
    if (pfnThreadProc == nullptr)
        AfxThrowInvalidArgException();
    std::unique_ptr<CWinThread> thread(new CWinThread);
    auto start = std::make_unique<ThreadStart>(ThreadStart{pfnThreadProc, pParam});
    unsigned threadId = 0;
    const uintptr_t handle = ::_beginthreadex(lpSecurityAttrs, nStackSize, ThreadEntry, start.get(),
                                              CREATE_SUSPENDED, &threadId);
    // _beginthreadex signals failure with 0, not the -1 of _beginthread; the two smart pointers
    // then free the object and the record.
    if (handle == 0)
        return nullptr;
    // The new thread owns the record from here on, so this side must not free it.
    start.release();
    thread->m_hThread = reinterpret_cast<HANDLE>(handle);
    thread->m_nThreadID = threadId;
    if (nPriority != THREAD_PRIORITY_NORMAL)
        thread->SetThreadPriority(nPriority);
    if ((dwCreateFlags & CREATE_SUSPENDED) == 0)
        thread->ResumeThread();
    return thread.release();
}
