/*
 * Supplies the runtime class data for CRgn, with CGdiObject as its base.
 */
#include "framework/gdi/Rgn.h"

IMPLEMENT_DYNAMIC(CRgn, CGdiObject)
