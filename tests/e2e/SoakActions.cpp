// What a user does, as the soak draws it: a table of action kinds with their
// weights, and each kind performed with real input at the place its numbers
// choose.
#include "tests/e2e/Soak.h"

#include <array>
#include <cstdio>

namespace quivane::e2e::soak {
namespace {

namespace gui = quivane::test;

constexpr int kAvailableCommandsListId = 100;
constexpr DWORD kDialogWaitMs = 3000;
// How long a question the program must ask may take on a loaded machine.
constexpr DWORD kAnswerMayTakeMs = 30000;

// A key with its modifiers, as a user presses it.
struct Chord
{
    const char* name;
    WORD key;
    std::array<WORD, 2> modifiers; // 0 where there is none
};

constexpr Chord kKeys[] = {
    {"Enter", VK_RETURN, {}},
    {"Tab", VK_TAB, {}},
    {"Shift+Tab", VK_TAB, {VK_SHIFT}},
    {"F6", VK_F6, {}},
    {"Shift+F6", VK_F6, {VK_SHIFT}},
    {"Ctrl+F6", VK_F6, {VK_CONTROL}},
    {"Up", VK_UP, {}},
    {"Down", VK_DOWN, {}},
    {"Left", VK_LEFT, {}},
    {"Right", VK_RIGHT, {}},
    {"Home", VK_HOME, {}},
    {"End", VK_END, {}},
    {"PgUp", VK_PRIOR, {}},
    {"PgDn", VK_NEXT, {}},
    {"Delete", VK_DELETE, {}},
    {"Insert", VK_INSERT, {}},
    {"Space", VK_SPACE, {}},
    {"F2", VK_F2, {}},
    {"F5", VK_F5, {}},
    {"F9", VK_F9, {}},
    {"F10", VK_F10, {}},
    {"Ctrl+Tab", VK_TAB, {VK_CONTROL}},
    {"Ctrl+Shift+Tab", VK_TAB, {VK_CONTROL, VK_SHIFT}},
    {"Ctrl+PgDn", VK_NEXT, {VK_CONTROL}},
    {"Shift+Down", VK_DOWN, {VK_SHIFT}},
};

constexpr Chord kShortcuts[] = {
    {"Ctrl+S", 'S', {VK_CONTROL}},
    {"Ctrl+N", 'N', {VK_CONTROL}},
    {"Ctrl+O", 'O', {VK_CONTROL}},
    {"Ctrl+F", 'F', {VK_CONTROL}},
    {"Ctrl+R", 'R', {VK_CONTROL}},
    {"Ctrl+C", 'C', {VK_CONTROL}},
    {"Ctrl+X", 'X', {VK_CONTROL}},
    {"Ctrl+V", 'V', {VK_CONTROL}},
    {"Ctrl+A", 'A', {VK_CONTROL}},
    {"Ctrl+L", 'L', {VK_CONTROL}},
    {"Ctrl+1", '1', {VK_CONTROL}},
    {"Ctrl+2", '2', {VK_CONTROL}},
    {"Ctrl+3", '3', {VK_CONTROL}},
    {"Ctrl+4", '4', {VK_CONTROL}},
    {"Ctrl+Delete", VK_DELETE, {VK_CONTROL}},
    {"Ctrl+Insert", VK_INSERT, {VK_CONTROL}},
    {"Ctrl+Shift+F", 'F', {VK_CONTROL, VK_SHIFT}},
    {"Ctrl+Shift+R", 'R', {VK_CONTROL, VK_SHIFT}},
    {"Ctrl+Shift+V", 'V', {VK_CONTROL, VK_SHIFT}},
    {"Ctrl+F4", VK_F4, {VK_CONTROL}},
};

// Every menu command by its keys: Alt with the menu's letter, then the
// letters down to the item ("\r" takes the item the menu opens on).
constexpr const char* kMenuKeys[] = {
    "FN",  "FO",  "FC", "FS", "FA",  "FIT", "FET", "FEE", "FP",  "EI",  "ED",  "ER",
    "ET",  "EC",  "EP", "EL", "EFF", "EFE", "EFI", "EFS", "VTS", "VTB", "VCL", "VCO",
    "VCA", "VCS", "TC", "TY", "TS",  "TO",  "S\r", "WC",  "WT",  "HH",  "HA",  "FX",
};

// What a user types: names, times and command lines, a stray sign, and
// now and then a path far longer than any file name.
const std::string kTexts[] = {
    "Intro",
    "Cue 2",
    "ON DIGOUTPUT:1",
    "OFF DIGOUTPUT:2",
    "00:00:02:00",
    "x",
    "A&B",
    "Z:\\tmp\\show.qvs",
    "12345",
    std::string("Z:\\") + std::string(296, 'p'),
};

// The panes a click lands in.
enum class Pane
{
    Tree,
    Commands,
    Log,
    Output,
    AvailableCommands,
    Toolbar,
    MenuBar,
    StatusBar,
    Caption,
    ShowTabs,
    Dialog,
    FloatingFrame,
    Count
};

const char* const kPaneNames[] = {"task tree",          "command list", "log",      "output",
                                  "available commands", "toolbar",      "menu bar", "status bar",
                                  "main caption",       "view tabs",    "dialog",   "floating bar"};

class ActionSteps : protected EditorSteps
{
public:
    static void Escape(SoakProgram& program, const Action&)
    {
        program.ExpectEscapeEnds(DialogToEnd(program));
        gui::TapKey(VK_ESCAPE);
    }

    static void Key(SoakProgram& program, const Action& action)
    {
        const Chord& chord = kKeys[action.a % std::size(kKeys)];
        if (chord.key == VK_RETURN || chord.key == VK_SPACE)
            program.ExpectExitMayFollow(); // the answer to an exit question
        Press(chord);
    }

    static void Shortcut(SoakProgram&, const Action& action)
    {
        Press(kShortcuts[action.a % std::size(kShortcuts)]);
    }

    static void Menu(SoakProgram& program, const Action& action)
    {
        const std::string keys = kMenuKeys[action.a % std::size(kMenuKeys)];
        if (keys == "FX")
            program.ExpectExitMayFollow();
        Program().WhilePaused([&] {
            gui::TapKey(static_cast<WORD>(keys[0]), {VK_MENU});
            for (size_t i = 1; i < keys.size(); ++i)
                gui::TapKey(keys[i] == '\r' ? VK_RETURN : static_cast<WORD>(keys[i]));
        });
    }

    static void Type(SoakProgram& program, const Action& action)
    {
        program.ExpectExitMayFollow(); // a letter answers a box too
        TypeWhilePaused(kTexts[action.a % std::size(kTexts)]);
    }

    static void Click(SoakProgram&, const Action& action)
    {
        HWND window = PaneWindow(static_cast<Pane>(action.a % static_cast<int>(Pane::Count)));
        if (window == nullptr)
            return;
        const POINT at = PointIn(window, action.b, action.c);
        switch (action.c % 6) {
        case 0:
            gui::DoubleClickAt(window, at);
            return;
        case 1:
            gui::ClickAt(window, at, true);
            return;
        default:
            gui::ClickAt(window, at);
        }
    }

    // A drag across a pane's edge, where the splitters and the bars' borders are.
    static void DragEdge(SoakProgram&, const Action& action)
    {
        HWND window = PaneWindow(static_cast<Pane>(action.a % 5));
        if (window == nullptr)
            return;
        RECT rect = {};
        ::GetWindowRect(window, &rect);
        const int along = static_cast<int>(action.b % 100);
        const POINT edges[] = {
            {rect.right + 2, rect.top + (rect.bottom - rect.top) * along / 100},
            {rect.left - 2, rect.top + (rect.bottom - rect.top) * along / 100},
            {rect.left + (rect.right - rect.left) * along / 100, rect.top - 2},
            {rect.left + (rect.right - rect.left) * along / 100, rect.bottom + 2},
        };
        const POINT from = edges[action.b / 100 % 4];
        const int reach = static_cast<int>(action.c % 400) - 200;
        gui::DragOnScreen(from, POINT{from.x + (action.b / 100 % 4 < 2 ? reach : 0),
                                      from.y + (action.b / 100 % 4 < 2 ? 0 : reach)});
    }

    // A bar taken by its caption strip and let go at a point of the screen.
    static void DragBar(SoakProgram&, const Action& action)
    {
        const int lists[] = {kLogListId, kOutputListId, kAvailableCommandsListId};
        HWND control = DescendantById(ShowFrame(), lists[action.a % 3]);
        if (control == nullptr) {
            for (HWND top : Program().TopWindows())
                if ((control = DescendantById(top, lists[action.a % 3])) != nullptr)
                    break;
        }
        if (control == nullptr || !::IsWindowVisible(control))
            return;
        RECT rect = {};
        ::GetWindowRect(control, &rect);
        const POINT from{(rect.left + rect.right) / 2, rect.top - 6};
        gui::DragOnScreen(from, ScreenPoint(action.b, action.c));
    }

    static void FloatBarAction(SoakProgram&, const Action& action)
    {
        const int lists[] = {kLogListId, kOutputListId, kAvailableCommandsListId};
        HWND control = DescendantById(ShowFrame(), lists[action.a % 3]);
        if (control != nullptr && ::IsWindowVisible(control))
            FloatBar(control);
    }

    static void DragTask(SoakProgram&, const Action& action)
    {
        HWND tree = TaskTree();
        if (tree == nullptr)
            return;
        const auto items = Program().TreeItems(tree);
        if (items.size() < 2)
            return;
        const RECT from = Program().TreeItemRect(tree, items[action.a % items.size()].handle);
        const RECT to = Program().TreeItemRect(tree, items[action.b % items.size()].handle);
        DragTreeItem(POINT{(from.left + from.right) / 2, (from.top + from.bottom) / 2},
                     POINT{(to.left + to.right) / 2, to.top + static_cast<int>(action.c % 16)});
    }

    // Alt+F4, and the question it may ask answered No or Cancel.
    static void AltF4(SoakProgram& program, const Action& action)
    {
        program.ExpectExitMayFollow();
        const bool dialogBefore = program.ModalDialog() != nullptr;
        TapChord(VK_F4, {VK_MENU});
        if (dialogBefore)
            return;
        // A changed show is asked about before the program ends: on a slow
        // machine that question may take a while, and a later action must
        // not be the one that meets it.
        const DWORD questionMs = SaveEnabled() ? kAnswerMayTakeMs : kDialogWaitMs;
        HWND question = nullptr;
        Wait([&] { return !Program().Running() || (question = program.ModalDialog()) != nullptr; },
             questionMs);
        if (question == nullptr)
            return;
        if (action.b % 2 == 0) {
            gui::TapKey('N');
            // The program answers its messages first and takes the key
            // after: the question going says the key was taken.
            Wait([&] { return !Program().Running() || !::IsWindow(question); }, kDialogWaitMs);
        } else {
            program.ExpectEscapeEnds(question);
            gui::TapKey(VK_ESCAPE);
        }
    }

    // The main window minimized from its system menu and brought back as the
    // task bar brings it back.
    static void MinimizeRestore(SoakProgram&, const Action&)
    {
        HWND main = MainWindow();
        if (main == nullptr)
            return;
        Program().WhilePaused([] {
            gui::TapKey(VK_SPACE, {VK_MENU});
            gui::TapKey('N');
        });
        Wait([main] { return ::IsIconic(main) != FALSE; }, kDialogWaitMs);
        ::PostMessageA(main, WM_SYSCOMMAND, SC_RESTORE, 0);
        Wait([main] { return ::IsIconic(main) == FALSE; }, kDialogWaitMs);
    }

    // File | Open by its keys, the soak's show (or a long path) typed, Enter.
    static void OpenByPath(SoakProgram& program, const Action& action)
    {
        if (program.ModalDialog() != nullptr)
            return;
        TapChord('O', {VK_CONTROL});
        HWND dialog = nullptr;
        if (!Wait([&] { return (dialog = program.ModalDialog()) != nullptr; }, kDialogWaitMs))
            return;
        const std::string path =
            action.b % 4 == 0 ? kTexts[std::size(kTexts) - 1] : WindowsPath(program.ShowPath());
        TypeWhilePaused(path);
        gui::TapKey(VK_RETURN);
        // The dialog closes on a show it opens, and on a name it cannot take
        // a box comes over it: either ends the action, or what comes next
        // (an Esc meant for the dialog) reaches the box instead.
        Wait([&] { return !::IsWindowVisible(dialog) || program.ModalDialog() != dialog; },
             kDialogWaitMs);
    }

private:
    static void Press(const Chord& chord)
    {
        if (chord.modifiers[0] == 0) {
            gui::TapKey(chord.key);
            return;
        }
        if (chord.modifiers[1] == 0)
            TapChord(chord.key, {chord.modifiers[0]});
        else
            TapChord(chord.key, {chord.modifiers[0], chord.modifiers[1]});
    }

    static HWND DialogToEnd(SoakProgram& program)
    {
        // A dropped list takes the Esc itself.
        if (Program().TopWindow("ComboLBox") != nullptr)
            return nullptr;
        return program.ModalDialog();
    }

    static HWND FindFloatingFrame()
    {
        for (HWND top : Program().TopWindows())
            if (top != MainWindow() && ClassName(top) != "#32770" &&
                (DescendantById(top, kLogListId) || DescendantById(top, kOutputListId) ||
                 DescendantById(top, kAvailableCommandsListId)))
                return top;
        return nullptr;
    }

    static HWND PaneWindow(Pane pane)
    {
        switch (pane) {
        case Pane::Tree:
            return TaskTree();
        case Pane::Commands:
            return CommandList();
        case Pane::Log:
            return DescendantById(ShowFrame(), kLogListId);
        case Pane::Output:
            return DescendantById(ShowFrame(), kOutputListId);
        case Pane::AvailableCommands:
            return DescendantById(ShowFrame(), kAvailableCommandsListId);
        case Pane::Toolbar:
            return Toolbar("Main");
        case Pane::MenuBar:
            return MenuBar();
        case Pane::StatusBar:
            return VisibleDescendant(MainWindow(), "msctls_statusbar32");
        case Pane::Caption:
            return MainWindow();
        case Pane::ShowTabs:
            return TimelineTabs();
        case Pane::Dialog:
            return SoakProgram::Current().ModalDialog();
        case Pane::FloatingFrame:
        case Pane::Count:
            break;
        }
        return FindFloatingFrame();
    }

    // A point of the window given by two numbers: in its client area, or on
    // its caption for the main window.
    static POINT PointIn(HWND window, unsigned x, unsigned y)
    {
        RECT client = {};
        ::GetClientRect(window, &client);
        if (window == MainWindow()) {
            RECT outer = {};
            ::GetWindowRect(window, &outer);
            POINT caption{outer.left + static_cast<LONG>((outer.right - outer.left) *
                                                         (x % kActionRange) / kActionRange),
                          outer.top + 4 + static_cast<LONG>(y % 14)};
            ::ScreenToClient(window, &caption);
            return caption;
        }
        return POINT{static_cast<LONG>(client.right * (x % kActionRange) / kActionRange),
                     static_cast<LONG>(client.bottom * (y % kActionRange) / kActionRange)};
    }

    static POINT ScreenPoint(unsigned x, unsigned y)
    {
        return POINT{static_cast<LONG>(::GetSystemMetrics(SM_CXSCREEN) * x / kActionRange),
                     static_cast<LONG>(::GetSystemMetrics(SM_CYSCREEN) * y / kActionRange)};
    }
};

using Performer = void (*)(SoakProgram&, const Action&);

struct ActionKind
{
    const char* name;
    int weight;
    Performer perform;
};

// What a user does, and how often.
constexpr ActionKind kActionKinds[] = {
    {"escape", 12, ActionSteps::Escape},
    {"key", 16, ActionSteps::Key},
    {"shortcut", 9, ActionSteps::Shortcut},
    {"menu", 9, ActionSteps::Menu},
    {"type", 9, ActionSteps::Type},
    {"click", 22, ActionSteps::Click},
    {"drag-edge", 4, ActionSteps::DragEdge},
    {"drag-bar", 3, ActionSteps::DragBar},
    {"float-bar", 2, ActionSteps::FloatBarAction},
    {"drag-task", 3, ActionSteps::DragTask},
    {"alt-f4", 2, ActionSteps::AltF4},
    {"minimize-restore", 2, ActionSteps::MinimizeRestore},
    {"open-by-path", 2, ActionSteps::OpenByPath},
};

int TotalWeight()
{
    int total = 0;
    for (const ActionKind& kind : kActionKinds)
        total += kind.weight;
    return total;
}

int KindByWeight(unsigned draw)
{
    int left = static_cast<int>(draw);
    for (int kind = 0; kind < static_cast<int>(std::size(kActionKinds)); ++kind) {
        left -= kActionKinds[kind].weight;
        if (left < 0)
            return kind;
    }
    return 0;
}

// What the action's numbers choose, in words.
std::string Choice(const Action& action)
{
    const std::string kind = kActionKinds[action.kind].name;
    if (kind == "key")
        return kKeys[action.a % std::size(kKeys)].name;
    if (kind == "shortcut")
        return kShortcuts[action.a % std::size(kShortcuts)].name;
    if (kind == "menu") {
        std::string keys = kMenuKeys[action.a % std::size(kMenuKeys)];
        std::string text = std::string("Alt+") + keys[0];
        for (size_t i = 1; i < keys.size(); ++i)
            text += keys[i] == '\r' ? std::string(" Enter") : std::string(" ") + keys[i];
        return text;
    }
    if (kind == "type") {
        const std::string& text = kTexts[action.a % std::size(kTexts)];
        return "\"" +
               (text.size() > 24
                    ? text.substr(0, 8) + "...(" + std::to_string(text.size()) + " chars)"
                    : text) +
               "\"";
    }
    if (kind == "click") {
        const char* how[] = {"double-click", "right-click", "click"};
        return std::string(how[std::min(action.c % 6, 2u)]) + " " +
               kPaneNames[action.a % static_cast<int>(Pane::Count)];
    }
    return {};
}

} // namespace

std::uint64_t Random::Next()
{
    std::uint64_t z = (m_state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

std::vector<Action> DrawActions(std::uint64_t seed, int count)
{
    Random random(seed);
    std::vector<Action> actions;
    for (int i = 0; i < count; ++i) {
        Action action;
        action.kind = KindByWeight(random.Below(static_cast<unsigned>(TotalWeight())));
        action.a = random.Below(kActionRange);
        action.b = random.Below(kActionRange);
        action.c = random.Below(kActionRange);
        actions.push_back(action);
    }
    return actions;
}

std::string Describe(const Action& action)
{
    char numbers[48] = {};
    std::snprintf(numbers, sizeof numbers, "{%d,%u,%u,%u}", action.kind, action.a, action.b,
                  action.c);
    const std::string choice = Choice(action);
    return std::string(kActionKinds[action.kind].name) + (choice.empty() ? "" : " " + choice) +
           " " + numbers;
}

std::string DescribeList(const std::vector<Action>& actions)
{
    std::string text;
    for (size_t i = 0; i < actions.size(); ++i)
        text += "  " + std::to_string(i + 1) + ". " + Describe(actions[i]) + "\n";
    return text;
}

void Perform(SoakProgram& program, const Action& action)
{
    kActionKinds[action.kind].perform(program, action);
}

} // namespace quivane::e2e::soak
