#include "editor/FindMatcher.h"

#include <cctype>
#include <string>

namespace {

bool IsBlank(char ch)
{
    return ch == ' ' || ch == '\t';
}

std::string Folded(const std::string& text, BOOL matchCase)
{
    std::string folded = text;
    if (!matchCase) {
        for (char& ch : folded)
            ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    }
    return folded;
}

// What is looked for: the find text as given, or without its surrounding
// blanks when whole words are asked for.
std::string Needle(const CString& findText, const FindOptions& options)
{
    CString needle = findText;
    if (options.wholeWord)
        needle.Trim(" \t");
    return Folded(needle.Str(), options.matchCase);
}

bool IsWholeWordAt(const std::string& text, std::size_t at, std::size_t length)
{
    const bool blankBefore = at == 0 || IsBlank(text[at - 1]);
    const bool blankAfter = at + length == text.size() || IsBlank(text[at + length]);
    return blankBefore && blankAfter;
}

// The position of the first acceptable occurrence at or after start, or npos.
std::size_t NextMatch(const std::string& haystack, const std::string& needle, std::size_t start,
                      BOOL wholeWord)
{
    for (std::size_t at = haystack.find(needle, start); at != std::string::npos;
         at = haystack.find(needle, at + 1)) {
        if (!wholeWord || IsWholeWordAt(haystack, at, needle.size()))
            return at;
    }
    return std::string::npos;
}

} // namespace

BOOL FindTextMatches(const CString& text, const CString& findText, const FindOptions& options)
{
    const std::string needle = Needle(findText, options);
    if (needle.empty())
        return FALSE;
    const std::string haystack = Folded(text.Str(), options.matchCase);
    return NextMatch(haystack, needle, 0, options.wholeWord) != std::string::npos;
}

int ReplaceFoundText(CString& text, const CString& findText, const CString& replaceText,
                     const FindOptions& options)
{
    const std::string needle = Needle(findText, options);
    if (needle.empty())
        return 0;
    // Positions are found in the folded copy of the original text and the
    // result is built anew, so replacements of any length never shift them.
    const std::string& original = text.Str();
    const std::string haystack = Folded(original, options.matchCase);
    std::string result;
    int count = 0;
    std::size_t copied = 0;
    for (std::size_t at = NextMatch(haystack, needle, 0, options.wholeWord);
         at != std::string::npos;
         at = NextMatch(haystack, needle, at + needle.size(), options.wholeWord)) {
        result.append(original, copied, at - copied);
        result += replaceText.Str();
        copied = at + needle.size();
        ++count;
    }
    if (count > 0) {
        result.append(original, copied, std::string::npos);
        text = CString(std::string_view(result));
    }
    return count;
}
