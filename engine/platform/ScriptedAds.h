// Ads test double: answers each call with the next scripted outcome for its kind (success when none is
// left), records every call, and can be told never to answer.
#pragma once
#include <deque>
#include <string>
#include <vector>

#include "engine/platform/Ads.h"

namespace engine {

class ScriptedAds : public AdsService {
  public:
    struct ShowOutcome {
        enum class Kind { Completed, Skipped, Failed, Never };
        Kind kind = Kind::Completed;
        // A failure may come before the ad starts (not ready) or after (the player broke).
        bool startsFirst = true;
        AdShowError code = AdShowError::Internal;
        std::string message;

        static ShowOutcome completed() { return {}; }
        static ShowOutcome skipped() { return {Kind::Skipped, true, AdShowError::Internal, {}}; }
        static ShowOutcome failed(AdShowError code, std::string message, bool afterStart = false) {
            return {Kind::Failed, afterStart, code, std::move(message)};
        }
        // Starts, then neither completes nor fails.
        static ShowOutcome never() { return {Kind::Never, true, AdShowError::Internal, {}}; }
    };
    struct Answer {
        bool ok = true;
        std::string message;
    };

    void initialise(const std::string& gameId, bool testMode, AdsInitCallback callback,
                    Handle<Component> owner = {}) override;
    bool isInitialised() const override { return *initialised_; }
    void load(const std::string& placement, AdLoadCallback callback, Handle<Component> owner = {}) override;
    void show(const std::string& placement, AdShowCallbacks callbacks, Handle<Component> owner = {}) override;

    void scriptInitialise(bool ok, std::string message = {}) { inits_.push_back({ok, std::move(message)}); }
    void scriptLoad(bool ok, std::string message = {}) { loads_.push_back({ok, std::move(message)}); }
    void scriptShow(ShowOutcome outcome) { shows_.push_back(std::move(outcome)); }
    // Calls are still recorded and consume their scripts; nothing is answered.
    void setNeverAnswers(bool on) { neverAnswers_ = on; }

    // "initialise <game id> test|live", "load <placement>", "show <placement>", in call order.
    const std::vector<std::string>& calls() const { return calls_; }

  private:
    template <class T>
    static T next(std::deque<T>& queue) {
        if (queue.empty()) return T{};
        T t = std::move(queue.front());
        queue.pop_front();
        return t;
    }

    std::shared_ptr<bool> initialised_ = std::make_shared<bool>(false);
    std::deque<Answer> inits_, loads_;
    std::deque<ShowOutcome> shows_;
    std::vector<std::string> calls_;
    bool neverAnswers_ = false;
};

}  // namespace engine
