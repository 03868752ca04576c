// Documents, views and frames through the framework sample: two documents in
// their own child frames, command routing and command-UI updates, view
// updates with hints, the save question and the close path, drawing, a modal
// dialog, and a clean shut-down.
#include "framework/Framework.h"
#include "tests/support/frameworksample/RoutingLog.h"
#include "tests/support/frameworksample/SampleApp.h"
#include "tests/support/frameworksample/SampleDialog.h"
#include "tests/support/frameworksample/SampleDoc.h"
#include "tests/support/frameworksample/SampleIds.h"
#include "tests/support/frameworksample/SampleView.h"

#include <gtest/gtest.h>

#include <commctrl.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

// One application object serves every test here: SetUp opens its main window through InitInstance
// and TearDown closes it, so whatever a test changes in the object itself carries over unless
// SetUp resets it.
CSampleApp theApp;

using Strings = std::vector<std::string>;

// GetNextDoc moves pos on and sets it to null after the last document, which ends the loop.
int CountDocuments()
{
    int count = 0;
    for (POSITION pos = theApp.m_pTemplate->GetFirstDocPosition(); pos != nullptr;) {
        theApp.m_pTemplate->GetNextDoc(pos);
        ++count;
    }
    return count;
}

// Returns null for a document without views. The cast holds only while the sample's documents are
// shown in CSampleView.
CSampleView* FirstView(CDocument* pDoc)
{
    POSITION pos = pDoc->GetFirstViewPosition();
    return pos != nullptr ? static_cast<CSampleView*>(pDoc->GetNextView(pos)) : nullptr;
}

std::string WindowText(CWnd* pWnd)
{
    CString text;
    pWnd->GetWindowText(text);
    return text.GetString();
}

// GetTempPathA ends the folder with a backslash, so the name can follow directly.
std::string TempPath(const char* name)
{
    char folder[MAX_PATH] = {};
    ::GetTempPathA(MAX_PATH, folder);
    return std::string(folder) + name;
}

// Binary mode keeps the bytes as stored, which the comparison after a failed save relies on. A
// file that cannot be opened reads as empty.
std::string ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class DocViewGuiTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        theApp.SetAnswer(IDNO);
        ASSERT_TRUE(theApp.InitInstance());
        mainFrame = static_cast<CMDIFrameWnd*>(theApp.m_pMainWnd);
        // Every test numbers its untitled documents from 1.
        theApp.m_pTemplate->m_nUntitledCount = 0;
        // Drops messages left from start-up or an earlier test, so that a test sees only its own.
        theApp.TakeMessages();
    }

    void TearDown() override
    {
        // A test may have left another answer set: Cancel would keep the main window open, and Yes
        // would try to save.
        theApp.SetAnswer(IDNO);
        // The main window is already gone when the test closed it itself.
        if (theApp.m_pMainWnd != nullptr)
            theApp.m_pMainWnd->SendMessage(WM_CLOSE);
        PumpUntilIdle();
        EXPECT_EQ(theApp.m_pMainWnd, nullptr);
        EXPECT_EQ(CountDocuments(), 0);
    }

    // Goes through the same command as the menu and then takes the document of the active child
    // frame, which relies on a new document's frame becoming active. Returns null when no child
    // frame is active.
    CSampleDoc* NewDocument()
    {
        theApp.OnFileNew();
        PumpUntilIdle();
        CMDIChildWnd* pChild = mainFrame->MDIGetActive();
        return pChild != nullptr ? static_cast<CSampleDoc*>(pChild->GetActiveDocument()) : nullptr;
    }

    CMDIFrameWnd* mainFrame = nullptr;
};

TEST_F(DocViewGuiTest, TwoDocumentsOpenEachInItsOwnFrame)
{
    // Kept to check that the frame's own menu comes back once the last document has closed.
    HMENU hMainMenu = ::GetMenu(mainFrame->m_hWnd);
    CSampleDoc* first = NewDocument();
    CSampleDoc* second = NewDocument();
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    ASSERT_NE(first, second);
    EXPECT_EQ(CountDocuments(), 2);
    EXPECT_EQ(first->GetTitle(), "Sample1");
    EXPECT_EQ(second->GetTitle(), "Sample2");

    CFrameWnd* firstFrame = FirstView(first)->GetParentFrame();
    CFrameWnd* secondFrame = FirstView(second)->GetParentFrame();
    EXPECT_NE(firstFrame, secondFrame);
    EXPECT_EQ(mainFrame->MDIGetActive(), secondFrame);
    EXPECT_EQ(firstFrame->GetParentFrame(), mainFrame);
    EXPECT_EQ(WindowText(secondFrame), "Sample2");
    EXPECT_EQ(WindowText(mainFrame), "Sample Frame - Sample2");
    // While a document is active the frame shows the document's menu.
    EXPECT_EQ(::GetMenu(mainFrame->m_hWnd), theApp.m_pTemplate->m_hMenuShared);

    mainFrame->MDIActivate(firstFrame);
    PumpUntilIdle();
    EXPECT_EQ(WindowText(mainFrame), "Sample Frame - Sample1");

    first->OnFileClose();
    second->OnFileClose();
    PumpUntilIdle();
    EXPECT_EQ(CountDocuments(), 0);
    EXPECT_EQ(::GetMenu(mainFrame->m_hWnd), hMainMenu);
    EXPECT_EQ(WindowText(mainFrame), "Sample Frame");
}

// The order in which a command is offered around, in the names written to the routing log. Tests
// make one entry the taker and expect the list up to and including it: with "child frame", that is
// view, document, child frame.
const Strings kRoute = {"view", "document", "child frame", "main frame", "application"};

TEST_F(DocViewGuiTest, CommandsRouteFromTheViewToTheApplication)
{
    CSampleDoc* doc = NewDocument();
    ASSERT_NE(doc, nullptr);
    CFrameWnd* childFrame = FirstView(doc)->GetParentFrame();
    for (size_t taker = 0; taker < kRoute.size(); ++taker) {
        SCOPED_TRACE(kRoute[taker]);
        const Strings expected(kRoute.begin(), kRoute.begin() + static_cast<long>(taker) + 1);
        // The same route whether the command reaches the main frame (menu,
        // keys) or the child frame first.
        for (CWnd* receiver : {static_cast<CWnd*>(mainFrame), static_cast<CWnd*>(childFrame)}) {
            // The command gets a taker, but the update check gets none, so the check passes all
            // five objects before the command sets out. With "document" as taker the log holds 5 +
            // 2 = 7 entries, which are compared in two parts below.
            TheRoutingLog().Reset(kRoute[taker]);
            TheRoutingLog().updateTaker.clear();
            receiver->SendMessage(WM_COMMAND, ID_SAMPLE_ROUTE);
            // The update check before the command walks the whole route.
            const Strings& entries = TheRoutingLog().entries;
            // A shorter log must stop the test here, because the slices below would run past its
            // end.
            ASSERT_GE(entries.size(), kRoute.size());
            EXPECT_EQ(Strings(entries.begin(), entries.begin() + static_cast<long>(kRoute.size())),
                      kRoute);
            EXPECT_EQ(Strings(entries.begin() + static_cast<long>(kRoute.size()), entries.end()),
                      expected);
        }
    }
}

TEST_F(DocViewGuiTest, UpdateHandlersEnableMenuItemsAlongTheRoute)
{
    CSampleDoc* doc = NewDocument();
    ASSERT_NE(doc, nullptr);
    CMenu* bar = CMenu::FromHandle(::GetMenu(mainFrame->m_hWnd));
    CMenu* samplePopup = bar->GetSubMenu(1);
    ASSERT_NE(samplePopup, nullptr);
    for (size_t taker = 0; taker < kRoute.size(); ++taker) {
        // Disabling comes before enabling, so from the second pass on each one has to reverse the
        // state left by the last.
        for (BOOL enable : {FALSE, TRUE}) {
            SCOPED_TRACE(kRoute[taker] + (enable ? " enables" : " disables"));
            TheRoutingLog().Reset(kRoute[taker]);
            TheRoutingLog().enable = enable;
            // This is what Windows sends when a popup is about to open: the popup's handle, and
            // its position 1 in the low word. A zero high word says it is not the window menu.
            mainFrame->SendMessage(WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(samplePopup->m_hMenu),
                                   1);
            EXPECT_EQ(TheRoutingLog().entries,
                      Strings(kRoute.begin(), kRoute.begin() + static_cast<long>(taker) + 1));
            const UINT state = samplePopup->GetMenuState(ID_SAMPLE_ROUTE, MF_BYCOMMAND);
            EXPECT_EQ((state & MF_GRAYED) == 0, enable != FALSE);
        }
    }
    // An item that nothing handles is disabled.
    EXPECT_NE(samplePopup->GetMenuState(ID_SAMPLE_UNHANDLED, MF_BYCOMMAND) & MF_GRAYED, 0u);
}

TEST_F(DocViewGuiTest, AcceleratorsRouteButNeverRunADisabledCommand)
{
    CSampleDoc* doc = NewDocument();
    ASSERT_NE(doc, nullptr);
    // The key message is built by hand and passed straight to PreTranslateMessage, so the test
    // does not depend on keyboard focus.
    MSG key = {FirstView(doc)->m_hWnd, WM_KEYDOWN, VK_F7, 0x00410001, 0, {0, 0}};

    TheRoutingLog().Reset("document");
    EXPECT_TRUE(theApp.PreTranslateMessage(&key));
    // Only the last entry is checked, since the update check has already logged its own walk ahead
    // of the command.
    EXPECT_EQ(TheRoutingLog().entries.back(), "document");

    TheRoutingLog().Reset("document");
    TheRoutingLog().enable = FALSE;
    theApp.PreTranslateMessage(&key);
    // Only the update check ran: view, then the document that disabled it.
    EXPECT_EQ(TheRoutingLog().entries, (Strings{"view", "document"}));
}

TEST_F(DocViewGuiTest, UpdateAllViewsReachesEveryOtherViewWithItsHint)
{
    CSampleDoc* doc = NewDocument();
    ASSERT_NE(doc, nullptr);
    CSampleView* firstView = FirstView(doc);
    // The second frame shares the document with the first, so the document now has two views to
    // update.
    CFrameWnd* secondFrame = theApp.m_pTemplate->CreateNewFrame(doc, firstView->GetParentFrame());
    ASSERT_NE(secondFrame, nullptr);
    theApp.m_pTemplate->InitialUpdateFrame(secondFrame, doc);
    PumpUntilIdle();
    auto* secondView = static_cast<CSampleView*>(secondFrame->GetActiveView());
    ASSERT_NE(secondView, nullptr);
    ASSERT_NE(secondView, firstView);
    // Two frames on one document are numbered.
    EXPECT_EQ(WindowText(firstView->GetParentFrame()), "Sample1:1");
    EXPECT_EQ(WindowText(secondFrame), "Sample1:2");

    // Opening the frames may have recorded updates already; from here on the lists hold only what
    // the test causes.
    firstView->m_updates.clear();
    secondView->m_updates.clear();
    CPtrList hintObject;
    // The view passed first is the sender and is left out. The hint object is only passed along,
    // so comparing its address is enough.
    doc->UpdateAllViews(firstView, 3, &hintObject);
    EXPECT_TRUE(firstView->m_updates.empty());
    ASSERT_EQ(secondView->m_updates.size(), 1u);
    EXPECT_EQ(secondView->m_updates[0].first, 3);
    EXPECT_EQ(secondView->m_updates[0].second, &hintObject);

    doc->SetText("changed", 8);
    // SetText leaves nobody out: the first view gets its first update and the second view, which
    // had one, now has two.
    ASSERT_EQ(firstView->m_updates.size(), 1u);
    EXPECT_EQ(firstView->m_updates[0].first, 8);
    EXPECT_EQ(secondView->m_updates.size(), 2u);

    // Closing one frame leaves the document with the other.
    secondFrame->SendMessage(WM_CLOSE);
    PumpUntilIdle();
    EXPECT_EQ(CountDocuments(), 1);
    // With a single frame left, the number disappears from the title.
    EXPECT_EQ(WindowText(firstView->GetParentFrame()), "Sample1");
}

TEST_F(DocViewGuiTest, SaveQuestionDecidesTheClose)
{
    CSampleDoc* doc = NewDocument();
    ASSERT_NE(doc, nullptr);
    // Changing the text marks the document as modified, which is what brings up the question on
    // closing.
    doc->SetText("unsaved");
    CFrameWnd* frame = FirstView(doc)->GetParentFrame();

    // Cancel must leave frame, document and changes in place, so the same frame can be closed
    // again below.
    theApp.SetAnswer(IDCANCEL);
    frame->SendMessage(WM_CLOSE);
    PumpUntilIdle();
    EXPECT_EQ(theApp.TakeMessages(), Strings{"Save changes to Sample1?"});
    EXPECT_EQ(CountDocuments(), 1);
    EXPECT_TRUE(doc->IsModified());

    theApp.SetAnswer(IDNO);
    frame->SendMessage(WM_CLOSE);
    PumpUntilIdle();
    EXPECT_EQ(theApp.TakeMessages(), Strings{"Save changes to Sample1?"});
    EXPECT_EQ(CountDocuments(), 0);
}

TEST_F(DocViewGuiTest, SavingReplacesTheFileOnlyWhenTheWriteSucceeds)
{
    const std::string path = TempPath("quivane-sample.smp");
    // A file left from an earlier run could make the first save look successful.
    std::remove(path.c_str());
    CSampleDoc* doc = NewDocument();
    ASSERT_NE(doc, nullptr);
    doc->SetText("first version");
    ASSERT_TRUE(doc->DoSave(path.c_str()));
    EXPECT_FALSE(doc->IsModified());
    EXPECT_EQ(doc->GetTitle(), "quivane-sample.smp");
    // The whole content is kept, not just the text, so that the failed save below can be shown to
    // have changed no byte.
    const std::string saved = ReadFile(path);
    EXPECT_NE(saved.find("first version"), std::string::npos);

    // A write that fails half-way leaves the old file and the changes.
    doc->SetText("second version");
    doc->m_bFailWhileStoring = TRUE;
    EXPECT_FALSE(doc->DoSave(path.c_str()));
    // The failure is reported to the user exactly once.
    EXPECT_EQ(theApp.TakeMessages().size(), 1u);
    EXPECT_EQ(ReadFile(path), saved);
    EXPECT_TRUE(doc->IsModified());

    // Yes to the question saves, and the close goes on.
    doc->m_bFailWhileStoring = FALSE;
    theApp.SetAnswer(IDYES);
    FirstView(doc)->GetParentFrame()->SendMessage(WM_CLOSE);
    PumpUntilIdle();
    EXPECT_EQ(CountDocuments(), 0);
    EXPECT_NE(ReadFile(path).find("second version"), std::string::npos);

    // Opening the file reads it back, once: a second open finds it open.
    CDocument* opened = theApp.OpenDocumentFile(path.c_str());
    ASSERT_NE(opened, nullptr);
    EXPECT_EQ(static_cast<CSampleDoc*>(opened)->GetText(), "second version");
    // The same pointer and a count of 1 show that no second document was made for the path.
    EXPECT_EQ(theApp.OpenDocumentFile(path.c_str()), opened);
    EXPECT_EQ(CountDocuments(), 1);
    std::remove(path.c_str());
}

TEST_F(DocViewGuiTest, ViewDrawsIntoAMemoryContext)
{
    CSampleDoc* doc = NewDocument();
    ASSERT_NE(doc, nullptr);
    doc->m_color = RGB(10, 200, 30);
    CClientDC screen(FirstView(doc));
    CDC memoryDC;
    ASSERT_TRUE(memoryDC.CreateCompatibleDC(&screen));
    CBitmap bitmap;
    // The bitmap is made to match the screen because a new memory context holds a monochrome one,
    // and a bitmap matched to that would lose the colour.
    ASSERT_TRUE(bitmap.CreateCompatibleBitmap(&screen, 40, 20));
    CBitmap* oldBitmap = memoryDC.SelectObject(&bitmap);
    FirstView(doc)->OnDraw(&memoryDC);
    // In a bitmap of 40 by 20 this is the last pixel, so the fill must reach the far corner.
    EXPECT_EQ(memoryDC.GetPixel(39, 19), RGB(10, 200, 30));
    // The bitmap is declared after the context and therefore destroyed first, and GDI does not
    // delete a bitmap that is still selected.
    memoryDC.SelectObject(oldBitmap);
}

TEST_F(DocViewGuiTest, ModalDialogFromAResourceExchangesItsData)
{
    CSampleDialog dialog;
    dialog.m_strName = "before";
    // Nobody is there to type during a test, so the dialog is given the text to enter before it
    // ends with OK. Finding it in m_strName shows that the data came back from the control.
    dialog.m_strTypeThenOK = "typed";
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(dialog.m_strName, "typed");
    EXPECT_TRUE(dialog.m_bParentDisabledWhileUp);
    EXPECT_TRUE(mainFrame->IsWindowEnabled());
    EXPECT_EQ(dialog.m_hWnd, nullptr);
}

TEST_F(DocViewGuiTest, ClosingTheMainFrameAsksForEachDocumentAndEndsTheLoop)
{
    NewDocument()->SetText("one");
    NewDocument()->SetText("two");
    theApp.SetAnswer(IDNO);
    mainFrame->SendMessage(WM_CLOSE);
    // No pumping is needed: SendMessage returns only after the close has run, with the questions
    // asked in the order the documents were opened.
    EXPECT_EQ(theApp.TakeMessages(),
              (Strings{"Save changes to Sample1?", "Save changes to Sample2?"}));
    EXPECT_EQ(theApp.m_pMainWnd, nullptr);
    EXPECT_EQ(CountDocuments(), 0);
    MSG msg;
    // Closing the main window posts WM_QUIT. Removing it here also keeps it from ending a message
    // loop in a later test.
    EXPECT_TRUE(::PeekMessageA(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
}

// A stand-in control bar: takes a strip at the top of the frame's client area
// when the frame lays out.
class CTopStrip : public CWnd
{
public:
    static constexpr int kHeight = 30;

protected:
    // The frame passes one layout record from child to child. Each bar places itself in the
    // remaining rectangle and shrinks it for those that follow; what is left goes to the client
    // window.
    LRESULT OnSizeParent(WPARAM, LPARAM lParam)
    {
        auto* layout = reinterpret_cast<AFX_SIZEPARENTPARAMS*>(lParam);
        CRect strip(layout->rect);
        strip.bottom = strip.top + kHeight;
        // There is no deferred-position handle when the frame only asks for the room left, so
        // nothing is moved then. The rectangle must shrink either way, or the answer would ignore
        // this bar.
        if (layout->hDWP != nullptr)
            AfxRepositionWindow(layout, m_hWnd, &strip);
        layout->rect.top += kHeight;
        return 0;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CTopStrip, CWnd)
ON_MESSAGE(WM_SIZEPARENT, OnSizeParent)
END_MESSAGE_MAP()

TEST_F(DocViewGuiTest, LayoutGivesTheBarsTheirStripsAndTheClientTheRest)
{
    CTopStrip strip;
    // The size of 10 by 10 is only a starting value; the layout has to stretch the strip to the
    // frame's full width and a height of 30.
    ASSERT_TRUE(strip.Create(nullptr, "strip", WS_CHILD | WS_VISIBLE, CRect(0, 0, 10, 10),
                             mainFrame, AFX_IDW_CONTROLBAR_FIRST + 5));
    mainFrame->RecalcLayout();
    CRect client;
    mainFrame->GetClientRect(&client);
    CRect clientArea;
    ::GetWindowRect(mainFrame->m_hWndMDIClient, &clientArea);
    // Window rectangles come in screen coordinates and must be converted before they can be
    // compared with the frame's client area.
    mainFrame->ScreenToClient(&clientArea);
    EXPECT_EQ(clientArea.top, CTopStrip::kHeight);
    EXPECT_EQ(clientArea.bottom, client.bottom);
    CRect stripArea;
    strip.GetWindowRect(&stripArea);
    mainFrame->ScreenToClient(&stripArea);
    EXPECT_EQ(stripArea, CRect(0, 0, client.right, CTopStrip::kHeight));

    // The query pass reports the room left without moving anything.
    CRect room;
    // The id range 0 to 0xFFFF takes in every child window, and the rectangle that remains is
    // written to room.
    mainFrame->RepositionBars(0, 0xFFFF, AFX_IDW_PANE_FIRST, CWnd::reposQuery, &room);
    EXPECT_EQ(room, CRect(0, CTopStrip::kHeight, client.right, client.bottom));
    // The window is destroyed while its C++ object still exists, since strip goes out of scope
    // before TearDown closes the frame.
    strip.DestroyWindow();
}

TEST_F(DocViewGuiTest, StatusLineShowsCommandPromptsWhileMenusAreOpen)
{
    CWnd statusBar;
    // A plain status control will do: nothing but its id and its parent tells the frame that this
    // is its status bar.
    ASSERT_TRUE(statusBar.Create(STATUSCLASSNAMEA, "", WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0),
                                 mainFrame, AFX_IDW_STATUS_BAR));
    // Reads the first part of the status bar. SB_GETTEXTA is given no buffer size, so prompts must
    // stay below 128 characters.
    auto paneText = [&] {
        char text[128] = {};
        statusBar.SendMessage(SB_GETTEXTA, 0, reinterpret_cast<LPARAM>(text));
        return std::string(text);
    };
    HMENU hMenu = ::GetMenu(mainFrame->m_hWnd);
    // The low word holds the command id and the high word the item's flags, as when the mouse
    // moves over the item.
    mainFrame->SendMessage(WM_MENUSELECT, MAKEWPARAM(ID_SAMPLE_ROUTE, MF_STRING),
                           reinterpret_cast<LPARAM>(hMenu));
    EXPECT_EQ(paneText(), "Routes a command");
    // Flags of 0xFFFF with a null menu handle are how Windows reports that the menu has closed, so
    // the idle text returns.
    mainFrame->SendMessage(WM_MENUSELECT, MAKEWPARAM(0, 0xFFFF), 0);
    EXPECT_EQ(paneText(), "Ready");
    mainFrame->SetMessageText("Synchronizing");
    EXPECT_EQ(paneText(), "Synchronizing");
    statusBar.DestroyWindow();
}

// Counts the idle-time update requests it receives.
class CIdleCounter : public CWnd
{
public:
    int updates = 0;

protected:
    LRESULT OnIdleUpdateCmdUI(WPARAM, LPARAM)
    {
        ++updates;
        return 0;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CIdleCounter, CWnd)
ON_MESSAGE(WM_IDLEUPDATECMDUI, OnIdleUpdateCmdUI)
END_MESSAGE_MAP()

TEST_F(DocViewGuiTest, IdleTimeUpdatesReachEveryFrameAndItsDescendants)
{
    CSampleDoc* doc = NewDocument();
    ASSERT_NE(doc, nullptr);
    CIdleCounter inMainFrame;
    // None of the three counters is created visible, so the updates must reach hidden windows as
    // well.
    ASSERT_TRUE(inMainFrame.Create(nullptr, "a", WS_CHILD, CRect(0, 0, 5, 5), mainFrame, 4001));
    CIdleCounter inView;
    ASSERT_TRUE(inView.Create(nullptr, "b", WS_CHILD, CRect(0, 0, 5, 5), FirstView(doc), 4002));
    // A frame of its own, like a floating bar's, is no descendant of the main one.
    auto* floating = new CFrameWnd;
    ASSERT_TRUE(floating->Create(nullptr, "floating", WS_POPUP | WS_CAPTION | WS_VISIBLE,
                                 CRect(0, 0, 100, 60), mainFrame));
    CIdleCounter inFloating;
    ASSERT_TRUE(inFloating.Create(nullptr, "c", WS_CHILD, CRect(0, 0, 5, 5), floating, 4003));

    // The first idle round sends the updates and returns TRUE to ask for another; the second round
    // has nothing left to do and returns FALSE. The counters in between must be exactly 1, so no
    // window may be reached twice.
    EXPECT_TRUE(theApp.OnIdle(0));
    EXPECT_EQ(inMainFrame.updates, 1);
    EXPECT_EQ(inView.updates, 1);
    EXPECT_EQ(inFloating.updates, 1);
    EXPECT_FALSE(theApp.OnIdle(1));
    floating->DestroyWindow();
}

TEST_F(DocViewGuiTest, BitmapIconAndToolbarResourcesAreCompiledIn)
{
    CBitmap bitmap;
    ASSERT_TRUE(bitmap.LoadBitmap(IDB_SAMPLE_TOOLBAR));
    BITMAP info = {};
    ASSERT_TRUE(bitmap.GetBitmap(&info));
    EXPECT_EQ(info.bmWidth, 32);
    EXPECT_EQ(info.bmHeight, 15);
    EXPECT_NE(theApp.LoadIcon(IDI_SAMPLE), nullptr);

    CImageList images;
    // The bitmap is 32 pixels wide and each image takes 16, which gives two images; magenta is the
    // colour to be masked out.
    ASSERT_TRUE(images.Create(IDB_SAMPLE_TOOLBAR, 16, 1, RGB(255, 0, 255)));
    EXPECT_EQ(images.GetImageCount(), 2);

    // A toolbar resource: version 1, button size, then the button ids.
    HRSRC resource =
        ::FindResourceA(nullptr, MAKEINTRESOURCEA(IDB_SAMPLE_TOOLBAR), MAKEINTRESOURCEA(241));
    ASSERT_NE(resource, nullptr);
    const auto* words = static_cast<const WORD*>(::LockResource(::LoadResource(nullptr, resource)));
    // The size is checked before the words are read: four header words and three ids make seven
    // words, or 14 bytes.
    ASSERT_EQ(::SizeofResource(nullptr, resource), 4u * sizeof(WORD) + 3u * sizeof(WORD));
    // The fourth word counts three items. The id 0 is a separator, which takes an entry but no
    // picture, so three items go with only two images.
    EXPECT_EQ(std::vector<WORD>(words, words + 7),
              (std::vector<WORD>{1, 16, 15, 3, ID_FILE_NEW, 0, ID_SAMPLE_ROUTE}));
}

} // namespace
