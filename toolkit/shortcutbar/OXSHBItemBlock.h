// The private clipboard block that carries a dragged group-list item: its
// label, data value, up to two one-image image lists and the owner's extra
// data. Reading it trusts nothing: every length is checked against the block.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// The name of the registered clipboard format of the block.
constexpr char kSHBItemFormatName[] = "Shortcut bar child window item";

struct SHBItemImage
{
    // 0 for the list's normal image list, 1 for its small image list.
    std::uint32_t nKind = 0;
    // A one-image image list as the image-list archive writer stores it.
    std::vector<std::uint8_t> bytes;
};

struct SHBItemBlock
{
    static constexpr std::size_t kMaxImages = 2;

    std::string label;
    std::uint32_t nData = 0;
    std::vector<SHBItemImage> images;
    std::vector<std::uint8_t> extra;

    // The block as it travels (integers little-endian, 32 bits).
    std::vector<std::uint8_t> Write() const;
    // The block read from the given bytes (the global memory's size is the
    // limit); nothing when any part lies outside them or is malformed.
    static std::optional<SHBItemBlock> Read(const std::uint8_t* pBytes, std::size_t nSize);
};
