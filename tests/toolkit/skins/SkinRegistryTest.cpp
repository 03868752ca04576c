// The skinned application's registry of skins by name, the current skin, the
// parts each skin puts into its slots, and the accessor rule of the controls.
#include "toolkit/skins/OXDockbarSkin2003.h"
#include "toolkit/skins/OXDockbarSkinClassic.h"
#include "toolkit/skins/OXFrameSkin2003.h"
#include "toolkit/skins/OXFrameSkinClassic.h"
#include "toolkit/skins/OXMenuSkin2003.h"
#include "toolkit/skins/OXMenuSkinClassic.h"
#include "toolkit/skins/OXMiniFrameSkinClassic.h"
#include "toolkit/skins/OXMiniFrameSkinXP.h"
#include "toolkit/skins/OXShortcutBarSkin2003.h"
#include "toolkit/skins/OXShortcutBarSkinClassic.h"
#include "toolkit/skins/OXSkin2003.h"
#include "toolkit/skins/OXSkinClassic.h"
#include "toolkit/skins/OXSkinnedApp.h"
#include "toolkit/skins/OXStatusbarSkin2003.h"
#include "toolkit/skins/OXStatusbarSkinClassic.h"
#include "toolkit/skins/OXTabSkin2003.h"
#include "toolkit/skins/OXTabSkinClassic.h"
#include "toolkit/skins/OXToolbarSkin2003.h"
#include "toolkit/skins/OXToolbarSkinClassic.h"

#include <gtest/gtest.h>

#include <typeinfo>

namespace {

// Exposes the two slots that have no accessor.
class CSlotView : public COXSkin
{
public:
    static COXToolbarSkin* SecondToolbar(COXSkin* pSkin)
    {
        return static_cast<CSlotView*>(pSkin)->m_pToolbarSkin2;
    }
    static COXFrameSkin* Frame(COXSkin* pSkin)
    {
        return static_cast<CSlotView*>(pSkin)->m_pFrameSkin;
    }
};

// A skin that reports its destruction.
class CCountedSkin : public COXSkinClassic
{
public:
    explicit CCountedSkin(int* pDestroyed) : m_pDestroyed(pDestroyed) {}
    ~CCountedSkin() override { ++*m_pDestroyed; }

private:
    // Points at a counter held by the test; several skins may share one, which then adds up their
    // destructions.
    int* m_pDestroyed;
};

// Compares the exact dynamic type, so a derived part does not pass for its base:
// Is<COXToolbarSkinXP> is false for a COXToolbarSkin2003, where dynamic_cast would succeed. The
// null test must come first, because typeid of a dereferenced null polymorphic pointer throws.
template <class T, class U> bool Is(U* p)
{
    return p != nullptr && typeid(*p) == typeid(T);
}

TEST(SkinnedApp, RegistersThreeSkinsAndStartsWithOfficeXP)
{
    COXSkinnedApp app;
    EXPECT_EQ(AfxGetApp(), &app);
    EXPECT_TRUE(app.IsKindOf(RUNTIME_CLASS(CWinApp)));
    EXPECT_STREQ(RUNTIME_CLASS(COXSkinnedApp)->m_lpszClassName, "COXSkinnedApp");
    EXPECT_TRUE(Is<COXSkinClassic>(app.FindSkin("Classic")));
    EXPECT_TRUE(Is<COXSkinXP>(app.FindSkin("Office XP")));
    EXPECT_TRUE(Is<COXSkin2003>(app.FindSkin("Office 2003")));
    // ASSERT stops the test on null, since the next line dereferences the pointer. The constructor
    // alone has made this skin current; nothing was selected yet.
    ASSERT_NE(app.GetCurrentSkin(), nullptr);
    EXPECT_EQ(app.GetCurrentSkin()->GetName(), "Office XP");
    EXPECT_EQ(OXGetCurrentSkin(), app.GetCurrentSkin());
}

TEST(SkinnedApp, SelectsSkinsByExactName)
{
    COXSkinnedApp app;
    // No main window yet: the selection only changes the current skin.
    EXPECT_TRUE(app.SetCurrentSkin("Office 2003"));
    EXPECT_EQ(app.GetCurrentSkin(), app.FindSkin("Office 2003"));
    EXPECT_TRUE(app.SetCurrentSkin("Classic"));
    EXPECT_EQ(app.GetCurrentSkin()->GetName(), "Classic");

    // Each round first selects a valid skin, so the null pointers checked below come from the
    // failed call and not from the round before. A near miss in letter case or spacing fails like
    // an unknown name, and failure clears the current skin instead of keeping the previous one.
    for (LPCTSTR name : {"office 2003", "Office2003", "", "Blue"}) {
        EXPECT_TRUE(app.SetCurrentSkin("Office XP"));
        EXPECT_FALSE(app.SetCurrentSkin(name)) << name;
        EXPECT_EQ(app.GetCurrentSkin(), nullptr) << name;
        EXPECT_EQ(OXGetCurrentSkin(), nullptr) << name;
    }
    EXPECT_FALSE(app.SetCurrentSkin(nullptr));
}

TEST(SkinnedApp, SkinOfARegisteredNameReplacesTheEntry)
{
    COXSkinnedApp app;
    int destroyed = 0;
    // CCountedSkin inherits the name of COXSkinClassic, so it lands on the entry "Classic" that
    // the application's constructor already filled. AddSkin takes over ownership; the test deletes
    // none of these skins.
    auto* pFirst = new CCountedSkin(&destroyed);
    app.AddSkin(pFirst);
    EXPECT_EQ(app.FindSkin("Classic"), pFirst);
    // Adding the registered skin again changes nothing.
    app.AddSkin(pFirst);
    EXPECT_EQ(destroyed, 0);

    // A displaced skin that is not current is freed at once.
    auto* pSecond = new CCountedSkin(&destroyed);
    // Office XP is still current here, so pFirst is displaced without being in use and its
    // destructor raises the counter to 1.
    app.AddSkin(pSecond);
    EXPECT_EQ(app.FindSkin("Classic"), pSecond);
    EXPECT_EQ(destroyed, 1);

    // A displaced current skin stays usable until the application goes.
    ASSERT_TRUE(app.SetCurrentSkin("Classic"));
    int destroyedLater = 0;
    app.AddSkin(new CCountedSkin(&destroyedLater));
    // pFirst and pSecond share this counter, so a value still at 1 shows that the displaced
    // pSecond is alive.
    EXPECT_EQ(destroyed, 1);
    EXPECT_EQ(app.GetCurrentSkin(), pSecond);
    EXPECT_EQ(app.GetCurrentSkin()->GetName(), "Classic");
    // The registry and the current pointer now part ways: a lookup gives the new skin, while
    // pSecond stays current under the same name.
    EXPECT_NE(app.FindSkin("Classic"), pSecond);
}

TEST(SkinnedApp, DestructionFreesEverySkin)
{
    int destroyed = 0;
    {
        COXSkinnedApp app;
        app.AddSkin(new CCountedSkin(&destroyed));
        ASSERT_TRUE(app.SetCurrentSkin("Classic"));
        // Displaces the first skin while it is current, so it is kept aside instead of freed. The
        // count of 2 after the scope covers both it and the registered one, and would be higher if
        // either were deleted twice.
        app.AddSkin(new CCountedSkin(&destroyed));
    }
    EXPECT_EQ(destroyed, 2);
    EXPECT_EQ(AfxGetApp(), nullptr);
}

TEST(Skins, EachSkinFillsItsNineSlots)
{
    // The skins are built directly, with no application object, so filling the slots does not
    // depend on the registry.
    COXSkinClassic classic;
    EXPECT_EQ(classic.GetName(), "Classic");
    EXPECT_TRUE(Is<COXToolbarSkinClassic>(classic.GetToolbarSkin()));
    EXPECT_TRUE(Is<COXMenuSkinClassic>(classic.GetMenuSkin()));
    EXPECT_TRUE(Is<COXToolbarSkinClassic>(CSlotView::SecondToolbar(&classic)));
    EXPECT_TRUE(Is<COXDockbarSkinClassic>(classic.GetDockbarSkin()));
    EXPECT_TRUE(Is<COXTabSkinClassic>(classic.GetTabSkin()));
    EXPECT_TRUE(Is<COXShortcutBarSkinClassic>(classic.GetShortcutBarSkin()));
    EXPECT_TRUE(Is<COXMiniFrameSkinClassic>(classic.GetMiniFrameSkin()));
    EXPECT_TRUE(Is<COXStatusbarSkinClassic>(classic.GetStatusbarSkin()));
    EXPECT_TRUE(Is<COXFrameSkinClassic>(CSlotView::Frame(&classic)));

    COXSkinXP xp;
    EXPECT_EQ(xp.GetName(), "Office XP");
    EXPECT_TRUE(Is<COXToolbarSkinXP>(xp.GetToolbarSkin()));
    EXPECT_TRUE(Is<COXMenuSkinXP>(xp.GetMenuSkin()));
    EXPECT_TRUE(Is<COXToolbarSkinXP>(CSlotView::SecondToolbar(&xp)));
    EXPECT_TRUE(Is<COXDockbarSkinXP>(xp.GetDockbarSkin()));
    EXPECT_TRUE(Is<COXTabSkinXP>(xp.GetTabSkin()));
    EXPECT_TRUE(Is<COXShortcutBarSkinXP>(xp.GetShortcutBarSkin()));
    EXPECT_TRUE(Is<COXMiniFrameSkinXP>(xp.GetMiniFrameSkin()));
    EXPECT_TRUE(Is<COXStatusbarSkinXP>(xp.GetStatusbarSkin()));
    EXPECT_TRUE(Is<COXFrameSkinXP>(CSlotView::Frame(&xp)));

    COXSkin2003 skin2003;
    EXPECT_EQ(skin2003.GetName(), "Office 2003");
    EXPECT_TRUE(Is<COXToolbarSkin2003>(skin2003.GetToolbarSkin()));
    EXPECT_TRUE(Is<COXMenuSkin2003>(skin2003.GetMenuSkin()));
    // The second toolbar slot and the mini frame slot hold XP parts in the 2003 skin too; the
    // exact comparison in Is would fail if a 2003 class took their place.
    EXPECT_TRUE(Is<COXToolbarSkinXP>(CSlotView::SecondToolbar(&skin2003)));
    EXPECT_TRUE(Is<COXDockbarSkin2003>(skin2003.GetDockbarSkin()));
    EXPECT_TRUE(Is<COXTabSkin2003>(skin2003.GetTabSkin()));
    EXPECT_TRUE(Is<COXShortcutBarSkin2003>(skin2003.GetShortcutBarSkin()));
    EXPECT_TRUE(Is<COXMiniFrameSkinXP>(skin2003.GetMiniFrameSkin()));
    EXPECT_TRUE(Is<COXStatusbarSkin2003>(skin2003.GetStatusbarSkin()));
    EXPECT_TRUE(Is<COXFrameSkin2003>(CSlotView::Frame(&skin2003)));
    // The 2003 parts are the XP parts with overrides.
    EXPECT_NE(dynamic_cast<COXToolbarSkinXP*>(skin2003.GetToolbarSkin()), nullptr);
}

TEST(Skins, MenuAndDockBarPartsCarryTheirMetrics)
{
    COXSkinClassic classic;
    COXSkin2003 skin2003;
    const int classicMetrics[] = {2, 0, 8, 2, 3, 4, 3, 8, 0, 12};
    const int flatMetrics[] = {3, 5, 15, 12, 6, 10, 4, 3, 16, 16};
    const int* pClassic = classic.GetMenuSkin()->GetDimensionConstants();
    const int* pFlat = skin2003.GetMenuSkin()->GetDimensionConstants();
    // kDimensionCount bounds the reads from the skins' arrays and from the expected tables alike,
    // so a larger count needs more entries in both tables above.
    for (int i = 0; i < COXMenuSkin::kDimensionCount; ++i) {
        EXPECT_EQ(pClassic[i], classicMetrics[i]) << i;
        EXPECT_EQ(pFlat[i], flatMetrics[i]) << i;
    }
    EXPECT_EQ(*classic.GetDockbarSkin()->GetCaptionMetric(), 2);
    EXPECT_EQ(*skin2003.GetDockbarSkin()->GetCaptionMetric(), 3);
}

// A control that follows the accessor rule for its toolbar part.
class CSkinnedControl
{
public:
    ~CSkinnedControl() { delete m_pFallback; }
    COXToolbarSkin* GetToolbarSkin()
    {
        // Hands over the member itself, not a copy of its value: the helper stores the classic
        // part it creates in m_pFallback, and the control then owns it and deletes it in its
        // destructor.
        return OXGetSkinPart(&COXSkin::GetToolbarSkin, m_pFallback);
    }
    COXToolbarSkinClassic* m_pFallback = nullptr;
};

TEST(AccessorRule, CurrentSkinPartElseOwnClassicPart)
{
    COXSkinnedApp app;
    CSkinnedControl control;
    ASSERT_TRUE(app.SetCurrentSkin("Office 2003"));
    EXPECT_EQ(control.GetToolbarSkin(), app.GetCurrentSkin()->GetToolbarSkin());
    // The fallback is made on demand, so it stays null as long as the current skin supplies the
    // part.
    EXPECT_EQ(control.m_pFallback, nullptr);

    // A failed selection is used here to reach the state without a current skin while the
    // application still exists.
    EXPECT_FALSE(app.SetCurrentSkin("No Such Skin"));
    COXToolbarSkin* pFirst = control.GetToolbarSkin();
    ASSERT_NE(pFirst, nullptr);
    EXPECT_EQ(pFirst, control.m_pFallback);
    // The second paint reuses the same classic part.
    EXPECT_EQ(control.GetToolbarSkin(), pFirst);

    ASSERT_TRUE(app.SetCurrentSkin("Classic"));
    // A fallback made earlier does not win over the skin that is current again.
    EXPECT_EQ(control.GetToolbarSkin(), app.FindSkin("Classic")->GetToolbarSkin());
}

TEST(AccessorRule, PlainApplicationGetsClassicParts)
{
    CWinApp app;
    CSkinnedControl control;
    EXPECT_EQ(OXGetCurrentSkin(), nullptr);
    EXPECT_TRUE(Is<COXToolbarSkinClassic>(control.GetToolbarSkin()));
}

TEST(AccessorRule, KindOfClassNameFollowsTheBaseChain)
{
    COXSkinnedApp app;
    EXPECT_TRUE(OXIsKindOfClassNamed(&app, "COXSkinnedApp"));
    EXPECT_TRUE(OXIsKindOfClassNamed(&app, "CWinApp"));
    EXPECT_FALSE(OXIsKindOfClassNamed(&app, "COXMenuBar"));
    // A null object is answered with false, so callers need no check of their own.
    EXPECT_FALSE(OXIsKindOfClassNamed(nullptr, "CWinApp"));
}

} // namespace
