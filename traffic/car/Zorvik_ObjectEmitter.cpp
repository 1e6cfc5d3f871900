/*
 * Spawns pick-ups at a locator and pushes them towards its negative z. onFirstFrame finds the
 * input controller, applies the coin skill and, outside tap mode, starts the endless TimedDrops
 * loop; in tap mode OnTap rolls for a drop instead. Both lead to _SpawnObject, which picks the
 * template.
 */
#include "traffic/car/Zorvik_ObjectEmitter.h"

#include "core/qvlib/SFXGroup.h"
#include "engine/core/Random.h"
#include "engine/physics/Body.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "traffic/car/BriskoCar_Reference.h"
#include "traffic/car/BriskoCar_Root.h"
#include "traffic/RoundLink.h"
#include "traffic/Zorvik_InputController.h"
#include "wardrobe/CostumeSkillManager.h"

using engine::Vec3;

void Zorvik_ObjectEmitter::onFirstFrame() {
    if (auto* own = object().get<Zorvik_InputController>()) {
        _inputController = own;
    } else if (BriskoTools::BriskoCar_Root* car = BriskoTools::BriskoCar_Reference::Resolve(&object())) {
        if (auto* c = car->inputController.get()) _inputController = c->As_Zorvik();
    }
    engine::RandomSource& rng = engine::Random::shared();
    // The part above 1 is the chance: a multiplier of 1.25 succeeds one time in four, 1.0 never.
    if (rng.value01() < CostumeSkillManager::GetEquippedMultiplier(CostumeSkillType::CST_COIN_CHANCE_MORE) - 1.0f) {
        minTimeBetween *= 0.65f;
        maxTimeBetween *= 0.65f;
        // The default of -1 becomes 0, which still means no limit.
        maximumRareDropCount += 1;
    }
    if (!triggerOnTap) startRoutine(TimedDrops());
}

engine::Routine Zorvik_ObjectEmitter::TimedDrops() {
    for (;;) {
        // The gap is drawn anew each time. The conditions are tested only when it ends, so a
        // failed test costs another full wait.
        co_await engine::wait::seconds(engine::Random::shared().rangeF(minTimeBetween, maxTimeBetween));
        const RoundLink* round = RoundLink::Current();
        const Zorvik_InputController* driver = _inputController.get();
        if (round && round->GetGameState() == BriskoTools::GameState::GS_PLAYING && driver &&
            driver->IsReleased() && driver->IsWithinCenter())
            _SpawnObject();
    }
}

void Zorvik_ObjectEmitter::OnTap() {
    if (triggerOnTap && engine::Random::shared().value01() < tapChance) _SpawnObject();
}

engine::SceneObject* Zorvik_ObjectEmitter::_SpawnObject() {
    engine::RandomSource& rng = engine::Random::shared();
    const bool rare = HasRareVariant && rng.value01() < rareObjectChance &&
                      (_currentRareDropCount < maximumRareDropCount || maximumRareDropCount <= 0);
    if (rare) _currentRareDropCount += 1;
    engine::SceneObject* templ = (rare ? emmittedRareObject : emmittedObject).get();
    const engine::SceneObject* at = emitterLocator.get();
    if (!templ || !at) return nullptr;
    if (const RoundLink* round = RoundLink::Current(); round && round->SkipsDrop(*templ)) return nullptr;
    engine::SceneObject& drop =
        engine::Scene::instantiate(*templ, at->transform().position(), at->transform().rotation());
    // The random x only turns the push, by up to about 15 degrees; normalising keeps its strength
    // the same.
    const Vec3 local(rng.rangeF(-0.2f, 0.2f), 0.2f, -0.7f);
    const Vec3 dir = engine::math::normalized(at->transform().toWorldDir(local));
    engine::Body* body = drop.get<engine::Body>();
    if (!body) body = drop.findInChildren<engine::Body>();
    const Vec3 point = at->transform().position() - Vec3(0.0f, 0.25f, 0.0f) + transform().forward() * 0.25f;
    if (body) body->addForceAt(dir * 3.0f * forceMultiplier, point);
    const RoundLink* round = RoundLink::Current();
    if (emissionSFX && round && round->GetGameState() == BriskoTools::GameState::GS_PLAYING &&
        round->IsEmergencyEvent())
        emissionSFX->Play();
    return &drop;
}
