/*
 * Passes host calls on to the child frame that CChildFrame::FromDocument finds for the document.
 * The frame is looked up again in each call that needs it, so nothing here holds a frame pointer
 * that could outlive its window. Without a frame, calls that push something into it do nothing,
 * and the layout queries take the DocumentHost answer instead.
 */
#include "tests/editor/childframe/ChildFrameTestHost.h"

#include "document/QuivaneDoc.h"
#include "editor/ChildFrame.h"

void ChildFrameTestHost::AddLogLine(CQuivaneDoc& document, const CString& source,
                                    const CString& text, BOOL network)
{
    if (CChildFrame* pFrame = CChildFrame::FromDocument(document))
        pFrame->GetShowLogBar()->AddLine(source, text, network);
}

void ChildFrameTestHost::ClearOutputMessages(CQuivaneDoc& document)
{
    if (CChildFrame* pFrame = CChildFrame::FromDocument(document))
        pFrame->GetShowOutputBar()->ClearMessages();
}

void ChildFrameTestHost::AddOutputMessage(CQuivaneDoc& document, const CString& text,
                                          OutputIcon icon, std::uint64_t taskSerial, int row,
                                          int column, const CString& detail)
{
    // The bar takes the icon as a plain int, so the numeric values of OutputIcon are what reaches
    // it.
    if (CChildFrame* pFrame = CChildFrame::FromDocument(document))
        pFrame->GetShowOutputBar()->AddMessage(text, static_cast<int>(icon), taskSerial, row,
                                               column, detail);
}

int ChildFrameTestHost::CountOutputErrors(CQuivaneDoc& document)
{
    CChildFrame* pFrame = CChildFrame::FromDocument(document);
    // A document without a frame has no output bar, which counts as zero errors and not as a
    // failure.
    return pFrame != nullptr ? pFrame->GetShowOutputBar()->CountErrorMessages() : 0;
}

void ChildFrameTestHost::SetFrameModified(CQuivaneDoc& document, BOOL modified)
{
    if (CChildFrame* pFrame = CChildFrame::FromDocument(document))
        pFrame->SetModified(modified);
}

BOOL ChildFrameTestHost::EndCellEdit(CQuivaneDoc& document)
{
    CChildFrame* pFrame = CChildFrame::FromDocument(document);
    // Without a frame no cell edit can refuse to end, so the answer is TRUE; otherwise
    // EndShowCellEdit decides.
    return pFrame == nullptr || pFrame->EndShowCellEdit();
}

std::unique_ptr<CObject> ChildFrameTestHost::GetFrameDockState(CQuivaneDoc& document)
{
    CChildFrame* pFrame = CChildFrame::FromDocument(document);
    return pFrame != nullptr ? pFrame->GetShowDockState()
                             : DocumentHost::GetFrameDockState(document);
}

const CRuntimeClass* ChildFrameTestHost::GetDockStateClass()
{
    return RUNTIME_CLASS(CDockState);
}

void ChildFrameTestHost::GetFrameDockSizes(CQuivaneDoc& document, int* sizes)
{
    CChildFrame* pFrame = CChildFrame::FromDocument(document);
    // The base answers in two cases: no frame, or a frame that returns FALSE. The null test must
    // stay first, since the second operand calls through the pointer.
    if (pFrame == nullptr || !pFrame->GetShowDockSizes(sizes))
        DocumentHost::GetFrameDockSizes(document, sizes);
}

void ChildFrameTestHost::GetSplitterSizes(CQuivaneDoc& document, int* sizes)
{
    CChildFrame* pFrame = CChildFrame::FromDocument(document);
    if (pFrame == nullptr || !pFrame->GetShowSplitterSizes(sizes))
        DocumentHost::GetSplitterSizes(document, sizes);
}

BOOL ChildFrameTestHost::GetFrameWindowPlacement(CQuivaneDoc& document,
                                                 tagWINDOWPLACEMENT& placement)
{
    CChildFrame* pFrame = CChildFrame::FromDocument(document);
    if (pFrame == nullptr)
        return DocumentHost::GetFrameWindowPlacement(document, placement);
    // GetWindowPlacement fails unless length holds the structure's size on entry, so the caller
    // need not have set it.
    placement.length = sizeof(placement);
    return ::GetWindowPlacement(pFrame->GetSafeHwnd(), &placement);
}

void ChildFrameTestHost::ApplyDockLayout(CQuivaneDoc& document, const CObject& dockState,
                                         const int* sizes)
{
    if (CChildFrame* pFrame = CChildFrame::FromDocument(document))
        pFrame->ApplyShowDockLayout(dockState, sizes);
}

void ChildFrameTestHost::ApplySplitterSizes(CQuivaneDoc& document, const int* sizes)
{
    if (CChildFrame* pFrame = CChildFrame::FromDocument(document))
        pFrame->ApplyShowSplitterSizes(sizes);
}

void ChildFrameTestHost::ApplyFrameWindowPlacement(CQuivaneDoc& document,
                                                   const tagWINDOWPLACEMENT& placement)
{
    CChildFrame* pFrame = CChildFrame::FromDocument(document);
    if (pFrame == nullptr)
        return;
    // The caller's placement is const and its length may not be set, but SetWindowPlacement checks
    // that field, so a local copy gets the right size.
    WINDOWPLACEMENT copy = placement;
    copy.length = sizeof(copy);
    ::SetWindowPlacement(pFrame->GetSafeHwnd(), &copy);
}
