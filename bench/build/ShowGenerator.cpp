/*
 * Builds a synthetic show from a size, and copies such a show into the snapshot form that the
 * build takes. Generator lays down every task before it writes the lines of any but the setup
 * task, because a line may name any scene, even a later one. Lines refer to aliases, helpers and
 * scenes by number, within the ranges already laid down. All choices draw on one random sequence,
 * so adding or moving a single draw changes what follows it.
 */
#include "bench/build/ShowGenerator.h"

#include <cstdint>
#include <string>

namespace {

// Helper tasks that the scenes call with parameters.
constexpr int kHelperTasks = 50;
// Scenes are grouped under acts of this many.
constexpr int kScenesPerAct = 9;
// One line in this many is remarked.
constexpr int kRemarkEvery = 50;
constexpr int kFramesPerSecond = 30;

// A small fixed-seed generator, so every run builds the same show.
class ShowRandom
{
public:
    // Gives 0 to limit - 1; a limit of 0 would divide by zero. The shift drops the low bits, which
    // repeat after short periods in a generator of this kind.
    int Next(int limit)
    {
        m_state = m_state * 6364136223846793005ull + 1442695040888963407ull;
        return static_cast<int>((m_state >> 33) % static_cast<std::uint64_t>(limit));
    }

private:
    std::uint64_t m_state = 0x5EED5;
};

CString Format(const char* format, int a, int b = 0, int c = 0)
{
    CString text;
    text.Format(format, a, b, c);
    return text;
}

// Frame 1845 gives 1 minute (1845 / 1800), 1 second (61 % 60) and 15 frames: 00:01:01:15. The
// divisors 108000 and 1800 assume 30 frames a second and must change with kFramesPerSecond.
CString TimeOfFrame(int frame)
{
    CString text;
    text.Format("%2.2d:%2.2d:%2.2d:%2.2d", frame / 108000, (frame / 1800) % 60,
                (frame / kFramesPerSecond) % 60, frame % kFramesPerSecond);
    return text;
}

// The resources that aliases name, by kind: the alias word and its root.
struct AliasKind
{
    const char* Name;
    const char* Root;
    int Count;
};

constexpr AliasKind kAliasKinds[] = {
    {"Projector%d", "vidoutput:%d", 12}, {"Clip%d", "vidsource:%d", 20},
    {"Counter%d", "var:%d", 30},         {"Door%d", "diginput:%d", 10},
    {"Relay%d", "digoutput:%d", 8},      {"Dimmer%d", "anaoutput:%d", 20},
};
constexpr int kAliasKindCount = sizeof(kAliasKinds) / sizeof(kAliasKinds[0]);

// The alias names of one kind cycle through its count.
int AliasCount(const ShowSize& size, int kind)
{
    // 400 aliases over six kinds give 66 each with 4 left over, so the first four kinds get 67.
    const int each = size.Aliases / kAliasKindCount;
    return kind < size.Aliases % kAliasKindCount ? each + 1 : each;
}

class Generator
{
public:
    explicit Generator(const ShowSize& size) : m_size(size) {}

    std::vector<GeneratedTask> Run()
    {
        AddSetupTask();
        const int scenes = m_size.Tasks - 1 - kHelperTasks - ActCount();
        for (int i = 0; i < kHelperTasks; ++i)
            AddHelper(i);
        for (int scene = 0, act = 0; scene < scenes; ++act) {
            AddTask(Format("Act%02d", act + 1), 0, false);
            for (int i = 0; i < kScenesPerAct && scene < scenes; ++i, ++scene)
                AddTask(Format("Scene%03d", scene + 1), 1, true);
        }
        FillCommandCounts();
        return std::move(m_show);
    }

private:
    int ActCount() const
    {
        const int rest = m_size.Tasks - 1 - kHelperTasks;
        // An act takes one task for itself and up to nine for scenes, hence the division by ten,
        // rounded up. Of 1,000 tasks, 949 remain after the setup task and helpers: 958 / 10 makes
        // 95 acts and leaves 854 scenes.
        return (rest + kScenesPerAct) / (kScenesPerAct + 1);
    }

    // Must run first, since FillCommandCounts takes m_show[0] as the setup task. Numbers run from
    // 1 to AliasCount, the range that Alias draws from.
    void AddSetupTask()
    {
        GeneratedTask& task = m_show.emplace_back();
        task.Name = "ShowSetup";
        int frame = 1;
        for (int kind = 0; kind < kAliasKindCount; ++kind) {
            for (int i = 1; i <= AliasCount(m_size, kind); ++i) {
                const CString name = Format(kAliasKinds[kind].Name, i);
                const CString root = Format(kAliasKinds[kind].Root, i);
                task.Commands.push_back({TimeOfFrame(frame++), "ALIAS " + name + " " + root});
            }
        }
    }

    void AddHelper(int index)
    {
        GeneratedTask& task = m_show.emplace_back();
        task.Name = Format("Helper%03d", index + 1);
    }

    void AddTask(const CString& name, int depth, bool scene)
    {
        GeneratedTask& task = m_show.emplace_back();
        task.Name = name;
        task.Depth = depth;
        if (scene)
            m_sceneSlots.push_back(static_cast<int>(m_show.size() - 1));
    }

    // The lines left after the alias setup, spread evenly over the other tasks.
    void FillCommandCounts()
    {
        const int others = static_cast<int>(m_show.size()) - 1;
        const int lines = m_size.Commands - static_cast<int>(m_show[0].Commands.size());
        for (int i = 1; i <= others; ++i) {
            // By default 34,600 lines over 999 tasks give 34 each and 634 left over, so tasks 1 to
            // 634 get 35.
            const int count = lines / others + (i <= lines % others ? 1 : 0);
            FillTask(m_show[static_cast<size_t>(i)], count);
        }
    }

    void FillTask(GeneratedTask& task, int count)
    {
        // Helpers are told apart by their name alone; acts get scene lines too.
        const bool helper = task.Name.Left(6) == "Helper";
        int frame = 1;
        m_labels = 0;
        for (int i = 0; i < count; ++i) {
            frame += 1 + m_random.Next(45);
            GeneratedCommand command;
            command.Time = TimeOfFrame(frame);
            command.Text = helper ? HelperLine(i) : SceneLine(i, count);
            command.Remarked = m_random.Next(kRemarkEvery) == 0;
            task.Commands.push_back(command);
        }
    }

    // Needs at least one alias of the kind, or Next gets a limit of 0.
    CString Alias(int kind)
    {
        return Format(kAliasKinds[kind].Name, 1 + m_random.Next(AliasCount(m_size, kind)));
    }

    CString Helper() { return Format("Helper%03d", 1 + m_random.Next(kHelperTasks)); }

    CString Scene()
    {
        const int scene = m_sceneSlots[static_cast<size_t>(
            m_random.Next(static_cast<int>(m_sceneSlots.size())))];
        return m_show[static_cast<size_t>(scene)].Name;
    }

    // A media file name of the configured length, unique to the line.
    CString FileName()
    {
        CString name = Format("media/cue%06d_", ++m_files);
        // The stem is 16 characters, its number included. By default letters pad it to 116 and
        // ".mpg" makes 120, quotes not counted. A configured length under 20 still gives 20.
        while (name.GetLength() < m_size.FileNameLength - 4)
            name += static_cast<char>('a' + m_random.Next(26));
        return "\"" + name + ".mpg\"";
    }

    // A helper receives a time and a counter, waits and hands the counter back.
    CString HelperLine(int position)
    {
        // The six lines repeat to fill the task: 35 lines are five rounds and five lines more. The
        // two parameters match the number and counter that CommonLine passes to a helper.
        switch (position % 6) {
        case 0:
            return "WAIT param:1";
        case 1:
            return Format("SET var:%d 0", 1 + m_random.Next(200));
        case 2:
            return "ON " + Alias(4);
        case 3:
            return "// wait for the cue to settle";
        case 4:
            return "OFF " + Alias(4);
        default:
            return "RETURN param:2";
        }
    }

    // A scene loops back to its label while a counter is low, and leaves
    // early for its end label.
    CString SceneLine(int position, int count)
    {
        // The first test that matches wins. With 35 lines, the loop label is at position 1, the
        // early exit at 17, the jump back at 33 and Done at 34. Five lines is the shortest task
        // that gets all four.
        if (position == 1)
            return Format("LABEL Loop%d", ++m_labels);
        if (position == count / 2)
            return "IF " + Alias(2) + " > 5 GOTO Done";
        if (position == count - 2)
            return "IF " + Alias(2) + Format(" < %d GOTO Loop%d", 10, m_labels);
        if (position == count - 1)
            return "LABEL Done";
        return CommonLine();
    }

    CString CommonLine()
    {
        // Three of the sixteen outcomes queue a media file, so the file name length weighs on the
        // image size.
        switch (m_random.Next(16)) {
        case 0:
            return "START " + Alias(1);
        case 1:
            return "STOP " + Alias(1);
        case 2:
            return "QUEUE " + Alias(1) + " " + FileName();
        case 3:
            return "SET " + Alias(2) + Format(" %d", m_random.Next(1000));
        case 4:
            return "ADDVAR " + Alias(2) + " 1";
        case 5:
            return Format("WAIT %d", 1 + m_random.Next(300));
        case 6:
            return Helper() + Format(" %d ", 1 + m_random.Next(90)) + Alias(2);
        case 7:
            return "CALL " + Helper() + Format(" %d ", 1 + m_random.Next(90)) + Alias(2);
        case 8:
            return "START " + Scene();
        case 9:
            return "ON " + Alias(4);
        case 10:
            return "OFF " + Alias(4);
        case 11:
            return "RAMP " + Alias(5) + Format(" %d 00:00:%2.2d:00", m_random.Next(256),
                                               1 + m_random.Next(20));
        case 12:
            return "TRIGGER " + Alias(3) + " == 1 " + Scene();
        case 13:
            return Format("// cue %d: house lights", m_random.Next(500));
        case 14:
            return "QUEUE " + Alias(1) + " " + FileName();
        default:
            return "QUEUE " + Alias(1) + " " + FileName();
        }
    }

    const ShowSize m_size;
    ShowRandom m_random;
    std::vector<GeneratedTask> m_show;
    // Indexes into m_show, because pointers would dangle as the vector grows. Acts and helpers are
    // left out, so Scene never picks them.
    std::vector<int> m_sceneSlots;
    // Restarts in each task, so every loop label is Loop1, while m_files runs on through the whole
    // show.
    int m_labels = 0;
    int m_files = 0;
};

} // namespace

ShowSize RealisticShowSize()
{
    return ShowSize{};
}

ShowSize OverLimitShowSize()
{
    ShowSize size;
    // Longer names also draw more random letters, so the later lines differ from the default
    // show's as well.
    size.FileNameLength = 160;
    return size;
}

std::vector<GeneratedTask> GenerateShow(const ShowSize& size)
{
    return Generator(size).Run();
}

int CountCommands(const std::vector<GeneratedTask>& show)
{
    int count = 0;
    for (const GeneratedTask& task : show)
        count += static_cast<int>(task.Commands.size());
    return count;
}

BuildSnapshot MakeSnapshot(const std::vector<GeneratedTask>& show, const CString& title,
                           const CString& pathName)
{
    BuildSnapshot snapshot;
    snapshot.Title = title;
    snapshot.PathName = pathName;
    // Depth is not copied: the snapshot gets a flat list in the same pre-order.
    for (const GeneratedTask& task : show) {
        SnapshotTask& copy = snapshot.Tasks.emplace_back();
        copy.Name = task.Name;
        for (const GeneratedCommand& command : task.Commands) {
            SnapshotCommand& line = copy.Commands.emplace_back();
            line.TimeText = command.Time;
            line.CommandText = command.Text;
            line.Remarked = command.Remarked;
        }
    }
    return snapshot;
}
