// CWinThread and AfxBeginThread: worker threads.
//
// The caller of AfxBeginThread owns the CWinThread it returns: its handle stays
// valid, whether the thread still runs or has ended, until the owner deletes
// the object, so waiting on it after the thread has finished is always safe.
// The running thread never touches the object.
#pragma once

#include "framework/core/Object.h"

#include <windows.h>

typedef UINT (*AFX_THREADPROC)(LPVOID);

class CWinThread : public CObject
{
    DECLARE_DYNAMIC(CWinThread)
public:
    CWinThread(const CWinThread&) = delete;
    CWinThread& operator=(const CWinThread&) = delete;
    // Closes the handle; a thread that still runs goes on by itself.
    ~CWinThread() override;

    DWORD ResumeThread();
    DWORD SuspendThread();
    int GetThreadPriority() const;
    BOOL SetThreadPriority(int nPriority);
    // True once the thread has ended, with its procedure's result in *pExitCode.
    BOOL GetExitCode(DWORD* pExitCode) const;

    operator HANDLE() const { return m_hThread; }

    HANDLE m_hThread = nullptr;
    DWORD m_nThreadID = 0;

private:
    CWinThread() = default;
    friend CWinThread* AfxBeginThread(AFX_THREADPROC, LPVOID, int, UINT, DWORD,
                                      LPSECURITY_ATTRIBUTES);
};

// The exit code of a thread whose procedure raised an exception.
constexpr DWORD kThreadFailedExitCode = 0xFFFFFFFFu;

// Starts pfnThreadProc(pParam) on a new thread; CREATE_SUSPENDED in
// dwCreateFlags leaves it waiting for ResumeThread. Returns nullptr when the
// thread cannot be created. An exception that escapes the procedure is caught
// (a C++ exception must not unwind into the system), reported to the debugger
// and turned into kThreadFailedExitCode.
CWinThread* AfxBeginThread(AFX_THREADPROC pfnThreadProc, LPVOID pParam,
                           int nPriority = THREAD_PRIORITY_NORMAL, UINT nStackSize = 0,
                           DWORD dwCreateFlags = 0,
                           LPSECURITY_ATTRIBUTES lpSecurityAttrs = nullptr);
