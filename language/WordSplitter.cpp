#include "language/WordSplitter.h"

#include "language/WhiteSpace.h"

#include <string>
#include <string_view>

// Every byte searched for here lies below 0x40 and is never the trail byte of
// a double-byte character (see WhiteSpace.h), so the searches run on bytes.
// Only the replacement of a whole word, which may begin with any character,
// goes through CString's character-aware Replace.

namespace {

constexpr char kBlank = ' ';
constexpr char kComma = ',';
constexpr char kListEnd = ';';
constexpr char kQuote = '"';
constexpr std::string_view kCommentStart = "//";
constexpr std::string_view kParentheses = "()";
constexpr std::size_t kNone = std::string_view::npos;

// A "//" after the first character ends the line; at the very start it is
// kept, since "//" alone is the keyword of an empty command.
std::string CutComment(std::string_view line)
{
    const std::size_t comment = line.find(kCommentStart);
    if (comment != kNone && comment > 0)
        return std::string(TrimWhiteSpace(line.substr(0, comment)));
    return std::string(line);
}

// Keeps a comma list such as "1, 2, 3" together as one word.
std::string RemoveBlanksAfterCommas(std::string_view line)
{
    std::string kept;
    kept.reserve(line.size());
    bool afterComma = false;
    for (const char ch : line) {
        if (afterComma && ch == kBlank)
            continue;
        kept += ch;
        afterComma = ch == kComma;
    }
    return kept;
}

std::size_t FirstNonBlank(std::string_view text)
{
    return std::min(text.find_first_not_of(kBlank), text.size());
}

// "TYPE:1,2,3;rest" becomes "TYPE:1 TYPE:2 TYPE:3 rest": the part before the
// semicolon has each comma replaced by a blank and the text up to its first
// colon; with no colon the commas just become blanks.
std::string ExpandList(std::string_view text, std::size_t semicolon)
{
    const std::string_view list = TrimWhiteSpace(text.substr(0, semicolon));
    const std::size_t colon = list.find(':');
    const std::string_view prefix = colon != kNone ? list.substr(0, colon + 1) : std::string_view();
    std::string expanded;
    for (const char ch : list) {
        if (ch == kComma) {
            expanded += kBlank;
            expanded += prefix;
        } else {
            expanded += ch;
        }
    }
    expanded += kBlank;
    expanded += text.substr(semicolon + 1);
    return expanded;
}

// Replaces every occurrence of a word in the text, matching whole characters only.
std::string ReplaceWord(const std::string& text, std::string_view word, const std::string& by)
{
    CString replaced{std::string_view(text)};
    replaced.Replace(CString(word), CString(std::string_view(by)));
    return replaced.Str();
}

// The last word of a line: its commas become blanks and it stays one word.
CString LastWord(std::string_view rest)
{
    std::string word(rest);
    for (char& ch : word) {
        if (ch == kComma)
            ch = kBlank;
    }
    return CString(std::string_view(word));
}

// Splits at blanks; a word keeps the blanks before it. A word that holds a
// semicolon ends a list, which is expanded in place and split again.
std::vector<CString> SplitAtBlanks(std::string rest)
{
    std::vector<CString> words;
    std::size_t front = 0;
    while (front < rest.size()) {
        const std::string_view text = std::string_view(rest).substr(front);
        const std::size_t start = FirstNonBlank(text);
        const std::size_t blank = text.find(kBlank, start);
        const std::string_view word = text.substr(0, blank);
        const std::size_t semicolon = word.find(kListEnd, start);
        if (semicolon != kNone) {
            const std::string expanded = ExpandList(word, semicolon);
            rest = blank != kNone ? ReplaceWord(rest.substr(front), word, expanded) : expanded;
            front = 0;
        } else if (blank != kNone) {
            words.emplace_back(word);
            front += blank + 1;
        } else {
            words.push_back(LastWord(text));
            break;
        }
    }
    return words;
}

// A word that begins a string literal is complete once it holds a closing
// quote after its opening one. The opening quote is the first character that
// is not a blank: a string typed after two blanks is joined like any other.
bool ClosesString(const CString& word)
{
    const std::string_view text = word.Str();
    return text.find(kQuote, FirstNonBlank(text) + 1) != kNone;
}

bool HoldsQuote(const CString& word)
{
    return word.Str().find(kQuote) != kNone;
}

CString WithoutParentheses(const CString& word)
{
    std::string text = word.Str();
    std::erase_if(text, [](char ch) { return kParentheses.find(ch) != kNone; });
    return CString(std::string_view(text));
}

// Joins the words of a quoted string that the blanks had split; parentheses
// are dropped from every other word. The first word is never joined.
std::vector<CString> JoinQuotedStrings(const std::vector<CString>& split)
{
    std::vector<CString> words;
    std::size_t next = 0;
    while (next < split.size()) {
        const CString& first = split[next++];
        const CString word = HoldsQuote(first) ? first : WithoutParentheses(first);
        if (!word.IsEmpty())
            words.push_back(word);
        while (next < split.size() && HoldsQuote(split[next])) {
            CString quoted = split[next++];
            while (next < split.size() && !ClosesString(quoted))
                quoted += kBlank + split[next++];
            words.push_back(quoted);
        }
    }
    return words;
}

} // namespace

std::vector<CString> SplitCommandLine(const CString& line)
{
    const std::string text = CutComment(line.Str());
    return JoinQuotedStrings(SplitAtBlanks(RemoveBlanksAfterCommas(text)));
}
