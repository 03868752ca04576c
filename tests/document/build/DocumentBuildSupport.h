// A document with a show loaded, a host that keeps what the build sends to
// the Output and Log bars and the upload (from the compile thread, so under a
// lock), and waits that keep dispatching messages and are bounded.
#pragma once

#include "bench/build/ShowDocument.h"
#include "document/DocumentHost.h"
#include "document/QuivaneDoc.h"
#include "framework/app/PumpingWait.h"
#include "framework/core/Exception.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace document_build_test {

// No build of the tests' shows takes this long; a hung build fails the test
// instead of hanging the run.
constexpr DWORD kBuildTimeout = 120000;

class CapturingHost : public DocumentHost
{
public:
    void AddLogLine(CQuivaneDoc&, const CString& source, const CString& text, BOOL) override
    {
        if (ThrowOnNextLog.exchange(false))
            AfxThrowInvalidArgException();
        {
            std::lock_guard<std::mutex> lock(m_lock);
            m_log.push_back(source.Str() + "|" + text.Str());
        }
        if (OnLog)
            OnLog();
    }
    void ClearOutputMessages(CQuivaneDoc&) override
    {
        std::lock_guard<std::mutex> lock(m_lock);
        m_output.clear();
        m_tasks.clear();
    }
    void AddOutputMessage(CQuivaneDoc&, const CString& text, OutputIcon icon,
                          std::uint64_t taskSerial, int row, int column, const CString&) override
    {
        {
            std::lock_guard<std::mutex> lock(m_lock);
            m_output.push_back(std::to_string(static_cast<int>(icon)) + "|" + text.Str() + "|" +
                               std::to_string(row) + "|" + std::to_string(column));
            m_tasks.push_back(taskSerial);
        }
        if (OnOutput)
            OnOutput(icon);
    }
    int CountOutputErrors(CQuivaneDoc&) override { return 0; }
    BOOL EndCellEdit(CQuivaneDoc&) override
    {
        CellEditsEnded += 1;
        return !RefusesCellEdit;
    }
    UploadOutcome UploadShow(CQuivaneDoc* document) override
    {
        {
            std::lock_guard<std::mutex> lock(m_lock);
            m_uploads.push_back(document);
        }
        if (OnUpload)
            OnUpload();
        return UploadEnds;
    }
    void ShowStatusText(CQuivaneDoc&, const CString& text) override
    {
        {
            std::lock_guard<std::mutex> lock(m_lock);
            m_status.push_back(text.Str());
        }
        if (OnStatus)
            OnStatus(text.Str());
    }

    std::vector<std::string> Log() const { return Copy(m_log); }
    std::vector<std::string> Output() const { return Copy(m_output); }
    std::vector<std::uint64_t> OutputTaskSerials() const { return Copy(m_tasks); }
    std::vector<CQuivaneDoc*> Uploads() const { return Copy(m_uploads); }
    std::string LastStatus() const
    {
        std::lock_guard<std::mutex> lock(m_lock);
        return m_status.empty() ? std::string() : m_status.back();
    }
    std::string LastLog() const
    {
        std::lock_guard<std::mutex> lock(m_lock);
        return m_log.empty() ? std::string() : m_log.back();
    }
    void ClearLog()
    {
        std::lock_guard<std::mutex> lock(m_lock);
        m_log.clear();
    }

    std::atomic<int> CellEditsEnded{0};
    // Set by a test: every open edit is refused, as a name the file cannot store is.
    BOOL RefusesCellEdit = FALSE;
    std::atomic<bool> ThrowOnNextLog{false};
    // Called on the thread that reports; set while no build runs.
    std::function<void()> OnLog;
    std::function<void(OutputIcon)> OnOutput;
    std::function<void()> OnUpload;
    std::function<void(const std::string&)> OnStatus;
    // What each upload reports.
    std::atomic<UploadOutcome> UploadEnds{UploadOutcome::Completed};

private:
    template <typename T> std::vector<T> Copy(const std::vector<T>& items) const
    {
        std::lock_guard<std::mutex> lock(m_lock);
        return items;
    }

    mutable std::mutex m_lock;
    std::vector<std::string> m_log;
    std::vector<std::string> m_output;
    std::vector<std::uint64_t> m_tasks;
    std::vector<CQuivaneDoc*> m_uploads;
    std::vector<std::string> m_status;
};

// Synchronize saves first; here the save is only counted.
class TestDocument : public CQuivaneDoc
{
public:
    int Saves = 0;

protected:
    void SaveForSynchronize() override { Saves += 1; }
};

// A manual-reset event that a compile-thread hook sets and the test waits for.
class Signal
{
public:
    Signal() : m_event(::CreateEventA(nullptr, TRUE, FALSE, nullptr)) {}
    ~Signal() { ::CloseHandle(m_event); }
    Signal(const Signal&) = delete;
    Signal& operator=(const Signal&) = delete;
    void Set() { ::SetEvent(m_event); }
    bool WaitPumping() { return AfxPumpingWait(m_event, kBuildTimeout) == WAIT_OBJECT_0; }
    bool Wait() { return ::WaitForSingleObject(m_event, kBuildTimeout) == WAIT_OBJECT_0; }

private:
    HANDLE m_event;
};

// Holds a build at its first Log line: the compile thread waits there until
// the test, which edits the show meanwhile, releases it.
class BuildHold
{
public:
    explicit BuildHold(std::function<void()>& onLog)
    {
        onLog = [this] {
            if (m_first.exchange(false)) {
                m_started.Set();
                m_released.Wait();
            }
        };
    }
    BuildHold(const BuildHold&) = delete;
    BuildHold& operator=(const BuildHold&) = delete;
    bool WaitStarted() { return m_started.WaitPumping(); }
    void Release() { m_released.Set(); }

private:
    std::atomic<bool> m_first{true};
    Signal m_started;
    Signal m_released;
};

// A hidden window of the thread that creates it, to which another thread
// sends a message (and waits until the window's thread has answered it).
class MessageWindow
{
public:
    MessageWindow()
    {
        WNDCLASSA windowClass = {};
        windowClass.lpfnWndProc = &MessageWindow::Procedure;
        windowClass.hInstance = ::GetModuleHandleA(nullptr);
        windowClass.lpszClassName = kClassName;
        ::RegisterClassA(&windowClass);
        m_window = ::CreateWindowExA(0, kClassName, "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                                     windowClass.hInstance, nullptr);
        ::SetWindowLongPtrA(m_window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    }
    ~MessageWindow() { ::DestroyWindow(m_window); }
    MessageWindow(const MessageWindow&) = delete;
    MessageWindow& operator=(const MessageWindow&) = delete;

    void SendFromAnyThread() { ::SendMessageA(m_window, kMessage, 0, 0); }
    void PostFromAnyThread() { ::PostMessageA(m_window, kMessage, 0, 0); }

    std::function<void()> OnMessage;

private:
    static constexpr char kClassName[] = "QuivaneBuildTestWindow";
    static constexpr UINT kMessage = WM_APP + 1;

    static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
    {
        if (message == kMessage) {
            auto* self =
                reinterpret_cast<MessageWindow*>(::GetWindowLongPtrA(window, GWLP_USERDATA));
            if (self != nullptr && self->OnMessage)
                self->OnMessage();
            return 0;
        }
        return ::DefWindowProcA(window, message, wParam, lParam);
    }

    HWND m_window = nullptr;
};

// An Output hook that holds the build at its first error until it is asked
// to stop, so that the test acts on a build that surely still runs; held is
// set when the build is held.
inline std::function<void(OutputIcon)> HoldAtFirstErrorUntilCancelled(CQuivaneDoc& document,
                                                                      Signal& held)
{
    auto first = std::make_shared<std::atomic<bool>>(true);
    return [&document, &held, first](OutputIcon icon) {
        if (icon != OutputIcon::Error || !first->exchange(false))
            return;
        held.Set();
        for (DWORD waited = 0; !document.CancelCompile.load() && waited < kBuildTimeout; ++waited)
            ::Sleep(1);
    };
}

inline bool WaitForBuildThread(CQuivaneDoc& document)
{
    return !document.CompileThread ||
           AfxPumpingWait(*document.CompileThread, kBuildTimeout) == WAIT_OBJECT_0;
}

inline std::vector<GeneratedTask>
TasksOf(std::initializer_list<std::pair<const char*, std::vector<std::string>>> tasks)
{
    std::vector<GeneratedTask> show;
    for (const auto& [name, lines] : tasks) {
        GeneratedTask& task = show.emplace_back();
        task.Name = name;
        int frame = 1;
        for (const std::string& line : lines) {
            CString time;
            time.Format("00:00:00:%2.2d", frame++);
            task.Commands.push_back({time, line.c_str(), FALSE});
        }
    }
    return show;
}

// The host is installed before the document exists and removed after it is
// gone, as the editor does.
class DocumentFixture : public testing::Test
{
protected:
    void SetUp() override
    {
        DocumentHost::Install(&Host);
        Document = std::make_unique<TestDocument>();
        Document->m_bAutoDelete = FALSE;
        Document->m_strTitle = "Show";
    }
    void TearDown() override
    {
        Document.reset();
        DocumentHost::Install(nullptr);
    }
    void Load(const std::vector<GeneratedTask>& show) { LoadGeneratedShow(*Document, show); }

    CapturingHost Host;
    std::unique_ptr<TestDocument> Document;
};

} // namespace document_build_test
