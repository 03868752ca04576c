// The drain time of a burst of log lines: a worker hands the Log bar 60,000
// lines as fast as it can, as the receive thread does when the show server
// sends them in one write, and the UI thread runs its message loop until the
// last one is in the list. The Log moves lines in timer-paced slices so that
// input is never kept waiting; the reference is the same lines added straight
// into a list box of the same bar in one batch, the least the list takes.
// Run it on a display: DISPLAY=... tools/wine-run log_burst_bench.exe
#include "editor/RemoteLogBar.h"
#include "tests/support/gui/DockFrameFixture.h"

#include <windows.h>

#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

class CBenchApp : public CWinApp
{
public:
    CBenchApp() : CWinApp("Quivane Log Burst Bench") {}
};
CBenchApp theApp;

constexpr int kBurstLines = 60000;
constexpr DWORD kLogBarStyle = 0x5000C304;
constexpr int kRounds = 3;

using Clock = std::chrono::steady_clock;

double MillisecondsSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

std::string LineText(int k)
{
    char text[32] = {};
    std::snprintf(text, sizeof text, "Burst %06d", k);
    return text;
}

// Runs the message loop until the condition holds.
void PumpUntil(const std::function<bool()>& done)
{
    MSG msg;
    while (!done()) {
        if (::PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
            ::TranslateMessage(&msg);
            ::DispatchMessageA(&msg);
        } else {
            ::MsgWaitForMultipleObjects(0, nullptr, FALSE, 5, QS_ALLINPUT);
        }
    }
}

double DrainMilliseconds(CRemoteLogBar& bar)
{
    bar.ClearLog();
    const auto start = Clock::now();
    std::thread worker([&bar] {
        for (int k = 1; k <= kBurstLines; ++k)
            bar.AddLine("HVX", LineText(k).c_str(), FALSE);
    });
    PumpUntil([&bar] { return bar.m_ListBox.GetCount() >= kBurstLines; });
    const double elapsed = MillisecondsSince(start);
    worker.join();
    return elapsed;
}

double ReferenceMilliseconds(CListBox& list)
{
    list.ResetContent();
    const auto start = Clock::now();
    list.SetRedraw(FALSE);
    for (int k = 1; k <= kBurstLines; ++k)
        list.AddString(("HVX - " + LineText(k)).c_str());
    list.SetRedraw(TRUE);
    list.Invalidate();
    PumpUntil([] { return (HIWORD(::GetQueueStatus(QS_PAINT)) & QS_PAINT) == 0; });
    return MillisecondsSince(start);
}

} // namespace

int main()
{
    quivane::test::DockFrameFixture fixture;
    auto* frame = new CFrameWnd; // deletes itself with its window
    if (!fixture.Create(frame, "Log burst")) {
        std::printf("no frame\n");
        return 1;
    }
    auto bar = std::make_unique<CRemoteLogBar>();
    if (!bar->CreateBar(frame, "Log", kLogBarID, kLogBarStyle, CRect(0, 0, 400, 200))) {
        std::printf("no Log bar\n");
        return 1;
    }
    bar->SetScrolling(TRUE);
    bar->EnableDocking(CBRS_ALIGN_ANY);
    frame->DockControlBar(bar.get(), AFX_IDW_DOCKBAR_BOTTOM);
    frame->ShowWindow(SW_SHOWNA);
    frame->RecalcLayout();

    std::printf("Log burst of %d lines from a worker (%d rounds)\n", kBurstLines, kRounds);
    for (int round = 1; round <= kRounds; ++round) {
        const double drain = DrainMilliseconds(*bar);
        const double reference = ReferenceMilliseconds(bar->m_ListBox);
        std::printf("  round %d: Log bar drain %8.1f ms   list box alone %8.1f ms   (%.2fx)\n",
                    round, drain, reference, drain / reference);
    }
    bar->DestroyWindow();
    fixture.Destroy();
    return 0;
}
