/*
 * Supplies the runtime class data for CPen, with CGdiObject as its base.
 */
#include "framework/gdi/Pen.h"

IMPLEMENT_DYNAMIC(CPen, CGdiObject)
