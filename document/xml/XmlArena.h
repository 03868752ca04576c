#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <memory_resource>
#include <vector>

// The storage of a parsed tree: its nodes, their child arrays and their texts come from large
// blocks, taken one after another and freed all together when the tree goes, so a parse makes a
// few allocations instead of several per node. Memory handed back before that is not reused.
class CXmlArena : public std::pmr::memory_resource
{
public:
    CXmlArena() = default;
    CXmlArena(const CXmlArena&) = delete;
    CXmlArena& operator=(const CXmlArena&) = delete;
    ~CXmlArena() override = default;

    // A zero-terminated copy of length characters of text.
    const char* CopyText(const char* text, std::size_t length);
    // The stored copy of a name: equal names share one copy, so a tree of many elements keeps
    // each distinct name once.
    const char* Intern(const char* name, std::size_t length);
    // Frees every block and forgets every name.
    void Release();
    // Forgets every allocation and name but keeps the blocks for what comes next: a parser that
    // reads again reuses the memory of its last tree.
    void Recycle();

private:
    void* do_allocate(std::size_t bytes, std::size_t alignment) override;
    void do_deallocate(void*, std::size_t, std::size_t) override {}
    bool do_is_equal(const std::pmr::memory_resource& other) const noexcept override
    {
        return this == &other;
    }
    void* NewBlock(std::size_t bytes, std::size_t alignment);
    void GrowNames();

    struct Block
    {
        std::unique_ptr<std::byte[]> Memory;
        std::size_t Size;
    };
    struct NameSlot
    {
        const char* Text;
        std::size_t Length;
        std::uint32_t Hash;
    };

    std::vector<Block> Blocks;
    std::vector<Block> Spare;
    std::byte* Next = nullptr;
    std::size_t Left = 0;
    // Open addressing with linear probing; the table stays at most half full.
    std::vector<NameSlot> Names;
    std::size_t NameCount = 0;
};
