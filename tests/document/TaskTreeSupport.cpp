/*
 * Turns lines of depth and name into linked tasks, and turns such trees back into text that tests
 * can compare. The names come from a loop that goes down by FirstChild and climbs back by Parent.
 * The link check instead recurses along FirstChild and NextSibling and holds Parent and
 * PrevSibling against the path it took.
 */
#include "TaskTreeSupport.h"

namespace {

const CTask* NextInPreOrder(const CTask* task)
{
    if (task->FirstChild != nullptr)
        return task->FirstChild;
    // The first round tries the task's own sibling, the later ones those of its ancestors: from E
    // the climb reaches B and returns C.
    for (; task != nullptr; task = task->Parent) {
        if (task->NextSibling != nullptr)
            return task->NextSibling;
    }
    return nullptr;
}

void CheckChain(const CTask* first, const CTask* parent, std::string& faults)
{
    const CTask* previous = nullptr;
    for (const CTask* task = first; task != nullptr; task = task->NextSibling) {
        const std::string name = task->Name.GetString();
        if (task->Parent != parent)
            faults += name + ": wrong Parent; ";
        if (task->PrevSibling != previous)
            faults += name + ": wrong PrevSibling; ";
        CheckChain(task->FirstChild, task, faults);
        previous = task;
    }
}

} // namespace

CTask* BuildOutline(const std::vector<OutlineLine>& outline, std::vector<CTask*>& tasks)
{
    std::vector<CTask*> lastAtDepth;
    CTask* first = nullptr;
    for (const OutlineLine& line : outline) {
        CTask* task = new CTask;
        task->Name = line.Name;
        const std::size_t depth = static_cast<std::size_t>(line.Depth);
        // Shrinking forgets the deeper tasks of a finished branch: after C at depth 1, a line at
        // depth 2 starts C's children and does not join E. A line may be at most one level deeper
        // than the line before it, or its parent entry is null.
        lastAtDepth.resize(depth + 1, nullptr);
        CTask* previous = lastAtDepth[depth];
        task->Parent = depth > 0 ? lastAtDepth[depth - 1] : nullptr;
        task->PrevSibling = previous;
        if (previous != nullptr)
            previous->NextSibling = task;
        else if (task->Parent != nullptr)
            task->Parent->FirstChild = task;
        else
            first = task;
        lastAtDepth[depth] = task;
        tasks.push_back(task);
    }
    return first;
}

std::string PreOrderNames(const CTask* first)
{
    std::string names;
    for (const CTask* task = first; task != nullptr; task = NextInPreOrder(task))
        names += (names.empty() ? "" : " ") + std::string(task->Name.GetString());
    return names;
}

std::string LinkFaults(const CTask* first)
{
    std::string faults;
    CheckChain(first, nullptr, faults);
    return faults;
}

const std::vector<OutlineLine>& FixtureOutline()
{
    static const std::vector<OutlineLine> outline = {
        {0, "A"}, {1, "B"}, {2, "D"}, {2, "E"}, {1, "C"}, {0, "F"}, {1, "G"},
    };
    return outline;
}
