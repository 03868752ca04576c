// The window half of the framework on real windows: the creation hook,
// message-map dispatch, reflection, the exception guard, the handle maps and
// owner-drawn menus.
#include "framework/Framework.h"
#include "tests/support/frameworksample/RecordingApp.h"

#include <gtest/gtest.h>

#include <commctrl.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace {

// Exceptions caught by the framework end up as messages in this object, where TakeMessages
// collects and clears them.
CRecordingApp theApp;

constexpr UINT kMsgPing = WM_APP + 1;
constexpr UINT kMsgThrowFramework = WM_APP + 2;
constexpr UINT kMsgThrowStandard = WM_APP + 3;
constexpr UINT kButtonId = 101;
// The number is given out by the system at run time, so it can't be a constant like the ones above
// and has its own kind of map entry.
UINT g_registeredMessage = ::RegisterWindowMessageA("QuivaneTestRegistered");

// A top-level window to be the parent of the windows under test.
class CParentWnd : public CWnd
{
public:
    BOOL CreateParent()
    {
        // The null class name asks for the framework's own window class.
        return CreateEx(0, nullptr, "Parent", WS_OVERLAPPEDWINDOW, 10, 10, 400, 300, nullptr,
                        nullptr);
    }

    // Parent and child handlers write different words to their logs, so a test can tell who
    // handled a message and in what order.
    std::vector<std::string> log;
    int sizeCx = 0;
    int sizeCy = 0;

protected:
    void OnButtonClicked() { log.push_back("parent command"); }
    // The result 7 differs from the 3 and 5 that the child handlers set, so the sender's return
    // value shows who wrote last.
    void OnChildNotify(NMHDR*, LRESULT* pResult)
    {
        log.push_back("parent notify");
        *pResult = 7;
    }
    void OnSize(UINT, int cx, int cy)
    {
        // Keeps only the latest size, which is the client area's and not the whole window's.
        sizeCx = cx;
        sizeCy = cy;
    }
    LRESULT OnPing(WPARAM wParam, LPARAM) { return static_cast<LRESULT>(wParam) * 2; }
    LRESULT OnRegistered(WPARAM, LPARAM) { return 42; }
    LRESULT OnThrowFramework(WPARAM, LPARAM) { AfxThrowInvalidArgException(); }
    LRESULT OnThrowStandard(WPARAM, LPARAM) { throw std::runtime_error("standard failure"); }
    // White here and black in the reflecting child, so the returned brush tells which of them
    // answered.
    HBRUSH OnCtlColor(CDC*, CWnd*, UINT)
    {
        log.push_back("parent ctlcolor");
        return static_cast<HBRUSH>(::GetStockObject(WHITE_BRUSH));
    }

    DECLARE_MESSAGE_MAP()
};

// Each entry ties a message to a handler of a different signature; the macros decide how wParam
// and lParam are unpacked for it.
BEGIN_MESSAGE_MAP(CParentWnd, CWnd)
ON_BN_CLICKED(kButtonId, OnButtonClicked)
ON_NOTIFY(NM_CLICK, kButtonId, OnChildNotify)
ON_WM_SIZE()
ON_WM_CTLCOLOR()
ON_MESSAGE(kMsgPing, OnPing)
ON_REGISTERED_MESSAGE(g_registeredMessage, OnRegistered)
ON_MESSAGE(kMsgThrowFramework, OnThrowFramework)
ON_MESSAGE(kMsgThrowStandard, OnThrowStandard)
END_MESSAGE_MAP()

// Records what it knew when its first messages arrived.
class CCreationProbe : public CWnd
{
public:
    // Overrides the window procedure itself, so it sees messages before the message map does,
    // including those sent while Create is still running.
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (firstMessage == 0)
            firstMessage = message;
        if (message == WM_NCCREATE) {
            sawNcCreate = true;
            // Both directions must hold already: the object knows its handle, and the handle leads
            // back to the object.
            attachedAtNcCreate = m_hWnd != nullptr && CWnd::FromHandlePermanent(m_hWnd) == this;
        }
        // Has to be passed on: a window whose WM_NCCREATE is not answered with TRUE is not
        // created.
        return CWnd::WindowProc(message, wParam, lParam);
    }

    // Zero means that nothing has arrived yet, so only the first message is kept.
    UINT firstMessage = 0;
    bool sawNcCreate = false;
    bool attachedAtNcCreate = false;
};

class WindowsGuiTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Registers the list view and toolbar classes, which can't be created before this.
        INITCOMMONCONTROLSEX init = {sizeof(init), ICC_WIN95_CLASSES};
        ::InitCommonControlsEx(&init);
        ASSERT_TRUE(parent.CreateParent());
        // Drops messages left by an earlier test, so each test counts only its own.
        theApp.TakeMessages();
    }
    void TearDown() override
    {
        parent.DestroyWindow();
        // Handles what the destroyed windows left in the queue before the next test starts.
        PumpUntilIdle();
    }

    CParentWnd parent;
};

struct CreationCase
{
    const char* className; // null: a class of the framework
    DWORD style;
};

// The system control classes bring their own window procedure, so their objects can only see the
// first message if they are attached during creation and not after Create returns.
TEST_F(WindowsGuiTest, CreationHookAttachesBeforeNcCreate)
{
    const CreationCase cases[] = {
        {nullptr, WS_CHILD | WS_VISIBLE},
        {"BUTTON", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON},
        {WC_LISTVIEWA, WS_CHILD | WS_VISIBLE | LVS_REPORT},
        {TOOLBARCLASSNAMEA, WS_CHILD | WS_VISIBLE | CCS_NORESIZE},
    };
    for (const CreationCase& test : cases) {
        SCOPED_TRACE(test.className != nullptr ? test.className : "framework class");
        CCreationProbe probe;
        ASSERT_TRUE(
            probe.Create(test.className, "probe", test.style, CRect(0, 0, 100, 40), &parent, 200));
        EXPECT_TRUE(probe.sawNcCreate);
        EXPECT_TRUE(probe.attachedAtNcCreate);
        // For a child window this is the first message of all; the top-level test below can't
        // demand the same.
        EXPECT_EQ(probe.firstMessage, static_cast<UINT>(WM_NCCREATE));
        EXPECT_EQ(CWnd::FromHandlePermanent(probe.m_hWnd), &probe);
        // Kept aside because DestroyWindow clears the member, and the last check needs the old
        // handle.
        HWND hWnd = probe.m_hWnd;
        EXPECT_TRUE(probe.DestroyWindow());
        EXPECT_EQ(probe.m_hWnd, nullptr);
        EXPECT_EQ(CWnd::FromHandlePermanent(hWnd), nullptr);
    }
}

TEST_F(WindowsGuiTest, TopLevelWindowIsAttachedBeforeItsFirstMessages)
{
    CCreationProbe probe;
    ASSERT_TRUE(
        probe.CreateEx(0, nullptr, "top", WS_OVERLAPPEDWINDOW, 0, 0, 200, 100, nullptr, nullptr));
    EXPECT_TRUE(probe.attachedAtNcCreate);
    // An overlapped window is asked for its size limits before WM_NCCREATE;
    // the object already sees that message too.
    EXPECT_NE(probe.firstMessage, 0u);
    probe.DestroyWindow();
}

TEST_F(WindowsGuiTest, MessageMapUnpacksParameters)
{
    EXPECT_EQ(parent.SendMessage(kMsgPing, 21), 42);
    EXPECT_EQ(parent.SendMessage(g_registeredMessage), 42);
    // Sends WM_SIZE before it returns, so no pumping is needed. The 300 by 200 includes the frame,
    // hence the comparison with the client rectangle.
    parent.SetWindowPos(nullptr, 0, 0, 300, 200, SWP_NOMOVE | SWP_NOZORDER);
    CRect client;
    parent.GetClientRect(&client);
    EXPECT_EQ(parent.sizeCx, client.Width());
    EXPECT_EQ(parent.sizeCy, client.Height());
    // Messages without a handler reach the class's own procedure.
    parent.SetWindowText("renamed");
    CString text;
    parent.GetWindowText(text);
    EXPECT_EQ(text, "renamed");
}

// A button whose object takes its own notifications, consuming them or not.
class CReflectingButton : public CWnd
{
public:
    // The flag is what the reflected command and notify handlers return: TRUE stops the message at
    // the button, FALSE lets the parent handle it as well.
    explicit CReflectingButton(BOOL consume) : m_consume(consume) {}

    std::vector<std::string> log;

protected:
    BOOL OnClickedEx()
    {
        log.push_back("child command");
        return m_consume;
    }
    // Writes its result either way. When the message goes on, the parent writes 7 over the 3.
    BOOL OnNotifyClickEx(NMHDR*, LRESULT* pResult)
    {
        log.push_back("child notify");
        *pResult = 3;
        return m_consume;
    }
    // Does not look at the consume flag; the brush it returns is the whole answer.
    HBRUSH CtlColor(CDC*, UINT)
    {
        log.push_back("child ctlcolor");
        return static_cast<HBRUSH>(::GetStockObject(BLACK_BRUSH));
    }

    BOOL m_consume;

    DECLARE_MESSAGE_MAP()
};

// The EX entries take handlers that return BOOL, which is how a handler gets to choose whether the
// parent is told.
BEGIN_MESSAGE_MAP(CReflectingButton, CWnd)
ON_CONTROL_REFLECT_EX(BN_CLICKED, OnClickedEx)
ON_NOTIFY_REFLECT_EX(NM_CLICK, OnNotifyClickEx)
ON_WM_CTLCOLOR_REFLECT()
END_MESSAGE_MAP()

// The consuming forms: the parent never sees what the child took.
class CConsumingButton : public CWnd
{
public:
    std::vector<std::string> log;

protected:
    // Returns nothing, so it has no way to pass the click on: with this form the child always
    // keeps it.
    void OnClicked() { log.push_back("child command"); }
    void OnNotifyClick(NMHDR*, LRESULT* pResult)
    {
        log.push_back("child notify");
        *pResult = 5;
    }

    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CConsumingButton, CWnd)
ON_CONTROL_REFLECT(BN_CLICKED, OnClicked)
ON_NOTIFY_REFLECT(NM_CLICK, OnNotifyClick)
END_MESSAGE_MAP()

LRESULT SendClickNotify(CWnd& parentWnd, CWnd& child)
{
    // Sent to the parent, as a real control does, with the child's handle in the header for
    // finding the object to reflect to. The header can live on the stack because SendMessage
    // returns only after it was handled.
    NMHDR header = {child.m_hWnd, kButtonId, static_cast<UINT>(NM_CLICK)};
    return parentWnd.SendMessage(WM_NOTIFY, kButtonId, reinterpret_cast<LPARAM>(&header));
}

void SendClickCommand(CWnd& parentWnd, CWnd& child)
{
    // The low word carries the control id, the high word the notification code, and lParam the
    // control's handle.
    parentWnd.SendMessage(WM_COMMAND, MAKEWPARAM(kButtonId, BN_CLICKED),
                          reinterpret_cast<LPARAM>(child.m_hWnd));
}

TEST_F(WindowsGuiTest, ReflectedHandlersConsume)
{
    CConsumingButton button;
    ASSERT_TRUE(button.Create("BUTTON", "b", WS_CHILD | WS_VISIBLE, CRect(0, 0, 50, 20), &parent,
                              kButtonId));
    SendClickCommand(parent, button);
    EXPECT_EQ(SendClickNotify(parent, button), 5);
    EXPECT_EQ(button.log, (std::vector<std::string>{"child command", "child notify"}));
    // The parent's map has handlers for this very id, so an empty log means the child stopped both
    // messages.
    EXPECT_TRUE(parent.log.empty());
}

TEST_F(WindowsGuiTest, ExReflectedHandlersChooseWhetherTheParentSees)
{
    struct Case
    {
        BOOL consume;
        std::vector<std::string> parentLog;
        // 3 when only the child answered, 7 when the parent wrote its result after the child.
        LRESULT notifyResult;
    };
    const Case cases[] = {
        {TRUE, {}, 3},
        {FALSE, {"parent command", "parent notify"}, 7},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.consume ? "consuming" : "passing on");
        // The parent lives through both passes, so its log has to be emptied; the button and its
        // log are new each time.
        parent.log.clear();
        CReflectingButton button(test.consume);
        ASSERT_TRUE(button.Create("BUTTON", "b", WS_CHILD | WS_VISIBLE, CRect(0, 0, 50, 20),
                                  &parent, kButtonId));
        SendClickCommand(parent, button);
        EXPECT_EQ(SendClickNotify(parent, button), test.notifyResult);
        EXPECT_EQ(button.log, (std::vector<std::string>{"child command", "child notify"}));
        EXPECT_EQ(parent.log, test.parentLog);
        // Both passes use the same id under the same parent, so the first button goes before the
        // second is made.
        button.DestroyWindow();
    }
}

TEST_F(WindowsGuiTest, ControlColourGoesToTheControlFirst)
{
    // The argument plays no part here, since the colour handler ignores it.
    CReflectingButton reflecting(TRUE);
    ASSERT_TRUE(reflecting.Create("STATIC", "s", WS_CHILD | WS_VISIBLE, CRect(0, 0, 50, 20),
                                  &parent, kButtonId));
    CClientDC dc(&reflecting);
    // A static control asks its parent for colours with this message when it paints; sending it by
    // hand avoids waiting for a paint.
    LRESULT brush = parent.SendMessage(WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc.m_hDC),
                                       reinterpret_cast<LPARAM>(reflecting.m_hWnd));
    EXPECT_EQ(reinterpret_cast<HBRUSH>(brush), ::GetStockObject(BLACK_BRUSH));
    EXPECT_EQ(reflecting.log, std::vector<std::string>{"child ctlcolor"});
    EXPECT_TRUE(parent.log.empty());

    // A control without a reflected handler leaves the colour to its parent.
    CWnd plain;
    // A plain CWnd has no reflected handler of its own. It uses another id, since the first
    // control still exists.
    ASSERT_TRUE(plain.Create("STATIC", "p", WS_CHILD | WS_VISIBLE, CRect(0, 30, 50, 50), &parent,
                             kButtonId + 1));
    brush = parent.SendMessage(WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc.m_hDC),
                               reinterpret_cast<LPARAM>(plain.m_hWnd));
    EXPECT_EQ(reinterpret_cast<HBRUSH>(brush), ::GetStockObject(WHITE_BRUSH));
    EXPECT_EQ(parent.log, std::vector<std::string>{"parent ctlcolor"});
}

TEST_F(WindowsGuiTest, ExceptionInHandlerIsReportedAndTheWindowGoesOn)
{
    // A handler that throws gives the sender 0, and the exception does not come out of
    // SendMessage.
    EXPECT_EQ(parent.SendMessage(kMsgThrowFramework), 0);
    EXPECT_EQ(parent.SendMessage(kMsgThrowStandard), 0);
    const std::vector<std::string> messages = theApp.TakeMessages();
    ASSERT_EQ(messages.size(), 2u);
    // The wording of the framework's own exception is left open; only the standard one has to
    // arrive with its exact text.
    EXPECT_FALSE(messages[0].empty());
    EXPECT_EQ(messages[1], "standard failure");
    // The window still answers.
    EXPECT_EQ(parent.SendMessage(kMsgPing, 5), 10);
}

// Its creation handler fails by raising.
class CThrowingOnCreate : public CWnd
{
protected:
    int OnCreate(LPCREATESTRUCT) { throw std::runtime_error("no window today"); }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CThrowingOnCreate, CWnd)
ON_WM_CREATE()
END_MESSAGE_MAP()

TEST_F(WindowsGuiTest, ExceptionInCreationFailsTheCreation)
{
    CThrowingOnCreate window;
    // The window is destroyed again during creation, so Create returns FALSE and the object ends
    // up with no handle. The exception is reported and does not reach this caller.
    EXPECT_FALSE(window.Create(nullptr, "x", WS_CHILD, CRect(0, 0, 10, 10), &parent, 300));
    EXPECT_EQ(window.m_hWnd, nullptr);
    EXPECT_EQ(theApp.TakeMessages(), std::vector<std::string>{"no window today"});
}

// A timer callback gets no pointer to the test, so it counts in a global.
int g_timerCalls = 0;

// Kills its timer before it throws; a timer left running would fire again and add further calls
// and messages.
void CALLBACK ThrowingTimer(HWND hWnd, UINT, UINT_PTR nIDEvent, DWORD)
{
    ::KillTimer(hWnd, nIDEvent);
    ++g_timerCalls;
    throw std::runtime_error("timer failure");
}

TEST_F(WindowsGuiTest, ExceptionInTimerCallbackIsReported)
{
    g_timerCalls = 0;
    ASSERT_NE(parent.SetTimer(5, 10, ThrowingTimer), 0u);
    // Tries up to 200 times with 10 ms of sleep in between, so at least two seconds pass before it
    // gives up. The callback only runs while messages are pumped.
    for (int i = 0; i < 200 && g_timerCalls == 0; ++i) {
        ::Sleep(10);
        PumpUntilIdle();
    }
    EXPECT_EQ(g_timerCalls, 1);
    EXPECT_EQ(theApp.TakeMessages(), std::vector<std::string>{"timer failure"});
}

TEST_F(WindowsGuiTest, TemporaryWrappersLastUntilIdle)
{
    // Made by the system call and not through a CWnd, so no permanent object belongs to it.
    HWND hWndRaw = ::CreateWindowExA(0, "STATIC", "raw", WS_CHILD, 0, 0, 10, 10, parent.m_hWnd,
                                     nullptr, nullptr, nullptr);
    ASSERT_NE(hWndRaw, nullptr);
    EXPECT_EQ(CWnd::FromHandlePermanent(hWndRaw), nullptr);
    // With no permanent object to find, FromHandle makes a wrapper, and a second call returns the
    // same one.
    CWnd* temporary = CWnd::FromHandle(hWndRaw);
    ASSERT_NE(temporary, nullptr);
    EXPECT_EQ(CWnd::FromHandle(hWndRaw), temporary);
    EXPECT_EQ(temporary->m_hWnd, hWndRaw);

    // The kind of a drawing object's wrapper follows its handle.
    CGdiObject* pen = CGdiObject::FromHandle(::GetStockObject(BLACK_PEN));
    // The same FromHandle gives a CPen for a pen and a CFont for a font.
    EXPECT_TRUE(pen->IsKindOf(RUNTIME_CLASS(CPen)));
    CGdiObject* font = CGdiObject::FromHandle(::GetStockObject(DEFAULT_GUI_FONT));
    EXPECT_TRUE(font->IsKindOf(RUNTIME_CLASS(CFont)));

    // Idle processing is where temporary wrappers are dropped, so the pointers obtained above must
    // not be used after this.
    theApp.OnIdle(1);
    // A handle that has been subclassed since is found through its own object.
    CWnd owner;
    // Makes the owner the permanent object of a window that already existed; from here FromHandle
    // finds it instead of making a wrapper.
    ASSERT_TRUE(owner.SubclassWindow(hWndRaw));
    EXPECT_EQ(CWnd::FromHandle(hWndRaw), &owner);
    EXPECT_EQ(CWnd::FromHandlePermanent(hWndRaw), &owner);
    // Gives the handle back with the window still alive, which is why the test destroys the window
    // itself.
    EXPECT_EQ(owner.UnsubclassWindow(), hWndRaw);
    EXPECT_EQ(CWnd::FromHandlePermanent(hWndRaw), nullptr);
    ::DestroyWindow(hWndRaw);
}

TEST_F(WindowsGuiTest, PermanentObjectsOfMenusAndContexts)
{
    CMenu menu;
    ASSERT_TRUE(menu.CreatePopupMenu());
    EXPECT_EQ(CMenu::FromHandlePermanent(menu.m_hMenu), &menu);
    EXPECT_EQ(CMenu::FromHandle(menu.m_hMenu), &menu);
    // The menu outlives its object from here on, and the test has to destroy it.
    HMENU hMenu = menu.Detach();
    EXPECT_EQ(CMenu::FromHandlePermanent(hMenu), nullptr);
    // Not the old object but a temporary wrapper. The idle call below drops it before the menu is
    // destroyed, so no wrapper is left for a dead handle.
    EXPECT_NE(CMenu::FromHandle(hMenu), nullptr);
    theApp.OnIdle(1);
    ::DestroyMenu(hMenu);

    CDC memoryDC;
    ASSERT_TRUE(memoryDC.CreateCompatibleDC(nullptr));
    EXPECT_EQ(CDC::FromHandle(memoryDC.m_hDC), &memoryDC);
}

// A menu that draws its own items.
class COwnerDrawnMenu : public CMenu
{
public:
    // Answers by filling in the sender's structure, so the size reaches whoever sent the message.
    void MeasureItem(LPMEASUREITEMSTRUCT lpMeasure) override
    {
        measured = lpMeasure->itemID;
        lpMeasure->itemWidth = 80;
        lpMeasure->itemHeight = 20;
    }
    void DrawItem(LPDRAWITEMSTRUCT lpDraw) override { drawn = lpDraw->itemID; }

    // Zero means never asked, which works because the item's id is not zero.
    UINT measured = 0;
    UINT drawn = 0;
};

TEST_F(WindowsGuiTest, OwnerDrawnItemsReachTheirMenu)
{
    constexpr UINT kItem = 4321;
    CMenu bar;
    ASSERT_TRUE(bar.CreateMenu());
    COwnerDrawnMenu popup;
    ASSERT_TRUE(popup.CreatePopupMenu());
    ASSERT_TRUE(popup.AppendMenu(MF_OWNERDRAW, kItem));
    // For MF_POPUP the id argument carries the submenu's handle. The item thus sits one level
    // below the menu that the window knows.
    ASSERT_TRUE(bar.AppendMenu(MF_POPUP, reinterpret_cast<UINT_PTR>(popup.m_hMenu), "&Items"));
    ASSERT_TRUE(parent.SetMenu(&bar));

    // This structure names the item but not its menu, so the popup has to be found by searching
    // the window's menu bar for id 4321.
    MEASUREITEMSTRUCT measure = {ODT_MENU, 0, kItem, 0, 0, 0};
    parent.SendMessage(WM_MEASUREITEM, 0, reinterpret_cast<LPARAM>(&measure));
    EXPECT_EQ(popup.measured, kItem);
    EXPECT_EQ(measure.itemWidth, 80u);

    CClientDC dc(&parent);
    DRAWITEMSTRUCT draw = {};
    draw.CtlType = ODT_MENU;
    draw.itemID = kItem;
    // For a menu item this field holds the menu's handle despite its type, so drawing leads to the
    // popup without a search.
    draw.hwndItem = reinterpret_cast<HWND>(popup.m_hMenu);
    draw.hDC = dc.m_hDC;
    parent.SendMessage(WM_DRAWITEM, 0, reinterpret_cast<LPARAM>(&draw));
    EXPECT_EQ(popup.drawn, kItem);

    // A window destroys the menu it still has when it goes, so the bar is taken off first and left
    // to its own object.
    parent.SetMenu(nullptr);
    popup.Detach(); // the bar destroys its popup
}

} // namespace

namespace {

// A child that, the first time it is told, brings itself to the top of its
// siblings, as a layout or a window raised on idle does.
class CRestackingChild : public CWnd
{
public:
    // Counts each arrival of the test message.
    int told = 0;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        // The count goes up only for the test message, and only its first arrival restacks. With
        // siblings A, B, C told from the top, B moves to the front, and the one after B is then A,
        // which a careless walk would tell again.
        if (message == WM_APP + 7 && told++ == 0)
            ::SetWindowPos(m_hWnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

// A message sent to every descendant reaches each once, whatever its
// handlers do to the order of their siblings: a walk that follows the
// order as it changes sends it twice, or round for ever.
TEST_F(WindowsGuiTest, AMessageToTheDescendantsReachesEachOnceWhenOneRestacks)
{
    CRestackingChild children[3];
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(children[i].CreateEx(0, nullptr, "", WS_CHILD | WS_VISIBLE, 10 * i, 0, 8, 8,
                                         parent.m_hWnd, reinterpret_cast<HMENU>(100 + i)));
    // The two TRUE arguments ask for all levels and for windows with a permanent object only,
    // which these children have.
    parent.SendMessageToDescendants(WM_APP + 7, 0, 0, TRUE, TRUE);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(1, children[i].told) << "child " << i;
    for (CRestackingChild& child : children)
        child.DestroyWindow();
}

} // namespace
