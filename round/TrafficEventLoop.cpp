/*
 * Keeps the clock of the traffic rounds and turns the starts and ends of its events into cleared
 * roads, spawned groups, signs, sounds and banners. The loop makes an event and stores it in
 * _currentEvent, the frame tick drives it from there, and the start and end handlers present it
 * and drop it. The emergency's direction, the lane hold, the time-out flag and the looping sound
 * live on the game mode, where the timed sequences share them. The direction has to be stored
 * before an emergency starts, because the start handler reads it to choose the road. The game can
 * leave the playing state during a wait, so the sequences check it again before many of their
 * later steps.
 */
#include "round/TrafficEventLoop.h"

#include <algorithm>
#include <string>
#include <vector>

#include "core/debug/DebugManager.h"
#include "core/EventManager.h"
#include "core/Extensions.h"
#include "core/LocMaster.h"
#include "core/qvlib/QvAudio.h"
#include "engine/physics/Collider.h"
#include "core/qvlib/SFXGroup.h"
#include "engine/audio/SoundPlayer.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/math/FloatText.h"
#include "engine/render/Camera.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "progression/UI.h"
#include "core/ConductorVO.h"
#include "round/GameMode_Zorvik.h"
#include "round/RoadDangerIconUI.h"
#include "progression/RoundDisplay.h"
#include "traffic/car/BriskoCar_Root.h"
#include "traffic/crossroad/CrossroadTrackGroup.h"
#include "traffic/SpawnManager.h"
#include "traffic/VehicleManager.h"
#include "traffic/Zorvik_InputController.h"
#include "traffic/crossroad/Zorvik_Road.h"
#include "traffic/emergencies/Emergency.h"
#include "traffic/emergencies/EmergencyBank.h"
#include "traffic/emergencies/EmergencySettings.h"
#include "traffic/emergencies/RushHour1.h"
#include "wardrobe/CostumeSkillManager.h"
#include "wardrobe/ItemManagement.h"

using BriskoTools::BriskoCar_Root;
using BriskoTools::CardinalDirection;
using BriskoTools::GameState;

namespace {

// In an emergency's presentation each delay counts from the step before it: the sign comes at 1 s,
// the release at 3 s, the sounds at 3.1 s, and all signs are hidden at 3.45 s.
constexpr float kWarningDelay = 1.0f;
constexpr float kReleaseDelay = 2.0f;
constexpr float kSoundDelay = 0.1f;
constexpr float kHideDelay = 0.35f;
// Also taken off the event's length later, so that the loop stops a full event length after the
// trigger sound.
constexpr float kLoopSoundDelay = 0.5f;
constexpr float kTutorialReleaseDelay = 1.0f;
constexpr float kTutorialDismissDelay = 0.5f;
constexpr float kRushHourSpawnBoost = 20.0f;
constexpr float kRushHourBannerMargin = 2.0f;
constexpr float kRushHourSoundDelay = 1.0f;
constexpr float kRushHourScoreDelay = 0.4f;
constexpr const char* kRushHourTitleKey = "RUSHHOUR_TITLE";

// Null when the car has no controller or one of another kind, so callers must test the result.
Zorvik_InputController* DriverOf(const BriskoCar_Root& car) {
    auto* c = car.inputController.get();
    return c ? c->As_Zorvik() : nullptr;
}

RoundDisplay* Display(const GameMode_Zorvik& mode) {
    UI* ui = mode.gameUI.get();
    return ui ? ui->inGameUI.get() : nullptr;
}

void PlayGroup(const TrafficEventLoop::SoundGroup& group) {
    if (group) group->Play();
}

}  // namespace

// ---- Lengths ---------------------------------------------------------------------------------------

float TrafficEventLoop::Skill(CostumeSkillType type) const {
    // A function set in skillMultiplier takes precedence; the equipped costume is asked only when
    // none is set.
    return skillMultiplier ? skillMultiplier(type) : CostumeSkillManager::GetEquippedMultiplier(type);
}

// The multiplier scales only the growth per round, not the base, and growth stops at the cap. With
// the default tuning and a multiplier of 1, round 3 gives 25 + 2 x 3 = 31 s, and round 5 and every
// later one give 35 s. Without a spawner the round counts as 0, which gives 25 s.
float TrafficEventLoop::GetCurrentTrafficEventDuration() const {
    const SpawnManager* spawner = mode_.spawnManager.get();
    const int r = std::min(spawner ? spawner->CurrentRound() : 0, eventLoop_StopTimingImpactAtRound);
    return trafficEvent_BaseTime +
           Skill(CostumeSkillType::CST_HAZARD_FREQUENCY_LESS) * (trafficEvent_Increment * static_cast<float>(r));
}

// The same capped growth on a shorter base: with the defaults and a multiplier of 1, round 3 gives
// 5 + 2 x 3 = 11 s and the cap gives 15 s.
float TrafficEventLoop::GetCurrentRushHourDuration() const {
    const SpawnManager* spawner = mode_.spawnManager.get();
    const int r = std::min(spawner ? spawner->CurrentRound() : 0, eventLoop_StopTimingImpactAtRound);
    return rushHour_BaseTime +
           Skill(CostumeSkillType::CST_RUSHHOUR_FREQUENCY_LESS) * (rushHour_Increment * static_cast<float>(r));
}

// Draws from a fresh list on each call and remembers nothing, so the same road can come up twice
// in a row.
TrafficEventLoop::Direction TrafficEventLoop::GetRandomDirection() {
    std::vector<Direction> all = {CardinalDirection::CD_North, CardinalDirection::CD_South, CardinalDirection::CD_East,
                                  CardinalDirection::CD_West};
    Extensions::Shuffle(all);
    return all.front();
}

bool TrafficEventLoop::Playing() const {
    return mode_.gameState == GameState::GS_PLAYING;
}

// Holds for a stored emergency even when it is no longer ongoing, but only in the playing state.
// IsRushHour is the reverse: it needs an ongoing event and ignores the game state.
bool TrafficEventLoop::IsEmergencyEvent() const {
    return Playing() && _currentEvent && _currentEvent->GetType() == TrafficEventType::TET_Emergency;
}

bool TrafficEventLoop::IsRushHour() const {
    return _currentEvent && _currentEvent->GetType() == TrafficEventType::TET_RushHour && _currentEvent->IsOngoing();
}

// ---- The loop --------------------------------------------------------------------------------------

engine::Routine TrafficEventLoop::EventLoop() {
    co_await engine::wait::seconds(0.0f);
    for (;;) {
        // Read anew on each pass, so a new round number or a changed multiplier takes effect from
        // the next traffic round.
        const float T = GetCurrentTrafficEventDuration();
        EmergencyBank* bank = emergencyBank.get();
        // Without a bank or a dealt setting d is 0; the pass still keeps its full timing and only
        // the emergency is left out.
        _selectedEmergencySettings = bank ? bank->GetRandomEmergencySetting() : nullptr;
        const float d = _selectedEmergencySettings ? _selectedEmergencySettings->eventDuration : 0.0f;
        const float g = d + trafficEvent_GracePeriod;
        // t is the emergency's moment, at least g from both ends of the window. With d = 5 and T =
        // 25, g is 9 and t falls between 9 and 16 s. T has to be at least twice g for this range
        // to run upward, so keep that in mind when changing the base time, the grace period or an
        // event's length.
        const float t = engine::Random::shared().rangeF(g, T - g);
        // The lead before the emergency uses only half the grace period, so t - c is never less
        // than the other half, 2 s by default.
        const float c = d + trafficEvent_GracePeriod * 0.5f;
        co_await engine::wait::seconds(t - c);
        // This hold begins c before the emergency and is timed to reach 1 + d past its start: for
        // d = 5, from 7 s before to 6 s after. It also stores the direction that OnEmergencyStart
        // reads later.
        mode_.startRoutine(DelayEmergencyLaneSpawning(c + 1.0f + d, GetRandomDirection()));
        co_await engine::wait::seconds(c);
        engine::Log::info("Creating event of duration: " + engine::text::floatText(d));
        if (!_selectedEmergencySettings) {
            engine::Log::warning("[GameMode_Zorvik] The emergency bank dealt nothing; this traffic round has no emergency.");
        } else if (!mode_.timedOut) {
            // Made first, stored after: its start is handled while the previous event is still current.
            auto emergency = std::make_shared<Emergency>(d);
            _currentEvent = std::move(emergency);
        }
        // The rest of the window is at least g, so an emergency of length d has the grace period
        // left after it before the rush hour is due.
        co_await engine::wait::seconds(T - t);
        const float R = GetCurrentRushHourDuration();
        // A time-out skips the event but not its time: the loop still waits R seconds, plays the
        // voice line and reports the end of the round.
        if (!mode_.timedOut) {
            EndRunningEmergency();
            _currentEvent = std::make_shared<RushHour1>(R);
        }
        co_await engine::wait::seconds(R);
        ConductorVO::Play(ConductorVO::Line::chuffed);
        co_await engine::wait::seconds(rushHour_PostEventDelay);
        if (SpawnManager* spawner = mode_.spawnManager.get()) spawner->OnEndOfRound();
    }
}

void TrafficEventLoop::EndRunningEmergency() {
    // The copy keeps the event alive through EndEvent even if its end resets _currentEvent, as
    // OnEmergencyEnd does.
    const std::shared_ptr<TrafficEvent> running = _currentEvent;
    if (running && running->GetType() == TrafficEventType::TET_Emergency && running->IsOngoing()) running->EndEvent();
}

engine::Routine TrafficEventLoop::DelayEmergencyLaneSpawning(float length, Direction dir) {
    mode_._delayEmergencyLane = true;
    mode_._emergencyDirection = dir;
    co_await engine::wait::seconds(length);
    mode_._delayEmergencyLane = false;
}

void TrafficEventLoop::UpdateCurrentEvent() {
    // Held here: its end may replace the current event while it is being ticked.
    const std::shared_ptr<TrafficEvent> event = _currentEvent;
    if (event && event->IsOngoing()) event->UpdateEvent();
}

// ---- Emergencies -----------------------------------------------------------------------------------

void TrafficEventLoop::OnEmergencyStart() {
    // Outside the playing state the start is ignored altogether: no road is cleared and no group
    // is spawned.
    if (!Playing()) return;
    const BriskoTools::CrossroadTrackGroup* group = mode_.crossroad.get();
    // Clear the road before starting the presentation, which puts the emergency group on this same
    // road; clearing afterwards could remove group cars that are still out of view.
    if (Zorvik_Road* road = group ? group->GetRoad(mode_._emergencyDirection) : nullptr) DeleteCarsOnRoad(*road);
    mode_.startRoutine(EmergencyPresentation(_selectedEmergencySettings));
}

// The settings come by value and stay with the sequence, so a later pass of the loop can pick new
// ones without changing a presentation in flight.
engine::Routine TrafficEventLoop::EmergencyPresentation(std::shared_ptr<const EmergencySettings> settings) {
    const Direction dir = mode_._emergencyDirection;
    const float d = settings ? settings->eventDuration : 0.0f;
    mode_.startRoutine(DelayEmergencyLaneSpawning(d + emergencyLaneHoldMargin, dir));
    std::vector<EmergencyCar> layout;
    if (settings) layout = settings->GetEmergencyLayout();
    const BriskoTools::CrossroadTrackGroup* group = mode_.crossroad.get();
    Zorvik_Road* road = group ? group->GetRoad(dir) : nullptr;
    // The road pointer is used up before the first wait, so it is not relied on after a pause in
    // which the road could have gone.
    if (SpawnManager* spawner = mode_.spawnManager.get(); spawner && road && settings)
        spawner->SpawnEmergencyOnRoad(*settings, layout, *road);
    co_await engine::wait::seconds(kWarningDelay);
    PlayGroup(uiWarningSfx);
    if (!layout.empty()) ShowWarning(dir, layout.front());
    co_await engine::wait::seconds(kReleaseDelay);
    // The cars are released only while playing and with no time-out; the signs further down are
    // hidden in either case.
    if (Playing() && !mode_.timedOut) TriggerAvailableEmergencyVehicles();
    co_await engine::wait::seconds(kSoundDelay);
    if (Playing()) {
        mode_.startRoutine(EmergencySoundSequence(settings));
        DismissActiveWarning();
    }
    co_await engine::wait::seconds(kHideDelay);
    // Runs whatever the game state, so a sign is not left standing when play stopped during the
    // waits.
    HideAllWarnings();
}

engine::Routine TrafficEventLoop::EmergencySoundSequence(std::shared_ptr<const EmergencySettings> settings) {
    // The cast gives null for a missing event or one of another type, and then nothing is marked.
    if (auto* emergency = dynamic_cast<Emergency*>(_currentEvent.get())) emergency->manuallyTriggered = true;
    if (!settings) co_return;
    if (!mode_.timedOut) PlayGroup(settings->eventTriggerSFX);
    co_await engine::wait::seconds(kLoopSoundDelay);
    if (!mode_.timedOut && Playing()) {
        // The game mode holds one loop at a time, so the old one is stopped and destroyed before
        // its handle is overwritten; otherwise it would play on with nothing left to stop it.
        StopEventLoopSound();
        if (settings->eventDurationSFX) {
            mode_.eventLoopSFX = settings->eventDurationSFX->PlayLooping();
            engine::Log::info("Started playing event loop SFX");
        }
    }
    // Half a second has already passed since the trigger, so for a 5 s event this waits 4.5 s.
    co_await engine::wait::seconds(settings->eventDuration - kLoopSoundDelay);
    StopEventLoopSound();
    // eventEndSFX must be set for any end sound. SFX_emergency_trigger, when present, only
    // replaces the group passed to Play; the clip still comes from the settings.
    if (!mode_.timedOut && Playing() && settings->eventEndSFX)
        QvLib::QvAudio::Play(SFX_emergency_trigger ? SFX_emergency_trigger.get() : settings->eventEndSFX.get(),
                      settings->GetRandomEndSFX());
}

// Does nothing harmful when no loop is playing, so callers need not check first. The sound's whole
// scene object is destroyed, not just its player.
void TrafficEventLoop::StopEventLoopSound() {
    if (engine::SoundPlayer* loop = mode_.eventLoopSFX.get()) {
        loop->stop();
        engine::destroy(loop->object());
    }
    mode_.eventLoopSFX.reset();
}

void TrafficEventLoop::OnEmergencyEnd() {
    EventManager::Raise(EventManager::SurvivedHazardEvent);
    engine::Log::info("Emergency ended.");
    // Drops the loop's own reference; UpdateCurrentEvent and EndRunningEmergency hold a copy, so
    // the event outlives its own end call.
    _currentEvent.reset();
}

// Removes only the target road's cars that are out of view. Empty handles are first swept from the
// lists of all roads, not just this one.
void TrafficEventLoop::DeleteCarsOnRoad(Zorvik_Road& targetRoad) {
    const BriskoTools::CrossroadTrackGroup* group = mode_.crossroad.get();
    if (group)
        for (const auto& r : group->roads)
            if (Zorvik_Road* road = r.get()) std::erase_if(road->cars_on_road, [](const auto& h) { return !h; });
    VehicleManager* registry = VehicleManager::Instance();
    // Collected first and removed afterwards, because removal changes the list being walked.
    std::vector<BriskoCar_Root*> hidden;
    for (const auto& entry : targetRoad.cars_on_road)
        if (BriskoCar_Root* car = entry.get(); car && !IsVisibleFromCamera(car->object())) hidden.push_back(car);
    for (BriskoCar_Root* car : hidden) {
        std::erase(targetRoad.cars_on_road, engine::Handle<BriskoCar_Root>(car));
        if (registry) {
            // The registry does the removal when there is one; without it the car's object is
            // destroyed directly.
            registry->RemoveVehicle(&car->object(), true);
        } else {
            engine::destroy(car->object());
        }
    }
}

void TrafficEventLoop::DeleteNonVisibleCars() {
    const BriskoTools::CrossroadTrackGroup* group = mode_.crossroad.get();
    if (!group) return;
    for (const auto& r : group->roads)
        if (Zorvik_Road* road = r.get()) DeleteCarsOnRoad(*road);
}

// Its position or any corner of its colliders in view: a queued car at the screen's edge whose middle
// lies just outside still shows its nose, and clearing the road took it away before the player's eyes.
bool TrafficEventLoop::IsVisibleFromCamera(engine::SceneObject& obj) {
    const engine::Camera* cam = engine::Camera::main();
    // With no main camera everything counts as out of view, so DeleteCarsOnRoad then removes every
    // car on its road.
    if (!cam) return false;
    auto inView = [cam](const engine::Vec3& p) {
        const engine::Vec3 v = cam->worldToViewport(p);
        // A point exactly on the screen's edge counts as outside. The depth test is needed because
        // a point behind the camera can still land inside the 0 to 1 square.
        return v.x > 0.0f && v.x < 1.0f && v.y > 0.0f && v.y < 1.0f && v.z > 0.0f;
    };
    if (inView(obj.transform().position())) return true;
    for (const engine::Collider* c : obj.findAllInChildren<engine::Collider>()) {
        if (!c->enabled()) continue;
        const engine::Bounds b = c->worldBounds();
        // The three bits of corner pick max or min for x, y and z: corner 5, binary 101, is max x,
        // min y, max z.
        for (int corner = 0; corner < 8; ++corner)
            if (inView(engine::Vec3(corner & 1 ? b.max.x : b.min.x, corner & 2 ? b.max.y : b.min.y,
                                    corner & 4 ? b.max.z : b.min.z)))
                return true;
    }
    return false;
}

void TrafficEventLoop::TriggerAvailableEmergencyVehicles() {
    const VehicleManager* registry = VehicleManager::Instance();
    if (!registry) return;
    // A copy, so a change to the registry during the triggering cannot upset the walk; cars gone
    // by then are caught by the null test.
    const auto cars = registry->list;
    for (const auto& entry : cars)
        if (BriskoCar_Root* car = entry.get())
            if (Zorvik_InputController* driver = DriverOf(*car); driver && driver->IsEmergencyVehicle())
                driver->TriggerEmergency();
}

// ---- Warning signs ---------------------------------------------------------------------------------

void TrafficEventLoop::ShowWarning(Direction dir, const EmergencyCar& firstCar) {
    RoadDangerIconUI* icons = roadDangerIconUI.get();
    if (!icons) return;
    icons->ShowIcon(dir);
    icons->UpdateVisualUsingEmergencyCar(dir, firstCar);
}

void TrafficEventLoop::DismissActiveWarning() {
    if (RoadDangerIconUI* icons = roadDangerIconUI.get()) icons->DismissActive();
}

void TrafficEventLoop::HideAllWarnings() {
    if (RoadDangerIconUI* icons = roadDangerIconUI.get()) icons->HideAll();
}

// ---- Rush hours ------------------------------------------------------------------------------------

void TrafficEventLoop::OnRushHourStart() {
    if (!Playing()) return;
    if (SpawnManager* spawner = mode_.spawnManager.get()) spawner->AlterSpawnTimer(kRushHourSpawnBoost);
    engine::Log::info("STARTED RUSH HOUR");
    // With no current event the length is the margin alone, 2 s.
    const float length = (_currentEvent ? _currentEvent->GetMaxDuration() : 0.0f) + kRushHourBannerMargin;
    mode_.startRoutine(RushHourPresentation(length));
}

// The length counts from the banner, not from the start: a length of 7 shows the banner at 1 s,
// sends it away at 8 s and brings the score back at 8.4 s.
engine::Routine TrafficEventLoop::RushHourPresentation(float length) {
    co_await engine::wait::seconds(kRushHourSoundDelay);
    PlayGroup(SFX_rushhour_trigger);
    // A loop already held by the game mode is played again instead of starting a second one; the
    // costume's choice of music applies only to a new loop.
    if (engine::SoundPlayer* loop = mode_.eventLoopSFX.get()) {
        loop->play();
    } else {
        const bool maestro = ItemManagement::GetCurrentCostumeFlag() == CostumeFlag::MAESTRO;
        const SoundGroup& group = maestro ? rushHourLoopSFX_Maestro : rushHourLoopSFX;
        if (group) mode_.eventLoopSFX = group->PlayLooping();
    }
    if (Playing() && !DebugManager::IsRushHourUIDebugDisabled())
        if (UI* ui = mode_.gameUI.get()) ui->ShowHeadline(LocMaster::GetText(kRushHourTitleKey), "");
    co_await engine::wait::seconds(length);
    // Stopped before the playing check, so the music ends even when the round is already over.
    StopEventLoopSound();
    if (!Playing()) co_return;
    if (!DebugManager::IsRushHourUIDebugDisabled())
        if (UI* ui = mode_.gameUI.get()) ui->SendHeadlineAway();
    co_await engine::wait::seconds(kRushHourScoreDelay);
    if (RoundDisplay* display = Display(mode_); display && Playing()) display->ShowScore(true);
}

void TrafficEventLoop::OnRushHourEnd() {
    _currentEvent.reset();
    engine::Log::info("Rush Hour Ended");
}

// ---- Tutorial --------------------------------------------------------------------------------------

void TrafficEventLoop::StartTutorialEmergency() {
    mode_.startRoutine(TutorialEmergency());
}

// A shorter, fixed form on the east road: it makes no event, sets no lane hold, clears no cars and
// ignores time-outs. The sign shows as the group spawns, the release follows at 1 s, the dismissal
// at 1.5 s and the hiding at 1.85 s.
engine::Routine TrafficEventLoop::TutorialEmergency() {
    const EmergencyBank* bank = emergencyBank.get();
    const std::shared_ptr<const EmergencySettings> settings = bank ? bank->tutorialEmergency : nullptr;
    const BriskoTools::CrossroadTrackGroup* group = mode_.crossroad.get();
    Zorvik_Road* east = group ? group->GetRoad(CardinalDirection::CD_East) : nullptr;
    std::vector<EmergencyCar> layout;
    if (settings) layout = settings->GetEmergencyLayout();
    if (SpawnManager* spawner = mode_.spawnManager.get(); spawner && east && settings)
        spawner->SpawnEmergencyOnRoad(*settings, layout, *east);
    PlayGroup(uiWarningSfx);
    if (!layout.empty()) ShowWarning(CardinalDirection::CD_East, layout.front());
    co_await engine::wait::seconds(kTutorialReleaseDelay);
    if (Playing()) TriggerAvailableEmergencyVehicles();
    co_await engine::wait::seconds(kTutorialDismissDelay);
    DismissActiveWarning();
    co_await engine::wait::seconds(kHideDelay);
    HideAllWarnings();
}
