/*
 * Divides a length in pixels among parts by three cases tried in order: everything wanted fits,
 * not even the leasts fit, or something in between. The last case is settled by repeated passes
 * that pin parts to their least. Sums and products are held in 64 bits, so large stored sizes do
 * not overflow them. A separate check judges a single size.
 */
#include "editor/LayoutFit.h"

#include <algorithm>
#include <cstdint>
#include <numeric>

namespace {

// No screen is this many pixels across; a larger size is a damaged file's.
constexpr int kLargestScreenExtent = 16384;

int Wanted(const LayoutPart& part)
{
    return (std::max)(part.nWanted, part.nLeast);
}

std::vector<int> ShrinkLeasts(int nRoom, const std::vector<LayoutPart>& parts, std::int64_t nLeasts)
{
    std::vector<int> sizes;
    for (const LayoutPart& part : parts)
        sizes.push_back(static_cast<int>(
            (std::max<std::int64_t>)(nRoom > static_cast<int>(parts.size()) ? 1 : 0,
                                     part.nLeast * std::int64_t{nRoom} / nLeasts)));
    return sizes;
}

} // namespace

std::vector<int> ShareRoom(int nRoom, const std::vector<LayoutPart>& parts)
{
    nRoom = (std::max)(0, nRoom);
    std::int64_t nWanted = 0;
    std::int64_t nLeasts = 0;
    for (const LayoutPart& part : parts) {
        nWanted += Wanted(part);
        nLeasts += part.nLeast;
    }
    if (nWanted <= nRoom) {
        std::vector<int> sizes;
        for (const LayoutPart& part : parts)
            sizes.push_back(Wanted(part));
        return sizes;
    }
    // The divisor is raised to 1 for a room of 0 with leasts that add up to 0.
    if (nLeasts >= nRoom)
        return ShrinkLeasts(nRoom, parts, (std::max<std::int64_t>)(1, nLeasts));
    // Parts whose proportional share falls below their least take the least;
    // the others share what is left, until no share falls below its least.
    std::vector<bool> atLeast(parts.size(), false);
    // Each repeat pins at least one more part and releases none, so the loop ends. With room 100
    // and parts wanting 180 and 20, both with least 20, the first shares are 90 and 10; the second
    // part is pinned, and the first then gets 180 * 80 / 180 = 80.
    for (bool changed = true; changed;) {
        changed = false;
        std::int64_t nFree = nRoom;
        std::int64_t nShared = 0;
        for (std::size_t i = 0; i < parts.size(); ++i) {
            if (atLeast[i])
                nFree -= parts[i].nLeast;
            else
                nShared += Wanted(parts[i]);
        }
        for (std::size_t i = 0; i < parts.size() && nShared > 0; ++i) {
            if (!atLeast[i] && Wanted(parts[i]) * nFree / nShared < parts[i].nLeast) {
                atLeast[i] = true;
                changed = true;
            }
        }
        if (changed)
            continue;
        std::vector<int> sizes;
        for (std::size_t i = 0; i < parts.size(); ++i)
            sizes.push_back(atLeast[i] || nShared == 0
                                ? parts[i].nLeast
                                : static_cast<int>(Wanted(parts[i]) * nFree / nShared));
        return sizes;
    }
    return {};
}

bool IsNonsenseExtent(int nSize)
{
    return nSize <= 0 || nSize > kLargestScreenExtent;
}
