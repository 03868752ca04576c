// Shared by the sources of CWnd only.
#pragma once

#include <windows.h>

#include <vector>

class CHandleMap;

// The calling thread's map from window handles to CWnd objects.
CHandleMap& AfxWindowMap();

// A window's children as they are stacked now. A walk that sends them
// messages takes them first: a handler that restacks its siblings (a
// layout, a window raised) would otherwise send a walk along the stacking
// order back over them, and round for ever.
std::vector<HWND> AfxChildWindows(HWND hWndParent);
// A child taken by AfxChildWindows that is still there and still the parent's.
bool AfxIsStillChildOf(HWND hWndChild, HWND hWndParent);
