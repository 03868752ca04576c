/*
 * Pumps the thread's message queue and puts a view in a frame of its own, so that a benchmark can
 * time window work from a settled state. ShowViewInFrame makes the frame, activates, sizes and
 * shows the view, then drains the queue before returning. The timer measures from a time point the
 * caller took earlier.
 */
#include "bench/support/BenchWindows.h"

#include "editor/res/Resource.h"

namespace bench {

double MillisecondsSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

void PumpMessages()
{
    MSG msg;
    while (::PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
        CWinApp* app = AfxGetApp();
        if (app == nullptr || !app->PreTranslateMessage(&msg)) {
            ::TranslateMessage(&msg);
            ::DispatchMessageA(&msg);
        }
    }
}

void PumpToFirstPaint()
{
    MSG msg;
    // Ends when the queue is empty and no paint is flagged; the cap stops it when a window keeps
    // invalidating itself.
    for (int round = 0; round < 100000; ++round) {
        if (!::PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
            if ((HIWORD(::GetQueueStatus(QS_PAINT)) & QS_PAINT) == 0)
                return;
            continue;
        }
        ::TranslateMessage(&msg);
        ::DispatchMessageA(&msg);
    }
}

CView* ShowViewInFrame(CDocument& document, CRuntimeClass* viewClass, int width, int height)
{
    CCreateContext context;
    context.m_pNewViewClass = viewClass;
    context.m_pCurrentDoc = &document;
    // On the heap because a CFrameWnd deletes itself once its window is destroyed.
    auto* frame = new CFrameWnd;
    if (!frame->LoadFrame(IDR_MAINFRAME, WS_OVERLAPPEDWINDOW, nullptr, &context))
        return nullptr;
    auto* view = dynamic_cast<CView*>(frame->GetDescendantWindow(AFX_IDW_PANE_FIRST, TRUE));
    if (view == nullptr) {
        frame->DestroyWindow();
        return nullptr;
    }
    frame->SetActiveView(view);
    frame->SetWindowPos(nullptr, 0, 0, width, height, SWP_NOZORDER);
    frame->ShowWindow(SW_SHOW);
    AfxGetApp()->m_pMainWnd = frame;
    PumpMessages();
    return view;
}

} // namespace bench
