#include "toolkit/skins/OXMiniFrameSkinClassic.h"

COXMiniFrameSkinClassic::COXMiniFrameSkinClassic() {}
