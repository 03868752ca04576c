// Cuts a command line into the words that the tokeniser then classifies: the
// comment is cut off, semicolon lists are expanded and quoted strings that
// blanks had split are joined again.
#pragma once

#include "framework/core/String.h"

#include <algorithm>
#include <array>
#include <string_view>
#include <vector>

// The words of a line in order. A word keeps the blanks that stood before it,
// so a re-joined string literal keeps its spacing. When listsCut is given, it
// tells whether a list stayed unexpanded because the line ran out of room;
// cutList then receives the resource of the first such list, its text before
// the first colon.
std::vector<CString> SplitCommandLine(const CString& line, bool* listsCut = nullptr,
                                      CString* cutList = nullptr);

namespace WordSplitting {

// How much the expanded lists of one line may add to it. Each comma of a list
// repeats the list's text up to its first colon, so a list can grow with the
// square of its length; no real line comes near this, and a list that would
// pass it is left as typed rather than expanded.
inline constexpr std::size_t kListExpansionRoom = 64 * 1024;

// The characters that make SplitCommandLine do more than cut at blanks: a
// quote joins words into a string (first here), "//" starts a comment, ";"
// ends a list, a comma joins a list, parentheses are dropped, and other white
// space stays inside a word.
inline constexpr std::string_view kSpecials = "\"/;,()\t\n\r\v\f";

// The kinds of special character, as bits: a text's kinds are found in one
// pass of one table lookup a byte.
inline constexpr unsigned kQuoteSpecial = 1;
inline constexpr unsigned kSlashSpecial = 2;
inline constexpr unsigned kOtherSpecial = 4;

inline constexpr std::array<unsigned char, 256> kSpecialKinds = [] {
    std::array<unsigned char, 256> kinds{};
    for (const char ch : kSpecials)
        kinds[static_cast<unsigned char>(ch)] = kOtherSpecial;
    kinds[static_cast<unsigned char>('"')] = kQuoteSpecial;
    kinds[static_cast<unsigned char>('/')] = kSlashSpecial;
    return kinds;
}();

// The kinds of special character the text holds.
inline unsigned SpecialKindsIn(std::string_view text)
{
    unsigned kinds = 0;
    for (const char ch : text)
        kinds |= kSpecialKinds[static_cast<unsigned char>(ch)];
    return kinds;
}

// True when the text holds none of them: the splitter only cuts it at blanks.
inline bool IsPlainText(std::string_view text)
{
    return SpecialKindsIn(text) == 0;
}

// A trimmed line without its comment, as the splitter cuts it: a "//" after
// the first character ends the line and the rest is trimmed; at the very
// start it is kept, since "//" alone is the keyword of an empty command.
inline std::string_view WithoutComment(std::string_view line)
{
    const std::size_t comment = line.find("//");
    if (comment == std::string_view::npos || comment == 0)
        return line;
    line = line.substr(0, comment);
    return line.substr(0, line.find_last_not_of(' ') + 1);
}

// The words of a trimmed plain line exactly as SplitCommandLine cuts them: at
// each blank that follows a word; the further blanks before a word stay in it.
template <typename Visit> void ForEachPlainWord(std::string_view line, Visit&& visit)
{
    std::size_t front = 0;
    while (front < line.size()) {
        const std::size_t start = line.find_first_not_of(' ', front);
        const std::size_t blank = line.find(' ', start);
        if (blank == std::string_view::npos) {
            visit(line.substr(front));
            return;
        }
        visit(line.substr(front, blank - front));
        front = blank + 1;
    }
}

// As the splitter decides that a word begun with a quote is complete: it holds
// a quote after its first character that is not a blank.
inline bool ClosesString(std::string_view word)
{
    const std::size_t first = std::min(word.find_first_not_of(' '), word.size());
    return word.find('"', first + 1) != std::string_view::npos;
}

// The words of a trimmed line whose only special characters are quotes,
// exactly as SplitCommandLine gives them: the line is cut at its blanks, and
// a word holding a quote (other than the line's first word) is joined with
// the words after it, each after one blank, until it closes its string. A
// joined word is therefore the stretch of the line from its first part to its
// last, and every word is a view of the line. parts is scratch room.
template <typename Visit>
void ForEachQuotedLineWord(std::string_view line, std::vector<std::string_view>& parts,
                           Visit&& visit)
{
    parts.clear();
    ForEachPlainWord(line, [&](std::string_view part) { parts.push_back(part); });
    std::size_t next = 0;
    while (next < parts.size()) {
        visit(parts[next++]);
        while (next < parts.size() && parts[next].find('"') != std::string_view::npos) {
            std::string_view joined = parts[next++];
            // Only the part just joined can close the string: searching the
            // whole joined word again would make a long string quadratic.
            bool closed = ClosesString(joined);
            while (next < parts.size() && !closed) {
                const std::string_view part = parts[next++];
                joined = std::string_view(
                    joined.data(),
                    static_cast<std::size_t>(part.data() + part.size() - joined.data()));
                closed = part.find('"') != std::string_view::npos;
            }
            visit(joined);
        }
    }
}

// The words of a trimmed line as SplitCommandLine gives them, as views of the
// line, when the line needs no more than cutting off its comment, cutting at
// blanks and joining strings; false (and nothing visited) when it needs the
// full splitter. A slash is special only as a comment's start.
template <typename Visit>
bool ForEachSimpleLineWord(std::string_view line, std::vector<std::string_view>& parts,
                           Visit&& visit)
{
    const unsigned kinds = SpecialKindsIn(line);
    if (kinds == 0) {
        ForEachPlainWord(line, visit);
        return true;
    }
    if ((kinds & kOtherSpecial) != 0)
        return false;
    if ((kinds & kSlashSpecial) != 0)
        line = WithoutComment(line);
    if ((kinds & kQuoteSpecial) == 0 || line.find('"') == std::string_view::npos)
        ForEachPlainWord(line, visit);
    else
        ForEachQuotedLineWord(line, parts, visit);
    return true;
}

} // namespace WordSplitting
