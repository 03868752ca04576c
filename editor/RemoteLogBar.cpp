#include "editor/RemoteLogBar.h"

#include "editor/RegistrySettings.h"

#include <mutex>
#include <utility>

IMPLEMENT_DYNAMIC(CRemoteLogBar, COXSizeControlBar)

namespace {

// Tells the bar that lines wait in its queue.
constexpr UINT kFlushPendingMessage = WM_USER + 0x301;

constexpr DWORD kListBoxStyle =
    WS_CHILD | WS_VISIBLE | WS_VSCROLL | WS_HSCROLL | LBS_NOINTEGRALHEIGHT;

constexpr UINT kLogFileFlags = CFile::modeCreate | CFile::modeNoTruncate | CFile::modeWrite |
                               CFile::shareDenyNone | CFile::typeText | CFile::osWriteThrough;
constexpr UINT kSaveFileFlags = CFile::modeCreate | CFile::modeWrite | CFile::typeText;

// One lock for every Log bar: it guards the flags and the queues of all bars
// and keeps lines from different threads whole in the log file.
std::mutex& SharedLogLock()
{
    static std::mutex lock;
    return lock;
}

} // namespace

BEGIN_MESSAGE_MAP(CRemoteLogBar, COXSizeControlBar)
ON_WM_CREATE()
ON_WM_DESTROY()
ON_WM_SIZE()
ON_WM_RBUTTONDOWN()
ON_WM_RBUTTONUP()
ON_WM_NCRBUTTONDOWN()
ON_WM_NCRBUTTONUP()
ON_WM_CONTEXTMENU()
ON_MESSAGE(kFlushPendingMessage, OnFlushPending)
END_MESSAGE_MAP()

CRemoteLogBar::CRemoteLogBar() : COXSizeControlBar(OX_SIZEBAR_CONTEXTMENU) {}

CRemoteLogBar::~CRemoteLogBar() = default;

CRemoteLogBar* CRemoteLogBar::FromFrame(CFrameWnd* pFrame)
{
    if (pFrame == nullptr)
        return nullptr;
    return dynamic_cast<CRemoteLogBar*>(pFrame->GetControlBar(kLogBarID));
}

void CRemoteLogBar::AddLine(const CString& source, const CString& text, BOOL network)
{
    {
        std::lock_guard<std::mutex> guard(SharedLogLock());
        if (network && !m_bVerboseNetwork)
            return;
        const CString line = ComposeLine(source, text, network);
        int cause = 0;
        if (m_bContinuousLog && !AppendToLogFile(line, cause)) {
            CString failure;
            failure.Format(kLogFileErrorFormat, cause);
            const CString prefix = line.Left(line.GetLength() - (source.GetLength() +
                                                                 (line.GetLength() - line.GetLength())));
            (void)prefix;
            QueueLine(failure, true, false);
        }
        QueueLine(line, m_bScrolling != FALSE, false);
    }
    DeliverPending();
}
