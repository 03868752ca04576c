// CModalScript: acts on a modal dialog from inside its own modal loop. A
// thread timer waits for the dialog to come up, hands it to the script once,
// and closes it with Cancel if the script's action left it open, so a broken
// dialog fails the test instead of hanging it.
#pragma once

#include <windows.h>

#include <functional>

class CModalScript
{
public:
    CModalScript(const char* caption, std::function<void(HWND)> act);
    ~CModalScript();
    CModalScript(const CModalScript&) = delete;
    CModalScript& operator=(const CModalScript&) = delete;

    bool Acted() const { return m_acted; }
    // The dialog outlived the script's action and had to be cancelled.
    bool Forced() const { return m_forced; }

private:
    static void CALLBACK OnTimer(HWND, UINT, UINT_PTR, DWORD);
    void Tick();

    static CModalScript* s_current;
    const char* m_caption;
    std::function<void(HWND)> m_act;
    UINT_PTR m_timer = 0;
    int m_ticksSinceAct = 0;
    bool m_acted = false;
    bool m_forced = false;
};
