// CModalScript: acts on a modal dialog from inside its own modal loop. A
// thread timer waits for the dialog to come up and hands it to the script
// once. A dialog that outlives the script's action past the limit is closed,
// with any box it opened that nobody answers, and the test fails naming each,
// so a broken dialog fails the test instead of hanging it.
#pragma once

#include "tests/support/gui/GuiTestSupport.h"

#include <windows.h>

#include <functional>
#include <vector>

class CModalScript
{
public:
    CModalScript(const char* caption, std::function<void(HWND)> act,
                 DWORD standLimitMs = quivane::test::kBoxStandLimitMs);
    ~CModalScript();
    CModalScript(const CModalScript&) = delete;
    CModalScript& operator=(const CModalScript&) = delete;

    bool Acted() const { return m_acted; }
    // The dialog outlived the script's action and had to be closed.
    bool Forced() const { return m_forced; }

private:
    static void CALLBACK OnTimer(HWND, UINT, UINT_PTR, DWORD);
    void Tick();
    void CloseFrontBox(HWND hDialog);

    static CModalScript* s_current;
    const char* m_caption;
    std::function<void(HWND)> m_act;
    DWORD m_standLimitMs;
    UINT_PTR m_timer = 0;
    HWND m_dialog = nullptr;
    ULONGLONG m_shownAt = 0;
    // Boxes whose closing has been asked for, until they are gone.
    std::vector<HWND> m_closed;
    bool m_acted = false;
    bool m_forced = false;
};
