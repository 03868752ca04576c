// CAliasEntry: one alias of a show, a name and the text it stands for.
#pragma once

#include "framework/core/String.h"

class CAliasEntry
{
public:
    CString Name;
    CString Root;
};
