// What the window benchmarks share: a clock read in milliseconds, a pump of
// the messages waiting, and a plain frame holding the one view a benchmark
// measures, so each benchmark is about its view and not its set-up.
#pragma once

#include "framework/Framework.h"

#include <chrono>

namespace bench {

using Clock = std::chrono::steady_clock;

double MillisecondsSince(Clock::time_point start);

// Dispatches the messages waiting, through the application's
// PreTranslateMessage as the program's own loop does.
void PumpMessages();

// Dispatches until no paint is pending: what was shown has been painted once.
void PumpToFirstPaint();

// A frame of the editor's main-frame resources holding one view of the class
// over the document, at the size and shown, as the application's main
// window; null when the frame could not be made (no display).
CView* ShowViewInFrame(CDocument& document, CRuntimeClass* viewClass, int width, int height);

} // namespace bench
