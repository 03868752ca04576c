// CWaitCursor: the hourglass for as long as the object lives.
#pragma once

#include "framework/app/WinApp.h"

class CWaitCursor
{
public:
    CWaitCursor() { AfxGetApp()->DoWaitCursor(1); }
    ~CWaitCursor() { AfxGetApp()->DoWaitCursor(-1); }
    CWaitCursor(const CWaitCursor&) = delete;
    CWaitCursor& operator=(const CWaitCursor&) = delete;

    // Shows the hourglass again after something (a message box) replaced it.
    void Restore() { AfxGetApp()->DoWaitCursor(0); }
};
