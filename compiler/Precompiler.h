// CPrecompiler: the precompilation of a show before its commands are
// compiled, on a snapshot of the show.
//
// Pass 1 visits every command of every task in order: it parses the line as
// typed, takes the alias that an alias line defines, and expands the aliases
// of every other line (a word that is an alias, or a dotted word with alias
// parts, is replaced by its root at its first delimited place outside double
// quotes, and the line is parsed again, until no alias word is left). It also
// notes the LABEL and GOTO words that label numbering needs. Pass 2 collects
// the arguments that commands pass to tasks (TaskArgRecord), which the checks
// of a called task's PARAM operands consult.
#pragma once

#include "compiler/AliasList.h"
#include "compiler/BuildReporter.h"
#include "compiler/BuildSnapshot.h"
#include "compiler/CachingTokenizer.h"
#include "compiler/ShowCompiler.h"
#include "language/ParsedCommand.h"

#include <atomic>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

// An alias that keeps expanding after this many replacements in one line is
// taken to contain itself: precompilation stops and the build is cancelled.
inline constexpr int kAliasRecursionLimit = 100;
// A line that alias expansion grows past this many bytes, far beyond any real
// line, can only come from an alias that contains itself: it is cancelled at
// once rather than tokenised again, larger, round after round.
inline constexpr int kAliasExpandedLineLimit = 64 * 1024;
// The error of a line whose lists would grow it past the splitter's room,
// which therefore cannot be compiled as written; "%s" is the list's resource.
inline constexpr char kListExpansionFormat[] =
    "\"%s\" - List expansion exceeds 64 KB; the line cannot be compiled";
// How many bytes of the resource that message quotes, cut before a character
// that would not fit whole, and what marks the cut.
inline constexpr int kListExpansionQuoted = 40;
inline constexpr char kListExpansionQuoteCut[] = "...";
// "%s" is the alias word replaced last.
inline constexpr char kAliasRecursionFormat[] =
    "Alias \"%s\": recursion depth (100) exceeded; cancelling compilation.";
// The Log bar source of the editor and its build.
inline constexpr char kBuildLogSource[] = "Quivane";

// The byte position of the ordinal-th (0-based) occurrence of word in text
// that stands outside double quotes and is delimited: at the start or after a
// blank, ":", ",", "[", "]", "(" or ")", and at the end or before one of them.
// -1 when there is none. This is where alias expansion replaces a word.
int FindDelimitedWord(const CString& text, const CString& word, int ordinal);
// The byte position of the ordinal-th (0-based) occurrence of a command
// keyword, in any case, that the tokeniser takes as a word of its own:
// outside double quotes, with white space, "(", ")" or ";" (or the start or
// end of the text) on each side. -1 when there is none.
int FindKeyword(const CString& text, const CString& keyword, int ordinal);
// The error of a line whose list stayed unexpanded for want of room, naming
// the list's resource: at most kListExpansionQuoted bytes of it, never half
// a double-byte character.
CString ListExpansionMessage(const CString& cutList);

class CPrecompiler
{
public:
    // Aliases are added to and looked up in aliases; cancel is read before
    // every task and command, and set when an alias recurses. The recursion
    // message goes to the reporter's Log. Lines are parsed with tokenizer,
    // which the build goes on using for the compile.
    CPrecompiler(CAliasList& aliases, std::atomic<BOOL>& cancel, BuildReporter& reporter,
                 CachingTokenizer& tokenizer);

    // Both passes over the snapshot: each command's Text, IsLabel, LabelName
    // and Jumps are written (CompileText is emptied), and records receives the
    // task arguments in show order. False when cancelled (records untouched).
    // When lineWords is given, it receives the words of each command's Text
    // in show order, so the compile need not split the lines again.
    bool Run(BuildSnapshot& snapshot, std::vector<TaskArgRecord>& records,
             LineWords* lineWords = nullptr);

private:
    // What a word is replaced by.
    struct KnownReplacement
    {
        bool Found = false;
        // A root used comes from a hidden task's alias line.
        bool Hidden = false;
        CString Text;
    };

    bool PrecompileCommand(const SnapshotTask& task, int row, SnapshotCommand& target,
                           std::vector<TaskArgRecord>& records);
    void DefineAlias(const SnapshotTask& task, int row, const SnapshotCommand& target);
    bool Expand();
    // Splits m_text into m_words. A list too large to expand stays as typed;
    // the command notes it after its last split.
    void SplitLine();
    static bool RepeatsForever(const CString& line, int at, const CString& word,
                               const CString& replacement);
    void CancelForRecursion(const CString& word);
    // The replacement of the word, kept until the next alias is defined; null when none.
    const KnownReplacement* FindReplacement(const CParsedEntry& word);
    bool ComputeReplacement(const CString& word, KnownReplacement& replacement);
    bool IsHiddenAlias(const CAliasList::Entry& alias) const;
    void RecordJumps(SnapshotCommand& target) const;
    void RecordTaskArguments(const SnapshotTask& task, const SnapshotCommand& target,
                             std::vector<TaskArgRecord>& records) const;

    CAliasList& m_aliases;
    std::atomic<BOOL>& m_cancel;
    BuildReporter& m_reporter;
    CachingTokenizer& m_tokenizer;
    // The command being precompiled: its working text and the entries of its words.
    CString m_text;
    CachingTokenizer::WordEntries m_words;
    LineWords* m_lineWords = nullptr;
    // Where the command being precompiled stands, for what is said of it.
    CTask* m_task = nullptr;
    int m_row = -1;
    SnapshotCommand* m_target = nullptr;
    // The tasks whose commands may not be shown.
    std::unordered_set<const CTask*> m_hiddenTasks;
    // The replacement of each word looked up, while the aliases stay as they
    // were (m_knownAliasCount of them), by the tokeniser's entry of the word:
    // the entries outlive the precompilation, and a pointer hashes in one step.
    std::unordered_map<const CParsedEntry*, KnownReplacement> m_knownReplacements;
    int m_knownAliasCount = -1;
    // Scratch room for the parts of a word.
    std::string m_parts;
};
