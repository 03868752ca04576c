// ShowFrameLink: what the editor's document host asks of the frame of one
// open show. A show's frame implements it; the host finds it as the frame of
// the document's first view and falls back to the bars it finds by id (and
// to the main frame's own Log bar) when the frame does not implement it.
#pragma once

#include "framework/Framework.h"

#include <memory>

class COutputBar;
class CQuivaneDoc;
class CRemoteLogBar;

class ShowFrameLink
{
public:
    virtual ~ShowFrameLink() = default;

    // The frame's bars; null when it has none.
    virtual CRemoteLogBar* GetShowLogBar() = 0;
    virtual COutputBar* GetShowOutputBar() = 0;
    // Commits the show's open in-place edits (the command list's cell
    // editor, the task tree's label editor) as Enter would; FALSE when one
    // was refused and stays open.
    virtual BOOL EndShowCellEdit() { return TRUE; }
    // One of those editors holds typed text that is not yet committed.
    virtual BOOL HoldsTypedEdit() { return FALSE; }
    // Copies the task tree's expanded items into the tasks' Expanded flags.
    virtual void StoreShowExpandedStates() {}

    // The layout the source file stores and restores. FALSE from a getter:
    // the frame keeps none, and the document's last read values are used.
    virtual std::unique_ptr<CObject> GetShowDockState() { return nullptr; }
    virtual const CRuntimeClass* GetShowDockStateClass() { return nullptr; }
    virtual BOOL GetShowDockSizes(int* /*sizes*/) { return FALSE; }
    virtual BOOL GetShowSplitterSizes(int* /*sizes*/) { return FALSE; }
    virtual void ApplyShowDockLayout(const CObject& /*state*/, const int* /*sizes*/) {}
    virtual void ApplyShowSplitterSizes(const int* /*sizes*/) {}

    // The link of the document's frame (its cached child frame), or null.
    static ShowFrameLink* Of(CQuivaneDoc& document);
};
