// CAliasEntry: one alias of a show, a name and the text it stands for.
#pragma once

#include "framework/core/String.h"

class CAliasEntry
{
public:
    CString Name;
    CString Root;
    // Defined by an alias line of a protected task, whose texts leave memory
    // only scrambled: the show file stores no such alias.
    BOOL Protected = FALSE;
};
