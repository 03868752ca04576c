#include "compiler/CachingTokenizer.h"

#include "language/WhiteSpace.h"
#include "language/WordSplitter.h"

#include <algorithm>
#include <string_view>
#include <utility>

bool CachingTokenizer::IsPlainText(std::string_view text)
{
    return WordSplitting::IsPlainText(text);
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
    m_listsCut = false;
    const auto add = [&](std::string_view word) { words.push_back(&Classify(word)); };
    if (WordSplitting::ForEachSimpleLineWord(trimmedLine.Str(), m_parts, add))
        return;
    for (const CString& word : SplitCommandLine(trimmedLine, &m_listsCut, &m_cutList))
        add(word.Str());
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
    const size_t hash = std::hash<std::string_view>()(text);
    if (const Word* known =
            m_wordsByHash.Find(hash, [text](const Word* word) { return word->Text == text; }))
        return known->Entry;
    // The word as a text of its own, in room that the next word reuses.
    const int length = static_cast<int>(text.size());
    std::copy(text.begin(), text.end(), m_word.GetBufferSetLength(length));
    m_word.ReleaseBuffer(length);
    const CString& word = m_word;
    CParsedEntry found;
    found.Opcode = CParsedCommand::LookupCommandKeyword(word);
    CParsedToken* tokens = m_tokens.data();
    int count = static_cast<int>(m_tokens.size());
    if (found.Opcode != CommandOpcode::NotKeyword) {
        found.Kind = EntryKind::Keyword;
        found.Text = TrimmedText(word);
    } else if (CParsedCommand::ClassifyToken(word, tokens, &count)) {
        found.Kind = EntryKind::Operand;
        found.Token = std::move(tokens[0]);
        found.Text = found.Token.Text;
    } else {
        found.Text = TrimmedText(word);
    }
    const Word& added = m_words.emplace_back(Word{std::string(text), std::move(found)});
    m_wordsByHash.Add(hash, &added);
    return added.Entry;
}
