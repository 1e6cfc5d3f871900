/*
 * Plays the part of an ad service through three steps that must come in order: initialise, load a
 * placement, show it. The first two take effect in queued jobs, so a show made before those jobs
 * have run is refused. A running show lives in showing_ and its picture in overlay_; tick moves
 * both along until the time or frame count is used up, and finish clears them and queues the
 * completion callback. Answers go through ServiceQueue instead of being called from inside the
 * request.
 */
#include "engine/platform/LocalAds.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/platform/ServiceQueue.h"
#include "engine/platform/ServicesConfig.h"
#include "engine/time/Time.h"

namespace engine {

// NaN, infinity and negative amounts become 0, which ends a show at its first tick.
LocalAds::LocalAds(Timing timing, double amount)
    : timing_(timing), amount_(std::isfinite(amount) ? std::max(0.0, amount) : 0.0) {}

std::unique_ptr<LocalAds> LocalAds::fromConfig(bool headless) {
    const auto& c = ServicesConfig::get();
    if (headless) return std::make_unique<LocalAds>(Timing::Frames, c.adHeadlessFrames);
    return std::make_unique<LocalAds>(Timing::RealSeconds, c.adSeconds);
}

void LocalAds::initialise(const std::string& gameId, bool testMode, AdsInitCallback callback,
                          Handle<Component> owner) {
    if (gameId.empty()) {
        Log::warning("[Ads] Cannot initialise: no game id.");
        ServiceQueue::post(
            [callback] {
                if (callback) callback(AdsInitResult::Failed, "no game id");
            },
            owner);
        return;
    }
    // The job holds the state weakly, so a service destroyed in the meantime turns it into a
    // no-op, without touching this.
    std::weak_ptr<State> state = state_;
    std::string mode = testMode ? " in test mode" : "";
    // The owner is checked inside the job instead of being handed to the queue: initialising must
    // take effect even if the component that asked is gone, and just its callback is dropped. load
    // does the same.
    ServiceQueue::post([state, owner, callback, gameId, mode] {
        auto s = state.lock();
        if (!s) return;
        if (!s->initialised) Log::info("[Ads] Initialised for " + gameId + mode + ".");
        s->initialised = true;
        if (callback && !owner.expired()) callback(AdsInitResult::Completed, {});
    });
}

void LocalAds::load(const std::string& placement, AdLoadCallback callback, Handle<Component> owner) {
    std::string refusal;
    if (placement.empty())
        refusal = "no placement";
    else if (!state_->initialised)
        refusal = "ads are not initialised";
    if (!refusal.empty()) {
        ServiceQueue::post(
            [callback, refusal] {
                if (callback) callback(AdLoadResult::Failed, refusal);
            },
            owner);
        return;
    }
    std::weak_ptr<State> state = state_;
    ServiceQueue::post([state, owner, callback, placement] {
        auto s = state.lock();
        if (!s) return;
        // A set, so loading a placement twice still pays for one show.
        s->loaded.insert(placement);
        if (callback && !owner.expired()) callback(AdLoadResult::Loaded, {});
    });
}

void LocalAds::show(const std::string& placement, AdShowCallbacks callbacks, Handle<Component> owner) {
    if (placement.empty()) return fail(callbacks, owner, AdShowError::InvalidArgument, "no placement");
    if (!state_->initialised)
        return fail(callbacks, owner, AdShowError::NotInitialised, "ads are not initialised");
    if (showing_) return fail(callbacks, owner, AdShowError::AlreadyShowing, "an ad is already showing");
    // The erase both tests for the loaded ad and uses it up; the next show needs a new load. It
    // comes last among the checks, so a show refused for another reason keeps its ad.
    if (state_->loaded.erase(placement) == 0)
        return fail(callbacks, owner, AdShowError::NotReady, "placement " + placement + " is not loaded");
    overlay_ =
        AdOverlay{true, timing_ == Timing::RealSeconds ? static_cast<float>(amount_) : 0.0f, placement};
    showing_ =
        Showing{std::move(callbacks), owner, Time::realPrecise(), static_cast<int>(std::lround(amount_))};
    if (auto started = showing_->callbacks.started) ServiceQueue::post(started, owner);
}

void LocalAds::fail(AdShowCallbacks& callbacks, Handle<Component> owner, AdShowError code,
                    std::string message) {
    Log::warning("[Ads] Cannot show an ad: " + message + ".");
    if (auto failed = callbacks.failed)
        ServiceQueue::post([failed, code, message = std::move(message)] { failed(code, message); }, owner);
}

void LocalAds::skip() {
    if (showing_) finish(AdCompletion::Skipped);
}

void LocalAds::tick() {
    if (!showing_) return;
    bool done = false;
    if (timing_ == Timing::RealSeconds) {
        // Measured from the start time instead of summed per tick, so no error builds up: with
        // amount 5, started at 100.0, at 103.5 there are 1.5 seconds left.
        double left = amount_ - (Time::realPrecise() - showing_->startReal);
        overlay_.secondsLeft = static_cast<float>(std::max(0.0, left));
        done = left <= 0;
    } else {
        // Counts down before comparing: 3 frames end on the third tick, and 0 ends on the first.
        done = --showing_->framesLeft <= 0;
    }
    if (done) finish(AdCompletion::Completed);
}

void LocalAds::finish(AdCompletion how) {
    // Moved out first, since the reset destroys the callbacks and owner still needed below. With
    // showing_ empty before the answer is queued, the completed callback can start another show.
    Showing ended = std::move(*showing_);
    showing_.reset();
    overlay_ = AdOverlay{};
    if (auto completed = ended.callbacks.completed)
        ServiceQueue::post([completed, how] { completed(how); }, ended.owner);
}

}  // namespace engine
