/*
 * Builds the window of one open show and carries commands between its panes, bars and document.
 * During creation the MFC base calls OnCreateClient, which nests splitters, captions, a tab
 * container and views; OnCreate then adds the dockable bars, places them and fills the command
 * list from the maps the constructor loaded. Afterwards most handlers find the document through
 * the active view and the panes through their splitter positions, and they treat a missing one as
 * nothing to do. The modified flag is kept per frame and copied to the main frame for the active
 * show. The layout getters at the end of a show's life hand sizes and dock state to whoever saves
 * the show.
 */
#include "editor/ChildFrame.h"

#include "document/QuivaneDoc.h"
#include "document/Task.h"
#include "editor/AvailableCommandsView.h"
#include "editor/CommandCatalog.h"
#include "editor/CommandView.h"
#include "editor/RegistrySettings.h"
#include "editor/res/Resource.h"

#include <algorithm>

// Stays 0 until PreCreateWindow registers the message. The message map can still name it, because
// ON_REGISTERED_MESSAGE stores the variable's address and reads the number at dispatch.
UINT g_nFindReplaceMessage = 0;

// The base is spelled out here, unlike in the message map: the macro pastes the base's name into
// the name of its runtime class member, so the alias CChildFrameBase would not compile.
IMPLEMENT_DYNCREATE(CChildFrame, COXMDIChildWndSizeDock)

BEGIN_MESSAGE_MAP(CChildFrame, CChildFrameBase)
ON_WM_CREATE()
ON_WM_DESTROY()
ON_WM_ERASEBKGND()
ON_WM_CONTEXTMENU()
ON_WM_MDIACTIVATE()
ON_REGISTERED_MESSAGE(g_nFindReplaceMessage, OnFindReplace)
ON_COMMAND_RANGE(ID_FIND_ALL_TASKS, ID_REPLACE, OnFindCommand)
ON_COMMAND(ID_VIEW_AVAILABLE_COMMANDS, OnViewAvailableCommands)
ON_COMMAND(ID_VIEW_LOG, OnViewLog)
ON_COMMAND(ID_VIEW_OUTPUT, OnViewOutput)
ON_COMMAND(ID_NEXT_PANE, OnNextPane)
ON_COMMAND(ID_PREV_PANE, OnPrevPane)
ON_UPDATE_COMMAND_UI(ID_VIEW_AVAILABLE_COMMANDS, OnUpdateViewAvailableCommands)
ON_UPDATE_COMMAND_UI(ID_VIEW_LOG, OnUpdateViewLog)
ON_UPDATE_COMMAND_UI(ID_VIEW_OUTPUT, OnUpdateViewOutput)
ON_UPDATE_COMMAND_UI(kConnectionStatusPaneID, OnUpdateConnectionPane)
ON_UPDATE_COMMAND_UI(kServerAddressPaneID, OnUpdateAddressPane)
END_MESSAGE_MAP()

namespace {

constexpr char kFindReplaceMessageName[] = "commdlg_FindReplace";
// Bucket count for both command maps. It must be set while a map is still empty, so the
// constructor does it before the first insertion.
constexpr UINT kCommandMapBuckets = 17;
constexpr int kCommandMapBlockSize = 10;

// The outer splitter: a caption row over the task and command panes.
constexpr int kHeaderRowMinimum = 5;
constexpr int kTaskRowHeight = 250;
constexpr SIZE kTaskViewSize = {0, 0};
constexpr SIZE kAvailableCommandsViewSize = {150, 100};
constexpr SIZE kCommandViewSize = {100, 100};
// TCS_FOCUSNEVER keeps a click on a tab from moving the focus to the tab strip itself.
constexpr DWORD kTabContainerStyle =
    WS_CHILD | WS_VISIBLE | TCS_FOCUSNEVER | TCS_HOTTRACK | TCS_BOTTOM;
constexpr DWORD kStatusBarStyle = WS_CHILD | WS_VISIBLE | CBRS_BOTTOM | CBRS_BORDER_TOP;
// The order fixes the pane indexes: CreateStatusBar sizes connection as pane 0 and address as pane
// 1, so a change here needs the same change there.
constexpr UINT kStatusIndicators[] = {kConnectionStatusPaneID, kServerAddressPaneID};

// The arguments of one CreateBar call, kept as data so that the three bars go through the same
// CreateSizeBar.
struct BarCreation
{
    const char* title;
    UINT nID;
    DWORD dwStyle;
    RECT rect;
};
constexpr BarCreation kAvailableCommandsBarCreation = {"Available Commands",
                                                       kAvailableCommandsBarID,
                                                       WS_CHILD | WS_VISIBLE | CBRS_ALIGN_RIGHT |
                                                           CBRS_BORDER_LEFT | CBRS_SIZE_DYNAMIC,
                                                       {0, 0, 500, 200}};
constexpr BarCreation kOutputBarCreation = {"Output",
                                            kOutputBarID,
                                            WS_CHILD | WS_VISIBLE | CBRS_ALIGN_BOTTOM |
                                                CBRS_ALIGN_LEFT | CBRS_BORDER_RIGHT |
                                                CBRS_BORDER_TOP | CBRS_SIZE_DYNAMIC,
                                            {0, 0, 220, 100}};
constexpr BarCreation kLogBarCreation = {"Log",
                                         kLogBarID,
                                         WS_CHILD | WS_VISIBLE | CBRS_ALIGN_BOTTOM |
                                             CBRS_ALIGN_RIGHT | CBRS_BORDER_LEFT | CBRS_BORDER_TOP |
                                             CBRS_SIZE_DYNAMIC,
                                         {0, 0, 220, 100}};

BOOL CreateSizeBar(COXSizeControlBar& bar, CWnd* pParent, const BarCreation& creation)
{
    return bar.CreateBar(pParent, creation.title, creation.nID, creation.dwStyle, creation.rect);
}

// Maps a bar's alignment bits to the dock bar on that side. Tests run top, bottom, left, and
// anything else is right, so with several bits set the earlier test wins: bottom with right, as in
// the Log bar's creation style, gives the bottom dock bar.
UINT DockBarIdFor(DWORD dwBarStyle)
{
    if ((dwBarStyle & CBRS_ALIGN_TOP) != 0)
        return AFX_IDW_DOCKBAR_TOP;
    if ((dwBarStyle & CBRS_ALIGN_BOTTOM) != 0)
        return AFX_IDW_DOCKBAR_BOTTOM;
    if ((dwBarStyle & CBRS_ALIGN_LEFT) != 0)
        return AFX_IDW_DOCKBAR_LEFT;
    return AFX_IDW_DOCKBAR_RIGHT;
}

// Docks the bar on the row of leftBar, just to its right.
void DockControlBarLeftOf(CFrameWnd& frame, CControlBar* pBar, CControlBar* pLeftBar)
{
    // Docking only records the new position; the window moves at the next layout. Without this
    // call the rectangle read below would be where the left bar stood before it was docked.
    frame.RecalcLayout(TRUE);
    CRect rect;
    pLeftBar->GetWindowRect(&rect);
    // One pixel to the right is enough: the dock bar orders bars on a row by position, so the new
    // bar sorts after the left one instead of landing on the same spot.
    rect.OffsetRect(1, 0);
    frame.DockControlBar(pBar, DockBarIdFor(pLeftBar->GetBarStyle()), &rect);
}

} // namespace

// The find handler gets a function rather than a pointer, since no pane exists yet when the frame
// is constructed; each call looks the view up afresh and may yield null. The two maps are filled
// separately, so an opcode whose catalog entry lacks a name or a description is simply absent from
// that map.
CChildFrame::CChildFrame()
    : m_FindReplace(
          *this,
          [this] { return dynamic_cast<CCommandView*>(static_cast<CWnd*>(GetCommandView())); }),
      m_CommandNames(kCommandMapBlockSize), m_CommandDescriptions(kCommandMapBlockSize)
{
    m_CommandNames.InitHashTable(kCommandMapBuckets);
    m_CommandDescriptions.InitHashTable(kCommandMapBuckets);
    for (const CommandCatalogEntry& entry : CommandCatalog()) {
        if (entry.name != nullptr)
            m_CommandNames[entry.opcode] = entry.name;
        if (entry.description != nullptr)
            m_CommandDescriptions[entry.opcode] = entry.description;
    }
}

CChildFrame::~CChildFrame() = default;

BOOL CChildFrame::PreCreateWindow(CREATESTRUCT& cs)
{
    if (!CChildFrameBase::PreCreateWindow(cs))
        return FALSE;
    // Windows returns the same number for the same string throughout a session, so repeating this
    // for each frame does no harm. It has to run before the frame can receive the dialog's
    // message.
    g_nFindReplaceMessage = ::RegisterWindowMessageA(kFindReplaceMessageName);
    return TRUE;
}

void CChildFrame::ActivateFrame(int nCmdShow)
{
    // At the frame's default size the task pane and the Available Commands
    // bar leave the command list too narrow to read a command. A frame that
    // a show's stored placement has already shown keeps that placement: its
    // own style is asked, since the main window is still hidden at start-up.
    const CMDIChildWnd* pActive = GetActiveMDIChild();
    const bool shown = (GetStyle() & WS_VISIBLE) != 0;
    // Only a caller that left the state open (-1) is overridden, and only when no other show is
    // active. With another show active, -1 passes through to the base class.
    if (nCmdShow == -1 && !shown && (pActive == nullptr || pActive == this))
        nCmdShow = SW_SHOWMAXIMIZED;
    CChildFrameBase::ActivateFrame(nCmdShow);
}

// Creation is all or nothing: when any step fails, the windows already made are taken down before
// FALSE makes the creation of the frame fail.
BOOL CChildFrame::OnCreateClient(LPCREATESTRUCT, CCreateContext* pContext)
{
    if (CreateClientWindows(pContext))
        return TRUE;
    DestroyClientWindows();
    return FALSE;
}

// Fills a 2 by 2 grid: captions in row 0, the task splitter at (1, 0) and the tab container at (1,
// 1). The outer splitter comes first because the others are its children and take their control
// IDs from its cells, which is how it recognises them as panes.
BOOL CChildFrame::CreateClientWindows(CCreateContext* pContext)
{
    if (!m_wndSplitter.CreateStatic(this, 2, 2, WS_CHILD | WS_VISIBLE, AFX_IDW_PANE_FIRST))
        return FALSE;
    m_wndSplitter.SetRowInfo(0, kHeaderRowHeight, kHeaderRowMinimum);
    if (!CreateHeaders() || !CreateTaskPane(pContext))
        return FALSE;
    // The sizes follow the creation of the task pane because CSplitterWnd::CreateView stores a
    // view's initial size as its row and column size; set earlier, the 250 wide column would be
    // replaced by the 150 of the second view.
    m_wndSplitter.SetColumnInfo(0, kTaskColumnWidth, 0);
    m_wndTaskSplitter.SetColumnInfo(0, kTaskColumnWidth, 0);
    m_wndTaskSplitter.SetRowInfo(0, kTaskRowHeight, 0);
    if (!CreateCommandPages(pContext))
        return FALSE;
    // GetShow depends on an active view, so one is chosen as soon as the panes exist.
    if (auto* pTaskView = dynamic_cast<CView*>(m_wndTaskSplitter.GetPane(0, 0)))
        SetActiveView(pTaskView);
    return CreateStatusBar();
}

BOOL CChildFrame::CreateHeaders()
{
    // An empty rectangle will do, as the splitter sizes its panes when it lays them out.
    if (!m_wndTasksHeader.Create(&m_wndSplitter, CRect(0, 0, 0, 0),
                                 m_wndSplitter.IdFromRowCol(0, 0)))
        return FALSE;
    m_wndTasksHeader.SetLabel(kTasksHeaderLabel);
    if (!m_wndCommandsHeader.Create(&m_wndSplitter, CRect(0, 0, 0, 0),
                                    m_wndSplitter.IdFromRowCol(0, 1)))
        return FALSE;
    m_wndCommandsHeader.SetLabel(kCommandsHeaderLabel);
    return TRUE;
}

BOOL CChildFrame::CreateTaskPane(CCreateContext* pContext)
{
    if (!m_wndTaskSplitter.CreateStatic(&m_wndSplitter, 2, 1, WS_CHILD | WS_VISIBLE,
                                        m_wndSplitter.IdFromRowCol(1, 0)))
        return FALSE;
    m_wndTaskSplitter.SetCaptionFlag(TRUE);
    m_wndTaskSplitter.SetCaptionMode(TRUE);
    if (!m_wndTaskSplitter.CreateView(0, 0, CTaskPaneViewClass(), kTaskViewSize, pContext) ||
        !m_wndTaskSplitter.CreateView(1, 0, RUNTIME_CLASS(CAvailableCommandsView),
                                      kAvailableCommandsViewSize, pContext))
        return FALSE;
    // The row is hidden only after both views are created, since a static splitter needs a window
    // in each of its cells.
    m_wndTaskSplitter.HideRow(1);
    return TRUE;
}

// Page 0 is a splitter with the command lists and page 1 is the timeline; GetShownPanes relies on
// this order. The command splitter is a child of the tab container, so it is destroyed along with
// it.
BOOL CChildFrame::CreateCommandPages(CCreateContext* pContext)
{
    if (!m_wndTabContainer.CreateContainer(&m_wndSplitter, CRect(0, 0, 0, 0), kTabContainerStyle,
                                           m_wndSplitter.IdFromRowCol(1, 1)))
        return FALSE;
    if (!m_wndCommandSplitter.CreateStatic(&m_wndTabContainer, 2, 1, WS_CHILD | WS_VISIBLE,
                                           AFX_IDW_PANE_FIRST) ||
        !m_wndTabContainer.AppendPage(&m_wndCommandSplitter, kCommandViewPage, -1,
                                      WS_EX_CLIENTEDGE) ||
        !m_wndTabContainer.AppendViewPage(CTimelinePaneViewClass(), pContext, kTimelineViewPage, -1,
                                          WS_EX_CLIENTEDGE))
        return FALSE;
    m_wndTabContainer.SetActivePage(0);
    for (int pane = 0; pane < kCommandPaneCount; ++pane) {
        if (!m_wndCommandSplitter.CreateView(pane, 0, CCommandPaneViewClass(), kCommandViewSize,
                                             pContext))
            return FALSE;
        // The view class is supplied at run time by CCommandPaneViewClass, so its type is checked
        // before the pane index is set; a class of another type fails the creation.
        auto* pView = dynamic_cast<CCommandPaneView*>(m_wndCommandSplitter.GetPane(pane, 0));
        if (pView == nullptr)
            return FALSE;
        pView->SetPaneIndex(pane);
    }
    return TRUE;
}

BOOL CChildFrame::CreateStatusBar()
{
    if (!m_wndStatusBar.Create(this, kStatusBarStyle, AFX_IDW_STATUS_BAR) ||
        !m_wndStatusBar.SetIndicators(kStatusIndicators,
                                      static_cast<int>(std::size(kStatusIndicators))))
        return FALSE;
    m_wndStatusBar.SetPaneInfo(0, kConnectionStatusPaneID, SBPS_NORMAL, kStatusPaneWidth);
    // The stretching pane takes the width left over by the fixed connection pane, so long
    // addresses get the spare room.
    m_wndStatusBar.SetPaneInfo(1, kServerAddressPaneID, SBPS_STRETCH, kStatusPaneWidth);
    return TRUE;
}

void CChildFrame::DestroyClientWindows()
{
    // Views among these delete themselves with their windows.
    CWnd* windows[] = {&m_wndStatusBar,   &m_wndTabContainer,   &m_wndTaskSplitter,
                       &m_wndTasksHeader, &m_wndCommandsHeader, &m_wndSplitter};
    // Cleared first, because the active view may be among the views about to delete themselves,
    // and the frame would be left with a dangling pointer.
    m_pViewActive = nullptr;
    for (CWnd* pWnd : windows)
        if (pWnd->GetSafeHwnd() != nullptr)
            pWnd->DestroyWindow();
}

// The order matters: the base call creates the panes, EnableSizeDocking must come before a bar can
// dock, and the command list needs its bar's window. Returning -1 makes Windows abandon the frame.
int CChildFrame::OnCreate(LPCREATESTRUCT lpcs)
{
    if (CChildFrameBase::OnCreate(lpcs) == -1)
        return -1;
    if (!CreateBars())
        return -1;
    EnableSizeDocking(CBRS_ALIGN_ANY);
    m_wndAvailableCommandsBar.EnableDocking(CBRS_ALIGN_ANY);
    m_wndOutputBar.EnableDocking(CBRS_ALIGN_ANY);
    m_wndLogBar.EnableDocking(CBRS_ALIGN_ANY);
    DockBars();
    ApplyBarSettings();
    FillAvailableCommands();
    return 0;
}

BOOL CChildFrame::CreateBars()
{
    return CreateSizeBar(m_wndAvailableCommandsBar, this, kAvailableCommandsBarCreation) &&
           CreateSizeBar(m_wndOutputBar, this, kOutputBarCreation) &&
           CreateSizeBar(m_wndLogBar, this, kLogBarCreation);
}

// Computes starting rectangles as fractions of the client area. For 900 by 800 from the origin,
// Available Commands gets x 600 to 900 and y 0 to 600, and Log gets x 0 to 450 and y 600 to 800.
void CChildFrame::DockBars()
{
    CRect client;
    GetClientRect(&client);
    const int width = client.Width();
    const int height = client.Height();
    const CRect available(client.right - width / 3, client.top, client.right,
                          client.top + 3 * height / 4);
    DockControlBar(&m_wndAvailableCommandsBar, AFX_IDW_DOCKBAR_RIGHT, &available);
    const CRect log(client.left, client.bottom - height / 4, client.left + width / 2,
                    client.bottom);
    DockControlBar(&m_wndLogBar, AFX_IDW_DOCKBAR_BOTTOM, &log);
    // Log must already be docked, since Output's place is derived from Log's window rectangle.
    DockControlBarLeftOf(*this, &m_wndOutputBar, &m_wndLogBar);
    m_wndAvailableCommandsBar.ShowBar(TRUE);
}

// Runs after DockBars, so the stored flags decide whether Log and Output are shown in the end.
// Available Commands has no flag here and keeps the visible state DockBars gave it.
void CChildFrame::ApplyBarSettings()
{
    m_wndLogBar.ShowBar(registry::ReadFlag(registry::kLogBarShow));
    m_wndLogBar.ReadSettings();
    m_wndOutputBar.ShowBar(registry::ReadFlag(registry::kOutputBarShow));
}

// Empties the list first, so it can be called again without duplicates. The name map drives the
// loop: an opcode without a name is not listed, and the rows arrive in hash order, not catalog
// order.
void CChildFrame::FillAvailableCommands()
{
    m_wndAvailableCommandsBar.RemoveAllCommands();
    POSITION pos = m_CommandNames.GetStartPosition();
    while (pos != nullptr) {
        CommandOpcode opcode{};
        CString name;
        m_CommandNames.GetNextAssoc(pos, opcode, name);
        CString description;
        // The result is not needed: when the opcode has no description, Lookup leaves the string
        // empty and the command is listed by name alone.
        m_CommandDescriptions.Lookup(opcode, description);
        m_wndAvailableCommandsBar.AddCommand(name, description);
    }
}

// Looked up in the splitter on each call instead of being cached, so no pointer to a self-deleting
// view is kept. Null when the pane is of another class.
CCommandPaneView* CChildFrame::GetCommandView()
{
    return dynamic_cast<CCommandPaneView*>(m_wndCommandSplitter.GetPane(0, 0));
}

CTaskPaneView* CChildFrame::GetTaskView()
{
    return dynamic_cast<CTaskPaneView*>(m_wndTaskSplitter.GetPane(0, 0));
}

void CChildFrame::SetModified(BOOL bModified)
{
    m_nModified = bModified ? 1 : 0;
    // A show in the background must not change File/Save of the active one;
    // its flag reaches the main frame when it is activated.
    auto* pMain = dynamic_cast<CMDIFrameWnd*>(GetParentFrame());
    // Without an MDI main frame there is no active show to compare with, so the flag is passed on;
    // MirrorModified then does nothing if the parent is no SaveEnabledTarget.
    if (pMain == nullptr || pMain->MDIGetActive() == this)
        MirrorModified();
}

void CChildFrame::MirrorModified()
{
    if (auto* pTarget = dynamic_cast<SaveEnabledTarget*>(GetParentFrame()))
        pTarget->SetSaveEnabled(m_nModified);
}

void CChildFrame::HideSecondCommandPane()
{
    // The flag makes repeated calls harmless: row 1 is hidden once, and later calls return here.
    if (m_bSecondPaneHidden)
        return;
    m_wndCommandSplitter.HideRow(1);
    m_bSecondPaneHidden = TRUE;
}

void CChildFrame::SetCommandsHeaderText(const CString& text)
{
    m_wndCommandsHeader.SetLabel(text);
}

void CChildFrame::ActivateTasksHeader()
{
    m_wndTasksHeader.SetActive(TRUE);
    m_wndCommandsHeader.SetActive(FALSE);
}

void CChildFrame::ActivateCommandsHeader()
{
    m_wndTasksHeader.SetActive(FALSE);
    m_wndCommandsHeader.SetActive(TRUE);
}

void CChildFrame::PasteCommands()
{
    // SendMessage returns only after the view has handled the paste, so the caller can rely on the
    // command having been processed.
    if (CCommandPaneView* pView = GetCommandView())
        pView->SendMessage(WM_COMMAND, ID_EDIT_PASTE);
}

// GetActiveDocument goes through the active view, so this is null while the frame has no active
// view or when its document is of another class.
CQuivaneDoc* CChildFrame::GetShow()
{
    return dynamic_cast<CQuivaneDoc*>(GetActiveDocument());
}

BOOL CChildFrame::GoToCommand(int, CTask* pTask, int nRow, int nColumn, const CString& strText)
{
    // ContainsTask must be asked before pTask is dereferenced, because the pointer may belong to a
    // deleted task. For a task with 3 commands, rows -1 to 2 pass and 3 is refused. All checks
    // precede the first change, so FALSE leaves the selection as it was.
    CQuivaneDoc* pShow = GetShow();
    // An Output line may outlive its task, and a task its commands.
    if (pShow == nullptr || !pShow->ContainsTask(pTask) || nRow < -1 ||
        nRow >= pTask->GetCommandCount())
        return FALSE;
    // Row -1 stands for the task itself, so the selected cell is left alone and only the current
    // task changes.
    if (nRow >= 0) {
        pShow->SetSelectedRow(pTask, nRow, FALSE);
        pShow->SetSelectedColumn(pTask, nColumn, FALSE);
    }
    pShow->SetCurrentTask(0, pTask);
    // The list takes the focus before the update opens the cell's editor:
    // focusing it afterwards would take the focus from the editor, which
    // closes it.
    POSITION pos = pShow->GetFirstViewPosition();
    while (pos != nullptr) {
        if (auto* pView = dynamic_cast<CCommandPaneView*>(pShow->GetNextView(pos))) {
            pView->SetFocus();
            break;
        }
    }
    // The hint can live on the stack because UpdateAllViews calls every view before it returns; a
    // view must not keep its address.
    CGoToCellHint hint(strText);
    pShow->UpdateAllViews(nullptr, kHintGoToCell, &hint);
    return TRUE;
}

BOOL CChildFrame::GoToCommand(int nPane, std::uint64_t nTaskSerial, int nRow, int nColumn,
                              const CString& strText)
{
    // The serial is resolved at the time of the jump, so a line whose task has been removed finds
    // null and yields FALSE rather than following a stale pointer.
    CQuivaneDoc* pShow = GetShow();
    CTask* pTask = pShow != nullptr ? pShow->FindTask(nTaskSerial) : nullptr;
    return pTask != nullptr && GoToCommand(nPane, pTask, nRow, nColumn, strText);
}

CChildFrame* CChildFrame::FromDocument(const CQuivaneDoc& document)
{
    return dynamic_cast<CChildFrame*>(document.ChildFrame);
}

// Performs no range check: index must be 0 to 2. The cast undoes the const that the members take
// on inside a const method.
COXSizeControlBar* CChildFrame::LayoutBar(int index) const
{
    // The order the show file keeps them in.
    const COXSizeControlBar* bars[] = {&m_wndLogBar, &m_wndOutputBar, &m_wndAvailableCommandsBar};
    return const_cast<COXSizeControlBar*>(bars[index]);
}

// The label edit goes first and can refuse to end; in that case FALSE is returned and an edit in
// the command list is left open. Missing views count as having nothing to end.
BOOL CChildFrame::EndShowCellEdit()
{
    CTaskPaneView* pTasks = GetTaskView();
    if (pTasks != nullptr && !pTasks->EndLabelEdit())
        return FALSE;
    if (CCommandPaneView* pView = GetCommandView())
        pView->EndCellEdit();
    return TRUE;
}

BOOL CChildFrame::HoldsTypedEdit()
{
    CTaskPaneView* pTasks = GetTaskView();
    CCommandPaneView* pView = GetCommandView();
    return (pTasks != nullptr && pTasks->HoldsTypedLabel()) ||
           (pView != nullptr && pView->HoldsTypedText());
}

void CChildFrame::StoreShowExpandedStates()
{
    if (CTaskPaneView* pView = GetTaskView())
        pView->StoreExpandedStates();
}

// Writes four numbers per bar, so Output (bar 1) fills pSizes[4] to pSizes[7]. The caller provides
// room for kFrameDockSizeCount values, and that count may not exceed four times the bars LayoutBar
// knows.
BOOL CChildFrame::GetShowDockSizes(int* pSizes)
{
    for (int bar = 0; bar < kFrameDockSizeCount / kDockSizesPerBar; ++bar) {
        const COXSizeControlBar* pBar = LayoutBar(bar);
        int* pOut = pSizes + bar * kDockSizesPerBar;
        pOut[0] = pBar->m_HorzDockSize.cx;
        pOut[1] = pBar->m_HorzDockSize.cy;
        pOut[2] = pBar->m_VertDockSize.cx;
        pOut[3] = pBar->m_VertDockSize.cy;
    }
    return TRUE;
}

// Fills pSizes[0] and [1] with the row heights and [2] and [3] with the column widths. GetRowInfo
// and GetColumnInfo insist on returning a minimum too, which is dropped.
BOOL CChildFrame::GetShowSplitterSizes(int* pSizes)
{
    int minimum = 0;
    m_wndSplitter.GetRowInfo(0, pSizes[0], minimum);
    m_wndSplitter.GetRowInfo(1, pSizes[1], minimum);
    m_wndSplitter.GetColumnInfo(0, pSizes[2], minimum);
    m_wndSplitter.GetColumnInfo(1, pSizes[3], minimum);
    return TRUE;
}

// The caller owns the returned state. It is typed as CObject, and GetShowDockStateClass names the
// concrete class, so the two must be changed together.
std::unique_ptr<CObject> CChildFrame::GetShowDockState()
{
    auto state = std::make_unique<CDockState>();
    GetDockState(*state);
    return state;
}

const CRuntimeClass* CChildFrame::GetShowDockStateClass()
{
    return RUNTIME_CLASS(CDockState);
}

void CChildFrame::OnDestroy()
{
    // The dialog goes while the frame's window still exists, ahead of the base class's own
    // teardown.
    m_FindReplace.DestroyDialog();
    CChildFrameBase::OnDestroy();
}

BOOL CChildFrame::OnEraseBkgnd(CDC*)
{
    // The panes cover the whole client area.
    return FALSE;
}

// The frame shows no context menu.
void CChildFrame::OnContextMenu(CWnd*, CPoint) {}

void CChildFrame::OnMDIActivate(BOOL bActivate, CWnd* pActivateWnd, CWnd* pDeactivateWnd)
{
    // Runs on deactivation as well as activation. When the user switches shows, Windows notifies
    // the frame losing activation first, so the newly active frame writes its flag last and its
    // value stands.
    MirrorModified();
    if (bActivate) {
        if (CQuivaneDoc* pShow = GetShow())
            pShow->SetStatusText(CString());
    }
    CChildFrameBase::OnMDIActivate(bActivate, pActivateWnd, pDeactivateWnd);
}

LRESULT CChildFrame::OnFindReplace(WPARAM wParam, LPARAM lParam)
{
    return m_FindReplace.OnFindReplace(wParam, lParam);
}

// Find..., Find in All Tasks..., Replace..., Replace in All Tasks...
void CChildFrame::OnFindCommand(UINT nID)
{
    m_FindReplace.OnFindCommand(nID);
}

void CChildFrame::ToggleBar(COXSizeControlBar& bar)
{
    // The bar layout is saved with the show.
    SetModified(TRUE);
    // Visibility is read and inverted in one step, so the bar's own state is the only record; the
    // OnUpdateView handlers read the same state for the menu check marks.
    bar.ShowBar(!bar.IsBarVisible());
}

void CChildFrame::OnViewAvailableCommands()
{
    ToggleBar(m_wndAvailableCommandsBar);
}

void CChildFrame::OnViewLog()
{
    ToggleBar(m_wndLogBar);
}

void CChildFrame::OnViewOutput()
{
    ToggleBar(m_wndOutputBar);
}

void CChildFrame::OnNextPane()
{
    ActivateShownPane(1);
}

void CChildFrame::OnPrevPane()
{
    ActivateShownPane(-1);
}

// The neighbour of the pane that holds the focus (or of the active view)
// among the panes shown, wrapping round; from a window that is not among
// them the step starts at the task tree.
void CChildFrame::ActivateShownPane(int nStep)
{
    const std::vector<CWnd*> panes = GetShownPanes();
    if (panes.empty())
        return;
    const auto count = static_cast<int>(panes.size());
    const auto found = std::find(panes.begin(), panes.end(), FocusedPane(panes));
    // An unknown start is set so that the step wraps correctly. With 3 panes, a step forward
    // starts at 2 and gives (2 + 1 + 3) % 3 = 0, the first pane; a step back starts at 0 and gives
    // (0 - 1 + 3) % 3 = 2, the last. Adding count keeps the remainder from going negative.
    const int current = found != panes.end() ? static_cast<int>(found - panes.begin())
                                             : (nStep > 0 ? count - 1 : 0);
    CWnd* pNext = panes[static_cast<std::size_t>((current + nStep + count) % count)];
    // The lists of the bars are not views: they receive the focus only, and the active view,
    // through which GetShow finds the document, stays as it was.
    if (auto* pView = dynamic_cast<CView*>(pNext))
        SetActiveView(pView);
    pNext->SetFocus();
}

// The pane that is or holds the focus window; else the active view.
CWnd* CChildFrame::FocusedPane(const std::vector<CWnd*>& panes)
{
    HWND focus = ::GetFocus();
    // IsChild covers descendants at any depth, so an editor open inside a list counts as that
    // list. The fallback view need not be among the panes; the caller's search then finds nothing.
    for (CWnd* pPane : panes)
        if (focus != nullptr && (focus == pPane->m_hWnd || ::IsChild(pPane->m_hWnd, focus)))
            return pPane;
    return GetActiveView();
}

// The task tree, the command lists shown and, while its page is up, the
// timeline, then the lists of the Output and Log bars while they are shown:
// the Available Commands view below the tree is never shown and never takes
// the focus.
std::vector<CWnd*> CChildFrame::GetShownPanes()
{
    std::vector<CWnd*> panes;
    // IsWindowVisible also requires every parent to be visible, which is what drops the views of a
    // tab page in the background and the list of a hidden bar.
    const auto add = [&](CWnd* pWnd) {
        if (pWnd != nullptr && pWnd->GetSafeHwnd() != nullptr && pWnd->IsWindowVisible())
            panes.push_back(pWnd);
    };
    const auto addView = [&](CWnd* pWnd) { add(dynamic_cast<CView*>(pWnd)); };
    addView(m_wndTaskSplitter.GetPane(0, 0));
    for (int pane = 0; pane < kCommandPaneCount; ++pane)
        addView(m_wndCommandSplitter.GetPane(pane, 0));
    // Starts at 1 because page 0 is the command splitter, whose views the loop above has already
    // offered.
    for (int page = 1; page < m_wndTabContainer.GetPageCount(); ++page)
        addView(m_wndTabContainer.GetPage(page));
    add(&m_wndOutputBar.m_List);
    add(&m_wndLogBar.m_ListBox);
    return panes;
}

// Ctrl+PgDn and Ctrl+PgUp switch the show's view pages from anywhere in the
// show, as in any tabbed window. Shift+F10 opens the context menu of the
// window with the focus as the Menu key does: the system's default handling
// of it does not reach the show's windows.
BOOL CChildFrame::PreTranslateMessage(MSG* pMsg)
{
    // Messages for the frame itself, for windows outside it and for no window at all take the
    // normal route; only keys aimed at a descendant are examined below.
    if (pMsg->hwnd == nullptr || !::IsChild(m_hWnd, pMsg->hwnd))
        return CChildFrameBase::PreTranslateMessage(pMsg);
    if (m_wndTabContainer.GetSafeHwnd() != nullptr && m_wndTabContainer.StepPageByKey(*pMsg))
        return TRUE;
    if (IsContextMenuKey(*pMsg)) {
        ::SendMessageA(pMsg->hwnd, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(pMsg->hwnd),
                       MAKELPARAM(-1, -1));
        return TRUE;
    }
    return CChildFrameBase::PreTranslateMessage(pMsg);
}

BOOL CChildFrame::IsContextMenuKey(const MSG& msg)
{
    // Windows normally reports F10 as WM_SYSKEYDOWN, so testing WM_KEYDOWN alone would miss it.
    // The high bit of GetKeyState means the key is down; Ctrl or Alt held as well rules the
    // combination out.
    const bool down = msg.message == WM_KEYDOWN || msg.message == WM_SYSKEYDOWN;
    return down && msg.wParam == VK_F10 && (::GetKeyState(VK_SHIFT) & 0x8000) != 0 &&
           (::GetKeyState(VK_CONTROL) & 0x8000) == 0 && (::GetKeyState(VK_MENU) & 0x8000) == 0;
}

void CChildFrame::OnUpdateViewAvailableCommands(CCmdUI* pCmdUI)
{
    pCmdUI->SetCheck(m_wndAvailableCommandsBar.IsBarVisible());
}

void CChildFrame::OnUpdateViewLog(CCmdUI* pCmdUI)
{
    pCmdUI->SetCheck(m_wndLogBar.IsBarVisible());
}

void CChildFrame::OnUpdateViewOutput(CCmdUI* pCmdUI)
{
    pCmdUI->SetCheck(m_wndOutputBar.IsBarVisible());
}

void CChildFrame::OnUpdateConnectionPane(CCmdUI* pCmdUI)
{
    CQuivaneDoc* pShow = GetShow();
    // Without a show the pane keeps the text it had. The same holds for the address pane below.
    if (pShow != nullptr)
        pCmdUI->SetText(pShow->Connected ? kConnectedText : kDisconnectedText);
}

void CChildFrame::OnUpdateAddressPane(CCmdUI* pCmdUI)
{
    CQuivaneDoc* pShow = GetShow();
    if (pShow != nullptr)
        pCmdUI->SetText(pShow->ShownServerAddress());
}
