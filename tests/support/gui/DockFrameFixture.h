// The frame the docking and bar tests run in: 1000 x 600 client pixels with
// a sizable dock bar on each side, docking allowed on every side and floating
// bars in mini frames, as a show's frame sets itself up.
#pragma once

#include "framework/Framework.h"

class COXSizeDockBar;

namespace quivane::test {

// Gives the frame a sizable dock bar on each side and allows docking on every
// side; false when a bar's window fails.
bool AddSizeDockBars(CFrameWnd* pFrame);

class DockFrameFixture
{
public:
    static constexpr int kClientWidth = 1000;
    static constexpr int kClientHeight = 600;

    // Creates the window of pFrame (which deletes itself with its window),
    // sizes its client area, adds pPane as the view pane when given, then the
    // four dock bars, and makes it the application's main window. Not shown
    // yet: the caller docks its bars first. False when a window fails.
    bool Create(CFrameWnd* pFrame, LPCTSTR lpszTitle, CWnd* pPane = nullptr);
    // Destroys the frame if it is still there and lets the messages settle.
    void Destroy();

    CFrameWnd* Frame() const { return m_pFrame; }
    COXSizeDockBar* Dock(UINT nID) const;

private:
    void SizeClientArea();

    CFrameWnd* m_pFrame = nullptr;
};

} // namespace quivane::test
