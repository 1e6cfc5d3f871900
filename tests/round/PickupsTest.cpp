// Pick-ups on the road: when they refuse to be collected, what collecting them gives, bursts, the
// play area, cars running over food, the tap ray; the car emitters and the coin rain.
#include <gtest/gtest.h>

#include <algorithm>

#include <any>

#include "core/EventManager.h"
#include "engine/audio/AudioRecorder.h"
#include "engine/physics/Body.h"
#include "engine/render/Particles.h"
#include "engine/scene/Scene.h"
#include "round/CoinObject.h"
#include "round/CollectableObject.h"
#include "round/TriggerCollectableRain.h"
#include "round/pickups/PickupTemplates.h"
#include "tests/support/DriverTestAccess.h"
#include "tests/support/RoundFixture.h"
#include "tests/support/ScriptedRandom.h"
#include "traffic/car/Zorvik_ObjectEmitter.h"
#include "wardrobe/CustomizationPanel.h"
#include "wardrobe/ItemManagement.h"

using engine::Vec3;

namespace {

// Starts a round and counts the food, egg and coin events raised after its first three seconds.
// Wallet totals are compared with a value read early in the test, so no test depends on the
// starting amount.
class Pickups : public test::RoundFixture {
  protected:
    void SetUp() override {
        Build();
        frames(3 * 64);  // the wallet's first load is done
        EventManager::FoodCollectEvent.listen([this](const std::any&) { ++food; });
        EventManager::EggCollectEvent.listen([this](const std::any&) { ++eggs; });
        // Adds up the amounts carried by the event, not the number of events; the any_cast needs
        // the payload to be exactly int32_t and throws otherwise.
        EventManager::CoinCollectEvent.listen([this](const std::any& v) { coinsRaised += std::any_cast<int32_t>(v); });
    }
    // A copy of a pick-up template resting (held still) at a point.
    CollectableObject& Place(const char* name, const Vec3& at, bool held = true) {
        engine::SceneObject& o = engine::Scene::instantiate(*world->findTemplate(name), at,
                                                            engine::Quat(1.0f, 0.0f, 0.0f, 0.0f));
        // A kinematic body is not moved by gravity or pushes, so the pick-up stays at the point;
        // pass held as false to let it fall and settle.
        if (held)
            if (auto* b = o.get<engine::Body>()) b->setKinematic(true);
        return *o.get<CollectableObject>();
    }
    static int Wallet() { return CustomizationPanel::localPlayerData(); }
    int food = 0, eggs = 0, coinsRaised = 0;
};

TEST_F(Pickups, ACoinRefusesWhileYoungAsADudAndTwiceThenCreditsItsValueOnce) {
    CollectableObject& coin = Place(PickupTemplates::kCoin, Vec3(1.0f, 0.5f, 1.0f));
    const int before = Wallet();
    frames(45);  // 0.70 s old
    coin.Collect(coin.transform().position());
    EXPECT_EQ(Wallet(), before) << "too young";
    // 52 frames in all, so age no longer stands in the way and the next refusal is down to isDud
    // alone.
    frames(7);  // 0.81 s
    coin.isDud = true;
    coin.Collect(coin.transform().position());
    EXPECT_EQ(Wallet(), before) << "a dud";
    coin.isDud = false;
    coin.Collect(coin.transform().position());
    // The coin lives on for a moment after being collected, so this second call reaches a live
    // object and must credit nothing.
    coin.Collect(coin.transform().position());
    EXPECT_EQ(Wallet(), before + 1);
    EXPECT_EQ(coinsRaised, 1);
    frames(40);
    EXPECT_EQ(engine::Scene::findAll<CoinObject>().size(), 0u) << "gone 0.5 s after collection";
}

TEST_F(Pickups, AGemIsWorthMoreThanACoin) {
    CollectableObject& gem = Place(PickupTemplates::kGem, Vec3(0.0f, 0.5f, 0.0f));
    const int before = Wallet();
    // 0.94 s, past the age at which a pick-up still refuses.
    frames(60);
    gem.Collect(gem.transform().position());
    EXPECT_EQ(Wallet(), before + PickupTemplates::kGemValue);
}

TEST_F(Pickups, ATapOnACoinCollectsItThroughTheCollectablesOnlyRay) {
    CollectableObject& coin = Place(PickupTemplates::kCoin, Vec3(3.0f, 0.0f, -2.0f));
    const int before = Wallet();
    frames(60);
    tapAt(screenOf(coin.transform().position()));
    EXPECT_EQ(Wallet(), before + 1);
}

TEST_F(Pickups, ContainmentHoldsACoinInsideThePlayAreaAndTheTapBoundIsHalfAsWide) {
    CollectableObject& c = Place(PickupTemplates::kCoin, Vec3(0.0f, 0.5f, 0.0f));
    auto& coin = *c.object().get<CoinObject>();
    struct Case {
        Vec3 at;
        bool within, tappable;
    };
    // The limits themselves count as outside: 6.88 is out of the area and 3.44, half of it, is out
    // of tapping reach. The two sides do not mirror each other, as -3.7 at z 10.5 can still be
    // tapped.
    const Case cases[] = {{Vec3(0.0f, 0.5f, 0.0f), true, true},  {Vec3(5.0f, 0.5f, 0.0f), true, false},
                          {Vec3(-3.7f, 0.5f, 10.5f), true, true}, {Vec3(3.44f, 0.5f, 0.0f), true, false},
                          {Vec3(6.88f, 0.5f, 0.0f), false, false}, {Vec3(0.0f, 0.5f, -10.3f), false, false}};
    coin.containEnabled = false;
    for (const Case& k : cases) {
        c.transform().setPosition(k.at);
        EXPECT_EQ(coin.IsWithinBounds(), k.within) << k.at.x << "," << k.at.z;
        EXPECT_EQ(coin.IsWithinTapBound(), k.tappable) << k.at.x << "," << k.at.z;
    }
    coin.containEnabled = true;
    // Both axes are out at once and are clamped separately within one frame: x from 9 to 6.88, z
    // from -12 to -10.3.
    c.transform().setPosition(Vec3(9.0f, 0.5f, -12.0f));
    frames(1);
    EXPECT_FLOAT_EQ(c.transform().position().x, 6.88f);
    EXPECT_FLOAT_EQ(c.transform().position().z, -10.3f);
}

TEST_F(Pickups, FoodRunOverByACarPleasesTheConductorOnceWithoutParticlesOrCoins) {
    CollectableObject& burger = Place(PickupTemplates::kFood, Vec3(0.0f, 0.5f, 0.0f));
    frames(60);
    burger.OnVehicleCollision();
    burger.OnVehicleCollision();
    EXPECT_EQ(food, 1);
    frames(1);
    const auto particles = engine::Scene::findAll<engine::Particles>();
    // Counts systems that are playing, since idle ones may exist in the scene without being a
    // burst.
    EXPECT_EQ(std::count_if(particles.begin(), particles.end(), [](const engine::Particles* p) { return p->isPlaying(); }), 0)
        << "no burst of its own";
    EXPECT_EQ(engine::Scene::findAll<CoinObject>().size(), 0u) << "no coin chance when run over";
}

TEST_F(Pickups, ATappedEggRaisesTheEggEventTwoFoodEventsAndAlwaysYieldsCoins) {
    CollectableObject& egg = Place(PickupTemplates::kEgg, Vec3(0.0f, 0.5f, 0.0f));
    frames(60);
    egg.Collect(egg.transform().position());
    EXPECT_EQ(eggs, 1);
    EXPECT_EQ(food, 2);
    EXPECT_GE(engine::Scene::findAll<CoinObject>().size(), 1u);
    EXPECT_GE(engine::Scene::findAll<engine::Particles>().size(), 1u);
}

TEST_F(Pickups, ACoinThatFallsOffTheWorldIsCollectedByItselfAndStillCredits) {
    // Below the world from the start and held there. Nothing here calls Collect, so the credit
    // after 60 frames has to come from the coin's own check.
    CollectableObject& coin = Place(PickupTemplates::kCoin, Vec3(0.0f, -5.0f, 0.0f));
    const int before = Wallet();
    frames(30);
    EXPECT_EQ(Wallet(), before) << "not while young";
    frames(30);
    EXPECT_EQ(Wallet(), before + 1);
    (void)coin;
}

TEST_F(Pickups, ABoxBurstsIntoItsPanelsOnce) {
    CollectableObject& box = Place(PickupTemplates::kGiftBox, Vec3(0.0f, 0.5f, 0.0f));
    ASSERT_TRUE(box.CanExplode());
    // Copied before the burst so the parts can be followed afterwards; a handle turns false once
    // its object is destroyed, which the last loop uses.
    std::vector<engine::Handle<engine::SceneObject>> parts = box.explodeParts;
    box.ForceExplode();
    for (const auto& p : parts) {
        ASSERT_TRUE(p);
        EXPECT_EQ(p->parent(), nullptr);
        EXPECT_NE(p->get<engine::Body>(), nullptr);
    }
    EXPECT_FALSE(box.CanExplode());
    box.ForceExplode();
    // A repeated burst would show as a second Body on a part.
    for (const auto& p : parts) EXPECT_EQ(p->getAll<engine::Body>().size(), 1u) << "a second burst does nothing";
    frames(4 * 64);
    for (const auto& p : parts) EXPECT_FALSE(p) << "parts go after their lifetime";
}

// Pick-ups that have come to rest on a lane before a car comes down it: each still meets the car
// as its kind should, though it slept when the car set off.
TEST_F(Pickups, RestingPickupsOnALaneMeetTheCarThatComesDownIt) {
    // pushed means moved more than 0.3 from rest, eaten means destroyed by the car; a coin is
    // neither and stays to be tapped.
    struct Case {
        const char* name;
        bool pushed, eaten;
    };
    const Case cases[] = {{PickupTemplates::kGem, true, false},
                          {PickupTemplates::kFood, false, true},
                          {PickupTemplates::kCoin, false, false}};  // flat: the car passes over it
    QuietPlay();
    // No emergency comes down the lane beside to throw the car off its course.
    mode().StopEventLoop();
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        const int foodBefore = food;
        const int walletBefore = Wallet();
        Zorvik_Road& r = road(BriskoTools::CardinalDirection::CD_South);
        Vec3 at = r.lhs_straight->bezierSpline->GetPoint(0.3f);
        // The height comes from the spawn point, raised by 0.6, so the pick-up drops onto the road
        // and comes to rest.
        at.y = r.spawn_point->transform().position().y + 0.6f;
        const engine::Handle<CollectableObject> pickup(&Place(k.name, at, false));
        frames(64 * 4);
        ASSERT_TRUE(pickup);
        const engine::Body* body = pickup->object().get<engine::Body>();
        ASSERT_TRUE(body->sleeping()) << "settled";
        const Vec3 rest = pickup->transform().position();
        Car* car = SpawnCar(BriskoTools::CardinalDirection::CD_South, true, 0.1f);
        ASSERT_NE(car, nullptr);
        float moved = 0.0f;
        for (int i = 0; i < 64 * 6 && pickup; ++i) {
            frames(1);
            // Asked again because the frame just run may have destroyed the pick-up. The largest
            // distance is kept, so a push that is later undone still counts.
            if (pickup) moved = std::max(moved, glm::length(pickup->transform().position() - rest));
        }
        EXPECT_EQ(moved > 0.3f, k.pushed) << "moved " << moved;
        EXPECT_EQ(!pickup, k.eaten);
        EXPECT_EQ(food - foodBefore, k.eaten ? 1 : 0);
        if (pickup && pickup->isCoin) {
            tapAt(screenOf(pickup->transform().position()));
            EXPECT_GT(Wallet(), walletBefore) << "still collected by a tap";
        }
        // Clears the lane for the next row, whose car would otherwise run into what is left here.
        if (pickup) engine::destroy(pickup->object());
        engine::destroy(car->object());
        frames(2);
    }
}

// ---- Emitters -----------------------------------------------------------------------------------

class Emitters : public Pickups {
  protected:
    // Builds an emitter on a bare object without a driver. The fields are set before the first
    // frame, so callers run one frame to let it start with them.
    Zorvik_ObjectEmitter& Emitter(bool onTap) {
        engine::SceneObject& car = world->create("Car");
        engine::SceneObject& at = world->create("Locator", &car);
        auto& e = car.add<Zorvik_ObjectEmitter>();
        e.emitterLocator = at;
        e.emmittedObject = world->findTemplate(PickupTemplates::kFood);
        e.emmittedRareObject = world->findTemplate(PickupTemplates::kParcel);
        e.triggerOnTap = onTap;
        return e;
    }
    static int Count(const char* name) {
        int n = 0;
        // Relies on copies keeping their template's name.
        for (auto* c : engine::Scene::findAll<CollectableObject>()) n += c->object().name() == name ? 1 : 0;
        return n;
    }
};

TEST_F(Emitters, TheCoinSkillShortensTheTimerAndAllowsOneMoreRareDrop) {
    struct Case {
        int artistItems;  // the artist's costume carries the coin skill
        float draw;
        bool fires;
    };
    // One item leaves the outcome to the draw, 0.2 hitting and 0.3 missing; three items let even
    // 0.99 hit. With none, a draw of 0 still misses. A hit scales both times by 0.65: 1.0 to 0.65
    // and 1.5 to 0.975.
    const Case cases[] = {{0, 0.0f, false}, {1, 0.2f, true}, {1, 0.3f, false}, {3, 0.99f, true}};
    const Costume* artist = ItemManagement::CostumeFromFlag(CostumeFlag::ARTIST);
    ASSERT_NE(artist, nullptr);
    for (const Case& c : cases) {
        // Back to default items, so the previous row's costume does not add to this one's count.
        for (const ItemRef& i : ItemManagement::AvailableItems())
            if (i->isDefaultItem()) ItemManagement::EquipItem(i.get(), false, false);
        for (int i = 0; i < c.artistItems; ++i)
            ItemManagement::EquipItem(artist->requiredItems[static_cast<size_t>(i)].get(), false, false);
        engine::ScriptedRandom rng;
        rng.pushFloat(c.draw);
        // In place before the emitter exists, because the draw happens as it starts in the frame
        // below.
        engine::Random::setShared(&rng);
        Zorvik_ObjectEmitter& e = Emitter(true);
        frames(1);
        // Taken out before rng goes out of scope, as the shared generator would otherwise point at
        // a dead local.
        engine::Random::setShared(nullptr);
        EXPECT_FLOAT_EQ(e.minTimeBetween, c.fires ? 0.65f : 1.0f) << c.artistItems << " " << c.draw;
        EXPECT_FLOAT_EQ(e.maxTimeBetween, c.fires ? 0.975f : 1.5f);
        EXPECT_EQ(e.maximumRareDropCount, c.fires ? 0 : -1) << "-1 raised to 0 still means no limit";
    }
}

TEST_F(Emitters, TapModeDropsByChanceOnlyOnTheFirstStart) {
    Zorvik_ObjectEmitter& e = Emitter(true);
    // The start-up frame runs first, so it cannot use up the scripted draws.
    frames(1);
    engine::ScriptedRandom rng;
    rng.pushFloat(0.5f).pushFloat(0.2f).pushFloat(0.9f);  // miss, hit (then the rare draw: not rare)
    engine::Random::setShared(&rng);
    e.OnTap();
    EXPECT_EQ(Count(PickupTemplates::kFood), 0);
    e.OnTap();
    engine::Random::setShared(nullptr);
    EXPECT_EQ(Count(PickupTemplates::kFood), 1);
}

TEST_F(Emitters, RareDropsStopAtTheirCapAndACapOfZeroOrLessMeansNoLimit) {
    struct Case {
        int cap;
        int rare;
    };
    const Case cases[] = {{2, 2}, {0, 5}, {-1, 5}};
    for (const Case& c : cases) {
        Zorvik_ObjectEmitter& e = Emitter(true);
        frames(1);
        e.maximumRareDropCount = c.cap;
        // Removes the drops of the row before, so the counts start from zero.
        for (auto* p : engine::Scene::findAll<CollectableObject>()) engine::destroy(p->object());
        frames(1);
        engine::ScriptedRandom rng;
        for (int i = 0; i < 5; ++i) rng.pushFloat(0.05f);  // every rare draw hits
        engine::Random::setShared(&rng);
        for (int i = 0; i < 5; ++i) e._SpawnObject();
        engine::Random::setShared(nullptr);
        EXPECT_EQ(Count(PickupTemplates::kParcel), c.rare) << "cap " << c.cap;
        // A refused rare drop turns into a common one: with a cap of 2, five spawns give two
        // parcels and three food.
        EXPECT_EQ(Count(PickupTemplates::kFood), 5 - c.rare) << "cap " << c.cap;
    }
}

TEST_F(Emitters, TimedDropsComeOnlyWhileTheCarCrossesThePlayedCentre) {
    QuietPlay();
    Car* car = SpawnCar(BriskoTools::CardinalDirection::CD_South, true);
    auto& e = car->object().add<Zorvik_ObjectEmitter>();
    e.emitterLocator = car->object();
    e.emmittedObject = world->findTemplate(PickupTemplates::kFood);
    e.HasRareVariant = false;
    Zorvik_InputController* d = driver(*car);
    frames(2 * 64);
    EXPECT_EQ(Count(PickupTemplates::kFood), 0) << "a waiting car drops nothing";
    // Held still in the middle of the crossroad, as if crossing it.
    if (auto* b = car->object().get<engine::Body>()) b->setKinematic(true);
    const Vec3 p = car->transform().position();
    car->transform().setPosition(Vec3(0.0f, p.y, 0.0f));
    // Both values are forced through the test access, since the kinematic car does not drive and
    // would not reach the crossing by itself.
    DriverTestAccess::can_move(*d) = true;
    DriverTestAccess::_crossingState(*d) = Zorvik_InputController::CrossingState::CS_CROSSING;
    frames(3 * 64);
    const int dropped = Count(PickupTemplates::kFood);
    // Drops come 1.0 to 1.5 s apart, so three seconds hold two at the slowest and three at the
    // fastest.
    EXPECT_GE(dropped, 2);
    EXPECT_LE(dropped, 3);
}

// ---- Coin rain ----------------------------------------------------------------------------------

class CoinRain : public Pickups {
  protected:
    TriggerCollectableRain& rain() const { return *mode().coinRainEvent; }
};

TEST_F(CoinRain, AnAmountThatDividesEvenlyFallsInBundles) {
    struct Case {
        int amount, multiplesOf, coins, value;
    };
    // The sum stays the amount. 6 by 3 falls as two coins of 3; 7 by 3 leaves a remainder, so it
    // falls as seven coins of 1, and 45 by 10 as forty-five.
    const Case cases[] = {{6, 3, 2, 3}, {7, 3, 7, 1}, {40, 10, 4, 10}, {45, 10, 45, 1}, {5, 1, 5, 1}};
    for (const Case& c : cases) {
        for (auto* coin : engine::Scene::findAll<CoinObject>()) engine::destroy(coin->object());
        frames(1);
        rain().TriggerRain(c.amount, true, c.multiplesOf);
        frames(2);
        const auto coins = engine::Scene::findAll<CoinObject>();
        EXPECT_EQ(static_cast<int>(coins.size()), c.coins) << c.amount << " by " << c.multiplesOf;
        for (auto* coin : coins) {
            EXPECT_EQ(coin->_value, c.value);
            EXPECT_TRUE(coin->containEnabled) << "a rain with sounds keeps its coins in the play area";
        }
    }
}

TEST_F(CoinRain, CoinsMadeInOneFrameNeverPlayTheirOwnSpawnSound) {
    engine::AudioRecorder rec;
    rain().TriggerRain(12, false, 1);
    frames(3);
    EXPECT_EQ(rec.count(engine::AudioEvent::Start, "PickupSpawn"), 0);
    EXPECT_EQ(engine::Scene::findAll<CoinObject>().size(), 12u);
}

TEST_F(CoinRain, SkyCoinsFallEveryTwentySecondsOfPlay) {
    QuietPlay();
    // 19 s show nothing and 21 s show one coin, so the first falls at about twenty and a second
    // has not followed.
    frames(19 * 64);
    EXPECT_EQ(engine::Scene::findAll<CoinObject>().size(), 0u);
    frames(2 * 64);
    EXPECT_EQ(engine::Scene::findAll<CoinObject>().size(), 1u);
    // Unlike the coins of a rain with sounds, a sky coin is free to leave the play area.
    EXPECT_FALSE(engine::Scene::findAll<CoinObject>().front()->containEnabled);
}

}  // namespace
