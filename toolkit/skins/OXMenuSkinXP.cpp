#include "toolkit/skins/OXMenuSkinXP.h"

#include <algorithm>
#include <iterator>

COXMenuSkinXP::COXMenuSkinXP(COXSkinXP* pSkin) : m_pSkin(pSkin)
{
    static constexpr int kFlatDimensions[kDimensionCount] = {3, 5, 15, 12, 6, 10, 4, 3, 16, 16};
    std::copy(std::begin(kFlatDimensions), std::end(kFlatDimensions), m_anDimensions);
}
