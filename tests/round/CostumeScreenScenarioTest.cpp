// The costume screen in the whole game scene, driven by taps: the menu's wardrobe button opens it on
// the worn items, the next-costume button steps on, a try lends a locked costume, the back button
// brings the menu back, and a restart wears what was stored, never what was only lent.
#include <gtest/gtest.h>

#include <optional>

#include "core/SaveManager.h"
#include "core/qvlib/QvTween.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/UiRect.h"
#include "progression/MenuButtons.h"
#include "progression/UI.h"
#include "tests/support/RoundFixture.h"
#include "wardrobe/Costume.h"
#include "wardrobe/CostumeScreen.h"
#include "wardrobe/ItemManagement.h"

namespace {

class CostumeScreenScenario : public test::RoundFixture {
  protected:
    void SetUp() override {
        Build();
        frames(3 * 64);
    }
    static std::optional<engine::Vec2> Centre(const engine::SceneObject* o) {
        if (!o || !o->activeInScene()) return std::nullopt;
        auto* rect = o->get<engine::ui::UiRect>();
        if (!rect) return std::nullopt;
        const auto c = rect->worldCorners();
        return engine::Vec2(0.5f * (c[0].x + c[2].x), 0.5f * (c[0].y + c[2].y));
    }
    // A tap on a screen's element once its slide has come to rest.
    void TapOn(const engine::SceneObject* o, const engine::SceneObject* slidingRow) {
        for (int i = 0; i < 240 && slidingRow && QvLib::QvTween::HasActiveTweens(*slidingRow); ++i) frames(1);
        const auto at = Centre(o);
        ASSERT_TRUE(at.has_value()) << (o ? o->name() : std::string("none")) << " is not on screen";
        tapAt(*at);
    }
    engine::SceneObject* Find(const char* name) const {
        engine::SceneObject* root = screen()->_screenRoot.get();
        return root ? root->find(std::string("SafeArea/Panel/") + name) : nullptr;
    }
    CostumeScreen* screen() const { return CostumeScreen::Instance(); }
    engine::SceneObject* Panel() const {
        engine::SceneObject* root = screen()->_screenRoot.get();
        return root ? root->find("SafeArea/Panel") : nullptr;
    }
};

TEST_F(CostumeScreenScenario, FromTheMenuStepTryGoBackAndARestartForgetsTheLoan) {
    MenuButtons* menu = UI::Instance()->menuButtons.get();
    ASSERT_TRUE(RunUntil([&] { return UI::Instance()->PlayButtonPoint().has_value(); }, 5.0));
    const EquippableItem* outfitBefore = ItemManagement::currentOutfit();
    TapOn(&menu->wardrobeButton->object(), &menu->transition->object());
    frames(64);
    ASSERT_TRUE(screen()->Showing());
    EXPECT_EQ(screen()->_equippedBody, outfitBefore) << "it opens on the worn items";
    EXPECT_FALSE(UI::Instance()->MenuItemsShown());

    // Step on until a costume with a locked item shows.
    for (int i = 0; i < 24 && screen()->GetLockedItemCount_CostumeScreen() == 0; ++i) {
        TapOn(Find("NextCostume"), Panel());
        frames(64);
    }
    ASSERT_GT(screen()->GetLockedItemCount_CostumeScreen(), 0);
    const EquippableItem* lent = screen()->_equippedBody;
    EXPECT_TRUE(Find("LockedGroup")->activeOwn());
    TapOn(Find("LockedGroup/Try"), Panel());
    frames(32);
    EXPECT_TRUE(Find("PlayGroup")->activeOwn()) << "the lent costume may be played";
    EXPECT_EQ(ItemManagement::currentOutfit(), lent);

    TapOn(Find("Back"), Panel());
    frames(64);
    EXPECT_FALSE(screen()->Showing());
    EXPECT_TRUE(UI::Instance()->MenuItemsShown());
    EXPECT_FALSE(GameMode_Zorvik::inputLocked);
    EXPECT_EQ(ItemManagement::currentOutfit(), lent) << "he still wears the loan";

    // A new launch: the loan was never stored.
    world.reset();
    world = std::make_unique<engine::World>();
    Build();
    EXPECT_EQ(ItemManagement::currentOutfit()->GetSerializationString(), outfitBefore->GetSerializationString());
}

}  // namespace
