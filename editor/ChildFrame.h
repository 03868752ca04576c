// CChildFrame: the MDI child frame of one open show. It lays out the task
// tree and the command pages with splitters and caption strips, owns the
// show's Output, Log and Available Commands bars and its two-pane status bar,
// and holds the command names and descriptions the Available Commands list
// shows. The document reaches its layout through it when a show is saved or
// reopened.
#pragma once

#include "editor/AvailableCommandsBar.h"
#include "editor/CaptionSplitterWnd.h"
#include "editor/ChildFrameViews.h"
#include "editor/CommandTabContainer.h"
#include "editor/FindReplaceHandler.h"
#include "editor/OutputBar.h"
#include "editor/RemoteLogBar.h"
#include "editor/ShowFrameLink.h"
#include "editor/TaskTreeHost.h"
#include "editor/ViewHeader.h"
#include "editor/res/Resource.h"
#include "framework/Framework.h"
#include "language/Vocabulary.h"
#include "toolkit/docking/OXMDIChildWndSizeDock.h"
#include "toolkit/toolbars/OXStatusBar.h"

#include <initializer_list>
#include <map>
#include <memory>
#include <vector>

class COXSizeDockBar;
class CQuivaneDoc;
class CTask;
struct LayoutPart;

// The main frame's copy of the active show's modified flag, which enables
// File/Save; a show's frame keeps it current.
class SaveEnabledTarget
{
public:
    virtual ~SaveEnabledTarget() = default;
    virtual void SetSaveEnabled(BOOL bEnabled) = 0;
};

// The status panes of a show's frame.
inline constexpr UINT kConnectionStatusPaneID = ID_INDICATOR_CONNECTION;
inline constexpr UINT kServerAddressPaneID = ID_INDICATOR_SERVER_ADDRESS;
inline constexpr int kStatusPaneWidth = 200;
inline constexpr char kConnectedText[] = "Connected";
inline constexpr char kDisconnectedText[] = "Disconnected";
inline constexpr char kTasksHeaderLabel[] = "Tasks";
inline constexpr char kCommandsHeaderLabel[] = "Commands";
inline constexpr char kCommandViewPage[] = "Command View";
inline constexpr char kTimelineViewPage[] = "Timeline View";
// Four docked sizes per bar, in the order Log, Output, Available Commands.
inline constexpr int kDockSizesPerBar = 4;
inline constexpr int kLayoutSplitterSizes = 4;
// The caption row holds one line of text: a taller row stored with a show
// comes from a damaged or foreign file and is cut back to this.
inline constexpr int kHeaderRowMaximum = 40;
// The caption row's and the task column's size in a new frame.
inline constexpr int kHeaderRowHeight = 15;
inline constexpr int kTaskColumnWidth = 250;

// The frame's docking base: an MDI child whose bars dock into sizable dock bars.
using CChildFrameBase = COXMDIChildWndSizeDock;

// The number of the find/replace dialog's message, registered before the
// first frame is created.
extern UINT g_nFindReplaceMessage;

class CChildFrame : public CChildFrameBase,
                    public CommandLocationTarget,
                    public TaskTreeFrame,
                    public ShowFrameLink
{
    DECLARE_DYNCREATE(CChildFrame)
public:
    CChildFrame();
    ~CChildFrame() override;

    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    BOOL OnCreateClient(LPCREATESTRUCT lpcs, CCreateContext* pContext) override;
    // The first show to appear fills the main frame's show area; later ones
    // take the state of the show active before them.
    void ActivateFrame(int nCmdShow = -1) override;

    // The first command list: the one in row 0 of the command page.
    CCommandPaneView* GetCommandView();
    // The task tree in the top row of the task pane.
    CTaskPaneView* GetTaskView();
    // The frame's modified flag and the main frame's copy of it.
    void SetModified(BOOL bModified);
    BOOL GetModified() const { return m_nModified != 0; }
    // Hides the second command list, the first time only.
    void HideSecondCommandPane() override;
    // What the task tree asks of its frame.
    void SetCommandsHeaderText(const CString& text) override;
    void ActivateTasksHeader() override;
    // A command list took the focus.
    void ActivateCommandsHeader();
    void PasteCommands() override;
    // Makes the task current in command pane 0 (whatever pane is given) and
    // its command at position nRow (-1: the task itself) the selected cell,
    // then focuses the first command list. FALSE, with nothing changed,
    // without a show, for a task no longer in the show or a position outside it.
    BOOL GoToCommand(int nPane, CTask* pTask, int nRow, int nColumn, const CString& strText);
    // The same for the show's task with the serial, as an Output line names it.
    BOOL GoToCommand(int nPane, std::uint64_t nTaskSerial, int nRow, int nColumn,
                     const CString& strText) override;
    void FillAvailableCommands();

    // What the document's host asks of a show's frame: its bars, the end of
    // a cell edit, and the layout the show file keeps (four docked sizes per
    // bar in the order Log, Output, Available Commands; the dock state; the
    // outer splitter's row heights and column widths).
    CRemoteLogBar* GetShowLogBar() override { return &m_wndLogBar; }
    COutputBar* GetShowOutputBar() override { return &m_wndOutputBar; }
    BOOL EndShowCellEdit() override;
    BOOL EndEditsToLeave() override { return EndShowCellEdit(); }
    BOOL HoldsTypedEdit() override;
    void StoreShowExpandedStates() override;
    std::unique_ptr<CObject> GetShowDockState() override;
    const CRuntimeClass* GetShowDockStateClass() override;
    BOOL GetShowDockSizes(int* pSizes) override;
    BOOL GetShowSplitterSizes(int* pSizes) override;
    void ApplyShowDockLayout(const CObject& state, const int* pSizes) override;
    void ApplyShowSplitterSizes(const int* pSizes) override;
    // Lays out the bars and panes; a shown frame first fits them to its room.
    void RecalcLayout(BOOL bNotify = TRUE) override;

    // The show's frame, when it has one.
    static CChildFrame* FromDocument(const CQuivaneDoc& document);

    const CMap<CommandOpcode, CommandOpcode, CString, LPCTSTR>& GetCommandNames() const
    {
        return m_CommandNames;
    }

    CSplitterWnd m_wndSplitter;
    CViewHeader m_wndTasksHeader;
    CViewHeader m_wndCommandsHeader;
    CCaptionSplitterWnd m_wndTaskSplitter;
    CCaptionSplitterWnd m_wndCommandSplitter;
    COXStatusBar m_wndStatusBar;
    BOOL m_bSecondPaneHidden = FALSE;
    int m_nModified = 0;
    CCommandTabContainer m_wndTabContainer;
    // The find state and the find/replace dialog; the four find commands and
    // the dialog's message go to it.
    CFindReplaceHandler m_FindReplace;
    COutputBar m_wndOutputBar;
    CRemoteLogBar m_wndLogBar;
    CAvailableCommandsBar m_wndAvailableCommandsBar;

    BOOL PreTranslateMessage(MSG* pMsg) override;
    static BOOL IsContextMenuKey(const MSG& msg);

protected:
    int OnCreate(LPCREATESTRUCT lpcs);
    void OnDestroy();
    BOOL OnEraseBkgnd(CDC* pDC);
    void OnContextMenu(CWnd* pWnd, CPoint point);
    void OnMDIActivate(BOOL bActivate, CWnd* pActivateWnd, CWnd* pDeactivateWnd);
    LRESULT OnFindReplace(WPARAM wParam, LPARAM lParam);
    void OnFindCommand(UINT nID);
    void OnViewAvailableCommands();
    void OnViewLog();
    void OnViewOutput();
    // Next pane and Previous pane: the focus moves among the panes shown.
    void OnNextPane();
    void OnPrevPane();
    void ActivateShownPane(int nStep);
    std::vector<CWnd*> GetShownPanes();
    CWnd* FocusedPane(const std::vector<CWnd*>& panes);
    void OnUpdateViewAvailableCommands(CCmdUI* pCmdUI);
    void OnUpdateViewLog(CCmdUI* pCmdUI);
    void OnUpdateViewOutput(CCmdUI* pCmdUI);
    void OnUpdateConnectionPane(CCmdUI* pCmdUI);
    void OnUpdateAddressPane(CCmdUI* pCmdUI);

    BOOL CreateClientWindows(CCreateContext* pContext);
    BOOL CreateHeaders();
    BOOL CreateTaskPane(CCreateContext* pContext);
    BOOL CreateCommandPages(CCreateContext* pContext);
    BOOL CreateStatusBar();
    void DestroyClientWindows();
    BOOL CreateBars();
    void DockBars();
    void ApplyBarSettings();
    void ToggleBar(COXSizeControlBar& bar);
    void MirrorModified();
    CQuivaneDoc* GetShow();
    COXSizeControlBar* LayoutBar(int index) const;
    bool IsLaidOutForUser() const;
    CRect GetRoomForLayout() const;
    void FitDockedRows();
    void FitDockedAxis(std::initializer_list<UINT> sides, int nLength, LayoutPart panes);
    int WantedThickness(const COXSizeDockBar& dock, COXSizeControlBar* pBar);
    void SetFittedThickness(const COXSizeDockBar& dock, COXSizeControlBar* pBar, int nThickness);
    void FitPanes();

    // What a docked bar wants across its row, the side it wanted it on, and
    // the thickness the last fit gave it.
    struct BarFit
    {
        UINT nDockID = 0;
        int nWanted = 0;
        int nFitted = -1;
    };
    std::map<COXSizeControlBar*, BarFit> m_BarFits;
    // The panes' size and the two columns' widths as the show was saved (0:
    // nothing saved), and the task column the last fit gave (-1: none yet).
    CSize m_sizeWantedPanes{0, 0};
    int m_nWantedTaskWidth = kTaskColumnWidth;
    int m_nWantedCommandWidth = 0;
    int m_nFittedTaskWidth = -1;

    CMap<CommandOpcode, CommandOpcode, CString, LPCTSTR> m_CommandNames;
    CMap<CommandOpcode, CommandOpcode, CString, LPCTSTR> m_CommandDescriptions;

    DECLARE_MESSAGE_MAP()
};
