// Helpers of the bitmap menu tests: a bitmap menu that builds its items from
// a table and remembers how they were drawn, a stand-in organizer, an owner
// window that records the customize notifications, and a tracked popup that
// is looked at while it is open.
#pragma once

#include "toolkit/menus/OXBitmapMenu.h"
#include "toolkit/menus/OXMenuOrganizerLink.h"
#include "toolkit/skins/OXMenuSkinClassic.h"
#include "toolkit/skins/OXSkinnedApp.h"

#include <gtest/gtest.h>

#include <cstring>
#include <initializer_list>
#include <map>
#include <memory>
#include <set>
#include <vector>

constexpr COLORREF kRed = RGB(220, 0, 0);
constexpr COLORREF kGreen = RGB(0, 200, 0);
constexpr COLORREF kBlue = RGB(0, 0, 210);

struct CTestItem
{
    UINT nId; // 0 makes a separator
    CString strText;
    int nImage; // index in the image list, -1 none
};

class CTestBitmapMenu : public COXBitmapMenu
{
public:
    CTestBitmapMenu();
    // Appends owner-drawn items, each with a record of its text and image.
    void AddItems(CImageList* pImages, std::initializer_list<CTestItem> items);
    // What the menu answers to WM_MEASUREITEM for the item at a position.
    MEASUREITEMSTRUCT Measure(int nPosition);
    void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override;
    void DrawBackground(CDC* pDC, UINT nState, COXImageInfo* pImageInfo, const CRect& rectItem,
                        const CRect& rectImage) override;
    void DrawInsertMark(CDC* pDC, const CRect& rect, BOOL bBefore) override;
    void DrawCustomizeFrame(CDC* pDC, const CRect& rect) override;
    // Draws the item at a position into a memory context, at the place the
    // measured heights give it.
    void DrawAt(int nPosition, UINT nState = 0);
    // Item ids in position order.
    std::vector<UINT> Ids() const;

    // The state each position was last drawn with, and the pixel at the
    // centre of its image rectangle.
    std::vector<UINT> m_drawnStates;
    std::map<int, COLORREF> m_imageCentre;
    // Insert marks drawn: {top of the item rectangle, before}; customize frames: tops.
    std::vector<std::pair<int, BOOL>> m_insertMarks;
    std::vector<int> m_customizeFrames;

private:
    std::vector<std::unique_ptr<COXImageInfo>> m_images;
    UINT m_nLastBackgroundState = 0;
};

// Stands for the frame's menu organizer: hidden positions, the expanded and
// short-menu modes, and what was asked of it.
class CFakeOrganizer : public COXMenuOrganizerLink
{
public:
    explicit CFakeOrganizer(HWND hWndFrame);
    ~CFakeOrganizer() override;
    CFakeOrganizer(const CFakeOrganizer&) = delete;
    CFakeOrganizer& operator=(const CFakeOrganizer&) = delete;

    BOOL IsShowingAllItems() const override { return m_bShowingAll; }
    BOOL IsShortMenuMode() const override { return m_bShortMenus; }
    BOOL IsItemShown(COXBitmapMenu*, int nPosition) override
    {
        return m_hiddenPositions.count(nPosition) == 0;
    }
    void SetItemShown(COXBitmapMenu*, int nPosition, BOOL bShown) override;
    void PrepareMenu(COXBitmapMenu*, BOOL) override { ++m_nPrepared; }
    COXBitmapMenu* WrapPopup(HMENU) override { return nullptr; }
    void KeepCreatedPopup(HMENU) override {}

    BOOL m_bShowingAll = FALSE;
    BOOL m_bShortMenus = TRUE;
    std::set<int> m_hiddenPositions;
    int m_nPrepared = 0;

private:
    HWND m_hWndFrame;
};

// A plain window that records the customize events it is told about and
// vetoes those in its veto set.
class CNotifyOwner
{
public:
    CNotifyOwner();
    ~CNotifyOwner();
    CNotifyOwner(const CNotifyOwner&) = delete;
    CNotifyOwner& operator=(const CNotifyOwner&) = delete;
    HWND GetHwnd() const { return m_hWnd; }

    std::vector<UINT> m_events;
    std::set<UINT> m_vetoes;

private:
    static LRESULT CALLBACK WndProc(HWND hWnd, UINT nMsg, WPARAM wParam, LPARAM lParam);
    HWND m_hWnd = nullptr;
};

struct CPopupResult
{
    BOOL bOpened = FALSE;
    int nRecordsWhileOpen = 0;
    std::vector<int> itemHeights;
    CRect rectPopup{0, 0, 0, 0};
    CRect rectExclude{0, 0, 0, 0};
};

// Tracks the menu from no bar with the owner and, while it is open, notes
// its window, its popup records and the heights the system gave its items.
CPopupResult TrackAndInspect(COXBitmapMenu& menu, CWnd& owner, CToolBar* pBar = nullptr);

// Width of a text in the system's menu font.
int MenuTextWidth(const CString& strText);

// Image list of 16x16 solid squares: red, green, blue.
class CTestImages
{
public:
    CTestImages();
    ~CTestImages();
    CTestImages(const CTestImages&) = delete;
    CTestImages& operator=(const CTestImages&) = delete;
    CImageList* GetList() { return &m_list; }

private:
    CImageList m_list;
};

class BitmapMenuFixture : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    COXSkinnedApp m_app;
    CWnd m_owner;
    CTestImages m_images;
};
