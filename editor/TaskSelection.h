// TaskSelection: the names of the tasks selected in a show's task view, in
// the tree's pre-order. The task tree view implements it; Start and Stop
// Tasks ask the active view for it.
#pragma once

#include "framework/core/String.h"

#include <vector>

class TaskSelection
{
public:
    virtual ~TaskSelection() = default;
    virtual std::vector<CString> GetSelectedTaskNames() const = 0;
};
