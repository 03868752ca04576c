// The comparison and replacement of find and replace, as a table of texts.
#include "editor/FindMatcher.h"

#include <gtest/gtest.h>

namespace {

struct MatcherCase
{
    const char* text;
    const char* find;
    BOOL matchCase;
    BOOL wholeWord;
    bool matches;
    const char* replace;
    const char* replaced; // the text after replacing
    int count;
};

constexpr BOOL kCase = TRUE;
constexpr BOOL kWord = TRUE;

const MatcherCase kCases[] = {
    // Whole words at the start, the end, between blanks, alone, with and without case.
    {"ON light", "on", FALSE, kWord, true, "OFF", "OFF light", 1},
    {"ON light", "on", kCase, kWord, false, "OFF", "ON light", 0},
    {"turn on", "on", kCase, kWord, true, "off", "turn off", 1},
    {"turn on now", "ON", FALSE, kWord, true, "off", "turn off now", 1},
    {"on", "on", kCase, kWord, true, "off", "off", 1},
    {"go\ton", "on", kCase, kWord, true, "off", "go\toff", 1},
    // Surrounding blanks of the find text do not count for whole words.
    {"go on now", " on ", kCase, kWord, true, "off", "go off now", 1},
    // Inside a word: no whole-word match, with or without case; every
    // occurrence is judged on its own, not only the first.
    {"onion", "on", kCase, kWord, false, "off", "onion", 0},
    {"Onion", "on", FALSE, kWord, false, "off", "Onion", 0},
    {"onion on", "on", FALSE, kWord, true, "X", "onion X", 1},
    {"ON onion on", "on", FALSE, kWord, true, "X", "X onion X", 2},
    // Without whole word any occurrence counts.
    {"onion", "on", kCase, FALSE, true, "X", "XiX", 2},
    {"Onion", "on", kCase, FALSE, true, "X", "OniX", 1},
    // Replacements longer and shorter than the match, without case.
    {"On on ON", "on", FALSE, FALSE, true, "off", "off off off", 3},
    {"AB ab Ab", "ab", FALSE, FALSE, true, "a", "a a a", 3},
    {"xONyOnz", "on", FALSE, FALSE, true, "----", "x----y----z", 2},
    // A replacement that holds the find text is not searched again.
    {"a a", "a", kCase, kWord, true, "aa", "aa aa", 2},
    // Nothing to look for finds nothing.
    {"text", "", FALSE, FALSE, false, "x", "text", 0},
    {"a  b", "  ", kCase, kWord, false, "x", "a  b", 0},
};

TEST(FindMatcher, MatchesAndReplacesPerOccurrence)
{
    for (const MatcherCase& c : kCases) {
        SCOPED_TRACE(std::string("text \"") + c.text + "\" find \"" + c.find + "\" case " +
                     std::to_string(c.matchCase) + " word " + std::to_string(c.wholeWord));
        const FindOptions options{c.matchCase, c.wholeWord};
        EXPECT_EQ(!!FindTextMatches(c.text, c.find, options), c.matches);
        CString text = c.text;
        EXPECT_EQ(ReplaceFoundText(text, c.find, c.replace, options), c.count);
        EXPECT_STREQ(text, c.replaced);
    }
}

} // namespace
