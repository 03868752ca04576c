/*
 * Starts real threads to check the framework's thread object, events, critical sections and
 * per-thread state. What a thread works on mostly lives on the stack of its test, so a test has to
 * see its threads end before it returns. Procedures hand results back through exit codes or shared
 * counters, and the per-thread state objects report their own destruction to a global log. Waits
 * that must succeed share one long limit, while waits that must fail use a short or zero one.
 */
#include "framework/threads/Threads.h"
#include "framework/core/Exception.h"

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace {

// Generous bound for waits that must succeed; the tests never measure time.
constexpr DWORD kWaitMs = 10000;

// Shared by a test and its thread; the test owns it and must keep it until the thread has ended.
struct Counter
{
    std::atomic<int> value{0};
    // Starts unsignalled with manual reset, so once set it stays open however late the thread
    // arrives.
    CEvent go{FALSE, TRUE};
};

// Blocks until the test sets the event, then returns the new count, so the first thread through
// ends with exit code 1.
UINT CountAfterGo(LPVOID pParam)
{
    auto* counter = static_cast<Counter*>(pParam);
    counter->go.Lock();
    return static_cast<UINT>(++counter->value);
}

UINT Throwing(LPVOID)
{
    AfxThrowInvalidArgException();
}

TEST(WinThreadTest, OwnerWaitsOnTheHandleAfterTheThreadHasEndedAndReadsItsResult)
{
    Counter counter;
    // The test owns the thread object, so the object and its handle have to outlast the thread
    // itself.
    std::unique_ptr<CWinThread> thread(AfxBeginThread(CountAfterGo, &counter));
    ASSERT_NE(thread, nullptr);
    DWORD code = 0;
    // The thread is still held at the event, so there is no exit code yet.
    EXPECT_FALSE(thread->GetExitCode(&code));
    counter.go.SetEvent();
    // Let the thread end well before the owner waits: the handle must still be valid.
    while (!thread->GetExitCode(&code))
        ::Sleep(1);
    EXPECT_EQ(::WaitForSingleObject(thread->m_hThread, kWaitMs), WAIT_OBJECT_0);
    EXPECT_EQ(code, 1u);
}

TEST(WinThreadTest, SuspendedThreadRunsOnlyAfterResumeWithItsPriority)
{
    Counter counter;
    // Set before the thread exists, so that only the suspension can hold it back.
    counter.go.SetEvent();
    std::unique_ptr<CWinThread> thread(
        AfxBeginThread(CountAfterGo, &counter, THREAD_PRIORITY_BELOW_NORMAL, 0, CREATE_SUSPENDED));
    ASSERT_NE(thread, nullptr);
    EXPECT_EQ(thread->GetThreadPriority(), THREAD_PRIORITY_BELOW_NORMAL);
    // A short wait that is expected to time out; a running thread would find the event open and
    // finish.
    EXPECT_EQ(::WaitForSingleObject(*thread, 50), static_cast<DWORD>(WAIT_TIMEOUT));
    EXPECT_EQ(counter.value, 0);
    thread->ResumeThread();
    EXPECT_EQ(::WaitForSingleObject(*thread, kWaitMs), WAIT_OBJECT_0);
    EXPECT_EQ(counter.value, 1);
}

TEST(WinThreadTest, ExceptionLeavingTheProcedureEndsOnlyThatThread)
{
    std::unique_ptr<CWinThread> thread(AfxBeginThread(Throwing, nullptr));
    ASSERT_NE(thread, nullptr);
    ASSERT_EQ(::WaitForSingleObject(*thread, kWaitMs), WAIT_OBJECT_0);
    DWORD code = 0;
    ASSERT_TRUE(thread->GetExitCode(&code));
    // The exception is caught at the thread's outer edge and turned into this exit code; otherwise
    // it would end the whole process.
    EXPECT_EQ(code, kThreadFailedExitCode);
}

TEST(EventTest, AutoResetReleasesOneWaitAndManualResetStaysSignalled)
{
    struct Case
    {
        BOOL manualReset;
        BOOL secondWaitSucceeds;
    };
    for (const Case& c : {Case{FALSE, FALSE}, Case{TRUE, TRUE}}) {
        CEvent event(FALSE, c.manualReset);
        // A timeout of 0 only polls, so the test never blocks on an unsignalled event.
        EXPECT_FALSE(event.Lock(0));
        event.SetEvent();
        EXPECT_TRUE(event.Lock(0));
        // The first successful wait resets an automatic event, so the second fails; a manual one
        // stays set until ResetEvent.
        EXPECT_EQ(event.Lock(0), c.secondWaitSucceeds) << "manual reset " << c.manualReset;
        event.ResetEvent();
        EXPECT_FALSE(event.Lock(0));
    }
}

UINT AddUnderLock(LPVOID pParam)
{
    auto* shared = static_cast<std::pair<CCriticalSection*, int*>*>(pParam);
    for (int i = 0; i < 10000; ++i) {
        // Taken anew on each pass, not once around the loop, so that two threads get to alternate.
        CSingleLock lock(shared->first, TRUE);
        ++*shared->second;
    }
    return 0;
}

TEST(CriticalSectionTest, SingleLocksSerialiseConcurrentIncrements)
{
    CCriticalSection section;
    int total = 0;
    // Both threads use this pair by address, so it has to stay in place until the two waits below
    // are done.
    std::pair<CCriticalSection*, int*> shared(&section, &total);
    std::unique_ptr<CWinThread> a(AfxBeginThread(AddUnderLock, &shared));
    std::unique_ptr<CWinThread> b(AfxBeginThread(AddUnderLock, &shared));
    ASSERT_TRUE(a && b);
    EXPECT_EQ(::WaitForSingleObject(*a, kWaitMs), WAIT_OBJECT_0);
    EXPECT_EQ(::WaitForSingleObject(*b, kWaitMs), WAIT_OBJECT_0);
    // Two threads of 10000 each; an increment lost to a race would leave less.
    EXPECT_EQ(total, 20000);
}

TEST(SingleLockTest, ReleasesOnlyWhatItHoldsAndUnlocksAtScopeEnd)
{
    CCriticalSection section;
    {
        // Without the TRUE that AddUnderLock passes, the guard starts out not holding the section.
        CSingleLock lock(&section);
        EXPECT_FALSE(lock.IsLocked());
        EXPECT_TRUE(lock.Lock());
        EXPECT_TRUE(lock.IsLocked());
        EXPECT_TRUE(lock.Lock()); // a second Lock through the same guard takes nothing more
        // One Unlock undoes both Lock calls above, because the second took nothing.
        EXPECT_TRUE(lock.Unlock());
        EXPECT_FALSE(lock.IsLocked());
        // Unlocking a guard that holds nothing succeeds and does nothing.
        EXPECT_TRUE(lock.Unlock());
        // Left locked on purpose, for the destructor to release.
        lock.Lock();
    }
    // The section must be free again: another thread can take it.
    int total = 0;
    std::pair<CCriticalSection*, int*> shared(&section, &total);
    // It must be another thread: a critical section lets its owner enter again, so retaking it
    // here would prove nothing.
    std::unique_ptr<CWinThread> thread(AfxBeginThread(AddUnderLock, &shared));
    ASSERT_NE(thread, nullptr);
    EXPECT_EQ(::WaitForSingleObject(*thread, kWaitMs), WAIT_OBJECT_0);
    EXPECT_EQ(total, 10000);
}

// What the per-thread objects of a test saw as they were destroyed.
struct DestructionLog
{
    std::mutex lock;
    std::vector<std::string> entries;

    void Add(const std::string& entry)
    {
        std::lock_guard<std::mutex> hold(lock);
        entries.push_back(entry);
    }
};

// Global because the destructors that write to it run on ending threads and receive no argument.
DestructionLog g_destructions;

// Long enough that the string's text lives on the heap.
constexpr char kInnerName[] = "inner state, made while the outer one is";
constexpr char kOuterName[] = "outer state, which uses the inner one as it goes";

struct InnerState
{
    std::string name = kInnerName;
    // Logs the member and not the constant, so text that was already freed or overwritten shows in
    // the comparison.
    ~InnerState() { g_destructions.Add(name); }
};

// Like a handle map and its registry: made first, it makes the inner state,
// and its destructor still uses it.
struct OuterState
{
    std::string name = kOuterName;
    // Making the outer state makes the inner one on the way. The inner is therefore complete
    // first, and newest first means that the outer is destroyed before it.
    InnerState& inner = AfxThreadState<InnerState>();
    // Looks the inner state up again instead of using the reference, so the lookup itself must
    // still work while the thread is ending.
    ~OuterState() { g_destructions.Add(name + " / " + AfxThreadState<InnerState>().name); }
};

void UseThreadState()
{
    AfxThreadState<OuterState>();
}

DWORD WINAPI UseThreadStateOnNativeThread(LPVOID)
{
    UseThreadState();
    return 0;
}

UINT UseThreadStateOnWinThread(LPVOID)
{
    UseThreadState();
    return 0;
}

// Enough thread ends for a use of freed memory to show.
constexpr int kThreadStateRounds = 50;

TEST(ThreadStateTest, EndingThreadDestroysItsStateIntactNewestFirst)
{
    // The outer entry comes first and carries the inner name, read while the inner state was still
    // alive.
    const std::vector<std::string> expected = {std::string(kOuterName) + " / " + kInnerName,
                                               kInnerName};
    // Three kinds of thread: one from the standard library, one straight from the system and one
    // from the framework. Each starter returns only after waiting for its thread to end.
    const std::function<void()> starters[] = {
        [] { std::thread(UseThreadState).join(); },
        [] {
            HANDLE thread =
                ::CreateThread(nullptr, 0, UseThreadStateOnNativeThread, nullptr, 0, nullptr);
            ::WaitForSingleObject(thread, kWaitMs);
            ::CloseHandle(thread);
        },
        [] {
            std::unique_ptr<CWinThread> thread(AfxBeginThread(UseThreadStateOnWinThread, nullptr));
            ::WaitForSingleObject(*thread, kWaitMs);
        },
    };
    for (int round = 0; round < kThreadStateRounds; ++round) {
        for (const auto& start : starters) {
            // No lock is needed, since the previous thread has ended and the next has not started.
            g_destructions.entries.clear();
            start();
            ASSERT_EQ(g_destructions.entries, expected) << "round " << round;
        }
    }
}

} // namespace
