// CCmdTarget: the base of every object that takes commands through a message
// map (windows, documents, templates, the application).
#pragma once

#include "framework/app/MessageMap.h"
#include "framework/core/Object.h"

class CCmdTarget : public CObject
{
    DECLARE_DYNAMIC(CCmdTarget)
public:
    CCmdTarget() = default;

    // Looks the command up in this object's message map and calls its handler.
    // nCode is CN_COMMAND, CN_UPDATE_COMMAND_UI (pExtra: the CCmdUI), or a
    // notification code packed with its message (MAKELONG(code, WM_NOTIFY)).
    // With pHandlerInfo the handler is only found, not called. Derived classes
    // extend it to route the command on to other targets.
    virtual BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo);

    // The hourglass for a long operation; the calls nest.
    void BeginWaitCursor();
    void EndWaitCursor();
    void RestoreWaitCursor();

protected:
    // The entry of this object's map for a window message, or nullptr.
    const AFX_MSGMAP_ENTRY* FindMessageEntry(UINT nMessage) const;

    static const AFX_MSGMAP* GetThisMessageMap();
    virtual const AFX_MSGMAP* GetMessageMap() const;
};
