/*
 * Routes commands and window messages to handlers by walking a chain of message maps, from the
 * object's own class towards its bases. OnCmdMsg finds and usually calls a command's handler,
 * while FindMessageEntry only returns the entry. Both start at the virtual GetMessageMap, so a
 * derived class's entry wins over its base's.
 */
#include "framework/app/CmdTarget.h"

#include "framework/app/WinApp.h"

IMPLEMENT_DYNAMIC(CCmdTarget, CObject)

const AFX_MSGMAP* CCmdTarget::GetMessageMap() const
{
    return GetThisMessageMap();
}

const AFX_MSGMAP* CCmdTarget::GetThisMessageMap()
{
    // The entry with a null pfn ends every scan of a table, and the null base link ends the walk
    // over the maps.
    static const AFX_MSGMAP_ENTRY entries[] = {{0, 0, 0, 0, 0, nullptr}};
    static const AFX_MSGMAP messageMap = {nullptr, &entries[0]};
    return &messageMap;
}

namespace {

bool MatchesCommand(const AFX_MSGMAP_ENTRY& entry, UINT nMessage, UINT nCode, UINT nID)
{
    return entry.nMessage == nMessage && entry.nCode == nCode && nID >= entry.nID &&
           nID <= entry.nLastID;
}

bool MatchesMessage(const AFX_MSGMAP_ENTRY& entry, UINT nMessage)
{
    // Here nSig holds the address of a UINT with the message number, so the number is read at
    // lookup time.
    if (entry.nMessage == kRegisteredMessageEntry)
        return *reinterpret_cast<const UINT*>(entry.nSig) == nMessage;
    // The zero checks keep command and notification entries from matching as plain window
    // messages.
    return entry.nMessage == nMessage && entry.nCode == 0 && entry.nID == 0 && entry.nLastID == 0;
}

} // namespace

BOOL CCmdTarget::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    // The message travels in the high word of the code; none means WM_COMMAND.
    UINT nMessage = 0;
    // The update code is compared whole with an entry's nCode. Others are split: MAKELONG(5,
    // WM_NOTIFY) gives message WM_NOTIFY and code 5.
    if (nCode != CN_UPDATE_COMMAND_UI) {
        nMessage = HIWORD(nCode);
        nCode = LOWORD(nCode);
    }
    if (nMessage == 0)
        nMessage = WM_COMMAND;
    for (const AFX_MSGMAP* map = GetMessageMap(); map != nullptr;
         map = map->pfnGetBaseMap ? map->pfnGetBaseMap() : nullptr) {
        for (const AFX_MSGMAP_ENTRY* entry = map->lpEntries; entry->pfn != nullptr; ++entry) {
            if (!MatchesCommand(*entry, nMessage, static_cast<UINT>(nCode), nID))
                continue;
            if (pHandlerInfo != nullptr) {
                pHandlerInfo->pTarget = this;
                pHandlerInfo->pEntry = entry;
                return TRUE;
            }
            const AFX_MSGCALL call = {0, 0, nID, pExtra};
            // The first match ends the search, even when its handler returns FALSE.
            return static_cast<BOOL>(entry->pfn(this, call));
        }
    }
    return FALSE;
}

const AFX_MSGMAP_ENTRY* CCmdTarget::FindMessageEntry(UINT nMessage) const
{
    for (const AFX_MSGMAP* map = GetMessageMap(); map != nullptr;
         map = map->pfnGetBaseMap ? map->pfnGetBaseMap() : nullptr) {
        for (const AFX_MSGMAP_ENTRY* entry = map->lpEntries; entry->pfn != nullptr; ++entry) {
            if (MatchesMessage(*entry, nMessage))
                return entry;
        }
    }
    return nullptr;
}

void CCmdTarget::BeginWaitCursor()
{
    if (CWinApp* app = AfxGetApp())
        app->DoWaitCursor(1);
}

void CCmdTarget::EndWaitCursor()
{
    if (CWinApp* app = AfxGetApp())
        app->DoWaitCursor(-1);
}

void CCmdTarget::RestoreWaitCursor()
{
    if (CWinApp* app = AfxGetApp())
        app->DoWaitCursor(0);
}
