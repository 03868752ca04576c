// COXFrameSkin2003: the "Office 2003" look of the frame part, the XP part with
// the 2003 skin's gradients and theme colours.
#pragma once

#include "toolkit/skins/OXFrameSkinXP.h"

class COXSkin2003;

class COXFrameSkin2003 : public COXFrameSkinXP
{
public:
    explicit COXFrameSkin2003(COXSkin2003* pSkin);

    // The skin's dock background.
    COLORREF GetFaceColor() override;
    // The skin's frame border colour.
    COLORREF GetBorderColor() override;

protected:
    // The 2003 skin behind m_pSkin, for its gradient operations.
    COXSkin2003* GetSkin2003() const { return m_pSkin2003; }

private:
    COXSkin2003* m_pSkin2003;
};
