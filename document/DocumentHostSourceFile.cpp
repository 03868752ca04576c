// What the host that does nothing hands the source file: without a frame the
// layout written is the one the document last read, and no question is asked.
#include "document/DocumentHost.h"
#include "document/QuivaneDoc.h"

#include <algorithm>

std::unique_ptr<CObject> DocumentHost::GetFrameDockState(CQuivaneDoc&)
{
    return nullptr;
}

const CRuntimeClass* DocumentHost::GetDockStateClass()
{
    return nullptr;
}

void DocumentHost::GetFrameDockSizes(CQuivaneDoc& document, int* sizes)
{
    std::copy_n(document.FrameDockSizes, kFrameDockSizeCount, sizes);
}

void DocumentHost::GetSplitterSizes(CQuivaneDoc& document, int* sizes)
{
    std::copy_n(document.SplitterSizes, kSplitterSizeCount, sizes);
}

BOOL DocumentHost::GetFrameWindowPlacement(CQuivaneDoc& document, WINDOWPLACEMENT& placement)
{
    placement = document.FrameWndPlacement;
    return TRUE;
}

void DocumentHost::ShowFileMessage(CQuivaneDoc&, const CString&) {}

BOOL DocumentHost::AskFileQuestion(CQuivaneDoc&, const CString&)
{
    return FALSE;
}
