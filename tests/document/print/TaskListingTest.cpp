// The task listing's pages and line breaking, through a printer that records
// what it is asked to print. Each character is 10 units wide and a line holds
// 200 units, so the breaks are easy to read.
#include "document/TaskListing.h"
#include "document/Command.h"
#include "document/ListingPrinter.h"
#include "document/Task.h"
#include "framework/core/CodePage.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

constexpr int kCharWidth = 10;

// Every call that draws, moves or changes state is appended to Calls in the order it arrives. The
// queries GetTextWidth, FitsOnLine, GetPageNumber and HasFailed leave no entry, so the listing may
// measure a text as often as it likes without changing what the tests compare.
class RecordingPrinter : public ListingPrinter
{
public:
    // BeginPrinting's answer. The "begin" entry is recorded even when this is FALSE.
    BOOL Started = TRUE;
    int LineWidth = 200;
    // Width of the character 'W'; others are kCharWidth.
    int WideCharWidth = kCharWidth;
    std::vector<std::string> Calls;
    int Pages = 0;

    BOOL BeginPrinting() override
    {
        Calls.push_back("begin");
        return Started;
    }
    void NewPage() override
    {
        Calls.push_back("page");
        ++Pages;
    }
    int GetPageNumber() const override { return Pages; }
    void AdvanceLines(double factor) override { Calls.push_back("advance " + Number(factor)); }
    void PrintBoldLine(const CString& text) override { Calls.push_back("bold " + Text(text)); }
    void PrintHeading(const CString& text) override { Calls.push_back("heading " + Text(text)); }
    void PrintSeparator() override { Calls.push_back("rule"); }
    int GetTextWidth(const CString& text) override
    {
        int width = 0;
        // The loop counts bytes, so a double-byte character takes two widths, 20 units.
        for (int i = 0; i < text.GetLength(); ++i)
            width += text[i] == 'W' ? WideCharWidth : kCharWidth;
        return width;
    }
    BOOL FitsOnLine(const CString& text, int indent) override
    {
        // The indent uses up part of the line: at indent 97, 103 units remain, which is room for
        // ten characters of 10 units.
        return GetTextWidth(text) <= LineWidth - indent;
    }
    void PrintLine(const CString& text, int indent) override
    {
        Calls.push_back("line " + std::to_string(indent) + " " + Text(text));
    }
    BOOL EndPrinting() override
    {
        Calls.push_back("end");
        return TRUE;
    }
    BOOL HasFailed() const override { return FALSE; }
    void AbortPrinting() override { Calls.push_back("abort"); }
    void BeginCounting() override { Calls.push_back("count"); }
    int EndCounting() override
    {
        Calls.push_back("counted");
        // Hands back the pages counted so far and sets the counter to 0 in one step, so pages
        // begun after a count are numbered from 1 again.
        return std::exchange(Pages, 0);
    }

    // The calls from the first "line" on.
    std::vector<std::string> Lines() const
    {
        std::vector<std::string> lines;
        for (const std::string& call : Calls) {
            // Searching backwards from position 0 can match only at the very start, which makes
            // this a prefix test.
            if (call.rfind("line ", 0) == 0)
                lines.push_back(call);
        }
        return lines;
    }

private:
    static std::string Text(const CString& text) { return "[" + std::string(text) + "]"; }
    static std::string Number(double value)
    {
        std::string text = std::to_string(value);
        // std::to_string writes six decimals and the trailing zeros are cut, but the point stays:
        // 1.0 gives "1." and 0.75 gives "0.75". The expected calls must be spelled the same way.
        return text.substr(0, text.find_last_not_of('0') + 1);
    }
};

// Builds an unlinked task with one command per time and text pair. The caller owns it and has to
// delete it.
CTask* TaskWith(const char* name, const std::vector<std::pair<const char*, const char*>>& lines)
{
    CTask* task = new CTask;
    task->Name = name;
    for (const auto& [time, text] : lines) {
        CCommand* command = task->AppendCommand();
        command->Time.SetText(time);
        command->Command.SetText(text);
    }
    return task;
}

// What the listing prints for a task before its first command. The "page" call is left out because
// the caller places it.
std::vector<std::string> TaskCalls(const std::string& name)
{
    return {"advance 1.",   "heading [" + name + "]",
            "advance 0.75", "bold [Time                    Command]",
            "rule",         "advance 0.5"};
}

TEST(TaskListing, AShowWithoutTasksPrintsOneEmptyPage)
{
    RecordingPrinter printer;
    EXPECT_EQ(ListingOutcome::Printed, CTaskListing(printer).Print(nullptr));
    EXPECT_EQ(printer.Calls, (std::vector<std::string>{"begin", "page", "end"}));
}

TEST(TaskListing, EveryTaskStartsAPageInTreeOrder)
{
    // A ( A1 ) B, none with commands.
    CTask* a = TaskWith("A", {});
    CTask* a1 = TaskWith("A1", {});
    CTask* b = TaskWith("B", {});
    a->FirstChild = a1;
    a1->Parent = a;
    a->NextSibling = b;
    b->PrevSibling = a;
    RecordingPrinter printer;
    EXPECT_EQ(ListingOutcome::Printed, CTaskListing(printer).Print(a));
    std::vector<std::string> expected{"begin", "page"};
    for (const char* name : {"A", "A1", "B"}) {
        // The list already opens with "begin" and "page", and the first task uses that page. Only
        // later tasks, when the list has grown past two entries, need a "page" of their own.
        if (expected.size() > 2)
            expected.push_back("page");
        for (const std::string& call : TaskCalls(name))
            expected.push_back(call);
    }
    expected.push_back("end");
    EXPECT_EQ(printer.Calls, expected);
    // The sibling links are cut first, so neither task points at the other while it is deleted. A1
    // stays linked under A and gets no delete of its own here.
    a->NextSibling = nullptr;
    b->PrevSibling = nullptr;
    delete a;
    delete b;
}

// "T" + 9 spaces is 100 units: continuation pieces start at 97.
TEST(TaskListing, LongLinesBreakBetweenCharactersUnderTheCommandColumn)
{
    struct Case
    {
        const char* What;
        const char* Time;
        const char* Command;
        int WideCharWidth;
        std::vector<std::string> Lines;
    };
    // The first piece has 200 units: "T", the gap of nine blanks and ten command characters fill
    // it exactly. Pieces at indent 97 have 103 units, again ten characters, so the 32-character
    // command splits into 10, 10, 10 and 2. With 25 T's the command column would lie beyond the
    // 200 units, and the rest continues at indent 0 instead.
    const std::vector<Case> cases = {
        {"fits", "T", "ON L1", kCharWidth, {"line 0 [T         ON L1]"}},
        {"breaks, not at blanks",
         "T",
         "ON A B C D E F",
         kCharWidth,
         {"line 0 [T         ON A B C D]", "line 97 [ E F]"}},
        {"several pieces",
         "T",
         "0123456789abcdefghijklmnopqrstuv",
         kCharWidth,
         {"line 0 [T         0123456789]", "line 97 [abcdefghij]", "line 97 [klmnopqrst]",
          "line 97 [uv]"}},
        {"a character wider than the line still prints, one per piece",
         "T",
         "WW",
         500,
         {"line 0 [T         ]", "line 97 [W]", "line 97 [W]"}},
        {"empty texts print the column gap", "", "", kCharWidth, {"line 0 [         ]"}},
        {"a time wider than the page does not push the pieces off it",
         "TTTTTTTTTTTTTTTTTTTTTTTTT",
         "X",
         kCharWidth,
         {"line 0 [TTTTTTTTTTTTTTTTTTTT]", "line 0 [TTTTT         X]"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        CTask* task = TaskWith("T", {{c.Time, c.Command}});
        RecordingPrinter printer;
        printer.WideCharWidth = c.WideCharWidth;
        EXPECT_EQ(ListingOutcome::Printed, CTaskListing(printer).Print(task));
        EXPECT_EQ(printer.Lines(), c.Lines);
        delete task;
    }
}

// Under a double-byte code page a piece ends between characters, never
// inside one: a byte-wise break would end the first piece on a lead byte.
TEST(TaskListing, LongLinesBreakBetweenDoubleByteCharacters)
{
    // The destructor resets the code page however the test is left, so the selection does not leak
    // into later tests.
    struct CodePage932
    {
        CodePage932() { CodePage::SelectForTesting(932); }
        ~CodePage932() { CodePage::SelectForTesting(0); }
    } codePage;
    const std::string hiragana = "\x82\xa0"; // one character, two bytes
    // The single-byte "A" shifts the two-byte characters by one, so that the line's end falls
    // inside one of them.
    std::string command = "A";
    for (int i = 0; i < 9; ++i)
        command += hiragana;
    CTask* task = TaskWith("T", {{"T", command.c_str()}});
    RecordingPrinter printer;
    EXPECT_EQ(ListingOutcome::Printed, CTaskListing(printer).Print(task));
    const auto repeat = [&](int count) {
        std::string text;
        for (int i = 0; i < count; ++i)
            text += hiragana;
        return text;
    };
    // "T", the gap and "A" take 110 units. Four characters of 20 bring that to 190 and a fifth
    // would need 210, although half of it would still fit. The other five take 100 of the 103
    // units at indent 97.
    EXPECT_EQ(printer.Lines(), (std::vector<std::string>{"line 0 [T         A" + repeat(4) + "]",
                                                         "line 97 [" + repeat(5) + "]"}));
    delete task;
}

TEST(TaskListing, APrinterThatCannotStartGetsNothingElse)
{
    // The task has a command, so a listing that ignored the refused start would leave more than
    // "begin" in Calls.
    CTask* task = TaskWith("T", {{"0", "ON L1"}});
    RecordingPrinter printer;
    printer.Started = FALSE;
    EXPECT_EQ(ListingOutcome::NotStarted, CTaskListing(printer).Print(task));
    EXPECT_EQ(printer.Calls, (std::vector<std::string>{"begin"}));
    delete task;
}

} // namespace
