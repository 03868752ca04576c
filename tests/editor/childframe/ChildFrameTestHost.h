// The document host of the child frame tests: it answers what the editor's
// host asks of a show's frame (bars, modified mark, cell edit, layout)
// through the frame's own calls, and what a document without a frame asks
// with the plain host's answers.
#pragma once

#include "document/DocumentHost.h"

class ChildFrameTestHost : public DocumentHost
{
public:
    void AddLogLine(CQuivaneDoc& document, const CString& source, const CString& text,
                    BOOL network) override;
    void ClearOutputMessages(CQuivaneDoc& document) override;
    void AddOutputMessage(CQuivaneDoc& document, const CString& text, OutputIcon icon,
                          std::uint64_t taskSerial, int row, int column,
                          const CString& detail) override;
    int CountOutputErrors(CQuivaneDoc& document) override;
    void SetFrameModified(CQuivaneDoc& document, BOOL modified) override;
    BOOL EndCellEdit(CQuivaneDoc& document) override;
    std::unique_ptr<CObject> GetFrameDockState(CQuivaneDoc& document) override;
    const CRuntimeClass* GetDockStateClass() override;
    void GetFrameDockSizes(CQuivaneDoc& document, int* sizes) override;
    void GetSplitterSizes(CQuivaneDoc& document, int* sizes) override;
    BOOL GetFrameWindowPlacement(CQuivaneDoc& document, tagWINDOWPLACEMENT& placement) override;
    void ApplyDockLayout(CQuivaneDoc& document, const CObject& dockState,
                         const int* sizes) override;
    void ApplySplitterSizes(CQuivaneDoc& document, const int* sizes) override;
    void ApplyFrameWindowPlacement(CQuivaneDoc& document,
                                   const tagWINDOWPLACEMENT& placement) override;
};
