// An application object for tests: its message boxes are answered from a
// script and recorded instead of shown, from any thread.
#pragma once

#include "framework/app/WinApp.h"

#include <mutex>
#include <string>
#include <vector>

class CRecordingApp : public CWinApp
{
public:
    explicit CRecordingApp(LPCTSTR lpszAppName = "Quivane Tests") : CWinApp(lpszAppName) {}

    int DoMessageBox(LPCTSTR lpszPrompt, UINT nType, UINT nIDPrompt) override;

    // The answer the next boxes get (IDOK by default).
    void SetAnswer(int answer);
    std::vector<std::string> TakeMessages();
    // Thread ids that asked for a box, in order.
    std::vector<DWORD> TakeThreads();

private:
    std::mutex m_lock;
    int m_answer = IDOK;
    std::vector<std::string> m_messages;
    std::vector<DWORD> m_threads;
};

// Dispatches everything queued (a stray WM_QUIT is dropped), then runs the
// application's idle passes, as the message loop does between messages.
void PumpUntilIdle();
