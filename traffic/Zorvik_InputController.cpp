#include "traffic/Zorvik_InputController.h"

#include <algorithm>

#include "engine/scene/SceneObject.h"
#include "round/GameModeManager.h"
#include "traffic/BriskoCar_BrakeLights.h"
#include "traffic/BriskoCar_Motion.h"
#include "traffic/BriskoCar_Root.h"
#include "traffic/BriskoCar_VisualFeedback.h"
#include "traffic/Zorvik_Road.h"

using BriskoTools::VehicleTypeFlag;
using PatienceSetting = SettingsMenu::PatienceSetting;

namespace {
constexpr float kShortPatience = 4.0f;
constexpr float kPatience = 10.0f;
// A whole round and more: the car waits for the player.
constexpr float kEndlessPatience = 9000.0f;
}  // namespace

float Zorvik_InputController::MaxPatience(PatienceSetting setting, VehicleTypeFlag type) {
    const bool taxi = type == VehicleTypeFlag::VTF_Taxi;
    switch (setting) {
        case PatienceSetting::PS_ALL: return kPatience;
        case PatienceSetting::PS_TAXI: return taxi ? kPatience : kEndlessPatience;
        case PatienceSetting::PS_NONE: return kEndlessPatience;
        case PatienceSetting::PS_5050: return taxi ? kShortPatience : kPatience;
    }
    return kPatience;
}

VehicleTypeFlag Zorvik_InputController::VehicleType() const {
    const auto* car = car_Root.get();
    const auto* feedback = car ? car->visualFeedback.get() : nullptr;
    return feedback ? feedback->vehicleTypeFlag : VehicleTypeFlag::VTF_None;
}

void Zorvik_InputController::InitializeComponent(BriskoTools::BriskoCar_Root& car) {
    car_Root = car;
    AI = true;
    _aiSpeedMultiplier = 1.0f;
    _maxPatience = MaxPatience(SettingsMenu::GetPatienceSetting(), VehicleType());
    _currentPatience = _maxPatience;
    _unitProgress = 0.0f;
    _crossingState = CrossingState::CS_APPROACHING;
    _hasPlayerPreviouslyStoppedCar = false;
    _hasPlayerPreviouslyTappedCar = false;
    _firstTap = true;
    DirSpeed_InputController::InitializeComponent(car);
}

float Zorvik_InputController::GetSpeed() {
    const auto* manager = BriskoTools::GameModeManager::Instance();
    return manager && manager->GameModeAllowsMovement() ? newSpeed : 0.0f;
}

void Zorvik_InputController::AssignRoad(Zorvik_Road& road) { my_road = road; }

void Zorvik_InputController::FlagAsEmergency() {
    _isEmergency = true;
    approachingCrossroad = false;
    too_close_to_other_cars = false;
}

void Zorvik_InputController::FlagAsTutorialCar(int i) {
    _isTutorialCar = true;
    _tutorialCarNumber = i;
}

void Zorvik_InputController::ForceEngineStart(bool triggeredByPlayer, bool endGame) {
    auto* car = car_Root.get();
    if (car) {
        if (auto* lights = car->brakeLights.get()) lights->ToggleBrakeLights(false);
        if (auto* feedback = car->visualFeedback.get()) {
            feedback->StopTilting();
            feedback->StopMusicalNotes();
        }
    }
    if (triggeredByPlayer && _firstTap) _firstTap = false;
    was_triggered_by_player = triggeredByPlayer;
    if (triggeredByPlayer) time_since_triggered = 0.0f;
    can_move = true;
    if (endGame || _isEmergency) return;
    if (car)
        if (auto* motion = car->motion.get()) motion->TriggerRev(0.0f);
    startRoutine(LeaveRoadListLater());
}

engine::Routine Zorvik_InputController::LeaveRoadListLater() {
    co_await engine::wait::seconds(kLeaveRoadListDelay);
    Zorvik_Road* road = my_road.get();
    if (!road || !car_Root) co_return;
    std::erase(road->cars_on_road, engine::Handle<BriskoTools::BriskoCar_Root>(car_Root));
}

bool Zorvik_InputController::TryForceStop(bool override) {
    if (!can_move || has_scored || IsExiting()) return false;
    auto* car = car_Root.get();
    if (override) {
        can_move = false;
        _currentPatience = _maxPatience;
        if (car)
            if (auto* feedback = car->visualFeedback.get()) feedback->StopTilting();
    } else {
        if (approachingCrossroad || unstoppable) return false;
        can_move = false;
        _currentPatience = kStopPatience;
    }
    if (car)
        if (auto* lights = car->brakeLights.get()) lights->ToggleBrakeLights(true);
    ForceSkidVisual();
    return true;
}

void Zorvik_InputController::TriggerEmergency() {
    if (_isEmergency) ForceEngineStart(false, false);
}

void Zorvik_InputController::ResumeMovement() {
    if (_isEmergency) ForceEngineStart(false, false);
}

void Zorvik_InputController::DisablePatience() {
    _disablePatience = true;
    _currentPatience = _maxPatience;
}

void Zorvik_InputController::EnablePatience(float multiplier) {
    _disablePatience = false;
    _currentPatience = _maxPatience * multiplier;
}

void Zorvik_InputController::ForceSkidVisual() {
    if (auto* car = car_Root.get())
        if (auto* motion = car->motion.get()) motion->ForceDriftMarks();
}

float Zorvik_InputController::GetPatience() const { return std::clamp(_currentPatience, 0.0f, _maxPatience); }
