// CQuivaneApp: the application object. Its start-up opens the registry
// profile and shows the main frame.
#pragma once

#include "toolkit/skins/OXSkinnedApp.h"

class CQuivaneApp : public COXSkinnedApp
{
public:
    CQuivaneApp();

    BOOL InitInstance() override;

private:
    BOOL CreateMainFrame();
    BOOL ProcessStartupCommandLine();
    void InstallServices();
};
