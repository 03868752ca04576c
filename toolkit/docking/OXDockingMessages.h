// Window messages and commands that the docking bars exchange with their
// frames and with each other.
#pragma once

#include "framework/Framework.h"

// Asked of the application's main window: a non-zero answer switches on
// tabbed docking (bars dropped onto bars share one place behind tabs).
constexpr UINT WM_OXQUERYTABDOCKING = 0x045C;
// wParam unused, lParam an HMENU: the bar appends its docking commands.
constexpr UINT WM_OXAPPENDBARMENU = 0x80CC;
// Sent to a bar once it floats in a frame of its own.
constexpr UINT WM_OXBARFLOATED = 0x80CD;
// Sent to a view bar: wParam activate or not; lParam 1 repaints the caption,
// 2 (from the wrapper) and 3 (from the floating frame) activate the child.
constexpr UINT WM_OXACTIVATEDOCKEDCHILD = 0x80B6;

// Commands of a sizable bar's context menu; the texts are string resources
// of the same ids, with built-in fallbacks.
constexpr UINT ID_OXSIZEBAR_ALLOWDOCKING = 26431;
constexpr UINT ID_OXSIZEBAR_HIDE = 26432;
constexpr UINT ID_OXSIZEBAR_FLOATASMDI = 26433;
