/*
 * Answers a pick-up's collection by raising its events and rolling for coins at its position; food
 * only rolls.
 */
#include "round/pickups/FoodReactions.h"

#include "core/EventManager.h"
#include "engine/core/Random.h"
#include "round/GameMode_Zorvik.h"

namespace {

void CoinsAt(const engine::Component& c, float chance) {
    // A draw at or above the chance gives nothing: at 0.34, a draw of 0.2 pays and one of 0.5 does
    // not.
    if (engine::Random::shared().value01() >= chance) return;
    if (GameMode_Zorvik* mode = GameMode_Zorvik::Instance()) mode->TriggerCollisionCoin(c.transform().position());
}

}  // namespace

void EggCollection::OnCollection() {
    EventManager::Raise(EventManager::EggCollectEvent);
    EventManager::Raise(EventManager::FoodCollectEvent);
    CoinsAt(*this, coinChance);
}

void ParcelCollection::OnCollection() {
    CoinsAt(*this, coinChance);
    EventManager::Raise(EventManager::BoxCollectEvent, std::any(static_cast<int32_t>(1)));
}

void FoodCollection::OnCollection() { CoinsAt(*this, coinChance); }
