/*
 * Stands in for message boxes by recording each prompt and its calling thread and returning a
 * preset answer, so nothing waits for a user. One lock guards the answer and both records, which
 * lets any thread raise a box while the test reads.
 */
#include "tests/support/frameworksample/RecordingApp.h"

int CRecordingApp::DoMessageBox(LPCTSTR lpszPrompt, UINT, UINT)
{
    std::lock_guard<std::mutex> lock(m_lock);
    m_messages.emplace_back(lpszPrompt != nullptr ? lpszPrompt : "");
    m_threads.push_back(::GetCurrentThreadId());
    return m_answer;
}

void CRecordingApp::SetAnswer(int answer)
{
    std::lock_guard<std::mutex> lock(m_lock);
    m_answer = answer;
}

// Swapping empties the record, so a second call returns only newer messages; the thread list is
// taken separately.
std::vector<std::string> CRecordingApp::TakeMessages()
{
    std::lock_guard<std::mutex> lock(m_lock);
    std::vector<std::string> messages;
    messages.swap(m_messages);
    return messages;
}

std::vector<DWORD> CRecordingApp::TakeThreads()
{
    std::lock_guard<std::mutex> lock(m_lock);
    std::vector<DWORD> threads;
    threads.swap(m_threads);
    return threads;
}

void PumpUntilIdle()
{
    // Bounded: a window that keeps posting to itself cannot hang a test.
    constexpr int kMaxMessages = 10000;
    MSG msg;
    for (int i = 0; i < kMaxMessages && ::PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE); ++i) {
        // Dropped, so a posted quit does not end the pumping early.
        if (msg.message == WM_QUIT)
            continue;
        CWinApp* app = AfxGetApp();
        if (app == nullptr || !app->PreTranslateMessage(&msg)) {
            ::TranslateMessage(&msg);
            ::DispatchMessageA(&msg);
        }
    }
    if (CWinApp* app = AfxGetApp()) {
        // OnIdle returns zero once it has no more idle work.
        for (LONG count = 0; app->OnIdle(count); ++count) {
        }
    }
}
