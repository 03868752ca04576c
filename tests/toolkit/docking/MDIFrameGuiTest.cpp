// The docking MDI frame: a child frame docked into a view bar and back, a
// docked child closed, and a sizable bar floated as an MDI window and back.
#include "framework/bars/SplitterWnd.h"
#include "framework/docview/DocManager.h"
#include "framework/docview/MultiDocTemplate.h"
#include "tests/toolkit/docking/MDITestSupport.h"
#include "toolkit/docking/OXMDIFloatWnd.h"
#include "toolkit/docking/OXSizableMiniDockFrameWnd.h"
#include "toolkit/docking/OXSizeViewBar.h"

#include <cstring>
#include <fstream>
#include <iterator>
#include <string>

namespace {

class MDIFrameTest : public MDITest
{
protected:
    void SetUp() override
    {
        CreateFrame(new COXMDIFrameWndSizeDock);
        AddFrameDockBars();
    }
    COXMDIFrameWndSizeDock* Frame() const { return static_cast<COXMDIFrameWndSizeDock*>(m_pFrame); }
    static bool IsDockItemChecked(CWnd* pChild)
    {
        HMENU hMenu = ::GetSystemMenu(pChild->m_hWnd, FALSE);
        return (::GetMenuState(hMenu, g_nDockMdiChildMsg, MF_BYCOMMAND) & MF_CHECKED) != 0;
    }
    // A docked child whose view bar floats in its own frame.
    COXSizableMiniDockFrameWnd* FloatDockedChild(COXMDIChildWndSizeDock* pChild)
    {
        if (pChild == nullptr || !pChild->SetDocked(TRUE))
            return nullptr;
        COXSizeViewBar& bar = pChild->m_viewBar;
        CRect client;
        m_pFrame->GetWindowRect(&client);
        m_pFrame->FloatControlBar(&bar, client.TopLeft() + CPoint(200, 200), CBRS_ALIGN_TOP);
        PumpPending();
        auto* pMiniFrame = dynamic_cast<COXSizableMiniDockFrameWnd*>(bar.GetParentFrame());
        return pMiniFrame != nullptr && pMiniFrame->IsWindowVisible() ? pMiniFrame : nullptr;
    }
    // A point of the window's caption in its client coordinates (above the
    // client area), or 0,0 when it has none.
    static CPoint CaptionPoint(CWnd* pWnd)
    {
        CRect window;
        CRect client;
        pWnd->GetWindowRect(&window);
        pWnd->GetClientRect(&client);
        pWnd->ClientToScreen(&client);
        const int x = client.CenterPoint().x;
        for (int y = window.top; y < client.top; ++y) {
            const LRESULT hit = pWnd->SendMessage(WM_NCHITTEST, 0, MAKELPARAM(x, y));
            if (hit == HTCAPTION)
                return CPoint(x - client.left, y - client.top);
        }
        return CPoint(0, 0);
    }
    static CSize ClientSize(CWnd* pWnd)
    {
        CRect rect;
        pWnd->GetClientRect(&rect);
        return rect.Size();
    }
};

TEST_F(MDIFrameTest, DockWindowMovesTheChildIntoAViewBarAndBack)
{
    auto* pDocument = new CMDITestDocument;
    pDocument->SetTitle("Show");
    COXMDIChildWndSizeDock* pChild = NewChild("Show", pDocument);
    COXMDIChildWndSizeDock* pOther = NewChild("Other");
    ASSERT_NE(pChild, nullptr);
    CView* pView = pChild->GetActiveView();
    ASSERT_NE(pView, nullptr);

    pChild->PostMessage(WM_SYSCOMMAND, g_nDockMdiChildMsg);
    ASSERT_TRUE(WaitFor([&] { return pChild->IsDocked() != FALSE; }));
    COXSizeViewBar& bar = pChild->m_viewBar;
    ASSERT_NE(bar.m_hWnd, nullptr);
    EXPECT_TRUE(bar.IsWindowVisible());
    EXPECT_FALSE(pChild->IsWindowVisible());
    EXPECT_EQ(pView->GetParent(), &bar.m_wndWrapper);
    EXPECT_TRUE(IsDockItemChecked(pChild));
    CString barTitle;
    bar.GetWindowText(barTitle);
    EXPECT_STREQ(barTitle, "Show");
    // The docked child is the active one, and the view fills the bar.
    EXPECT_EQ(Frame()->GetActiveChild(), pChild);
    EXPECT_EQ(pChild->GetActiveMDIChild(), pChild);
    EXPECT_EQ(Frame()->GetActiveView(), pView);
    CRect viewRect;
    pView->GetWindowRect(&viewRect);
    EXPECT_EQ(viewRect.Size(), ClientSize(&bar));
    // Its new title reaches the bar.
    pChild->SetWindowText("Renamed");
    bar.GetWindowText(barTitle);
    EXPECT_STREQ(barTitle, "Renamed");

    pChild->PostMessage(WM_SYSCOMMAND, g_nDockMdiChildMsg);
    ASSERT_TRUE(WaitFor([&] { return !pChild->IsDocked(); }));
    EXPECT_EQ(pView->GetParent(), pChild);
    EXPECT_TRUE(pChild->IsWindowVisible());
    EXPECT_FALSE(bar.IsWindowVisible());
    EXPECT_FALSE(IsDockItemChecked(pChild));
    EXPECT_EQ(Frame()->MDIGetActive(), pChild);
    EXPECT_TRUE(::IsWindow(pOther->m_hWnd));
}

TEST_F(MDIFrameTest, ClosingADockedChildTakesItsViewBar)
{
    COXMDIChildWndSizeDock* pChild = NewChild("Docked", new CMDITestDocument);
    ASSERT_NE(pChild, nullptr);
    ASSERT_TRUE(pChild->SetDocked(TRUE));
    const HWND hChild = pChild->m_hWnd;
    const HWND hBar = pChild->m_viewBar.m_hWnd;
    ASSERT_NE(hBar, nullptr);

    ::PostMessageA(hChild, WM_CLOSE, 0, 0);
    EXPECT_TRUE(WaitFor([&] { return !::IsWindow(hChild) && !::IsWindow(hBar); }));
    EXPECT_EQ(Frame()->GetActiveChild(), nullptr);
    EXPECT_EQ(Frame()->GetActiveView(), nullptr);
}

constexpr char kOldContents[] = "old";
constexpr char kSavedContents[] = "saved";

// A modified document with a file of its own that writes kSavedContents when
// saved. It asks the program's own save question (a real message box) and
// counts the questions; only the first is shown, a second one is the fault.
class CAskingDocument : public CMDITestDocument
{
public:
    explicit CAskingDocument(int* pnAsked) : m_pnAsked(pnAsked) {}
    BOOL SaveModified() override
    {
        return ++*m_pnAsked == 1 ? CMDITestDocument::SaveModified() : TRUE;
    }
    void Serialize(CArchive& ar) override
    {
        if (ar.IsStoring())
            ar.Write(kSavedContents, static_cast<UINT>(std::strlen(kSavedContents)));
    }

private:
    int* m_pnAsked;
};

std::string FileContents(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

// How the user closes the docked child: the close button of the floating
// frame that holds its view bar, or a close of the view bar's wrapper.
enum class ClosePath
{
    FloatingFrame,
    ViewBar
};

struct DockedCloseCase
{
    const char* name;
    ClosePath path;
    int nAnswer; // the button pressed in the save question
    bool bChildCloses;
    const char* pszFileAfter;
};

class MDIDockedChildCloseTest : public MDIFrameTest,
                                public ::testing::WithParamInterface<DockedCloseCase>
{
protected:
    void SetUp() override
    {
        MDIFrameTest::SetUp();
        char folder[MAX_PATH] = {};
        char file[MAX_PATH] = {};
        ::GetTempPathA(MAX_PATH, folder);
        ASSERT_NE(::GetTempFileNameA(folder, "qdc", 0, file), 0u);
        m_path = file;
        std::ofstream(m_path, std::ios::binary) << kOldContents;
    }
    void TearDown() override
    {
        MDIFrameTest::TearDown();
        ::DeleteFileA(m_path.c_str());
    }
    std::string m_path;
};

TEST_P(MDIDockedChildCloseTest, TheDocumentAsksOnceAndDoesWhatTheAnswerSays)
{
    const DockedCloseCase& c = GetParam();
    const int nLiveBefore = CMDITestDocument::s_nLive;
    int nAsked = 0;
    auto* pDocument = new CAskingDocument(&nAsked);
    pDocument->SetPathName(m_path.c_str(), FALSE);
    COXMDIChildWndSizeDock* pChild = NewChild("Show", pDocument);
    ASSERT_NE(pChild, nullptr);
    pDocument->SetModifiedFlag(TRUE);
    COXSizeViewBar& bar = pChild->m_viewBar;
    HWND hMiniFrame = nullptr;
    if (c.path == ClosePath::FloatingFrame) {
        COXSizableMiniDockFrameWnd* pMiniFrame = FloatDockedChild(pChild);
        ASSERT_NE(pMiniFrame, nullptr);
        hMiniFrame = pMiniFrame->m_hWnd;
    } else {
        ASSERT_TRUE(pChild->SetDocked(TRUE));
    }
    const HWND hChild = pChild->m_hWnd;

    quivane::test::DialogAnswerer answerer(c.nAnswer);
    if (c.path == ClosePath::FloatingFrame)
        ::PostMessageA(hMiniFrame, WM_SYSCOMMAND, SC_CLOSE, 0); // its close button
    else
        bar.m_wndWrapper.PostMessage(WM_CLOSE);
    ASSERT_TRUE(answerer.WaitSeen()) << "closed without asking to save";
    EXPECT_NE(answerer.Text().find("Save changes to"), std::string::npos) << answerer.Text();
    if (c.bChildCloses) {
        ASSERT_TRUE(WaitFor([&] { return !::IsWindow(hChild); }));
        EXPECT_EQ(CMDITestDocument::s_nLive, nLiveBefore);
        EXPECT_FALSE(::IsWindow(hMiniFrame));
        EXPECT_EQ(Frame()->GetActiveChild(), nullptr);
        EXPECT_TRUE(::IsWindow(m_pFrame->m_hWnd)) << "the main frame went with the document";
    } else {
        quivane::test::PumpUntilQuiet();
        ASSERT_TRUE(::IsWindow(hChild));
        // Where it was: docked in its bar, floating or not as before.
        EXPECT_TRUE(pChild->IsDocked());
        EXPECT_EQ(pChild->GetActiveView()->GetParent(), &bar.m_wndWrapper);
        EXPECT_TRUE(bar.IsWindowVisible());
        EXPECT_EQ(bar.IsFloating() != FALSE, c.path == ClosePath::FloatingFrame);
        EXPECT_TRUE(pDocument->IsModified());
    }
    EXPECT_EQ(nAsked, 1);
    EXPECT_EQ(FileContents(m_path), c.pszFileAfter);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MDIDockedChildCloseTest,
    ::testing::Values(
        DockedCloseCase{"FloatingFrameCancel", ClosePath::FloatingFrame, IDCANCEL, false,
                        kOldContents},
        DockedCloseCase{"FloatingFrameNo", ClosePath::FloatingFrame, IDNO, true, kOldContents},
        DockedCloseCase{"FloatingFrameYes", ClosePath::FloatingFrame, IDYES, true, kSavedContents},
        DockedCloseCase{"ViewBarCancel", ClosePath::ViewBar, IDCANCEL, false, kOldContents},
        DockedCloseCase{"ViewBarNo", ClosePath::ViewBar, IDNO, true, kOldContents},
        DockedCloseCase{"ViewBarYes", ClosePath::ViewBar, IDYES, true, kSavedContents}),
    [](const ::testing::TestParamInfo<DockedCloseCase>& info) { return info.param.name; });

// Where a docked child's view bar sits: in the main frame's dock bar, or
// floating in a frame of its own.
struct ViewBarPlaceCase
{
    const char* name;
    bool bFloating;
};

class MDIDockedChildPlaceTest : public MDIFrameTest,
                                public ::testing::WithParamInterface<ViewBarPlaceCase>
{
protected:
    bool Dock(COXMDIChildWndSizeDock* pChild)
    {
        return GetParam().bFloating ? FloatDockedChild(pChild) != nullptr
                                    : pChild != nullptr && pChild->SetDocked(TRUE);
    }
    static CString TextOf(CWnd* pWnd)
    {
        CString text;
        pWnd->GetWindowText(text);
        return text;
    }
};

// A docked child's view sits in its view bar, yet the child is the window
// that shows it: the child and its bar carry its number, not the frame
// around the bar.
TEST_P(MDIDockedChildPlaceTest, TheDockedChildIsNumberedAmongItsDocumentsWindows)
{
    auto* pDocument = new CMDITestDocument;
    pDocument->SetTitle("Show");
    COXMDIChildWndSizeDock* pFirst = NewChild("Show", pDocument, FWS_ADDTOTITLE);
    ASSERT_TRUE(Dock(pFirst));
    COXSizeViewBar& bar = pFirst->m_viewBar;

    // A second window on the document, as New Window opens it.
    COXMDIChildWndSizeDock* pSecond = NewChild("Show", pDocument, FWS_ADDTOTITLE);
    ASSERT_NE(pSecond, nullptr);
    EXPECT_STREQ(TextOf(pFirst), "Show:1");
    EXPECT_STREQ(TextOf(&bar), "Show:1");
    EXPECT_STREQ(TextOf(pSecond), "Show:2");
    EXPECT_STREQ(TextOf(m_pFrame), "Workspace - Show") << "the main frame took a number";

    // With the second window gone the docked child is alone again.
    const HWND hSecond = pSecond->m_hWnd;
    ::PostMessageA(hSecond, WM_CLOSE, 0, 0);
    ASSERT_TRUE(WaitFor([&] { return !::IsWindow(hSecond); }));
    EXPECT_STREQ(TextOf(pFirst), "Show");
    EXPECT_STREQ(TextOf(&bar), "Show");
}

// Opening a document that is already open brings forward the window that
// shows it: the docked child becomes the active one, and stays in its bar.
TEST_P(MDIDockedChildPlaceTest, OpeningItsDocumentAgainActivatesTheDockedChild)
{
    CDocManager manager;
    auto* pTemplate =
        new CMultiDocTemplate(0, RUNTIME_CLASS(CDocument), RUNTIME_CLASS(COXMDIChildWndSizeDock),
                              RUNTIME_CLASS(CMDITestView));
    manager.AddDocTemplate(pTemplate);
    char folder[MAX_PATH] = {};
    ::GetTempPathA(MAX_PATH, folder);
    const std::string path = std::string(folder) + "docked-show.qsh";
    auto* pDocument = new CMDITestDocument;
    pDocument->SetPathName(path.c_str(), FALSE);
    pTemplate->AddDocument(pDocument);
    COXMDIChildWndSizeDock* pDocked = NewChild("Docked", pDocument);
    ASSERT_TRUE(Dock(pDocked));
    COXMDIChildWndSizeDock* pOther = NewChild("Other", new CMDITestDocument);
    ASSERT_NE(pOther, nullptr);
    ASSERT_EQ(Frame()->GetActiveChild(), pOther);

    EXPECT_EQ(manager.OpenDocumentFile(path.c_str()), pDocument);
    PumpPending();
    EXPECT_EQ(Frame()->GetActiveChild(), pDocked);
    EXPECT_EQ(Frame()->GetActiveView(), pDocked->GetActiveView());
    EXPECT_TRUE(pDocked->IsDocked());
    EXPECT_FALSE(pDocked->IsWindowVisible()) << "the docked child's own frame came out";
    EXPECT_TRUE(pDocked->m_viewBar.IsWindowVisible());
}

// A child frame split into two views side by side, as an application builds
// it in OnCreateClient.
class CSplitChildFrame : public COXMDIChildWndSizeDock
{
public:
    BOOL OnCreateClient(LPCREATESTRUCT, CCreateContext* pContext) override
    {
        return m_wndSplitter.CreateStatic(this, 1, 2) &&
               m_wndSplitter.CreateView(0, 0, RUNTIME_CLASS(CMDITestView), CSize(200, 100),
                                        pContext) &&
               m_wndSplitter.CreateView(0, 1, RUNTIME_CLASS(CMDITestView), CSize(200, 100),
                                        pContext);
    }
    CView* Pane(int col) const { return static_cast<CView*>(m_wndSplitter.GetPane(0, col)); }

private:
    CSplitterWnd m_wndSplitter;
};

// A press in a docked child's other view makes it the child's active view,
// which commands reach, and the frame around the bar follows; a view that
// goes is let go of by both.
TEST_P(MDIDockedChildPlaceTest, APressMakesAViewOfADockedChildItsActiveView)
{
    auto* pDocument = new CMDITestDocument;
    pDocument->m_bAutoDelete = FALSE;
    auto* pChild = new CSplitChildFrame; // deletes itself with its window
    CCreateContext context;
    context.m_pCurrentDoc = pDocument;
    context.m_pNewViewClass = RUNTIME_CLASS(CMDITestView);
    ASSERT_TRUE(pChild->Create(nullptr, "Split", WS_CHILD | WS_VISIBLE | WS_OVERLAPPEDWINDOW,
                               CFrameWnd::rectDefault, m_pFrame, &context));
    pChild->EnableSizeDocking(CBRS_ALIGN_ANY);
    pChild->SetActiveView(pChild->Pane(0), FALSE);
    pChild->InitialUpdateFrame(pDocument, TRUE);
    ASSERT_TRUE(Dock(pChild));
    CView* pLeft = pChild->Pane(0);
    CView* pRight = pChild->Pane(1);
    ASSERT_NE(pRight, nullptr);
    ASSERT_EQ(pChild->GetActiveView(), pLeft);
    // The floating frame, or the main frame when the bar is docked there.
    CFrameWnd* pAround = pChild->m_viewBar.GetParentFrame();

    quivane::test::ClickAt(pRight->m_hWnd, CPoint(10, 10));
    EXPECT_TRUE(WaitFor([&] { return pChild->GetActiveView() == pRight; }));
    EXPECT_EQ(Frame()->GetActiveChild(), pChild);
    EXPECT_EQ(Frame()->GetActiveView(), pRight) << "the frame kept the other view";

    pRight->DestroyWindow();
    EXPECT_EQ(pChild->GetActiveView(), nullptr) << "the child kept a destroyed view";
    EXPECT_EQ(Frame()->GetActiveView(), nullptr);
    EXPECT_EQ(pAround->GetActiveView(), nullptr);
    pChild->DestroyWindow();
    delete pDocument;
}

INSTANTIATE_TEST_SUITE_P(Cases, MDIDockedChildPlaceTest,
                         ::testing::Values(ViewBarPlaceCase{"DockedInTheFrame", false},
                                           ViewBarPlaceCase{"Floating", true}),
                         [](const ::testing::TestParamInfo<ViewBarPlaceCase>& info) {
                             return info.param.name;
                         });

TEST_F(MDIFrameTest, FloatingFrameOfADockedChildOffersDockWindowChecked)
{
    COXMDIChildWndSizeDock* pChild = NewChild("Floating", new CMDITestDocument);
    COXMDIChildWndSizeDock* pOther = NewChild("Other", new CMDITestDocument);
    COXSizableMiniDockFrameWnd* pMiniFrame = FloatDockedChild(pChild);
    ASSERT_NE(pMiniFrame, nullptr);
    ASSERT_NE(pOther, nullptr);

    // A press on the floating frame's own caption, outside the wrapper,
    // makes the docked child the active child again; so does a press in its
    // view, through the wrapper.
    Frame()->ActivateChild(pOther);
    m_pFrame->SetForegroundWindow();
    PumpPending();
    ASSERT_EQ(Frame()->GetActiveChild(), pOther);
    const CPoint ptCaption = CaptionPoint(pMiniFrame);
    ASSERT_NE(ptCaption, CPoint(0, 0)) << "the floating frame has no caption";
    quivane::test::ClickAt(pMiniFrame->m_hWnd, ptCaption);
    EXPECT_TRUE(WaitFor([&] { return Frame()->GetActiveChild() == pChild; }));
    Frame()->ActivateChild(pOther);
    ASSERT_EQ(Frame()->GetActiveChild(), pOther);
    quivane::test::ClickAt(pChild->GetActiveView()->m_hWnd, CPoint(20, 20));
    EXPECT_TRUE(WaitFor([&] { return Frame()->GetActiveChild() == pChild; }));

    // The system menu as it opens, on the caption's right button.
    HMENU hSysMenu = ::GetSystemMenu(pMiniFrame->m_hWnd, FALSE);
    ASSERT_NE(hSysMenu, nullptr);
    pMiniFrame->SendMessage(WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(hSysMenu), 0);
    pMiniFrame->SendMessage(WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(hSysMenu), 0);
    const int nCount = ::GetMenuItemCount(hSysMenu);
    ASSERT_GE(nCount, 2);
    EXPECT_EQ(::GetMenuItemID(hSysMenu, nCount - 1), g_nDockMdiChildMsg);
    EXPECT_NE(::GetMenuState(hSysMenu, static_cast<UINT>(nCount - 2), MF_BYPOSITION) & MF_SEPARATOR,
              0u);
    EXPECT_NE(::GetMenuState(hSysMenu, g_nDockMdiChildMsg, MF_BYCOMMAND) & MF_CHECKED, 0u);
    EXPECT_NE(::GetMenuItemID(hSysMenu, nCount - 3), g_nDockMdiChildMsg) << "appended twice";

    // Choosing it gives the child back to the MDI client.
    pMiniFrame->PostMessage(WM_SYSCOMMAND, g_nDockMdiChildMsg);
    ASSERT_TRUE(WaitFor([&] { return !pChild->IsDocked(); }));
    EXPECT_TRUE(pChild->IsWindowVisible());
    EXPECT_EQ(pChild->GetActiveView()->GetParent(), pChild);
    EXPECT_EQ(Frame()->MDIGetActive(), pChild);
    EXPECT_FALSE(IsDockItemChecked(pChild));
}

TEST_F(MDIFrameTest, BarFloatedAsMDIWindowAndBackKeepsItsSizeAndContents)
{
    COXSizeControlBar* pBar =
        AddBar(m_pFrame, "Log", OX_SIZEBAR_CONTEXTMENU | OX_SIZEBAR_FLOATASMDI);
    CWnd edit;
    ASSERT_TRUE(edit.CreateEx(0, "EDIT", "kept text", WS_CHILD | WS_VISIBLE, 0, 0, 50, 20,
                              pBar->m_hWnd, nullptr));
    pBar->m_FloatSize = CSize(304, 204);
    CPoint ptFloat;
    {
        CRect client;
        ::GetClientRect(m_pFrame->m_hWndMDIClient, &client);
        ::MapWindowPoints(m_pFrame->m_hWndMDIClient, nullptr, reinterpret_cast<POINT*>(&client), 2);
        ptFloat = client.TopLeft() + CPoint(40, 30);
    }
    pBar->m_pDockContext->m_ptMRUFloatPos = ptFloat;

    // The context menu's command, as the bar receives it.
    pBar->PostMessage(WM_COMMAND, ID_OXSIZEBAR_FLOATASMDI);
    ASSERT_TRUE(WaitFor([&] { return dynamic_cast<COXMDIFloatWnd*>(pBar->GetParentFrame()); }));
    auto* pFloat = static_cast<COXMDIFloatWnd*>(pBar->GetParentFrame());
    EXPECT_EQ(::GetParent(pFloat->m_hWnd), m_pFrame->m_hWndMDIClient);
    EXPECT_TRUE(pFloat->IsWindowVisible());
    EXPECT_EQ(pBar->m_FloatSize, CSize(304, 204));
    // The client is the float size less the bar's borders: a bar docked at
    // the bottom has only its top one, 2 pixels.
    EXPECT_EQ(ClientSize(pFloat), CSize(304, 202));
    CString title;
    pFloat->GetWindowText(title);
    EXPECT_STREQ(title, "Log");

    // The user makes the float window larger: the bar keeps that size.
    CRect window;
    pFloat->GetWindowRect(&window);
    pFloat->SetWindowPos(nullptr, 0, 0, window.Width() + 100, window.Height() + 50,
                         SWP_NOMOVE | SWP_NOZORDER);
    EXPECT_EQ(pBar->m_FloatSize, CSize(404, 254));
    const HWND hFloat = pFloat->m_hWnd;

    pBar->PostMessage(WM_COMMAND, ID_OXSIZEBAR_FLOATASMDI);
    ASSERT_TRUE(WaitFor([&] {
        return dynamic_cast<COXSizableMiniDockFrameWnd*>(pBar->GetParentFrame()) != nullptr &&
               !::IsWindow(hFloat);
    }));
    auto* pMiniFrame = static_cast<COXSizableMiniDockFrameWnd*>(pBar->GetParentFrame());
    EXPECT_EQ(pBar->m_FloatSize, CSize(404, 254));
    EXPECT_EQ(ClientSize(pMiniFrame), CSize(404, 252));
    CString text;
    edit.GetWindowText(text);
    EXPECT_STREQ(text, "kept text");
    EXPECT_TRUE(::IsChild(pBar->m_hWnd, edit.m_hWnd));
    edit.DestroyWindow();
}

} // namespace
