// The soak: the real program walked by a long run of random but plausible
// user actions drawn from a seed, with what must always hold checked after
// every action, and a failing run shortened to the fewest actions that still
// fail (docs/soak.md).
#pragma once

#include "tests/e2e/EditorSteps.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace quivane::e2e::soak {

// One action of a run: its kind and three numbers drawn for it, which choose
// the key, the pane, the point and the like when it is performed, so that a
// list of actions replays the same way.
struct Action
{
    int kind = 0;
    unsigned a = 0;
    unsigned b = 0;
    unsigned c = 0;
};

// The numbers an action draws lie in [0, kActionRange).
inline constexpr unsigned kActionRange = 10000;

// What broke: the name of the check (the same name is the same failure) and
// what it saw.
struct Failure
{
    std::string check;
    std::string detail;
};

// A small random generator of our own (splitmix64): the same seed gives the
// same actions with any standard library.
class Random
{
public:
    explicit Random(std::uint64_t seed) : m_state(seed) {}
    std::uint64_t Next();
    unsigned Below(unsigned bound) { return static_cast<unsigned>(Next() % bound); }

private:
    std::uint64_t m_state;
};

// The actions a seed draws, by the weights of the action table.
std::vector<Action> DrawActions(std::uint64_t seed, int count);
std::string Describe(const Action& action);
std::string DescribeList(const std::vector<Action>& actions);

// The program under the soak, its show, and the checks.
class SoakProgram : protected EditorSteps
{
public:
    explicit SoakProgram(std::string folder);
    ~SoakProgram();

    // Starts the program on a fresh copy of the soak's show; a failure when
    // it does not come up.
    std::optional<Failure> Start();
    void End();
    // Performs the actions one by one, checking after each, then the final
    // save and reopen; the first failure, with the index of the action it
    // followed (the count of actions for the final check).
    std::optional<Failure> Run(const std::vector<Action>& actions, size_t* failedAt = nullptr);

    // Performs one action and checks what must always hold.
    std::optional<Failure> Step(const Action& action);
    // Ctrl+S, then the saved show reopened: it holds what the program showed.
    std::optional<Failure> SavedShowReopens();

    static SoakProgram& Current() { return *s_current; }
    const std::string& ShowPath() const { return m_showPath; }
    const std::string& Folder() const { return m_folder; }
    // A modal dialog or box of the program that takes the input now (the
    // last of a chain of boxes), or null.
    HWND ModalDialog() const;
    // The action may close the program without a fault (Alt+F4, File Exit,
    // an answer to a box).
    void ExpectExitMayFollow()
    {
        m_exitMayFollow = true;
        m_exitAskedAt = ::GetTickCount64();
    }
    // The window that an Esc is expected to end, with a dropped list in the
    // way taken into account; null when none.
    void ExpectEscapeEnds(HWND dialog) { m_escapeEnds = dialog; }

    // The checks, each a failure or nothing.
    std::optional<Failure> CheckAlive();
    std::optional<bool> AnswersWithin(DWORD ms) const;
    std::optional<Failure> CheckAnswers();
    std::optional<Failure> CheckOnScreen() const;
    std::optional<Failure> CheckDialogsAboveOwners() const;
    std::string DialogUnderOwner() const;
    std::optional<Failure> CheckModalActive() const;
    std::optional<Failure> CheckEscapeEnded();
    std::optional<Failure> CheckSavedFilesRead();

private:
    struct FileStamp
    {
        std::string name;
        ULONGLONG written = 0;
        ULONGLONG size = 0;
    };

    std::optional<Failure> WaitShowOpen();
    std::vector<FileStamp> ShowFiles() const;
    std::optional<Failure> DismissDialogs();
    std::string SelectedTask();
    std::string ShownContent(const std::string& task);
    std::string LatestSavedShow(ULONGLONG since) const;

    std::string m_folder;
    std::string m_showPath;
    RemoteProgram m_program;
    std::vector<FileStamp> m_files;
    bool m_exitMayFollow = false;
    // When an action last may have asked for the exit: an exit that waits
    // for a show's worker runs messages meanwhile, and ends the program a
    // little after the actions that follow.
    ULONGLONG m_exitAskedAt = 0;
    HWND m_escapeEnds = nullptr;
    static inline SoakProgram* s_current = nullptr;
};

// Performs an action in the program (SoakActions.cpp).
void Perform(SoakProgram& program, const Action& action);

} // namespace quivane::e2e::soak
