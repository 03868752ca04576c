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

#include "framework/core/String.h"
#include "language/ParsedCommand.h"

#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

class CachingTokenizer
{
public:
    // The entries of a line's words in order, each the tokeniser's own record
    // of its word: valid as long as the tokeniser. A keyword or unclassified
    // entry here has the empty token; Fill gives it the one it carries.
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
    // True when the text holds nothing that makes the splitter do more than
    // cut at blanks (no quote, comment, list, comma, parenthesis or white
    // space other than blanks).
    static bool IsPlainText(std::string_view text);

private:
    // Hashes a word given as any kind of text, so a word cut out of a line
    // is looked up without being copied.
    struct WordHash
    {
        using is_transparent = void;
        size_t operator()(std::string_view word) const
        {
            return std::hash<std::string_view>()(word);
        }
    };

    // The entry of one word: a keyword, an operand with its token, or an
    // unclassified word (whose token the line fills in).
    const CParsedEntry& Classify(std::string_view word);

    // Every word of the build's lines: as many as the show has different words.
    std::unordered_map<std::string, CParsedEntry, WordHash, std::equal_to<>> m_words;
    WordEntries m_scratch;
    // The blank-separated parts of a line whose strings are being joined.
    std::vector<std::string_view> m_parts;
};
