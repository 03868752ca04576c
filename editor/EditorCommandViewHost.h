// CEditorCommandViewHost: the command lists' host in the editor. F9 goes
// through the main frame's execute request, and a list taking the focus
// shows its frame's commands caption active.
#pragma once

#include "editor/CommandView.h"

class CEditorCommandViewHost : public CommandViewHost
{
public:
    void ExecuteCommand(CCommandView& view, const CString& taskName, int position) override;
    void OnListFocused(CCommandView& view) override;
};
