// CachingTokenizer: the tokeniser of a build. It cuts a line into words and
// classifies each exactly as CParsedCommand::Tokenize does, but remembers what
// every word classified as: a show repeats the same keywords, resources and
// numbers on thousands of lines, and alias expansion tokenises a line again
// after each replacement, so most words are classified once per build.
//
// A word's classification depends on the word alone, so the entries are
// identical to those of CParsedCommand::Tokenize, including the token that a
// keyword or unclassified entry carries over from the operand before it. A
// line that holds no quote, comment, list, comma, parenthesis or white space
// other than blanks is cut at its blanks directly, which is all the
// language's splitter does with such a line.
#pragma once

#include "compiler/HashSlots.h"
#include "framework/core/String.h"
#include "language/ParsedCommand.h"

#include <array>
#include <cstddef>
#include <deque>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// The words of many lines, each line's entries in order, held in one store
// rather than a list a line.
class LineWords
{
public:
    using Line = std::span<const CParsedEntry* const>;

    void Clear()
    {
        m_words.clear();
        m_ends.clear();
    }
    void Add(const std::vector<const CParsedEntry*>& words)
    {
        m_words.insert(m_words.end(), words.begin(), words.end());
        m_ends.push_back(m_words.size());
    }
    std::size_t GetLineCount() const { return m_ends.size(); }
    Line GetLine(std::size_t line) const
    {
        const std::size_t begin = line > 0 ? m_ends[line - 1] : 0;
        return Line(m_words.data() + begin, m_ends[line] - begin);
    }

private:
    std::vector<const CParsedEntry*> m_words;
    // Where each line's words end in m_words.
    std::vector<std::size_t> m_ends;
};

class CachingTokenizer
{
public:
    // The entries of a line's words in order, each the tokeniser's own record
    // of its word: valid as long as the tokeniser. A keyword or unclassified
    // entry here has the empty token; Fill (or the compile's OperandCursor)
    // gives it the one it carries.
    using WordEntries = std::vector<const CParsedEntry*>;

    // As CParsedCommand::SetText: text trimmed as Text and OriginalText,
    // tokenised, CompileText emptied.
    void SetText(CParsedCommand& command, const CString& text);
    // As CParsedCommand::Tokenize: Entries rebuilt from Text.
    void Tokenize(CParsedCommand& command);
    // The entries of a trimmed line's words, without copying any: what
    // precompilation reads of a line, and what the compile makes its entries of.
    void Split(const CString& trimmedLine, WordEntries& words);
    // Entries rebuilt from the words that Split found, as Tokenize makes them.
    static void Fill(CParsedCommand& command, const WordEntries& words);
    // True when the line last split held a list that would have grown the
    // line past the splitter's room, and so stayed as typed.
    bool ListsWereCut() const { return m_listsCut; }
    // The resource of the first such list: its text before the first colon.
    const CString& GetCutList() const { return m_cutList; }
    // True when the text holds nothing that makes the splitter do more than
    // cut at blanks (no quote, comment, list, comma, parenthesis or white
    // space other than blanks).
    static bool IsPlainText(std::string_view text);
    // How many different words have been classified.
    size_t GetWordCount() const { return m_words.size(); }

private:
    // The entry of one word: a keyword, an operand with its token, or an
    // unclassified word (whose token the line fills in).
    const CParsedEntry& Classify(std::string_view word);

    // Every word of the build's lines, with its entry: as many as the show
    // has different words. They never move, so an entry's address lasts.
    struct Word
    {
        std::string Text;
        CParsedEntry Entry;
    };
    std::deque<Word> m_words;
    // The words by the hash of their text; the first table holds a small
    // show's words.
    HashSlots<const Word*, 4096> m_wordsByHash;
    // Room for the word being classified, and the classifier's room, which
    // it fills one token of.
    CString m_word;
    std::array<CParsedToken, 8> m_tokens;
    WordEntries m_scratch;
    // The blank-separated parts of a line whose strings are being joined.
    std::vector<std::string_view> m_parts;
    bool m_listsCut = false;
    CString m_cutList;
};
