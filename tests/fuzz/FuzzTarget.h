// What every fuzz target provides, and small helpers they share. A target
// source defines LLVMFuzzerTestOneInput only: the fuzz build links it with
// libFuzzer, the host build with ReplayMain.cpp, which feeds it the corpus and
// regression files under tests/data.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace fuzz {

// A property a reader must keep failed: the run stops here, so libFuzzer
// keeps the input as a crash and the replay fails.
[[noreturn]] inline void Fail(const char* what)
{
    std::fprintf(stderr, "fuzz property failed: %s\n", what);
    std::abort();
}

inline void Check(bool condition, const char* what)
{
    if (!condition)
        Fail(what);
}

// Takes choices from the front of an input and hands out the rest, so one
// file always reproduces one run exactly.
class Input
{
public:
    Input(const std::uint8_t* data, std::size_t size) : m_data(data), m_size(size) {}

    // The next byte, 0 once the input is used up.
    std::uint8_t Byte()
    {
        if (m_size == 0)
            return 0;
        --m_size;
        return *m_data++;
    }
    const std::uint8_t* Data() const { return m_data; }
    std::size_t Size() const { return m_size; }
    // The rest as text; the readers of C strings stop at a NUL byte, as they
    // would in the program.
    std::string Text() const { return std::string(reinterpret_cast<const char*>(m_data), m_size); }

private:
    const std::uint8_t* m_data;
    std::size_t m_size;
};

} // namespace fuzz
