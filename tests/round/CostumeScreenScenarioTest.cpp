// The costume screen in the whole game scene, driven by taps: the menu's wardrobe button opens it on
// the worn items, the next-costume button steps on, a try lends a locked costume, the back button
// brings the menu back; a prize bought for 100 coins at the vendor is unboxed onto the costume screen, worn with Play
// and in the next round, and a restart wears what was stored, never what was only lent.
#include <gtest/gtest.h>

#include <optional>

#include "core/SaveManager.h"
#include "core/qvlib/QvTween.h"
#include "engine/input/Input.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Ui.h"
#include "engine/ui/UiRect.h"
#include "progression/MenuButtons.h"
#include "progression/UI.h"
#include "round/Conductor_Static.h"
#include "round/GameMode_Zorvik.h"
#include "tests/support/RoundFixture.h"
#include "engine/scene/Scene.h"
#include "wardrobe/Costume.h"
#include "wardrobe/CostumeReference.h"
#include "wardrobe/CostumeSetter.h"
#include "wardrobe/CustomizationPanel.h"
#include "wardrobe/GiftExplodeSystem.h"
#include "wardrobe/PrizeFlow.h"
#include "wardrobe/PrizeVendor_UI.h"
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

TEST_F(CostumeScreenScenario, FromTheMenuStepTryGoBackBuyUnboxWearAndRestart) {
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

    // A prize bought with 100 coins, unboxed, lands on the costume screen and is worn with Play.
    CustomizationPanel::AddCoin(100 - CustomizationPanel::localPlayerData());
    ASSERT_EQ(CustomizationPanel::localPlayerData(), 100);
    PrizeVendor_UI* vendor = PrizeVendor_UI::Instance();
    ASSERT_NE(vendor, nullptr);
    vendor->ShowFromButton();
    ASSERT_TRUE(RunUntil([&] { return vendor->_canUsePurchaseButton; }, 3.0));
    frames(64);
    TapOn(&vendor->purchaseButtonRect->object(), nullptr);
    EXPECT_EQ(CustomizationPanel::localPlayerData(), 0) << "the vendor's button bought the prize";
    PrizeFlow* flow = engine::Scene::findFirst<PrizeFlow>();
    const ItemRef prize = flow->_delayedPrizeItem;
    ASSERT_NE(prize, nullptr);
    ASSERT_TRUE(RunUntil([&] { return flow->_prizeExplodeSystem->Exploded(); }, 6.0));
    frames(2 * 64 + 4);
    tapAt(engine::Vec2(540.0f, 960.0f));
    ASSERT_TRUE(RunUntil([&] { return screen()->Showing(); }, 2.0));
    frames(64);
    EXPECT_EQ(ItemManagement::WornInSlot(prize->type), prize.get());
    TapOn(Find("PlayGroup/Play"), Panel());
    frames(64);
    EXPECT_FALSE(screen()->Showing());
    EXPECT_EQ(ItemManagement::WornInSlot(prize->type), prize.get());

    // The next round: the conductor on the crossroad wears it.
    StartRound();
    CostumeSetter* setter = mode().conductor->costumeSetter.get();
    ASSERT_NE(setter, nullptr);
    const CostumeReference* shown = setter->FindReference(prize.get());
    ASSERT_NE(shown, nullptr);
    EXPECT_TRUE(shown->object().activeInScene());

    // A new launch: the prize and the coins spent are stored, the loan never was.
    const std::string prizeKey = prize->GetSerializationString();
    world.reset();
    world = std::make_unique<engine::World>();
    Build();
    frames(3 * 64);
    const EquippableItem* worn = ItemManagement::WornInSlot(prize->type);
    ASSERT_NE(worn, nullptr);
    EXPECT_EQ(worn->GetSerializationString(), prizeKey);
    EXPECT_TRUE(worn->IsUnlocked());
    EXPECT_EQ(CustomizationPanel::localPlayerData(), 0);
    if (prize->type != ItemType::IT_Outfit) {
        EXPECT_EQ(ItemManagement::currentOutfit()->GetSerializationString(), outfitBefore->GetSerializationString());
    }
}

// The rows answer the mouse: a short click near an edge steps one entry, a long press or a click in
// the middle does not, and a wheel notch steps one entry too.
TEST_F(CostumeScreenScenario, EdgeClicksAndTheWheelStepARow) {
    MenuButtons* menu = UI::Instance()->menuButtons.get();
    ASSERT_TRUE(RunUntil([&] { return UI::Instance()->PlayButtonPoint().has_value(); }, 5.0));
    TapOn(&menu->wardrobeButton->object(), &menu->transition->object());
    frames(64);
    ASSERT_TRUE(screen()->Showing());
    const auto row = Centre(Find("HatRow"));
    ASSERT_TRUE(row.has_value());
    const int start = screen()->_hatIndex;
    const engine::Vec2 right(1000.0f, row->y), middle(540.0f, row->y);

    tapAt(right);
    frames(40);
    EXPECT_EQ(screen()->_hatIndex, start + 1) << "a short click on the right edge";
    tapAt(middle);
    frames(40);
    EXPECT_EQ(screen()->_hatIndex, start + 1) << "the middle fifth is no edge";

    engine::Input::injectTouch(0, engine::TouchPhase::Began, right);
    engine::ui::Ui::feedPointer(0, engine::TouchPhase::Began, right);
    frames(32);  // half a second held
    engine::Input::injectTouch(0, engine::TouchPhase::Ended, right);
    engine::ui::Ui::feedPointer(0, engine::TouchPhase::Ended, right);
    frames(40);
    EXPECT_EQ(screen()->_hatIndex, start + 1) << "a press held past 0.4 s";

    engine::ui::Ui::feedScrollWheel(middle, engine::Vec2(0.0f, -1.0f));
    frames(40);
    EXPECT_EQ(screen()->_hatIndex, start + 2) << "a wheel notch";
    engine::ui::Ui::feedScrollWheel(middle, engine::Vec2(0.0f, 1.0f));
    frames(40);
    EXPECT_EQ(screen()->_hatIndex, start + 1);

    // A drag to the left by a little over one entry brings the next one in front of him.
    engine::Input::injectTouch(0, engine::TouchPhase::Began, middle);
    engine::ui::Ui::feedPointer(0, engine::TouchPhase::Began, middle);
    frames(1);
    for (int step = 1; step <= 10; ++step) {
        const engine::Vec2 at(middle.x - 30.0f * static_cast<float>(step), middle.y);
        engine::Input::injectTouch(0, engine::TouchPhase::Moved, at);
        engine::ui::Ui::feedPointer(0, engine::TouchPhase::Moved, at);
        frames(1);
    }
    const engine::Vec2 end(middle.x - 300.0f, middle.y);
    engine::Input::injectTouch(0, engine::TouchPhase::Ended, end);
    engine::ui::Ui::feedPointer(0, engine::TouchPhase::Ended, end);
    frames(40);
    EXPECT_EQ(screen()->_hatIndex, start + 2) << "a drag";
}

}  // namespace
