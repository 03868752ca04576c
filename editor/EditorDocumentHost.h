// CEditorDocumentHost: the editor's side of the show document's host seam.
// It joins a document to its frame's Log and Output bars (through the
// frame's ShowFrameLink, else the bars found by id, else the main frame's
// own bars), the main frame's status bar, File/Save flag and upload, and to
// the program's message boxes and file dialogs. Start-up installs one for
// every document.
#pragma once

#include "document/DocumentHost.h"

class CFrameWnd;
class CMainFrame;
class COutputBar;
class CRemoteLogBar;

class CEditorDocumentHost : public DocumentHost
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
    void StoreExpandedStates(CQuivaneDoc& document) override;
    UploadOutcome UploadShow(CQuivaneDoc* document) override;
    BOOL QueueSynchronizeRecheck(CQuivaneDoc& document, std::uint64_t ticket) override;
    void ShowStatusText(CQuivaneDoc& document, const CString& text) override;
    std::unique_ptr<ListingProgress> BeginPrintProgress(CQuivaneDoc& document,
                                                        void* deviceContext) override;

    std::unique_ptr<CObject> GetFrameDockState(CQuivaneDoc& document) override;
    const CRuntimeClass* GetDockStateClass() override;
    void GetFrameDockSizes(CQuivaneDoc& document, int* sizes) override;
    void GetSplitterSizes(CQuivaneDoc& document, int* sizes) override;
    BOOL GetFrameWindowPlacement(CQuivaneDoc& document, tagWINDOWPLACEMENT& placement) override;
    void ShowFileMessage(CQuivaneDoc& document, const CString& text) override;
    BOOL AskFileQuestion(CQuivaneDoc& document, const CString& text) override;

    int ShowMessageBox(CQuivaneDoc& document, const CString& text, const CString& caption,
                       UINT type) override;
    BOOL AskSaveAsPath(CQuivaneDoc& document, const SaveAsDialogRequest& request,
                       CString& path) override;
    CString GetDocumentsFolder(CQuivaneDoc& document) override;
    BOOL AskLocalMediaStorage(CQuivaneDoc& document, CString& folder) override;
    BOOL IsWaveCurveModified(CObject& curve) override;
    CString GetWaveCurveFileName(CObject& curve) override;
    BOOL SaveWaveCurve(CQuivaneDoc& document, CObject& curve) override;
    void SetWaveCurveUnmodified(CObject& curve) override;
    void ApplyDockLayout(CQuivaneDoc& document, const CObject& dockState,
                         const int* sizes) override;
    void ApplySplitterSizes(CQuivaneDoc& document, const int* sizes) override;
    void ApplyFrameWindowPlacement(CQuivaneDoc& document,
                                   const tagWINDOWPLACEMENT& placement) override;

    // The Log and Output bars that the document's lines go to, or null.
    static CRemoteLogBar* LogBarOf(CQuivaneDoc& document);
    static COutputBar* OutputBarOf(CQuivaneDoc& document);
    // The program's main frame, or null (a test without one).
    static CMainFrame* MainFrame();
};
