#include "toolkit/skins/OXTabSkinClassic.h"

COXTabSkinClassic::COXTabSkinClassic() {}
