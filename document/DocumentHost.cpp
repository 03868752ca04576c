#include "document/DocumentHost.h"

#include <atomic>

namespace {

DocumentHost g_nullHost;
std::atomic<DocumentHost*> g_installedHost{nullptr};

} // namespace

void DocumentHost::AddLogLine(CQuivaneDoc&, const CString&, const CString&, BOOL) {}

void DocumentHost::ClearOutputMessages(CQuivaneDoc&) {}

void DocumentHost::AddOutputMessage(CQuivaneDoc&, const CString&, OutputIcon, CTask*, int, int,
                                    const CString&)
{
}

int DocumentHost::CountOutputErrors(CQuivaneDoc&)
{
    return 0;
}

void DocumentHost::SetFrameModified(CQuivaneDoc&, BOOL) {}

void DocumentHost::EndCellEdit(CQuivaneDoc&) {}

void DocumentHost::StoreExpandedStates(CQuivaneDoc&) {}

void DocumentHost::UploadShow(CQuivaneDoc*) {}

void DocumentHost::ShowStatusText(CQuivaneDoc&, const CString&) {}

DocumentHost& DocumentHost::Current()
{
    DocumentHost* host = g_installedHost.load();
    return host != nullptr ? *host : g_nullHost;
}

DocumentHost* DocumentHost::Install(DocumentHost* host)
{
    return g_installedHost.exchange(host);
}
