/*
 * Supplies the example show for the binary reader's tests, the text it should read back as, and
 * the function that writes a tree as such text. The show and its text are kept by hand and must be
 * changed together.
 */
#include "BinaryTestSupport.h"

#include "document/Command.h"

std::vector<FixtureTask> ExampleShow()
{
    FixtureTask a1{"A1", {{"00:00:01:00", "ON Light1", false}}, {}, false};
    FixtureTask a2{"A2", {{"", "", true}, {"00:00:02:00", "OFF Light1", false}}, {}, false};
    FixtureTask a{"A", {{"0", "CALL A1", false}}, {a1, a2}, true};
    FixtureTask b{"B", {}, {}, false};
    return {a, b};
}

std::string ExampleShowDescription()
{
    return "A+[0|CALL A1] .A1[00:00:01:00|ON Light1] .A2[|!;00:00:02:00|OFF Light1] B[]";
}

std::string DescribeTree(const CTask* first)
{
    std::string text;
    int depth = 0;
    // The walk is a loop with its own depth count, so the depth of a tree costs no stack.
    for (const CTask* task = first; task != nullptr;) {
        if (!text.empty())
            text += ' ';
        text += std::string(depth, '.') + task->Name.GetString() + (task->Expanded ? "+" : "");
        text += '[';
        for (int i = 0; i < task->GetCommandCount(); ++i) {
            const CCommand* command = task->GetCommandAt(i);
            text += std::string(i > 0 ? ";" : "") + command->Time.OriginalText.GetString() + "|" +
                    command->Command.OriginalText.GetString() + (command->Remarked ? "!" : "");
        }
        text += ']';
        if (task->FirstChild != nullptr) {
            task = task->FirstChild;
            ++depth;
            continue;
        }
        // Climbs to the nearest task with a next sibling, one level less per step. After the last
        // task it ends at null with depth -1, which is not used again.
        while (task != nullptr && task->NextSibling == nullptr) {
            task = task->Parent;
            --depth;
        }
        if (task != nullptr)
            task = task->NextSibling;
    }
    return text;
}
