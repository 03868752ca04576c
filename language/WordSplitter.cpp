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

// "TYPE:1,2,3" becomes "TYPE:1 TYPE:2 TYPE:3": each comma of a list is
// replaced by a blank and the text up to the list's first colon; with no
// colon the commas just become blanks.
std::string ExpandList(std::string_view list)
{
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
    return expanded;
}

// What expanding the list adds to the line, without building it.
std::size_t ListGrowth(std::string_view list)
{
    const std::size_t colon = list.find(':');
    const std::size_t prefix = colon != kNone ? colon + 1 : 0;
    return static_cast<std::size_t>(std::count(list.begin(), list.end(), kComma)) * prefix;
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

    // True when a list stayed unexpanded for want of room.
    bool WasCut() const { return m_cut; }
    // The resource of the first list that stayed unexpanded.
    std::string_view CutList() const { return m_cutList; }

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
        const std::string_view typed = text.substr(0, blank);
        const std::size_t semicolon = typed.find(kListEnd);
        if (semicolon != kNone && ExpandInPlace(part, typed, semicolon))
            return;
        const std::string word = TakeLeadingBlanks() + std::string(typed);
        part.Front = blank == kNone ? part.Text.size() : part.Front + blank + 1;
        if (blank != kNone || !part.EndsLine) {
            m_words.emplace_back(std::string_view(word));
            if (blank == kNone)
                m_parts.pop_back();
        } else {
            m_words.push_back(LastWord(word));
            m_parts.pop_back();
        }
    }

    // The list before the semicolon is split next, followed by one blank; the
    // part goes on after the semicolon, so the rest of the line is never copied
    // and an expansion holds no semicolon to expand again. A list that would
    // take the line past its expansion room stays as typed, one word.
    bool ExpandInPlace(Part& part, std::string_view typed, std::size_t semicolon)
    {
        const std::string_view list = TrimWhiteSpace(typed.substr(0, semicolon));
        const std::size_t growth = ListGrowth(list);
        if (growth > WordSplitting::kListExpansionRoom - m_grown) {
            if (!m_cut)
                m_cutList = list.substr(0, list.find(':'));
            m_cut = true;
            return false;
        }
        m_grown += growth;
        TakeLeadingBlanks();
        part.Front += semicolon + 1;
        m_parts.push_back({ExpandList(list), 0, false});
        return true;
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
    // What the expanded lists have added to the line so far.
    std::size_t m_grown = 0;
    bool m_cut = false;
    std::string m_cutList;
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
            // Only the part just joined can close it: the joined word is not
            // searched again, so a long string joins in linear time.
            bool closed = ClosesString(quoted);
            while (next < split.size() && !closed) {
                const CString& part = split[next++];
                quoted += kBlank;
                quoted += part;
                closed = HoldsQuote(part);
            }
            words.push_back(std::move(quoted));
        }
    }
    return words;
}

} // namespace

std::vector<CString> SplitCommandLine(const CString& line, bool* listsCut, CString* cutList)
{
    const std::string text = CutComment(line.Str());
    BlankSplitter splitter;
    std::vector<CString> words = JoinQuotedStrings(splitter.Split(RemoveBlanksAfterCommas(text)));
    if (listsCut != nullptr)
        *listsCut = splitter.WasCut();
    if (cutList != nullptr)
        *cutList = CString(splitter.CutList());
    return words;
}
