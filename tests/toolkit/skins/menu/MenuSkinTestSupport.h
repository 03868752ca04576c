// Helpers of the menu part tests: a host that stands for the bitmap menu,
// image lists of solid squares, and the colour checks the tests share.
#pragma once

#include "tests/toolkit/skins/SkinTestSupport.h"
#include "toolkit/menus/OXBitmapMenuSkinHost.h"
#include "toolkit/menus/OXImageInfo.h"
#include "toolkit/skins/OXMenuSkin.h"
#include "toolkit/skins/OXSkinClassic.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

// Stands for the bitmap menu: fixed columns, an exclusion rectangle, one
// list of popup records and a current menu that the test switches on. It is
// installed while it lives.
class CFakeMenuHost : public COXBitmapMenuSkinHost
{
public:
    CFakeMenuHost();
    ~CFakeMenuHost() override;
    CFakeMenuHost(const CFakeMenuHost&) = delete;
    CFakeMenuHost& operator=(const CFakeMenuHost&) = delete;

    COXBitmapMenu* GetCurrentMenu() override { return m_bTracking ? Menu() : nullptr; }
    COXMenuColumns GetColumns(COXBitmapMenu*) override { return m_columns; }
    CRect GetExcludeRect(COXBitmapMenu*) override { return m_rectExclude; }
    COXMenuPopupRecords* GetPopupRecords(COXBitmapMenu*) override { return &m_records; }
    BOOL DrawsSubmenuArrows(COXBitmapMenu*) override { return m_bDrawsArrows; }

    // The menu the part is told about: only ever compared, never used.
    static COXBitmapMenu* Menu();

    COXMenuColumns m_columns;
    CRect m_rectExclude{0, 0, 0, 0};
    COXMenuPopupRecords m_records;
    BOOL m_bTracking = FALSE;
    BOOL m_bDrawsArrows = FALSE;
};

// An image list of 16x16 images, each a solid square of one colour.
class CSolidImages
{
public:
    static constexpr int kSize = 16;
    explicit CSolidImages(std::initializer_list<COLORREF> colors);
    ~CSolidImages();
    CSolidImages(const CSolidImages&) = delete;
    CSolidImages& operator=(const CSolidImages&) = delete;
    CImageList* GetList() { return &m_list; }

private:
    CImageList m_list;
};

// The three skins, each with its menu part.
struct CMenuSkins
{
    COXSkinClassic classic;
    COXSkinXP xp;
    CTestSkin2003 office2003;
};

std::string Hex(COLORREF c);
// Every pixel of a rectangle of the canvas is the colour.
::testing::AssertionResult AllPixels(const CPixelCanvas& canvas, const CRect& rect,
                                     COLORREF expected);
// How many pixels of a rectangle of the canvas have the colour.
int CountPixels(const CPixelCanvas& canvas, const CRect& rect, COLORREF color);
// The columns (x) of the rectangle that hold a pixel of the colour: the
// leftmost and the rightmost, or -1 and -1 when none does.
std::pair<int, int> ColumnSpan(const CPixelCanvas& canvas, const CRect& rect, COLORREF color);
