// CAvailableCommandsBar: the docking bar that lists the show language's
// commands by name, each with a one-line description, as a two-line
// owner-drawn list sorted by name. The child frame fills it once.
#pragma once

#include "framework/Framework.h"
#include "toolkit/docking/OXSizeControlBar.h"

// The bar's id in its frame and its list's control id.
inline constexpr UINT kAvailableCommandsBarID = 188;
inline constexpr UINT kAvailableCommandsListID = 100;
// Every row is two lines of text high.
inline constexpr int kAvailableCommandRowHeight = 40;
// Sorted, owner drawn, report view without a header.
inline constexpr DWORD kAvailableCommandsListStyle =
    LVS_REPORT | LVS_SORTASCENDING | LVS_OWNERDRAWFIXED | LVS_NOCOLUMNHEADER;
inline constexpr char kAvailableCommandsColumn[] = "Available Commands";
inline constexpr char kDescriptionColumn[] = "Description";

// Draws one row: the name in bold over its description, a rounded grey
// background when the row is selected.
void DrawAvailableCommandRow(CListCtrl& list, const DRAWITEMSTRUCT& draw);
// The answer to the list's custom-draw notification: item notifications
// with a new font, default drawing otherwise.
LRESULT AvailableCommandsCustomDraw(const NMHDR* pNotify);
// The two columns: the names as wide as the list, the descriptions hidden.
void InsertAvailableCommandColumns(CListCtrl& list);

class CAvailableCommandsListCtrl : public CListCtrl
{
    DECLARE_DYNAMIC(CAvailableCommandsListCtrl)
public:
    CAvailableCommandsListCtrl() = default;

    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    // The bar's rows, drawn here: a list's own drawing requests reach it first.
    void DrawItem(LPDRAWITEMSTRUCT lpDraw) override;

protected:
    void OnCustomDraw(NMHDR* pNotify, LRESULT* pResult);
    void OnRButtonDown(UINT nFlags, CPoint point);
    void OnRButtonUp(UINT nFlags, CPoint point);

    DECLARE_MESSAGE_MAP()
};

class CAvailableCommandsBar : public COXSizeControlBar
{
    DECLARE_DYNAMIC(CAvailableCommandsBar)
public:
    CAvailableCommandsBar();

    // Adds a row (the list sorts it into place); the row's index.
    int AddCommand(LPCTSTR pszName, LPCTSTR pszDescription);
    void RemoveAllCommands();

    CAvailableCommandsListCtrl m_List;

protected:
    int OnCreate(LPCREATESTRUCT lpcs);
    void OnSize(UINT nType, int cx, int cy);
    void OnMeasureItem(int nIDCtl, LPMEASUREITEMSTRUCT lpMeasure);
    void OnRButtonDown(UINT nFlags, CPoint point);
    void OnRButtonUp(UINT nFlags, CPoint point);
    void OnNcRButtonDown(UINT nHitTest, CPoint point);
    void OnNcRButtonUp(UINT nHitTest, CPoint point);
    void OnContextMenu(CWnd* pWnd, CPoint point);

    DECLARE_MESSAGE_MAP()
};
