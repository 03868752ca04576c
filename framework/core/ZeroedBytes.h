// A zero-filled byte buffer taken from calloc. A large one comes straight
// from fresh pages of the system, which are zero already, so it costs no
// working set until it is written; new BYTE[n]() writes every byte at once.
#pragma once

#include "framework/core/Types.h"

#include <cstddef>
#include <cstdlib>
#include <memory>
#include <new>

struct FreeZeroedBytes
{
    void operator()(BYTE* bytes) const { std::free(bytes); }
};

using ZeroedBytes = std::unique_ptr<BYTE[], FreeZeroedBytes>;

// Throws std::bad_alloc, as new does, when the memory cannot be had.
inline ZeroedBytes AllocateZeroedBytes(std::size_t size)
{
    auto* bytes = static_cast<BYTE*>(std::calloc(size, 1));
    if (bytes == nullptr)
        throw std::bad_alloc();
    return ZeroedBytes(bytes);
}
