// COXCoolToolBar: the toolkit's flat toolbar. A docking bar on the
// common-controls toolbar that lays out and wraps its own buttons (autosize
// buttons, drop-down arrows, an indent, a bar icon), keeps per-state button
// colours and paints through the current skin's toolbar part. It is the base
// of the menu bar, which extends the layout through the virtual operations.
#pragma once

#include "framework/Framework.h"
#include "toolkit/skins/OXToolbarSkin.h"
#include "toolkit/toolbars/MFCToolBar.h"

#include <map>

class COXToolbarSkinClassic;

// WM_NOTIFY code of the bar's events to its notify window.
constexpr UINT OXCTBN_NOTIFY = 0x8083;

// Events of OXCTBN_NOTIFY; a non-zero reply to a command event vetoes it.
enum OXCoolToolBarEvent : DWORD
{
    OXCTBE_CUSTOMIZESELCHANGED = 0x807C,
    OXCTBE_DELETE = 0x807D,
    OXCTBE_APPEARANCE = 0x807E,
    OXCTBE_IMAGEONLY = 0x807F,
    OXCTBE_IMAGEANDTEXT = 0x8080,
    OXCTBE_SEPARATORBEFORE = 0x8081,
    OXCTBE_SEPARATORAFTER = 0x8082,
};

struct NMCOOLTOOLBAR
{
    NMHDR hdr;
    DWORD dwEvent;
    DWORD dwValue;
};

// How button texts are derived from their command ids.
enum OXTextType
{
    OXTT_PROMPT = 0, // the string resource up to its first '\n'
    OXTT_TIP = 1,    // the part after the first '\n'
    OXTT_MENU = 2,   // the main window's menu item text up to its first tab
    OXTT_NONE = 3,   // texts are left alone
    OXTT_NOTEXT = 4, // empty texts
};

// Updates one button of a cool toolbar by index, touching the control only
// when the state byte changes.
class COXCoolToolBarCmdUI : public CCmdUI
{
public:
    void Enable(BOOL bOn = TRUE) override;
    void SetCheck(int nCheck = 1) override;
    void SetText(LPCTSTR) override {}

private:
    void ApplyState(BYTE fsClear, BYTE fsSet);
};

class COXCoolToolBar : public CMFCToolBar, public COXToolbarSkinHost
{
    DECLARE_DYNAMIC(COXCoolToolBar)
public:
    COXCoolToolBar();
    ~COXCoolToolBar() override;

    BOOL Create(CWnd* pParentWnd, DWORD dwStyle = WS_CHILD | WS_VISIBLE | CBRS_TOP,
                UINT nID = AFX_IDW_TOOLBAR) override;
    // The docking option has no effect on the bar.
    void EnableDocking(DWORD dwDockStyle, DWORD dwDockOption = 0);

    // Settings ------------------------------------------------------------
    BOOL SetButtonsMinMaxWidth(int nMinWidth, int nMaxWidth);
    int GetMinButtonsWidth() const { return m_nMinButtonsWidth; }
    int GetMaxButtonsWidth() const { return m_nMaxButtonsWidth; }
    // Takes the control's button size after texts or widths changed.
    void UpdateSizes();
    void SetButtonTextFromID(UINT nFirstID, UINT nLastID, int nTextType);
    int GetTextType() const { return m_nTextType; }
    void SetDropDownArrow(BOOL bDropDownArrow);
    void SetIndent(int nIndent);
    int GetIndent() const { return m_nIndent; }
    void SetCool(BOOL bCool) { m_bCool = bCool; }
    void SetSeparator(BOOL bSeparator) { m_bSeparator = bSeparator; }
    void SetButtonColor(OXToolbarColor nColor, COLORREF clr)
    {
        if (IsColorIndex(nColor))
            m_colors[nColor] = clr;
    }
    // The icon drawn before the first button; the bar does not own it.
    void SetBarIcon(HICON hIcon);
    HICON GetBarIcon() const { return m_hBarIcon; }
    CRect GetBarIconRect() const { return m_rectBarIcon; }
    void SetClicksOffButtons(BOOL bHandle) { m_bClicksOffButtons = bHandle; }
    void SetNotifyWnd(CWnd* pWnd) { m_pNotifyWnd = pWnd; }

    // The skin part, asked anew at every drawing step.
    COXToolbarSkin* GetToolbarSkin();
    LRESULT NotifyParent(DWORD dwEvent, DWORD dwValue);
    void SetDragOffset(int x, int y);
    UINT GetLastDropDownIDForMenu() const { return m_nLastDropDownIDMenu; }

    // COXToolbarSkinHost
    BOOL IsCool() const override { return m_bCool; }
    BOOL IsSeparatorDrawn() const override { return m_bSeparator; }
    COLORREF GetButtonColor(OXToolbarColor nColor) const override
    {
        return IsColorIndex(nColor) ? m_colors[nColor] : CLR_DEFAULT;
    }
    int GetCustomizeSelection() const override { return m_nCustomizeSelection; }
    UINT GetLastDropDownID() const override { return m_nLastDropDownID; }
    void ResetLastDropDownID() override { m_nLastDropDownID = OX_NO_DROPDOWN_ID; }
    BOOL IsDropDownArrow() const override;
    // Measures the arrow anew and keeps the result.
    int GetDropDownArrowWidth() override;

    // Layout ----------------------------------------------------------------
    CSize CalcFixedLayout(BOOL bStretch, BOOL bHorz) override;
    CSize CalcDynamicLayout(int nLength, DWORD nMode) override;
    void OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler) override;
    void DrawBorders(CDC* pDC, CRect& rect) override;
    // A change of side or of floating lays the buttons out again.
    void OnBarStyleChange(DWORD dwOldStyle, DWORD dwNewStyle) override;

    virtual CSize CalcLayout(DWORD dwMode, int nLength = -1);
    virtual CSize CalcSize(TBBUTTON* pData, int nCount);
    virtual int WrapToolBar(TBBUTTON* pData, int nCount, int nWidth);
    virtual void SizeToolBar(TBBUTTON* pData, int nCount, int nLength, BOOL bVert = FALSE);
    void DrawGripper(CDC* pDC, const CRect& rect) override;
    virtual void DrawSeparator(CDC* pDC, CRect& rect);
    virtual void DrawBarIcon(CDC* pDC, CRect& rect);
    virtual void DrawCustomizeFrame(CDC* pDC, CRect& rect);
    // Room at the ends of the bar; empty here.
    virtual void CalcLeadingArea(CRect* pRect, DWORD dwMode);
    virtual void DrawTrailingArea(CDC* pDC, CRect* pRect);
    virtual void OnPositionChanged(BOOL bFloating);
    virtual void OnSizeChanged(DWORD dwDockSide);
    virtual void EraseNonClient();
    virtual void CalcInsideRectEx(CRect& rect, BOOL bHorz);
    virtual void DeleteButton(int nIndex);

    // Writes a laid-out button back, replacing it only when it changed.
    void SetButton(int nIndex, TBBUTTON* pButton);

protected:
    // The common-controls version (major << 16 | minor), read once per
    // process; a test can stand for older controls.
    virtual DWORD GetComCtlVersion() const;
    BOOL IsNewComCtl() const;
    static BOOL IsColorIndex(int nColor) { return nColor >= 0 && nColor <= OXTBC_CHECKED_BORDER; }
    BOOL IsFlat() const { return (GetStyle() & TBSTYLE_FLAT) != 0; }
    BOOL IsHorizontal() const { return (m_dwStyle & CBRS_ORIENT_HORZ) != 0; }
    // A button's width in the layout (separators: their width field).
    int GetButtonWidth(const TBBUTTON& button, int nIndex);
    // The text of type nType for a command id.
    CString TextFromID(UINT nID, int nType) const;
    void ApplyNonClientRoom(CRect& rect, BOOL bHorz);
    // Writes the wrapped buttons back and moves the windows of control buttons
    // with them.
    void CommitLayout(TBBUTTON* pData, int nCount, const CSize& size);
    // Lays the buttons out for the bar's side and writes them back.
    void Layout();

    int OnCreate(LPCREATESTRUCT lpcs);
    void OnNcCalcSize(BOOL bCalcValidRects, NCCALCSIZE_PARAMS* lpncsp);
    void OnNcPaint();
    void OnPaint();
    BOOL OnEraseBkgnd(CDC* pDC);
    void OnCustomDraw(NMHDR* pNotify, LRESULT* pResult);
    BOOL OnDropDown(NMHDR* pNotify, LRESULT* pResult);
    BOOL OnToolbarChange(NMHDR* pNotify, LRESULT* pResult);
    void OnLButtonDown(UINT nFlags, CPoint point);
    void OnMouseMove(UINT nFlags, CPoint point);
    void OnLButtonUp(UINT nFlags, CPoint point);
    void OnLButtonDblClk(UINT nFlags, CPoint point);
    void OnWindowPosChanging(WINDOWPOS* lpwndpos);
    void OnWindowPosChanged(WINDOWPOS* lpwndpos);
    void OnSettingChange(UINT uFlags, LPCTSTR lpszSection);
    // Ends the bar's own docking drag.
    void EndMove();
    // One step of the bar's own drag: into the tab target under the screen
    // point (unless Ctrl is held, MK_CONTROL in nFlags), else floating there.
    void MoveBarTo(CPoint ptScreen, UINT nFlags = 0);

    int m_nDropDownArrowWidth = 0;
    int m_nTextType = OXTT_NONE;
    BOOL m_bCool = FALSE;
    BOOL m_bSeparator = TRUE;
    BOOL m_bDropDownArrow = FALSE;
    int m_nIndent = 0;
    int m_nMinButtonsWidth = -1;
    int m_nMaxButtonsWidth = -1;
    COLORREF m_colors[OXTBC_CHECKED_BORDER + 1];
    int m_nLastFloating = 3; // not yet seen
    DWORD m_dwLastDockSide = 0xFFFFFFFF;
    HICON m_hBarIcon = nullptr;
    CRect m_rectBarIcon{0, 0, 0, 0};
    int m_nCustomizeSelection = -1;
    CWnd* m_pNotifyWnd = nullptr;
    BOOL m_bMoving = FALSE;
    BOOL m_bClicksOffButtons = TRUE;
    UINT m_nLastDropDownID = OX_NO_DROPDOWN_ID;
    UINT m_nLastDropDownIDMenu = OX_NO_DROPDOWN_ID;
    CPoint m_ptDragOffset{0, 0};
    COXToolbarSkinClassic* m_pClassicSkin = nullptr;

    DECLARE_MESSAGE_MAP()
};
