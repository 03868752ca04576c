// Message maps: tables that route window messages, commands, command-UI
// updates and control notifications to member functions named On + event.
//
// Each entry holds the message (or WM_COMMAND / WM_NOTIFY and their reflected
// forms), the notification code, the command-id range and a small function
// that unpacks the parameters and calls the handler on the class that
// declared the map. A class's map ends with a link to its base class's map,
// so a lookup walks from the most derived class to CCmdTarget.
#pragma once

#include "framework/app/CmdUI.h"
#include "framework/app/StandardIds.h"

#include <windows.h>

#include <commctrl.h>

// Forward declarations are enough here because the macros expand in the source files that hold the
// maps. There, the wrapper classes an entry uses (CWnd, CDC, CMenu, CPoint) must be fully
// declared.
class CCmdTarget;
class CScrollBar;

#ifndef WM_CTLCOLOR
// The one message under which every WM_CTLCOLORxxx reaches a message map.
#define WM_CTLCOLOR 0x0019
#endif

// Notification codes that OnCmdMsg dispatches on: a command proper, and the
// question whether a command is enabled.
#define CN_COMMAND 0
// Stored in an entry as a UINT, -1 becomes 0xFFFFFFFF. Control codes travel as 16-bit values and
// end at 0xFFFF, so none of them can be mistaken for an update query.
#define CN_UPDATE_COMMAND_UI (-1)

// What an ON_NOTIFY handler receives through OnCmdMsg.
struct AFX_NOTIFY
{
    // The notification's own result, written by the handler. It is separate from the thunk's TRUE,
    // which only says that the notification was handled.
    LRESULT* pResult;
    NMHDR* pNMHDR;
};

// What a reflected WM_CTLCOLOR handler receives.
struct AFX_CTLCOLOR
{
    // ON_WM_CTLCOLOR_REFLECT does not pass this one on; its handler gets just the DC and the kind.
    HWND hWnd;
    HDC hDC;
    UINT nCtlType;
};

// The parameters of one dispatched message or command.
struct AFX_MSGCALL
{
    // Which fields count depends on the entry: window-message thunks read wParam and lParam,
    // command thunks nID, update and notification thunks pExtra. The thunk casts pExtra to the
    // type its entry kind implies, so whoever fills this in must match the two.
    WPARAM wParam;
    LPARAM lParam;
    UINT nID;     // command or control id; the CTLCOLOR_ kind for WM_CTLCOLOR
    void* pExtra; // CCmdUI*, AFX_NOTIFY* or nothing
};

// Unpacks the parameters and calls the handler. For window messages the result
// is the message's result; for commands it is TRUE when the command was handled.
using AFX_PMSG = LRESULT (*)(CCmdTarget* pTarget, const AFX_MSGCALL& call);

// One row of a map. The thunk in pfn has the same signature for every handler, which lets handlers
// with quite different parameters share one table.
struct AFX_MSGMAP_ENTRY
{
    UINT nMessage; // window message, WM_COMMAND, WM_NOTIFY or a reflected form
    UINT nCode;    // notification code for commands and notifications
    // Equal to nLastID for a single id. Rows for window messages, registered messages and
    // reflected notifications leave both at 0, as they are not chosen by id.
    UINT nID;      // first control or command id
    UINT nLastID;  // last id of a range
    UINT_PTR nSig; // for a registered message: the address of its number
    AFX_PMSG pfn;
};

struct AFX_MSGMAP
{
    // A function instead of a pointer to the base map: each map is a local static built on first
    // use, so the link works whichever class's map is asked for first.
    const AFX_MSGMAP* (*pfnGetBaseMap)();
    // No count is kept; the row with a null pfn that END_MESSAGE_MAP adds marks the end.
    const AFX_MSGMAP_ENTRY* lpEntries;
};

// Filled in instead of calling the handler, to learn whether one exists.
struct AFX_CMDHANDLERINFO
{
    // Borrowed, and good only while that object lives. pEntry points into a static table and
    // outlasts the lookup.
    CCmdTarget* pTarget;
    const AFX_MSGMAP_ENTRY* pEntry;
};

// The entry number under which ON_REGISTERED_MESSAGE entries are kept.
constexpr UINT kRegisteredMessageEntry = 0xC000;

// The static function names one class's own map, which is what a derived map links to. The virtual
// one yields the map of the object's real class, where a lookup has to begin. The macro leaves the
// access at protected, so members declared after it need their own access label.
#define DECLARE_MESSAGE_MAP()                                                                      \
protected:                                                                                         \
    static const AFX_MSGMAP* GetThisMessageMap();                                                  \
    const AFX_MSGMAP* GetMessageMap() const override;

// Opens GetThisMessageMap and leaves both the function and its table unfinished, so
// END_MESSAGE_MAP must follow. The thunks are written inside this member function: they see
// ThisClass, and may call handlers that are private or protected. The baseClass given here decides
// where an unmatched message goes next; naming a class further up skips the handlers in between.
#define BEGIN_MESSAGE_MAP(theClass, baseClass)                                                     \
    const AFX_MSGMAP* theClass::GetMessageMap() const                                              \
    {                                                                                              \
        return GetThisMessageMap();                                                                \
    }                                                                                              \
    const AFX_MSGMAP* theClass::GetThisMessageMap()                                                \
    {                                                                                              \
        typedef theClass ThisClass;                                                                \
        typedef baseClass TheBaseClass;                                                            \
        static_assert(sizeof(ThisClass) > 0, "complete class");                                    \
        static const AFX_MSGMAP_ENTRY _messageEntries[] = {

// Adds the closing row, ends the table, links it to the base class's map and closes the function
// that BEGIN_MESSAGE_MAP opened. An entry placed after it would stand outside the table.
#define END_MESSAGE_MAP()                                                                          \
    {                                                                                              \
        0, 0, 0, 0, 0, nullptr                                                                     \
    }                                                                                              \
    }                                                                                              \
    ;                                                                                              \
    static const AFX_MSGMAP messageMap = {&TheBaseClass::GetThisMessageMap, &_messageEntries[0]};  \
    return &messageMap;                                                                            \
    }

// The function of an entry: `pThis_` is the object, `call_` the parameters.
#define AFX_THUNK(...)                                                                             \
    [](CCmdTarget* pTarget_, const AFX_MSGCALL& call_) -> LRESULT {                                \
        ThisClass* pThis_ = static_cast<ThisClass*>(pTarget_);                                     \
        (void)pThis_;                                                                              \
        (void)call_;                                                                               \
        __VA_ARGS__                                                                                \
    }

// Variadic, as the commas between a handler's arguments would otherwise split the body. The
// trailing comma is part of the row, so entries follow one another without separators.
#define AFX_MSG_ENTRY(message, ...) {(message), 0, 0, 0, 0, AFX_THUNK(__VA_ARGS__)},
// The casts let a negative code such as CN_UPDATE_COMMAND_UI stand inside the braces, where an
// implicit change to UINT would be a narrowing error.
#define AFX_CMD_ENTRY(message, code, first, last, ...)                                             \
    {(message), static_cast<UINT>(code), static_cast<UINT>(first), static_cast<UINT>(last),        \
     0,         AFX_THUNK(__VA_ARGS__)},

// Parameter unpacking used by the entries below.
#define AFX_LPARAM_POINT()                                                                         \
    CPoint(static_cast<short>(LOWORD(call_.lParam)), static_cast<short>(HIWORD(call_.lParam)))
// The wrapper may be a temporary that lasts only until the thread's next idle time, so a handler
// that needs the window later should keep the HWND, not the pointer.
#define AFX_WPARAM_WND() CWnd::FromHandle(reinterpret_cast<HWND>(call_.wParam))
#define AFX_LPARAM_WND() CWnd::FromHandle(reinterpret_cast<HWND>(call_.lParam))
#define AFX_WPARAM_DC() CDC::FromHandle(reinterpret_cast<HDC>(call_.wParam))
// The structure belongs to the sender of the message. Handlers may change it in place where the
// message allows that, but must copy whatever they need after returning.
#define AFX_LPARAM_AS(type) reinterpret_cast<type>(call_.lParam)
// Expands to three arguments: key or character, repeat count, flags. For lParam 0x40000001 the
// count is 1 and the flags are 0x4000, the bit that says the key was already down.
#define AFX_KEY_ARGS()                                                                             \
    static_cast<UINT>(call_.wParam), static_cast<UINT>(LOWORD(call_.lParam)),                      \
        static_cast<UINT>(HIWORD(call_.lParam))
// Coordinates are read as signed words, since a captured mouse or a monitor left of or above the
// primary one gives negative values: lParam 0xFFF60014 is the point (20, -10). The message's
// result is fixed at 0, so these handlers return nothing.
#define AFX_MOUSE_HANDLER(message, handler)                                                        \
    AFX_MSG_ENTRY(message, pThis_->handler(static_cast<UINT>(call_.wParam), AFX_LPARAM_POINT());   \
                  return 0;)

// Commands and command-UI updates.
#define ON_COMMAND(id, memberFxn)                                                                  \
    AFX_CMD_ENTRY(WM_COMMAND, CN_COMMAND, id, id, pThis_->memberFxn(); return TRUE;)
// The handler's own result decides: FALSE reports the command as not handled, where ON_COMMAND
// always reports TRUE. It also receives the id, so one function can serve several entries.
#define ON_COMMAND_EX(id, memberFxn)                                                               \
    AFX_CMD_ENTRY(WM_COMMAND, CN_COMMAND, id, id, return pThis_->memberFxn(call_.nID);)
// Both ends belong to the range. The handler is told which id came, usually to turn it into an
// index by subtracting the first.
#define ON_COMMAND_RANGE(id, idLast, memberFxn)                                                    \
    AFX_CMD_ENTRY(WM_COMMAND, CN_COMMAND, id, idLast, pThis_->memberFxn(call_.nID); return TRUE;)
#define ON_COMMAND_EX_RANGE(id, idLast, memberFxn)                                                 \
    AFX_CMD_ENTRY(WM_COMMAND, CN_COMMAND, id, idLast, return pThis_->memberFxn(call_.nID);)
// The flag is cleared first because the same CCmdUI may pass several targets, and a value left by
// an earlier one would send the update on again. A handler that calls ContinueRouting makes the
// thunk return FALSE, that is, not handled; any other handler ends the route here.
#define AFX_UPDATE_THUNK_BODY(memberFxn)                                                           \
    CCmdUI* pCmdUI_ = static_cast<CCmdUI*>(call_.pExtra);                                          \
    pCmdUI_->m_bContinueRouting = FALSE;                                                           \
    pThis_->memberFxn(pCmdUI_);                                                                    \
    return !pCmdUI_->m_bContinueRouting;
#define ON_UPDATE_COMMAND_UI(id, memberFxn)                                                        \
    AFX_CMD_ENTRY(WM_COMMAND, CN_UPDATE_COMMAND_UI, id, id, AFX_UPDATE_THUNK_BODY(memberFxn))
// The handler gets only the CCmdUI and reads m_nID from it to tell the items of the range apart.
#define ON_UPDATE_COMMAND_UI_RANGE(id, idLast, memberFxn)                                          \
    AFX_CMD_ENTRY(WM_COMMAND, CN_UPDATE_COMMAND_UI, id, idLast, AFX_UPDATE_THUNK_BODY(memberFxn))

// Control notifications through WM_COMMAND.
#define ON_CONTROL(code, id, memberFxn)                                                            \
    AFX_CMD_ENTRY(WM_COMMAND, code, id, id, pThis_->memberFxn(); return TRUE;)
// Unlike ON_CONTROL, passes the control's id, as the handler could not otherwise know which one of
// the range sent the code.
#define ON_CONTROL_RANGE(code, id, idLast, memberFxn)                                              \
    AFX_CMD_ENTRY(WM_COMMAND, code, id, idLast, pThis_->memberFxn(call_.nID); return TRUE;)
// BN_CLICKED is 0, the same as CN_COMMAND, so this builds the same row as ON_COMMAND: a button and
// a menu item with one id reach one handler.
#define ON_BN_CLICKED(id, memberFxn) ON_CONTROL(BN_CLICKED, id, memberFxn)
#define ON_BN_DOUBLECLICKED(id, memberFxn) ON_CONTROL(BN_DOUBLECLICKED, id, memberFxn)
#define ON_EN_CHANGE(id, memberFxn) ON_CONTROL(EN_CHANGE, id, memberFxn)
// Sent before the edit control redraws its changed text, while EN_CHANGE comes after.
#define ON_EN_UPDATE(id, memberFxn) ON_CONTROL(EN_UPDATE, id, memberFxn)
#define ON_EN_SETFOCUS(id, memberFxn) ON_CONTROL(EN_SETFOCUS, id, memberFxn)
#define ON_EN_KILLFOCUS(id, memberFxn) ON_CONTROL(EN_KILLFOCUS, id, memberFxn)
// LBN_SELCHANGE and CBN_SELCHANGE are both 1. The code alone does not tell a list box from a combo
// box; the control id does.
#define ON_LBN_SELCHANGE(id, memberFxn) ON_CONTROL(LBN_SELCHANGE, id, memberFxn)
#define ON_LBN_DBLCLK(id, memberFxn) ON_CONTROL(LBN_DBLCLK, id, memberFxn)
#define ON_CBN_SELCHANGE(id, memberFxn) ON_CONTROL(CBN_SELCHANGE, id, memberFxn)
// Comes from typing in the edit part; a choice from the list is reported by CBN_SELCHANGE instead,
// so an editable combo box usually needs both.
#define ON_CBN_EDITCHANGE(id, memberFxn) ON_CONTROL(CBN_EDITCHANGE, id, memberFxn)
#define ON_CBN_DROPDOWN(id, memberFxn) ON_CONTROL(CBN_DROPDOWN, id, memberFxn)
#define ON_CBN_CLOSEUP(id, memberFxn) ON_CONTROL(CBN_CLOSEUP, id, memberFxn)
#define ON_CBN_SELENDOK(id, memberFxn) ON_CONTROL(CBN_SELENDOK, id, memberFxn)
#define ON_CBN_KILLFOCUS(id, memberFxn) ON_CONTROL(CBN_KILLFOCUS, id, memberFxn)

// Control notifications through WM_NOTIFY. Their codes are negative numbers
// that travel as 16-bit values, like every code packed by OnCmdMsg.
#define AFX_NOTIFY_CODE(code) static_cast<WORD>(code)
// Two arguments in the order handlers declare them: the header first, then the place for the
// result. pExtra must hold an AFX_NOTIFY here.
#define AFX_NOTIFY_ARGS()                                                                          \
    static_cast<AFX_NOTIFY*>(call_.pExtra)->pNMHDR, static_cast<AFX_NOTIFY*>(call_.pExtra)->pResult
// The code is cut to 16 bits to match how it travels: NM_CLICK, which is -2, is stored as 0xFFFE.
// Without the cut the row would hold 0xFFFFFFFE and never equal the packed code.
#define ON_NOTIFY(code, id, memberFxn)                                                             \
    AFX_CMD_ENTRY(WM_NOTIFY, AFX_NOTIFY_CODE(code), id, id, pThis_->memberFxn(AFX_NOTIFY_ARGS());  \
                  return TRUE;)
#define ON_NOTIFY_RANGE(code, id, idLast, memberFxn)                                               \
    AFX_CMD_ENTRY(WM_NOTIFY, AFX_NOTIFY_CODE(code), id, idLast,                                    \
                  pThis_->memberFxn(call_.nID, AFX_NOTIFY_ARGS());                                 \
                  return TRUE;)
// A FALSE result reports the notification as not handled, whatever the handler wrote to *pResult.
// The id comes as the first argument, even for a single control.
#define ON_NOTIFY_EX(code, id, memberFxn)                                                          \
    AFX_CMD_ENTRY(WM_NOTIFY, AFX_NOTIFY_CODE(code), id, id,                                        \
                  return pThis_->memberFxn(call_.nID, AFX_NOTIFY_ARGS());)
#define ON_NOTIFY_EX_RANGE(code, id, idLast, memberFxn)                                            \
    AFX_CMD_ENTRY(WM_NOTIFY, AFX_NOTIFY_CODE(code), id, idLast,                                    \
                  return pThis_->memberFxn(call_.nID, AFX_NOTIFY_ARGS());)

// Reflected notifications, handled by the control that sent them. The plain
// forms consume the notification; the _EX forms return FALSE to let the parent
// handle it as well.
#define ON_NOTIFY_REFLECT(code, memberFxn)                                                         \
    AFX_CMD_ENTRY(WM_REFLECT_BASE + WM_NOTIFY, AFX_NOTIFY_CODE(code), 0, 0,                        \
                  pThis_->memberFxn(AFX_NOTIFY_ARGS());                                            \
                  return TRUE;)
// Adding WM_REFLECT_BASE keeps these rows apart from the ones a window has for notifications of
// its own children. The id is 0 because the control is answering for itself.
#define ON_NOTIFY_REFLECT_EX(code, memberFxn)                                                      \
    AFX_CMD_ENTRY(WM_REFLECT_BASE + WM_NOTIFY, AFX_NOTIFY_CODE(code), 0, 0,                        \
                  return pThis_->memberFxn(AFX_NOTIFY_ARGS());)
#define ON_CONTROL_REFLECT(code, memberFxn)                                                        \
    AFX_CMD_ENTRY(WM_REFLECT_BASE + WM_COMMAND, code, 0, 0, pThis_->memberFxn(); return TRUE;)
// The handler takes no arguments but must return a BOOL, since its result becomes the thunk's.
#define ON_CONTROL_REFLECT_EX(code, memberFxn)                                                     \
    AFX_CMD_ENTRY(WM_REFLECT_BASE + WM_COMMAND, code, 0, 0, return pThis_->memberFxn();)
// lParam points to an AFX_CTLCOLOR here, not to a window handle as in the plain message. The brush
// that CtlColor returns stays the control's property and has to outlive the painting.
#define ON_WM_CTLCOLOR_REFLECT()                                                                   \
    AFX_MSG_ENTRY(WM_REFLECT_BASE + WM_CTLCOLOR,                                                   \
                  AFX_CTLCOLOR* pCtl_ = AFX_LPARAM_AS(AFX_CTLCOLOR*);                              \
                  return reinterpret_cast<LRESULT>(                                                \
                      pThis_->CtlColor(CDC::FromHandle(pCtl_->hDC), pCtl_->nCtlType));)
// Calls DrawItem, not an On... function, so the control supplies a member of exactly that name.
#define ON_WM_DRAWITEM_REFLECT()                                                                   \
    AFX_MSG_ENTRY(WM_REFLECT_BASE + WM_DRAWITEM,                                                   \
                  pThis_->DrawItem(AFX_LPARAM_AS(LPDRAWITEMSTRUCT));                               \
                  return TRUE;)
#define ON_WM_MEASUREITEM_REFLECT()                                                                \
    AFX_MSG_ENTRY(WM_REFLECT_BASE + WM_MEASUREITEM,                                                \
                  pThis_->MeasureItem(AFX_LPARAM_AS(LPMEASUREITEMSTRUCT));                         \
                  return TRUE;)
// Returns the handler's value unchanged, as it is the sort order of the two items: negative, zero
// or positive.
#define ON_WM_COMPAREITEM_REFLECT()                                                                \
    AFX_MSG_ENTRY(WM_REFLECT_BASE + WM_COMPAREITEM,                                                \
                  return pThis_->CompareItem(AFX_LPARAM_AS(LPCOMPAREITEMSTRUCT));)
#define ON_WM_DELETEITEM_REFLECT()                                                                 \
    AFX_MSG_ENTRY(WM_REFLECT_BASE + WM_DELETEITEM,                                                 \
                  pThis_->DeleteItem(AFX_LPARAM_AS(LPDELETEITEMSTRUCT));                           \
                  return TRUE;)
// Only 16 bits of the position fit in the message: 70000 would arrive as 4464. A control with a
// larger range has to ask its scroll bar for the full position.
#define ON_WM_HSCROLL_REFLECT()                                                                    \
    AFX_MSG_ENTRY(WM_REFLECT_BASE + WM_HSCROLL,                                                    \
                  pThis_->HScroll(LOWORD(call_.wParam), HIWORD(call_.wParam));                     \
                  return 0;)
#define ON_WM_VSCROLL_REFLECT()                                                                    \
    AFX_MSG_ENTRY(WM_REFLECT_BASE + WM_VSCROLL,                                                    \
                  pThis_->VScroll(LOWORD(call_.wParam), HIWORD(call_.wParam));                     \
                  return 0;)

// Any message, and messages whose number is registered at run time.
#define ON_MESSAGE(message, memberFxn)                                                             \
    AFX_MSG_ENTRY(message, return pThis_->memberFxn(call_.wParam, call_.lParam);)
// For messages whose parameters and result do not matter; both parameters are dropped and the
// result is 0.
#define ON_MESSAGE_VOID(message, memberFxn) AFX_MSG_ENTRY(message, pThis_->memberFxn(); return 0;)
// Stores the variable's address, not its value, because the number is not known until run time.
// The variable must therefore have static storage, and has to be registered before the message can
// be recognised. These rows share one nMessage, so only nSig tells them apart.
#define ON_REGISTERED_MESSAGE(nMessageVariable, memberFxn)                                         \
    {                                                                                              \
        kRegisteredMessageEntry, 0, 0, 0, reinterpret_cast<UINT_PTR>(&(nMessageVariable)),         \
            AFX_THUNK(return pThis_->memberFxn(call_.wParam, call_.lParam);)                       \
    }                                                                                              \
    ,

// Window messages with their parameters unpacked.
#define ON_WM_CREATE()                                                                             \
    AFX_MSG_ENTRY(WM_CREATE, return pThis_->OnCreate(AFX_LPARAM_AS(LPCREATESTRUCT));)
// FALSE stops the window's creation; for ON_WM_CREATE the value that does so is -1.
#define ON_WM_NCCREATE()                                                                           \
    AFX_MSG_ENTRY(WM_NCCREATE, return pThis_->OnNcCreate(AFX_LPARAM_AS(LPCREATESTRUCT));)
// Child windows still exist at this point, so this is the place to read from them or stop timers.
#define ON_WM_DESTROY() AFX_MSG_ENTRY(WM_DESTROY, pThis_->OnDestroy(); return 0;)
// The last message a window gets, after its children are gone; final clean-up belongs here.
#define ON_WM_NCDESTROY() AFX_MSG_ENTRY(WM_NCDESTROY, pThis_->OnNcDestroy(); return 0;)
// Reports 0 whether or not the window was closed. A handler that neither destroys the window nor
// passes the message on leaves it open, which is how a close is refused.
#define ON_WM_CLOSE() AFX_MSG_ENTRY(WM_CLOSE, pThis_->OnClose(); return 0;)
// The handler has to validate the update region, normally through BeginPaint, or Windows keeps
// sending the message.
#define ON_WM_PAINT() AFX_MSG_ENTRY(WM_PAINT, pThis_->OnPaint(); return 0;)
// The update region in wParam is not passed on.
#define ON_WM_NCPAINT() AFX_MSG_ENTRY(WM_NCPAINT, pThis_->OnNcPaint(); return 0;)
// A nonzero result says the background is done; with zero it stays marked for erasing in the next
// paint.
#define ON_WM_ERASEBKGND()                                                                         \
    AFX_MSG_ENTRY(WM_ERASEBKGND, return pThis_->OnEraseBkgnd(AFX_WPARAM_DC());)
// Width and height are unsigned, unlike the position in ON_WM_MOVE, which can be negative for a
// child or on a second monitor. Minimizing also arrives here, with a size of 0 by 0, so code that
// divides by the size must check.
#define ON_WM_SIZE()                                                                               \
    AFX_MSG_ENTRY(WM_SIZE, pThis_->OnSize(static_cast<UINT>(call_.wParam), LOWORD(call_.lParam),   \
                                          HIWORD(call_.lParam));                                   \
                  return 0;)
#define ON_WM_MOVE()                                                                               \
    AFX_MSG_ENTRY(WM_MOVE, pThis_->OnMove(static_cast<short>(LOWORD(call_.lParam)),                \
                                          static_cast<short>(HIWORD(call_.lParam)));               \
                  return 0;)
// The id keeps its full pointer width, as a UINT_PTR.
#define ON_WM_TIMER()                                                                              \
    AFX_MSG_ENTRY(WM_TIMER, pThis_->OnTimer(static_cast<UINT_PTR>(call_.wParam)); return 0;)
// The window is the one losing the focus, in ON_WM_KILLFOCUS the one gaining it. Either handle can
// be null, for instance when the other window belongs to another program.
#define ON_WM_SETFOCUS() AFX_MSG_ENTRY(WM_SETFOCUS, pThis_->OnSetFocus(AFX_WPARAM_WND()); return 0;)
#define ON_WM_KILLFOCUS()                                                                          \
    AFX_MSG_ENTRY(WM_KILLFOCUS, pThis_->OnKillFocus(AFX_WPARAM_WND()); return 0;)
#define ON_WM_LBUTTONDOWN() AFX_MOUSE_HANDLER(WM_LBUTTONDOWN, OnLButtonDown)
#define ON_WM_LBUTTONUP() AFX_MOUSE_HANDLER(WM_LBUTTONUP, OnLButtonUp)
// Arrives only if the window class has CS_DBLCLKS, and in place of the second button-down message,
// so a handler for quick clicks needs both.
#define ON_WM_LBUTTONDBLCLK() AFX_MOUSE_HANDLER(WM_LBUTTONDBLCLK, OnLButtonDblClk)
#define ON_WM_RBUTTONDOWN() AFX_MOUSE_HANDLER(WM_RBUTTONDOWN, OnRButtonDown)
#define ON_WM_RBUTTONUP() AFX_MOUSE_HANDLER(WM_RBUTTONUP, OnRButtonUp)
#define ON_WM_RBUTTONDBLCLK() AFX_MOUSE_HANDLER(WM_RBUTTONDBLCLK, OnRButtonDblClk)
#define ON_WM_MBUTTONDOWN() AFX_MOUSE_HANDLER(WM_MBUTTONDOWN, OnMButtonDown)
#define ON_WM_MBUTTONUP() AFX_MOUSE_HANDLER(WM_MBUTTONUP, OnMButtonUp)
#define ON_WM_MOUSEMOVE() AFX_MOUSE_HANDLER(WM_MOUSEMOVE, OnMouseMove)
// For the non-client messages the first argument is a hit-test code such as HTCAPTION, not the key
// flags, and the point is in screen coordinates instead of client ones.
#define ON_WM_NCLBUTTONDOWN() AFX_MOUSE_HANDLER(WM_NCLBUTTONDOWN, OnNcLButtonDown)
#define ON_WM_NCLBUTTONUP() AFX_MOUSE_HANDLER(WM_NCLBUTTONUP, OnNcLButtonUp)
#define ON_WM_NCLBUTTONDBLCLK() AFX_MOUSE_HANDLER(WM_NCLBUTTONDBLCLK, OnNcLButtonDblClk)
#define ON_WM_NCRBUTTONDOWN() AFX_MOUSE_HANDLER(WM_NCRBUTTONDOWN, OnNcRButtonDown)
#define ON_WM_NCRBUTTONUP() AFX_MOUSE_HANDLER(WM_NCRBUTTONUP, OnNcRButtonUp)
#define ON_WM_NCMOUSEMOVE() AFX_MOUSE_HANDLER(WM_NCMOUSEMOVE, OnNcMouseMove)
// The distance is signed: wParam 0xFF880000 gives no keys and -120, one notch towards the user.
// The point is in screen coordinates, and the handler's result is passed back.
#define ON_WM_MOUSEWHEEL()                                                                         \
    AFX_MSG_ENTRY(WM_MOUSEWHEEL,                                                                   \
                  return pThis_->OnMouseWheel(LOWORD(call_.wParam),                                \
                                              static_cast<short>(HIWORD(call_.wParam)),            \
                                              AFX_LPARAM_POINT());)
// The point is in screen coordinates. The result is a hit-test code, which decides what a click
// there does, so handlers usually start from the base class's answer.
#define ON_WM_NCHITTEST()                                                                          \
    AFX_MSG_ENTRY(WM_NCHITTEST, return pThis_->OnNcHitTest(AFX_LPARAM_POINT());)
// The handler adjusts the rectangles in place; the result is 0 in both forms, so it cannot ask for
// a special redraw.
#define ON_WM_NCCALCSIZE()                                                                         \
    AFX_MSG_ENTRY(WM_NCCALCSIZE, pThis_->OnNcCalcSize(static_cast<BOOL>(call_.wParam),             \
                                                      AFX_LPARAM_AS(NCCALCSIZE_PARAMS*));          \
                  return 0;)
// On deactivation, FALSE keeps the window from changing to its inactive look, so handlers normally
// return TRUE.
#define ON_WM_NCACTIVATE()                                                                         \
    AFX_MSG_ENTRY(WM_NCACTIVATE, return pThis_->OnNcActivate(static_cast<BOOL>(call_.wParam));)
// Passes the hit-test code and the mouse message. TRUE ends the search for a cursor; otherwise a
// handler's cursor would be replaced at once.
#define ON_WM_SETCURSOR()                                                                          \
    AFX_MSG_ENTRY(WM_SETCURSOR, return pThis_->OnSetCursor(AFX_WPARAM_WND(), LOWORD(call_.lParam), \
                                                           HIWORD(call_.lParam));)
#define ON_WM_KEYDOWN() AFX_MSG_ENTRY(WM_KEYDOWN, pThis_->OnKeyDown(AFX_KEY_ARGS()); return 0;)
#define ON_WM_KEYUP() AFX_MSG_ENTRY(WM_KEYUP, pThis_->OnKeyUp(AFX_KEY_ARGS()); return 0;)
// The first argument is a character code, not a virtual key as in ON_WM_KEYDOWN.
#define ON_WM_CHAR() AFX_MSG_ENTRY(WM_CHAR, pThis_->OnChar(AFX_KEY_ARGS()); return 0;)
// A handler that does not call the default processing also swallows system keys such as Alt+F4.
#define ON_WM_SYSKEYDOWN()                                                                         \
    AFX_MSG_ENTRY(WM_SYSKEYDOWN, pThis_->OnSysKeyDown(AFX_KEY_ARGS()); return 0;)
#define ON_WM_SYSKEYUP() AFX_MSG_ENTRY(WM_SYSKEYUP, pThis_->OnSysKeyUp(AFX_KEY_ARGS()); return 0;)
// Windows uses the low four bits of the command itself, so the handler must mask with 0xFFF0
// before comparing: 0xF012 is SC_MOVE, 0xF010.
#define ON_WM_SYSCOMMAND()                                                                         \
    AFX_MSG_ENTRY(WM_SYSCOMMAND,                                                                   \
                  pThis_->OnSysCommand(static_cast<UINT>(call_.wParam), call_.lParam);             \
                  return 0;)
// Signed coordinates matter here: a menu asked for by keyboard comes as (-1, -1), and unsigned
// words would make it (65535, 65535).
#define ON_WM_CONTEXTMENU()                                                                        \
    AFX_MSG_ENTRY(WM_CONTEXTMENU, pThis_->OnContextMenu(AFX_WPARAM_WND(), AFX_LPARAM_POINT());     \
                  return 0;)
// Changes made to the structure here take effect. By the time ON_WM_WINDOWPOSCHANGED runs, the
// move is over and the structure only reports it.
#define ON_WM_WINDOWPOSCHANGING()                                                                  \
    AFX_MSG_ENTRY(WM_WINDOWPOSCHANGING, pThis_->OnWindowPosChanging(AFX_LPARAM_AS(WINDOWPOS*));    \
                  return 0;)
// WM_SIZE and WM_MOVE come from the default processing of this message, so a handler that does not
// pass it on stops both.
#define ON_WM_WINDOWPOSCHANGED()                                                                   \
    AFX_MSG_ENTRY(WM_WINDOWPOSCHANGED, pThis_->OnWindowPosChanged(AFX_LPARAM_AS(WINDOWPOS*));      \
                  return 0;)
// Can arrive before WM_CREATE, so the handler must not count on members or child windows set up
// there.
#define ON_WM_GETMINMAXINFO()                                                                      \
    AFX_MSG_ENTRY(WM_GETMINMAXINFO, pThis_->OnGetMinMaxInfo(AFX_LPARAM_AS(MINMAXINFO*)); return 0;)
// The high word is nonzero when the window is minimized. The window passed is the other one in the
// change, and its handle may be null.
#define ON_WM_ACTIVATE()                                                                           \
    AFX_MSG_ENTRY(WM_ACTIVATE, pThis_->OnActivate(LOWORD(call_.wParam), AFX_LPARAM_WND(),          \
                                                  static_cast<BOOL>(HIWORD(call_.wParam)));        \
                  return 0;)
#define ON_WM_ACTIVATEAPP()                                                                        \
    AFX_MSG_ENTRY(WM_ACTIVATEAPP, pThis_->OnActivateApp(static_cast<BOOL>(call_.wParam),           \
                                                        static_cast<DWORD>(call_.lParam));         \
                  return 0;)
#define ON_WM_MOUSEACTIVATE()                                                                      \
    AFX_MSG_ENTRY(WM_MOUSEACTIVATE,                                                                \
                  return pThis_->OnMouseActivate(AFX_WPARAM_WND(), LOWORD(call_.lParam),           \
                                                 HIWORD(call_.lParam));)
// lParam holds the child being activated and wParam the one being deactivated. Both children get
// the same message, so comparing lParam with the handler's own window tells which side it is on.
#define ON_WM_MDIACTIVATE()                                                                        \
    AFX_MSG_ENTRY(WM_MDIACTIVATE,                                                                  \
                  pThis_->OnMDIActivate(reinterpret_cast<HWND>(call_.lParam) == pThis_->m_hWnd,    \
                                        AFX_LPARAM_WND(), AFX_WPARAM_WND());                       \
                  return 0;)
#define ON_WM_CHILDACTIVATE() AFX_MSG_ENTRY(WM_CHILDACTIVATE, pThis_->OnChildActivate(); return 0;)
// The second argument is 0 when ShowWindow caused the change, else a code for the reason.
#define ON_WM_SHOWWINDOW()                                                                         \
    AFX_MSG_ENTRY(WM_SHOWWINDOW, pThis_->OnShowWindow(static_cast<BOOL>(call_.wParam),             \
                                                      static_cast<UINT>(call_.lParam));            \
                  return 0;)
#define ON_WM_ENABLE()                                                                             \
    AFX_MSG_ENTRY(WM_ENABLE, pThis_->OnEnable(static_cast<BOOL>(call_.wParam)); return 0;)
// lParam is null for a window's own scroll bars and names the control otherwise, so the handler
// must test the pointer before using it. The position has the 16-bit limit of the reflected form.
#define ON_WM_HSCROLL()                                                                            \
    AFX_MSG_ENTRY(WM_HSCROLL, pThis_->OnHScroll(LOWORD(call_.wParam), HIWORD(call_.wParam),        \
                                                reinterpret_cast<CScrollBar*>(AFX_LPARAM_WND()));  \
                  return 0;)
#define ON_WM_VSCROLL()                                                                            \
    AFX_MSG_ENTRY(WM_VSCROLL, pThis_->OnVScroll(LOWORD(call_.wParam), HIWORD(call_.wParam),        \
                                                reinterpret_cast<CScrollBar*>(AFX_LPARAM_WND()));  \
                  return 0;)
// Takes the kind of control from nID, as the joint message number no longer tells it. The brush is
// only lent to Windows, which does not delete it, so a handler must not make a new one for each
// call.
#define ON_WM_CTLCOLOR()                                                                           \
    AFX_MSG_ENTRY(WM_CTLCOLOR, return reinterpret_cast<LRESULT>(pThis_->OnCtlColor(                \
                                   AFX_WPARAM_DC(), AFX_LPARAM_WND(), call_.nID));)
// The first argument is the control's id, and 0 when the item belongs to a menu.
#define ON_WM_DRAWITEM()                                                                           \
    AFX_MSG_ENTRY(WM_DRAWITEM, pThis_->OnDrawItem(static_cast<int>(call_.wParam),                  \
                                                  AFX_LPARAM_AS(LPDRAWITEMSTRUCT));                \
                  return TRUE;)
#define ON_WM_MEASUREITEM()                                                                        \
    AFX_MSG_ENTRY(WM_MEASUREITEM, pThis_->OnMeasureItem(static_cast<int>(call_.wParam),            \
                                                        AFX_LPARAM_AS(LPMEASUREITEMSTRUCT));       \
                  return TRUE;)
#define ON_WM_INITMENU()                                                                           \
    AFX_MSG_ENTRY(WM_INITMENU,                                                                     \
                  pThis_->OnInitMenu(CMenu::FromHandle(reinterpret_cast<HMENU>(call_.wParam)));    \
                  return 0;)
// The low word is the popup's position in its parent, the high word is nonzero for the window
// menu. Items are brought up to date here, just before they show.
#define ON_WM_INITMENUPOPUP()                                                                      \
    AFX_MSG_ENTRY(                                                                                 \
        WM_INITMENUPOPUP,                                                                          \
        pThis_->OnInitMenuPopup(CMenu::FromHandle(reinterpret_cast<HMENU>(call_.wParam)),          \
                                LOWORD(call_.lParam), static_cast<BOOL>(HIWORD(call_.lParam)));    \
        return 0;)
// Passes the bare HMENU, with no wrapper. Flags of 0xFFFF with a null menu mean that the menu has
// closed, and the item value means nothing then.
#define ON_WM_MENUSELECT()                                                                         \
    AFX_MSG_ENTRY(WM_MENUSELECT, pThis_->OnMenuSelect(LOWORD(call_.wParam), HIWORD(call_.wParam),  \
                                                      AFX_LPARAM_AS(HMENU));                       \
                  return 0;)
// The argument is TRUE for a popup tracked by TrackPopupMenu, FALSE for the menu bar.
#define ON_WM_ENTERMENULOOP()                                                                      \
    AFX_MSG_ENTRY(WM_ENTERMENULOOP, pThis_->OnEnterMenuLoop(static_cast<BOOL>(call_.wParam));      \
                  return 0;)
#define ON_WM_EXITMENULOOP()                                                                       \
    AFX_MSG_ENTRY(WM_EXITMENULOOP, pThis_->OnExitMenuLoop(static_cast<BOOL>(call_.wParam));        \
                  return 0;)
// The name in lParam may be null, so handlers test it before comparing.
#define ON_WM_SETTINGCHANGE()                                                                      \
    AFX_MSG_ENTRY(WM_SETTINGCHANGE, pThis_->OnSettingChange(static_cast<UINT>(call_.wParam),       \
                                                            AFX_LPARAM_AS(LPCTSTR));               \
                  return 0;)
#define ON_WM_SYSCOLORCHANGE()                                                                     \
    AFX_MSG_ENTRY(WM_SYSCOLORCHANGE, pThis_->OnSysColorChange(); return 0;)
// The window is the one gaining the capture. This also follows the window's own ReleaseCapture, so
// clean-up of a drag must bear being run twice.
#define ON_WM_CAPTURECHANGED()                                                                     \
    AFX_MSG_ENTRY(WM_CAPTURECHANGED, pThis_->OnCaptureChanged(AFX_LPARAM_WND()); return 0;)
#define ON_WM_CANCELMODE() AFX_MSG_ENTRY(WM_CANCELMODE, pThis_->OnCancelMode(); return 0;)
// lParam stays undecoded because its meaning depends on the event in the low word of wParam: a
// child's handle on creation and destruction, mouse coordinates on a click.
#define ON_WM_PARENTNOTIFY()                                                                       \
    AFX_MSG_ENTRY(WM_PARENTNOTIFY,                                                                 \
                  pThis_->OnParentNotify(static_cast<UINT>(call_.wParam), call_.lParam);           \
                  return 0;)
// wParam is GWL_STYLE or GWL_EXSTYLE, both negative, hence the cast to int. Here the handler can
// still alter styleNew; in ON_WM_STYLECHANGED it can only react.
#define ON_WM_STYLECHANGING()                                                                      \
    AFX_MSG_ENTRY(WM_STYLECHANGING, pThis_->OnStyleChanging(static_cast<int>(call_.wParam),        \
                                                            AFX_LPARAM_AS(LPSTYLESTRUCT));         \
                  return 0;)
#define ON_WM_STYLECHANGED()                                                                       \
    AFX_MSG_ENTRY(WM_STYLECHANGED, pThis_->OnStyleChanged(static_cast<int>(call_.wParam),          \
                                                          AFX_LPARAM_AS(LPSTYLESTRUCT));           \
                  return 0;)
// The result is a set of DLGC_ bits naming the keys the control wants for itself; keys left out
// may be used by the dialog for navigation.
#define ON_WM_GETDLGCODE() AFX_MSG_ENTRY(WM_GETDLGCODE, return pThis_->OnGetDlgCode();)
