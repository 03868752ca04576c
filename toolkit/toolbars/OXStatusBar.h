// COXStatusBar: the toolkit's status bar. Panes can show their text in a
// colour of their own (the pane is then owner-drawn), a font, a cursor and a
// tool tip; the bar paints through the current skin's status-bar part and
// tells its parent of a double click on a pane.
#pragma once

#include "framework/Framework.h"
#include "toolkit/skins/OXStatusbarSkin.h"

#include <memory>
#include <vector>

class COXStatusbarSkinClassic;

// Sent to the parent on a double click on a pane: wParam = the pane's id.
constexpr UINT WM_OXSTATUSBARDBLCLK = 0x80CE;

// Pane style bit of a pane whose progress control the layout places.
constexpr UINT OXSBPS_PROGRESS = 0x02000000;

// Where a pane's bitmap goes: stretched over the whole pane, or at its left,
// centre or right, scaled to fit or cropped.
enum OXPaneBitmapAlign
{
    OXPBA_STRETCH = 1,
    OXPBA_LEFT = 2,
    OXPBA_CENTER = 3,
    OXPBA_RIGHT = 4,
    OXPBA_LEFT_CROPPED = 5,
    OXPBA_CENTER_CROPPED = 6,
    OXPBA_RIGHT_CROPPED = 7,
};

class COXStatusBar : public CStatusBar, public COXStatusBarSkinHost
{
    DECLARE_DYNAMIC(COXStatusBar)
public:
    COXStatusBar();
    ~COXStatusBar() override;

    // Resets every pane's colour, font, cursor and tool tip, then sets the
    // panes as the framework bar does.
    BOOL SetIndicators(const UINT* lpIDArray, int nIDCount);
    using CStatusBar::SetPaneText;
    // Sets the text and the colour it is drawn in; a colour other than the
    // button-text colour makes the pane owner-drawn.
    BOOL SetPaneText(int nIndex, LPCTSTR lpszNewText, COLORREF clrText, BOOL bUpdate = TRUE);
    void SetPaneStyle(int nIndex, UINT nStyle);
    void SetPaneInfo(int nIndex, UINT nID, UINT nStyle, int cxWidth) override;
    // The pane's rectangle inside its borders; FALSE when it is empty.
    BOOL GetPaneRect(int nIndex, LPRECT lpRect, BOOL bForProgress = FALSE) const;

    COLORREF GetPaneTextColor(int nIndex) const;
    // The bar takes ownership of the font; NULL returns to the bar's font.
    void SetPaneFont(int nIndex, CFont* pFont);
    void SetPaneCursor(int nIndex, HCURSOR hCursor);
    void SetPaneTipText(int nIndex, LPCTSTR lpszText);
    // The bar takes ownership of the bitmap; pixels of the transparent colour
    // show the pane beneath. NULL removes the pane's bitmap.
    void SetPaneBitmap(int nIndex, HBITMAP hBitmap, int nAlign = OXPBA_LEFT,
                       COLORREF clrTransparent = RGB(192, 192, 192));
    CString GetPaneTipText(int nIndex) const;

    // Shows a progress control in the pane (with room before it for a
    // percentage such as "999%" when asked); FALSE when it cannot be made.
    BOOL SetPaneProgress(int nIndex, BOOL bShowPercent = FALSE);
    HWND GetPaneProgress(int nIndex) const;
    // Moves the pane's progress control; with the percentage shown the pane's
    // text becomes the position followed by '%'.
    void SetPaneProgressPos(int nIndex, int nPos);

    COXStatusbarSkin* GetStatusbarSkin();

    // COXStatusBarSkinHost
    void UpdateAllPanes(BOOL bUpdateRects, BOOL bUpdateText) override;
    void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override;
    BOOL HasPaneBitmap(int nIndex) const override;
    void DrawPaneBitmap(CDC* pDC, int nIndex, UINT nStyle) override;

    INT_PTR OnToolHitTest(CPoint point, TOOLINFO* pTI) const override;

protected:
    // A tip's text: the tool's pane's tip text.
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

    struct PaneBitmap
    {
        PaneBitmap(HBITMAP hBitmapIn, int nAlignIn, COLORREF clrTransparentIn);
        ~PaneBitmap();
        PaneBitmap(const PaneBitmap&) = delete;
        PaneBitmap& operator=(const PaneBitmap&) = delete;

        HBITMAP hBitmap;
        CSize size;
        int nAlign;
        COLORREF clrTransparent;
    };
    struct PaneProgress
    {
        HWND hWnd = nullptr;
        CRect rect{0, 0, 0, 0};
        BOOL bShowPercent = FALSE;
        BOOL bCreated = FALSE;
    };
    struct PaneLook
    {
        COLORREF clrText = 0;
        std::unique_ptr<CFont> pFont;
        HCURSOR hCursor = nullptr;
        CString strTip;
        std::unique_ptr<PaneBitmap> pBitmap;
        std::unique_ptr<PaneProgress> pProgress;
    };
    // The pane's look; an index outside the panes is refused.
    PaneLook& Look(int nIndex);
    const PaneLook* FindLook(int nIndex) const;
    int PaneFromPoint(CPoint point) const;
    // Sets the control's parts from the pane widths, sharing the free width
    // among the stretch panes.
    void LayOutParts();
    // Places the progress controls of the panes that have them.
    void PlaceProgressControls();
    BOOL CreatePaneProgress(int nIndex, PaneProgress& progress);
    // Width of "999%" in the pane's font.
    int PercentWidth(int nIndex);
    // Where a bitmap goes in a pane rectangle, and how much of it is drawn.
    static void PlaceBitmap(const PaneBitmap& bitmap, const CRect& rectPane, CRect& rectDest,
                            CSize& sizeSource);
    // Copies the bitmap over the destination, leaving its transparent pixels.
    static void DrawTransparent(HDC hDC, const PaneBitmap& bitmap, const CRect& rectDest,
                                CSize sizeSource);

    void OnPaint();
    void OnSize(UINT nType, int cx, int cy);
    BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
    void OnLButtonDblClk(UINT nFlags, CPoint point);
    LRESULT OnSetMinHeight(WPARAM wParam, LPARAM lParam);

    std::vector<PaneLook> m_looks;
    COXStatusbarSkinClassic* m_pClassicSkin = nullptr;

    DECLARE_MESSAGE_MAP()
};
