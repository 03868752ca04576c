// The control bars, docking and splitters of the framework.
#pragma once

#include "framework/bars/ControlBar.h"
#include "framework/bars/DockBar.h"
#include "framework/bars/DockContext.h"
#include "framework/bars/DockState.h"
#include "framework/bars/MiniDockFrameWnd.h"
#include "framework/bars/ResourceException.h"
#include "framework/bars/SplitterWnd.h"
#include "framework/bars/StatusBar.h"
#include "framework/bars/ToolBar.h"
#include "framework/bars/ToolBarCtrl.h"
