// The round's rules read the worn costume's skills: a full costume gives its skill at level 3.
#include <gtest/gtest.h>

#include "round/CoinObject.h"
#include "engine/scene/Scene.h"
#include "tests/support/RoundFixture.h"
#include "tests/support/ScriptedRandom.h"
#include "wardrobe/ItemManagement.h"

namespace {

// Reads the same scoring and coin rules of mode() before and after a whole costume goes on.
// WearCostume equips the pieces through ItemManagement's static calls, so the rules see the change
// with nothing passed to them.
class CostumeRules : public test::RoundFixture {
  protected:
    void SetUp() override {
        Build();
        QuietPlay();
    }
    // A failed ASSERT leaves only this helper; the calling test runs on.
    static void WearCostume(CostumeFlag flag) {
        const Costume* c = ItemManagement::CostumeFromFlag(flag);
        ASSERT_NE(c, nullptr);
        for (const ItemRef& i : c->requiredItems) ItemManagement::EquipItem(i.get(), false, false);
        ASSERT_EQ(ItemManagement::GetCurrentCostumeFlag(), flag);
    }
};

TEST_F(CostumeRules, ARedCarScoresThreeTimesWithTheRedScoreCostumeOn) {
    Car* red = SpawnCar(BriskoTools::CardinalDirection::CD_South, true);
    EXPECT_FLOAT_EQ(mode()._GetScoreIncrementWithMultipliers(1, red), 1.0f);
    WearCostume(CostumeFlag::UNDIES);
    EXPECT_FLOAT_EQ(mode()._GetScoreIncrementWithMultipliers(1, red), 3.0f);
    // The costume stays on here, so 1.0 shows that the tripling picks out the red car.
    Car* blue = SpawnCar(BriskoTools::CardinalDirection::CD_North, true, 0.15f, BriskoTools::VehicleTypeFlag::VTF_BlueCar);
    EXPECT_FLOAT_EQ(mode()._GetScoreIncrementWithMultipliers(1, blue), 1.0f);
}

TEST_F(CostumeRules, TheFullCoinCostumeAlwaysDropsASecondCoin) {
    struct Case {
        bool worn;
        size_t coins;
    };
    // The bare case must come first: nothing in the loop takes the costume off again.
    for (const Case& c : {Case{false, 1u}, Case{true, 2u}}) {
        if (c.worn) WearCostume(CostumeFlag::ARTIST);
        // Clears the earlier pass's coin; left in place, the worn case would count three, not two.
        for (CoinObject* coin : engine::Scene::findAll<CoinObject>()) engine::destroy(coin->object());
        frames(1);
        engine::ScriptedRandom rng;
        rng.pushFloat(0.99f).pushFloat(0.99f).pushFloat(0.99f);  // the second-coin draw, then no gems
        engine::Random::setShared(&rng);
        mode().TriggerCollisionCoin(engine::Vec3(0.0f));
        // rng dies with this pass, so the shared pointer must let go of it first.
        engine::Random::setShared(nullptr);
        EXPECT_EQ(engine::Scene::findAll<CoinObject>().size(), c.coins) << (c.worn ? "worn" : "not worn");
    }
}

}  // namespace
