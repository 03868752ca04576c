// A collapsed label carries exactly the lines it hides: a line pasted or
// inserted among them stays shown, and Cut, Copy, Delete, a mouse drag over
// the label and the save all keep it, with real keys and clicks. Labels keep
// their own hidden lines when another label changes.
#include "tests/editor/commandlist/CommandListTestSupport.h"

#include "editor/CommandClipboard.h"
#include "tests/support/frameworksample/RecordingApp.h"

#include <algorithm>
#include <cstdio>
#include <functional>
#include <set>

namespace {

const std::vector<std::string> kBlock = {"00:00:00:10|label Intro", "00:00:01:00|SET VAR:1=1",
                                         "00:00:02:00|SET VAR:2=2", "00:00:03:00|label Outro",
                                         "00:00:04:00|SET VAR:9=9"};
const std::string kShownLine = "00:00:00:01|SET VAR:5=5";

std::string CommandsXml(const std::vector<std::string>& lines)
{
    std::string xml = "<Commands>\r\n";
    for (const std::string& line : lines) {
        const std::size_t bar = line.find('|');
        xml += "<Command>\r\n<TimeString><![CDATA[" + line.substr(0, bar) +
               "]]></TimeString>\r\n<CommandString><![CDATA[" + line.substr(bar + 1) +
               "]]></CommandString>\r\n</Command>\r\n";
    }
    return xml + "</Commands>\r\n";
}

std::string LineOf(const CCommand& command)
{
    return std::string(command.Time.OriginalText) + "|" + std::string(command.Command.OriginalText);
}

std::vector<std::string> LinesOf(const CTask& task)
{
    std::vector<std::string> lines;
    for (int i = 0; i < task.GetCommandCount(); ++i)
        lines.push_back(LineOf(*task.GetCommandAt(i)));
    return lines;
}

std::vector<std::string> HiddenLinesOf(const CTask& task)
{
    std::vector<std::string> lines;
    for (int i = 0; i < task.GetCommandCount(); ++i)
        if (!task.GetCommandAt(i)->Visible)
            lines.push_back(LineOf(*task.GetCommandAt(i)));
    return lines;
}

// Absolute mouse input at a point of the window's client area.
INPUT MouseAt(HWND window, POINT client, DWORD flags)
{
    POINT screen = client;
    ::ClientToScreen(window, &screen);
    INPUT input{};
    input.type = INPUT_MOUSE;
    input.mi.dx = screen.x * 65535 / (::GetSystemMetrics(SM_CXSCREEN) - 1);
    input.mi.dy = screen.y * 65535 / (::GetSystemMetrics(SM_CYSCREEN) - 1);
    input.mi.dwFlags = MOUSEEVENTF_ABSOLUTE | MOUSEEVENTF_MOVE | flags;
    return input;
}

class CollapsedLabelTest : public CommandListTest
{
public:
    // The table's steps drive the list through these.
    using CommandListTest::ClickCollapseBox;
    using CommandListTest::FocusList;
    using CommandListTest::RetypeCurrentCell;
    using CommandListTest::SetCurrentCell;
    using CommandListTest::WaitEditing;

protected:
    void SetUp() override
    {
        CommandListTest::SetUp();
        TestApp().SetRegistryKey("Quivane Command List Tests");
        char folder[MAX_PATH];
        ::GetTempPathA(MAX_PATH, folder);
        m_path = std::string(folder) + "quivane-collapsed-label-test.qvs";
        m_pDoc->SetPathName(m_path.c_str(), FALSE);
        // A file to back up, so that the first save asks nothing.
        ASSERT_TRUE(m_pDoc->WriteSourceXml(m_path.c_str()));
    }
    void TearDown() override
    {
        TestApp().WriteProfileInt("Settings\\General", "PasteCommands", 0);
        CommandListTest::TearDown();
        ::DeleteFileA(m_path.c_str());
        ::DeleteFileA((m_path + ".bak").c_str());
    }

public:
    // The block above in a task of its own, "label Intro" collapsed by a click.
    void ShowCollapsedBlock(const std::string& name)
    {
        ShowTask(kBlock, name.c_str());
        ClickCollapseBox(0);
        ASSERT_EQ(HiddenLinesOf(Task()), (std::vector<std::string>{kBlock[1], kBlock[2]}));
    }

    // Ctrl+V with the current cell at the position, as Find or a click left it.
    void PasteAt(const std::vector<std::string>& lines, int position, int pasteMode)
    {
        ASSERT_TRUE(TestApp().WriteProfileInt("Settings\\General", "PasteCommands", pasteMode));
        PutClipboardText(CCommandClipboard::GetFormat(), CommandsXml(lines));
        SetCurrentCell(position, kCommandColumn);
        FocusList();
        PressKey('V', true);
    }

    POINT RowBarPoint(int row)
    {
        RECT item;
        View().GetListBox().GetItemRect(row, &item);
        CCommandRow* data = View().GetRow(row);
        data->Layout(item);
        // Right of the remark circle and left of the time cell: only the
        // list's own highlighting takes the press.
        return {data->RemarkCircle.right + 4,
                (data->SelectionBar.top + data->SelectionBar.bottom) / 2};
    }

    void ClickRowBar(int row)
    {
        FocusList();
        ClickAt(View().GetSafeHwnd(), RowBarPoint(row));
    }

    // The button goes down on the row, the pointer moves over the next row
    // and back, and the button comes up where it went down.
    void DragOverRowAndBack(int row)
    {
        FocusList();
        const HWND list = View().GetSafeHwnd();
        const POINT press = RowBarPoint(row);
        const POINT over = RowBarPoint(row + 1);
        const struct
        {
            POINT point;
            DWORD flags;
        } steps[] = {{press, MOUSEEVENTF_LEFTDOWN},
                     {{press.x, (press.y + over.y) / 2}, 0},
                     {over, 0},
                     {press, 0},
                     {press, MOUSEEVENTF_LEFTUP}};
        for (const auto& step : steps) {
            INPUT input = MouseAt(list, step.point, step.flags);
            ::SendInput(1, &input, sizeof(INPUT));
            PumpUntilQuiet();
        }
    }

    std::vector<int> HighlightedRows()
    {
        const int count = View().GetListBox().GetSelCount();
        std::vector<int> rows(static_cast<std::size_t>(std::max(0, count)));
        if (count > 0)
            View().GetListBox().SendMessage(LB_GETSELITEMS, static_cast<WPARAM>(count),
                                            reinterpret_cast<LPARAM>(rows.data()));
        return rows;
    }

    // The lines the list shows, in order.
    std::vector<std::string> ListedLines()
    {
        std::vector<std::string> lines;
        for (int row = 0; row < RowCount(); ++row)
            if (CCommandRow* data = View().GetRow(row); data != nullptr && data->Command != nullptr)
                lines.push_back(LineOf(*data->Command));
        return lines;
    }

    // Ctrl+S, then the task of that name as the file holds it.
    void SaveAndRead(const std::string& name, std::vector<std::string>& lines,
                     std::vector<std::string>& hidden)
    {
        FocusList();
        PressKey('S', true);
        ASSERT_FALSE(m_pDoc->IsModified()) << "the save did not run";
        CQuivaneDoc saved;
        ASSERT_TRUE(saved.ReadSourceXml(m_path.c_str()));
        for (CTask* task = saved.GetFirstTask(); task != nullptr; task = saved.GetNextTask(task)) {
            if (std::string(task->Name) == name) {
                lines = LinesOf(*task);
                hidden = HiddenLinesOf(*task);
                return;
            }
        }
        FAIL() << "no task " << name << " in the saved file";
    }

private:
    std::string m_path;
};

// How the shown line came among the hidden ones, and where it is then.
struct Arrival
{
    const char* name;
    std::function<void(CollapsedLabelTest&)> arrive;
    std::vector<std::string> lines;
};

// What the user does to the label alone; the label's lines the task keeps.
struct LabelAction
{
    const char* name;
    std::function<void(CollapsedLabelTest&)> act;
    bool hiddenLinesStay;
};

TEST_F(CollapsedLabelTest, ALabelCarriesOnlyItsHiddenLinesNeverALineShownAmongThem)
{
    const std::string& intro = kBlock[0];
    const std::string& one = kBlock[1];
    const std::string& two = kBlock[2];
    const Arrival arrivals[] = {
        {"pasted at the end of the block (current row: the next label)",
         [](CollapsedLabelTest& t) { t.PasteAt({kShownLine}, 3, 0); },
         {intro, one, two, kShownLine, kBlock[3], kBlock[4]}},
        {"pasted in its middle (current row a hidden line, as Find leaves it)",
         [](CollapsedLabelTest& t) { t.PasteAt({kShownLine}, 2, 0); },
         {intro, one, kShownLine, two, kBlock[3], kBlock[4]}},
        {"pasted right under the label (PasteCommands 1)",
         [](CollapsedLabelTest& t) { t.PasteAt({kShownLine}, 0, 1); },
         {intro, kShownLine, one, two, kBlock[3], kBlock[4]}},
        {"inserted with Ctrl+Enter in the label's editor",
         [](CollapsedLabelTest& t) {
             t.SetCurrentCell(0, kCommandColumn);
             t.FocusList();
             PressKey(VK_RETURN);
             ASSERT_TRUE(t.WaitEditing(true));
             PressKey(VK_RETURN, true);
             TypeText("SET VAR:5=5");
             PressKey(VK_RETURN);
             ASSERT_TRUE(t.WaitEditing(false));
         },
         {intro, one, two, kShownLine, kBlock[3], kBlock[4]}},
    };
    const LabelAction actions[] = {
        {"Ctrl+X of the label alone",
         [](CollapsedLabelTest& t) {
             t.ClickRowBar(0);
             ASSERT_EQ(t.HighlightedRows(), std::vector<int>{0});
             PressKey('X', true);
         },
         false},
        {"Ctrl+C of the label alone, then Del",
         [](CollapsedLabelTest& t) {
             t.ClickRowBar(0);
             ASSERT_EQ(t.HighlightedRows(), std::vector<int>{0});
             PressKey('C', true);
             PressKey(VK_DELETE);
         },
         true},
        {"a mouse drag over the label and the shown line and back, then Ctrl+X",
         [](CollapsedLabelTest& t) {
             t.DragOverRowAndBack(0);
             ASSERT_EQ(t.HighlightedRows(), std::vector<int>{0});
             PressKey('X', true);
         },
         false},
    };
    int run = 0;
    for (const Arrival& arrival : arrivals) {
        for (const LabelAction& action : actions) {
            SCOPED_TRACE(std::string(arrival.name) + "; " + action.name);
            const std::string name = "Show " + std::to_string(++run);
            ShowCollapsedBlock(name);
            arrival.arrive(*this);
            ASSERT_EQ(Lines(), arrival.lines);
            ASSERT_EQ(HiddenLinesOf(Task()), (std::vector<std::string>{one, two}));
            ASSERT_EQ(ListedLines(),
                      (std::vector<std::string>{intro, kShownLine, kBlock[3], kBlock[4]}))
                << "the new line is shown right under the collapsed label";

            action.act(*this);
            // The task keeps every line but the label and, when they were cut, its hidden lines.
            std::vector<std::string> kept;
            for (const std::string& line : arrival.lines)
                if (line != intro && (action.hiddenLinesStay || (line != one && line != two)))
                    kept.push_back(line);
            EXPECT_EQ(Lines(), kept);
            EXPECT_EQ(ListedLines(), kept) << "every line left is shown";
            std::vector<std::string> saved;
            std::vector<std::string> savedHidden;
            SaveAndRead(name, saved, savedHidden);
            EXPECT_EQ(saved, kept);
            EXPECT_TRUE(savedHidden.empty());

            // Elsewhere the clipboard gives exactly the label and the lines it hid.
            ShowTask({}, ("Elsewhere " + std::to_string(run)).c_str());
            FocusList();
            PressKey('V', true);
            EXPECT_EQ(Lines(), (std::vector<std::string>{intro, one, two}));
        }
    }
}

// What changes around a collapsed label, and the lines hidden afterwards.
struct NeighbourChange
{
    const char* name;
    std::vector<std::string> pasted;
    int pastePosition;
    std::function<void(CollapsedLabelTest&)> change;
    std::vector<std::string> hidden;
};

TEST_F(CollapsedLabelTest, LabelsKeepTheirOwnHiddenLinesWhenAnotherLineChanges)
{
    const std::string& one = kBlock[1];
    const std::string& two = kBlock[2];
    const std::string& nine = kBlock[4];
    const NeighbourChange changes[] = {
        {"the next label collapsed and expanded again: the pasted line stays shown",
         {kShownLine},
         3,
         [](CollapsedLabelTest& t) {
             t.ClickCollapseBox(2);
             t.ClickCollapseBox(2);
         },
         {one, two}},
        {"the next label, collapsed, deleted: its line comes back and stays out of Intro's",
         {kShownLine},
         3,
         [](CollapsedLabelTest& t) {
             t.ClickCollapseBox(2);
             t.ClickRowBar(2);
             PressKey(VK_DELETE);
         },
         {one, two}},
        {"a label line pasted among the hidden lines: the lines after it are its own, shown",
         {"00:00:01:30|label Middle"},
         2,
         [](CollapsedLabelTest&) {},
         {one}},
        {"a shown line among them retyped into a label line: the lines after it are shown",
         {kShownLine},
         2,
         [](CollapsedLabelTest& t) {
             t.SetCurrentCell(2, kCommandColumn);
             ASSERT_TRUE(t.RetypeCurrentCell("label Middle"));
             PressKey(VK_RETURN);
             ASSERT_TRUE(t.WaitEditing(false));
         },
         {one}},
    };
    int run = 0;
    for (const NeighbourChange& c : changes) {
        SCOPED_TRACE(c.name);
        ShowCollapsedBlock("Labels " + std::to_string(++run));
        PasteAt(c.pasted, c.pastePosition, 0);
        c.change(*this);
        EXPECT_EQ(HiddenLinesOf(Task()), c.hidden);
        std::vector<std::string> shown;
        for (const std::string& line : Lines())
            if (std::find(c.hidden.begin(), c.hidden.end(), line) == c.hidden.end())
                shown.push_back(line);
        EXPECT_EQ(ListedLines(), shown);
        EXPECT_TRUE(std::find(shown.begin(), shown.end(), nine) != shown.end());

        // Cut of Intro alone takes the label and exactly the lines it hides.
        ClickRowBar(0);
        PressKey('X', true);
        std::vector<std::string> left = shown;
        left.erase(left.begin());
        EXPECT_EQ(Lines(), left);
        EXPECT_TRUE(HiddenLinesOf(Task()).empty());
    }
}

} // namespace
