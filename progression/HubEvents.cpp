/*
 * Turns the loosely typed data of the job event hub into plain answers for jobs and missions. Find
 * maps an event name from an asset to the EventManager event behind it, the readers unpack the
 * std::any that an event carries, and the rest ask a car or the current round about its state.
 * Nothing is stored here. What is missing comes back as null, an empty optional, false or a none
 * value, so callers must test the answer.
 */
#include "progression/HubEvents.h"

#include <array>
#include <cstdint>
#include <utility>

#include "core/ThrowableItemType.h"
#include "engine/scene/Handle.h"
#include "progression/RoundControl.h"
#include "traffic/Zorvik_InputController.h"
#include "traffic/car/BriskoCar_Root.h"
#include "traffic/car/BriskoCar_VisualFeedback.h"

namespace HubEvents {

// Gives the address of the hub's own event, so listening and a later removal under one name reach
// the same object. Names match exactly, case included.
EventManager::JobEvent* Find(std::string_view name) {
    using E = EventManager;
    // A new event needs a row here and a higher count; more rows than the count do not compile.
    const std::array<std::pair<std::string_view, E::JobEvent*>, 20> all{{
        {"ThumbsUpEvent", &E::ThumbsUpEvent},
        {"WhistleEvent", &E::WhistleEvent},
        {"TapCarFirstTimeEvent", &E::TapCarFirstTimeEvent},
        {"TapCarEvent", &E::TapCarEvent},
        {"StopCarFirstTimeEvent", &E::StopCarFirstTimeEvent},
        {"StopCarEvent", &E::StopCarEvent},
        {"ScoreIncreaseEvent", &E::ScoreIncreaseEvent},
        {"CarCrashEvent", &E::CarCrashEvent},
        {"BoxCollectEvent", &E::BoxCollectEvent},
        {"CoinCollectEvent", &E::CoinCollectEvent},
        {"NearMissEvent", &E::NearMissEvent},
        {"EggCollectEvent", &E::EggCollectEvent},
        {"FoodCollectEvent", &E::FoodCollectEvent},
        {"ChangeOutfitEvent", &E::ChangeOutfitEvent},
        {"GameCompleteEvent", &E::GameCompleteEvent},
        {"TriggerTimeoutEvent", &E::TriggerTimeoutEvent},
        {"SurvivedHazardEvent", &E::SurvivedHazardEvent},
        {"TakePolaroidEvent", &E::TakePolaroidEvent},
        {"ThrowableItemCollectEvent", &E::ThrowableItemCollectEvent},
        {"ReindeerGiftCollectEvent", &E::ReindeerGiftCollectEvent},
    }};
    for (const auto& [n, e] : all)
        if (n == name) return e;
    return nullptr;
}

// Cars come as handles; a handle to a destroyed car reads as none.
Car* CarOf(const std::any& data) {
    if (const auto* h = std::any_cast<EventManager::CarHandle>(&data)) return h->get();
    return nullptr;
}

std::optional<EventManager::CarPair> PairOf(const std::any& data) {
    const auto* pair = std::any_cast<EventManager::CarPair>(&data);
    if (!pair || !pair->car_a || !pair->car_b) return std::nullopt;
    return *pair;
}

// any_cast matches the exact stored type: an int of 5 gives 5, while a float or another enum gives
// none.
std::optional<int> NumberOf(const std::any& data) {
    if (const auto* i = std::any_cast<int32_t>(&data)) return *i;
    if (const auto* t = std::any_cast<ThrowableItemType>(&data)) return static_cast<int>(*t);
    return std::nullopt;
}

// A car without visual feedback has no kind to read and answers VTF_None.
BriskoTools::VehicleTypeFlag KindOf(const Car& car) {
    const auto* feedback = car.visualFeedback.get();
    return feedback ? feedback->vehicleTypeFlag : BriskoTools::VehicleTypeFlag::VTF_None;
}

// Only a controller that As_Zorvik accepts can mark an emergency car; a car without one answers
// false.
bool IsEmergencyCar(Car& car) {
    auto* controller = car.inputController.get();
    const Zorvik_InputController* driver = controller ? controller->As_Zorvik() : nullptr;
    return driver && driver->IsEmergencyVehicle();
}

BriskoTools::GameState State() {
    const RoundControl* round = RoundControl::Current();
    return round ? round->GetGameState() : BriskoTools::GameState::GS_NONE;
}

bool GameplayInteractable() {
    const RoundControl* round = RoundControl::Current();
    return round && round->IsGameplayInteractable();
}

}  // namespace HubEvents
