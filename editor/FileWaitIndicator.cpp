/*
 * Shows the wait cursor and a status text during a file wait, and undoes both when the outermost
 * wait ends.
 */
#include "editor/FileWaitIndicator.h"

#include "editor/MainFrame.h"
#include "framework/app/WinApp.h"

namespace {

constexpr char kWaitingForFileFormat[] = "Waiting for another program to let go of %s...";

} // namespace

CFileWaitIndicator::~CFileWaitIndicator()
{
    // The file layer must not keep a pointer to a destroyed notice.
    if (m_installed)
        SetFileWaitNotice(nullptr);
}

void CFileWaitIndicator::Install()
{
    SetFileWaitNotice(this);
    m_installed = true;
}

void CFileWaitIndicator::WaitBegins(LPCTSTR path)
{
    // The thread test comes first, so workers never touch m_depth. After two nested begins, only
    // the second end restores.
    if (!m_frame.IsOnUiThread() || m_depth++ > 0)
        return;
    if (CWinApp* app = AfxGetApp())
        app->DoWaitCursor(1);
    m_textBefore = m_frame.StatusPaneText();
    CString text;
    text.Format(kWaitingForFileFormat, path);
    m_frame.ShowStatusTextNow(text);
}

void CFileWaitIndicator::WaitEnds()
{
    if (!m_frame.IsOnUiThread() || m_depth == 0 || --m_depth > 0)
        return;
    m_frame.ShowStatusTextNow(m_textBefore);
    if (CWinApp* app = AfxGetApp())
        app->DoWaitCursor(-1);
}
