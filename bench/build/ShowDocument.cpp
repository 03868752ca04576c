/*
 * Turns a flat pre-order list of tasks into a two-level document tree, keeping the last task of
 * each level as the place to insert after.
 */
#include "bench/build/ShowDocument.h"

#include "document/Command.h"
#include "document/QuivaneDoc.h"
#include "document/Task.h"

void LoadGeneratedShow(CQuivaneDoc& document, const std::vector<GeneratedTask>& show)
{
    CTask* lastTopLevel = nullptr;
    CTask* lastChild = nullptr;
    for (const GeneratedTask& generated : show) {
        CTask* task = nullptr;
        // A nested task with no top-level task before it has no parent, so it becomes top-level
        // itself.
        if (generated.Depth == 0 || lastTopLevel == nullptr) {
            task = document.InsertTask(nullptr, lastTopLevel);
            lastTopLevel = task;
            // Without this reset, the next act's first scene would follow the previous act's last
            // scene.
            lastChild = nullptr;
        } else {
            task = lastChild != nullptr ? document.InsertTask(nullptr, lastChild)
                                        : document.InsertTask(lastTopLevel, nullptr);
            lastChild = task;
        }
        task->Name = generated.Name;
        for (const GeneratedCommand& line : generated.Commands) {
            CCommand* command = task->AppendCommand();
            command->Time.SetText(line.Time);
            command->Command.SetText(line.Text);
            command->Remarked = line.Remarked;
        }
    }
}
