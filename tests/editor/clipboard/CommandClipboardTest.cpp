/*
 * Runs command copy, cut and paste through the real system clipboard, with shows built in memory
 * as source and target. A copy puts CF_TEXT lines and an XML text there, and a paste reads the XML
 * back through CCommandClipboard. The clipboard outlives a test, so the fixture empties it first
 * and a result can come only from what the test put there. Refused pastes are judged by comparing
 * the whole show before and after. The removal tests also check what a cut leaves behind when it
 * is locked or runs out of memory.
 */
#include "ClipboardTestSupport.h"
#include "OutOfMemoryAfterFree.h"

#include "document/Digest.h"
#include "editor/CommandClipboard.h"
#include "editor/TaskClipboard.h"

#include <gtest/gtest.h>

#include <functional>
#include <new>

namespace {

class CommandClipboardTest : public ::testing::Test
{
protected:
    // A failed assertion in here is fatal, and gtest then skips the test body, so no test goes on
    // with data left over on the clipboard.
    void SetUp() override { EmptyTheClipboard(); }

    // The pointers belong to the task and hold only while its rows exist. After a cut of these
    // rows they must not be followed.
    static std::vector<const CCommand*> All(const CTask& task)
    {
        std::vector<const CCommand*> commands;
        for (int i = 0; i < task.GetCommandCount(); ++i)
            commands.push_back(task.GetCommandAt(i));
        return commands;
    }

    static std::vector<std::string> Texts(const CTask& task)
    {
        std::vector<std::string> texts;
        for (int i = 0; i < task.GetCommandCount(); ++i)
            texts.push_back(task.GetCommandAt(i)->Command.OriginalText.Str());
        return texts;
    }

    // Hands over the fixture's Pasted as the result list, so a test can look at the new rows
    // afterwards. One case lowers maxBytes to reach the size limit with a small text.
    ClipboardStatus PasteInto(CQuivaneDoc& document, CTask* task, int position,
                              std::size_t maxBytes = kMaxClipboardTextBytes)
    {
        return CCommandClipboard::Paste(ClipboardOwnerWindow(), document, task, position, Pasted,
                                        maxBytes);
    }

    // gtest makes a new fixture for each test, so this starts empty; a refused paste is expected
    // to leave it so.
    std::vector<CCommand*> Pasted;
};

TEST_F(CommandClipboardTest, CopyPutsTheExactTextAndXml)
{
    CQuivaneDoc document;
    CTask* task = AddTask(document, nullptr, nullptr, "Show",
                          {{"00:00:00:01", "START VIDSOURCE:1"}, {"00:00:02:15", "STOP TASK:2"}});
    // Only the second row is remarked, so the expected XML shows both forms: no attribute at all
    // on the first command, Remarked="true" on the second. The CF_TEXT lines carry no sign of it.
    task->GetCommandAt(1)->Remarked = TRUE;

    ASSERT_EQ(ClipboardStatus::Done,
              CCommandClipboard::Copy(ClipboardOwnerWindow(), *task, All(*task)));

    // Each row is time, tab, command, CR LF, the last row included. Other programs read this text,
    // so a changed separator would show up outside the editor.
    EXPECT_EQ("00:00:00:01\tSTART VIDSOURCE:1\r\n00:00:02:15\tSTOP TASK:2\r\n",
              ClipboardString(CF_TEXT));
    EXPECT_EQ("<Commands>\r\n"
              "<Command>\r\n"
              "<TimeString><![CDATA[00:00:00:01]]></TimeString>\r\n"
              "<CommandString><![CDATA[START VIDSOURCE:1]]></CommandString>\r\n"
              "</Command>\r\n"
              "<Command Remarked=\"true\">\r\n"
              "<TimeString><![CDATA[00:00:02:15]]></TimeString>\r\n"
              "<CommandString><![CDATA[STOP TASK:2]]></CommandString>\r\n"
              "</Command>\r\n"
              "</Commands>\r\n",
              ClipboardString(CCommandClipboard::GetFormat()));
}

TEST_F(CommandClipboardTest, ACollapsedLabelTakesTheCommandsItHides)
{
    CQuivaneDoc document;
    // The keyword is written in both cases on purpose: the label in row 0 must end at row 3 even
    // though that one is in capitals.
    CTask* task = AddTask(document, nullptr, nullptr, "Show",
                          {{"00:00:00:01", "label Intro"},
                           {"00:00:00:02", "SET VAR:1=1"},
                           {"00:00:00:03", "SET VAR:2=2"},
                           {"00:00:00:04", "LABEL Middle"},
                           {"00:00:00:05", "SET VAR:3=3"}});
    struct Case
    {
        int Highlighted;
        BOOL Collapsed;
        std::vector<std::string> Copied;
    };
    // Row 0 collapsed stands for rows 0, 1 and 2 and stops before the label in row 3. Row 3
    // collapsed has no later label, so it takes row 4, the end of the list. An expanded label
    // stands for itself alone, since the rows below it are visible and can be highlighted on their
    // own.
    const Case cases[] = {
        {0, TRUE, {"label Intro", "SET VAR:1=1", "SET VAR:2=2"}}, // up to the next label
        {3, TRUE, {"LABEL Middle", "SET VAR:3=3"}},               // the last label: to the end
        {0, FALSE, {"label Intro"}},                              // expanded: only itself
    };
    for (const Case& test : cases) {
        CCommand* label = task->GetCommandAt(test.Highlighted);
        // CollectCommands is given only the label, so the extra rows in its answer come from the
        // collapsed state set here.
        CCommandClipboard::SetLabelCollapsed(*task, *label, test.Collapsed);
        std::vector<std::string> copied;
        for (const CCommand* command : CCommandClipboard::CollectCommands(*task, {label}))
            copied.push_back(command->Command.OriginalText.Str());
        EXPECT_EQ(test.Copied, copied) << test.Highlighted;
        // The cases share one task, so the label is expanded again before the next one.
        CCommandClipboard::SetLabelCollapsed(*task, *label, FALSE);
    }
}

TEST_F(CommandClipboardTest, CommandsTravelBetweenShowsUnchanged)
{
    CQuivaneDoc source;
    // The first command holds "]]>", which ends a CDATA section, as well as quotes, angle brackets
    // and an ampersand. It comes back whole only if the writer and the parser agree on how to
    // carry that sequence.
    CTask* from = AddTask(source, nullptr, nullptr, "From",
                          {{"00:00:00:01", "SAY \"a]]>b\" <&>"},
                           {"00:00:01:00", "label Scene"},
                           {"00:00:02:00", "SET VAR:1=2"}});
    from->GetCommandAt(2)->Remarked = TRUE;
    CQuivaneDoc target;
    CTask* into = AddTask(target, nullptr, nullptr, "Into",
                          {{"00:00:00:01", "FIRST"}, {"00:00:00:02", "SECOND"}});
    // Building the show may have marked it modified. Clearing the flag here means that the last
    // check can be met only by the paste.
    target.SetModifiedFlag(FALSE);

    ASSERT_EQ(ClipboardStatus::Done,
              CCommandClipboard::Copy(ClipboardOwnerWindow(), *from, All(*from)));
    // Position 1 is the index the first pasted row gets: the three rows become rows 1 to 3 and
    // SECOND moves from row 1 to row 4.
    ASSERT_EQ(ClipboardStatus::Done, PasteInto(target, into, 1));

    EXPECT_EQ((std::vector<std::string>{"FIRST", "SAY \"a]]>b\" <&>", "label Scene", "SET VAR:1=2",
                                        "SECOND"}),
              Texts(*into));
    ASSERT_EQ(3u, Pasted.size());
    // Pasted holds the new rows of the target itself, in their order, not the rows they were
    // copied from.
    EXPECT_EQ(into->GetCommandAt(1), Pasted[0]);
    EXPECT_EQ("00:00:01:00", Pasted[1]->Time.OriginalText.Str());
    EXPECT_FALSE(Pasted[1]->Remarked);
    EXPECT_TRUE(Pasted[2]->Remarked);
    EXPECT_TRUE(target.IsModified());
}

TEST_F(CommandClipboardTest, ThePasteBeginsAtTheCurrentRowOrBelowIt)
{
    CQuivaneDoc document;
    CTask* task = AddTask(
        document, nullptr, nullptr, "Show",
        {{"00:00:00:01", "A"}, {"00:00:00:02", "B"}, {"00:00:00:03", "C"}, {"00:00:00:04", "D"}});
    // A row of another show stands for a current row that is not in the task being pasted into.
    CQuivaneDoc other;
    CTask* foreign = AddTask(other, nullptr, nullptr, "Other", {{"00:00:00:01", "X"}});
    struct Case
    {
        const CCommand* Row;
        int Mode;
        int Position;
    };
    // The task has rows 0 to 3. With kPasteCommandsBelow row 3 gives 3 + 1 = 4; another mode, such
    // as 0 or 5, gives the row's own index. Without a row, or with one that is not in this task,
    // the answer is 4, the end of the list, whatever the mode.
    const Case cases[] = {
        {task->GetCommandAt(3), 0, 3},    {task->GetCommandAt(3), kPasteCommandsBelow, 4},
        {task->GetCommandAt(0), 5, 0},    {nullptr, kPasteCommandsBelow, 4}, // the add row
        {foreign->GetCommandAt(0), 0, 4},
    };
    for (const Case& test : cases)
        EXPECT_EQ(test.Position, CCommandClipboard::InsertionPosition(*task, test.Row, test.Mode));
}

TEST_F(CommandClipboardTest, TheRemarkedAttributeMustSayTrue)
{
    struct Case
    {
        const char* Attribute;
        BOOL Remarked;
    };
    // The value is compared without regard to case and only "true" counts. The unquoted 1 does not
    // make the text malformed; the command is read and taken as not remarked.
    const Case cases[] = {{"", FALSE},
                          {" Remarked=\"true\"", TRUE},
                          {" Remarked=\"TRUE\"", TRUE},
                          {" Remarked=\"yes\"", FALSE},
                          {" Remarked=1", FALSE}};
    for (const Case& test : cases) {
        // The text goes straight to ParseXml, so no clipboard and no show take part. An empty
        // Attribute gives a plain <Command> element.
        const std::string xml = std::string("<Commands><Command") + test.Attribute +
                                "><TimeString><![CDATA[00:00:00:01]]></TimeString>"
                                "<CommandString><![CDATA[X]]></CommandString></Command>"
                                "</Commands>";
        std::vector<ClipboardCommand> commands;
        ASSERT_EQ(ClipboardStatus::Done, CCommandClipboard::ParseXml(xml.c_str(), commands))
            << test.Attribute;
        ASSERT_EQ(1u, commands.size());
        EXPECT_EQ(test.Remarked, commands[0].Remarked) << test.Attribute;
    }
}

TEST_F(CommandClipboardTest, BadClipboardDataPastesNothing)
{
    const std::string good = "<Commands>\r\n<Command>\r\n<TimeString><![CDATA[00:00:00:01]]>"
                             "</TimeString>\r\n<CommandString><![CDATA[A]]></CommandString>\r\n"
                             "</Command>\r\n</Commands>\r\n";
    std::string deep;
    for (int i = 0; i < 5000; ++i)
        deep += "<a>";
    // A complete command. Cases put it in front of a broken part, so a paste that inserted rows
    // while still parsing would leave this one in the show.
    const std::string command = "<Command><TimeString><![CDATA[1]]></TimeString>"
                                "<CommandString><![CDATA[B]]></CommandString></Command>";
    struct Case
    {
        const char* Name;
        std::string Bytes;
        ClipboardStatus Status;
        std::size_t Limit = kMaxClipboardTextBytes;
    };
    // PutRawOnClipboard adds no terminator, so a case meant to reach the parser brings its own
    // zero: std::string("hello", 6) takes the literal's zero as its sixth byte. The good text
    // leaves it out once to get Unterminated. With the zero it is well formed but longer than 64
    // bytes, so a limit of 64 gives TooLarge before its content matters.
    const Case cases[] = {
        {"plain text", std::string("hello", 6), ClipboardStatus::Malformed},
        {"empty text", std::string(1, '\0'), ClipboardStatus::Malformed},
        {"truncated", good.substr(0, good.size() / 2) + '\0', ClipboardStatus::Malformed},
        {"no Commands element", "<Tasks></Tasks>" + std::string(1, '\0'),
         ClipboardStatus::Malformed},
        {"good then one without a CommandString",
         "<Commands>" + command + "<Command><TimeString>1</TimeString></Command></Commands>" + '\0',
         ClipboardStatus::Malformed},
        {"no time element",
         "<Commands><Command><CommandString>B</CommandString></Command></Commands>" +
             std::string(1, '\0'),
         ClipboardStatus::Malformed},
        {"mismatched end tag", "<Commands>" + command + "</Command>" + '\0',
         ClipboardStatus::Malformed},
        {"no terminating zero", good, ClipboardStatus::Unterminated},
        {"longer than the limit", good + '\0', ClipboardStatus::TooLarge, 64},
        {"nested past the parser's limit", "<Commands>" + deep + '\0', ClipboardStatus::Malformed},
    };
    // Each case gets a new show, so a change made by one paste cannot hide in the next comparison.
    for (const Case& test : cases) {
        CQuivaneDoc document;
        CTask* task = AddTask(document, nullptr, nullptr, "Show", {{"00:00:00:01", "KEEP"}});
        document.SetModifiedFlag(FALSE);
        // Taken just before the paste. The text covers task names, access, digests and command
        // rows but not the modified flag, which is therefore checked on its own below.
        const std::string before = DescribeShow(document);
        PutRawOnClipboard(CCommandClipboard::GetFormat(), test.Bytes);

        EXPECT_EQ(test.Status, PasteInto(document, task, 0, test.Limit)) << test.Name;

        EXPECT_EQ(before, DescribeShow(document)) << test.Name;
        EXPECT_TRUE(Pasted.empty()) << test.Name;
        EXPECT_FALSE(document.IsModified()) << test.Name;
    }
}

TEST_F(CommandClipboardTest, APasteNeedsAnEditableTaskOfTheShow)
{
    CQuivaneDoc document;
    CTask* task = AddTask(document, nullptr, nullptr, "Show", {{"00:00:00:01", "A"}});
    // From here on the clipboard holds a command that can be pasted, so the refusals below come
    // from the target and not from the data.
    ASSERT_EQ(ClipboardStatus::Done,
              CCommandClipboard::Copy(ClipboardOwnerWindow(), *task, {task->GetCommandAt(0)}));
    CQuivaneDoc other;
    CTask* foreign = AddTask(other, nullptr, nullptr, "Other");

    // No task at all and a task that belongs to another show are the same to the paste: neither is
    // a place in this document.
    EXPECT_EQ(ClipboardStatus::NoTarget, PasteInto(document, nullptr, 0));
    EXPECT_EQ(ClipboardStatus::NoTarget, PasteInto(document, foreign, 0));

    // Access together with a digest locks the task. The paste is refused before a row is added, so
    // the count stays 1.
    task->Access = TaskAccess::ReadOnly;
    task->PassphraseDigest = CDigest::OfPassphrase("pw");
    EXPECT_EQ(ClipboardStatus::Locked, PasteInto(document, task, 0));
    EXPECT_EQ(1, task->GetCommandCount());

    // Unlocking leaves access and digest as they are; the flag alone lets the same paste through.
    task->Unlocked = TRUE;
    EXPECT_EQ(ClipboardStatus::Done, PasteInto(document, task, 0));
    EXPECT_EQ(2, task->GetCommandCount());

    // The task is still unlocked, so NoData can come only from the empty clipboard.
    EmptyTheClipboard();
    EXPECT_EQ(ClipboardStatus::NoData, PasteInto(document, task, 0));
}

// A block the clipboard refuses fails the whole copy and leaves nothing of it
// there, so a cut built on it removes nothing.
TEST_F(CommandClipboardTest, ARefusedBlockFailsTheCopyAndLeavesTheClipboardEmpty)
{
    // Zero is not a valid clipboard format, so SetClipboardData fails for it. The good CF_TEXT
    // entry stands before it in the list, and its absence afterwards shows that no part of a
    // failed copy stays behind.
    constexpr UINT kNoFormat = 0;
    EXPECT_EQ(ClipboardStatus::Refused,
              PutClipboardTexts(ClipboardOwnerWindow(), {{CF_TEXT, "names"}, {kNoFormat, "x"}}));
    EXPECT_FALSE(::IsClipboardFormatAvailable(CF_TEXT));
    // The same entry alone succeeds, which shows that the refusal came from the other block and
    // that the clipboard can still be used after it.
    EXPECT_EQ(ClipboardStatus::Done,
              PutClipboardTexts(ClipboardOwnerWindow(), {{CF_TEXT, "names"}}));
}

TEST_F(CommandClipboardTest, CutMovesWhatItCopiedUnlessTheTaskIsLocked)
{
    CQuivaneDoc document;
    CTask* task = AddTask(document, nullptr, nullptr, "Show",
                          {{"00:00:00:01", "A"},
                           {"00:00:00:02", "label Scene"},
                           {"00:00:00:03", "HIDDEN"},
                           {"00:00:00:04", "label Next"}});
    // Collapsed, the label in row 1 also stands for HIDDEN in row 2, up to "label Next". The cut
    // below names one row and so removes two.
    CCommandClipboard::SetLabelCollapsed(*task, *task->GetCommandAt(1), TRUE);
    std::vector<const CCommand*> removed;

    ASSERT_EQ(ClipboardStatus::Done, CCommandClipboard::Cut(ClipboardOwnerWindow(), document, *task,
                                                            {task->GetCommandAt(1)}, removed));

    EXPECT_EQ(2u, removed.size());
    EXPECT_EQ((std::vector<std::string>{"A", "label Next"}), Texts(*task));
    EXPECT_EQ("00:00:00:02\tlabel Scene\r\n00:00:00:03\tHIDDEN\r\n", ClipboardString(CF_TEXT));

    // ReadWrite access with a digest locks the task as well, not only ReadOnly.
    task->Access = TaskAccess::ReadWrite;
    task->PassphraseDigest = CDigest::OfPassphrase("pw");
    EXPECT_EQ(ClipboardStatus::Locked,
              CCommandClipboard::Cut(ClipboardOwnerWindow(), document, *task,
                                     {task->GetCommandAt(0)}, removed));
    // The list still held the two rows of the first cut, so a refused cut has to clear it;
    // otherwise the caller would take those rows for removed again.
    EXPECT_TRUE(removed.empty());
    EXPECT_EQ(2, task->GetCommandCount());
    // The copy half of a cut is done even when the task is locked: row A is on the clipboard in
    // place of the earlier text, while the task keeps both rows.
    EXPECT_EQ("00:00:00:01\tA\r\n", ClipboardString(CF_TEXT));
}

// Cutting an alias line takes its alias out of the show's list, however the
// keyword is written, as deleting the line does.
TEST_F(CommandClipboardTest, CutAnAliasLineInAnyCaseRemovesItsAlias)
{
    for (const char* line : {"alias Lamp DMX1", "ALIAS Lamp DMX1", "Alias Lamp DMX1"}) {
        SCOPED_TRACE(line);
        CQuivaneDoc document;
        CTask* task = AddTask(document, nullptr, nullptr, "Show", {{"00:00:00:01", line}});
        // AddTask only fills in the texts of the row, so the test enters the alias in the show's
        // list itself.
        ASSERT_TRUE(document.AddAliasFromLine(line));
        CString root;
        // Proves that the alias is known before the cut; without this the final check would also
        // pass if it had never been there.
        ASSERT_TRUE(document.LookupAlias("Lamp", root));
        std::vector<const CCommand*> removed;
        ASSERT_EQ(ClipboardStatus::Done,
                  CCommandClipboard::Cut(ClipboardOwnerWindow(), document, *task,
                                         {task->GetCommandAt(0)}, removed));
        EXPECT_EQ(1u, removed.size());
        EXPECT_FALSE(document.LookupAlias("Lamp", root)) << "the alias went with its line";
    }
}

// A cut of commands or a deletion of tasks that memory running out ends
// after the first one went leaves the show as every edit does: modified, its
// compiled copy gone and its change counted, so that closing it asks and a
// synchronize builds again instead of sending the image compiled before.
TEST_F(CommandClipboardTest, ARemovalEndedHalfWayStillMarksTheShowChanged)
{
    // Each action comes as a pair: makeShow builds the show and returns the address to watch, and
    // remove runs the removal that must free that object first.
    const struct
    {
        const char* action;
        // Makes the show and answers what the removal frees first.
        std::function<const void*(CQuivaneDoc&)> makeShow;
        std::function<void(CQuivaneDoc&)> remove;
    } cases[] = {
        {"cut two commands",
         [](CQuivaneDoc& document) -> const void* {
             // Two rows are needed: the first is freed, and memory fails while the second still
             // has to go.
             CTask* task = AddTask(document, nullptr, nullptr, "Show",
                                   {{"00:00:00:01", "SET A"}, {"00:00:00:02", "SET B"}});
             return task->GetCommandAt(0);
         },
         [](CQuivaneDoc& document) {
             CTask& task = *document.GetFirstTask();
             std::vector<const CCommand*> removed;
             // The status is dropped because the call is expected to leave by an exception.
             CCommandClipboard::Cut(ClipboardOwnerWindow(), document, task, All(task), removed);
         }},
        {"delete two tasks",
         [](CQuivaneDoc& document) -> const void* {
             CTask* first = AddTask(document, nullptr, nullptr, "First");
             AddTask(document, nullptr, first, "Second");
             return first;
         },
         [](CQuivaneDoc& document) {
             const CTask* first = document.GetFirstTask();
             CTaskClipboard::DeleteTasks(document, {first, first->NextSibling});
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.action);
        CQuivaneDoc document;
        const void* freedFirst = c.makeShow(document);
        const BYTE compiled[] = {1, 2, 3};
        // The bytes mean nothing here; they only give the show a compiled copy whose length is not
        // zero.
        document.SetCompiledCopy(compiled, sizeof compiled);
        document.MarkModified(FALSE, FALSE);
        // Read after the show is built and marked, so only the removal can raise the count above
        // it.
        const std::uint64_t changesBefore = document.ShowChanges;
        {
            // The watch lasts for this block only. Freeing the object makes the next operator new
            // on this thread throw, so the removal must allocate something after its first free
            // for the test to work. The checks below allocate too and therefore stand outside.
            const OutOfMemoryAfterFree outOfMemory(freedFirst);
            EXPECT_THROW(c.remove(document), std::bad_alloc);
        }
        EXPECT_TRUE(document.IsModified());
        EXPECT_EQ(document.CompiledLength, 0u);
        EXPECT_GT(document.ShowChanges, changesBefore);
    }
}

TEST_F(CommandClipboardTest, TheTaskPasteHandsCommandsToTheCommandList)
{
    CQuivaneDoc document;
    CTask* task = AddTask(document, nullptr, nullptr, "Show", {{"00:00:00:01", "A"}});
    ASSERT_EQ(ClipboardStatus::Done,
              CCommandClipboard::Copy(ClipboardOwnerWindow(), *task, {task->GetCommandAt(0)}));
    const std::string before = DescribeShow(document);

    // With commands and no tasks on the clipboard, the task paste changes nothing and answers
    // Commands, which tells the caller to give the paste to the command list.
    EXPECT_EQ(ClipboardStatus::Commands,
              CTaskClipboard::Paste(ClipboardOwnerWindow(), document, task, kPasteTasksAfter));
    EXPECT_EQ(before, DescribeShow(document));
}

} // namespace
