#include "language/WordSplitter.h"

#include "language/WhiteSpace.h"

#include <string>
#include <string_view>
#include <utility>

// Every byte searched for here lies below 0x40 and is never the trail byte of
// a double-byte character (see WhiteSpace.h), so the searches run on bytes.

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

// Splits at blanks in one pass; a word keeps the blanks before it. A word that
// holds a semicolon ends a list: its expansion is split in its place, as if it
// had been typed there, and the words after it follow unchanged.
class BlankSplitter
{
public:
    std::vector<CString> Split(std::string_view line)
    {
        m_parts.push_back({std::string(line), 0, true});
        while (!m_parts.empty())
            SplitNextWord();
        return std::move(m_words);
    }

private:
    // A part of the line still to split; a part that does not end the line
    // is followed by one blank, which ends its last word or leads the next one.
    struct Part
    {
        std::string Text;
        std::size_t Front;
        bool EndsLine;
    };

    void SplitNextWord()
    {
        Part& part = m_parts.back();
        if (part.Front >= part.Text.size()) {
            EndPart();
            return;
        }
        const std::string_view text = std::string_view(part.Text).substr(part.Front);
        const std::size_t start = FirstNonBlank(text);
        if (start == text.size() && !part.EndsLine) {
            m_leadingBlanks += text;
            EndPart();
            return;
        }
        const std::size_t blank = text.find(kBlank, start);
        const std::string word = TakeLeadingBlanks() + std::string(text.substr(0, blank));
        part.Front = blank == kNone ? part.Text.size() : part.Front + blank + 1;
        const std::size_t semicolon = word.find(kListEnd);
        if (semicolon != kNone) {
            // The list is the part's last word: its expansion takes the part's
            // place, so lists within lists never nest deeper.
            std::string expanded = ExpandList(word, semicolon);
            if (blank == kNone)
                part = {std::move(expanded), 0, part.EndsLine};
            else
                m_parts.push_back({std::move(expanded), 0, false});
        } else if (blank != kNone || !part.EndsLine) {
            m_words.emplace_back(std::string_view(word));
            if (blank == kNone)
                m_parts.pop_back();
        } else {
            m_words.push_back(LastWord(word));
            m_parts.pop_back();
        }
    }

    // The blank after a part that does not end the line leads the next word;
    // blanks left at the end of the line are its last word.
    void EndPart()
    {
        if (!m_parts.back().EndsLine)
            m_leadingBlanks += kBlank;
        else if (!m_leadingBlanks.empty())
            m_words.push_back(LastWord(TakeLeadingBlanks()));
        m_parts.pop_back();
    }

    std::string TakeLeadingBlanks() { return std::exchange(m_leadingBlanks, std::string()); }

    std::vector<Part> m_parts;
    std::vector<CString> m_words;
    // Blanks left over at the end of an expanded list, which lead the next word.
    std::string m_leadingBlanks;
};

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
    return JoinQuotedStrings(BlankSplitter().Split(RemoveBlanksAfterCommas(text)));
}
