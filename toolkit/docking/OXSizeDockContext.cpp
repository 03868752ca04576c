#include "toolkit/docking/OXSizeDockContext.h"

COXSizeDockContext::COXSizeDockContext(CControlBar* pBar) : CDockContext(pBar) {}
