// COXSizeDockContext: the dock context of every sizable bar. The bar creates
// and owns it; the drag itself is the framework context's until the sizable
// drag is built on it.
#pragma once

#include "framework/Framework.h"

class COXSizeDockContext : public CDockContext
{
public:
    explicit COXSizeDockContext(CControlBar* pBar);
};
