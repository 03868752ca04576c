// DocumentHost: what a show document asks of the editor's windows. The
// editor implements it over its frames and bars and installs one host for
// every document; until then a host that does nothing stands in, so a
// document works in a test with no frame at all.
#pragma once

#include "framework/core/String.h"
#include "framework/core/Types.h"

#include <memory>

class CObject;
class CQuivaneDoc;
class CTask;
struct CRuntimeClass;
struct tagWINDOWPLACEMENT;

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
    // task, row and column say where a click on the line leads), its errors counted.
    virtual void ClearOutputMessages(CQuivaneDoc& document);
    virtual void AddOutputMessage(CQuivaneDoc& document, const CString& text, OutputIcon icon,
                                  CTask* task, int row, int column, const CString& detail);
    virtual int CountOutputErrors(CQuivaneDoc& document);
    // The frame's modified mark, and the main frame's copy that enables File/Save.
    virtual void SetFrameModified(CQuivaneDoc& document, BOOL modified);
    // Commits the command list's open cell edit, if any.
    virtual void EndCellEdit(CQuivaneDoc& document);
    // Copies the task tree's expanded items into the tasks' Expanded flags.
    virtual void StoreExpandedStates(CQuivaneDoc& document);
    // Uploads the compiled copy of the document (of the active one for null).
    virtual void UploadShow(CQuivaneDoc* document);
    // Shows the text in the status bar's first pane.
    virtual void ShowStatusText(CQuivaneDoc& document, const CString& text);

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

    // The installed host, or the one that does nothing.
    static DocumentHost& Current();
    // Installs host for every document (null reinstalls the one that does
    // nothing) and returns the host it replaces. Done before documents exist:
    // worker threads read the host without a lock.
    static DocumentHost* Install(DocumentHost* host);
};
