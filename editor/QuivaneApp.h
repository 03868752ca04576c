// CQuivaneApp: the application object. Its start-up opens the registry
// profile and shows the main frame.
#pragma once

#include "framework/app/WinApp.h"

class CQuivaneApp : public CWinApp
{
public:
    CQuivaneApp();

    BOOL InitInstance() override;

private:
    BOOL CreateMainFrame();
    BOOL ProcessStartupCommandLine();
};
