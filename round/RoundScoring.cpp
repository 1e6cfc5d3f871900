/*
 * Keeps the round's score and rewards near misses. IncrementScore multiplies a car's base amount
 * by the costume's skills, adds it and raises an event. Near misses run apart from that: each call
 * of UpdateNearMissCamera either looks for the closest pair of crossing cars or watches the pair
 * it holds, and RewardNearMiss pays out when the two part. Coins, gems and candy all leave through
 * DropPickUp, which throws a copy of a template object.
 */
#include "round/RoundScoring.h"

#include <algorithm>
#include <any>

#include "core/EventManager.h"
#include "core/Extensions.h"
#include "core/qvlib/SFXGroup.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/math/FloatText.h"
#include "engine/physics/Body.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "round/CollectableObject.h"
#include "round/GameModeManager.h"
#include "round/GameMode_Zorvik.h"
#include "traffic/VehicleManager.h"
#include "traffic/Zorvik_InputController.h"
#include "traffic/car/BriskoCar_Root.h"
#include "traffic/car/BriskoCar_VisualFeedback.h"
#include "traffic/crossroad/Zorvik_Road.h"
#include "wardrobe/CostumeSkillManager.h"

using BriskoTools::BriskoCar_Root;
using BriskoTools::GameState;
using BriskoTools::VehicleTypeFlag;
using engine::Vec3;
using CST = CostumeSkillType;
using engine::math::kUp;

namespace {

float Skill(CST type) {
    return CostumeSkillManager::GetEquippedMultiplier(type);
}

}  // namespace

int RoundScoring::GetScore() const {
    return engine::math::roundHalfEven(_gameScore);
}

float RoundScoring::_GetScoreIncrementWithMultipliers(const GameMode_Zorvik& mode, int baseAmount,
                                                      Car* scoringCar) const {
    float x = static_cast<float>(baseAmount);
    if (!scoringCar) return x;
    // The multipliers stack: a base of 2 in a timeout at 1.5, scored by a red car at 2, gives 2 *
    // 1.5 * 2 = 6.
    if (mode.timedOut) x *= Skill(CST::CST_TIMEOUT_SCORE_XMORE);
    const auto* feedback = scoringCar->visualFeedback.get();
    switch (feedback ? feedback->vehicleTypeFlag : VehicleTypeFlag::VTF_None) {
        case VehicleTypeFlag::VTF_RedCar:
            x *= Skill(CST::CST_CAR_SCORE_RED_XMORE);
            break;
        case VehicleTypeFlag::VTF_Lorry:
            x *= Skill(CST::CST_CAR_SCORE_LORRY_XMORE);
            break;
        case VehicleTypeFlag::VTF_BlueCar:
            x *= Skill(CST::CST_CAR_SCORE_BLUE_XMORE);
            break;
        default:
            break;
    }
    engine::Log::info(engine::text::format("[ GameMode_Zorvik ] Internal Score Incremented By {0}", x));
    return x;
}

bool RoundScoring::IncrementScore(GameMode_Zorvik& mode, int amt, Car* car) {
    if (mode.gameState != GameState::GS_PLAYING || mode.GameOver().EndCondition()) return false;
    _gameScore += _GetScoreIncrementWithMultipliers(mode, amt, car);
    EventManager::Raise(EventManager::ScoreIncreaseEvent, std::any(EventManager::CarHandle(car)));
    return true;
}

void RoundScoring::DropPickUp(const engine::Handle<CollectableObject>& templ, const Vec3& pos, float spread,
                              float lift) {
    // The random numbers are drawn before the template is checked, so the shared generator moves
    // on by the same amount even when nothing is dropped.
    engine::RandomSource& rng = engine::Random::shared();
    const float vx = rng.rangeF(-spread, spread);
    const float vz = rng.rangeF(-spread, spread);
    const Vec3 torque(static_cast<float>(rng.rangeI(-200, 200)), static_cast<float>(rng.rangeI(-200, 200)),
                      static_cast<float>(rng.rangeI(-200, 200)));
    CollectableObject* source = templ.get();
    if (!source) return;
    engine::SceneObject& copy =
        engine::Scene::instantiate(source->object(), pos + kUp, engine::Quat(1.0f, 0.0f, 0.0f, 0.0f));
    if (auto* body = copy.get<engine::Body>()) {
        body->setVelocity(Vec3(vx, lift, vz));
        body->addTorque(torque);
    }
}

void RoundScoring::TriggerCollisionCoin(const GameMode_Zorvik& mode, const Vec3& pos) const {
    if (BriskoTools::GameModeManager::IsTestMode()) return;
    engine::RandomSource& rng = engine::Random::shared();
    // The part of the multiplier above 1 is the chance of a second drop: 1.25 gives two drops
    // about a quarter of the time, 1.0 gives one.
    const int count = rng.value01() < Skill(CST::CST_COIN_CHANCE_MORE) - 1.0f ? 2 : 1;
    for (int i = 0; i < count; ++i) {
        // Rolled for each drop on its own: a multiplier of 1 makes 2 in 100 a gem, 1.5 makes it 3.
        const bool gem = rng.value01() < Skill(CST::CST_GEM_CHANCE_MORE) * 0.02f;
        DropPickUp(gem ? mode.gemObject : mode.coinObject, pos, 3.0f, 15.0f);
    }
}

void RoundScoring::TriggerCollisionCandy(const GameMode_Zorvik& mode, const Vec3& pos) const {
    const bool gem = engine::Random::shared().value01() < Skill(CST::CST_GEM_CHANCE_MORE) * 0.02f;
    DropPickUp(gem ? mode.gemObject : mode.candyObject, pos, 1.5f, 5.0f);
}

RoundScoring::Car* RoundScoring::First() const {
    return first.get();
}

RoundScoring::Car* RoundScoring::Second() const {
    return second.get();
}

void RoundScoring::ForgetNearMiss() {
    first.reset();
    second.reset();
    // With the flag down, the next UpdateNearMissCamera searches again.
    shouldZoom = false;
}

void RoundScoring::SearchNearMissPair() {
    minimum_dist = kNearMissDistance;
    const VehicleManager* registry = VehicleManager::Instance();
    if (!registry) return;
    // Tells whether a car can be half of a near miss and hands its driver back through the second
    // argument. A car already marked by RewardNearMiss is refused, so it is not paid twice.
    auto crossing = [](const BriskoCar_Root* car, const Zorvik_InputController*& driver) {
        driver = car ? car->Driver() : nullptr;
        return driver && driver->IsReleased() && !driver->HasScored() && driver->IsWithinCenter() &&
               !driver->WasNearMissed();
    };
    for (const auto& ha : registry->list) {
        BriskoCar_Root* a = ha.get();
        const Zorvik_InputController* da = nullptr;
        if (!crossing(a, da) || !a->IsAlive()) continue;
        for (const auto& hb : registry->list) {
            BriskoCar_Root* b = hb.get();
            const Zorvik_InputController* db = nullptr;
            if (b == a || !crossing(b, db)) continue;
            const float d = engine::math::distance(a->transform().position(), b->transform().position());
            const Zorvik_Road* ra = da->my_road.get();
            const Zorvik_Road* rb = db->my_road.get();
            // minimum_dist shrinks with each match, so the closest pair wins: pairs 3.2 and then
            // 2.8 apart leave the second, and a later one at 3.0 is passed over. Cars whose roads
            // share a direction do not count.
            if (d < minimum_dist && ra && rb && ra->direction != rb->direction) {
                minimum_dist = d;
                first = a;
                second = b;
                shouldZoom = true;
            }
        }
    }
}

void RoundScoring::UpdateNearMissCamera(GameMode_Zorvik& mode) {
    // While a pair is held no search runs, so minimum_dist stays at the distance where the pair
    // was found. Found at 3.0, closing to 2.0 and parting again, the cars are rewarded once they
    // are more than 3.0 apart.
    if (!shouldZoom) SearchNearMissPair();
    if (!shouldZoom) return;
    BriskoCar_Root* a = first.get();
    BriskoCar_Root* b = second.get();
    if (!a || !b) {
        shouldZoom = false;
        return;
    }
    // Rewarded once the two cars part.
    if (engine::math::distance(a->transform().position(), b->transform().position()) > minimum_dist)
        RewardNearMiss(mode, *a, *b);
}

void RoundScoring::RewardNearMiss(GameMode_Zorvik& mode, Car& a, Car& b) {
    // Again the part above 1 is the chance: 1.3 gives a second call for coins 30 percent of the
    // time, and 2 or more is capped at certainty.
    const float p = std::clamp(Skill(CST::CST_NEARMISSCOIN_CHANCE_MORE) - 1.0f, 0.0f, 1.0f);
    const int drops = engine::Random::shared().value01() < p ? 2 : 1;
    for (int i = 0; i < drops; ++i)
        mode.TriggerCollisionCoin(Extensions::Center(a.transform().position(), b.transform().position()));
    if (Zorvik_InputController* da = a.Driver()) da->MarkNearMissed();
    if (Zorvik_InputController* db = b.Driver()) db->MarkNearMissed();
    if (mode.SFX_nearmiss_trigger) mode.SFX_nearmiss_trigger->Play();
    EventManager::Raise(EventManager::NearMissEvent, std::any(EventManager::CarPair(&a, &b)));
    // Last, so that First and Second still give the pair while the event is raised.
    ForgetNearMiss();
}
