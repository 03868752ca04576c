// Stand-ins for the controls that the tab, status-bar, mini-frame and frame
// parts paint (the real ones live in higher toolkit layers), and the parts
// with their off-screen drawing steps opened for the tests.
#pragma once

#include "tests/toolkit/skins/SkinTestSupport.h"
#include "toolkit/skins/OXFrameSkinXP.h"
#include "toolkit/skins/OXMiniFrameSkinXP.h"
#include "toolkit/skins/OXStatusbarSkin.h"
#include "toolkit/skins/OXTabSkin2003.h"

#include <ostream>
#include <vector>

// A plain hidden top-level window to hold the controls.
class CHolderWnd : public CWnd
{
public:
    BOOL CreateHolder(DWORD dwStyle = WS_POPUP)
    {
        return CreateEx(0, nullptr, "holder", dwStyle, 100, 100, 400, 300, nullptr, nullptr);
    }
};

// A skinned tab control: a common tab control with a spin member that the
// tab part attaches, and, as a tab view container, a page of its own.
class CFakeSkinnedTab : public CTabCtrl, public COXSkinnedTabHost
{
public:
    CWnd* GetSkinnedSpin() override { return &m_spin; }
    BOOL GetContainerPageRect(CRect& rectPage) const override
    {
        rectPage = m_rectContainerPage;
        return m_bContainer;
    }
    // Paints through the part when one is set, as the real control does.
    COXTabSkin* m_pPart = nullptr;
    CWnd m_spin;
    BOOL m_bContainer = FALSE;
    CRect m_rectContainerPage;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_PAINT && m_pPart != nullptr) {
            m_pPart->DrawTabControl(this);
            return 0;
        }
        return CTabCtrl::WindowProc(message, wParam, lParam);
    }
};

// A skinned status bar that records what the part asks of it.
class CFakeStatusBar : public CStatusBar, public COXStatusBarSkinHost
{
public:
    void UpdateAllPanes(BOOL bUpdateRects, BOOL bUpdateText) override
    {
        m_updates.push_back({bUpdateRects, bUpdateText});
        CStatusBar::UpdateAllPanes(bUpdateRects, bUpdateText);
    }
    void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override
    {
        m_drawnItems.push_back(static_cast<int>(lpDrawItemStruct->itemID));
    }
    BOOL HasPaneBitmap(int nIndex) const override { return nIndex == m_nBitmapPane; }
    void DrawPaneBitmap(CDC* /*pDC*/, int nIndex, UINT /*nStyle*/) override
    {
        m_drawnBitmaps.push_back(nIndex);
    }

    struct Update
    {
        BOOL bRects;
        BOOL bText;
    };
    COXStatusbarSkin* m_pPart = nullptr;
    std::vector<Update> m_updates;
    std::vector<int> m_drawnItems;
    std::vector<int> m_drawnBitmaps;
    int m_nBitmapPane = -1;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_PAINT && m_pPart != nullptr) {
            m_pPart->OnPaint(this);
            return 0;
        }
        return CStatusBar::WindowProc(message, wParam, lParam);
    }
};

// A frame that stays with its owner when its window goes.
class CStackFrameWnd : public CFrameWnd
{
protected:
    void PostNcDestroy() override {}
};

// The floating frame: its non-client messages go to the part when one is
// set, and it may hold a view bar with a docked child frame.
class CFakeMiniFrame : public CMiniDockFrameWnd, public COXMiniFrameSkinHost
{
public:
    BOOL CreateFrame(LPCTSTR lpszTitle, const CRect& rect)
    {
        if (!Create(nullptr, CBRS_ALIGN_ANY))
            return FALSE;
        SetWindowText(lpszTitle);
        SetWindowPos(nullptr, rect.left, rect.top, rect.Width(), rect.Height(),
                     SWP_NOZORDER | SWP_NOACTIVATE);
        return TRUE;
    }
    // The frame keeps the size the test gives it.
    void RecalcLayout(BOOL /*bNotify*/) override {}
    CWnd* GetViewBarChildFrame() const override { return m_pViewBarChild; }
    CWnd* GetActiveMDIChild() const override { return m_pActiveChild; }

    COXMiniFrameSkin* m_pPart = nullptr;
    CWnd* m_pViewBarChild = nullptr;
    CWnd* m_pActiveChild = nullptr;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (m_pPart != nullptr && message == WM_NCACTIVATE)
            return m_pPart->OnNcActivate(static_cast<BOOL>(wParam), this);
        if (m_pPart != nullptr && message == WM_NCPAINT) {
            m_pPart->OnNcPaint(this);
            return 0;
        }
        return CMiniDockFrameWnd::WindowProc(message, wParam, lParam);
    }
    void PostNcDestroy() override {}
};

// The parts with their off-screen steps opened.
template <class TPart> class CExposedTabSkin : public TPart
{
public:
    using TPart::AttachSpin;
    using TPart::IsTabVisible;
    using TPart::PaintSpinButton;
    using TPart::PaintTabControl;
    using TPart::TPart;
};

class CExposedMiniFrameSkin : public COXMiniFrameSkinXP
{
public:
    using COXMiniFrameSkinXP::COXMiniFrameSkinXP;
    using COXMiniFrameSkinXP::PaintCloseButton;
    using COXMiniFrameSkinXP::PaintFrameCaption;
    using COXMiniFrameSkinXP::PaintNonClient;
};

class CExposedFrameSkin : public COXFrameSkinXP
{
public:
    using COXFrameSkinXP::COXFrameSkinXP;
    using COXFrameSkinXP::PaintFrame;
};

// Rectangles in test messages.
void PrintTo(const CRect& rect, std::ostream* pStream);

// Pixel questions over a rectangle of a canvas.
int CountPixels(const CPixelCanvas& canvas, const CRect& rect, COLORREF color);
inline bool HasPixel(const CPixelCanvas& canvas, const CRect& rect, COLORREF color)
{
    return CountPixels(canvas, rect, color) > 0;
}
