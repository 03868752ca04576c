#include "framework/threads/ThreadState.h"

#include <windows.h>

#include <atomic>
#include <cstdlib>
#include <vector>

namespace {

struct MadeObject
{
    int kind;
    void* object;
    ThreadStateDetail::Destroy destroy;
};

// One thread's objects: by kind for lookup, and in the order they were made.
struct ThreadRecord
{
    std::vector<void*> byKind;
    std::vector<MadeObject> made;
};

void WINAPI DestroyThreadRecord(void* record);
void DestroyExitingThreadRecord();

// The TLS slot finds a thread's record for as long as the thread runs; the
// fiber-local slot exists for its callback at thread end.
struct Slots
{
    DWORD lookup = ::TlsAlloc();
    DWORD cleanup = ::FlsAlloc(DestroyThreadRecord);

    Slots() { std::atexit(DestroyExitingThreadRecord); }
};

const Slots& TheSlots()
{
    static const Slots slots;
    return slots;
}

ThreadRecord* CurrentRecord()
{
    return static_cast<ThreadRecord*>(::TlsGetValue(TheSlots().lookup));
}

// A destructor may make another object of the thread; it is destroyed too.
void WINAPI DestroyThreadRecord(void* record)
{
    auto* current = static_cast<ThreadRecord*>(record);
    while (!current->made.empty()) {
        const MadeObject last = current->made.back();
        current->made.pop_back();
        last.destroy(last.object);
        current->byKind[last.kind] = nullptr;
    }
    ::TlsSetValue(TheSlots().lookup, nullptr);
    delete current;
}

// The thread that ends the process does not reach its thread-end callback.
void DestroyExitingThreadRecord()
{
    ThreadRecord* record = CurrentRecord();
    if (record == nullptr)
        return;
    ::FlsSetValue(TheSlots().cleanup, nullptr);
    DestroyThreadRecord(record);
}

ThreadRecord& MakeCurrentRecord()
{
    if (ThreadRecord* record = CurrentRecord())
        return *record;
    auto* record = new ThreadRecord;
    ::TlsSetValue(TheSlots().lookup, record);
    ::FlsSetValue(TheSlots().cleanup, record);
    return *record;
}

} // namespace

namespace ThreadStateDetail {

int NewKind()
{
    static std::atomic<int> kinds{0};
    return kinds++;
}

void* Find(int kind)
{
    const ThreadRecord* record = CurrentRecord();
    if (record == nullptr || static_cast<size_t>(kind) >= record->byKind.size())
        return nullptr;
    return record->byKind[kind];
}

void Keep(int kind, void* object, Destroy destroy)
{
    ThreadRecord& record = MakeCurrentRecord();
    if (static_cast<size_t>(kind) >= record.byKind.size())
        record.byKind.resize(kind + 1, nullptr);
    record.byKind[kind] = object;
    record.made.push_back({kind, object, destroy});
}

} // namespace ThreadStateDetail
