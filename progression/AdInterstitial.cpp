/*
 * Decides after a round whether an interstitial ad is due and runs it through the ads service.
 * ShouldPlayAd counts the round and compares the count with nonAdSessions; ShowAd mutes the sound,
 * and its callbacks stop the time and later restore both. A completed ad resets the count and
 * loads the next one, while a failed one leaves the count alone. The count and the time of the
 * last ad are shared by all instances, but only the count is kept in the store.
 */
#include "progression/AdInterstitial.h"

#include <optional>

#include "core/SaveManager.h"
#include "engine/core/Log.h"
#include "engine/core/StaticReset.h"
#include "engine/core/WallClock.h"
#include "engine/scene/Handle.h"
#include "engine/scene/Routine.h"
#include "engine/time/Time.h"
#include "progression/AdSuspension.h"
#include "progression/JobManager.h"
#include "progression/OnboardingManager.h"

namespace {

// An empty optional means not read yet, which a plain count of 0 could not express.
struct Pacing {
    std::optional<int> plays;  // read from the store on first use
    std::optional<std::int64_t> lastAd;
};

Pacing& pacing() {
    static Pacing p;
    return p;
}

// Clears both values, so the next read goes back to the store and takes a new starting time.
ENGINE_STATIC_RESET([] { pacing() = Pacing{}; });

std::int64_t Now() {
    return engine::Clock::wall().nowUtc();
}

// Waits in real seconds, because scaled time would not advance while the scale is zero.
engine::Routine ResumeAfter(float seconds) {
    co_await engine::wait::realSeconds(seconds);
    engine::Time::setScale(1.0f);
}

}  // namespace

int AdInterstitial::SessionPlays() {
    Pacing& p = pacing();
    if (!p.plays) p.plays = SaveManager::GetInt(kSessionPlaysKey, 0);
    return *p.plays;
}

// Changes the cached value and the store together, since later reads use only the cached one.
void AdInterstitial::SetSessionPlays(int plays) {
    pacing().plays = plays;
    SaveManager::SetInt(kSessionPlaysKey, plays);
}

std::int64_t AdInterstitial::LastAdTime() {
    Pacing& p = pacing();
    if (!p.lastAd) p.lastAd = Now();
    return *p.lastAd;
}

void AdInterstitial::ResetSessionCount() {
    SetSessionPlays(0);
    pacing().lastAd = Now();
    engine::Log::info("Reset Play Sessions: 0");
}

void AdInterstitial::onCreated() {
    _Initialize();
}

void AdInterstitial::_Initialize() {
    if (_initialized) return;
    _initialized = true;
    _adUnitId = androidAdUnitId;
    engine::Log::info("Current Play Sessions: " + std::to_string(SessionPlays()));
    // Called for its side effect: the first call fixes the moment from which the minutes are
    // counted.
    LastAdTime();
}

const std::string& AdInterstitial::GetAdUnitID() {
    _Initialize();
    return _adUnitId;
}

void AdInterstitial::LoadAd() {
    _Initialize();
    engine::Log::info("Loading Ad: " + _adUnitId);
    // The callback gets its own copy of the id, so it does not touch this object when the answer
    // comes.
    const std::string unit = _adUnitId;
    engine::Ads::service().load(
        _adUnitId,
        [unit](engine::AdLoadResult result, const std::string& message) {
            if (result == engine::AdLoadResult::Failed)
                engine::Log::warning("Error loading Ad Unit: " + unit + " - " +
                                     AdSuspension::LoadErrorName() + " - " + message);
        },
        engine::Handle<engine::Component>(this));
}

// Not a plain query: each call that passes the checks counts a round, so call it once per round
// end. With nonAdSessions at 3 and a count of 0, the third call returns true if no time limit has
// passed before.
bool AdInterstitial::ShouldPlayAd() {
    _Initialize();
    if (!engine::Ads::service().isInitialised()) return false;
    if (const JobManager* jobs = JobManager::Instance(); jobs && jobs->IsProgressingOnboardingJobs()) return false;
    if (!OnboardingManager::CurrentStateAllowsFeature(OnboardingState::OS_2_AdRewards)) return false;
    _CountRoundEnd();
    return SessionPlays() >= nonAdSessions;
}

void AdInterstitial::_CountRoundEnd() {
    const std::int64_t elapsed = Now() - LastAdTime();
    const std::int64_t totalSeconds = elapsed / engine::kTicksPerSecond;
    const double minutes = static_cast<double>(elapsed) / static_cast<double>(60 * engine::kTicksPerSecond);
    engine::Log::info("Time Since Launch: " + std::to_string(minutes) + "  " + std::to_string(totalSeconds % 60));
    // Enough minutes lift the count straight to the threshold. With the defaults of 3 rounds and 5
    // minutes, a count of 0 becomes 1 after four minutes, but 3 after five.
    if (minutes >= static_cast<double>(minutesBeforeForcedAd))
        SetSessionPlays(nonAdSessions);
    else
        SetSessionPlays(SessionPlays() + 1);
    engine::Log::info("Increased Play Session Count: " + std::to_string(SessionPlays()));
}

void AdInterstitial::ShowAd() {
    _Initialize();
    AdSuspension::Mute();
    // The callbacks check a handle, as the component may be destroyed before the ad ends.
    const engine::Handle<AdInterstitial> self(this);
    engine::AdShowCallbacks callbacks;
    callbacks.started = [self] {
        if (AdInterstitial* a = self.get()) a->_OnShowStart();
    };
    callbacks.completed = [self](engine::AdCompletion state) {
        if (AdInterstitial* a = self.get()) a->_OnShowComplete(state);
    };
    callbacks.failed = [self](engine::AdShowError error, const std::string& message) {
        if (AdInterstitial* a = self.get()) a->_OnShowFailure(error, message);
    };
    engine::Ads::service().show(_adUnitId, std::move(callbacks), engine::Handle<engine::Component>(this));
}

void AdInterstitial::_OnShowStart() {
    engine::Time::setScale(0.0f);
}

void AdInterstitial::_OnShowComplete(engine::AdCompletion) {
    ResetSessionCount();
    LoadAd();
    AdSuspension::Unmute();
    startRoutine(ResumeAfter(resumeDelay));
    engine::Time::setScale(1.0f);
}

// Keeps the count, so an ad that was due is still due at the next counted round. The time scale
// goes back to one whether or not the start callback had stopped it.
void AdInterstitial::_OnShowFailure(engine::AdShowError error, const std::string& message) {
    engine::Log::warning("Error showing Ad Unit " + _adUnitId + ": " + AdSuspension::ShowErrorName(error) + " - " +
                         message);
    AdSuspension::Unmute();
    engine::Time::setScale(1.0f);
}
