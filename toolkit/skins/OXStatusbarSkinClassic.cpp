#include "toolkit/skins/OXStatusbarSkinClassic.h"

COXStatusbarSkinClassic::COXStatusbarSkinClassic() {}
