// COXTabSkinXP: the flat "Office XP" look of the tab part; it asks its
// skin for every colour. Tabs and arrows are composed off screen and copied
// to the screen once, so the strip does not flicker.
#pragma once

#include "toolkit/skins/OXTabSkin.h"

class COXSkinXP;

class COXTabSkinXP : public COXTabSkin
{
public:
    explicit COXTabSkinXP(COXSkinXP* pSkin);

    void DrawTabControl(CWnd* pTabCtrl) override;
    void DrawSpinButton(CWnd* pSpinCtrl) override;
    // A one-pixel frame in the skin's frame border colour.
    void DrawWorkspaceNonClient(CDC* pDC, const CRect& rectWindow,
                                COXTabWorkspace* pWorkspace) override;
    // The default border, then a button-face and a dark-shadow frame.
    void DrawMDIClientNonClient(CWnd* pTabHost) override;
    void AdjustPageRect(CRect& rectPage, int nMargin, CWnd* pTabCtrl) override;

    // One tab into lpDrawItemStruct->hDC at rcItem: background, image, text
    // and, for the selected tab, the focus rectangle.
    virtual void DrawTabItem(LPDRAWITEMSTRUCT lpDrawItemStruct, CWnd* pTabCtrl);
    // The strip behind the tabs.
    virtual void FillTabBackground(CDC* pDC, const CRect& rect, CWnd* pTabCtrl);
    // The edges of one tab: white and black for the selected tab, a separator
    // and one edge line, chosen by the tab's distance from the page, for the others.
    virtual void DrawTabBorder(LPDRAWITEMSTRUCT lpDrawItemStruct, CWnd* pTabCtrl);

protected:
    // Composes the tab control and copies it to pTargetDC; FALSE when the
    // control has no tabs and only its background was filled.
    BOOL PaintTabControl(CDC* pTargetDC, CWnd* pTabCtrl);
    // Composes the spin control's arrow buttons and copies them to pTargetDC.
    void PaintSpinButton(CDC* pTargetDC, CWnd* pSpinCtrl);

    // The band between the tab row's outer edge and the page edge line.
    virtual void FillTabBand(CDC* pDC, const CRect& rectBand, BOOL bBottom);
    // The spin control's background over its client rectangle.
    virtual void FillSpinBackground(CDC* pDC, const CRect& rectClient, CWnd* pSpinCtrl);
    // The separator at the right edge of a tab that is not selected.
    virtual void DrawTabSeparator(CDC* pDC, const CRect& rectItem);
    // Image, text and focus rectangle of a tab whose background is drawn.
    void DrawTabContent(LPDRAWITEMSTRUCT lpDrawItemStruct, CWnd* pTabCtrl, int nBkMode);
    // The band outside the page and the page edge line (single-row controls
    // only), moved by ptOffset from the tab control's client coordinates.
    void DrawBandAndEdge(CDC* pDC, CWnd* pTabCtrl, CPoint ptOffset);

    // The page the control reports for its client rectangle.
    static CRect GetPageRect(CWnd* pTabCtrl);
    // The band outside the page, FALSE for a control with several rows.
    static BOOL GetBandRect(CWnd* pTabCtrl, CRect& rectBand, BOOL& bBottom);
    static BOOL HasTabsAtBottom(CWnd* pTabCtrl);
    // Attaches the skinned tab control's spin member to the control's own
    // scroll arrows when it has no window yet.
    static void AttachSpin(CWnd* pTabCtrl);
    // FALSE when the tab lies under the spin control or at the client's left
    // edge; a tab that reaches under the spin is cut at its left edge.
    static BOOL IsTabVisible(int nIndex, CRect& rectItem, CWnd* pTabCtrl);

    // The skin that made this part and answers its colour questions.
    COXSkinXP* m_pSkin;
    // Separators and far edge lines.
    CPen m_penShadow;
    // The system's menu font, for the tab texts.
    CFont m_fontTab;
    // Outline and fill of an arrow that can still move.
    CBrush m_brushArrow;
    CPen m_penArrow;

private:
    // Draws one tab into the item bitmap and copies what is visible of it
    // into the composition.
    void ComposeTab(DRAWITEMSTRUCT& dis, int nIndex, UINT nState, CWnd* pTabCtrl,
                    CDC* pCompositionDC, CDC* pItemDC);
    // The edge line of a tab that is not selected, by its distance from the page.
    void DrawTabEdgeLine(CDC* pDC, const CRect& rect, CWnd* pTabCtrl);
    // The frame around the page (or the container's own page).
    static void DrawPageFrame(CDC* pDC, CWnd* pTabCtrl);
    // The two arrow buttons in the button area, h pixels wide each, with the
    // hover frame of the one under the cursor.
    void DrawSpinArrows(CDC* pDC, const CRect& rectClient, const CRect& rectArea, int h,
                        CWnd* pSpinCtrl);
    void DrawArrow(CDC* pDC, const CRect& rectButton, BOOL bLeft, BOOL bFilled);
};
