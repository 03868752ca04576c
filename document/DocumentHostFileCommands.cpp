// What the host that does nothing answers the file commands: no box is shown
// and no dialog opens, so a document without windows never waits for a user.
// RunSaveAsFileDialog is the dialog itself, for the editor's host.
#include "document/DocumentHost.h"
#include "document/FileCommands.h"
#include "document/QuivaneDoc.h"
#include "framework/dialogs/FileDialog.h"

namespace {

// The answer a box gets when nobody is there to press a button: No to a
// question, which changes nothing on disk, and the only button otherwise.
int DefaultAnswer(UINT type)
{
    switch (type & MB_TYPEMASK) {
    case MB_YESNO:
    case MB_YESNOCANCEL:
        return IDNO;
    case MB_OKCANCEL:
    case MB_RETRYCANCEL:
        return IDCANCEL;
    default:
        return IDOK;
    }
}

} // namespace

BOOL RunSaveAsFileDialog(const SaveAsDialogRequest& request, CWnd* owner, CString& path)
{
    CFileDialog dialog(FALSE, request.DefaultExtension, request.FileName, request.Flags,
                       request.Filter, owner);
    if (!request.InitialFolder.IsEmpty())
        dialog.m_ofn.lpstrInitialDir = request.InitialFolder.GetString();
    if (dialog.DoModal() != IDOK)
        return FALSE;
    path = dialog.GetPathName();
    return TRUE;
}

int DocumentHost::ShowMessageBox(CQuivaneDoc&, const CString&, const CString&, UINT type)
{
    return DefaultAnswer(type);
}

BOOL DocumentHost::AskSaveAsPath(CQuivaneDoc&, const SaveAsDialogRequest&, CString&)
{
    return FALSE;
}

CString DocumentHost::GetDocumentsFolder(CQuivaneDoc&)
{
    return CString();
}

BOOL DocumentHost::AskLocalMediaStorage(CQuivaneDoc&, CString&)
{
    return FALSE;
}

BOOL DocumentHost::IsWaveCurveModified(CObject&)
{
    return FALSE;
}

CString DocumentHost::GetWaveCurveFileName(CObject&)
{
    return CString();
}

BOOL DocumentHost::SaveWaveCurve(CQuivaneDoc&, CObject&)
{
    return TRUE;
}

void DocumentHost::SetWaveCurveUnmodified(CObject&) {}

void DocumentHost::ApplyDockLayout(CQuivaneDoc&, const CObject&, const int*) {}

void DocumentHost::ApplySplitterSizes(CQuivaneDoc&, const int*) {}

void DocumentHost::ApplyFrameWindowPlacement(CQuivaneDoc&, const WINDOWPLACEMENT&) {}
