#include "serverlink/HVXRequests.h"

#include "document/QuivaneDoc.h"
#include "framework/threads/SingleLock.h"
#include "serverlink/HVXSession.h"

namespace {

constexpr char kStoppingShow[] = "Stopping show for pending file transfer.";
constexpr char kShowStopFailed[] = "SHOW STOP CALL: SendServer()\nLast Error:";
constexpr char kUploading[] = "Length %8.8X Checksum %8.8X - synchronizing now...";
constexpr char kUploadFailed[] = "UPLOAD: SendServer()\nLast Error:";
constexpr char kUploadTooLarge[] = "the compiled show is too large to send";
constexpr char kSynchronized[] = "Synchronization Complete";
constexpr char kStartNotConnected[] = "Cannot start task unless connected to an HVX.";
constexpr char kStopNotConnected[] = "Cannot stop task unless connected to an HVX.";
constexpr char kExecuteNotConnected[] = "Cannot execute command unless connected to an HVX.";
constexpr char kTaskRequestFailed[] = "STARTTASK: SendServer()\nLast Error:";
constexpr char kTaskNameTooLong[] = "Task name is too long to send to an HVX: ";

std::string_view TextOf(const CString& text)
{
    return {text, static_cast<std::size_t>(text.GetLength())};
}

// The connection of a connected document, or null.
HVXConnection* ConnectedLink(CQuivaneDoc& document)
{
    CHVXSession* session = CHVXSession::Of(document);
    return session != nullptr && document.Connected ? &session->Connection() : nullptr;
}

bool HoldsCompiledCopy(CQuivaneDoc& document)
{
    CSingleLock lock(&document.CompiledCopyLock, TRUE);
    return document.CompiledCopy != nullptr && document.CompiledLength > 0;
}

// The upload message of the compiled copy, read under the lock that every
// edit drops the copy under, with the count of changes the copy stands for;
// false when an edit has taken it.
bool BuildUpload(CQuivaneDoc& document, const std::string& fileName, HVXBytes& message,
                 bool& tooLarge, std::uint64_t& copyChanges)
{
    CSingleLock lock(&document.CompiledCopyLock, TRUE);
    if (document.CompiledCopy == nullptr || document.CompiledLength == 0)
        return false;
    tooLarge = !BuildUploadMessage(fileName, document.CompiledCopy.get(), document.CompiledLength,
                                   message);
    copyChanges = document.CompiledCopyChanges;
    return true;
}

bool BuildStart(std::string_view taskName, HVXBytes& message)
{
    return BuildStartStopTaskMessage(taskName, true, message);
}

bool BuildStop(std::string_view taskName, HVXBytes& message)
{
    return BuildStartStopTaskMessage(taskName, false, message);
}

void SendTaskRequest(CQuivaneDoc* document, const CString& taskName, LPCTSTR notConnected,
                     bool (*build)(std::string_view, HVXBytes&))
{
    if (document == nullptr)
        return;
    HVXConnection* link = ConnectedLink(*document);
    if (link == nullptr) {
        document->AddLogLine(kDyrnetLogSource, notConnected);
        return;
    }
    HVXBytes message;
    if (!build(TextOf(taskName), message)) {
        document->AddLogLine(kDyrnetLogSource, CString(kTaskNameTooLong) + taskName);
        return;
    }
    if (!link->SendServer(message))
        document->AddLogLine(kDyrnetLogSource,
                             CString(kTaskRequestFailed) + link->GetLastErrorText());
}

// One upload's checks before each send: only what the user asked for (the
// cancel event) ends it as canceled; a connection that went, or a send that
// failed, ends it as failed, since the show did not reach the server.
struct UploadRun
{
    CQuivaneDoc& document;
    HVXConnection& link;
    const HVXUploadPauses& pauses;

    bool Canceled() const
    {
        return pauses.cancelEvent != nullptr &&
               ::WaitForSingleObject(pauses.cancelEvent, 0) == WAIT_OBJECT_0;
    }
    // False when cancelled during the pause.
    bool Pause(DWORD milliseconds) const
    {
        if (pauses.cancelEvent == nullptr) {
            ::Sleep(milliseconds);
            return true;
        }
        return ::WaitForSingleObject(pauses.cancelEvent, milliseconds) != WAIT_OBJECT_0;
    }
    // After a pause (or none): false with the upload's end when it may not
    // go on. uploadSent says whether the show's bytes have gone out.
    bool MaySend(bool uploadSent, HVXUploadOutcome& end) const
    {
        if (Canceled()) {
            end = Cancel();
            return false;
        }
        if (!document.Connected) {
            end = Lost(uploadSent);
            return false;
        }
        return true;
    }
    HVXUploadOutcome Cancel() const
    {
        document.AddLogLine(kQuivaneLogSource, kUploadCanceledLine);
        return HVXUploadOutcome::Canceled;
    }
    HVXUploadOutcome Lost(bool uploadSent) const
    {
        document.AddLogLine(kQuivaneLogSource,
                            uploadSent ? kUploadConnectionLostSentLine : kUploadConnectionLostLine);
        return HVXUploadOutcome::Failed;
    }
};

// The upload message itself; false, after its failure lines, when it could
// not be sent (a part of it may have gone out).
bool SendUpload(CQuivaneDoc& document, HVXConnection& link, const HVXBytes& upload, bool tooLarge)
{
    if (tooLarge) {
        document.AddLogLine(kQuivaneLogSource, CString(kUploadFailed) + kUploadTooLarge);
        document.AddLogLine(kQuivaneLogSource, kUploadFailedLine);
        return false;
    }
    CString line;
    line.Format(kUploading, HVXReadWord(&upload[4]), HVXReadWord(&upload[8]));
    document.AddLogLine(kDyrnetLogSource, line);
    if (link.SendServer(upload))
        return true;
    document.AddLogLine(kQuivaneLogSource, CString(kUploadFailed) + link.GetLastErrorText());
    document.AddLogLine(kQuivaneLogSource, kUploadConnectionLostSentLine);
    return false;
}

} // namespace

// The compiled copy is taken only once the show has stopped and the pause
// is over, right before the upload's first byte: an edit until then drops
// it, and the synchronize checks the edited show again. What is sent stands
// for the show as it was at that moment; an edit after it is said at the end.
HVXUploadOutcome HVXUploadShow(CQuivaneDoc& document, const HVXUploadPauses& pauses)
{
    HVXConnection* link = ConnectedLink(document);
    const std::string fileName = HVXUploadFileName(TextOf(document.GetPathName()));
    HVXBytes upload;
    bool tooLarge = false;
    std::uint64_t copyChanges = 0;
    if (link == nullptr) {
        document.AddLogLine(kQuivaneLogSource, kUploadNotConnectedLine);
        return HVXUploadOutcome::NothingToSend;
    }
    if (!HoldsCompiledCopy(document))
        return HVXUploadOutcome::NothingCompiled;
    UploadRun run{document, *link, pauses};
    HVXUploadOutcome end = HVXUploadOutcome::Failed;
    document.AddLogLine(kDyrnetLogSource, kStoppingShow);
    if (!run.MaySend(false, end))
        return end;
    if (!link->SendServer(BuildShowStopMessage())) {
        document.AddLogLine(kQuivaneLogSource, CString(kShowStopFailed) + link->GetLastErrorText());
        return run.Lost(false);
    }
    if (!run.Pause(pauses.afterShowStop))
        return run.Cancel();
    if (!run.MaySend(false, end))
        return end;
    if (!BuildUpload(document, fileName, upload, tooLarge, copyChanges))
        return HVXUploadOutcome::NothingCompiled;
    if (!SendUpload(document, *link, upload, tooLarge))
        return HVXUploadOutcome::Failed;
    HVXBytes().swap(upload);
    if (!run.Pause(pauses.afterUpload))
        return run.Cancel();
    if (!run.MaySend(true, end))
        return end;
    if (!document.Utilize(fileName.c_str()))
        return run.Lost(true);
    if (document.ShowChanges.load() != copyChanges) {
        document.AddLogLine(kQuivaneLogSource, kUploadOlderShowLine);
        return HVXUploadOutcome::CompletedOlderShow;
    }
    document.AddLogLine(kQuivaneLogSource, kSynchronized);
    return HVXUploadOutcome::Completed;
}

void HVXStartStopTask(CQuivaneDoc* document, const CString& taskName, BOOL start)
{
    SendTaskRequest(document, taskName, start ? kStartNotConnected : kStopNotConnected,
                    start ? &BuildStart : &BuildStop);
}

void HVXExecuteCommand(CQuivaneDoc* document, const CString& taskName, int commandIndex)
{
    if (document == nullptr)
        return;
    HVXConnection* link = ConnectedLink(*document);
    if (link == nullptr) {
        document->AddLogLine(kDyrnetLogSource, kExecuteNotConnected);
        return;
    }
    HVXBytes message;
    if (!BuildExecuteCommandMessage(TextOf(taskName), commandIndex, message)) {
        document->AddLogLine(kDyrnetLogSource, CString(kTaskNameTooLong) + taskName);
        return;
    }
    if (!link->SendServer(message))
        document->AddLogLine(kDyrnetLogSource,
                             CString(kTaskRequestFailed) + link->GetLastErrorText());
}
