/*
 * Each call is recorded and takes its scripted outcome before the check for never answering, so
 * scripts stay in step with calls even while answers are off. Answers go through ServiceQueue, so
 * a callback runs in a later frame and never inside the call that asked.
 */
#include "engine/platform/ScriptedAds.h"

#include "engine/platform/ServiceQueue.h"

namespace engine {

void ScriptedAds::initialise(const std::string& gameId, bool testMode, AdsInitCallback callback,
                             Handle<Component> owner) {
    calls_.push_back("initialise " + gameId + (testMode ? " test" : " live"));
    Answer a = next(inits_);
    if (neverAnswers_) return;
    std::weak_ptr<bool> flag = initialised_;
    // Posted without an owner, so a dead owner loses only its callback and the flag is still set.
    // The flag is held weakly because the queued answer may outlive this object.
    ServiceQueue::post([flag, a, callback, owner] {
        if (auto f = flag.lock(); f && a.ok) *f = true;
        if (callback && !owner.expired())
            callback(a.ok ? AdsInitResult::Completed : AdsInitResult::Failed, a.message);
    });
}

void ScriptedAds::load(const std::string& placement, AdLoadCallback callback, Handle<Component> owner) {
    calls_.push_back("load " + placement);
    Answer a = next(loads_);
    if (neverAnswers_ || !callback) return;
    ServiceQueue::post(
        [a, callback] { callback(a.ok ? AdLoadResult::Loaded : AdLoadResult::Failed, a.message); }, owner);
}

void ScriptedAds::show(const std::string& placement, AdShowCallbacks callbacks, Handle<Component> owner) {
    calls_.push_back("show " + placement);
    ShowOutcome o = next(shows_);
    if (neverAnswers_) return;
    // With startsFirst, a call made at step 4 delivers started at step 5 and its result at step 6.
    // Kind::Never matches neither branch below, so started is all it posts.
    int later = 0;
    if (o.startsFirst && callbacks.started) ServiceQueue::post(callbacks.started, owner);
    if (o.startsFirst) later = 1;
    using Kind = ShowOutcome::Kind;
    if (o.kind == Kind::Failed && callbacks.failed)
        ServiceQueue::post([failed = callbacks.failed, o] { failed(o.code, o.message); }, owner, later);
    if ((o.kind == Kind::Completed || o.kind == Kind::Skipped) && callbacks.completed) {
        AdCompletion how = o.kind == Kind::Completed ? AdCompletion::Completed : AdCompletion::Skipped;
        ServiceQueue::post([completed = callbacks.completed, how] { completed(how); }, owner, later);
    }
}

}  // namespace engine
