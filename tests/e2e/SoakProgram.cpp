// The program under the soak and what must always hold in it: it is alive
// and answers, its windows are on the screen and no dialog lies under its
// owner, a modal dialog is the active window and Esc ends it, and every show
// file it saves reads back; at the end a save and a reopen give what it showed.
#include "tests/e2e/Soak.h"

#include "document/SourceFileReader.h"
#include "tests/e2e/ProgramOnShow.h"

#include <algorithm>

namespace quivane::e2e::soak {
namespace {

namespace gui = quivane::test;

// A program that is not busy answers a message within this time.
constexpr DWORD kAnswerMs = 1000;
// A program that shows it is busy (the wait cursor) answers within this time.
constexpr DWORD kBusyAnswerMs = 60000;
// Activation and the end of a dialog follow the input that made them.
constexpr DWORD kSettleMs = 3000;
constexpr DWORD kStartMs = 30000;
// How long an exit asked for may take to end the program.
constexpr ULONGLONG kExitUnderWayMs = 10000;
// Beyond this many boxes in a row, the program keeps asking: the user is stranded.
constexpr int kMostDialogsInARow = 8;

const std::string kSoakShow = "<Tasks>\r\n" +
                              TaskWithCommands("Intro", {{"00:00:01:00", "ON DIGOUTPUT:1"},
                                                         {"00:00:02:00", "OFF DIGOUTPUT:1"}}) +
                              TaskWithCommand("Cue 2", "00:00:00:10", "ON DIGOUTPUT:2") +
                              TaskWithoutCommands("Empty") + "</Tasks>\r\n";

Failure Fail(const std::string& check, const std::string& detail)
{
    return Failure{check, detail};
}

bool IsDialog(HWND hwnd)
{
    return ClassName(hwnd) == "#32770";
}

std::string Rect(const RECT& r)
{
    return "(" + std::to_string(r.left) + "," + std::to_string(r.top) + ")-(" +
           std::to_string(r.right) + "," + std::to_string(r.bottom) + ")";
}

std::string Named(HWND hwnd)
{
    return ClassName(hwnd) + " \"" + WindowText(hwnd) + "\"";
}

// Every top-level window of the desktop, the topmost first.
std::vector<HWND> ZOrder()
{
    std::vector<HWND> order;
    for (HWND hwnd = ::GetTopWindow(nullptr); hwnd != nullptr;
         hwnd = ::GetWindow(hwnd, GW_HWNDNEXT))
        order.push_back(hwnd);
    return order;
}

} // namespace

SoakProgram::SoakProgram(std::string folder) : m_folder(std::move(folder))
{
    m_showPath = m_folder + "soak.qvs";
    s_current = this;
    s_program = &m_program;
}

SoakProgram::~SoakProgram()
{
    End();
    s_program = nullptr;
    s_current = nullptr;
}

std::optional<Failure> SoakProgram::Start()
{
    End();
    ClearProfile();
    WriteTestWindowPlacement();
    for (const FileStamp& file : ShowFiles())
        ::DeleteFileA((m_folder + file.name).c_str());
    WriteShowFile(m_showPath, kSoakShow);
    m_files = ShowFiles();
    if (!m_program.Start(QUIVANE_PROGRAM_EXE, "\"" + m_showPath + "\""))
        return Fail("start", m_program.Error());
    return WaitShowOpen();
}

std::optional<Failure> SoakProgram::WaitShowOpen()
{
    if (!Wait([] { return TaskTree() != nullptr && MainWindow() != nullptr; }, kStartMs))
        return Fail("start", "the show never opened");
    return std::nullopt;
}

void SoakProgram::End()
{
    m_program.End();
    ClearProfile();
}

std::optional<Failure> SoakProgram::Run(const std::vector<Action>& actions, size_t* failedAt)
{
    if (auto failure = Start()) {
        if (failedAt)
            *failedAt = 0;
        return failure;
    }
    for (size_t i = 0; i < actions.size(); ++i) {
        if (auto failure = Step(actions[i])) {
            if (failedAt)
                *failedAt = i;
            return failure;
        }
    }
    if (failedAt)
        *failedAt = actions.size();
    return SavedShowReopens();
}

std::optional<Failure> SoakProgram::Step(const Action& action)
{
    if (ModalDialog() != nullptr)
        ExpectExitMayFollow(); // a box may be the exit question
    else
        m_exitMayFollow = false;
    m_escapeEnds = nullptr;
    Perform(*this, action);
    for (auto check : {&SoakProgram::CheckAlive, &SoakProgram::CheckAnswers,
                       &SoakProgram::CheckEscapeEnded, &SoakProgram::CheckSavedFilesRead})
        if (auto failure = (this->*check)())
            return failure;
    for (auto check : {&SoakProgram::CheckOnScreen, &SoakProgram::CheckDialogsAboveOwners,
                       &SoakProgram::CheckModalActive})
        if (auto failure = (this->*check)())
            return failure;
    return std::nullopt;
}

// The program runs; one that closed as it was asked to starts again on its show.
std::optional<Failure> SoakProgram::CheckAlive()
{
    if (m_program.Running())
        return std::nullopt;
    const DWORD code = m_program.ExitCode();
    const bool exitAsked =
        m_exitMayFollow || ::GetTickCount64() - m_exitAskedAt < kExitUnderWayMs;
    if (!exitAsked || code != 0)
        return Fail("program-ended", "the program ended (exit code " + std::to_string(code) +
                                         ") after an action that does not close it");
    m_program.End();
    if (!m_program.Start(QUIVANE_PROGRAM_EXE, "\"" + m_showPath + "\""))
        return Fail("start", m_program.Error());
    return WaitShowOpen();
}

// Whether the program answers a message within the time, asked through its
// first top-level window; a window that closed before it could answer (a
// dialog ending, a menu closing) is no answer either way: the next is asked.
// Nothing when the program shows no window.
std::optional<bool> SoakProgram::AnswersWithin(DWORD ms) const
{
    for (;;) {
        const std::vector<HWND> tops = m_program.TopWindows();
        if (tops.empty())
            return std::nullopt; // between the close of one window and the next
        DWORD_PTR result = 0;
        if (::SendMessageTimeoutA(tops.front(), WM_NULL, 0, 0, SMTO_NORMAL, ms, &result))
            return true;
        if (::IsWindow(tops.front()))
            return false;
    }
}

std::optional<Failure> SoakProgram::CheckAnswers()
{
    if (AnswersWithin(kAnswerMs).value_or(true))
        return std::nullopt;
    const bool waitShown = ShownCursor() == ::LoadCursor(nullptr, IDC_WAIT);
    const ULONGLONG asked = ::GetTickCount64();
    if (!AnswersWithin(kBusyAnswerMs).value_or(true))
        return Fail("frozen", "no answer within " + std::to_string(kBusyAnswerMs) + " ms" +
                                  (waitShown ? " (the wait cursor shows)" : ""));
    if (waitShown)
        return std::nullopt;
    return Fail("not-answering", "no answer within " + std::to_string(kAnswerMs) +
                                     " ms and no wait cursor shown; it answered " +
                                     std::to_string(::GetTickCount64() - asked + kAnswerMs) +
                                     " ms after the action");
}

std::optional<Failure> SoakProgram::CheckOnScreen() const
{
    const RECT screen{0, 0, ::GetSystemMetrics(SM_CXSCREEN), ::GetSystemMetrics(SM_CYSCREEN)};
    for (HWND top : m_program.TopWindows()) {
        RECT rect = {};
        RECT shown = {};
        if (::IsIconic(top) || !::GetWindowRect(top, &rect))
            continue;
        if (!::IntersectRect(&shown, &rect, &screen))
            return Fail("off-screen", Named(top) + " lies off the screen at " + Rect(rect));
    }
    return std::nullopt;
}

// A dialog that lies under a window it belongs to, named with it; empty when none.
std::string SoakProgram::DialogUnderOwner() const
{
    const std::vector<HWND> order = ZOrder();
    const auto place = [&](HWND hwnd) { return std::find(order.begin(), order.end(), hwnd); };
    for (HWND dialog : m_program.TopWindows()) {
        if (!IsDialog(dialog))
            continue;
        for (HWND owner = ::GetWindow(dialog, GW_OWNER); owner != nullptr;
             owner = ::GetWindow(owner, GW_OWNER))
            if (::IsWindowVisible(owner) && place(owner) < place(dialog))
                return Named(dialog) + " lies under its owner " + Named(owner);
    }
    return std::string();
}

// The program puts its windows back in order once it has taken the action's
// input (the main window comes to the top first when it is clicked): a dialog
// that stays under its owner is what a user is left with.
std::optional<Failure> SoakProgram::CheckDialogsAboveOwners() const
{
    std::string under;
    if (Wait([&] { return (under = DialogUnderOwner()).empty(); }, kSettleMs))
        return std::nullopt;
    return Fail("dialog-under-owner", under);
}

HWND SoakProgram::ModalDialog() const
{
    // A modal dialog disables the window it belongs to; of a chain of them,
    // the last is the one still enabled.
    for (HWND dialog : m_program.Dialogs()) {
        HWND owner = ::GetWindow(dialog, GW_OWNER);
        HWND main = MainWindow();
        const bool ownerDisabled = owner != nullptr ? !::IsWindowEnabled(owner)
                                                    : main != nullptr && !::IsWindowEnabled(main);
        if (::IsWindowEnabled(dialog) && ownerDisabled)
            return dialog;
    }
    return nullptr;
}

// While a modal dialog is up, it is the active window (a list it dropped
// or a menu of it may be in front).
std::optional<Failure> SoakProgram::CheckModalActive() const
{
    HWND dialog = nullptr;
    const auto active = [&] {
        dialog = ModalDialog();
        if (dialog == nullptr)
            return true;
        HWND foreground = ::GetForegroundWindow();
        return foreground == dialog || ::GetWindow(foreground, GW_OWNER) == dialog ||
               ::GetAncestor(foreground, GA_ROOTOWNER) == dialog;
    };
    if (Wait(active, kSettleMs))
        return std::nullopt;
    HWND foreground = ::GetForegroundWindow();
    return Fail("dialog-not-active", Named(dialog) + " is up, but the active window is " +
                                         (foreground ? Named(foreground) : "none"));
}

std::optional<Failure> SoakProgram::CheckEscapeEnded()
{
    HWND dialog = m_escapeEnds;
    m_escapeEnds = nullptr;
    if (dialog == nullptr ||
        Wait([dialog] { return !::IsWindow(dialog) || !::IsWindowVisible(dialog); }, kSettleMs))
        return std::nullopt;
    return Fail("escape-did-not-end", "Esc left " + Named(dialog) + " up");
}

std::vector<SoakProgram::FileStamp> SoakProgram::ShowFiles() const
{
    std::vector<FileStamp> files;
    WIN32_FIND_DATAA found = {};
    HANDLE search = ::FindFirstFileA((m_folder + "*.qvs").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE)
        return files;
    do {
        const auto join = [](DWORD high, DWORD low) { return (ULONGLONG{high} << 32) | low; };
        files.push_back(
            {found.cFileName,
             join(found.ftLastWriteTime.dwHighDateTime, found.ftLastWriteTime.dwLowDateTime),
             join(found.nFileSizeHigh, found.nFileSizeLow)});
    } while (::FindNextFileA(search, &found));
    ::FindClose(search);
    return files;
}

// Every show file the program wrote since the last look parses whole.
std::optional<Failure> SoakProgram::CheckSavedFilesRead()
{
    std::vector<FileStamp> now = ShowFiles();
    for (const FileStamp& file : now) {
        const bool unchanged = std::any_of(m_files.begin(), m_files.end(), [&](const auto& old) {
            return old.name == file.name && old.written == file.written && old.size == file.size;
        });
        CString error;
        if (!unchanged && !IsXmlSourceFile(CString((m_folder + file.name).c_str()), error))
            return Fail("saved-file-unreadable",
                        file.name + " does not read back: " + std::string(error.GetString()));
    }
    m_files = std::move(now);
    return std::nullopt;
}

// Esc until no modal dialog stands; one that outlasts many is stranding the user.
std::optional<Failure> SoakProgram::DismissDialogs()
{
    for (int i = 0; i < kMostDialogsInARow; ++i) {
        HWND dialog = ModalDialog();
        if (dialog == nullptr)
            return std::nullopt;
        if (m_program.TopWindow("ComboLBox") == nullptr)
            m_escapeEnds = dialog;
        gui::TapKey(VK_ESCAPE);
        if (auto failure = CheckEscapeEnded())
            return failure;
        if (auto failure = CheckAnswers())
            return failure;
    }
    return Fail("stranded", "boxes keep coming after " + std::to_string(kMostDialogsInARow) +
                                " Esc presses: " + Named(ModalDialog()));
}

// The task selected in the tree, or an empty name.
std::string SoakProgram::SelectedTask()
{
    for (const TreeItem& item : Program().TreeItems(TaskTree()))
        if (item.state & TVIS_SELECTED)
            return item.text;
    return {};
}

// The tree as shown, and the commands of one task of it, read the same way
// before the save and after the reopen.
std::string SoakProgram::ShownContent(const std::string& task)
{
    std::string shown = TreeText();
    if (!task.empty() && ClickTreeItem(task) &&
        Wait([] { return CommandList() != nullptr; }, kSettleMs))
        shown += "commands of " + task + ":\n" + CopiedCommands();
    return shown;
}

std::string SoakProgram::LatestSavedShow(ULONGLONG since) const
{
    std::string latest;
    ULONGLONG latestTime = since;
    for (const FileStamp& file : ShowFiles())
        if (file.written >= latestTime) {
            latest = m_folder + file.name;
            latestTime = file.written;
        }
    return latest;
}

std::optional<Failure> SoakProgram::SavedShowReopens()
{
    m_exitMayFollow = false;
    if (auto failure = CheckAlive())
        return failure;
    if (auto failure = DismissDialogs())
        return failure;
    if (ShowFrame() == nullptr || TaskTree() == nullptr)
        return std::nullopt; // every show was closed: nothing to save
    // What the program shows, read with clicks that end any open edit first.
    const std::string task = SelectedTask();
    const std::string shown = ShownContent(task);
    FILETIME before = {};
    ::GetSystemTimeAsFileTime(&before);
    TapChord('S', {VK_CONTROL});
    if (HWND saveAs = WaitDialog("Save As"); saveAs != nullptr && ModalDialog() == saveAs)
        EnterFileName(saveAs, m_folder + "final.qvs");
    if (!Wait([this] { return ModalDialog() == nullptr && !SaveEnabled(); }, kStartMs))
        return Fail("final-save", "Ctrl+S did not save the show");
    if (auto failure = CheckSavedFilesRead())
        return failure;
    const std::string saved =
        LatestSavedShow((ULONGLONG{before.dwHighDateTime} << 32) | before.dwLowDateTime);
    if (saved.empty())
        return std::nullopt; // saved outside the soak's folder
    m_program.End();
    if (!m_program.Start(QUIVANE_PROGRAM_EXE, "\"" + saved + "\""))
        return Fail("start", m_program.Error());
    if (auto failure = WaitShowOpen())
        return failure;
    const std::string reopened = ShownContent(task);
    if (reopened != shown)
        return Fail("reopen-differs",
                    "the program showed:\n" + shown + "the saved show reopens as:\n" + reopened);
    return std::nullopt;
}

} // namespace quivane::e2e::soak
