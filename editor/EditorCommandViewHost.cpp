// The main frame brings Winsock 2, which must come before <windows.h>.
#include <winsock2.h>

#include "editor/EditorCommandViewHost.h"

#include "editor/ChildFrame.h"
#include "editor/MainFrame.h"

void CEditorCommandViewHost::ExecuteCommand(CCommandView& view, const CString& taskName,
                                            int position)
{
    // The main frame sends for the active show; a list of another show
    // (which cannot hold the focus) keeps to its own document.
    CWnd* main = AfxGetMainWnd();
    auto* frame = main != nullptr && main->IsKindOf(RUNTIME_CLASS(CMainFrame))
                      ? static_cast<CMainFrame*>(main)
                      : nullptr;
    if (frame != nullptr && frame->GetActiveShow() == view.GetQuivaneDoc())
        frame->ExecuteCommand(taskName, position);
    else
        CommandViewHost::ExecuteCommand(view, taskName, position);
}

void CEditorCommandViewHost::OnListFocused(CCommandView& view)
{
    if (auto* frame = dynamic_cast<CChildFrame*>(view.GetParentFrame()))
        frame->ActivateCommandsHeader();
}
