/*
 * Supplies do-nothing defaults for host calls and the one shared pointer through which documents
 * reach the installed host. Current falls back to a static default host while that pointer is
 * null, so callers need no null check. The two free functions map an upload's outcome to its
 * status text and to the log line still owed.
 */
#include "document/DocumentHost.h"

#include "document/ListingPrinter.h"

#include <atomic>
#include <cstddef>
#include <iterator>

namespace {

DocumentHost g_nullHost;
std::atomic<DocumentHost*> g_installedHost{nullptr};

// By UploadOutcome. A show that was not uploaded was not synchronized,
// whatever kept it from the server.
constexpr const char* kSynchronizeStatusTexts[] = {
    "Synchronization failed",
    "Synchronization complete",
    "Synchronization failed",
    "Synchronization canceled",
    "Synchronizing with HVX...",
    "Synchronization failed",
    "Synchronization failed",
    "Synchronization complete -- the server has the show as it was when its upload began",
};

} // namespace

const char* SynchronizeStatusText(UploadOutcome outcome)
{
    // A negative outcome wraps to a huge index, so the single bound check covers both ends.
    const auto index = static_cast<std::size_t>(outcome);
    return index < std::size(kSynchronizeStatusTexts) ? kSynchronizeStatusTexts[index]
                                                      : kSynchronizeStatusTexts[0];
}

const char* UploadOutcomeLineToLog(UploadOutcome outcome)
{
    switch (outcome) {
    case UploadOutcome::NothingCompiled:
        return kUploadNothingCompiledLine;
    case UploadOutcome::NotStarted:
        return kUploadNotStartedLine;
    default:
        return nullptr;
    }
}

void DocumentHost::AddLogLine(CQuivaneDoc&, const CString&, const CString&, BOOL) {}

void DocumentHost::ClearOutputMessages(CQuivaneDoc&) {}

void DocumentHost::AddOutputMessage(CQuivaneDoc&, const CString&, OutputIcon, std::uint64_t, int,
                                    int, const CString&)
{
}

int DocumentHost::CountOutputErrors(CQuivaneDoc&)
{
    return 0;
}

void DocumentHost::SetFrameModified(CQuivaneDoc&, BOOL) {}

BOOL DocumentHost::EndCellEdit(CQuivaneDoc&)
{
    // No editor is open here, so the close, save or build that asked may go on.
    return TRUE;
}

void DocumentHost::StoreExpandedStates(CQuivaneDoc&) {}

UploadOutcome DocumentHost::UploadShow(CQuivaneDoc*)
{
    // Started would promise a worker that ends the synchronize later, and none runs here.
    return UploadOutcome::NotStarted;
}

BOOL DocumentHost::QueueSynchronizeRecheck(CQuivaneDoc&, std::uint64_t)
{
    return FALSE;
}

void DocumentHost::ShowStatusText(CQuivaneDoc&, const CString&) {}

std::unique_ptr<ListingProgress> DocumentHost::BeginPrintProgress(CQuivaneDoc&, void*)
{
    return nullptr;
}

DocumentHost& DocumentHost::Current()
{
    DocumentHost* host = g_installedHost.load();
    return host != nullptr ? *host : g_nullHost;
}

DocumentHost* DocumentHost::Install(DocumentHost* host)
{
    // One atomic step, so the result is exactly the host replaced, or null if none was installed;
    // passing that null back restores the default.
    return g_installedHost.exchange(host);
}
