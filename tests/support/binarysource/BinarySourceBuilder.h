// Builds show source files in the outdated binary layout: a header, task
// tables in a block chain (optionally with foreign blocks between them) and
// one record per task in reverse pre-order.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct FixtureCommand
{
    std::string Time;
    std::string Command;
    bool Remarked = false;
};

struct FixtureTask
{
    std::string Name;
    std::vector<FixtureCommand> Commands;
    std::vector<FixtureTask> Children;
    bool Expanded = false;
};

struct BinarySourceLayout
{
    std::uint32_t PassCount = 1;
    // Records per task table, in file order; the rest go into a last table.
    std::vector<std::uint32_t> TableSizes;
    // A block of another type between every two task tables.
    bool ForeignBlocks = false;
    // Records carry the expanded and remark words.
    bool WriteFlags = true;
};

struct BinarySourceImage
{
    std::vector<std::uint8_t> Bytes;
    // Offsets of the task records, in file order (reverse pre-order).
    std::vector<std::uint32_t> Records;
    // Offsets of the blocks, in chain order.
    std::vector<std::uint32_t> Blocks;

    std::uint32_t Word(std::uint32_t offset) const;
    void SetWord(std::uint32_t offset, std::uint32_t value);
};

BinarySourceImage BuildBinarySource(const std::vector<FixtureTask>& topLevel,
                                    const BinarySourceLayout& layout = {});
