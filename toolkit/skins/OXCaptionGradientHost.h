// COXCaptionGradientHost: what the "Office 2003" caption button needs of a
// docking bar whose caption it sits on, so that the button's face continues
// the caption gradient behind it. The sizable control bar implements it.
#pragma once

#include "framework/Framework.h"

class COXCaptionGradientHost
{
public:
    virtual ~COXCaptionGradientHost() = default;

    // The caption rectangle in window coordinates, and whether the bar is
    // docked horizontally (its caption gradient then runs left to right).
    virtual void GetCaptionGradient(CRect& rectCaption, BOOL& bHorizontalDock) const = 0;

protected:
    COXCaptionGradientHost() = default;
};
