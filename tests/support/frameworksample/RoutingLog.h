// Where the sample's command and update handlers write down that they ran,
// and which of them is to take the command.
#pragma once

#include "framework/app/CmdUI.h"

#include <string>
#include <vector>

struct RoutingLog
{
    std::vector<std::string> entries;
    std::string commandTaker; // the target whose command handler returns TRUE
    std::string updateTaker;  // the target whose update handler decides
    BOOL enable = TRUE;       // what the deciding update handler says

    void Reset(const std::string& taker);
    // The command handler's answer: whether the command stops at `target`.
    BOOL Command(const std::string& target);
    // The update handler's work: decide, or let the route go on.
    void Update(const std::string& target, CCmdUI* pCmdUI);
};

RoutingLog& TheRoutingLog();
