#include "compiler/Precompiler.h"

#include "framework/core/CodePage.h"
#include "language/WhiteSpace.h"

#include <cstring>
#include <string_view>
#include <utility>

namespace {

// The first word of an alias line.
constexpr char kAliasKeyword[] = "alias";
// A word holding none of these splits into itself alone, so its parts can
// have no alias that the whole word has not.
constexpr char kWordPartDelimiters[] = ":.-, ";

using DelimiterTest = bool (*)(char ch);

// What may stand around an alias word in a line.
bool IsWordDelimiter(char ch)
{
    return std::strchr(" :,[]()", ch) != nullptr && ch != '\0';
}

// What may stand around a command keyword that the tokeniser took as a word
// of its own: the white space it cuts at, the parentheses it drops and the
// semicolon that ends a list.
bool IsKeywordDelimiter(char ch)
{
    return std::strchr(" \t\n\r\v\f();", ch) != nullptr && ch != '\0';
}

// The parts of a word as CParsedToken::SplitWords cuts a text without blanks
// and brackets: each delimiter is a part of its own.
template <typename Visit> void ForEachWordPart(std::string_view text, Visit&& visit)
{
    while (!text.empty()) {
        const size_t delimiter = text.find_first_of(":.-,");
        if (delimiter == std::string_view::npos) {
            visit(text);
            return;
        }
        visit(text.substr(0, delimiter));
        visit(text.substr(delimiter, 1));
        text.remove_prefix(delimiter + 1);
    }
}

CString LowerCase(const CString& text)
{
    CString lower = text;
    lower.MakeLower();
    return lower;
}

// Walks the characters of a text once, so that the quotes before a place and
// the character just before it are known without scanning from the start again.
class CharacterWalk
{
public:
    CharacterWalk(const CString& text, DelimiterTest isDelimiter)
        : m_text(text), m_isDelimiter(isDelimiter)
    {
    }

    // Advances to position (a character boundary at or after the current one).
    void AdvanceTo(int position)
    {
        while (m_position < position) {
            m_previous = m_position;
            if (m_text.GetString()[m_position] == '"')
                m_quotes += 1;
            // By the tokeniser's rule, so a quote after a lone lead byte still counts.
            m_position += static_cast<int>(
                CharacterLength(m_text.Str(), static_cast<std::size_t>(m_position)));
        }
    }
    bool InsideQuotes() const { return m_quotes % 2 != 0; }
    // True at the start, or when the character before is a single-byte delimiter.
    bool AfterDelimiter() const
    {
        return m_position == 0 ||
               (m_position - m_previous == 1 && m_isDelimiter(m_text.GetString()[m_previous]));
    }

private:
    const CString& m_text;
    DelimiterTest m_isDelimiter;
    int m_position = 0;
    int m_previous = 0;
    int m_quotes = 0;
};

// The ordinal-th place of word in text outside double quotes with a
// delimiter, or the start or end of the text, on each side; -1 when none.
int FindWordBetween(const CString& text, const CString& word, int ordinal, bool ignoreCase,
                    DelimiterTest isDelimiter)
{
    if (word.IsEmpty())
        return -1;
    // Copies only when the case is folded: alias expansion looks up every line.
    CString lowerText;
    CString lowerWord;
    if (ignoreCase) {
        lowerText = LowerCase(text);
        lowerWord = LowerCase(word);
    }
    const CString& haystack = ignoreCase ? lowerText : text;
    const CString& needle = ignoreCase ? lowerWord : word;
    CharacterWalk walk(text, isDelimiter);
    for (int at = haystack.Find(needle); at >= 0;) {
        walk.AdvanceTo(at);
        const int end = at + needle.GetLength();
        if (!walk.InsideQuotes() && walk.AfterDelimiter() &&
            (end == text.GetLength() || isDelimiter(text.GetString()[end]))) {
            if (ordinal-- == 0)
                return at;
        }
        at = haystack.Find(needle, at + CodePage::CharLength(text, text.GetLength(), at));
    }
    return -1;
}

} // namespace

int FindDelimitedWord(const CString& text, const CString& word, int ordinal)
{
    return FindWordBetween(text, word, ordinal, false, IsWordDelimiter);
}

int FindKeyword(const CString& text, const CString& keyword, int ordinal)
{
    return FindWordBetween(text, keyword, ordinal, true, IsKeywordDelimiter);
}

CString ListExpansionMessage(const CString& cutList)
{
    const char* text = cutList.GetString();
    const int length = cutList.GetLength();
    int quoted = 0;
    while (quoted < length) {
        const int next = quoted + CodePage::CharLength(text, length, quoted);
        if (next > kListExpansionQuoted)
            break;
        quoted = next;
    }
    CString resource = cutList.Left(quoted);
    if (quoted < length)
        resource += kListExpansionQuoteCut;
    CString message;
    message.Format(kListExpansionFormat, resource.GetString());
    return message;
}

CPrecompiler::CPrecompiler(CAliasList& aliases, std::atomic<BOOL>& cancel, BuildReporter& reporter,
                           CachingTokenizer& tokenizer)
    : m_aliases(aliases), m_cancel(cancel), m_reporter(reporter), m_tokenizer(tokenizer)
{
}

// Pass 2 needs only each command's own words as pass 1 leaves them, so its
// records are gathered alongside pass 1 and handed over once pass 1 is complete.
bool CPrecompiler::Run(BuildSnapshot& snapshot, std::vector<TaskArgRecord>& records,
                       LineWords* lineWords)
{
    m_lineWords = lineWords;
    if (m_lineWords != nullptr)
        m_lineWords->Clear();
    std::vector<TaskArgRecord> found;
    m_hiddenTasks.clear();
    for (const SnapshotTask& task : snapshot.Tasks) {
        if (task.CommandsHidden)
            m_hiddenTasks.insert(task.Source);
    }
    for (SnapshotTask& task : snapshot.Tasks) {
        if (m_cancel)
            return false;
        for (std::size_t row = 0; row < task.Commands.size(); ++row) {
            if (m_cancel ||
                !PrecompileCommand(task, static_cast<int>(row), task.Commands[row], found))
                return false;
        }
    }
    records = std::move(found);
    return true;
}

bool CPrecompiler::PrecompileCommand(const SnapshotTask& task, int row, SnapshotCommand& target,
                                     std::vector<TaskArgRecord>& records)
{
    m_task = task.Source;
    m_row = row;
    m_target = &target;
    target.QuotesHiddenText = false;
    // The typed text is taken over, not copied: nothing reads it after this.
    m_text = std::move(target.CommandText);
    target.CommandText.Empty();
    const std::string_view trimmed = TrimWhiteSpace(m_text.Str());
    if (trimmed.size() != m_text.Str().size())
        m_text = CString(trimmed);
    SplitLine();
    target.IsLabel = false;
    target.LabelName.Empty();
    target.Jumps.clear();
    target.CompileText.Empty();
    bool aliasLine = false;
    if (!m_words.empty()) {
        aliasLine = m_words.front()->Text.CompareNoCase(kAliasKeyword) == 0;
        if (aliasLine)
            DefineAlias(task, row, target);
        else if (!Expand())
            return false;
        RecordJumps(target);
        if (!target.Remarked)
            RecordTaskArguments(task, target, records);
    }
    // As the line's last split left the words that the compile takes; an
    // alias line is compiled without them, its root's list is the business
    // of the lines that use it.
    target.ListsCut = !aliasLine && m_tokenizer.ListsWereCut();
    target.CutList = target.ListsCut ? m_tokenizer.GetCutList() : CString();
    target.Text = std::move(m_text);
    if (m_lineWords != nullptr)
        m_lineWords->Add(m_words);
    return true;
}

// ALIAS name root...: the name in lower case; the root is the later words,
// a string written in its quotes, joined by blanks.
void CPrecompiler::DefineAlias(const SnapshotTask& task, int row, const SnapshotCommand& target)
{
    if (target.Remarked || m_words.size() < 3)
        return;
    const CString name = LowerCase(m_words[1]->Text);
    CString root;
    for (std::size_t i = 2; i < m_words.size(); ++i) {
        const CParsedEntry& entry = *m_words[i];
        root += entry.Token.Type == OperandType::String ? "\"" + entry.Text + "\"" : entry.Text;
        root += " ";
    }
    root.Trim(' ');
    m_aliases.SetAlias(name, root, AliasOrigin{task.Source, row, task.Protected});
}

// Replaces alias words one at a time, parsing the line again after each and
// starting over, so that a root holding further aliases is expanded too. A
// word whose alias has no delimited place in the line is passed over.
bool CPrecompiler::Expand()
{
    int rounds = 0;
    const CString* lastWord = nullptr;
    int lastAt = -1;
    for (std::size_t i = 0; i < m_words.size();) {
        // The entry is the tokeniser's own and outlives the line's new words.
        const CParsedEntry& entry = *m_words[i++];
        const KnownReplacement* known = nullptr;
        if (entry.Token.Type == OperandType::String || (known = FindReplacement(entry)) == nullptr)
            continue;
        const CString* replacement = &known->Text;
        const CString& word = entry.Text;
        const int at = FindDelimitedWord(m_text, word, 0);
        if (at < 0)
            continue;
        m_target->QuotesHiddenText = m_target->QuotesHiddenText || known->Hidden;
        if (at == lastAt && lastWord != nullptr && word == *lastWord &&
            RepeatsForever(m_text, at, word, *replacement)) {
            CancelForRecursion(word);
            return false;
        }
        lastWord = &word;
        lastAt = at;
        // Replaced in place rather than built anew from its parts.
        m_text.Delete(at, word.GetLength());
        m_text.Insert(at, *replacement);
        if (m_text.GetLength() > kAliasExpandedLineLimit) {
            CancelForRecursion(word);
            return false;
        }
        // As the tokeniser takes a line: trimmed (a copy only when it must be).
        const std::string_view trimmed = TrimWhiteSpace(m_text.Str());
        if (trimmed.size() != m_text.Str().size())
            m_text = CString(trimmed);
        SplitLine();
        if (++rounds >= kAliasRecursionLimit) {
            CancelForRecursion(word);
            return false;
        }
        i = 0;
    }
    return true;
}

// The word was replaced at this place in the round before and is chosen at it
// again. When its root begins with the word itself as a word of its own, and
// nothing before the place or in the root makes the splitter do more than cut
// at blanks, every round leaves the words before the place as they were, puts
// the word back at the same place and only repeats text that held no other
// replaceable place: the expansion can never end, and is cancelled now rather
// than after rounds that each tokenise a longer line.
bool CPrecompiler::RepeatsForever(const CString& line, int at, const CString& word,
                                  const CString& replacement)
{
    const std::string_view root = replacement.Str();
    const std::string_view before =
        std::string_view(line.Str()).substr(0, static_cast<std::size_t>(at));
    const std::size_t length = word.Str().size();
    if (root.substr(0, length) != word.Str() || (root.size() > length && root[length] != ' '))
        return false;
    if (at > 0 && before.back() != ' ')
        return false;
    return CachingTokenizer::IsPlainText(before) && CachingTokenizer::IsPlainText(root);
}

void CPrecompiler::SplitLine()
{
    m_tokenizer.Split(m_text, m_words);
}

// The word may come from a line that is not to be shown: the reporter knows.
void CPrecompiler::CancelForRecursion(const CString& word)
{
    CString message;
    message.Format(kAliasRecursionFormat, word);
    m_reporter.AddCommandLog(kBuildLogSource, message, m_task, m_row);
    m_cancel = TRUE;
}

// A show uses the same words on thousands of lines, and a line is walked
// again after each replacement: the answer for a word is kept until the
// next alias is defined (aliases are only ever added during precompilation).
const CPrecompiler::KnownReplacement* CPrecompiler::FindReplacement(const CParsedEntry& word)
{
    if (m_aliases.GetCount() != m_knownAliasCount) {
        m_knownReplacements.clear();
        m_knownAliasCount = m_aliases.GetCount();
    }
    auto [known, added] = m_knownReplacements.try_emplace(&word);
    if (added)
        known->second.Found = ComputeReplacement(word.Text, known->second);
    return known->second.Found ? &known->second : nullptr;
}

// An alias that a hidden task's line defined in this precompilation, or one
// kept from the show's list that a protected task's line defined.
bool CPrecompiler::IsHiddenAlias(const CAliasList::Entry& alias) const
{
    return alias.Origin.Task != nullptr ? m_hiddenTasks.count(alias.Origin.Task) != 0
                                        : alias.Origin.Protected;
}

// The root of the word, or the word with each of its parts that has an
// alias replaced by its root. The parts are those of CParsedToken::SplitWords
// (blanks and brackets dropped, cut before and after ":", ".", "-" and ","),
// looked up in place: most words have no alias part, and cost no copy.
bool CPrecompiler::ComputeReplacement(const CString& word, KnownReplacement& replacement)
{
    if (const CAliasList::Entry* alias = m_aliases.FindEntry(word.Str())) {
        replacement.Text = alias->Root;
        replacement.Hidden = IsHiddenAlias(*alias);
        return true;
    }
    // The delimiters lie below 0x40, where no double-byte character has a
    // trail byte, so the bytes can be searched directly.
    if (word.Str().find_first_of(kWordPartDelimiters) == std::string::npos)
        return false;
    m_parts = CAliasList::WithoutBrackets(word).Str();
    std::erase(m_parts, ' ');
    bool replaced = false;
    ForEachWordPart(m_parts, [&](std::string_view part) {
        replaced = replaced || m_aliases.Find(part) != nullptr;
    });
    if (!replaced)
        return false;
    replacement.Text.Empty();
    replacement.Hidden = false;
    ForEachWordPart(m_parts, [&](std::string_view part) {
        const CAliasList::Entry* alias = m_aliases.FindEntry(part);
        replacement.Text += alias != nullptr ? alias->Root : CString(part);
        replacement.Hidden = replacement.Hidden || (alias != nullptr && IsHiddenAlias(*alias));
    });
    return true;
}

void CPrecompiler::RecordJumps(SnapshotCommand& target) const
{
    if (m_words.front()->Opcode == CommandOpcode::Label) {
        target.IsLabel = true;
        for (std::size_t i = 1; i < m_words.size(); ++i) {
            if (!target.LabelName.IsEmpty())
                target.LabelName += " ";
            target.LabelName += LowerCase(m_words[i]->Text);
        }
    }
    for (std::size_t i = 0, ordinal = 0; i < m_words.size(); ++i) {
        if (m_words[i]->Opcode != CommandOpcode::Goto)
            continue;
        if (i + 1 < m_words.size())
            target.Jumps.push_back({static_cast<int>(ordinal), LowerCase(m_words[i + 1]->Text)});
        ordinal += 1;
    }
}

// START or CALL with a task passes the words after the task; a line that
// begins with a task reference passes the words after it.
void CPrecompiler::RecordTaskArguments(const SnapshotTask& task, const SnapshotCommand& target,
                                       std::vector<TaskArgRecord>& records) const
{
    // A keyword or an unclassified word has the type None, as the entry
    // that carries the token of the operand before it has.
    const CParsedEntry& first = *m_words.front();
    std::size_t next = 1;
    int calledTask = 0;
    if (first.Opcode == CommandOpcode::Start || first.Opcode == CommandOpcode::Call) {
        if (next >= m_words.size() || m_words[next]->Token.Type != OperandType::Task)
            return;
        calledTask = m_words[next++]->Token.Index;
    } else if (first.Token.Type == OperandType::Task) {
        calledTask = first.Token.Index;
    } else {
        return;
    }
    for (int parameter = 0; next < m_words.size(); ++parameter, ++next) {
        const OperandType type = m_words[next]->Token.Type;
        records.push_back({calledTask, parameter, task.Source, target.Source, type});
    }
}
