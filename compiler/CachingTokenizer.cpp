#include "compiler/CachingTokenizer.h"

#include "language/WhiteSpace.h"
#include "language/WordSplitter.h"

#include <algorithm>
#include <string_view>

namespace {

// Room that the tokeniser gives the classifier, which fills one token.
constexpr int kClassifierTokenRoom = 8;

// The characters that make SplitCommandLine do more than cut at blanks: a
// quote joins words into a string (first here), "//" starts a comment, ";"
// ends a list, a comma joins a list, parentheses are dropped, and other white
// space stays inside a word.
constexpr std::string_view kSplitterSpecials = "\"/;,()\t\n\r\v\f";

// The words of a trimmed plain line exactly as SplitCommandLine cuts them: at
// each blank that follows a word; the further blanks before a word stay in it.
template <typename Visit> void ForEachPlainWord(std::string_view line, Visit&& visit)
{
    size_t front = 0;
    while (front < line.size()) {
        const size_t start = line.find_first_not_of(' ', front);
        const size_t blank = line.find(' ', start);
        if (blank == std::string_view::npos) {
            visit(line.substr(front));
            return;
        }
        visit(line.substr(front, blank - front));
        front = blank + 1;
    }
}

constexpr char kQuote = '"';

bool HoldsQuote(std::string_view word)
{
    return word.find(kQuote) != std::string_view::npos;
}

// As the splitter decides that a word begun with a quote is complete: it holds
// a quote after its first character that is not a blank.
bool ClosesString(std::string_view word)
{
    const std::size_t first = std::min(word.find_first_not_of(' '), word.size());
    return word.find(kQuote, first + 1) != std::string_view::npos;
}

// The words of a trimmed line whose only special characters are quotes,
// exactly as SplitCommandLine gives them: the line is cut at its blanks, and
// a word holding a quote (other than the line's first word) is joined with
// the words after it, each after one blank, until it closes its string. A
// joined word is therefore the stretch of the line from its first part to its
// last, and every word is a view of the line.
template <typename Visit>
void ForEachQuotedLineWord(std::string_view line, std::vector<std::string_view>& parts,
                           Visit&& visit)
{
    parts.clear();
    ForEachPlainWord(line, [&](std::string_view part) { parts.push_back(part); });
    std::size_t next = 0;
    while (next < parts.size()) {
        visit(parts[next++]);
        while (next < parts.size() && HoldsQuote(parts[next])) {
            std::string_view joined = parts[next++];
            while (next < parts.size() && !ClosesString(joined)) {
                const std::string_view part = parts[next++];
                joined = std::string_view(
                    joined.data(),
                    static_cast<std::size_t>(part.data() + part.size() - joined.data()));
            }
            visit(joined);
        }
    }
}

} // namespace

bool CachingTokenizer::IsPlainText(std::string_view text)
{
    return text.find_first_of(kSplitterSpecials) == std::string_view::npos;
}

// A line whose only special characters are quotes, which ForEachQuotedLineWord cuts.
bool CachingTokenizer::HoldsOnlyQuotes(std::string_view text)
{
    return text.find_first_of(kSplitterSpecials.substr(1)) == std::string_view::npos;
}

void CachingTokenizer::SetText(CParsedCommand& command, const CString& text)
{
    command.OriginalText = TrimmedText(text);
    command.Text = command.OriginalText;
    Tokenize(command);
    command.CompileText.Empty();
}

void CachingTokenizer::Tokenize(CParsedCommand& command)
{
    command.Text = TrimmedText(command.Text);
    command.OriginalText = TrimmedText(command.OriginalText);
    Split(command.Text, m_scratch);
    Fill(command, m_scratch);
}

void CachingTokenizer::Split(const CString& trimmedLine, WordEntries& words)
{
    words.clear();
    const std::string_view line = trimmedLine.Str();
    if (IsPlainText(line)) {
        ForEachPlainWord(line, [&](std::string_view word) { words.push_back(&Classify(word)); });
        return;
    }
    if (HoldsOnlyQuotes(line)) {
        ForEachQuotedLineWord(line, m_parts,
                              [&](std::string_view word) { words.push_back(&Classify(word)); });
        return;
    }
    for (const CString& word : SplitCommandLine(trimmedLine))
        words.push_back(&Classify(word.Str()));
}

// A keyword or unclassified entry carries the token of the operand before it
// on the line, with Type None, as in CParsedCommand::Tokenize.
void CachingTokenizer::Fill(CParsedCommand& command, const WordEntries& words)
{
    command.Entries.RemoveAll();
    POSITION lastOperand = nullptr;
    for (const CParsedEntry* found : words) {
        const POSITION added = command.Entries.AddTail(*found);
        if (found->Kind == EntryKind::Operand) {
            lastOperand = added;
        } else if (lastOperand != nullptr) {
            CParsedToken& token = command.Entries.GetAt(added).Token;
            token = command.Entries.GetAt(lastOperand).Token;
            token.Type = OperandType::None;
        }
    }
}

// Every word is tried as a keyword first, then as an operand. Strings are
// remembered too: a line is tokenised again after each alias replacement and
// once more for the compile.
const CParsedEntry& CachingTokenizer::Classify(std::string_view text)
{
    const auto known = m_words.find(text);
    if (known != m_words.end())
        return known->second;
    const CString word(text);
    CParsedEntry found;
    found.Opcode = CParsedCommand::LookupCommandKeyword(word);
    CParsedToken tokens[kClassifierTokenRoom];
    int count = kClassifierTokenRoom;
    if (found.Opcode != CommandOpcode::NotKeyword) {
        found.Kind = EntryKind::Keyword;
        found.Text = TrimmedText(word);
    } else if (CParsedCommand::ClassifyToken(word, tokens, &count)) {
        found.Kind = EntryKind::Operand;
        found.Token = tokens[0];
        found.Text = tokens[0].Text;
    } else {
        found.Text = TrimmedText(word);
    }
    return m_words.emplace(word.Str(), found).first->second;
}
