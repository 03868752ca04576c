// Memory that runs out the moment a given object is freed: the next
// allocation on the same thread throws std::bad_alloc, once. A removal
// watched so ends half way, just after its first command or task went. The
// test program replaces the global operator new and delete for it.
#pragma once

class OutOfMemoryAfterFree
{
public:
    explicit OutOfMemoryAfterFree(const void* object);
    ~OutOfMemoryAfterFree();
    OutOfMemoryAfterFree(const OutOfMemoryAfterFree&) = delete;
    OutOfMemoryAfterFree& operator=(const OutOfMemoryAfterFree&) = delete;
};
