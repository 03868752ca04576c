// CStatusBarEx: the main frame's status bar, the skinned status bar with
// nothing added.
#pragma once

#include "toolkit/toolbars/OXStatusBar.h"

class CStatusBarEx : public COXStatusBar
{
    DECLARE_DYNAMIC(CStatusBarEx)
public:
    CStatusBarEx() = default;
};
