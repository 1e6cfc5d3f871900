// What the jobs and missions read from the job event hub: an event by its name in the data assets, the
// car or car pair an event carries (a car already gone reads as none), and the round's state.
#pragma once
#include <any>
#include <optional>
#include <string_view>

#include "core/EventManager.h"
#include "core/GameState.h"
#include "traffic/VehicleTypeFlag.h"

namespace HubEvents {

using Car = BriskoTools::BriskoCar_Root;

// nullptr for a name that is not one of the hub's events.
EventManager::JobEvent* Find(std::string_view name);

Car* CarOf(const std::any& data);
// Both cars, or none when either is missing.
std::optional<EventManager::CarPair> PairOf(const std::any& data);
// An int the event carries (scores, coin values, enum values), or none.
std::optional<int> NumberOf(const std::any& data);

BriskoTools::VehicleTypeFlag KindOf(const Car& car);
bool IsEmergencyCar(Car& car);

// GS_NONE without a game mode.
BriskoTools::GameState State();
// Playing, or ending with the pick-up window open.
bool GameplayInteractable();

}  // namespace HubEvents
