// The gift unboxing view on its own: the box growing in on its spring, the burst with its flying
// pieces, the reward's spin and fit, the collecting press, and a prize whose model is missing.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "core/TapIndicator.h"
#include "engine/input/Input.h"
#include "engine/physics/Body.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshVisual.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiCanvas.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiRect.h"
#include "tests/support/WorldFixture.h"
#include "wardrobe/EquippableItem.h"
#include "wardrobe/GiftExplodeSystem.h"

using engine::Vec2;
using engine::Vec3;

namespace {

// Runs the view with a plain holder and no game around it. The two counters follow its delegates,
// so a second burst or a double collection shows as 2.
class GiftUnboxing : public test::WorldFixture {
  protected:
    void SetUp() override {
        // Registered under the default model name of Item(). The three sides differ, so the width
        // seen on screen changes as the reward turns.
        world->registerTemplate("Model_Box", [](engine::SceneObject& root) {
            const auto mesh = engine::MeshBuilder().box(Vec3(1.0f, 2.0f, 0.5f), Vec3(0.0f, 1.0f, 0.0f)).build("Box");
            root.add<engine::MeshVisual>(mesh, engine::Material::create("Box"));
        });
        engine::SceneObject& holder = world->create("Holder");
        gift = GiftExplodeSystem::Build(*world, holder);
        world->start();
        GiftExplodeSystem::GiftExplodedDelegate.listen([this] { ++exploded; });
        GiftExplodeSystem::GiftCollectedDelegate.listen([this] { ++collected; });
    }

    static EquippableItem Item(ItemType type, const std::string& model = "Model_Box") {
        EquippableItem item;
        item.type = type;
        item.displayName = "ITEM_TEST";
        item.visualObject = model;
        return item;
    }
    GiftExplodeSystem& g() const { return *gift; }
    // Takes two frames, one for each touch phase, so the view sees the press and the release
    // separately. The default point is the centre of a 1080 x 1920 picture.
    void press(const Vec2& at = Vec2(540.0f, 960.0f)) {
        engine::Input::injectTouch(0, engine::TouchPhase::Began, at);
        frames(1);
        engine::Input::injectTouch(0, engine::TouchPhase::Ended, at);
        frames(1);
    }
    // The reward's on-screen span as a share of the picture, from its renderers' world box.
    Vec2 RewardShare() const {
        engine::Bounds u;
        bool any = false;
        for (const engine::MeshVisual* v : g().rewardObject->findAllInChildren<engine::MeshVisual>()) {
            // The first box replaces the default bounds instead of extending them, so the default
            // value cannot enlarge the result.
            if (!any) {
                u = v->worldBounds();
                any = true;
            } else {
                u.encapsulate(v->worldBounds());
            }
        }
        EXPECT_TRUE(any);
        const engine::Camera& cam = *g().giftCamera;
        // Both corners are projected at the middle depth of the box, which gives one size instead
        // of a mix of its nearer and farther faces.
        const float z = 0.5f * (u.min.z + u.max.z);
        const Vec3 lo = cam.worldToScreen(Vec3(u.min.x, u.min.y, z));
        const Vec3 hi = cam.worldToScreen(Vec3(u.max.x, u.max.y, z));
        return {std::fabs(hi.x - lo.x) / static_cast<float>(cam.pixelWidth()),
                std::fabs(hi.y - lo.y) / static_cast<float>(cam.pixelHeight())};
    }
    // Turns the forward axis by the local rotation and measures its heading in degrees. The result
    // jumps from 180 to -180, so differences between two readings may need unwrapping.
    static float Yaw(const engine::SceneObject& o) {
        const Vec3 f = o.transform().localRotation() * Vec3(0.0f, 0.0f, 1.0f);
        return std::atan2(f.x, f.z) * 57.29578f;
    }

    engine::Handle<GiftExplodeSystem> gift;
    int exploded = 0;
    int collected = 0;
};

TEST_F(GiftUnboxing, AGiftBoxGrowsInBurstsAfterASecondAndItsPiecesFly) {
    g().ShowItemGift(Item(ItemType::IT_Hat), RewardSource::GIFT_BOX);
    ASSERT_TRUE(g().explodeObject->activeOwn());
    EXPECT_TRUE(g().ClothingLookShown()) << "a hat comes in the clothing box";
    EXPECT_FALSE(g().rewardObject->activeOwn()) << "the reward waits inside";
    // 60 frames are about 0.94 s, just before the burst; the six frames further down bring it to
    // 1.03 s, just after.
    frames(60);
    EXPECT_EQ(exploded, 0);
    EXPECT_NEAR(g().explodeObject->transform().localScale().x, 1.0f, 0.03f) << "grown in by now";
    std::vector<Vec3> before;
    // Taken while the box is still whole, as the starting points for measuring the flight.
    for (auto& p : g().variant_explodeParts) before.push_back(p->transform().position());
    frames(6);
    EXPECT_EQ(exploded, 1) << "one burst, a second after the show";
    EXPECT_TRUE(g().Exploded());
    // Physics moves a piece only once it is no longer kinematic, so this is the moment the shown
    // look breaks up.
    for (auto& p : g().variant_explodeParts) EXPECT_FALSE(p->kinematic());
    for (auto& p : g().explodeParts) EXPECT_TRUE(p->kinematic()) << "the hidden look stays whole";
    frames(20);
    const Vec3 centre = g().baseLocator->transform().position();
    for (size_t i = 0; i < before.size(); ++i) {
        const Vec3 now = g().variant_explodeParts[i]->transform().position();
        // Every piece must end more than 0.5 units farther from the centre after 20 frames, about
        // 0.3 s; the direction does not matter.
        EXPECT_GT(glm::length(now - centre), glm::length(before[i] - centre) + 0.5f) << "piece " << i << " flew off";
    }
    EXPECT_TRUE(g().rewardObject->activeOwn());
}

TEST_F(GiftUnboxing, TheRewardSpinsFastAfterTheBurstAndSlowsTowardItsRestingTurn) {
    g().ShowItemGift(Item(ItemType::IT_Outfit), RewardSource::NONE);
    // With RewardSource::NONE there is no second of waiting, so two frames are enough to reach the
    // burst.
    frames(2);
    ASSERT_TRUE(g().Exploded());
    const float a = Yaw(*g().rewardObject);
    frames(1);
    const float firstStep = std::fabs(Yaw(*g().rewardObject) - a);
    EXPECT_NEAR(firstStep, 1000.0f / 64.0f, 1.5f) << "about 1000 degrees a second just after the burst";
    // Five seconds, long enough for the spin to come down to its slow speed.
    frames(5 * 64);
    const float b = Yaw(*g().rewardObject);
    frames(1);
    float lateStep = std::fabs(Yaw(*g().rewardObject) - b);
    // Undoes the jump at 180 degrees: a turn from 179.2 to -179.24 reads as 358.44 and becomes
    // 1.56, which is 100 / 64.
    if (lateStep > 180.0f) lateStep = 360.0f - lateStep;
    EXPECT_NEAR(lateStep, 100.0f / 64.0f, 0.1f) << "100 degrees a second once it has slowed";
}

TEST_F(GiftUnboxing, ATouchTiltsTheBoxOnItsSpringAndItSettlesUpright) {
    g().ShowItemGift(Item(ItemType::IT_Hat), RewardSource::GIFT_BOX);
    frames(4);
    const Vec3 base = g().baseLocator->transform().position();
    // The touch lands one unit to the side of the base, so the push tips the box sideways and
    // shows in the x part of its up vector.
    g().Touch(base + Vec3(1.0f, 0.0f, 0.0f));
    float tilt = 0.0f;
    for (int i = 0; i < 16; ++i) {
        frames(1);
        // Keeps the largest tilt of 16 frames, because the box swings on its spring and a single
        // reading could fall where it passes upright.
        tilt = std::max(tilt, std::fabs(g().explodeObject->transform().up().x));
    }
    EXPECT_GT(tilt, 0.05f) << "the push tips the box";
    // 4 + 16 + 40 makes 60 frames, so the box is checked while it is still whole.
    frames(40);
    EXPECT_NEAR(g().explodeObject->transform().up().y, 1.0f, 0.01f) << "upright again before the burst";
}

TEST_F(GiftUnboxing, APrizeWithoutAModelStillBurstsAndCanBeCollected) {
    for (RewardSource source : {RewardSource::GIFT_BOX, RewardSource::NONE}) {
        // Both sources use the same view in turn, so the counters and the log start afresh and the
        // second prize has to work on what the first left behind.
        exploded = collected = 0;
        log.clear();
        g().ShowItemGift(Item(ItemType::IT_Prop, "NoSuchModel"), source);
        EXPECT_TRUE(log.contains(engine::LogLevel::Error, "[ GiftExplodeSystem ] ITEM_TEST has no model")) << "the content error is logged";
        EXPECT_FALSE(g().rewardObject);
        frames(70);
        EXPECT_EQ(exploded, 1) << "the box bursts anyway";
        // Waits out the time after the burst in which a press does not collect yet.
        frames(2 * 64);
        press();
        EXPECT_EQ(collected, 1) << "and the collecting tap works";
    }
}

TEST_F(GiftUnboxing, ThePrizeIsCollectedOnceAndNeverThroughAButton) {
    engine::SceneObject& canvasObj = world->create("Canvas");
    auto& canvas = canvasObj.add<engine::ui::UiCanvas>();
    canvas.setReferenceResolution(Vec2(1080.0f, 1920.0f));
    engine::SceneObject& b = world->create("DoubleOffer", &canvasObj);
    // Anchored to the bottom centre and raised by 160, so the press at (540, 160) falls on it
    // while the default press at (540, 960) does not.
    b.add<engine::ui::UiRect>().place(Vec2(0.5f, 0.0f), Vec2(0.0f, 160.0f), Vec2(760.0f, 150.0f));
    b.add<engine::ui::UiImage>();
    b.add<engine::ui::UiButton>();
    g().ShowCoinGift(Item(ItemType::IT_Coin), CoinRewardInfo(CoinRewardInfo::CoinRewardSource::CRS_AD, 25));
    frames(2);
    ASSERT_TRUE(g().Exploded());
    frames(64);
    press();
    EXPECT_EQ(collected, 0) << "too soon after the burst";
    // By now the early-press delay is over, so the next zero is due to the button alone; the press
    // that follows elsewhere is accepted at once.
    frames(64);
    press(Vec2(540.0f, 160.0f));
    EXPECT_EQ(collected, 0) << "a press on a button is no collecting press";
    EXPECT_TRUE(log.has(engine::LogLevel::Info, "Clicked on item : DoubleOffer"));
    press();
    // The prize is already taken, so this press leaves the counter at 1 and is noted in the log.
    press();
    EXPECT_EQ(collected, 1);
    EXPECT_TRUE(log.has(engine::LogLevel::Info, "Duplicate prize attempt nulled"));
}

TEST_F(GiftUnboxing, ARewardIsFittedToItsSlotsShareOfTheScreen) {
    for (ItemType type : {ItemType::IT_Hat, ItemType::IT_Prop, ItemType::IT_Outfit, ItemType::IT_Coin}) {
        g().ShowItemGift(Item(type), RewardSource::NONE);
        frames(2);
        const Vec2 share = RewardShare();
        const Vec2 target = GiftExplodeSystem::GetTargetScreenSize(type);
        EXPECT_LE(share.x, target.x + 0.01f) << static_cast<int>(type);
        EXPECT_LE(share.y, target.y + 0.01f) << static_cast<int>(type);
        // Neither side may exceed its share and at least one must reach it, which means the reward
        // is as large as its slot allows. The tolerance is one hundredth of the picture.
        EXPECT_TRUE(std::fabs(share.x - target.x) < 0.01f || std::fabs(share.y - target.y) < 0.01f)
            << "one side fills its share";
    }
}

TEST_F(GiftUnboxing, AJobsCoinsShowLargerThanAnAds) {
    using CRS = CoinRewardInfo::CoinRewardSource;
    g().ShowCoinGift(Item(ItemType::IT_Coin), CoinRewardInfo(CRS::CRS_AD, 25));
    // Read before the next show, which sets up the reward again. The same item is used both times,
    // so the scales differ only by the coin source.
    const float ad = g().rewardObject->transform().localScale().x;
    EXPECT_FALSE(g().explodeObject->activeOwn()) << "coins come without a box";
    g().ShowCoinGift(Item(ItemType::IT_Coin), CoinRewardInfo(CRS::CRS_JOB, 30));
    EXPECT_FLOAT_EQ(g().rewardObject->transform().localScale().x, ad * 1.25f);
}

TEST_F(GiftUnboxing, TheTapHintShowsAfterTwoIdleSeconds) {
    g().ShowItemGift(Item(ItemType::IT_Hat), RewardSource::GIFT_BOX);
    // 126 frames are 1.97 s and the four that follow make 2.03 s, so the hint must appear between
    // them, although the box bursts in the meantime.
    frames(2 * 64 - 2);
    EXPECT_FALSE(g()._TapUI->IsEnabled());
    frames(4);
    EXPECT_TRUE(g()._TapUI->IsEnabled());
    g().OnActivityDetected();
    EXPECT_FALSE(g()._TapUI->IsEnabled()) << "activity hides it";
}

}  // namespace
