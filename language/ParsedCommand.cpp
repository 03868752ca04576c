#include "language/ParsedCommand.h"

#include "language/Literals.h"
#include "language/TokenClassifier.h"
#include "language/WhiteSpace.h"
#include "language/WordSplitter.h"

namespace {

// Room that the tokeniser gives the classifier, which fills one token.
constexpr int kClassifierTokenRoom = 8;

} // namespace

CParsedCommand::CParsedCommand(const char* text) : OriginalText(text) {}

CParsedCommand& CParsedCommand::SetText(const CString& text)
{
    OriginalText = TrimmedText(text);
    Text = OriginalText;
    Tokenize();
    CompileText.Empty();
    return *this;
}

// One working entry serves every word, so a keyword or an unclassified word
// carries the token of the operand before it, with Type None. The line is
// split trimmed: blanks left at its end would read as one more operand, 0.
void CParsedCommand::Tokenize()
{
    Entries.RemoveAll();
    Text = TrimmedText(Text);
    OriginalText = TrimmedText(OriginalText);
    CParsedEntry entry;
    CParsedToken tokens[kClassifierTokenRoom];
    const auto add = [&](std::string_view word) {
        entry.Token.Type = OperandType::None;
        AddWordEntries(CString(word), entry, tokens);
    };
    // Most lines are only cut at blanks and joined at quotes: their words are
    // taken as views of the line, without the splitter's copies.
    std::vector<std::string_view> parts;
    if (WordSplitting::ForEachSimpleLineWord(Text.Str(), parts, add))
        return;
    for (const CString& word : SplitCommandLine(Text))
        add(word.Str());
}

// Every word is tried as a keyword first, wherever it stands on the line.
void CParsedCommand::AddWordEntries(const CString& word, CParsedEntry& entry, CParsedToken* tokens)
{
    int count = kClassifierTokenRoom;
    entry.Opcode = LookupCommandKeyword(word);
    if (entry.Opcode != CommandOpcode::NotKeyword) {
        entry.Kind = EntryKind::Keyword;
        entry.Text = TrimmedText(word);
        Entries.AddTail(entry);
    } else if (ClassifyToken(word, tokens, &count)) {
        for (int i = 0; i < count; ++i) {
            entry.Kind = EntryKind::Operand;
            entry.Token = tokens[i];
            entry.Text = tokens[i].Text;
            Entries.AddTail(entry);
        }
    } else {
        entry.Kind = EntryKind::Unclassified;
        entry.Text = TrimmedText(word);
        Entries.AddTail(entry);
    }
}

CommandOpcode CParsedCommand::LookupCommandKeyword(const CString& word)
{
    return Vocabulary::FindCommandKeyword(TrimWhiteSpace(word.Str()));
}

OperandType CParsedCommand::LookupResourceType(const CString& word)
{
    return Vocabulary::FindResourceType(TrimWhiteSpace(word.Str()));
}

::PropertyId CParsedCommand::LookupPropertyKeyword(const CString& word)
{
    return Vocabulary::FindProperty(word.Str());
}

int CParsedCommand::ClassifyToken(const CString& word, CParsedToken* tokens, int* count)
{
    if (tokens == nullptr || !ClassifyOperandWord(word, tokens[0]))
        return 0;
    if (count != nullptr)
        *count = 1;
    return 1;
}

int CParsedCommand::ParseNumberLiteral(const CString& text)
{
    return ::ParseNumberLiteral(text);
}
