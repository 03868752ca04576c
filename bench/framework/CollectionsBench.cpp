// Times the framework's string and collection operations that the compiler
// and document use most, next to the standard library doing the same work.
#include "framework/core/List.h"
#include "framework/core/Map.h"
#include "framework/core/String.h"

#include <chrono>
#include <cstdio>
#include <list>
#include <string>
#include <unordered_map>
#include <vector>

namespace {

// Runs three workloads twice each, once on the framework's class and once on its standard
// counterpart, and prints both times with their ratio. Each benchmark hands two lambdas to the
// timer, which share one counter. Printing that counter makes the results observable, so the
// optimiser can't discard the loops.
constexpr int kKeys = 20000;
constexpr int kRounds = 20;

// Runs the work once, so containers built inside the lambda have their construction and
// destruction timed too; anything captured from outside is not.
template <class F> double MillisecondsOf(F&& work)
{
    const auto start = std::chrono::steady_clock::now();
    work();
    const std::chrono::duration<double, std::milli> elapsed =
        std::chrono::steady_clock::now() - start;
    return elapsed.count();
}

// A ratio above 1 means the framework took longer; a reference time of zero prints 0.00 instead of
// dividing by it.
void Report(const char* what, double ours, double reference)
{
    std::printf("%-44s %9.2f ms   standard library %9.2f ms   ratio %5.2f\n", what, ours, reference,
                reference > 0 ? ours / reference : 0.0);
}

std::vector<std::string> Keys()
{
    std::vector<std::string> keys;
    // The largest product, 19999 * 7919 = 158,372,081, still fits an int, and no two keys are
    // equal.
    for (int i = 0; i < kKeys; ++i)
        keys.push_back("resource:" + std::to_string(i * 7919));
    return keys;
}

void BenchStringMap(const std::vector<std::string>& keys)
{
    long found = 0;
    const double ours = MillisecondsOf([&] {
        CMapStringToPtr map;
        // Sizes the table to 40,001 buckets before the first insert; the standard map below starts
        // at its default size, so its time includes rehashing as it grows.
        map.InitHashTable(kKeys * 2 + 1);
        for (const std::string& key : keys)
            map.SetAt(key.c_str(), nullptr);
        void* value = nullptr;
        for (int round = 0; round < kRounds; ++round) {
            for (const std::string& key : keys)
                found += map.Lookup(key.c_str(), value);
        }
    });
    const double reference = MillisecondsOf([&] {
        std::unordered_map<std::string, void*> map;
        for (const std::string& key : keys)
            map[key] = nullptr;
        for (int round = 0; round < kRounds; ++round) {
            for (const std::string& key : keys)
                found += static_cast<long>(map.count(key));
        }
    });
    Report("string map: insert 20000, look up 400000", ours, reference);
    // The standard half adds 20 * 20,000 = 400,000 when every key is found.
    std::printf("  (found %ld)\n", found);
}

void BenchList()
{
    long sum = 0;
    const double ours = MillisecondsOf([&] {
        CStringList list;
        for (int round = 0; round < kRounds; ++round) {
            for (int i = 0; i < kKeys; ++i)
                list.AddTail("entry");
            // Each round drains the list before the next fills it, so it never holds more than
            // 20,000 entries.
            while (!list.IsEmpty())
                sum += list.RemoveHead().GetLength();
        }
    });
    const double reference = MillisecondsOf([&] {
        std::list<std::string> list;
        for (int round = 0; round < kRounds; ++round) {
            for (int i = 0; i < kKeys; ++i)
                list.emplace_back("entry");
            while (!list.empty()) {
                // Read before the pop, because pop_front returns nothing and destroys the element.
                sum += static_cast<long>(list.front().size());
                list.pop_front();
            }
        }
    });
    Report("string list: add tail / remove head 400000", ours, reference);
    std::printf("  (sum %ld)\n", sum);
}

void BenchStringSearch()
{
    std::string text;
    for (int i = 0; i < 2000; ++i)
        text += "SET var:12 = \"some text\" // comment ";
    const CString ours(text.c_str());
    long hits = 0;
    const double oursMs = MillisecondsOf([&] {
        for (int round = 0; round < kRounds; ++round) {
            // Resuming one past a hit lands on the second slash, which a blank follows, so each
            // "//" counts once: 2,000 per pass, 40,000 per side.
            for (int start = ours.Find("//"); start >= 0; start = ours.Find("//", start + 1))
                ++hits;
        }
    });
    const double referenceMs = MillisecondsOf([&] {
        for (int round = 0; round < kRounds; ++round) {
            for (auto start = text.find("//"); start != std::string::npos;
                 start = text.find("//", start + 1))
                ++hits;
        }
    });
    Report("text search: every \"//\" in 76 KB, 20 times", oursMs, referenceMs);
    std::printf("  (hits %ld)\n", hits);
}

} // namespace

int main()
{
    BenchStringMap(Keys());
    BenchList();
    BenchStringSearch();
    return 0;
}
