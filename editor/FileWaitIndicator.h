// The wait for a file that another program holds, shown as every wait of the
// program is: the wait cursor, and the file named in the status bar. It is
// told by the file layer whichever command writes the file.
#pragma once

#include "framework/core/HeldFile.h"
#include "framework/core/String.h"

class CMainFrame;

class CFileWaitIndicator : public FileWaitNotice
{
public:
    explicit CFileWaitIndicator(CMainFrame& frame) : m_frame(frame) {}
    ~CFileWaitIndicator() override;
    CFileWaitIndicator(const CFileWaitIndicator&) = delete;
    CFileWaitIndicator& operator=(const CFileWaitIndicator&) = delete;

    // Every later wait of the UI thread is shown from now on.
    void Install();

    void WaitBegins(LPCTSTR path) override;
    void WaitEnds() override;

private:
    // A worker's wait blocks no window: only the UI thread's is shown.
    CMainFrame& m_frame;
    bool m_installed = false;
    int m_depth = 0;
    CString m_textBefore;
};
