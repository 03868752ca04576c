#include "toolkit/skins/OXToolbarSkinClassic.h"

COXToolbarSkinClassic::COXToolbarSkinClassic() {}
