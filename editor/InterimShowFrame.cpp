/*
 * Lets the framework create this frame from its run-time class.
 */
#include "editor/InterimShowFrame.h"

IMPLEMENT_DYNCREATE(CInterimShowFrame, CMDIChildWnd)
