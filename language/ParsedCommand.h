// CParsedCommand: a time text or command text of a show together with its
// words, each a command keyword, a classified operand or an unclassified word.
#pragma once

#include "framework/core/List.h"
#include "framework/core/String.h"
#include "language/ParsedEntry.h"
#include "language/ParsedToken.h"
#include "language/Vocabulary.h"

class CParsedCommand
{
public:
    CParsedCommand() = default;
    // Keeps the text as typed, untrimmed and not parsed.
    explicit CParsedCommand(const char* text);
    CParsedCommand(const CParsedCommand&) = delete;
    CParsedCommand& operator=(const CParsedCommand&) = delete;

    // Stores the text, trimmed, as Text and OriginalText, tokenises it and
    // empties CompileText.
    CParsedCommand& SetText(const CString& text);
    // Rebuilds Entries from Text.
    void Tokenize();

    // Vocabulary lookups as the language defines them: keywords and resource
    // types are trimmed first, property words are compared as given.
    static CommandOpcode LookupCommandKeyword(const CString& word);
    static OperandType LookupResourceType(const CString& word);
    static ::PropertyId LookupPropertyKeyword(const CString& word);

    // 1 and the token in tokens[0] with *count 1 when the word is an operand;
    // 0 when it is not. The caller gives room for at least one token.
    static int ClassifyToken(const CString& word, CParsedToken* tokens, int* count);
    static int ParseNumberLiteral(const CString& text);

    // The working text that is tokenised; precompilation may replace it.
    CString Text;
    // The text as typed: what editors show and the source file stores.
    CString OriginalText;
    // When the build puts a text here, it is compiled instead of Text.
    CString CompileText;
    // One entry per word; the compiler consumes them with RemoveHead.
    CList<CParsedEntry> Entries;

private:
    // The entries of one word; tokens is the classifier's room.
    void AddWordEntries(const CString& word, CParsedEntry& entry, CParsedToken* tokens);
};
