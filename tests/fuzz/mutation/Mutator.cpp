/*
 * Makes fuzz inputs by copying a random seed and damaging the copy in place with a few randomly
 * chosen edits. Every choice is drawn from one generator, so an input depends on the generator's
 * seed, the order of the seed list and all draws made before it. Adding, removing or reordering a
 * draw therefore changes every later input. A separate helper lists seed files in a stable order
 * to keep that list the same between runs.
 */
#include "tests/fuzz/mutation/Mutator.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <string_view>

namespace {

constexpr std::array<std::uint8_t, 8> kInterestingBytes = {0x00, 0x01, 0x7F, 0x80,
                                                           0xFF, 0x20, 0x0D, 0x0A};
constexpr std::array<std::uint32_t, 8> kInterestingWords = {
    0, 1, 0x7FFFFFFF, 0x80000000, 0xFFFFFFFF, 0xFFFF, 0x10000, 0x40000000};
// Pieces of the formats the seeds are in: XML markup, entity references,
// numbers at the limits and archive tags.
constexpr std::array<std::string_view, 20> kTokens = {"<",
                                                      ">",
                                                      "</",
                                                      "/>",
                                                      "<![CDATA[",
                                                      "]]>",
                                                      "&",
                                                      "&#",
                                                      "&#x",
                                                      ";",
                                                      "\"",
                                                      "=",
                                                      "<!DOCTYPE a [<!ENTITY e \"&e;&e;\">]>",
                                                      "<Task Name=\"x\">",
                                                      "</Task>",
                                                      "99999999999",
                                                      "-2147483648",
                                                      "\xFF\xFF",
                                                      "\xFF\x7F",
                                                      std::string_view("\0", 1)};

} // namespace

// The seeds must not be empty: Below(0) returns 0, so seeds[0] would still be read.
Bytes Mutator::Next(const std::vector<Bytes>& seeds, std::size_t maxSize)
{
    Bytes data = seeds[Below(seeds.size())];
    const std::size_t count = 1 + Below(4);
    for (std::size_t i = 0; i < count; ++i)
        MutateOnce(data, seeds);
    // Only the finished input is cut, so the data may outgrow maxSize between mutations; one
    // DuplicateRange alone can add 8 * 256 = 2048 bytes.
    if (data.size() > maxSize)
        data.resize(maxSize);
    return data;
}

void Mutator::MutateOnce(Bytes& data, const std::vector<Bytes>& seeds)
{
    switch (Below(8)) {
    case 0:
        return FlipBit(data);
    case 1:
        return SetInterestingByte(data);
    case 2:
        return SetInterestingWord(data);
    case 3:
        return InsertToken(data);
    case 4:
        return EraseRange(data);
    case 5:
        return DuplicateRange(data);
    case 6:
        return Truncate(data);
    default:
        return Splice(data, seeds);
    }
}

void Mutator::FlipBit(Bytes& data)
{
    // From C++17 on, the right side of the assignment is evaluated first, so the bit is drawn
    // before the position. An empty input uses up no draws here.
    if (!data.empty())
        data[Below(data.size())] ^= static_cast<std::uint8_t>(1u << Below(8));
}

void Mutator::SetInterestingByte(Bytes& data)
{
    if (!data.empty())
        data[Below(data.size())] = kInterestingBytes[Below(kInterestingBytes.size())];
}

void Mutator::SetInterestingWord(Bytes& data)
{
    if (data.size() < 4)
        return;
    const std::uint32_t word = kInterestingWords[Below(kInterestingWords.size())];
    // The last start is size - 4, so a 4-byte input always gives offset 0. memcpy allows unaligned
    // offsets and writes the word in the machine's byte order.
    std::memcpy(data.data() + Below(data.size() - 3), &word, sizeof word);
}

void Mutator::InsertToken(Bytes& data)
{
    const std::string_view token = kTokens[Below(kTokens.size())];
    // The + 1 lets the token land after the last byte, and makes an empty input valid.
    const auto at = data.begin() + static_cast<std::ptrdiff_t>(Below(data.size() + 1));
    data.insert(at, token.begin(), token.end());
}

void Mutator::EraseRange(Bytes& data)
{
    if (data.empty())
        return;
    const std::size_t start = Below(data.size());
    // The range stays inside the data: with 10 bytes and start 7, the length is 1 to 3.
    const std::size_t length = 1 + Below(std::min<std::size_t>(data.size() - start, 64));
    data.erase(data.begin() + static_cast<std::ptrdiff_t>(start),
               data.begin() + static_cast<std::ptrdiff_t>(start + length));
}

void Mutator::DuplicateRange(Bytes& data)
{
    if (data.empty())
        return;
    const std::size_t start = Below(data.size());
    const std::size_t length = 1 + Below(std::min<std::size_t>(data.size() - start, 256));
    // A copy is needed because a vector can't insert a range of its own elements, and growing may
    // move them.
    const Bytes piece(data.begin() + static_cast<std::ptrdiff_t>(start),
                      data.begin() + static_cast<std::ptrdiff_t>(start + length));
    const std::size_t times = 1 + Below(8);
    for (std::size_t i = 0; i < times; ++i)
        data.insert(data.begin() + static_cast<std::ptrdiff_t>(start), piece.begin(), piece.end());
}

void Mutator::Truncate(Bytes& data)
{
    data.resize(Below(data.size() + 1));
}

void Mutator::Splice(Bytes& data, const std::vector<Bytes>& seeds)
{
    const Bytes& other = seeds[Below(seeds.size())];
    if (other.empty())
        return;
    const std::size_t from = Below(other.size());
    // Unlike the other ranges this has no cap, so a whole seed can be inserted.
    const std::size_t length = 1 + Below(other.size() - from);
    const auto at = data.begin() + static_cast<std::ptrdiff_t>(Below(data.size() + 1));
    data.insert(at, other.begin() + static_cast<std::ptrdiff_t>(from),
                other.begin() + static_cast<std::ptrdiff_t>(from + length));
}

std::vector<std::filesystem::path> FilesIn(const std::filesystem::path& folder)
{
    std::vector<std::filesystem::path> files;
    if (std::filesystem::is_directory(folder))
        for (const auto& entry : std::filesystem::directory_iterator(folder))
            if (entry.is_regular_file() && entry.path().filename().string()[0] != '.')
                files.push_back(entry.path());
    // Directory iteration has no specified order, and seeds are picked by index, so unsorted names
    // would break replay.
    std::sort(files.begin(), files.end());
    return files;
}
