// The timeline of one task that switches a range of DMX outputs on and off:
// the build and first paint of the tracks for ranges of 512 to 4,096 numbers
// (and one far past the view's bound), and one scroll step through the
// longest, in milliseconds. The reference is the 512-number build scaled
// linearly to each range: a build that is linear in its tracks stays close to
// it. A paint draws only the rows in view, so it does not grow with the range.
// Then one build of a task that fills the view's tracks with a 4,096-number
// range and follows it with 100,000 range lines of numbers that have no track;
// its reference is the build of the same lines naming the first range's own
// tracks, whose events the build's bound already cuts short.
// First of all, while the process's peak is still low: builds of long lines
// (a resource word padded to 200 KB, a long curve file name, thousands of
// lines padded just short of the name bound), their time and the memory the
// process grew by, against the plain 4,096-number range.
#include "bench/support/BenchWindows.h"
#include "document/Command.h"
#include "document/QuivaneDoc.h"
#include "document/Task.h"
#include "editor/TimelineView.h"
#include "tests/support/frameworksample/RecordingApp.h"

#include <psapi.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace {

CRecordingApp theApp("Quivane Timeline Bench");

using bench::Clock;
using bench::MillisecondsSince;
using bench::PumpMessages;

constexpr int kRounds = 5;
constexpr int kScrollSteps = 60;
constexpr int kReferenceRange = 512;

double Median(std::vector<double> times)
{
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

CTask* RangeTask(CQuivaneDoc& doc, int nLast)
{
    CTask* task = doc.InsertTask(nullptr, doc.GetLastTopLevelTask());
    const std::string range = "DMXOUTPUT:1-" + std::to_string(nLast);
    const std::pair<const char*, std::string> lines[] = {{"00:00:01:00", "ON " + range},
                                                         {"00:00:02:00", "OFF " + range}};
    for (const auto& [time, text] : lines) {
        CCommand* command = task->AppendCommand();
        command->Time.SetText(time);
        command->Command.SetText(text.c_str());
    }
    return task;
}

constexpr int kPastTheBoundLines = 100000;

// The first line fills the view's tracks; every later line is a range of new
// numbers, or of the first line's own when bOwnNumbers.
CTask* PastTheBoundTask(CQuivaneDoc& doc, bool bOwnNumbers)
{
    CTask* task = doc.InsertTask(nullptr, doc.GetLastTopLevelTask());
    CCommand* first = task->AppendCommand();
    first->Time.SetText("00:00:01:00");
    first->Command.SetText("ON DMXOUTPUT:1-4096");
    const char* later = bOwnNumbers ? "OFF DMXOUTPUT:1-4096" : "ON DMXOUTPUT:5001-9096";
    for (int i = 0; i < kPastTheBoundLines; ++i) {
        CCommand* command = task->AppendCommand();
        command->Time.SetText("00:00:02:00");
        command->Command.SetText(later);
    }
    return task;
}

int CountEvents(const CTimelineView& view)
{
    int nEvents = 0;
    for (int i = 0; i < view.GetTrackCount(); ++i)
        nEvents += view.GetTrack(i)->GetEventCount();
    return nEvents;
}

// One build of each past-the-bound task, timed alone.
void BuildPastTheBound(CQuivaneDoc& doc, CTimelineView& view)
{
    std::printf("4096-number range, then %d range lines of:\n", kPastTheBoundLines);
    std::printf("%-24s %7s %8s %10s\n", "later lines", "tracks", "events", "build ms");
    for (const bool bOwnNumbers : {true, false}) {
        CTask* task = PastTheBoundTask(doc, bOwnNumbers);
        const auto start = Clock::now();
        doc.SetCurrentTask(0, task);
        const double build = MillisecondsSince(start);
        std::printf("%-24s %7d %8d %10.2f%s\n", bOwnNumbers ? "own numbers" : "new numbers",
                    view.GetTrackCount(), CountEvents(view), build,
                    bOwnNumbers ? " (reference)" : "");
        view.UpdateWindow();
        PumpMessages();
    }
}

constexpr int kLongPadding = 200000;
constexpr int kUnderTheBoundLines = 4096;
constexpr double kBytesPerMegabyte = 1024.0 * 1024.0;

// One task of the two lines of DMXOUTPUT:1 with the given lines between.
CTask* LinesTask(CQuivaneDoc& doc, const std::vector<std::string>& between)
{
    CTask* task = doc.InsertTask(nullptr, doc.GetLastTopLevelTask());
    std::vector<std::string> lines{"ON DMXOUTPUT:1"};
    lines.insert(lines.end(), between.begin(), between.end());
    lines.push_back("OFF DMXOUTPUT:1");
    for (size_t i = 0; i < lines.size(); ++i) {
        CCommand* command = task->AppendCommand();
        command->Time.SetText(i + 1 < lines.size() ? "00:00:01:00" : "00:00:02:00");
        command->Command.SetText(lines[i].c_str());
    }
    return task;
}

struct LongLineCase
{
    const char* label;
    std::vector<std::string> between;
};

std::vector<LongLineCase> LongLineCases()
{
    const std::string padding(kLongPadding, '[');
    const std::string underTheBound(kMaxTimelineNameLength - 16, '[');
    return {
        {"plain range (reference)", {"ON DMXOUTPUT:1-4096"}},
        {"200 KB range word", {"ON DMXOUTPUT" + padding + ":1-4096"}},
        {"200 KB single word", {"ON DMXOUTPUT" + padding + ":1"}},
        {"200 KB curve file name",
         {"ON ANAOUTPUT:1-4096 \"" + std::string(kLongPadding, 'w') + ".wav\""}},
        {"4,096 lines of 256 chars",
         std::vector<std::string>(kUnderTheBoundLines, "ON DMXOUTPUT" + underTheBound + ":1-4096")},
    };
}

PROCESS_MEMORY_COUNTERS ProcessMemory()
{
    PROCESS_MEMORY_COUNTERS counters = {};
    counters.cb = sizeof counters;
    ::GetProcessMemoryInfo(::GetCurrentProcess(), &counters, sizeof counters);
    return counters;
}

double Megabytes(SIZE_T nFrom, SIZE_T nTo)
{
    return nTo > nFrom ? static_cast<double>(nTo - nFrom) / kBytesPerMegabyte : 0.0;
}

// The build and first paint of each long-line task, timed alone, with the
// private bytes the process holds once it is built and the growth of its peak.
void BuildLongLines(CQuivaneDoc& doc, CTimelineView& view)
{
    std::printf("%-26s %7s %8s %10s %10s %12s %12s\n", "long lines", "tracks", "events", "build ms",
                "paint ms", "held MB", "peak +MB");
    for (const LongLineCase& c : LongLineCases()) {
        CTask* task = LinesTask(doc, c.between);
        const PROCESS_MEMORY_COUNTERS before = ProcessMemory();
        auto start = Clock::now();
        doc.SetCurrentTask(0, task);
        const double build = MillisecondsSince(start);
        start = Clock::now();
        view.UpdateWindow();
        const double paint = MillisecondsSince(start);
        const PROCESS_MEMORY_COUNTERS after = ProcessMemory();
        std::printf("%-26s %7d %8d %10.2f %10.2f %12.2f %12.2f\n", c.label, view.GetTrackCount(),
                    CountEvents(view), build, paint,
                    Megabytes(before.PagefileUsage, after.PagefileUsage),
                    Megabytes(before.PeakPagefileUsage, after.PeakPagefileUsage));
        PumpMessages();
    }
}

struct BuildTimes
{
    double build;
    double paint;
};

// Shows the task of a range (the build) and paints it, kRounds times with a
// fresh task.
BuildTimes BuildAndPaint(CQuivaneDoc& doc, CTimelineView& view, int nLast)
{
    std::vector<double> builds;
    std::vector<double> paints;
    for (int i = 0; i < kRounds; ++i) {
        CTask* task = RangeTask(doc, nLast);
        auto start = Clock::now();
        doc.SetCurrentTask(0, task);
        builds.push_back(MillisecondsSince(start));
        start = Clock::now();
        view.UpdateWindow();
        paints.push_back(MillisecondsSince(start));
        PumpMessages();
    }
    return {Median(builds), Median(paints)};
}

double ScrollStep(CTimelineView& view)
{
    std::vector<double> times;
    for (int i = 0; i < kScrollSteps; ++i) {
        const auto start = Clock::now();
        view.SendMessage(WM_VSCROLL, SB_PAGEDOWN);
        view.UpdateWindow();
        times.push_back(MillisecondsSince(start));
    }
    return Median(times);
}

} // namespace

int main()
{
    std::setvbuf(stdout, nullptr, _IONBF, 0);
    auto* doc = new CQuivaneDoc;
    doc->m_bAutoDelete = FALSE;
    auto* view = dynamic_cast<CTimelineView*>(
        bench::ShowViewInFrame(*doc, RUNTIME_CLASS(CTimelineView), 900, 650));
    if (view == nullptr)
        return 1;
    CFrameWnd* frame = view->GetParentFrame();
    BuildLongLines(*doc, *view);

    const double reference = BuildAndPaint(*doc, *view, kReferenceRange).build;
    std::printf("%-24s %7s %10s %14s %10s %10s\n", "range", "tracks", "build ms", "linear ref ms",
                "us/track", "paint ms");
    for (int nLast : {512, 1024, 2048, 4096, 65536}) {
        const BuildTimes times = BuildAndPaint(*doc, *view, nLast);
        const int tracks = view->GetTrackCount();
        std::printf("DMXOUTPUT:1-%-12d %7d %10.2f %14.2f %10.2f %10.2f\n", nLast, tracks,
                    times.build, reference * tracks / kReferenceRange,
                    1000.0 * times.build / std::max(1, tracks), times.paint);
    }
    std::printf("scroll one page through %d tracks: median %.3f ms over %d steps\n",
                view->GetTrackCount(), ScrollStep(*view), kScrollSteps);
    BuildPastTheBound(*doc, *view);

    frame->DestroyWindow();
    PumpMessages();
    delete doc;
    return 0;
}
