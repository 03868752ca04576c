/*
 * Keeps one log, shared by the whole program, of the targets a command or update reached. Reset()
 * empties it and names the one target that takes both, so it comes before each route.
 */
#include "tests/support/frameworksample/RoutingLog.h"

void RoutingLog::Reset(const std::string& taker)
{
    entries.clear();
    commandTaker = taker;
    updateTaker = taker;
    enable = TRUE;
}

BOOL RoutingLog::Command(const std::string& target)
{
    entries.push_back(target);
    return target == commandTaker;
}

void RoutingLog::Update(const std::string& target, CCmdUI* pCmdUI)
{
    entries.push_back(target);
    if (target == updateTaker)
        pCmdUI->Enable(enable);
    else
        pCmdUI->ContinueRouting();
}

RoutingLog& TheRoutingLog()
{
    static RoutingLog log;
    return log;
}
