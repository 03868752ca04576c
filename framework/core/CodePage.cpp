/*
 * Tells text code whether a byte opens a two-byte character, so that it can step through or search
 * a text without splitting one. A single atomic override stands behind the queries: zero means the
 * system's ANSI code page on Windows and single-byte text elsewhere, and another value redirects
 * HasLeadBytes, IsLeadByte and, through it, CharLength. Windows answers from its own tables, the
 * other build from a short range table.
 */
#include "framework/core/CodePage.h"

#include <algorithm>
#include <atomic>
#include <iterator>

#ifdef _WIN32
#include <windows.h>
#endif

namespace {

// Relaxed access is enough, because the number stands alone and announces no other data.
std::atomic<UINT> g_testCodePage{0};

#ifndef _WIN32
// Lead-byte ranges of the double-byte code pages the tests may select on the
// host, where the system has no code page tables for them.
struct LeadByteRange
{
    UINT codePage;
    BYTE first;
    BYTE last;
};

// A code page may need several rows: in 932 the bytes 0xA0 to 0xDF lie between its two ranges and
// start no pair.
constexpr LeadByteRange kLeadByteRanges[] = {
    {932, 0x81, 0x9F}, {932, 0xE0, 0xFC}, {936, 0x81, 0xFE}, {949, 0x81, 0xFE}, {950, 0x81, 0xFE},
};

bool IsTableLeadByte(UINT codePage, BYTE ch)
{
    for (const LeadByteRange& range : kLeadByteRanges) {
        if (range.codePage == codePage && ch >= range.first && ch <= range.last)
            return true;
    }
    return false;
}
#endif

#ifdef _WIN32
bool CodePageHasLeadBytes(UINT codePage)
{
    CPINFO info{};
    return ::GetCPInfo(codePage, &info) && info.MaxCharSize > 1;
}
#endif

} // namespace

namespace CodePage {

bool HasLeadBytes()
{
    const UINT codePage = g_testCodePage.load(std::memory_order_relaxed);
#ifdef _WIN32
    if (codePage != 0)
        return CodePageHasLeadBytes(codePage);
    // The system's ANSI code page does not change while the program runs.
    static const bool systemHasLeadBytes = CodePageHasLeadBytes(CP_ACP);
    return systemHasLeadBytes;
#else
    return std::any_of(
        std::begin(kLeadByteRanges), std::end(kLeadByteRanges),
        [codePage](const LeadByteRange& range) { return range.codePage == codePage; });
#endif
}

bool IsLeadByte(BYTE ch)
{
    if (ch < 0x80)
        return false;
    const UINT codePage = g_testCodePage.load(std::memory_order_relaxed);
#ifdef _WIN32
    if (codePage != 0)
        return IsDBCSLeadByteEx(codePage, ch) != FALSE;
    return IsDBCSLeadByte(ch) != FALSE;
#else
    return codePage != 0 && IsTableLeadByte(codePage, ch);
#endif
}

int CharLength(const char* text, int length, int index)
{
    // A lead byte in the last position counts as 1: with length 3 and index 2, 3 < 3 fails, so a
    // walk cannot step past the end.
    if (index + 1 < length && IsLeadByte(static_cast<BYTE>(text[index])))
        return 2;
    return 1;
}

void SelectForTesting(UINT codePage)
{
    g_testCodePage.store(codePage, std::memory_order_relaxed);
}

UINT SelectedForTesting()
{
    return g_testCodePage.load(std::memory_order_relaxed);
}

} // namespace CodePage
