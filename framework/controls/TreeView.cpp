/*
 * Makes CTreeView creatable at run time as a tree control window.
 */
#include "framework/controls/TreeView.h"

IMPLEMENT_DYNCREATE(CTreeView, CCtrlView)

CTreeView::CTreeView() : CCtrlView(WC_TREEVIEWA, AFX_WS_DEFAULT_VIEW) {}
