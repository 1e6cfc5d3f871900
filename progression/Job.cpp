/*
 * Counts hub events towards a target and keeps the result in a numbered save slot.
 * ActivateCallbacks subscribes EventCallback to the kind's event; there Counts filters,
 * _CheckProgress completes the job, and Changed tells the owner. Payment is a separate step
 * through SetRewarded. The job holds its kind by reference, so the kind must outlive it,
 * destructor included.
 */
#include "progression/Job.h"

#include <algorithm>
#include <utility>

#include "core/ConductorVO.h"
#include "core/LocMaster.h"
#include "core/SaveManager.h"
#include "engine/core/Log.h"
#include "progression/HubEvents.h"
#include "progression/JobManager.h"
#include "traffic/car/BriskoCar_Root.h"

using BriskoTools::GameState;
using BriskoTools::VehicleTypeFlag;

namespace {

// The search resumes after the inserted text, so a replacement that contains the placeholder
// cannot loop forever.
void ReplaceAll(std::string& text, std::string_view what, const std::string& with) {
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size()))
        text.replace(at, what.size(), with);
}

}  // namespace

Job::Job(const JobKind& kind, int target, int reward, std::string locString, VehicleTypeFlag vehicleA,
         VehicleTypeFlag vehicleB)
    : _kind(kind),
      _locString(std::move(locString)),
      _target(target),
      _reward(reward),
      _targetVehicleTypeA(vehicleA == VehicleTypeFlag::VTF_None ? kind.vehicle : vehicleA),
      _targetVehicleTypeB(vehicleB) {}

// The listener captures this, so it must be removed before the job's memory goes.
Job::~Job() {
    DeactivateCallbacks();
}

void Job::ActivateCallbacks() {
    // Dropping an earlier subscription first keeps repeated activation from counting one event
    // twice.
    DeactivateCallbacks();
    if (EventManager::JobEvent* e = HubEvents::Find(_kind.event))
        _token = e->listen([this](const std::any& obj) { EventCallback(obj); });
    _callbacksEnabled = true;
    engine::Log::info("[Jobs] Activating Callback: " + DebugString());
}

void Job::DeactivateCallbacks() {
    if (!_callbacksEnabled) return;
    if (EventManager::JobEvent* e = HubEvents::Find(_kind.event)) e->remove(_token);
    _token = 0;
    _callbacksEnabled = false;
    engine::Log::info("[Jobs] Deactivating Callback: " + DebugString());
}

bool Job::Counts(const std::any& obj) const {
    using C = JobKind::Counts;
    switch (_kind.counts) {
        case C::Always:
            return true;
        case C::CarKind:
        case C::CarKindEmergency: {
            HubEvents::Car* car = HubEvents::CarOf(obj);
            if (!car) return false;
            // Only CarKind turns emergency cars away; CarKindEmergency goes straight to the
            // comparison of kinds.
            if (_kind.counts == C::CarKind && HubEvents::IsEmergencyCar(*car)) return false;
            return HubEvents::KindOf(*car) == _targetVehicleTypeA;
        }
        case C::CarPair: {
            const auto pair = HubEvents::PairOf(obj);
            if (!pair) return false;
            const VehicleTypeFlag a = HubEvents::KindOf(*pair->car_a), b = HubEvents::KindOf(*pair->car_b);
            // The order in which the event names the two cars does not matter: with targets A and
            // B, both A-B and B-A pass.
            return (a == _targetVehicleTypeA && b == _targetVehicleTypeB) ||
                   (a == _targetVehicleTypeB && b == _targetVehicleTypeA);
        }
        case C::Playing:
            return HubEvents::State() == GameState::GS_PLAYING;
        case C::Ending:
            return HubEvents::State() == GameState::GS_ENDING;
        case C::Interactable:
            return HubEvents::GameplayInteractable();
    }
    return false;
}

// A completed job ignores further events. Changed comes last, so the owner sees the count and the
// completion of this event together.
void Job::EventCallback(const std::any& obj) {
    if (_isComplete || !Counts(obj)) return;
    if (!_kind.log.empty()) engine::Log::info(_kind.log);
    ++_currentProgress;
    _CheckProgress();
    Changed();
}

void Job::_CheckProgress() {
    if (_isComplete || _currentProgress < _target) return;
    _currentProgress = _target;
    engine::Log::info("[Job] Completed Job (" + std::to_string(_target) + "/" + std::to_string(_target) +
                      ")");
    // The manager is told while IsComplete() still answers false; the flag is set at the end.
    if (JobManager* manager = JobManager::Instance()) manager->JobWasCompleted();
    ConductorVO::Play(ConductorVO::Line::congrats);
    _isComplete = true;
}

// The paid flag is set before Changed, so an owner that saves there stores the payment before the
// manager hears of it.
void Job::SetRewarded() {
    const bool first = !_hasCollectedReward;
    _hasCollectedReward = true;
    if (!first) return;
    Changed();
    OnRewardCollected();
}

void Job::OnRewardCollected() {
    if (JobManager* manager = JobManager::Instance()) manager->OnGlobalRewardCollected();
}

// The states themselves are not looked at: any call puts an unfinished per-round job back to zero,
// so 3 of 5 becomes 0 of 5. Completed jobs keep their progress until they are paid.
void Job::OnGameStateChange(GameState, GameState) {
    if (!_kind.perRound || _isComplete || _hasCollectedReward || _currentProgress == 0) return;
    _currentProgress = 0;
    Changed();
}

bool Job::OverridesEvent(bool isTutorial) const {
    return _kind.overrides == JobKind::Override::Event && isTutorial;
}

bool Job::OverridesTimer(bool isTutorial) const {
    return _kind.overrides == JobKind::Override::Timer && isTutorial;
}

std::string Job::GetProgressString() const {
    std::string text = LocMaster::GetText(_locString);
    // With target 5 and progress 2 this gives 3. A completed job shows the full 5 instead of 0.
    // The clamp needs a target of zero or more.
    const int left = _isComplete ? _target : std::clamp(_target - _currentProgress, 0, _target);
    ReplaceAll(text, "<n1>", std::to_string(_currentProgress));
    ReplaceAll(text, "<n2>", std::to_string(_target));
    ReplaceAll(text, "<n3>", std::to_string(left));
    return text;
}

std::string Job::DebugString() const {
    return _kind.name + " - [" + std::to_string(_currentProgress) + "/" + std::to_string(_target) + "]";
}

std::string Job::Key(const char* prefix, int slot) {
    return std::string(prefix) + "_" + std::to_string(slot);
}

// Neither saves nor calls onChanged, and leaves the subscription as it is; the caller has to store
// the cleared state.
void Job::Reset(int jobSlot) {
    _currentProgress = 0;
    _hasCollectedReward = false;
    _isComplete = false;
    engine::Log::info("[Job " + std::to_string(jobSlot) + "] Reset. Progress:0 RewardCollected:False");
}

void Job::LoadData(int jobSlot) {
    _currentProgress = SaveManager::GetInt(Key(SERIALIZED_JOB_PROGRESS, jobSlot), 0);
    _hasCollectedReward = SaveManager::GetInt(Key(SERIALIZED_JOB_REWARD_COLLECTED, jobSlot), 0) != 0;
    // A broken store must not leave a job below zero.
    _currentProgress = std::max(_currentProgress, 0);
    // Completion is not stored but worked out here. With target 5, a stored 7 loads as 5 and
    // complete; a stored 2 with the reward collected also loads as 5 and complete.
    if (_currentProgress >= _target || _hasCollectedReward) {
        _currentProgress = _target;
        _isComplete = true;
    }
    engine::Log::info("[Job " + std::to_string(jobSlot) +
                      "] Loaded. Progress:" + std::to_string(_currentProgress) +
                      " RewardCollected:" + (_hasCollectedReward ? "True" : "False"));
}

// Must be given the slot that LoadData will use, as the slot number is part of both keys: slot 2
// writes job_progress_2 and job_reward_collected_2.
void Job::SaveData(int jobSlot) const {
    SaveManager::SetInt(Key(SERIALIZED_JOB_PROGRESS, jobSlot), _currentProgress);
    SaveManager::SetInt(Key(SERIALIZED_JOB_REWARD_COLLECTED, jobSlot), _hasCollectedReward ? 1 : 0);
    engine::Log::info("[Job " + std::to_string(jobSlot) +
                      "] Saved. Progress:" + std::to_string(_currentProgress) +
                      " RewardCollected:" + (_hasCollectedReward ? "True" : "False"));
}

void Job::Changed() {
    if (onChanged) onChanged(*this);
}
