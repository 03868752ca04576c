// The soak of the real program: from each seed a run of random user actions,
// with what must always hold checked after every one. ctest runs a few fixed
// seeds briefly; tools/soak runs new seeds for as long as asked
// (QUIVANE_SOAK_MINUTES). A failure is printed with its seed, the shortest
// list of its actions that still fails, and a screenshot (docs/soak.md).
#include "tests/e2e/Soak.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <sstream>

namespace quivane::e2e::soak {
namespace {

namespace gui = quivane::test;
using Clock = std::chrono::steady_clock;

// The seeds make test runs, and how many actions each: about a minute in all.
constexpr std::uint64_t kFixedSeeds[] = {1001, 2002, 3003};
constexpr int kFixedActions = 25;
// A new seed of a long soak runs this many actions before its final check.
constexpr int kSoakActions = 120;
constexpr int kFixedShrinkMinutes = 4;
constexpr int kSoakShrinkMinutes = 6;

long EnvironmentNumber(const char* name, long fallback)
{
    const char* text = std::getenv(name);
    return text != nullptr && *text != '\0' ? std::strtol(text, nullptr, 10) : fallback;
}

std::vector<std::uint64_t> SeedsFromEnvironment()
{
    std::vector<std::uint64_t> seeds;
    if (const char* text = std::getenv("QUIVANE_SOAK_SEEDS")) {
        std::stringstream list(text);
        std::string seed;
        while (std::getline(list, seed, ','))
            if (!seed.empty())
                seeds.push_back(std::strtoull(seed.c_str(), nullptr, 10));
    }
    return seeds;
}

// A list of actions written as Describe writes their numbers,
// "kind,a,b,c;kind,a,b,c" (QUIVANE_SOAK_LIST): a shortened list replayed.
std::vector<Action> ListFromEnvironment()
{
    std::vector<Action> actions;
    const char* text = std::getenv("QUIVANE_SOAK_LIST");
    std::stringstream list(text != nullptr ? text : "");
    std::string one;
    while (std::getline(list, one, ';')) {
        Action action;
        if (std::sscanf(one.c_str(), "%d,%u,%u,%u", &action.kind, &action.a, &action.b,
                        &action.c) == 4)
            actions.push_back(action);
    }
    return actions;
}

std::string KindOf(const Action& action)
{
    const std::string text = Describe(action);
    return text.substr(0, text.find(' '));
}

struct Found
{
    std::uint64_t seed = 0;
    int drawn = 0;
    Failure failure;
    std::vector<Action> actions; // shortened
    bool replayed = false;
    std::string screenshot;
};

class Soak
{
public:
    Soak() : m_program(TestFolder("QuivaneSoak")) {}

    // Runs a seed (or the list given for it); a failure found, shortened.
    std::optional<Found> RunSeed(std::uint64_t seed, int count, int shrinkMinutes,
                                 std::vector<Action> actions = {})
    {
        if (actions.empty())
            actions = DrawActions(seed, count);
        size_t at = 0;
        const auto failure = m_program.Run(actions, &at);
        if (!failure)
            return std::nullopt;
        Found found{seed, count, *failure, {}, false, {}};
        Screenshot(found, "first");
        std::vector<Action> failing(actions.begin(),
                                    actions.begin() + static_cast<long>(std::min(at + 1, actions.size())));
        found.actions = Shrink(failing, failure->check, shrinkMinutes, found.replayed);
        // The shortest list once more, for its own picture and words.
        if (const auto last = m_program.Run(found.actions); last && last->check == failure->check) {
            found.failure = *last;
            found.screenshot = Screenshot(found, "short");
        }
        m_program.End();
        return found;
    }

private:
    // Drops actions while the same check still fails: halves, then quarters,
    // down to single actions, within the time allowed.
    std::vector<Action> Shrink(std::vector<Action> actions, const std::string& check,
                               int minutes, bool& replayed)
    {
        const auto deadline = Clock::now() + std::chrono::minutes(minutes);
        replayed = FailsAlike(actions, check, &actions);
        if (!replayed)
            return actions;
        for (size_t chunk = std::max<size_t>(actions.size() / 2, 1); chunk >= 1;) {
            bool dropped = false;
            for (size_t start = 0; start < actions.size() && Clock::now() < deadline;) {
                std::vector<Action> fewer = actions;
                fewer.erase(fewer.begin() + static_cast<long>(start),
                            fewer.begin() + static_cast<long>(std::min(start + chunk, fewer.size())));
                if (FailsAlike(fewer, check, &actions))
                    dropped = true;
                else
                    start += chunk;
            }
            if (Clock::now() >= deadline || (chunk == 1 && !dropped))
                break;
            if (!dropped)
                chunk /= 2;
            chunk = std::min(chunk, std::max<size_t>(actions.size() / 2, 1));
        }
        return actions;
    }

    // True when the actions fail the same check; then the actions up to the
    // failing one are kept.
    bool FailsAlike(const std::vector<Action>& actions, const std::string& check,
                    std::vector<Action>* kept)
    {
        size_t at = 0;
        const auto failure = m_program.Run(actions, &at);
        if (!failure || failure->check != check)
            return false;
        *kept = std::vector<Action>(actions.begin(),
                                    actions.begin() + static_cast<long>(std::min(at + 1, actions.size())));
        return true;
    }

    std::string Screenshot(const Found& found, const char* which)
    {
        const std::string folder = gui::ScreenshotFolder();
        ::CreateDirectoryA(folder.c_str(), nullptr);
        const std::string path = folder + "\\soak-" + std::to_string(found.seed) + "-" +
                                 found.failure.check + "-" + which + ".bmp";
        return gui::SaveWindowScreenshot(nullptr, path) ? path : std::string();
    }

    SoakProgram m_program;
};

std::string Report(const Found& found)
{
    std::string text = "SOAK FAILURE [" + found.failure.check + "] seed " +
                       std::to_string(found.seed) + " (" + std::to_string(found.drawn) +
                       " actions drawn)\n  what: " + found.failure.detail + "\n";
    text += found.replayed ? "  shortest list that still fails (" +
                                 std::to_string(found.actions.size()) + " actions):\n"
                           : "  NOT REPLAYED: the list failed once only; the actions up to the "
                             "failure:\n";
    text += DescribeList(found.actions);
    text += "  replay: QUIVANE_SOAK_SEEDS=" + std::to_string(found.seed) +
            " QUIVANE_SOAK_ACTIONS=" + std::to_string(found.drawn) + "\n";
    if (!found.screenshot.empty())
        text += "  screenshot: " + found.screenshot + "\n";
    return text;
}

void Print(const std::string& text)
{
    std::printf("%s", text.c_str());
    std::fflush(stdout);
}

// The fixed seeds, or those named in QUIVANE_SOAK_SEEDS: each holds throughout.
TEST(Soak, EverySeedKeepsWhatMustAlwaysHold)
{
    if (EnvironmentNumber("QUIVANE_SOAK_MINUTES", 0) > 0)
        GTEST_SKIP() << "a timed soak runs new seeds instead";
    std::vector<std::uint64_t> seeds = SeedsFromEnvironment();
    if (seeds.empty())
        seeds.assign(std::begin(kFixedSeeds), std::end(kFixedSeeds));
    const int count = static_cast<int>(EnvironmentNumber("QUIVANE_SOAK_ACTIONS", kFixedActions));
    Soak soak;
    for (std::uint64_t seed : seeds) {
        const auto found = soak.RunSeed(seed, count, kFixedShrinkMinutes, ListFromEnvironment());
        if (found)
            ADD_FAILURE() << Report(*found);
        else
            Print("seed " + std::to_string(seed) + ": " + std::to_string(count) +
                  " actions, every check held\n");
    }
}

// New seeds for QUIVANE_SOAK_MINUTES; every distinct failure (its check and
// the kind of its last action) reported once, with the shortest list found.
TEST(Soak, NewSeedsForTheMinutesAsked)
{
    const long minutes = EnvironmentNumber("QUIVANE_SOAK_MINUTES", 0);
    if (minutes <= 0)
        GTEST_SKIP() << "QUIVANE_SOAK_MINUTES is not set";
    const int count = static_cast<int>(EnvironmentNumber("QUIVANE_SOAK_ACTIONS", kSoakActions));
    const auto deadline = Clock::now() + std::chrono::minutes(minutes);
    Random seeds(static_cast<std::uint64_t>(EnvironmentNumber("QUIVANE_SOAK_FIRST_SEED", 0)) ^
                 (::GetTickCount64() * 0x9E3779B97F4A7C15ull) ^ ::GetCurrentProcessId());
    std::map<std::string, Found> distinct;
    int runs = 0;
    Soak soak;
    while (Clock::now() < deadline) {
        const std::uint64_t seed = seeds.Next() % 1000000000ull;
        ++runs;
        Print("seed " + std::to_string(seed) + " ...\n");
        const auto found = soak.RunSeed(seed, count, kSoakShrinkMinutes);
        if (!found)
            continue;
        const std::string key = found->failure.check + " after " +
                                (found->actions.empty() ? "start" : KindOf(found->actions.back()));
        Print(Report(*found));
        if (distinct.count(key) == 0 ||
            distinct[key].actions.size() > found->actions.size())
            distinct[key] = *found;
    }
    Print("\nSOAK SUMMARY: " + std::to_string(runs) + " seeds, " +
          std::to_string(distinct.size()) + " distinct failures\n");
    for (const auto& [key, found] : distinct)
        Print("\n== " + key + " ==\n" + Report(found));
    EXPECT_TRUE(distinct.empty()) << distinct.size() << " distinct failures";
}

} // namespace
} // namespace quivane::e2e::soak
