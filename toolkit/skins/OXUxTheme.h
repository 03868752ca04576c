// COXUxTheme: the visual-styles library, loaded at run time so that the
// program also runs where it is missing; every call then reports no theme.
#pragma once

#include "framework/core/Types.h"

#include <windows.h>

class COXUxTheme
{
public:
    COXUxTheme();
    ~COXUxTheme();
    COXUxTheme(const COXUxTheme&) = delete;
    COXUxTheme& operator=(const COXUxTheme&) = delete;

    // The theme data of a class list, NULL when the library is missing or no
    // theme is active. The caller closes a handle it got with CloseThemeData.
    HANDLE OpenThemeData(HWND hWnd, LPCSTR lpszClassList) const;
    // A theme's system colour; only for a handle OpenThemeData returned.
    COLORREF GetThemeSysColor(HANDLE hTheme, int nColorIndex) const;
    void CloseThemeData(HANDLE hTheme) const;

    // "UxTheme.dll", NULL when loading failed.
    HMODULE m_hModule = nullptr;
};
