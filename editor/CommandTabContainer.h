// CCommandTabContainer: the child frame's tab control with the "Command
// View" and "Timeline View" pages. Switching pages tells the show's views
// first, so they can end an edit or start showing the current task.
#pragma once

#include "toolkit/tabs/OX3DTabViewContainer.h"

class CCommandTabContainer : public COX3DTabViewContainer
{
    DECLARE_DYNAMIC(CCommandTabContainer)
public:
    CCommandTabContainer() = default;

    BOOL SetActivePage(int nIndex) override;
};
