#include "toolkit/skins/OXMenuSkinClassic.h"

#include <algorithm>
#include <iterator>

COXMenuSkinClassic::COXMenuSkinClassic()
{
    static constexpr int kClassicDimensions[kDimensionCount] = {2, 0, 8, 2, 3, 4, 3, 8, 0, 12};
    std::copy(std::begin(kClassicDimensions), std::end(kClassicDimensions), m_anDimensions);
}
