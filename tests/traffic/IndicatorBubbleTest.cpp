// The car indicator bubble on the real game scene: pictures taken from and given back to the pool, the
// mood by patience with the car's sway, the thumbs-up after a tap, placement over the car and the
// screen's edges.
#include <gtest/gtest.h>

#include <algorithm>
#include <any>

#include "core/EventManager.h"
#include "core/UIManager.h"
#include "engine/render/Camera.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiRect.h"
#include "progression/FakeProfilePictures.h"
#include "tests/support/RoundFixture.h"
#include "traffic/car/BriskoCar_VisualFeedback.h"
#include "traffic/car/BriskoCar_ZorvikIndicatorUI.h"
#include "traffic/car/IndicatorImage.h"
#include "traffic/car/IndicatorImage_ObjectPool.h"
#include "traffic/content/IndicatorPictures.h"

using BriskoTools::CardinalDirection;
using BriskoTools::GameState;
using BriskoTools::VisibleState;
using engine::Vec2;
using engine::Vec3;

namespace {

// Fixture for the bubble tests on the full game scene. The static helpers read a car's bubble
// straight from its indicatorUI, and a test usually changes the driver's patience or state, runs
// one frame so the bubble can react, and then reads the helpers again.
class IndicatorBubble : public test::RoundFixture {
  protected:
    // Listening starts only after the scene is built and play is quiet, so thumbsUps counts what
    // the test itself brings about.
    void SetUp() override {
        Build();
        QuietPlay();
        EventManager::ThumbsUpEvent.listen([this](const std::any&) { ++thumbsUps; });
    }

    // Needs a car whose indicatorUI is a BriskoCar_ZorvikIndicatorUI: the cast's result is
    // dereferenced without a check.
    static BriskoCar_ZorvikIndicatorUI& bubble(const Car& car) {
        return *dynamic_cast<BriskoCar_ZorvikIndicatorUI*>(car.indicatorUI.get());
    }
    // Null while the bubble holds no image from the pool, which differs from holding one that is
    // hidden; shown() tells the latter.
    static IndicatorImage* image(const Car& car) { return bubble(car).instanceOfIndicator.get(); }
    static bool shown(const Car& car) { return bubble(car).visibleState == VisibleState::VS_All; }
    // With no image the name is empty, so a comparison with a picture's name fails in the test
    // instead of crashing it.
    static std::string picture(const Car& car) {
        const IndicatorImage* i = image(car);
        return i ? i->Picture().name() : std::string();
    }

    // Brings a car to the centre's edge, where it waits for a tap. The check is an EXPECT because
    // gtest's ASSERT macros cannot be used in a function that returns a value.
    Car* WaitingSouthCar() {
        Car* car = SpawnCar(CardinalDirection::CD_South, true, 0.15f);
        EXPECT_TRUE(RunUntil([&] { return !driver(*car)->IsApproachingCrossroad(); }, 20.0));
        frames(8);
        return car;
    }

    int thumbsUps = 0;
};

TEST_F(IndicatorBubble, PoolHoldsItsImagesUnderTheGameplayCanvasAndHandsOutTheFirstFreeOne) {
    IndicatorImage_ObjectPool* pool = IndicatorImage_ObjectPool::Instance();
    ASSERT_NE(pool, nullptr);
    ASSERT_EQ(static_cast<int>(pool->pooledImages.size()), pool->amountToPool);
    const auto* canvas = Managers::UIManager::GetCanvasRect(Managers::CanvasType::CT_GAMEPLAY);
    ASSERT_NE(canvas, nullptr);
    for (int i = 0; i < pool->amountToPool; ++i) {
        IndicatorImage* img = pool->pooledImages[static_cast<size_t>(i)].get();
        ASSERT_NE(img, nullptr);
        EXPECT_EQ(img->object().name(), "IndicatorImage_" + std::to_string(i));
        EXPECT_EQ(img->object().parent(), &canvas->object());
        EXPECT_FALSE(img->object().activeInScene());
    }
    // An image counts as taken while its object is active, and asking for one does not activate
    // it. The test therefore activates the first by hand before it expects the second.
    IndicatorImage* first = IndicatorImage_ObjectPool::GetPooledImage();
    EXPECT_EQ(first, pool->pooledImages[0].get());
    first->object().setActive(true);
    EXPECT_EQ(IndicatorImage_ObjectPool::GetPooledImage(), pool->pooledImages[1].get());
    // With every image active the pool answers null; it does not grow, so callers must cope with
    // getting nothing.
    for (auto& img : pool->pooledImages) img->object().setActive(true);
    EXPECT_EQ(IndicatorImage_ObjectPool::GetPooledImage(), nullptr);
}

TEST_F(IndicatorBubble, ACarTakesAnImageOnScreenAndGivesItBackForGoodOnceItHasLeft) {
    // Far down the lane, below the screen: nothing yet.
    Car* car = SpawnCar(CardinalDirection::CD_South, true, 0.0f);
    frames(1);
    EXPECT_EQ(image(*car), nullptr) << "below the screen";
    ASSERT_TRUE(RunUntil([&] { return image(*car) != nullptr; }, 10.0));
    // Kept apart from the bubble, which lets go of its image when the car leaves; without this
    // handle the test could not check that the image was switched off.
    const engine::Handle<IndicatorImage> held(image(*car));
    EXPECT_TRUE(held->object().activeInScene());
    ASSERT_TRUE(RunUntil([&] { return !driver(*car)->IsApproachingCrossroad(); }, 20.0));
    driver(*car)->DoSomething(true);
    ASSERT_TRUE(RunUntil([&] { return bubble(*car)._hasRemovedIndicator; }, 10.0));
    EXPECT_TRUE(driver(*car)->IsExiting());
    EXPECT_EQ(image(*car), nullptr);
    EXPECT_FALSE(held->object().activeInScene()) << "back in the pool";
    // The bubble keeps its removed state: twenty more frames with free images in the pool must not
    // bring it a new one.
    frames(20);
    EXPECT_EQ(image(*car), nullptr) << "never another";
}

TEST_F(IndicatorBubble, WithThePoolEmptyACarShowsNothingAndTakesAnImageOnceOneIsFree) {
    IndicatorImage_ObjectPool* pool = IndicatorImage_ObjectPool::Instance();
    // The pool is used up before the car spawns, so its bubble finds nothing free from the first
    // frame on.
    for (auto& img : pool->pooledImages) img->object().setActive(true);
    Car* car = WaitingSouthCar();
    EXPECT_EQ(image(*car), nullptr);
    // One free image in the middle is enough, and a single frame too: a bubble without an image
    // keeps asking.
    pool->pooledImages[3]->object().setActive(false);
    frames(1);
    EXPECT_EQ(image(*car), pool->pooledImages[3].get());
}

TEST_F(IndicatorBubble, AWaitingDriversFaceAndSwayFollowItsPatience) {
    Car* car = WaitingSouthCar();
    auto& sway = car->visualFeedback->myTilt;
    // Otherwise patience would run down by itself and drift from the value each case sets.
    driver(*car)->DisablePatience();  // the cases set it
    struct Case {
        float patience;
        const char* face;  // empty: hidden
        float swaySeconds;
    };
    // From calm to the end of its patience, as a waiting car goes.
    const Case cases[] = {
        {4.0f, "", 0.0f},
        {3.8f, IndicatorPictures::kLessLessAngry, 0.8f},
        {2.5f, IndicatorPictures::kLessAngry, 0.6f},
        {1.2f, IndicatorPictures::kAngry, 0.4f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.patience);
        driver(*car)->SetCurrentPatience(c.patience);
        frames(1);
        // The calm case has no picture to compare, so it checks only that bubble and sway are both
        // off.
        if (*c.face == '\0') {
            EXPECT_FALSE(shown(*car));
            EXPECT_FALSE(sway.IsTilting());
            continue;
        }
        EXPECT_TRUE(shown(*car));
        EXPECT_EQ(picture(*car), c.face);
        EXPECT_TRUE(sway.IsTilting());
        EXPECT_FALSE(sway.once) << "a repeating sway";
        EXPECT_FLOAT_EQ(sway.pulse_length, c.swaySeconds);
        const engine::Color frame = image(*car)->icon->color();
        EXPECT_GT(frame.r, 0.8f) << "red while stopped";
        EXPECT_LT(frame.g, 0.3f);
        EXPECT_FLOAT_EQ(frame.a, IndicatorImage::kShownAlpha);
    }
}

TEST_F(IndicatorBubble, ATapShowsTheThumbsUpForOneSecondAndRaisesItsEventOnce) {
    Car* car = WaitingSouthCar();
    driver(*car)->DisablePatience();
    // Low enough to bring the bubble up before the tap, which is what the event check below
    // depends on.
    driver(*car)->SetCurrentPatience(2.0f);
    frames(1);
    ASSERT_EQ(picture(*car), IndicatorPictures::kLessAngry);
    driver(*car)->DoSomething(true);
    frames(1);
    EXPECT_TRUE(shown(*car));
    EXPECT_EQ(picture(*car), IndicatorPictures::kThumbsUp);
    const engine::Color frame = image(*car)->icon->color();
    EXPECT_GT(frame.g, 0.6f) << "green";
    EXPECT_EQ(thumbsUps, 0) << "the bubble was already up: it changed picture, it did not pop up";

    // The second car is still calm, so its bubble goes from hidden straight to the thumbs-up. That
    // is the change that raises the event; the first car's bubble only swapped pictures.
    Car* other = SpawnCar(CardinalDirection::CD_North, true, 0.15f);
    ASSERT_TRUE(RunUntil([&] { return !driver(*other)->IsApproachingCrossroad(); }, 20.0));
    frames(8);
    ASSERT_FALSE(shown(*other)) << "calm";
    driver(*other)->DoSomething(true);
    frames(1);
    EXPECT_TRUE(shown(*other));
    EXPECT_EQ(thumbsUps, 1) << "popped up showing the thumbs-up";
    // At 64 frames a second, 70 frames are about 1.09 seconds, just past the second the thumbs-up
    // lasts.
    frames(70);
    EXPECT_NE(picture(*other), IndicatorPictures::kThumbsUp) << "gone after a second";
    EXPECT_EQ(thumbsUps, 1);
}

TEST_F(IndicatorBubble, ItFloatsAboveTheCarAndHidesAtTheScreensEdgeOrOutsidePlay) {
    Car* car = WaitingSouthCar();
    driver(*car)->DisablePatience();
    driver(*car)->SetCurrentPatience(2.0f);
    frames(1);
    ASSERT_TRUE(shown(*car));
    IndicatorImage& img = *image(*car);
    const engine::Camera& cam = *engine::Camera::main();
    // The camera answers in screen pixels while anchored positions are in canvas units, so each
    // expected value is divided by the canvas scale.
    const float s = Managers::UIManager::GetCanvasRect(Managers::CanvasType::CT_GAMEPLAY)->scale().x;
    const Vec3 p = cam.worldToScreen(car->transform().position());
    // The lift is 3% of the screen's shorter side plus half the bubble's height. With a shorter
    // side of 1080 pixels and a bubble 100 high it is 32.4 + 50 = 82.4 pixels, or 41.2 canvas
    // units at scale 2.
    const float lift = 0.03f * static_cast<float>(std::min(cam.pixelWidth(), cam.pixelHeight())) + 0.5f * img.GetHeight();
    const Vec2 at = img.rectTransform->anchoredPos();
    EXPECT_NEAR(at.x, p.x / s, 0.01f);
    EXPECT_NEAR(at.y, (p.y + lift) / s, 0.01f);

    // Pushed past the top edge: hidden, resting inside the screen.
    car->transform().setPosition(car->transform().position() + Vec3(0.0f, 0.0f, 40.0f));
    frames(1);
    EXPECT_FALSE(shown(*car));
    // At the edge the bubble's centre stops half its height below the top: on a screen 1080 pixels
    // high, a bubble of 100 rests at 1030.
    const float half = 0.5f * img.GetHeight();
    EXPECT_NEAR(img.rectTransform->anchoredPos().y, (static_cast<float>(cam.pixelHeight()) - half) / s, 0.01f);
    car->transform().setPosition(car->transform().position() - Vec3(0.0f, 0.0f, 40.0f));
    frames(1);
    EXPECT_TRUE(shown(*car)) << "back on screen";

    // The car is back in view with its patience unchanged, so only the game state can hide the
    // bubble now.
    mode().SetGameState(GameState::GS_ENDING);
    frames(1);
    EXPECT_FALSE(shown(*car)) << "only while the round is played";
}

TEST_F(IndicatorBubble, AnEmergencyCarWithoutAProfilePhotoNeverShowsABubble) {
    Car* car = WaitingSouthCar();
    driver(*car)->FlagAsEmergency();
    bubble(*car)._randomGCPic = engine::ui::Sprite();
    // An ordinary waiting car shows an angry face this low, so a hidden bubble here comes from the
    // missing photo.
    driver(*car)->SetCurrentPatience(1.0f);
    frames(1);
    EXPECT_FALSE(shown(*car));
    // With one, the photo shows at double size.
    bubble(*car)._randomGCPic = IndicatorPictures::Get(IndicatorPictures::kNote);
    frames(1);
    EXPECT_TRUE(shown(*car));
    EXPECT_EQ(picture(*car), IndicatorPictures::kNote);
    EXPECT_FLOAT_EQ(image(*car)->_initialScale.x, 2.0f);
}

// The game's own pictures: a photo drawn for a car is one of the stand-in faces of the leaderboard.
TEST_F(IndicatorBubble, AnEmergencyCarsPhotoIsOneOfTheCachedPictures) {
    Car* car = WaitingSouthCar();
    driver(*car)->FlagAsEmergency();
    bubble(*car).SetRandomGCPic();
    const auto& faces = FakeProfilePictures::All();
    // Copied before the frame runs, so the picture on screen is compared with the photo drawn
    // above.
    const engine::ui::Sprite photo = bubble(*car)._randomGCPic;
    ASSERT_NE(std::find(faces.begin(), faces.end(), photo), faces.end());
    frames(1);
    EXPECT_TRUE(shown(*car));
    EXPECT_EQ(picture(*car), photo.name());
}

TEST_F(IndicatorBubble, EveryPictureIsDrawn) {
    for (const std::string& name : IndicatorPictures::Names()) {
        SCOPED_TRACE(name);
        const engine::ui::Sprite s = IndicatorPictures::Get(name);
        ASSERT_TRUE(s);
        EXPECT_EQ(s.pixelSize(), Vec2(128.0f));
    }
}

}  // namespace
