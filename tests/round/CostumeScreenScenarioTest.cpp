// The costume screen in the whole game scene, driven by taps: the menu's wardrobe button opens it on
// the worn items, the next-costume button steps on, a try lends a locked costume, the back button
// brings the menu back; the camera button takes the instant photo, shares it and gives the screen
// back; a prize bought for 100 coins at the vendor is unboxed onto the costume screen, worn with Play
// and in the next round, and a restart wears what was stored, never what was only lent.
#include <gtest/gtest.h>

#include <optional>

#include "core/EventManager.h"
#include "core/SaveManager.h"
#include "core/Transitionable2DUI.h"
#include "core/qvlib/QvTween.h"
#include "engine/audio/SoundPlayer.h"
#include "engine/input/Input.h"
#include "engine/platform/Ads.h"
#include "engine/platform/ScriptedAds.h"
#include "engine/platform/ScriptedShare.h"
#include "engine/platform/Share.h"
#include "engine/render/PostEffects.h"
#include "engine/render/Screen.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"
#include "engine/ui/Ui.h"
#include "engine/ui/UiRect.h"
#include "progression/InputProtectionPanel.h"
#include "progression/MenuButtons.h"
#include "progression/UI.h"
#include "round/Conductor_Static.h"
#include "round/GameMode_Zorvik.h"
#include "tests/support/RoundFixture.h"
#include "wardrobe/Costume.h"
#include "wardrobe/CostumePhoto.h"
#include "wardrobe/CostumeReference.h"
#include "wardrobe/CostumeScreen.h"
#include "wardrobe/CostumeSetter.h"
#include "wardrobe/CustomizationPanel.h"
#include "wardrobe/GiftExplodeSystem.h"
#include "wardrobe/ItemManagement.h"
#include "wardrobe/OpportunityBanner_CostumeShowOff.h"
#include "wardrobe/PolaroidImage.h"
#include "wardrobe/PrizeFlow.h"
#include "wardrobe/PrizeVendor_UI.h"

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
    // From the menu at rest, by the wardrobe button.
    void OpenFromMenu() {
        MenuButtons* menu = UI::Instance()->menuButtons.get();
        ASSERT_TRUE(RunUntil([&] { return UI::Instance()->PlayButtonPoint().has_value(); }, 5.0));
        TapOn(&menu->wardrobeButton->object(), &menu->transition->object());
        frames(64);
        ASSERT_TRUE(screen()->Showing());
    }
    // Steps on to the first costume with a locked item.
    void StepToALockedCostume() {
        for (int i = 0; i < 24 && screen()->GetLockedItemCount_CostumeScreen() == 0; ++i) {
            TapOn(Find("BotHalf/NextCostume"), Panel());
            frames(64);
        }
        ASSERT_GT(screen()->GetLockedItemCount_CostumeScreen(), 0);
    }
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
        TapOn(Find("BotHalf/NextCostume"), Panel());
        frames(64);
    }
    ASSERT_GT(screen()->GetLockedItemCount_CostumeScreen(), 0);
    const EquippableItem* lent = screen()->_equippedBody;
    EXPECT_TRUE(Find("BotHalf/LockedGroup")->activeOwn());
    TapOn(Find("BotHalf/LockedGroup/Try"), Panel());
    frames(32);
    EXPECT_TRUE(Find("BotHalf/PlayGroup")->activeOwn()) << "the lent costume may be played";
    EXPECT_EQ(ItemManagement::currentOutfit(), lent);

    TapOn(Find("TopHalf/Back"), Panel());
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
    TapOn(Find("BotHalf/PlayGroup/Play"), Panel());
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

// The camera button on the costume screen: the halves slide away and the carousel holds still while
// the photo runs, the framed conductor goes to the share stand-in once, and whatever it answers the
// screen comes back as it was, the conductor in his place, the models out and the labels running again.
TEST_F(CostumeScreenScenario, TheCameraButtonTakesThePhotoSharesItAndGivesTheScreenBack) {
    for (engine::ShareResult result : {engine::ShareResult::Completed, engine::ShareResult::Cancelled}) {
        SCOPED_TRACE(result == engine::ShareResult::Completed ? "shared" : "cancelled");
        auto scripted = std::make_unique<engine::ScriptedShare>();
        engine::ScriptedShare& share = *scripted;
        engine::Share::install(std::move(scripted));
        share.setResult(result);
        MenuButtons* menu = UI::Instance()->menuButtons.get();
        ASSERT_TRUE(RunUntil([&] { return UI::Instance()->PlayButtonPoint().has_value(); }, 5.0));
        TapOn(&menu->wardrobeButton->object(), &menu->transition->object());
        frames(64);
        ASSERT_TRUE(screen()->Showing());
        CostumePhoto* photo = screen()->_photo.get();
        ASSERT_NE(photo, nullptr);
        int photoEvents = 0;
        const auto counted = EventManager::TakePolaroidEvent.add([&](const std::any&) { ++photoEvents; });
        const int hat = screen()->_hatIndex, body = screen()->_bodyIndex;
        const engine::Vec3 modelAt = photo->_conductor->transform().localPosition();

        TapOn(Find("BotHalf/Photo"), Panel());
        ASSERT_TRUE(screen()->IsScreenshotting());
        EXPECT_EQ(photoEvents, 1);
        screen()->CostumeButton(1);
        screen()->TopButton(1, true, false);
        EXPECT_EQ(screen()->_hatIndex, hat) << "the carousel holds still";
        EXPECT_EQ(screen()->_bodyIndex, body);
        const float timer = screen()->_setTimer;
        ASSERT_TRUE(RunUntil(
            [&] { return photo->screenshotState == CostumePhoto::ScreenshotState::SS_IDLEFALL; }, 4.0));
        EXPECT_FALSE(Find("TopHalf")->activeOwn()) << "the top half slid away";
        EXPECT_FALSE(Find("BotHalf")->activeOwn()) << "the bottom half slid away";
        EXPECT_FALSE(Find("CostumeView")->activeOwn()) << "the framed picture stands in for the full one";
        EXPECT_TRUE(Find("PhotoPicture")->activeOwn());
        EXPECT_TRUE(photo->polaroidImage->Shown());
        EXPECT_EQ(photo->polaroidImage->info->text().rfind("No. ", 0), 0u);
        for (const auto* row : {&screen()->_hatObjects, &screen()->_bodyObjects, &screen()->_propObjects})
            for (const auto& m : *row) EXPECT_FALSE(m->activeOwn()) << "no item model in the photo";
        EXPECT_FLOAT_EQ(screen()->_setTimer, timer) << "the screen's own update waits";

        ASSERT_TRUE(RunUntil([&] { return !screen()->IsScreenshotting(); }, 6.0));
        ASSERT_EQ(share.requests().size(), 1u);
        EXPECT_EQ(share.requests()[0].fileName, "Zorvik.jpeg");
        EXPECT_GT(share.requests()[0].width, 0);
        EXPECT_LT(share.requests()[0].width, 1080) << "the frame only, not the whole screen";
        frames(40);
        EXPECT_TRUE(Find("TopHalf")->activeOwn());
        EXPECT_TRUE(Find("BotHalf")->activeOwn());
        EXPECT_TRUE(Find("CostumeView")->activeOwn());
        EXPECT_FALSE(Find("PhotoPicture")->activeOwn());
        EXPECT_FALSE(photo->polaroidImage->Shown());
        const engine::Vec3 back = photo->_conductor->transform().localPosition();
        EXPECT_NEAR(back.x, modelAt.x, 1e-4f);
        EXPECT_NEAR(back.z, modelAt.z, 1e-4f);
        EXPECT_NEAR(engine::math::eulerAngles(photo->_conductor->transform().localRotation()).y,
                    CostumePhoto::kPoseYaw, 0.01f);
        int shown = 0;
        for (const auto& m : screen()->_hatObjects) shown += m->activeOwn() ? 1 : 0;
        EXPECT_EQ(shown, static_cast<int>(screen()->_hatObjects.size()) - 1) << "all but the worn hat";
        EXPECT_GT(screen()->_setTimer, timer) << "its update runs again";
        screen()->TopButton(1, true, false);
        EXPECT_EQ(screen()->_hatIndex, hat + 1) << "and the rows move";
        EventManager::TakePolaroidEvent.remove(counted);

        TapOn(Find("TopHalf/Back"), Panel());
        frames(64);
        engine::Share::install(nullptr);
    }
}

// The screen's own music and post effects come with it and go with it.
TEST_F(CostumeScreenScenario, TheScreenHasItsMusicAndAmbientOcclusionOnlyWhileOpen) {
    engine::PostEffects* post = mode()._postProcessVolume.get();
    ASSERT_NE(post, nullptr);
    OpenFromMenu();
    EXPECT_TRUE(screen()->_costumeBGMInstance) << "its music plays";
    EXPECT_TRUE(post->ambientOcclusion());
    EXPECT_FALSE(post->colorGrading());
    TapOn(Find("TopHalf/Back"), Panel());
    frames(64);
    EXPECT_FALSE(screen()->_costumeBGMInstance);
    EXPECT_FALSE(post->ambientOcclusion());
    EXPECT_TRUE(post->colorGrading());
}

// The try button goes through the scene's one rewarded ad: the loan comes on the frame after an ad that
// ended, watched or skipped, and never after a failure or while the ad gives no answer.
TEST_F(CostumeScreenScenario, ATryLendsTheSelectionOnlyAfterTheRewardedAdEnded) {
    using Outcome = engine::ScriptedAds::ShowOutcome;
    struct Case {
        const char* name;
        Outcome outcome;
        bool lends;
    };
    const Case cases[] = {
        {"watched", Outcome::completed(), true},
        {"skipped", Outcome::skipped(), true},
        {"failed", Outcome::failed(engine::AdShowError::NotReady, "no fill"), false},
        {"no answer", Outcome::never(), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FreshWorld();
        auto scripted = std::make_unique<engine::ScriptedAds>();
        engine::ScriptedAds& ads = *scripted;
        engine::Ads::install(std::move(scripted));
        ads.initialise("test", true, {});
        Build();
        frames(3 * 64);
        OpenFromMenu();
        StepToALockedCostume();
        const EquippableItem* before = ItemManagement::currentOutfit();
        const EquippableItem* selected = screen()->_equippedBody;
        ads.scriptShow(c.outcome);
        TapOn(Find("BotHalf/LockedGroup/Try"), Panel());
        frames(32);
        EXPECT_EQ(ItemManagement::currentOutfit(), c.lends ? selected : before);
        EXPECT_EQ(Find("BotHalf/PlayGroup")->activeOwn(), c.lends);
        EXPECT_EQ(engine::Time::scale(), c.lends || c.outcome.kind != Outcome::Kind::Never ? 1.0f : 0.0f);
        engine::Ads::install(nullptr);
    }
}

// The reveal of a costume a mission unlocked holds every tap back with the input blocker, without its
// spinner, until the costume is named.
TEST_F(CostumeScreenScenario, TheRevealBlocksInputUntilTheCostumeIsNamed) {
    const CostumeRef& target = ItemManagement::AvailableCostumes().back();
    screen()->OnNewCostumeUnlock(target->costumeFlag);
    OpenFromMenu();
    EXPECT_TRUE(InputProtectionPanel::IsEnabled());
    const int hat = screen()->_hatIndex;
    ASSERT_GT(hat, 0);
    screen()->TopButton(-1, true, false);
    EXPECT_EQ(screen()->_hatIndex, hat) << "the rows refuse while the blocker is up";
    ASSERT_TRUE(RunUntil([] { return !InputProtectionPanel::IsEnabled(); }, 3.0));
    EXPECT_FALSE(screen()->_costumeSetUnlocker.isPending);
    screen()->TopButton(-1, true, false);
    EXPECT_EQ(screen()->_hatIndex, hat - 1);
}

// The show-off banner: one picture of the whole screen with the code of the store page, the carousel
// held still and its models away until the share sheet answers, then all of it back.
TEST_F(CostumeScreenScenario, TheShowOffBannerSharesTheWholeScreenAndGivesItBack) {
    auto scripted = std::make_unique<engine::ScriptedShare>();
    engine::ScriptedShare& share = *scripted;
    engine::Share::install(std::move(scripted));
    share.setNeverAnswers(true);
    OpenFromMenu();
    engine::SceneObject* strip = Find("BotHalf/ShareColumn/Banner");
    ASSERT_NE(strip, nullptr);
    auto* banner = strip->get<OpportunityBanner_CostumeShowOff>();
    ASSERT_NE(banner, nullptr);
    EXPECT_TRUE(banner->IsIn()) << "it slid in as the screen opened";
    TapOn(Find("BotHalf/ShareColumn/Banner/Share"), Panel());
    frames(4);
    ASSERT_EQ(share.requests().size(), 1u);
    EXPECT_EQ(share.requests()[0].fileName, "Zorvik.jpeg");
    EXPECT_EQ(share.requests()[0].width, engine::Screen::width()) << "the whole screen";
    EXPECT_TRUE(banner->_qrCode->object().activeOwn()) << "the code stays up while the sheet is open";
    const int hat = screen()->_hatIndex;
    screen()->TopButton(1, true, false);
    EXPECT_EQ(screen()->_hatIndex, hat);
    for (const auto& m : screen()->_hatObjects) EXPECT_FALSE(m->activeOwn());
    banner->OnShareResult(engine::ShareResult::Cancelled, "");
    frames(2);
    EXPECT_FALSE(banner->_qrCode->object().activeOwn());
    int shown = 0;
    for (const auto& m : screen()->_hatObjects) shown += m->activeOwn() ? 1 : 0;
    EXPECT_EQ(shown, static_cast<int>(screen()->_hatObjects.size()) - 1);
    screen()->TopButton(1, true, false);
    EXPECT_EQ(screen()->_hatIndex, hat + 1);
    engine::Share::install(nullptr);
}

}  // namespace
