// What the task tree (CLeftView) needs of the windows around it. The child
// frame that holds the tree implements TaskTreeFrame, the main frame
// TaskTreeMainFrame; the tree finds them by asking its parent frame and the
// application's main window whether they implement these. Without them the
// tree still works: headers and panes are left alone, a paste of commands
// does nothing, Edit/Rename follows the tree alone and the start and stop of tasks is sent
// by the tree itself (CLeftView::SendStartStopSelectedTasks).
#pragma once

#include "framework/core/String.h"
#include "framework/core/Types.h"

class TaskTreeFrame
{
public:
    virtual ~TaskTreeFrame() = default;

    // The label of the commands header: "Commands" or
    // "Commands for task:n [name]".
    virtual void SetCommandsHeaderText(const CString& text) = 0;
    // Hides the lower command list (pane 1) of the command page.
    virtual void HideSecondCommandPane() = 0;
    // The tree took the focus: the "Tasks" header is drawn active and the
    // "Commands" header inactive.
    virtual void ActivateTasksHeader() = 0;
    // The clipboard holds commands rather than tasks: the first command
    // list pastes them.
    virtual void PasteCommands() = 0;
};

class TaskTreeMainFrame
{
public:
    virtual ~TaskTreeMainFrame() = default;

    // F9, Start Tasks and Stop Tasks: one start or stop message per selected
    // task of the active show's tree, in the tree's pre-order.
    virtual void StartStopSelectedTasks(BOOL start) = 0;
    // The flag behind the Rename entries of the Edit menu and of the root
    // item's context menu: set while one task item is selected in the
    // active tree, cleared otherwise.
    virtual BOOL IsRenameEnabled() const = 0;
    virtual void SetRenameEnabled(BOOL enabled) = 0;
};
