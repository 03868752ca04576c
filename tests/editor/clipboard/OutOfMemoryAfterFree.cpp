/*
 * Replaces the program's global operator new and delete: freeing the watched object sets a flag
 * for its thread, and the next allocation there clears the flag and throws.
 */
#include "OutOfMemoryAfterFree.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

std::atomic<const void*> watchedObject{nullptr};
thread_local bool failNextAllocation = false;

} // namespace

OutOfMemoryAfterFree::OutOfMemoryAfterFree(const void* object)
{
    failNextAllocation = false;
    watchedObject = object;
}

OutOfMemoryAfterFree::~OutOfMemoryAfterFree()
{
    watchedObject = nullptr;
    failNextAllocation = false;
}

void* operator new(std::size_t size)
{
    if (failNextAllocation) {
        failNextAllocation = false;
        throw std::bad_alloc();
    }
    if (void* block = std::malloc(size == 0 ? 1 : size))
        return block;
    throw std::bad_alloc();
}

void operator delete(void* block) noexcept
{
    const void* watched = block;
    // The exchange ends the watch in the same step, so a later block at this address cannot set
    // the flag again.
    if (block != nullptr && watchedObject.compare_exchange_strong(watched, nullptr))
        failNextAllocation = true;
    std::free(block);
}

void operator delete(void* block, std::size_t) noexcept
{
    ::operator delete(block);
}
