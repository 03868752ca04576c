/*
 * Supplies the runtime class record by which the bar's type is recognised.
 */
#include "editor/StatusBarEx.h"

IMPLEMENT_DYNAMIC(CStatusBarEx, COXStatusBar)
