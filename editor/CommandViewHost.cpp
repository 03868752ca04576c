// The default host of the command list: it works on the list's own document.
#include "serverlink/HVXRequests.h"

#include "editor/CommandView.h"
#include "editor/UnlockDlg.h"
#include "framework/app/MessageBox.h"

void CommandViewHost::ExecuteCommand(CCommandView& view, const CString& taskName, int position)
{
    HVXExecuteCommand(view.GetQuivaneDoc(), taskName, position);
}

BOOL CommandViewHost::AskPassphrase(CCommandView& view, CString& passphrase)
{
    CUnlockDlg dialog(&view);
    // The caller's string is written only after OK, so a cancelled dialog leaves it as it was.
    if (dialog.DoModal() != IDOK)
        return FALSE;
    passphrase = dialog.m_Passphrase;
    return TRUE;
}

int CommandViewHost::ShowMessage(CCommandView& view, const CString& text, const CString& caption,
                                 UINT type)
{
    // Only a captioned box is owned by the view's window; without a caption, AfxMessageBox gets
    // just the text and the type.
    if (caption.IsEmpty())
        return AfxMessageBox(text, type);
    return ::MessageBoxA(view.GetSafeHwnd(), text, caption, type);
}

void CommandViewHost::OnListFocused(CCommandView&) {}

namespace {

CommandViewHost* g_host = nullptr;

} // namespace

CommandViewHost& CommandViewHost::Current()
{
    static CommandViewHost defaultHost;
    // A reference is given even before Install, or after Install(nullptr).
    return g_host != nullptr ? *g_host : defaultHost;
}

CommandViewHost* CommandViewHost::Install(CommandViewHost* host)
{
    // Only the pointer is kept, so the host must outlive its installation. The caller can
    // reinstall the returned one; null stands for the default host.
    CommandViewHost* previous = g_host;
    g_host = host;
    return previous;
}
