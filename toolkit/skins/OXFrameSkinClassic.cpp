/*
 * Keeps the inherited defaults, so DrawFrame draws nothing here.
 */
#include "toolkit/skins/OXFrameSkinClassic.h"

COXFrameSkinClassic::COXFrameSkinClassic() {}
