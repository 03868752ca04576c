// DocumentHost: what a show document asks of the editor's windows. The
// editor implements it over its frames and bars and installs one host for
// every document; until then a host that does nothing stands in, so a
// document works in a test with no frame at all.
#pragma once

#include "framework/core/String.h"
#include "framework/core/Types.h"

#include <cstdint>
#include <memory>

class CObject;
class CQuivaneDoc;
class ListingProgress;
class CTask;
struct CRuntimeClass;
struct SaveAsDialogRequest;
struct tagWINDOWPLACEMENT;

// How an upload of a show's compiled copy ended.
enum class UploadOutcome : int
{
    NothingToSend, // not connected: nothing was sent
    Completed,
    Failed,   // the upload could not be sent, or the connection went before it ended
    Canceled, // the user canceled it (Cancel, Synchronize again, a close, Disconnect)
    Started,  // it runs on a worker, which reports its end itself
    // No compiled copy: nothing was sent, and no line said so. The caller
    // says it, or checks the show again when an edit took the copy.
    NothingCompiled,
    // No upload could be started (no session, no main frame, or the last
    // upload's worker still ending): nothing was sent, and no line said so.
    NotStarted,
    // Sent whole, but the show was changed after the upload's first byte:
    // the server has the show as it was when its upload began.
    CompletedOlderShow,
};

// The Log's lines for the outcomes that say nothing themselves.
inline constexpr char kUploadNothingCompiledLine[] =
    "Synchronization Failed - there is no compiled show to send; the show was not uploaded";
inline constexpr char kUploadNotStartedLine[] =
    "Synchronization Failed - the upload could not be started; the show was not uploaded";
// The line for an outcome that the upload did not log itself, or null.
const char* UploadOutcomeLineToLog(UploadOutcome outcome);

// The status text of a synchronize whose upload ended so.
const char* SynchronizeStatusText(UploadOutcome outcome);

// Icons of the Output bar's lines.
enum class OutputIcon : int
{
    Information = 0,
    Warning = 1,
    Error = 2,
};

class DocumentHost
{
public:
    virtual ~DocumentHost() = default;

    // One line in the document's Log bar, from any thread; network lines
    // show only when network logging is on.
    virtual void AddLogLine(CQuivaneDoc& document, const CString& source, const CString& text,
                            BOOL network);
    // The Output bar of the document's frame: emptied, one line added (the
    // task's serial, row and column say where a click on the line leads; 0
    // names no task), its errors counted.
    virtual void ClearOutputMessages(CQuivaneDoc& document);
    virtual void AddOutputMessage(CQuivaneDoc& document, const CString& text, OutputIcon icon,
                                  std::uint64_t taskSerial, int row, int column,
                                  const CString& detail);
    virtual int CountOutputErrors(CQuivaneDoc& document);
    // The frame's modified mark, and the main frame's copy that enables File/Save.
    virtual void SetFrameModified(CQuivaneDoc& document, BOOL modified);
    // Commits the show's open in-place edits, if any (the command list's
    // cell editor, the task tree's label editor), as Enter would. FALSE when
    // an edit was refused: its editor stays open for correction, and what
    // was ending it (a close, a save, a build) stops.
    virtual BOOL EndCellEdit(CQuivaneDoc& document);
    // Copies the task tree's expanded items into the tasks' Expanded flags.
    virtual void StoreExpandedStates(CQuivaneDoc& document);
    // Uploads the compiled copy of the document (of the active one for null).
    // An upload that runs on a worker (Started) ends the document's
    // synchronize there with CQuivaneDoc::EndSynchronizeUpload.
    virtual UploadOutcome UploadShow(CQuivaneDoc* document);
    // From any thread: asks the UI thread to hand the ticket to every open
    // show (CQuivaneDoc::RecheckForSynchronize) when it next dispatches its
    // messages. A synchronize's check that went stale asks so, since only the
    // UI thread may take the snapshot of the next one. FALSE when there is
    // no UI thread to ask: nothing will be handed on.
    virtual BOOL QueueSynchronizeRecheck(CQuivaneDoc& document, std::uint64_t ticket);
    // Shows the text in the main frame's status bar, pane 0, in the system's
    // button-text colour, updating the pane at once.
    virtual void ShowStatusText(CQuivaneDoc& document, const CString& text);
    // What a print shows while it runs over the printer's context (HDC, not
    // owned): the page, a Cancel, the wait cursor and a status text, all gone
    // when the object is. Null without windows: the print runs unwatched.
    virtual std::unique_ptr<ListingProgress> BeginPrintProgress(CQuivaneDoc& document,
                                                                void* deviceContext);

    // The child frame's layout that the source file stores (docs/source-file.md).
    // Without a frame the host hands back what the document last read.
    // The frame's current dock state as a new object, null when there is none.
    virtual std::unique_ptr<CObject> GetFrameDockState(CQuivaneDoc& document);
    // The only class a stored dock state is read as; null reads none.
    virtual const CRuntimeClass* GetDockStateClass();
    // Docked sizes of the Log, Output and Available Commands bars, four each.
    virtual void GetFrameDockSizes(CQuivaneDoc& document, int* sizes);
    // Row 0 and 1 heights, column 0 and 1 widths of the outer splitter.
    virtual void GetSplitterSizes(CQuivaneDoc& document, int* sizes);
    // FALSE when the placement cannot be had.
    virtual BOOL GetFrameWindowPlacement(CQuivaneDoc& document, tagWINDOWPLACEMENT& placement);
    // A message box of the source file's reader (OK button, stop icon).
    virtual void ShowFileMessage(CQuivaneDoc& document, const CString& text);
    // A Yes/No question of the source file's reader; TRUE for Yes.
    virtual BOOL AskFileQuestion(CQuivaneDoc& document, const CString& text);

    // The file commands (docs/file-commands.md). Without windows nothing is
    // shown: a message box is answered with its default (No to a question),
    // a dialog is cancelled, and no wave curve is modified.
    // A message box with its caption and MB_ flags; the button pressed.
    virtual int ShowMessageBox(CQuivaneDoc& document, const CString& text, const CString& caption,
                               UINT type);
    // The Save As dialog (RunSaveAsFileDialog); FALSE when it was cancelled.
    virtual BOOL AskSaveAsPath(CQuivaneDoc& document, const SaveAsDialogRequest& request,
                               CString& path);
    // The user's documents folder that the application keeps.
    virtual CString GetDocumentsFolder(CQuivaneDoc& document);
    // The "Local Media Storage Location" dialog showing folder; TRUE with the
    // folder typed when it was confirmed with OK.
    virtual BOOL AskLocalMediaStorage(CQuivaneDoc& document, CString& folder);
    // The document's wave curves (the editor's CWavFile objects): the
    // modified mark, the file name, a save to that file (FALSE when it
    // failed; the curve reports its own errors) and clearing the mark.
    virtual BOOL IsWaveCurveModified(CObject& curve);
    virtual CString GetWaveCurveFileName(CObject& curve);
    virtual BOOL SaveWaveCurve(CQuivaneDoc& document, CObject& curve);
    virtual void SetWaveCurveUnmodified(CObject& curve);
    // The layout a loaded show stored: one pass of putting the docked sizes
    // of the Log, Output and Available Commands bars (four each) and the dock
    // state into the frame and recalculating its layout; the outer
    // splitter's row heights and column widths; the frame's placement.
    virtual void ApplyDockLayout(CQuivaneDoc& document, const CObject& dockState, const int* sizes);
    virtual void ApplySplitterSizes(CQuivaneDoc& document, const int* sizes);
    virtual void ApplyFrameWindowPlacement(CQuivaneDoc& document,
                                           const tagWINDOWPLACEMENT& placement);

    // The installed host, or the one that does nothing.
    static DocumentHost& Current();
    // Installs host for every document (null reinstalls the one that does
    // nothing) and returns the host it replaces. Done before documents exist:
    // worker threads read the host without a lock.
    static DocumentHost* Install(DocumentHost* host);
};
