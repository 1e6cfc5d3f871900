// The game scene's start-up as a launch through the splash has it: the logo fades off, the update
// promotion shows once per build descriptor and its exit runs the game's one-time start-up step; a
// reload skips both and still runs it. Also the world services the scene places.
#include <gtest/gtest.h>

#include <string>

#include "core/BuildOptions.h"
#include "core/PindleIntro.h"
#include "core/SaveManager.h"
#include "core/debug/DebugButtons.h"
#include "core/debug/DebugManager.h"
#include "engine/render/Light.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "progression/UpdatePromoManager.h"
#include "round/WorldSoundManager.h"
#include "round/Conductor_Static.h"
#include "round/camera/CameraFlash.h"
#include "round/conductor/Zorvik_Conductor.h"
#include "tests/support/RoundFixture.h"
#include "traffic/scenery/RandomLightDirection.h"

namespace {

// Launches the scene in a chosen start-up mode and steps it frame by frame to see when the
// one-time step runs. With Shown it waits for the logo, and also for the press on the promotion
// unless the current build descriptor is already saved; with Skipped it runs at once. The tests of
// what stands in the scene use Immediate and look the objects up after the launch.
class StartUpSceneTest : public test::RoundFixture {
  protected:
    void Launch(ZorvikScene::StartUp how) {
        // The mode goes in before the scene is built because it decides what is placed: with
        // Skipped there is no UpdatePromoManager.
        ZorvikScene::SetStartUp(how);
        ZorvikScene::Register();
        BuildScene();
        frames(1);
    }
    bool Ran() const { return mode()._preFirstUpdateRan; }
    // 64 frames make a second, and the 0.5 rounds to the nearest frame: 0.4 gives 25.6 + 0.5, cut
    // to 26 frames.
    void seconds(double s) { frames(static_cast<int>(s * 64 + 0.5)); }
    int Lines(const std::string& text) const {
        int n = 0;
        for (const std::string& m : log.messages(engine::LogLevel::Info)) n += m == text;
        return n;
    }
};

TEST_F(StartUpSceneTest, AFirstLaunchHoldsTheGamesFirstUpdateUntilThePromotionIsDismissedOnce) {
    Launch(ZorvikScene::StartUp::Shown);
    UpdatePromoManager* promo = UpdatePromoManager::Instance();
    ASSERT_NE(promo, nullptr);
    EXPECT_EQ(promo->promoTitle->text(), "New outfits have arrived!");
    EXPECT_FALSE(promo->root->activeOwn());
    seconds(0.4);
    EXPECT_FALSE(promo->_isShowing) << "the logo is still up";
    // Counting the frame in Launch(), the check above comes after 27 frames, about 0.42 s, and the
    // next one after 40, about 0.63 s, so the logo has to end in between.
    seconds(0.2);
    EXPECT_TRUE(promo->_isShowing);
    EXPECT_TRUE(promo->root->activeOwn());
    seconds(3.0);
    EXPECT_FALSE(Ran()) << "the panel waits for its press";
    promo->OnPromoPress();
    EXPECT_TRUE(Ran());
    // A second press while the panel is closing must not run the exit again, which is why the log
    // lines are counted further down.
    promo->OnPromoPress();
    seconds(1.2);
    EXPECT_FALSE(promo->root->activeOwn());
    EXPECT_FALSE(promo->_isShowing);
    EXPECT_EQ(Lines("Finished Showing Promo."), 1);
    // Either line may be written, depending on the onboarding, so their sum is checked: 1 means
    // one of them, once.
    EXPECT_EQ(Lines("[ Onboarding ] Playing the intro.") + Lines("[ Onboarding ] Boot wave."), 1)
        << "the one-time step ran once";
}

TEST_F(StartUpSceneTest, ASeenPromotionGoesStraightOnAfterTheLogoAndAReloadSkipsTheLogoToo) {
    SaveManager::SetString(UpdatePromoManager::kDescriptorKey, BuildOptions().latestBuildDescriptor);
    Launch(ZorvikScene::StartUp::Shown);
    seconds(0.4);
    EXPECT_FALSE(Ran());
    seconds(0.2);
    EXPECT_TRUE(Ran());
    EXPECT_FALSE(UpdatePromoManager::Instance()->_isShowing);
    seconds(1.0);
    world->loadScene(ZorvikScene::kName);
    // Two frames are far fewer than the logo lasts, so the step can only have run if the logo was
    // skipped.
    frames(2);
    EXPECT_TRUE(Ran()) << "the reloaded scene's own one-time step";
    // The logo is still placed in the reloaded scene, but inactive, so the search has to include
    // inactive objects to find it.
    const PindleIntro* logo = engine::Scene::findFirst<PindleIntro>(engine::Inactive::Include);
    ASSERT_NE(logo, nullptr);
    EXPECT_FALSE(logo->object().activeInScene()) << "no second logo in one launch";
}

TEST_F(StartUpSceneTest, ADevelopmentLaunchStartsAtOnceAndCountsThePromotionAsSeen) {
    Launch(ZorvikScene::StartUp::Skipped);
    EXPECT_TRUE(Ran());
    EXPECT_EQ(UpdatePromoManager::Instance(), nullptr);
    EXPECT_EQ(SaveManager::GetString(UpdatePromoManager::kDescriptorKey, "none"), BuildOptions().latestBuildDescriptor);
}

TEST_F(StartUpSceneTest, TheSceneHoldsTheFlashTheWorldNoiseAndALightTurnedOnlyAboutTheVertical) {
    Launch(ZorvikScene::StartUp::Immediate);
    CameraFlash* flash = engine::Scene::findFirst<CameraFlash>();
    ASSERT_NE(flash, nullptr);
    ASSERT_TRUE(flash->flashImage);
    EXPECT_FALSE(flash->flashImage->object().activeOwn());
    const WorldSoundManager* noise = engine::Scene::findFirst<WorldSoundManager>();
    ASSERT_NE(noise, nullptr);
    EXPECT_TRUE(noise->ambientNoise);
    const RandomLightDirection* turn = engine::Scene::findFirst<RandomLightDirection>();
    ASSERT_NE(turn, nullptr);
    ASSERT_TRUE(turn->_targetTransform) << "a target of the town";
    // A turn about the vertical leaves the up vector as it is; a tilt of 10 degrees would already
    // bring y down to about 0.985.
    const engine::Vec3 up = turn->transform().rotation() * engine::Vec3(0, 1, 0);
    EXPECT_NEAR(up.y, 1.0f, 1e-4f);
    const engine::Light* sun = nullptr;
    for (const engine::Light* l : engine::Scene::findAll<engine::Light>())
        if (l->type() == engine::LightType::Directional) sun = l;
    ASSERT_NE(sun, nullptr);
    EXPECT_EQ(sun->object().parent(), &turn->object()) << "the day turns the sun under the pivot";
}

TEST_F(StartUpSceneTest, TheConductorCarriesHisEarlierMoverWhichLeavesHimWhereHeStands) {
    Launch(ZorvikScene::StartUp::Immediate);
    const Conductor_Static* conductor = mode().conductor.get();
    ASSERT_NE(conductor, nullptr);
    const Zorvik_Conductor* mover = conductor->object().get<Zorvik_Conductor>();
    ASSERT_NE(mover, nullptr);
    const engine::SceneObject* model = mover->positionTransform.get();
    ASSERT_NE(model, nullptr);
    const engine::Vec3 at = model->transform().localPosition();
    seconds(3);
    EXPECT_FALSE(mover->is_moving);
    // Compared exactly, without a tolerance, so even a tiny drift over the three seconds fails.
    EXPECT_EQ(model->transform().localPosition(), at);
}

TEST_F(StartUpSceneTest, TheDebugLayerIsInTheSceneExactlyInBuildsWithTheDebugMenu) {
    Launch(ZorvikScene::StartUp::Immediate);
#if ZORVIK_DEBUG_MENU
    ASSERT_NE(DebugManager::Instance(), nullptr);
    EXPECT_TRUE(DebugManager::Instance()->isDebugEnabled);
    const Brisko_DebugButtonControl* control = engine::Scene::findFirst<Brisko_DebugButtonControl>();
    ASSERT_NE(control, nullptr);
    EXPECT_GE(control->buttons.size(), 3u) << "restart, the rush-hour switch and the frame-rate toggle";
#else
    // Without the debug menu no manager is placed, so the rush-hour query has to answer without an
    // instance.
    EXPECT_EQ(DebugManager::Instance(), nullptr);
    EXPECT_FALSE(DebugManager::IsRushHourUIDebugDisabled());
#endif
}

}  // namespace
