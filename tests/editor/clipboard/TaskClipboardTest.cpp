/*
 * Checks how whole tasks, with their commands and child tasks, are copied, cut, pasted and moved
 * through the real system clipboard. A copy writes the names as CF_TEXT and the tree as nested
 * XML, and a paste builds new tasks from that XML at a place given by a target task and a mode.
 * Protected tasks get special attention: they travel encoded with their digest and arrive locked.
 * The refusal tests compare the whole show before and after, because an operation that cannot
 * finish must change nothing.
 */
#include "ClipboardTestSupport.h"

#include "document/Digest.h"
#include "document/DocumentHost.h"
#include "document/FileCommands.h"
#include "editor/CommandClipboard.h"
#include "editor/TaskClipboard.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

class TaskClipboardTest : public ::testing::Test
{
protected:
    // The clipboard outlives a test, so it is emptied to keep one test's tasks out of the next.
    void SetUp() override { EmptyTheClipboard(); }

    // Pairs each task with its own name: the name feeds the CF_TEXT lines, the pointer the XML.
    // The pointers hold only while the tasks exist, so a list must not be used again after a cut.
    static std::vector<TaskClipboardItem> Items(std::initializer_list<const CTask*> tasks)
    {
        std::vector<TaskClipboardItem> items;
        for (const CTask* task : tasks)
            items.push_back({task->Name, task});
        return items;
    }

    // Leaves Unlocked alone, so the task counts as locked until a test sets that flag.
    static void Protect(CTask& task, TaskAccess access, const char* passphrase)
    {
        task.Access = access;
        task.PassphraseDigest = CDigest::OfPassphrase(passphrase);
    }

    ClipboardStatus PasteAt(CQuivaneDoc& document, CTask* target, int mode,
                            std::size_t maxBytes = kMaxClipboardTextBytes)
    {
        return CTaskClipboard::Paste(ClipboardOwnerWindow(), document, target, mode, &LastPasted,
                                     maxBytes);
    }

    // A successful paste sets this to the last of the pasted top-level tasks. It starts as null
    // and a refused paste is expected to leave it null.
    CTask* LastPasted = nullptr;
};

TEST_F(TaskClipboardTest, CopyPutsTheExactNamesAndXml)
{
    CQuivaneDoc document;
    CTask* task = AddTask(document, nullptr, nullptr, "Intro",
                          {{"00:00:00:01", "START VIDSOURCE:1"}, {"00:00:01:00", "STOP TASK:2"}});
    // The remark and the expanded state are set on one command and one task only, so the expected
    // XML shows both values of each.
    task->GetCommandAt(1)->Remarked = TRUE;
    task->Expanded = TRUE;
    AddTask(document, task, nullptr, "Child", {{"00:00:00:01", "SET VAR:1=1"}});

    // The child is listed although its parent is too. It gets its own line among the names, but in
    // the XML it appears once, inside its parent.
    std::vector<TaskClipboardItem> items = Items({task, task->FirstChild});
    ASSERT_EQ(ClipboardStatus::Done, CTaskClipboard::Copy(ClipboardOwnerWindow(), items));

    EXPECT_EQ("Intro\r\nChild\r\n", ClipboardString(CF_TEXT));
    // The whole text is compared, so the order of attributes and the line ends count: the top task
    // has an Access attribute and the nested one has none, an empty <Tasks> pair is still written,
    // and no line end follows the last tag.
    EXPECT_EQ("<Tasks>\r\n"
              "<Task Name=\"Intro\" Access=\"Any\" Expanded=\"true\">\r\n"
              "<Commands>\r\n"
              "<Command>\r\n"
              "<TimeString><![CDATA[00:00:00:01]]></TimeString>\r\n"
              "<CommandString><![CDATA[START VIDSOURCE:1]]></CommandString>\r\n"
              "</Command>\r\n"
              "<Command Remarked=\"true\">\r\n"
              "<TimeString><![CDATA[00:00:01:00]]></TimeString>\r\n"
              "<CommandString><![CDATA[STOP TASK:2]]></CommandString>\r\n"
              "</Command>\r\n"
              "</Commands>\r\n"
              "<Tasks>\r\n"
              "<Task Name=\"Child\" Expanded=\"false\">\r\n"
              "<Commands>\r\n"
              "<Command>\r\n"
              "<TimeString><![CDATA[00:00:00:01]]></TimeString>\r\n"
              "<CommandString><![CDATA[SET VAR:1=1]]></CommandString>\r\n"
              "</Command>\r\n"
              "</Commands>\r\n"
              "<Tasks>\r\n"
              "</Tasks>\r\n"
              "</Task>\r\n"
              "</Tasks>\r\n"
              "</Task>\r\n"
              "</Tasks>",
              ClipboardString(CTaskClipboard::GetFormat()));
}

TEST_F(TaskClipboardTest, AnItemWithoutATaskCopiesOnlyTheNames)
{
    CQuivaneDoc document;
    CTask* task = AddTask(document, nullptr, nullptr, "Intro");

    // The first item has a name but no task. That one item is enough to leave the XML out of the
    // copy, even though Intro does have a task.
    ASSERT_EQ(ClipboardStatus::Done,
              CTaskClipboard::Copy(ClipboardOwnerWindow(),
                                   {{"Administrator", nullptr}, {task->Name, task}}));

    EXPECT_EQ("Administrator\r\nIntro\r\n", ClipboardString(CF_TEXT));
    EXPECT_FALSE(IsClipboardTextAvailable(CTaskClipboard::GetFormat()));
}

TEST_F(TaskClipboardTest, TasksTravelBetweenShowsUnchanged)
{
    // The texts are chosen to break a careless writer: quotes, an ampersand and angle brackets in
    // a name, "]]>" inside a command, and a command with no text. Three levels and a second child
    // test the nesting and the order of siblings.
    CQuivaneDoc source;
    CTask* top = AddTask(source, nullptr, nullptr, "Say \"hi\" & <go>",
                         {{"00:00:00:01", "SAY \"x]]>y\""}, {"00:00:00:02", ""}});
    top->GetCommandAt(0)->Remarked = TRUE;
    CTask* child = AddTask(source, top, nullptr, "Child", {{"00:00:00:03", "C"}});
    AddTask(source, child, nullptr, "Grandchild", {{"00:00:00:04", "G"}});
    AddTask(source, top, child, "Second child");
    CTask* next = AddTask(source, nullptr, top, "Next", {{"00:00:00:05", "N"}});
    ASSERT_EQ(ClipboardStatus::Done,
              CTaskClipboard::Copy(ClipboardOwnerWindow(), Items({top, next})));

    CQuivaneDoc target;
    // An empty show has no task to aim at, so a null target must work and the tasks become its top
    // level.
    ASSERT_EQ(ClipboardStatus::Done, PasteAt(target, nullptr, kPasteTasksBefore));

    EXPECT_EQ(DescribeShow(source), DescribeShow(target));
    // Two top-level tasks were pasted. LastPasted is the second, "Next", not a child deeper in the
    // tree, and it alone of the two is selected.
    EXPECT_EQ(target.GetFirstTask()->NextSibling, LastPasted);
    EXPECT_TRUE(LastPasted->Selected);
    EXPECT_FALSE(target.GetFirstTask()->Selected);
}

TEST_F(TaskClipboardTest, TheModeSaysWhereThePastedTasksGo)
{
    struct Case
    {
        int Mode;
        bool Target;
        std::vector<std::string> TopLevel;
        std::vector<std::string> ChildrenOfA;
    };
    // With A as target, Before and After put X and Y beside it and AsLastChild puts them behind
    // A2. Mode 7 is none of the named ones and puts them among A's children, between A1 and A2.
    // Without a target the tasks go to the front of the top level, even when the mode says After.
    const Case cases[] = {
        {kPasteTasksBefore, true, {"X", "Y", "A", "B"}, {"A1", "A2"}},
        {kPasteTasksAfter, true, {"A", "X", "Y", "B"}, {"A1", "A2"}},
        {kPasteTasksAsLastChild, true, {"A", "B"}, {"A1", "A2", "X", "Y"}},
        {7, true, {"A", "B"}, {"A1", "X", "Y", "A2"}},
        {kPasteTasksAfter, false, {"X", "Y", "A", "B"}, {"A1", "A2"}},
    };
    CQuivaneDoc source;
    CTask* x = AddTask(source, nullptr, nullptr, "X");
    CTask* y = AddTask(source, nullptr, x, "Y");
    for (const Case& test : cases) {
        ASSERT_EQ(ClipboardStatus::Done,
                  CTaskClipboard::Copy(ClipboardOwnerWindow(), Items({x, y})));
        CQuivaneDoc document;
        CTask* a = AddTask(document, nullptr, nullptr, "A");
        CTask* a1 = AddTask(document, a, nullptr, "A1");
        AddTask(document, a, a1, "A2");
        AddTask(document, nullptr, a, "B");

        // X and Y must keep their order wherever they go, so each one has to be placed after the
        // one before it.
        ASSERT_EQ(ClipboardStatus::Done, PasteAt(document, test.Target ? a : nullptr, test.Mode));

        EXPECT_EQ(test.TopLevel, SiblingNames(document.GetFirstTask())) << test.Mode;
        EXPECT_EQ(test.ChildrenOfA, SiblingNames(a->FirstChild)) << test.Mode;
        // A target is expanded in each of these modes, also when the tasks land beside it. In the
        // last case A is not the target and stays collapsed.
        EXPECT_EQ(test.Target, a->Expanded != FALSE) << test.Mode;
        EXPECT_EQ("Y", LastPasted->Name.Str());
    }
}

TEST_F(TaskClipboardTest, ProtectedTasksStayProtectedAndNeverTravelInClear)
{
    CQuivaneDoc source;
    // Three protected tasks with different passphrases, two of them nested in the first, so each
    // has to travel under its own digest and not under its parent's.
    CTask* secret = AddTask(source, nullptr, nullptr, "Secret",
                            {{"00:00:00:01", "SAY \"hidden words\""}, {"00:00:00:02", "STOP"}});
    Protect(*secret, TaskAccess::ReadOnly, "pw");
    CTask* locked = AddTask(source, secret, nullptr, "Locked child", {{"00:00:00:03", "inner"}});
    Protect(*locked, TaskAccess::ReadWrite, "other");
    // Has no commands to encode, so only the digest shows that it is protected; the last check
    // makes sure that it arrives.
    CTask* empty = AddTask(source, secret, locked, "Empty protected");
    Protect(*empty, TaskAccess::ReadOnly, "third");
    AddTask(source, nullptr, secret, "Open", {{"00:00:00:04", "plain"}});

    // Copying needs no unlocking: the tasks are still locked here and the copy succeeds. "Open" is
    // not among the items and so must not turn up in the target.
    ASSERT_EQ(ClipboardStatus::Done, CTaskClipboard::Copy(ClipboardOwnerWindow(), Items({secret})));
    const std::string xml = ClipboardString(CTaskClipboard::GetFormat());
    // The list covers commands of the outer task, one of the nested task and the outer passphrase
    // itself.
    for (const char* plain : {"hidden words", "STOP", "inner", "pw"})
        EXPECT_EQ(std::string::npos, xml.find(plain)) << plain;

    CQuivaneDoc target;
    ASSERT_EQ(ClipboardStatus::Done, PasteAt(target, nullptr, kPasteTasksBefore));
    CTask* pasted = target.GetFirstTask();
    ASSERT_NE(nullptr, pasted);
    // The numbers in brackets are the access values: 1 for ReadOnly, 2 for ReadWrite. The commands
    // are readable again in the new show, and each digest equals that of its source.
    EXPECT_EQ("Secret [1 " + secret->PassphraseDigest.Str() +
                  "] {00:00:00:01|SAY \"hidden words\"} {00:00:00:02|STOP}\n"
                  "  Locked child [2 " +
                  locked->PassphraseDigest.Str() +
                  "] {00:00:00:03|inner}\n"
                  "  Empty protected [1 " +
                  empty->PassphraseDigest.Str() + "]\n",
              DescribeShow(target));
    // The paste restores the texts but does not unlock the task; the old passphrase is still
    // needed to edit it.
    EXPECT_FALSE(pasted->Unlocked);
    EXPECT_TRUE(target.CheckTaskPassphrase(pasted, "pw"));
    EXPECT_TRUE(target.CheckTaskPassphrase(pasted->FirstChild->NextSibling, "third"));
}

TEST_F(TaskClipboardTest, BadClipboardDataPastesNothing)
{
    // A complete task. Placed before a broken one, it would stay in the show if the paste inserted
    // tasks before the whole text had been read.
    const std::string task = "<Task Name=\"T\"><Commands><Command><TimeString><![CDATA[1]]>"
                             "</TimeString><CommandString><![CDATA[C]]></CommandString></Command>"
                             "</Commands></Task>";
    // Each round opens two elements, so the text nests 1200 levels below <Tasks>.
    std::string deep;
    for (int i = 0; i < 600; ++i)
        deep += "<Task Name=\"D\"><Tasks>";
    struct Case
    {
        const char* Name;
        std::string Text;
        // The defaults suit a text that reaches the parser and is refused there, so such a case
        // gives only its name and text.
        ClipboardStatus Status = ClipboardStatus::Malformed;
        bool Terminated = true;
        std::size_t Limit = kMaxClipboardTextBytes;
    };
    // The truncated text ends inside the first task: the tags up to <TimeString> take 53
    // characters, so the cut at 60 falls in the middle of "<![CDATA[". The unquoted Name=5 makes
    // the paste fail, and so does a nested task without a name, however good its parent is.
    // Access="readwrite" is recognised in small letters, and a protected task must bring a digest
    // even when it has no commands.
    const Case cases[] = {
        {"plain text", "just some words"},
        {"empty", ""},
        {"truncated", ("<Tasks>" + task + task).substr(0, 60)},
        {"no Tasks element", "<Commands></Commands>"},
        {"a task without a name", "<Tasks>" + task + "<Task><Commands/></Task></Tasks>"},
        {"a name that is no text", "<Tasks><Task Name=5></Task></Tasks>"},
        {"a command without a time",
         "<Tasks>" + task +
             "<Task Name=\"U\"><Commands><Command><CommandString>X</CommandString></Command>"
             "</Commands></Task></Tasks>"},
        {"a bad nested task", "<Tasks><Task Name=\"P\"><Tasks><Task/></Tasks></Task></Tasks>"},
        {"a protected text that is not hexadecimal",
         "<Tasks><Task Name=\"S\" Access=\"ReadOnly\"><Commands><Command><TimeString>ZZZZ"
         "</TimeString><CommandString>0000</CommandString></Command></Commands></Task></Tasks>"},
        {"a protected task without any digest",
         "<Tasks><Task Name=\"S\" Access=\"readwrite\"><Commands/></Task></Tasks>"},
        {"nested past the parser's limit", "<Tasks>" + deep},
        {"no terminating zero", "<Tasks>" + task + "</Tasks>", ClipboardStatus::Unterminated,
         false},
        {"longer than the limit", "<Tasks>" + task + "</Tasks>", ClipboardStatus::TooLarge, true,
         32},
    };
    for (const Case& test : cases) {
        CQuivaneDoc document;
        CTask* a = AddTask(document, nullptr, nullptr, "A", {{"00:00:00:01", "KEEP"}});
        AddTask(document, a, nullptr, "A1");
        document.SetModifiedFlag(FALSE);
        const std::string before = DescribeShow(document);
        // The zero is added here unless the case is about its absence, since the helper writes the
        // bytes exactly as given.
        PutRawOnClipboard(CTaskClipboard::GetFormat(),
                          test.Terminated ? test.Text + '\0' : test.Text);

        // A is a valid target for this mode, so the refusal is due to the data alone.
        EXPECT_EQ(test.Status, PasteAt(document, a, kPasteTasksAsLastChild, test.Limit))
            << test.Name;

        EXPECT_EQ(before, DescribeShow(document)) << test.Name;
        EXPECT_FALSE(document.IsModified()) << test.Name;
        EXPECT_EQ(nullptr, LastPasted) << test.Name;
    }
}

TEST_F(TaskClipboardTest, APasteAtATaskOfAnotherShowChangesNothing)
{
    CQuivaneDoc document;
    CTask* task = AddTask(document, nullptr, nullptr, "A");
    ASSERT_EQ(ClipboardStatus::Done, CTaskClipboard::Copy(ClipboardOwnerWindow(), Items({task})));
    CQuivaneDoc other;
    CTask* foreign = AddTask(other, nullptr, nullptr, "Foreign");
    // Both shows are recorded, because a paste that followed the target pointer would change the
    // other show and leave this one looking right.
    const std::string before = DescribeShow(document) + DescribeShow(other);

    EXPECT_EQ(ClipboardStatus::NoTarget, PasteAt(document, foreign, kPasteTasksAfter));
    EXPECT_EQ(before, DescribeShow(document) + DescribeShow(other));
}

TEST_F(TaskClipboardTest, ASelectedChildTravelsOnceWithItsParent)
{
    CQuivaneDoc document;
    CTask* parent = AddTask(document, nullptr, nullptr, "Parent");
    CTask* child = AddTask(document, parent, nullptr, "Child");
    CTask* other = AddTask(document, nullptr, parent, "Other");

    // In the first list the child comes after its parent, in the second before it, so one pass
    // that looks only at earlier items would not do. The second also names the parent twice, and
    // it still comes out once.
    EXPECT_EQ((std::vector<const CTask*>{parent, other}),
              CTaskClipboard::TopLevelTasks(Items({parent, child, other})));
    EXPECT_EQ((std::vector<const CTask*>{parent, other}),
              CTaskClipboard::TopLevelTasks(Items({child, parent, other, parent})));
}

TEST_F(TaskClipboardTest, CutDeletesAllOrNothing)
{
    CQuivaneDoc document;
    CTask* a = AddTask(document, nullptr, nullptr, "A");
    CTask* b = AddTask(document, nullptr, a, "B");
    // The protected task is a child of B; neither A nor B is protected itself. The cut must
    // therefore look through the whole subtree of each item.
    CTask* guarded = AddTask(document, b, nullptr, "Guarded", {{"00:00:00:01", "X"}});
    Protect(*guarded, TaskAccess::ReadOnly, "pw");
    CTask* c = AddTask(document, nullptr, b, "C");
    const std::string before = DescribeShow(document);

    // A alone could be deleted, but Guarded holds B back, so A has to stay as well. All items must
    // be checked before the first one goes.
    EXPECT_EQ(ClipboardStatus::Locked,
              CTaskClipboard::Cut(ClipboardOwnerWindow(), document, Items({a, b})));
    EXPECT_EQ(before, DescribeShow(document));
    // The copy comes before the check for locked tasks, so the names are on the clipboard although
    // nothing was removed.
    EXPECT_EQ("A\r\nB\r\n", ClipboardString(CF_TEXT));

    guarded->Unlocked = TRUE;
    EXPECT_EQ(ClipboardStatus::Done,
              CTaskClipboard::Cut(ClipboardOwnerWindow(), document, Items({a, b})));
    // From here on a, b and guarded point to deleted tasks; only c may still be used.
    EXPECT_EQ((std::vector<std::string>{"C"}), SiblingNames(document.GetFirstTask()));
    EXPECT_TRUE(document.IsModified());

    ASSERT_EQ(ClipboardStatus::Done, PasteAt(document, c, kPasteTasksAfter));
    EXPECT_EQ((std::vector<std::string>{"C", "A", "B"}), SiblingNames(document.GetFirstTask()));
    // The way leads from C to A, to B and to its first child, so the protected task came back in
    // its old place under B.
    EXPECT_EQ("Guarded", c->NextSibling->NextSibling->FirstChild->Name.Str());
}

TEST_F(TaskClipboardTest, AMoveChangesNothingWhenItCannotFinish)
{
    CQuivaneDoc document;
    CTask* a = AddTask(document, nullptr, nullptr, "A", {{"00:00:00:01", "X"}});
    CTask* b = AddTask(document, nullptr, a, "B");
    CTask* c = AddTask(document, nullptr, b, "C");
    // A chain deeper than the clipboard text can carry.
    CTask* deepest = c;
    // C now carries 600 nested tasks. They can be written as text, but the parser refuses to read
    // them back.
    for (int i = 0; i < 600; ++i)
        deepest = AddTask(document, deepest, nullptr, "Deep");
    const HWND owner = ClipboardOwnerWindow();

    // Moving a task into itself, a chain too deep to paste back, or a
    // protected task: all refused with the show as it was.
    Protect(*a, TaskAccess::ReadWrite, "pw");
    const std::string before = DescribeShow(document);
    // A is protected too, but the answer is NoTarget: a task that is its own target is refused
    // whether or not it is locked.
    EXPECT_EQ(ClipboardStatus::NoTarget, CTaskClipboard::MoveTasks(owner, document, Items({a}), a,
                                                                   kPasteTasksAsLastChild, FALSE));
    // The text is found unreadable before the originals are deleted. Were C removed first, its
    // whole chain would be lost.
    EXPECT_EQ(ClipboardStatus::Malformed,
              CTaskClipboard::MoveTasks(owner, document, Items({c}), a, kPasteTasksAfter, FALSE));
    EXPECT_EQ(ClipboardStatus::Locked, CTaskClipboard::MoveTasks(owner, document, Items({a}), b,
                                                                 kPasteTasksAsLastChild, FALSE));
    EXPECT_EQ(before, DescribeShow(document));

    // Indent: A becomes B's last child; a copy (Ctrl) keeps the original.
    a->Unlocked = TRUE;
    CTask* moved = nullptr;
    // The moved task is a new one built from the text, and the original is deleted. From here on
    // moved must be used in place of a.
    ASSERT_EQ(ClipboardStatus::Done,
              CTaskClipboard::MoveTasks(owner, document, Items({a}), b, kPasteTasksAsLastChild,
                                        FALSE, &moved));
    EXPECT_EQ((std::vector<std::string>{"B", "C"}), SiblingNames(document.GetFirstTask()));
    EXPECT_EQ(b->FirstChild, moved);
    // The move went through the clipboard text, so this shows that the digest came along.
    EXPECT_TRUE(document.CheckTaskPassphrase(moved, "pw"));
    // The last flag, TRUE, makes it a copy: a second A appears before C while the one under B
    // stays, as the next two checks show.
    ASSERT_EQ(ClipboardStatus::Done, CTaskClipboard::MoveTasks(owner, document, Items({moved}), c,
                                                               kPasteTasksBefore, TRUE));
    EXPECT_EQ((std::vector<std::string>{"B", "A", "C"}), SiblingNames(document.GetFirstTask()));
    EXPECT_EQ("A", b->FirstChild->Name.Str());
}

// Records the messages the document shows, installed while it lives.
class MessageHost : public DocumentHost
{
public:
    // Install answers the host that was there before, and the destructor puts it back. Hosts must
    // therefore end in the reverse order of their making, as local objects do.
    MessageHost() : m_previous(DocumentHost::Install(this)) {}
    ~MessageHost() override { DocumentHost::Install(m_previous); }

    std::vector<std::string> Messages;

    // Answers OK at once, so a test that provokes a message does not stop at a window waiting for
    // a click.
    int ShowMessageBox(CQuivaneDoc&, const CString& text, const CString&, UINT) override
    {
        Messages.push_back(text.Str());
        return IDOK;
    }

private:
    DocumentHost* m_previous;
};

// What a show file could not store is refused before the show changes, with
// a message: tasks pasted or indented deeper than a file holds, and a pasted
// name holding both quote characters.
TEST_F(TaskClipboardTest, WhatAShowFileCouldNotStoreIsNeitherPastedNorMoved)
{
    MessageHost host;
    CQuivaneDoc document;
    CTask* top = AddTask(document, nullptr, nullptr, "Top");
    CTask* deepest = top;
    // Top is level 1 and the loop adds kMaxTaskTreeDepth - 1 tasks below it, so deepest lies
    // exactly on the last level allowed.
    for (int level = 1; level < kMaxTaskTreeDepth; ++level)
        deepest = AddTask(document, deepest, nullptr, "Deep");
    // Pair and its child are two levels high, so the depth of the pasted subtree counts and not
    // only that of the place it goes to.
    CTask* pair = AddTask(document, nullptr, top, "Pair");
    AddTask(document, pair, nullptr, "Child");
    const HWND owner = ClipboardOwnerWindow();
    ASSERT_EQ(ClipboardStatus::Done, CTaskClipboard::Copy(owner, Items({pair})));
    const std::string before = DescribeShow(document);
    // All three cases put Pair on the last level, kMaxTaskTreeDepth, and so its child one level
    // further, which is the depth the message names.
    const std::string tooDeep = TasksTooDeepText(kMaxTaskTreeDepth + 1).Str();

    struct Case
    {
        const char* What;
        // The operation is kept as a function so that it runs in the loop below, where its message
        // can be told from those of the other cases.
        std::function<ClipboardStatus()> Act;
    } const cases[] = {
        {"paste as the last child of the level below the deepest",
         [&] { return PasteAt(document, deepest->Parent, kPasteTasksAsLastChild); }},
        {"paste before the deepest", [&] { return PasteAt(document, deepest, kPasteTasksBefore); }},
        {"indent under the level below the deepest",
         [&] {
             return CTaskClipboard::MoveTasks(owner, document, Items({pair}), deepest->Parent,
                                              kPasteTasksAsLastChild, FALSE);
         }},
    };
    for (const Case& c : cases) {
        // Reported means that the user has already been told, so the caller shows nothing more.
        // The comparison after it asks for exactly one message.
        EXPECT_EQ(ClipboardStatus::Reported, c.Act()) << c.What;
        EXPECT_EQ(std::vector<std::string>{tooDeep}, host.Messages) << c.What;
        host.Messages.clear();
    }
    EXPECT_EQ(before, DescribeShow(document));

    // Written as raw XML, so the refused name need not exist in a show first. The parser turns
    // &quot; into a double quote, and with the apostrophe the name then holds both kinds.
    PutRawOnClipboard(
        CTaskClipboard::GetFormat(),
        std::string("<Tasks>\r\n<Task Name=\"It's &quot;both&quot;\" Expanded=\"false\">"
                    "\r\n<Commands>\r\n</Commands>\r\n<Tasks>\r\n</Tasks>\r\n"
                    "</Task>\r\n</Tasks>") +
            '\0');
    // The text is well formed, so it is the name that is refused, and with its own message instead
    // of Malformed.
    EXPECT_EQ(ClipboardStatus::Reported, PasteAt(document, nullptr, kPasteTasksBefore));
    CString unstorable;
    unstorable.Format(kUnstorableTaskNameMessage, "It's \"both\"");
    EXPECT_EQ(std::vector<std::string>{unstorable.Str()}, host.Messages);
    EXPECT_EQ(before, DescribeShow(document));

    // One level up, the same tasks fit.
    EXPECT_EQ(ClipboardStatus::Done,
              CTaskClipboard::MoveTasks(owner, document, Items({pair}), deepest->Parent->Parent,
                                        kPasteTasksAsLastChild, FALSE));
}

} // namespace
