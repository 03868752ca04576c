// COXToolTipWnd: the toolkit's own tool tip: a popup that shows a
// word-wrapped, multi-line text for a registered tool (a rectangle of a
// window) after the pointer rests on it, keeps it for a limited time, follows
// per-tool colours and widths, and can show an extended text that the user
// unfolds by clicking the tip.
#pragma once

#include "framework/Framework.h"

#include <memory>
#include <vector>

// What a hit test hands out about a tool.
struct OXTOOLINFO : public TOOLINFOA
{
    int nWidth;            // maximum width in pixels; 0 = the longest line
    COLORREF clrTextColor; // CLR_DEFAULT = COLOR_INFOTEXT
    COLORREF clrBackColor; // CLR_DEFAULT = COLOR_INFOBK
};

// One registered tool.
struct COXToolTipTool
{
    UINT uFlags = 0;
    HWND hWnd = nullptr;
    UINT_PTR uId = 0;
    // In the tool window's client coordinates.
    CRect rect;
    // The text is asked of the owner (TTN_NEEDTEXT) at every show.
    BOOL bTextCallback = FALSE;
    CString strText;
    int nWidth = 0;
    COLORREF clrTextColor = CLR_DEFAULT;
    COLORREF clrBackColor = CLR_DEFAULT;
    LPARAM lParam = 0;
};

class COXToolTipWnd : public CWnd
{
public:
    // Timer 1 waits the initial delay; timer 2 checks the shown tip.
    static constexpr UINT_PTR kInitialTimer = 1;
    static constexpr UINT_PTR kCheckTimer = 2;
    // The longest text a string resource named by the owner may give.
    static constexpr int kMaxResourceText = 512;

    COXToolTipWnd();
    ~COXToolTipWnd() override;

    // Creates the hidden tip window for the tools of pOwner.
    BOOL Create(CWnd* pOwner);
    // Registers a tool (lpszText may be LPSTR_TEXTCALLBACK); a second tool of
    // the same window and id replaces the first. FALSE for a null window.
    BOOL AddTool(CWnd* pWnd, UINT nId, const CRect& rect, LPCSTR lpszText, int nWidth = 0,
                 COLORREF clrText = CLR_DEFAULT, COLORREF clrBack = CLR_DEFAULT);
    // Hands the tip the owner's mouse messages: moving onto another tool makes
    // it the pending tool and starts the initial delay.
    void RelayEvent(const MSG* pMsg);

    BOOL SetFont(LOGFONT* pLogFont, BOOL bRedraw = TRUE);
    COXToolTipTool* FindTool(CWnd* pWnd, UINT nId);
    // The tool under a point of hWnd's client area, searching on into child
    // windows that have tools there.
    BOOL HitTest(HWND hWnd, int x, int y, OXTOOLINFO* pInfo);
    // The tool under a screen point, of the owner or one of its children.
    COXToolTipTool* FindToolAt(CPoint pointScreen);
    // The text the tip shows for the tool: with a carriage return, the part
    // before it and two spaces while collapsed, two spaces and the part after
    // it while expanded.
    CString GetToolText(COXToolTipTool* pTool);
    virtual CRect CalcTipPosition(CPoint point, OXTOOLINFO* pInfo, CRect rectText);
    virtual CRect CalcTextRect(CString strText, int nMaxWidth);
    void Show(CPoint pointScreen, BOOL bExpanded);
    void Hide();
    // The n-th part (from 0) of the text split at the separator; empty when
    // the text has fewer parts.
    static CString GetSubString(const CString& strText, int n, char chSeparator);

    COXToolTipTool* GetCurrentTool() const { return m_pCurrentTool; }
    BOOL IsHidden() const { return m_bHidden; }
    BOOL IsExpanded() const { return m_bExpanded; }
    BOOL HasExtendedText() const { return m_bHasExtendedText; }
    BOOL IsDefaultFont() const { return m_bDefaultFont; }
    const LOGFONT& GetLogFont() const { return m_logFont; }
    void Activate(BOOL bActive) { m_bActive = bActive; }

protected:
    void OnPaint();
    void OnTimer(UINT_PTR nIDEvent);
    void OnLButtonDown(UINT nFlags, CPoint point);
    void OnSetFocus(CWnd* pOldWnd);
    void OnDestroy();
    void OnSettingChange(UINT uFlags, LPCTSTR lpszSection);
    int OnMouseActivate(CWnd* pDesktopWnd, UINT nHitTest, UINT message);
    LRESULT OnSetFont(WPARAM wParam, LPARAM lParam);
    LRESULT OnGetFont(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

private:
    void OnInitialDelay();
    void OnCheckInterval();
    // Ends the timer and hides the tip (the tip has nothing more to show).
    void StopTimer(UINT_PTR nIDEvent);
    OXTOOLINFO InfoOf(const COXToolTipTool* pTool) const;
    // The extended-text marker in the space of the two spaces.
    void DrawMarker(CDC* pDC, const CRect& rectText, const CString& strShown);
    COLORREF TextColorOf(const COXToolTipTool* pTool) const;
    COLORREF BackColorOf(const COXToolTipTool* pTool) const;

    CWnd* m_pOwner = nullptr;
    CRect m_rectMargins{2, 2, 3, 3};
    CPoint m_ptOffset{0, 20};
    CFont m_font;
    LOGFONT m_logFont = {};
    UINT m_nTextFormat = 2640;
    BOOL m_bDefaultFont = TRUE;
    COXToolTipTool* m_pCurrentTool = nullptr;
    UINT m_nCheckInterval = 500;
    UINT m_nDisplayTime = 5000;
    UINT m_nElapsed = 0;
    UINT m_nInitialDelay = 500;
    BOOL m_bActive = TRUE;
    BOOL m_bHidden = FALSE;
    BOOL m_bHasExtendedText = FALSE;
    BOOL m_bExpanded = FALSE;
    COLORREF m_clrTextColor = CLR_DEFAULT;
    COLORREF m_clrBackColor = CLR_DEFAULT;
    HWND m_hFocusWnd = nullptr;
    std::vector<std::unique_ptr<COXToolTipTool>> m_tools;
};
