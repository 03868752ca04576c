/*
 * Runs a live task tree window for the tests and feeds it system input. SetUp builds document,
 * frame and view in that order and waits for the foreground, because SendInput delivers to
 * whichever window has it. The input helpers turn a label or client point into screen coordinates,
 * send the events and pump the queue until idle, so a test can check the tree right after the
 * call. TearDown releases the modifier keys and takes the window down before the document.
 */
#include "tests/editor/tasktree/TaskTreeTestSupport.h"
#include "tests/support/gui/GuiTestSupport.h"

#include "editor/res/Resource.h"
#include "tests/support/frameworksample/RecordingApp.h"

#include <fstream>
#include <iterator>

namespace {

CRecordingApp theApp("Quivane Task Tree Tests");

constexpr int kDragSteps = 6;

void SendMouse(CPoint screen, DWORD flags)
{
    quivane::test::SendMouseAt(screen, flags);
}

void SendKey(UINT key, bool down)
{
    INPUT input = {};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = static_cast<WORD>(key);
    // One call sends one edge only, so each press needs a matching release, or the key stays down
    // for the whole desktop.
    input.ki.dwFlags = down ? 0 : KEYEVENTF_KEYUP;
    ::SendInput(1, &input, sizeof(input));
}

} // namespace

bool PumpUntil(const std::function<bool()>& condition, DWORD timeoutMs)
{
    // The condition is tested after a pump and before the clock, so it gets at least one chance
    // even with a timeout of 0. The wait below ends after 10 ms at the latest, which also catches
    // conditions that change without a message.
    const DWORD start = ::GetTickCount();
    for (;;) {
        PumpUntilIdle();
        if (condition())
            return true;
        // The unsigned difference stays right when the tick count wraps to zero.
        if (::GetTickCount() - start > timeoutMs)
            return false;
        ::MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
    }
}

void TaskTreeTest::SetUp()
{
    // The host goes in before the document exists, so that lines logged while it is set up are
    // recorded too.
    DocumentHost::Install(&m_host);
    char folder[MAX_PATH] = {};
    ::GetTempPathA(MAX_PATH, folder);
    m_folder = folder;

    m_pDocument = new CQuivaneDoc;
    // Otherwise the document would delete itself with its last view, and TearDown would delete it
    // a second time.
    m_pDocument->m_bAutoDelete = FALSE;
    CCreateContext context;
    context.m_pNewViewClass = RUNTIME_CLASS(CLeftView);
    context.m_pCurrentDoc = m_pDocument;
    m_pFrame = new CTaskTreeTestFrame; // deletes itself with its window
    ASSERT_TRUE(m_pFrame->Create(nullptr, "Show", WS_OVERLAPPEDWINDOW, CRect(40, 40, 440, 560),
                                 nullptr, nullptr, 0, &context));
    // Create takes no accelerator resource, so the key table is loaded by hand.
    m_pFrame->m_hAccelTable =
        ::LoadAcceleratorsA(::GetModuleHandleA(nullptr), MAKEINTRESOURCEA(IDR_MAINFRAME));
    theApp.m_pMainWnd = m_pFrame;
    ASSERT_TRUE(m_pDocument->OnNewDocument());
    // The view's first update runs here, so the document must already be initialised.
    m_pFrame->InitialUpdateFrame(m_pDocument, TRUE);
    m_pView = static_cast<CLeftView*>(m_pFrame->GetActiveView());
    ASSERT_NE(m_pView, nullptr);
    m_pFrame->ShowWindow(SW_SHOW);
    ::SetForegroundWindow(m_pFrame->m_hWnd);
    m_pView->SetFocus();
    ASSERT_TRUE(PumpUntil([&] { return ::GetForegroundWindow() == m_pFrame->m_hWnd; }));
}

void TaskTreeTest::TearDown()
{
    // A test that stopped halfway may have left a modifier down, which would alter the input of
    // the next test.
    HoldModifiers(kShift | kControl, false);
    if (m_pFrame != nullptr && ::IsWindow(m_pFrame->m_hWnd))
        m_pFrame->DestroyWindow();
    theApp.m_pMainWnd = nullptr;
    PumpUntilIdle();
    // The view refers to its document until it is destroyed, so the document goes after the frame.
    delete m_pDocument;
    DocumentHost::Install(nullptr);
    ::DeleteFileA((m_folder + "tasktree-test.qvs").c_str());
}

CTask* TaskTreeTest::Add(CTask* parent, CTask* after, const char* name,
                         const CommandTexts& commands)
{
    // Every call rebuilds the tree; to add several tasks with one rebuild, call AddTask for each
    // and then Rebuild.
    CTask* task = AddTask(*m_pDocument, parent, after, name, commands);
    Rebuild();
    return task;
}

void TaskTreeTest::Rebuild()
{
    m_pDocument->UpdateAllViews(nullptr, kHintSelection);
    PumpUntilIdle();
}

HTREEITEM TaskTreeTest::ItemOf(const char* label) const
{
    const CTreeCtrl& tree = m_pView->GetTreeCtrl();
    // With duplicate labels the first in tree order wins. Items under collapsed parents are found
    // as well.
    for (HTREEITEM item = tree.GetRootItem(); item != nullptr;
         item = m_pView->GetNextPreOrderItem(item)) {
        if (tree.GetItemText(item) == label)
            return item;
    }
    return nullptr;
}

std::vector<std::string> TaskTreeTest::SelectedLabels() const
{
    std::vector<std::string> labels;
    for (HTREEITEM item = m_pView->GetFirstSelectedItem(); item != nullptr;
         item = m_pView->GetNextSelectedItem(item))
        labels.push_back(m_pView->GetTreeCtrl().GetItemText(item).Str());
    return labels;
}

std::string TaskTreeTest::SavedShow()
{
    const std::string path = m_folder + "tasktree-test.qvs";
    // A failed write marks the test as failed but does not stop it; if the file cannot be opened,
    // the result is an empty string.
    EXPECT_TRUE(m_pDocument->WriteSourceXml(path.c_str()));
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

CPoint TaskTreeTest::LabelCentre(const char* label) const
{
    HTREEITEM item = ItemOf(label);
    EXPECT_TRUE(item != nullptr) << label;
    CRect rect;
    // TRUE limits the rectangle to the label's text, leaving out indent and button. The item must
    // not be under a collapsed parent, since such an item has no rectangle.
    m_pView->GetTreeCtrl().GetItemRect(item, &rect, TRUE);
    return rect.CenterPoint();
}

CPoint TaskTreeTest::BelowLabel(const char* label) const
{
    CPoint point = LabelCentre(label);
    // One row down at the same x: the next visible item's row, or the blank area when the label is
    // the last one.
    point.y += m_pView->GetTreeCtrl().GetItemHeight();
    return point;
}

void TaskTreeTest::HoldModifiers(unsigned modifiers, bool down)
{
    if (modifiers & kShift)
        SendKey(VK_SHIFT, down);
    if (modifiers & kControl)
        SendKey(VK_CONTROL, down);
}

void TaskTreeTest::ClickAt(CPoint client, unsigned modifiers, bool right)
{
    CPoint screen = client;
    m_pView->ClientToScreen(&screen);
    HoldModifiers(modifiers, true);
    SendMouse(screen, 0);
    SendMouse(screen, right ? MOUSEEVENTF_RIGHTDOWN : MOUSEEVENTF_LEFTDOWN);
    SendMouse(screen, right ? MOUSEEVENTF_RIGHTUP : MOUSEEVENTF_LEFTUP);
    // The keys can go up before the queue is pumped, because each mouse message carries the key
    // state of the moment it was made.
    HoldModifiers(modifiers, false);
    PumpUntilIdle();
}

void TaskTreeTest::Click(const char* label, unsigned modifiers)
{
    ClickAt(LabelCentre(label), modifiers);
}

void TaskTreeTest::PressKey(UINT key, unsigned modifiers)
{
    HoldModifiers(modifiers, true);
    SendKey(key, true);
    SendKey(key, false);
    HoldModifiers(modifiers, false);
    PumpUntilIdle();
}

void TaskTreeTest::TypeText(const char* text)
{
    for (; *text != '\0'; ++text) {
        INPUT input[2] = {};
        for (int i = 0; i < 2; ++i) {
            input[i].type = INPUT_KEYBOARD;
            // Each byte is sent as one UTF-16 unit, so only ASCII and Latin-1 text arrives as
            // written. The inner cast prevents sign extension: byte 0xE9 stays 0x00E9 instead of
            // becoming 0xFFE9.
            input[i].ki.wScan = static_cast<WORD>(static_cast<unsigned char>(*text));
            input[i].ki.dwFlags = KEYEVENTF_UNICODE | (i == 1 ? KEYEVENTF_KEYUP : 0);
        }
        ::SendInput(2, input, sizeof(INPUT));
    }
    PumpUntilIdle();
}

void TaskTreeTest::Drag(const char* from, CPoint toClient, unsigned modifiersAtRelease)
{
    DragAlong(from, {toClient}, modifiersAtRelease);
}

void TaskTreeTest::DragAlong(const char* from, const std::vector<CPoint>& path,
                             unsigned modifiersAtRelease)
{
    CPoint position = LabelCentre(from);
    m_pView->ClientToScreen(&position);
    SendMouse(position, 0);
    SendMouse(position, MOUSEEVENTF_LEFTDOWN);
    PumpUntilIdle();
    for (CPoint target : path) {
        m_pView->ClientToScreen(&target);
        const CPoint start = position;
        for (int step = 1; step <= kDragSteps; ++step) {
            // Steps are measured from the start of the leg, so rounding does not add up and the
            // last one lands on the target: 20 pixels give offsets 3, 6, 10, 13, 16, 20.
            position = CPoint(start.x + (target.x - start.x) * step / kDragSteps,
                              start.y + (target.y - start.y) * step / kDragSteps);
            SendMouse(position, 0);
            PumpUntilIdle();
        }
    }
    HoldModifiers(modifiersAtRelease, true);
    // A move to the same point lets the tree see the modifiers before the button is released.
    SendMouse(position, 0);
    PumpUntilIdle();
    SendMouse(position, MOUSEEVENTF_LEFTUP);
    // The modifiers stay down until the drag has ended, for a drop that reads the live key state.
    // A timeout here is not reported.
    PumpUntil([&] { return !m_pView->IsDragging(); });
    HoldModifiers(modifiersAtRelease, false);
    PumpUntilIdle();
}
