// AfxOleInit: starts OLE on the calling thread (the clipboard's data objects
// and drag and drop need it). Call once on the UI thread at start-up.
#pragma once

#include <windows.h>

BOOL AfxOleInit();
