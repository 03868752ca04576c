// OptionsHost: what the Options sheet needs of the windows around it. The
// main frame implements it; a test stands in for it with a show of its own.
#pragma once

#include "framework/core/Types.h"

class CQuivaneDoc;

class OptionsHost
{
public:
    virtual ~OptionsHost() = default;

    // The show whose server address, port and recent addresses the Network
    // page edits; null while no show is open.
    virtual CQuivaneDoc* GetActiveShow() = 0;
    // The show's Log bar takes the scrolling flag the sheet was left with.
    virtual void SetLogScrolling(CQuivaneDoc& show, BOOL scrolling) = 0;
};
