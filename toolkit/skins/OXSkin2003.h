// COXSkin2003: the "Office 2003" skin. Its colours come from the active
// visual-styles theme (or fixed colours) when a theme is active, and from
// blends of system colours otherwise; it also draws the gradients of the 2003
// part drawers, through "Msimg32.dll" when it loaded and line by line when not.
#pragma once

#include "toolkit/skins/OXSkinXP.h"
#include "toolkit/skins/OXUxTheme.h"

#include <optional>

class COXSkin2003 : public COXSkinXP
{
public:
    COXSkin2003();
    ~COXSkin2003() override;

    COLORREF GetHotBackgroundColor() override;
    COLORREF GetCheckedBackgroundColor() override;
    COLORREF GetPressedBackgroundColor() override;
    COLORREF GetHotBorderColor() override;
    COLORREF GetMenuBackgroundColor() override;
    COLORREF GetMenuBorderColor() override;
    COLORREF GetToolbarBackgroundColor() override;
    COLORREF GetDockBackgroundColor() override;
    COLORREF GetInactiveTabTextColor() override;
    COLORREF GetSeparatorColor() override;
    COLORREF GetFrameBorderColor() override;
    COLORREF GetGripperColor() override;
    COLORREF GetFloatingCaptionColor() override;
    COLORREF GetCaptionTextColor() override;
    COLORREF GetFloatingBorderColor() override;
    COLORREF GetFloatingFrameColor() override;
    COLORREF GetDisabledTextColor() override;
    COLORREF GetMenuDisabledTextColor() override;
    // As the XP button, but where the button is neither hot nor pressed it
    // shows the background around it: the menu bar's dock strip or a docking
    // bar's caption gradient.
    void DrawCaptionButton(CDC* pDC, const CRect& rectButton, UINT nGlyph, BOOL bShade,
                           BOOL bLighten, COLORREF clrBackground, CWnd* pWnd) override;

    // Gradient end colours; each gradient runs from the light to the dark one
    // unless its user says otherwise.
    COLORREF GetToolbarGradientLight();
    COLORREF GetToolbarGradientDark();
    COLORREF GetDockGradientLight();
    COLORREF GetDockGradientDark();
    COLORREF GetCaptionGradientLight();
    COLORREF GetCaptionGradientDark();
    COLORREF GetMenuGradientLight();
    COLORREF GetMenuGradientDark();
    COLORREF GetExpansionGradientDark();
    COLORREF GetSplitterColor();
    COLORREF GetStatusSeparatorColor();
    COLORREF GetStatusGradientLight();
    COLORREF GetStatusGradientDark();
    COLORREF GetHotGradientLight();
    COLORREF GetHotGradientDark();
    COLORREF GetCheckedGradientLight();
    COLORREF GetCheckedGradientDark();
    COLORREF GetPressedGradientDark();
    COLORREF GetPressedGradientLight();

    // TRUE while a visual-styles theme is active (asked anew at every call).
    BOOL HasTheme() const;

    // A two-colour linear gradient over the rectangle: top to bottom when
    // bVertical is set, else left to right.
    void GradientFill2(CDC* pDC, const CRect& rect, COLORREF clrStart, COLORREF clrEnd,
                       BOOL bVertical);
    // One colour per corner. Line by line, a rectangle at least as wide as
    // high runs from top-left to bottom-left, a taller one from top-left to
    // top-right; the bottom-right colour is then unused.
    void GradientFill4(CDC* pDC, const CRect& rect, COLORREF clrTopLeft, COLORREF clrTopRight,
                       COLORREF clrBottomLeft, COLORREF clrBottomRight);
    // The line-by-line gradient: line i of n gets start + (end - start) * i / n.
    static void DrawGradientLines(CDC* pDC, const CRect& rect, COLORREF clrStart, COLORREF clrEnd,
                                  BOOL bVertical);
    // The dock strip behind a bar: as high as the bar, from the parent frame's
    // left edge and as wide as the larger of the screen and the frame; a dark
    // to light gradient over its left half, light over its right half. It is
    // laid out in the bar's window coordinates (2 pixels further left for the
    // client area) and drawn shifted by -ptOrigin.
    void FillDockStrip(CDC* pDC, CWnd* pBar, BOOL bClientArea, CPoint ptOrigin);

protected:
    // Signature of the system GradientFill.
    using GradientFillProc = BOOL(WINAPI*)(HDC, PTRIVERTEX, ULONG, PVOID, ULONG, ULONG);

    // "Msimg32.dll", NULL when loading failed.
    HMODULE m_hMsimg32 = nullptr;
    // Its GradientFill, looked up only when the module loaded.
    GradientFillProc m_pfnGradientFill = nullptr;
    COXUxTheme m_uxTheme;

private:
    // The theme's colours that the 2003 skin reads, fetched with one theme
    // handle that is closed again at once.
    struct ThemeColors
    {
        COLORREF activeCaption;
        COLORREF highlight;
    };
    std::optional<ThemeColors> QueryTheme() const;
};
