// A small task tree built from an outline, and a check of its link invariants.
#pragma once

#include "document/Task.h"

#include <string>
#include <vector>

// One line of an outline: the depth (0 for top level) and the task's name.
struct OutlineLine
{
    int Depth;
    const char* Name;
};

// Builds the outline as linked tasks; returns the first top-level task (the
// caller owns the top-level chain) and every task in pre-order in tasks.
CTask* BuildOutline(const std::vector<OutlineLine>& outline, std::vector<CTask*>& tasks);

// Names in pre-order, following FirstChild and NextSibling only.
std::string PreOrderNames(const CTask* first);

// Empty when the links below first are consistent: each child's Parent is
// its parent, PrevSibling mirrors NextSibling, and the top level has no
// Parent; otherwise what is wrong.
std::string LinkFaults(const CTask* first);

// The fixture tree used by the tree tests, in pre-order A B D E C F G:
//   A ( B ( D E ) C )   F ( G )
const std::vector<OutlineLine>& FixtureOutline();
