// The main frame brings Winsock 2, which must come before <windows.h>.
#include <winsock2.h>

#include "editor/EditorDocumentHost.h"

#include "document/FileCommands.h"
#include "document/QuivaneDoc.h"
#include "editor/ChildFrame.h"
#include "editor/LocalFileStorageInputDlg.h"
#include "editor/MainFrame.h"
#include "editor/OutputBar.h"
#include "editor/PrintProgressDlg.h"
#include "editor/QuivaneApp.h"
#include "editor/RemoteLogBar.h"
#include "editor/ShowFrameLink.h"
#include "editor/WavFile.h"
#include "framework/app/MessageBox.h"
#include "framework/app/WinApp.h"
#include "framework/bars/DockState.h"

#include <algorithm>
#include <cstdint>

namespace {

// A show saved on a larger screen (or with its window dragged far off) opens
// with its window where the user can reach it: moved, and shrunk if need be,
// into the area that holds it. A rectangle with no width or height (a
// damaged file's) takes three quarters of the area.
void KeepRectInside(RECT& rect, const RECT& area)
{
    const LONG areaWidth = area.right - area.left;
    const LONG areaHeight = area.bottom - area.top;
    // An area without width or height, such as a collapsed parent's, gives nothing to fit into, so
    // the rectangle stays as it is.
    if (areaWidth <= 0 || areaHeight <= 0)
        return;
    // The corners come from a file: the sizes are taken wide, without overflow.
    std::int64_t width = std::int64_t{rect.right} - rect.left;
    std::int64_t height = std::int64_t{rect.bottom} - rect.top;
    if (width <= 0 || height <= 0) {
        // In an area of 1000 by 800 a damaged rectangle becomes 750 by 600; its left and top
        // corner is kept, as far as the clamping below allows.
        width = areaWidth * 3 / 4;
        height = areaHeight * 3 / 4;
    }
    // The sizes are cut before the corners are placed: with a width no larger than the area's, the
    // upper bound of the clamp below cannot fall under its lower one, which std::clamp requires.
    // It also brings the wide values back into the range of a LONG.
    width = (std::min<std::int64_t>)(width, areaWidth);
    height = (std::min<std::int64_t>)(height, areaHeight);
    // With an area from 0 to 1000, a window from 1500 to 2300 is 800 wide, so its left edge is
    // clamped to 200 and its right edge becomes 1000. A window that already fits keeps its place.
    rect.left = std::clamp(rect.left, area.left, static_cast<LONG>(area.right - width));
    rect.top = std::clamp(rect.top, area.top, static_cast<LONG>(area.bottom - height));
    rect.right = static_cast<LONG>(rect.left + width);
    rect.bottom = static_cast<LONG>(rect.top + height);
}

// The caption of the source file readers' messages.
constexpr char kFileMessageCaption[] = "Quivane";

// The document's cached frame, looked up on demand. CacheFrames is called only on the
// application's own thread; another thread gets what is already cached, which may be null, so
// callers must be ready for no frame.
CFrameWnd* ShowFrameOf(CQuivaneDoc& document)
{
    if (document.ChildFrame == nullptr && AfxGetApp() != nullptr &&
        ::GetCurrentThreadId() == AfxGetApp()->m_nThreadID)
        document.CacheFrames();
    return document.ChildFrame;
}

CWnd* DialogOwner()
{
    return AfxGetMainWnd();
}

// Null is a valid owner for MessageBoxA: without a main window the box simply stands on its own.
HWND OwnerWindow()
{
    CWnd* owner = DialogOwner();
    return owner != nullptr ? owner->GetSafeHwnd() : nullptr;
}

// The runtime class is checked before the cast, so any other kind of curve gives null. The wave
// methods below turn that null into a harmless answer instead of an error.
CWavFile* WaveCurve(CObject& curve)
{
    return curve.IsKindOf(RUNTIME_CLASS(CWavFile)) ? static_cast<CWavFile*>(&curve) : nullptr;
}

} // namespace

ShowFrameLink* ShowFrameLink::Of(CQuivaneDoc& document)
{
    // Null covers two cases, a document without a frame and a frame that does not implement the
    // link, since dynamic_cast passes null through.
    return dynamic_cast<ShowFrameLink*>(ShowFrameOf(document));
}

CMainFrame* CEditorDocumentHost::MainFrame()
{
    CWnd* main = AfxGetMainWnd();
    // The main window may be of another class, so its runtime class is tested before the static
    // cast.
    return main != nullptr && main->IsKindOf(RUNTIME_CLASS(CMainFrame))
               ? static_cast<CMainFrame*>(main)
               : nullptr;
}

CRemoteLogBar* CEditorDocumentHost::LogBarOf(CQuivaneDoc& document)
{
    CRemoteLogBar* bar = nullptr;
    // When the frame has a link, the search by FromFrame is not tried, even if the link gives no
    // bar; the next step is then the main frame's bar.
    if (ShowFrameLink* link = ShowFrameLink::Of(document))
        bar = link->GetShowLogBar();
    else if (CFrameWnd* frame = ShowFrameOf(document))
        bar = CRemoteLogBar::FromFrame(frame);
    if (bar == nullptr && MainFrame() != nullptr)
        bar = MainFrame()->GetLogBar();
    // A bar object whose window does not exist counts as no bar, so callers can use a non-null
    // result at once. This test comes last: a show's bar without a window is not replaced by the
    // main frame's.
    return bar != nullptr && bar->GetSafeHwnd() != nullptr ? bar : nullptr;
}

// Clearing, adding and counting messages each look the bar up here, so they agree on the same bar
// as long as the document's frame and its bars stay the same. The steps match those of LogBarOf
// and should be changed together with them.
COutputBar* CEditorDocumentHost::OutputBarOf(CQuivaneDoc& document)
{
    COutputBar* bar = nullptr;
    if (ShowFrameLink* link = ShowFrameLink::Of(document))
        bar = link->GetShowOutputBar();
    else if (CFrameWnd* frame = ShowFrameOf(document))
        bar = COutputBar::FromFrame(frame);
    if (bar == nullptr && MainFrame() != nullptr)
        bar = MainFrame()->GetOutputBar();
    return bar != nullptr && bar->GetSafeHwnd() != nullptr ? bar : nullptr;
}

void CEditorDocumentHost::AddLogLine(CQuivaneDoc& document, const CString& source,
                                     const CString& text, BOOL network)
{
    // Without a bar the line is dropped; nothing is stored for a bar that appears later.
    if (CRemoteLogBar* bar = LogBarOf(document))
        bar->AddLine(source, text, network);
}

void CEditorDocumentHost::ClearOutputMessages(CQuivaneDoc& document)
{
    if (COutputBar* bar = OutputBarOf(document))
        bar->ClearMessages();
}

void CEditorDocumentHost::AddOutputMessage(CQuivaneDoc& document, const CString& text,
                                           OutputIcon icon, std::uint64_t taskSerial, int row,
                                           int column, const CString& detail)
{
    if (COutputBar* bar = OutputBarOf(document))
        bar->AddMessage(text, static_cast<int>(icon), taskSerial, row, column, detail);
}

int CEditorDocumentHost::CountOutputErrors(CQuivaneDoc& document)
{
    COutputBar* bar = OutputBarOf(document);
    // Zero also stands for having no bar, so it does not prove that messages were shown and held
    // no errors.
    return bar != nullptr ? bar->CountErrorMessages() : 0;
}

void CEditorDocumentHost::SetFrameModified(CQuivaneDoc& document, BOOL modified)
{
    // The frame keeps its own flag, which it copies into the main frame at
    // every activation; it passes the change on to the main frame itself.
    if (auto* frame = dynamic_cast<CChildFrame*>(ShowFrameOf(document)))
        frame->SetModified(modified);
    else if (CMainFrame* main = MainFrame())
        main->SetSaveEnabled(modified);
}

BOOL CEditorDocumentHost::EndCellEdit(CQuivaneDoc& document)
{
    ShowFrameLink* link = ShowFrameLink::Of(document);
    // Without a link there is no cell edit to end, which counts as success; otherwise the frame's
    // answer decides.
    return link == nullptr || link->EndShowCellEdit();
}

void CEditorDocumentHost::StoreExpandedStates(CQuivaneDoc& document)
{
    if (ShowFrameLink* link = ShowFrameLink::Of(document))
        link->StoreShowExpandedStates();
}

UploadOutcome CEditorDocumentHost::UploadShow(CQuivaneDoc* document)
{
    CMainFrame* main = MainFrame();
    // Without a main frame nothing is sent, and NotStarted tells the caller so.
    return main != nullptr ? main->UploadShow(document) : UploadOutcome::NotStarted;
}

BOOL CEditorDocumentHost::QueueSynchronizeRecheck(CQuivaneDoc&, std::uint64_t ticket)
{
    CMainFrame* main = MainFrame();
    // FALSE also means that there was no main frame to take the ticket, so no recheck is queued.
    return main != nullptr && main->QueueSynchronizeRecheck(ticket);
}

void CEditorDocumentHost::ShowStatusText(CQuivaneDoc&, const CString& text)
{
    if (CMainFrame* main = MainFrame())
        main->ShowStatusText(text);
}

std::unique_ptr<ListingProgress> CEditorDocumentHost::BeginPrintProgress(CQuivaneDoc& document,
                                                                         void* deviceContext)
{
    CMainFrame* main = MainFrame();
    auto progress = std::make_unique<CPrintProgressDlg>(main, static_cast<HDC>(deviceContext));
    // Without a main frame the progress object is still returned, but its two status callbacks
    // stay unset.
    if (main == nullptr)
        return progress;
    // The callbacks hold the main frame by pointer and the document by reference, so both must
    // outlive any call made through the progress object.
    progress->ShowStatus = [main](const CString& text) { main->ShowStatusText(text); };
    // The document's text is read when the status is restored, not when printing begins, so a
    // change made meanwhile is shown. An empty text brings back the idle message.
    progress->RestoreStatus = [main, &document] {
        const CString text = document.GetStatusText();
        if (text.IsEmpty())
            main->SetMessageText(AFX_IDS_IDLEMESSAGE);
        else
            main->ShowStatusText(text);
    };
    return progress;
}

std::unique_ptr<CObject> CEditorDocumentHost::GetFrameDockState(CQuivaneDoc& document)
{
    ShowFrameLink* link = ShowFrameLink::Of(document);
    // The caller owns the returned state; null means that the document has no frame link to ask.
    return link != nullptr ? link->GetShowDockState() : nullptr;
}

const CRuntimeClass* CEditorDocumentHost::GetDockStateClass()
{
    // Every show's frame keeps its bars in the framework's dock state; the
    // class is known without a frame, so the first show opened (none active
    // yet) reads its stored layout too.
    return RUNTIME_CLASS(CDockState);
}

void CEditorDocumentHost::GetFrameDockSizes(CQuivaneDoc& document, int* sizes)
{
    ShowFrameLink* link = ShowFrameLink::Of(document);
    // The base class answers in two cases: there is no link, or the link reports that it has no
    // sizes. The array comes without a length, so the caller must provide as many entries as the
    // implementations fill.
    if (link == nullptr || !link->GetShowDockSizes(sizes))
        DocumentHost::GetFrameDockSizes(document, sizes);
}

void CEditorDocumentHost::GetSplitterSizes(CQuivaneDoc& document, int* sizes)
{
    ShowFrameLink* link = ShowFrameLink::Of(document);
    if (link == nullptr || !link->GetShowSplitterSizes(sizes))
        DocumentHost::GetSplitterSizes(document, sizes);
}

BOOL CEditorDocumentHost::GetFrameWindowPlacement(CQuivaneDoc& document, WINDOWPLACEMENT& placement)
{
    CFrameWnd* frame = ShowFrameOf(document);
    if (frame == nullptr || frame->GetSafeHwnd() == nullptr)
        return DocumentHost::GetFrameWindowPlacement(document, placement);
    // GetWindowPlacement needs the structure's length filled in before the call.
    placement.length = sizeof(placement);
    return ::GetWindowPlacement(frame->GetSafeHwnd(), &placement);
}

void CEditorDocumentHost::ShowFileMessage(CQuivaneDoc&, const CString& text)
{
    ::MessageBoxA(OwnerWindow(), text, kFileMessageCaption, MB_OK | MB_ICONSTOP);
}

BOOL CEditorDocumentHost::AskFileQuestion(CQuivaneDoc&, const CString& text)
{
    // Only a pressed Yes gives TRUE; No, or a box that could not be shown, gives FALSE.
    return ::MessageBoxA(OwnerWindow(), text, kFileMessageCaption, MB_YESNO | MB_ICONQUESTION) ==
           IDYES;
}

int CEditorDocumentHost::ShowMessageBox(CQuivaneDoc&, const CString& text, const CString& caption,
                                        UINT type)
{
    // The result is the id of the pressed button, or zero when the box could not be shown. Unlike
    // the two file messages above, the text passes through FittingBoxText first.
    return ::MessageBoxA(OwnerWindow(), FittingBoxText(text), caption, type);
}

BOOL CEditorDocumentHost::AskSaveAsPath(CQuivaneDoc&, const SaveAsDialogRequest& request,
                                        CString& path)
{
    return RunSaveAsFileDialog(request, DialogOwner(), path);
}

CString CEditorDocumentHost::GetDocumentsFolder(CQuivaneDoc&)
{
    CWinApp* app = AfxGetApp();
    auto* quivane = dynamic_cast<CQuivaneApp*>(app);
    // The cast also accepts a null application, so a program without a CQuivaneApp gets an empty
    // folder name.
    return quivane != nullptr ? quivane->GetDocumentsFolder() : CString();
}

BOOL CEditorDocumentHost::AskLocalMediaStorage(CQuivaneDoc&, CString& folder)
{
    return CLocalFileStorageInputDlg::EditFolder(folder, DialogOwner());
}

BOOL CEditorDocumentHost::IsWaveCurveModified(CObject& curve)
{
    CWavFile* wave = WaveCurve(curve);
    return wave != nullptr && wave->IsModified();
}

CString CEditorDocumentHost::GetWaveCurveFileName(CObject& curve)
{
    CWavFile* wave = WaveCurve(curve);
    return wave != nullptr ? wave->GetFileName() : CString();
}

BOOL CEditorDocumentHost::SaveWaveCurve(CQuivaneDoc&, CObject& curve)
{
    CWavFile* wave = WaveCurve(curve);
    // A curve that is not a wave has nothing to write here, so it counts as saved and does not
    // hold up the caller.
    return wave == nullptr || wave->SaveAs(nullptr, TRUE);
}

void CEditorDocumentHost::SetWaveCurveUnmodified(CObject& curve)
{
    if (CWavFile* wave = WaveCurve(curve))
        wave->SetModified(FALSE);
}

void CEditorDocumentHost::ApplyDockLayout(CQuivaneDoc& document, const CObject& dockState,
                                          const int* sizes)
{
    // Without a link the layout is dropped, not kept for a later frame, so the frame must exist
    // before this is called.
    if (ShowFrameLink* link = ShowFrameLink::Of(document))
        link->ApplyShowDockLayout(dockState, sizes);
}

void CEditorDocumentHost::ApplySplitterSizes(CQuivaneDoc& document, const int* sizes)
{
    if (ShowFrameLink* link = ShowFrameLink::Of(document))
        link->ApplyShowSplitterSizes(sizes);
}

void CEditorDocumentHost::ApplyFrameWindowPlacement(CQuivaneDoc& document,
                                                    const WINDOWPLACEMENT& placement)
{
    CFrameWnd* frame = ShowFrameOf(document);
    if (frame == nullptr || frame->GetSafeHwnd() == nullptr)
        return;
    // The caller's placement is const, so the correction is made on a copy. Its length field is
    // taken over as given and must already be set for SetWindowPlacement.
    WINDOWPLACEMENT kept = placement;
    RECT area = {};
    // A child frame's normal position is in its parent's client coordinates, the same ones
    // GetClientRect reports from 0, 0, so the two can be compared directly. Without a parent the
    // stored position is applied unchanged.
    HWND parent = ::GetParent(frame->GetSafeHwnd());
    if (parent != nullptr && ::GetClientRect(parent, &area))
        KeepRectInside(kept.rcNormalPosition, area);
    ::SetWindowPlacement(frame->GetSafeHwnd(), &kept);
}
