/*
 * Serves allocations by moving a pointer through large blocks, and starts another block when a
 * request does not fit. Copied texts and interned names take the same path; names are also entered
 * in a hash table whose slots point into the blocks. The table therefore has to go whenever the
 * blocks do, and every pointer handed out earlier is dead from then on.
 */
#include "document/xml/XmlArena.h"

#include <algorithm>
#include <cstring>
#include <new>

namespace {

// Blocks are at least this large; a larger request gets a block of its own size.
constexpr std::size_t kBlockSize = std::size_t{1024} * 1024;
constexpr std::size_t kInitialNameSlots = 64;

// FNV-1a over the name's bytes.
std::uint32_t HashName(const char* name, std::size_t length)
{
    std::uint32_t hash = 2166136261u;
    for (std::size_t i = 0; i < length; ++i)
        hash = (hash ^ static_cast<unsigned char>(name[i])) * 16777619u;
    return hash;
}

} // namespace

void* CXmlArena::do_allocate(std::size_t bytes, std::size_t alignment)
{
    // The bytes up to the next aligned address: one that leaves 5 modulo 8 needs 3. The outer
    // modulo turns a full step into 0.
    const std::size_t padding =
        (alignment - reinterpret_cast<std::uintptr_t>(Next) % alignment) % alignment;
    if (Next == nullptr || bytes + padding > Left)
        return NewBlock(bytes, alignment);
    std::byte* result = Next + padding;
    Next = result + bytes;
    Left -= bytes + padding;
    return result;
}

void* CXmlArena::NewBlock(std::size_t bytes, std::size_t alignment)
{
    // The added alignment covers the worst padding, so the retry below fits and does not come back
    // here.
    const std::size_t size = std::max(kBlockSize, bytes + alignment);
    if (size == kBlockSize && !Spare.empty()) {
        Blocks.push_back(std::move(Spare.back()));
        Spare.pop_back();
    } else {
        Blocks.push_back({std::unique_ptr<std::byte[]>(new std::byte[size]), size});
    }
    Next = Blocks.back().Memory.get();
    Left = size;
    return do_allocate(bytes, alignment);
}

const char* CXmlArena::CopyText(const char* text, std::size_t length)
{
    char* copy = static_cast<char*>(allocate(length + 1, 1));
    std::memcpy(copy, text, length);
    copy[length] = '\0';
    return copy;
}

const char* CXmlArena::Intern(const char* name, std::size_t length)
{
    if (Names.empty())
        Names.assign(kInitialNameSlots, NameSlot{});
    const std::uint32_t hash = HashName(name, length);
    // Works as a modulo because the table starts at 64 slots and only doubles.
    const std::size_t mask = Names.size() - 1;
    for (std::size_t slot = hash & mask;; slot = (slot + 1) & mask) {
        NameSlot& entry = Names[slot];
        if (entry.Text == nullptr) {
            entry = {CopyText(name, length), length, hash};
            // Read before growing, because GrowNames replaces the table that entry refers into.
            const char* text = entry.Text;
            // With 64 slots the 33rd name doubles the table. Free slots are what ends the probing
            // loop.
            if (++NameCount * 2 > Names.size())
                GrowNames();
            return text;
        }
        if (entry.Hash == hash && entry.Length == length &&
            std::memcmp(entry.Text, name, length) == 0)
            return entry.Text;
    }
}

void CXmlArena::GrowNames()
{
    std::vector<NameSlot> old(Names.size() * 2, NameSlot{});
    old.swap(Names);
    const std::size_t mask = Names.size() - 1;
    for (const NameSlot& entry : old) {
        if (entry.Text == nullptr)
            continue;
        std::size_t slot = entry.Hash & mask;
        while (Names[slot].Text != nullptr)
            slot = (slot + 1) & mask;
        Names[slot] = entry;
    }
}

void CXmlArena::Recycle()
{
    // Larger blocks are freed by the clear below, since NewBlock takes spares only for the
    // standard size.
    for (Block& block : Blocks) {
        if (block.Size == kBlockSize)
            Spare.push_back(std::move(block));
    }
    Blocks.clear();
    Next = nullptr;
    Left = 0;
    Names.clear();
    NameCount = 0;
}

void CXmlArena::Release()
{
    Spare.clear();
    Blocks.clear();
    Next = nullptr;
    Left = 0;
    Names.clear();
    NameCount = 0;
}
