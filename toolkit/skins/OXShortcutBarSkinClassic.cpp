#include "toolkit/skins/OXShortcutBarSkinClassic.h"

COXShortcutBarSkinClassic::COXShortcutBarSkinClassic() {}
