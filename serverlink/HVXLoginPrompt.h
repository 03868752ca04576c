// HVXLoginPrompt: how the session asks for the user name and password before
// it connects. The editor installs one that shows its login dialog and keeps
// the user name in its settings; without one, connecting is cancelled.
#pragma once

#include "framework/core/String.h"

class CQuivaneDoc;

class HVXLoginPrompt
{
public:
    virtual ~HVXLoginPrompt() = default;
    // True (OK) with the user name and password; false when cancelled.
    virtual bool Ask(CQuivaneDoc& document, CString& user, CString& password) = 0;

    // The installed prompt, or null.
    static HVXLoginPrompt* Current();
    // Installs the prompt (null: none) and returns the one it replaces.
    static HVXLoginPrompt* Install(HVXLoginPrompt* prompt);
};
