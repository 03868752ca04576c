// CCommandTabContainer: the child frame's tab control with the "Command
// View" and "Timeline View" pages. Switching pages ends the show's open
// edit and tells the show's views first, so they show what was committed.
#pragma once

#include "toolkit/tabs/OX3DTabViewContainer.h"

class CCommandTabContainer : public COX3DTabViewContainer
{
    DECLARE_DYNAMIC(CCommandTabContainer)
public:
    CCommandTabContainer() = default;

    BOOL SetActivePage(int nIndex) override;
};
