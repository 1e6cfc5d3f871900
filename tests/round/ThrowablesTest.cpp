// The conductor's throwables: the launch arc and its guard, bounces and their sounds, what a hit on a
// car does for each kind, and which costume throws what.
#include <gtest/gtest.h>

#include <any>
#include <cmath>
#include <vector>

#include "core/EventManager.h"
#include "core/qvlib/SFXGroup.h"
#include "engine/audio/AudioRecorder.h"
#include "engine/audio/SoundClip.h"
#include "engine/audio/SoundPlayer.h"
#include "engine/physics/Body.h"
#include "engine/physics/Contact.h"
#include "engine/physics/Layers.h"
#include "engine/scene/Scene.h"
#include "round/throwables/Projectiles.h"
#include "round/throwables/Throwables.h"
#include "tests/support/RoundFixture.h"

using engine::Vec3;

namespace {

// Two tests check the launch formula against the flight it should give, without a scene. The
// others spawn projectiles or have a costume throw them, and most hand over contacts built in the
// test, so a bounce or a hit happens at a chosen moment without waiting for physics. Hits are read
// from ThrowableItemCollectEvent, sounds from the players in the scene and the recorder. The last
// two tests let frames pass, since they look at the velocities of bodies.
constexpr float kG = -9.81f;

// Where a launch at v from p is after t seconds of gravity alone.
Vec3 Flight(const Vec3& p, const Vec3& v, float t) { return p + v * t + Vec3(0.0f, 0.5f * kG * t * t, 0.0f); }

TEST(BallisticLaunch, AnArcAtFortyFiveDegreesPassesThroughATargetAtTheHandsHeight) {
    const Vec3 hand(0.4f, 1.6f, 0.0f);
    for (const Vec3& target : {Vec3(5.0f, 1.6f, 0.0f), Vec3(-3.0f, 1.6f, 4.0f), Vec3(0.4f, 1.6f, -9.0f)}) {
        // With hand and target level, a throw at 45 degrees needs a squared speed of g times the
        // distance, half of it in each direction. The first target is 4.6 away: 9.81 * 4.6 / 2 is
        // about 22.56, so the flat and the upward speed both come to about 4.75.
        const Vec3 v = BasketballProjectile::_CalcBallisticVelocityVector(hand, target, 45.0f, kG);
        const float h = std::hypot(target.x - hand.x, target.z - hand.z);
        EXPECT_NEAR(v.y, std::hypot(v.x, v.z), 1e-4f) << "45 degrees";
        // The time comes from the flat motion alone, about 0.97 s for the first target, so the
        // height at that moment truly tests the upward speed.
        const float t = h / std::hypot(v.x, v.z);
        const Vec3 at = Flight(hand, v, t);
        EXPECT_NEAR(at.x, target.x, 1e-3f);
        EXPECT_NEAR(at.y, target.y, 1e-3f);
        EXPECT_NEAR(at.z, target.z, 1e-3f);
    }
}

TEST(BallisticLaunch, ATargetOutOfReachGetsTheFurthestFortyFiveDegreeThrowAlongItsLine) {
    const Vec3 hand(0.0f, 1.6f, 0.0f);
    struct Case {
        Vec3 target;
        Vec3 along;  // unit, flat
    };
    // Gravity keeps a 45 degree throw below the line that rises one for one, so a target at least
    // as far up as it is away is out of reach: the first is 1 away and 7.4 up. The others have no
    // flat distance, and so no direction to normalize.
    const Case cases[] = {
        {Vec3(1.0f, 9.0f, 0.0f), Vec3(1.0f, 0.0f, 0.0f)},   // higher above the hand than it is far
        {Vec3(0.0f, 8.0f, 0.0f), Vec3(0.0f)},                // straight above
        {Vec3(0.0f, -3.0f, 0.0f), Vec3(0.0f)},               // straight below: up, and it falls onto it
        {Vec3(0.0f, 1.6f, 0.0f), Vec3(0.0f)},                // the hand itself
    };
    // The square root of 0.5 is both the sine and the cosine of 45 degrees, so q is the upward and
    // the flat part at top speed. Where along is zero the flat part falls away and the throw goes
    // straight up at q.
    const float q = BasketballProjectile::kMaxLaunchSpeed * std::sqrt(0.5f);
    for (const Case& c : cases) {
        const Vec3 v = BasketballProjectile::_CalcBallisticVelocityVector(hand, c.target, 45.0f, kG);
        ASSERT_TRUE(std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z)) << c.target.y;
        EXPECT_NEAR(v.y, q, 1e-4f);
        EXPECT_NEAR(v.x, q * c.along.x, 1e-4f);
        EXPECT_NEAR(v.z, q * c.along.z, 1e-4f);
    }
}

class Throws : public test::RoundFixture {
  protected:
    void SetUp() override {
        Build();
        QuietPlay();
        EventManager::ThrowableItemCollectEvent.listen(
            [this](const std::any& a) { hits.push_back(std::any_cast<ThrowableItemType>(a)); });
        car = SpawnCar(BriskoTools::CardinalDirection::CD_South, true);
    }
    template <class P>
    P& Spawn(const char* name) {
        engine::SceneObject& o = engine::Scene::instantiate(*world->findTemplate(name), Vec3(0.0f, 3.0f, 0.0f),
                                                            engine::Quat(1.0f, 0.0f, 0.0f, 0.0f));
        return *o.get<P>();
    }
    engine::Contact On(const char* layer, engine::SceneObject* other) const {
        engine::Contact c;
        c.otherLayer = engine::Layers::id(layer);
        c.otherObject = other;
        c.points.push_back({Vec3(0.0f), Vec3(0.0f, 1.0f, 0.0f), 0.0f});
        return c;
    }
    static std::shared_ptr<QvLib::SFXGroup> FullVolume(const char* name) {
        // Works on a copy, so the group that Load() returned keeps its own ranges. Pinning both
        // ends of the volume to 1 and of the delay to 0 takes the chance out, and the volumes can
        // be compared as numbers.
        auto g = std::make_shared<QvLib::SFXGroup>(*QvLib::SFXGroup::Load(std::string("Audio/Groups/") + name));
        g->volume = engine::Vec2(1.0f, 1.0f);
        g->delay = engine::Vec2(0.0f, 0.0f);
        return g;
    }
    Car* car = nullptr;
    std::vector<ThrowableItemType> hits;
};

TEST_F(Throws, ABallsBouncesSoundFullTwoThirdsAndOneThirdThenNothingAndAHitStillCounts) {
    auto& ball = Spawn<BasketballProjectile>(Throwables::kBasketball);
    ball._throwableType = ThrowableItemType::BASKETBALL;
    ball.bounceSFX = FullVolume("ThrowBounce");
    ball.collectSFX = FullVolume("PickupBurst");
    engine::AudioRecorder rec;
    engine::SceneObject& road = world->create("Road");
    // Counted from zero, bounce n sounds at (3 - n) / 3: 1, 2/3, 1/3, and the fourth would be 0
    // and starts no player.
    for (int i = 0; i < 4; ++i) ball.onContactBegin(On("Ground", &road));
    std::vector<float> volumes;
    for (const auto* p : engine::Scene::findAll<engine::SoundPlayer>())
        if (p->clip() && p->clip()->name() == "ThrowBounce") volumes.push_back(p->volume());
    ASSERT_EQ(volumes.size(), 3u);
    EXPECT_NEAR(volumes[0], 1.0f, 1e-5f);
    EXPECT_NEAR(volumes[1], 2.0f / 3.0f, 1e-5f);
    EXPECT_NEAR(volumes[2], 1.0f / 3.0f, 1e-5f);
    // The handle turns false once the object is destroyed, so it can still be asked after the hit,
    // when ball itself must no longer be used.
    const engine::Handle<engine::SceneObject> alive(ball.object());
    ball.onContactBegin(On("Vehicle", &car->object()));
    EXPECT_EQ(rec.count(engine::AudioEvent::Start, "PickupBurst"), 0) << "no collect sound after three bounces";
    EXPECT_EQ(hits, (std::vector<ThrowableItemType>{ThrowableItemType::BASKETBALL}));
    EXPECT_FALSE(alive);
}

TEST_F(Throws, EachKindReportsItsOwnTypeWhenItHitsACar) {
    struct Case {
        const char* templ;
        ThrowableItemType type;
    };
    const Case cases[] = {{Throwables::kBasketball, ThrowableItemType::BASKETBALL},
                          {Throwables::kParcel, ThrowableItemType::PARCEL},
                          {Throwables::kPresentRed, ThrowableItemType::SANTAGIFT}};
    for (const Case& c : cases) {
        auto& p = Spawn<BasketballProjectile>(c.templ);
        // The ball, the parcel and the present share one class, so each has to be told its type;
        // the donut has a class of its own and reports DONUT unasked.
        p.FlagAsThrowableType(c.type);
        p.onContactBegin(On("Vehicle", &car->object()));
    }
    auto& donut = Spawn<DonutProjectile>(Throwables::kDonut);
    donut.onContactBegin(On("Vehicle", &car->object()));
    EXPECT_EQ(hits, (std::vector<ThrowableItemType>{ThrowableItemType::BASKETBALL, ThrowableItemType::PARCEL,
                                                    ThrowableItemType::SANTAGIFT, ThrowableItemType::DONUT}));
}

TEST_F(Throws, AHitOnACarLayerColliderOfNoCarDoesNothing) {
    auto& donut = Spawn<DonutProjectile>(Throwables::kDonut);
    engine::SceneObject& stray = world->create("Stray");
    // The layer says vehicle but the object belongs to no car, so the donut must neither report
    // nor be used up, unlike the ball that is gone after its hit on a real car.
    donut.onContactBegin(On("Vehicle", &stray));
    EXPECT_TRUE(hits.empty());
    EXPECT_TRUE(donut.object().alive());
}

TEST_F(Throws, ALooRollBouncesOffCarsThreeTimesAtMostAndReportsNothing) {
    auto& roll = Spawn<LooRollProjectile>(Throwables::kLooRoll);
    // Five contacts but a count of 3: the last two add nothing.
    for (int i = 0; i < 5; ++i) roll.onContactBegin(On("Vehicle", &car->object()));
    EXPECT_EQ(roll._currentBounceCount, 3);
    EXPECT_TRUE(hits.empty());
    EXPECT_TRUE(roll.object().alive());
}

TEST_F(Throws, TheWornCostumeDecidesWhatIsThrown) {
    struct Case {
        CostumeFlag costume;
        bool thrown;
    };
    const Case cases[] = {{CostumeFlag::UNDIES, true},  {CostumeFlag::DESKJOB, true}, {CostumeFlag::BALLER, true},
                          {CostumeFlag::DELIVERY, true}, {CostumeFlag::SANTA, true},  {CostumeFlag::OFFICER, false},
                          {CostumeFlag::NONE, false}};
    for (const Case& c : cases) {
        engine::SceneObject* o = Throwables::ThrowFor(c.costume, Vec3(0.0f, 1.6f, 0.0f), Vec3(4.0f, 0.0f, 0.0f),
                                                      Vec3(5.0f, 0.0f, 0.0f), engine::Quat(1.0f, 0.0f, 0.0f, 0.0f));
        EXPECT_EQ(o != nullptr, c.thrown) << static_cast<int>(c.costume);
    }
    frames(2);
    for (auto* ball : engine::Scene::findAll<BasketballProjectile>())
        EXPECT_GT(ball->object().get<engine::Body>()->velocity().y, 0.0f) << "launched upward on its arc";
}

TEST_F(Throws, ADonutsSpinIsHeldAtTheBodysAngularSpeedCap) {
    auto& donut = Spawn<DonutProjectile>(Throwables::kDonut);
    frames(3);
    const engine::Body* body = donut.object().get<engine::Body>();
    // A spin clearly below the cap would fail as well as one above it, so the donut has to ask for
    // at least what its body allows.
    EXPECT_NEAR(glm::length(body->angularVelocity()), body->maxAngularSpeed(), 0.5f);
}

}  // namespace
