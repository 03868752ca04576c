// Shared by the sources of CWnd only.
#pragma once

class CHandleMap;

// The calling thread's map from window handles to CWnd objects.
CHandleMap& AfxWindowMap();
