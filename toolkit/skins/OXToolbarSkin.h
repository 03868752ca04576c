// COXToolbarSkin: the part that draws a cool toolbar and the menu bar. One
// part object serves every bar: each operation receives the bar last.
//
// The bars are passed as the framework toolbar they derive from. What the
// part reads beyond the framework toolbar (colour settings, customize state,
// drop-down state, the menu bar's MDI buttons) it asks of the bar's
// COXToolbarSkinHost, reached with dynamic_cast; a bar without one gets the
// plain answers of that interface. The menu bar is recognised by its run-time
// class name "COXMenuBar".
#pragma once

#include "framework/Framework.h"

// Notification (WM_NOTIFY code) that the XP and 2003 parts send to the bar's
// frame before they paint a bar themselves. A frame that clears bProceed
// paints the bar its own way and gives the custom-draw result in lResult.
constexpr UINT OXTBN_SKINCUSTOMDRAW = 0x807B;

struct NMOXSKINCUSTOMDRAW
{
    NMHDR hdr;
    LRESULT lResult;
    BOOL bProceed;
};

// The twelve colour settings of a cool toolbar, in the order the bar keeps
// them; CLR_DEFAULT (0xFF000000) means "not set".
enum OXToolbarColor
{
    OXTBC_DEFAULT_TEXT,
    OXTBC_HOT_TEXT,
    OXTBC_SELECTED_TEXT,
    OXTBC_CHECKED_TEXT,
    OXTBC_DEFAULT_BACKGROUND,
    OXTBC_HOT_BACKGROUND,
    OXTBC_SELECTED_BACKGROUND,
    OXTBC_CHECKED_BACKGROUND,
    OXTBC_DEFAULT_BORDER,
    OXTBC_HOT_BORDER,
    OXTBC_SELECTED_BORDER,
    OXTBC_CHECKED_BORDER,
};

// The command id that stands for "no drop-down opened".
constexpr UINT OX_NO_DROPDOWN_ID = 0xFFFFFFFF;

// Codes of the menu bar's MDI buttons while one is pressed.
constexpr int OX_MDIBUTTON_CLOSE = -4;
constexpr int OX_MDIBUTTON_RESTORE = -3;
constexpr int OX_MDIBUTTON_MINIMIZE = -2;

// What the toolbar part reads of a cool toolbar (and of the menu bar built on
// it) beyond its framework toolbar. The bar implements the operations that
// apply to it.
class COXToolbarSkinHost
{
public:
    virtual ~COXToolbarSkinHost() = default;

    // The bar sits in a rebar: no framework borders of its own.
    virtual BOOL IsCool() const { return FALSE; }
    // Separators are drawn (the bar's "Separator" setting).
    virtual BOOL IsSeparatorDrawn() const { return TRUE; }
    virtual COLORREF GetButtonColor(OXToolbarColor /*nColor*/) const { return CLR_DEFAULT; }
    // Index of the button selected while customizing, -1 when none.
    virtual int GetCustomizeSelection() const { return -1; }
    // TRUE when a hosted window occupies the button.
    virtual BOOL IsCustomButton(int /*nIndex*/) const { return FALSE; }
    // Command id of the button whose drop-down opened last; the part draws
    // that button once in its dropped look and then resets the id.
    virtual UINT GetLastDropDownID() const { return OX_NO_DROPDOWN_ID; }
    virtual void ResetLastDropDownID() {}
    // Drop-down arrows are drawn, and how wide they are.
    virtual BOOL IsDropDownArrow() const { return FALSE; }
    virtual int GetDropDownArrowWidth();
    // The text a button shows when it is not the toolbar's own button text
    // (the menu bar's item texts): FALSE leaves the toolbar's text.
    virtual BOOL GetSkinButtonText(int /*nIndex*/, CString& /*strText*/) const { return FALSE; }

    // The menu bar's MDI buttons: the active MDI child when it is maximized
    // (else NULL), the buttons' rectangles in the bar's window coordinates
    // (empty when not shown) and the code of the pressed one (-1 none).
    virtual HWND GetMaximizedMDIChild() const { return nullptr; }
    virtual void GetMDIButtonRects(CRect& rectClose, CRect& rectRestore, CRect& rectMinimize) const;
    virtual int GetPressedMDIButton() const { return -1; }

protected:
    COXToolbarSkinHost() = default;
};

class COXToolbarSkin
{
public:
    virtual ~COXToolbarSkin() = default;
    COXToolbarSkin(const COXToolbarSkin&) = delete;
    COXToolbarSkin& operator=(const COXToolbarSkin&) = delete;

    // Every operation of the interface draws nothing by default; each skin's
    // part overrides what its look draws.
    virtual void DrawGripper(CDC* /*pDC*/, const CRect& /*rectGripper*/, CToolBar* /*pBar*/) {}
    // The window context is clipped to the non-client area; rectWindow is the
    // window rectangle moved to the origin.
    virtual void DrawNonClientArea(CDC* /*pDC*/, const CRect& /*rectWindow*/, CToolBar* /*pBar*/) {}
    virtual void DrawSeparator(CDC* /*pDC*/, const CRect& /*rectSeparator*/, CToolBar* /*pBar*/) {}
    virtual void DrawCustomizeFrame(CDC* /*pDC*/, const CRect& /*rectButton*/, CToolBar* /*pBar*/)
    {
    }
    // The bar's reflected NM_CUSTOMDRAW; the part stores its answer in *pResult.
    virtual void OnCustomDraw(NMHDR*& /*pNotify*/, LRESULT*& /*pResult*/, CToolBar* /*pBar*/) {}
    virtual void OnPaintHostedControl(CWnd* /*pHostedControl*/) {}
    virtual void OnHostedControlEvent(CWnd* /*pHostedControl*/) {}
    virtual void DrawHostedControl(CDC* /*pDC*/, CWnd* /*pHostedControl*/) {}
    virtual void DrawHostedControlFrame(CWnd* /*pHostedControl*/) {}
    virtual void DrawMDIButtons(CDC* /*pDC*/, CToolBar* /*pMenuBar*/) {}
    // TRUE lets the framework erase the bar's background.
    virtual BOOL CanEraseBackground() { return TRUE; }

protected:
    COXToolbarSkin() = default;

    // The bar's host interface, NULL for a plain toolbar.
    static COXToolbarSkinHost* GetHost(CToolBar* pBar);
    // Whether the bar lies along a side (any CBRS_ORIENT_HORZ bit).
    static BOOL IsHorizontal(const CToolBar* pBar);
    static BOOL IsFloating(const CToolBar* pBar);
    static BOOL IsMenuBar(const CToolBar* pBar);
    // The host's answers, or a plain toolbar's.
    static COLORREF GetButtonColor(CToolBar* pBar, OXToolbarColor nColor);
    static int GetCustomizeSelection(CToolBar* pBar);
    static BOOL IsCustomButton(CToolBar* pBar, int nIndex);
    static BOOL IsDropDownArrow(CToolBar* pBar);
    static int GetDropDownArrowWidth(CToolBar* pBar);
    // The text a button shows: the host's, else the toolbar's own.
    static CString GetButtonText(CToolBar* pBar, int nIndex);
    // The frame told about a custom draw: the docking frame of a floating
    // bar, else the bar's parent frame.
    static CWnd* GetNotifyFrame(CToolBar* pBar);
    // Asks the frame whether the part is to paint; FALSE when the frame
    // answered itself, its result then stored in *pResult.
    static BOOL NotifyCustomDraw(const NMCUSTOMDRAW& draw, LRESULT* pResult, CToolBar* pBar);
    // Reads the button at nIndex; FALSE when there is none.
    static BOOL GetButton(CToolBar* pBar, int nIndex, TBBUTTON& button);
};
