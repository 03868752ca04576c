/*
 * Drives the command list with system-wide keyboard and mouse input, moves text through the
 * clipboard, and builds a frame, view and document around each test. Except for HoldKey, the
 * public input functions pump messages before they return, so a test can check the result straight
 * away. Input lands wherever the system focus is, so SetUp ends by focusing the list. ShowTask or
 * ShowExistingTask must run before the cell and text methods, because these work on the task it
 * stores in m_pTask.
 */
#include "tests/editor/commandlist/CommandListTestSupport.h"

#include "editor/res/Resource.h"
#include "tests/support/frameworksample/RecordingApp.h"

#include <cstring>

namespace {

CRecordingApp theApp("Quivane Command List Tests");

constexpr int kFrameWidth = 800;
constexpr int kFrameHeight = 600;

void SendKey(WORD key, bool up)
{
    INPUT input{};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = key;
    input.ki.wScan = static_cast<WORD>(::MapVirtualKeyA(key, MAPVK_VK_TO_VSC));
    input.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
    // Right Alt and right Ctrl share their scan codes with the left keys; the extended flag tells
    // them apart.
    if (key == VK_RMENU || key == VK_RCONTROL)
        input.ki.dwFlags |= KEYEVENTF_EXTENDEDKEY;
    ::SendInput(1, &input, sizeof(input));
}

// A key tapped with the modifiers held around it.
void TapKey(WORD key, bool control, bool shift)
{
    if (control)
        SendKey(VK_CONTROL, false);
    if (shift)
        SendKey(VK_SHIFT, false);
    SendKey(key, false);
    SendKey(key, true);
    if (shift)
        SendKey(VK_SHIFT, true);
    if (control)
        SendKey(VK_CONTROL, true);
}

void SendKeys(const std::string& text)
{
    for (char c : text) {
        // The low byte is the virtual key and bit 0x100 means Shift. On a US layout 'A' gives
        // 0x141, so key 0x41 is tapped with Shift held. The Ctrl and Alt bits are not looked at,
        // so the text must need no more than Shift.
        const SHORT scan = ::VkKeyScanA(c);
        TapKey(static_cast<WORD>(scan & 0xFF), false, (scan & 0x100) != 0);
    }
}

} // namespace

CRecordingApp& TestApp()
{
    return theApp;
}

void PressKey(WORD key, bool control, bool shift)
{
    TapKey(key, control, shift);
    PumpUntilQuiet();
}

void HoldKey(WORD key, bool down)
{
    // Nothing is pumped here, and the key stays down system-wide until a matching call with down
    // set to false.
    SendKey(key, !down);
}

void TypeText(const std::string& text)
{
    for (char c : text) {
        const SHORT scan = ::VkKeyScanA(c);
        PressKey(static_cast<WORD>(scan & 0xFF), false, (scan & 0x100) != 0);
    }
}

void TypeTextWhileBusy(const std::string& text)
{
    SendKeys(text);
    PumpUntilQuiet();
}

// Wine's US keymap on Xvfb types nothing while Ctrl and Alt are held, so the
// character cannot come from SendInput: the modifiers are really pressed (the
// list sees them held), and the key's WM_KEYDOWN and the character's WM_CHAR
// reach the focused window in the order TranslateMessage gives them on a
// layout where AltGr+key types the character.
void TypeWithAltGr(WORD key, char character)
{
    SendKey(VK_CONTROL, false);
    SendKey(VK_RMENU, false);
    // Lets the program take the modifier presses first, so they already count as held when the
    // posted key arrives.
    PumpUntilQuiet();
    const HWND focus = ::GetFocus();
    // Bits 30 and 31 of a key message: the key was down before, and it is now being released.
    constexpr LPARAM kReleasedBits = 0xC0000000;
    // Repeat count 1 in the low word, scan code in the high word.
    const LPARAM keyData = MAKELPARAM(1, ::MapVirtualKeyA(key, MAPVK_VK_TO_VSC));
    ::PostMessageA(focus, WM_KEYDOWN, key, keyData);
    ::PostMessageA(focus, WM_CHAR, static_cast<BYTE>(character), keyData);
    ::PostMessageA(focus, WM_KEYUP, key, keyData | kReleasedBits);
    // The posted messages must be handled before the modifiers go up, or the key would be seen
    // without them.
    PumpUntilQuiet();
    SendKey(VK_RMENU, true);
    SendKey(VK_CONTROL, true);
    PumpUntilQuiet();
}

void ClickAt(HWND window, POINT client)
{
    POINT screen = client;
    ::ClientToScreen(window, &screen);
    INPUT inputs[3]{};
    for (INPUT& input : inputs) {
        input.type = INPUT_MOUSE;
        // Absolute mouse input runs from 0 to 65535 across the primary screen. At 1024 pixels
        // wide, x = 1023 becomes 1023 * 65535 / 1023 = 65535. Multiplying first matters: dividing
        // first would turn smaller positions into 0.
        input.mi.dx = screen.x * 65535 / (::GetSystemMetrics(SM_CXSCREEN) - 1);
        input.mi.dy = screen.y * 65535 / (::GetSystemMetrics(SM_CYSCREEN) - 1);
    }
    inputs[0].mi.dwFlags = MOUSEEVENTF_ABSOLUTE | MOUSEEVENTF_MOVE;
    inputs[1].mi.dwFlags = MOUSEEVENTF_ABSOLUTE | MOUSEEVENTF_LEFTDOWN;
    inputs[2].mi.dwFlags = MOUSEEVENTF_ABSOLUTE | MOUSEEVENTF_LEFTUP;
    ::SendInput(3, inputs, sizeof(INPUT));
    PumpUntilQuiet();
}

std::string ReadClipboard(UINT format)
{
    std::string text;
    if (!::OpenClipboard(nullptr))
        return text;
    if (HANDLE data = ::GetClipboardData(format)) {
        const auto* bytes = static_cast<const char*>(::GlobalLock(data));
        // A clipboard block can be larger than its text, so reading stops at the first zero byte
        // or at the block's end.
        if (bytes != nullptr)
            text.assign(bytes, strnlen(bytes, ::GlobalSize(data)));
        ::GlobalUnlock(data);
    }
    ::CloseClipboard();
    return text;
}

void PutClipboardText(UINT format, const std::string& text)
{
    // The clipboard needs a moveable block and owns it once SetClipboardData succeeds, so it is
    // not freed here.
    HGLOBAL block = ::GlobalAlloc(GMEM_MOVEABLE, text.size() + 1);
    std::memcpy(::GlobalLock(block), text.c_str(), text.size() + 1);
    ::GlobalUnlock(block);
    ASSERT_TRUE(::OpenClipboard(nullptr));
    ::EmptyClipboard();
    ::SetClipboardData(format, block);
    ::CloseClipboard();
}

void CommandListTest::SetUp()
{
    // Installed before the view exists, so that its questions reach the recorder; TearDown puts
    // the previous host back.
    m_pPreviousHost = CommandViewHost::Install(&m_host);
    m_pDoc = new CQuivaneDoc;
    CCreateContext context;
    context.m_pNewViewClass = RUNTIME_CLASS(CCommandView);
    context.m_pCurrentDoc = m_pDoc;
    m_pFrame = new CFrameWnd;
    ASSERT_TRUE(m_pFrame->LoadFrame(IDR_MAINFRAME, WS_OVERLAPPEDWINDOW, nullptr, &context));
    m_pView = dynamic_cast<CCommandView*>(m_pFrame->GetDescendantWindow(AFX_IDW_PANE_FIRST, TRUE));
    ASSERT_NE(m_pView, nullptr);
    m_pFrame->SetActiveView(m_pView);
    m_pFrame->SetWindowPos(nullptr, 0, 0, kFrameWidth, kFrameHeight, SWP_NOZORDER);
    m_pFrame->ShowWindow(SW_SHOW);
    m_pFrame->UpdateWindow();
    theApp.m_pMainWnd = m_pFrame;
    FocusList();
}

void CommandListTest::TearDown()
{
    // The test deletes the show itself: closing it would ask about saving.
    if (m_pDoc != nullptr)
        m_pDoc->m_bAutoDelete = FALSE;
    if (m_pFrame != nullptr && ::IsWindow(m_pFrame->GetSafeHwnd()))
        m_pFrame->DestroyWindow();
    theApp.m_pMainWnd = nullptr;
    PumpUntilQuiet();
    // Deleted only after the frame is destroyed and the messages are pumped, so the view goes
    // before its document.
    delete m_pDoc;
    m_pDoc = nullptr;
    CommandViewHost::Install(m_pPreviousHost);
    theApp.TakeMessages();
}

CTask* CommandListTest::ShowTask(const std::vector<std::string>& lines, const char* name)
{
    CTask* task = m_pDoc->InsertTask(nullptr, m_pDoc->GetLastTopLevelTask());
    task->Name = name;
    for (const std::string& line : lines) {
        // "00:10|Play" splits at 5 into time "00:10" and command "Play"; later bars stay in the
        // command. Without a bar, npos + 1 wraps to 0 and both cells get the whole line.
        const std::size_t bar = line.find('|');
        CCommand* command = task->AppendCommand();
        command->Time.SetText(line.substr(0, bar).c_str());
        command->Command.SetText(line.substr(bar + 1).c_str());
    }
    task->SelectedRow = 0;
    task->SelectedColumn = kCommandColumn;
    ShowExistingTask(task);
    return task;
}

void CommandListTest::ShowExistingTask(CTask* task)
{
    m_pTask = task;
    m_pDoc->SetCurrentTask(0, task);
    m_pDoc->UpdateAllViews(nullptr, kHintCurrentTask);
    PumpUntilQuiet();
}

void CommandListTest::SetCurrentCell(int position, int column)
{
    m_pDoc->SetSelectedRow(m_pTask, position, FALSE);
    m_pDoc->SetSelectedColumn(m_pTask, column, TRUE);
    PumpUntilQuiet();
}

void CommandListTest::Highlight(const std::vector<int>& rows)
{
    // Index -1 clears every row of a multiple-selection list; without it, earlier highlights would
    // remain beside the new ones.
    View().GetListBox().SetSel(-1, FALSE);
    for (int row : rows)
        View().GetListBox().SetSel(row, TRUE);
}

std::vector<std::string> CommandListTest::Lines()
{
    std::vector<std::string> lines;
    for (int i = 0; i < m_pTask->GetCommandCount(); ++i) {
        const CCommand* command = m_pTask->GetCommandAt(i);
        lines.push_back(std::string(command->Time.OriginalText) + "|" +
                        std::string(command->Command.OriginalText));
    }
    return lines;
}

void CommandListTest::FocusList()
{
    ::SetForegroundWindow(m_pFrame->GetSafeHwnd());
    m_pView->SetFocus();
    // SendInput goes to the foreground window, so wait up to two seconds for the frame to get
    // there.
    PumpUntil([&] { return ::GetForegroundWindow() == m_pFrame->GetSafeHwnd(); }, 2000);
}

bool CommandListTest::RetypeCurrentCell(const char* text)
{
    PressKey(VK_RETURN);
    // Keys sent before the editor is open would go to the list instead.
    if (!WaitEditing(true))
        return false;
    // Home, then Shift+End, selects the whole text, so the first typed character replaces it. An
    // empty text types nothing and leaves the old one selected.
    PressKey(VK_HOME);
    PressKey(VK_END, false, true);
    TypeText(text);
    return true;
}

void CommandListTest::ClickCollapseBox(int row)
{
    RECT item;
    View().GetListBox().GetItemRect(row, &item);
    CCommandRow* label = View().GetRow(row);
    // Layout works out CollapseBox from the row's rectangle, so it has to run before the box is
    // read.
    label->Layout(item);
    const RECT& box = label->CollapseBox;
    FocusList();
    ClickAt(View().GetSafeHwnd(), {(box.left + box.right) / 2, (box.top + box.bottom) / 2});
}
