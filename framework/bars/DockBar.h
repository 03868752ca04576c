// CDockBar: one side of a frame (or the inside of a floating frame) that
// holds docked control bars in rows. m_arrBars lists them: entry 0 is always
// null, a null ends a row, a value below 0x10000 stands for a hidden bar's id
// kept as a placeholder, anything else is a CControlBar*.
#pragma once

#include "framework/bars/ControlBar.h"
#include "framework/core/Array.h"

class CDockBar : public CControlBar
{
    DECLARE_DYNAMIC(CDockBar)
public:
    explicit CDockBar(BOOL bFloating = FALSE);

    BOOL Create(CWnd* pParentWnd, DWORD dwStyle, UINT nID);

    // Docks pBar into this dock bar; lpRect (screen) picks its row and place.
    void DockControlBar(CControlBar* pBar, LPCRECT lpRect = nullptr);
    // Takes pBar out; nAddPlaceHolder 1 keeps its id where it was.
    BOOL RemoveControlBar(CControlBar* pBar, int nPosExclude = -1, int nAddPlaceHolder = 0);
    // Appends pBar to the last row, or starts a new row with it.
    void AppendBar(CControlBar* pBar, BOOL bNewRow);
    void RemoveAllBars();

    int GetDockedCount() const;
    int GetDockedVisibleCount() const;
    int FindBar(CControlBar* pBar, int nPosExclude = -1) const;
    // The bar at nPos, or null for a row end or a placeholder.
    CControlBar* GetDockedControlBar(int nPos) const;

    CSize CalcFixedLayout(BOOL bStretch, BOOL bHorz) override;
    void OnUpdateCmdUI(CFrameWnd*, BOOL) override {}

    CPtrArray m_arrBars;
    BOOL m_bFloating = FALSE;
    BOOL m_bLayoutQuery = FALSE; // the layout only measures, nothing moves
    CRect m_rectLayout;          // the room the frame offers in this layout

protected:
    // Takes pBar from wherever it was and makes it a child of this dock bar.
    void AdoptBar(CControlBar* pBar);
    int InsertPosition(LPCRECT lpRect) const;
    // Takes entry nPos out; a row left empty loses its end marker too.
    void RemoveEntry(int nPos);

    LRESULT OnSizeParent(WPARAM wParam, LPARAM lParam);

    DECLARE_MESSAGE_MAP()
};
