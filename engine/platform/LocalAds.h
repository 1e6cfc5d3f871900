// Ads stand-in: no network, every request succeeds once the game has initialised and loaded. A show puts
// up a full-screen placeholder (overlay() says what to draw) that counts down real seconds, or, headless,
// finishes after a set number of frames.
#pragma once
#include <memory>
#include <optional>
#include <set>
#include <string>

#include "engine/platform/Ads.h"

namespace engine {

class LocalAds : public AdsService {
  public:
    enum class Timing { RealSeconds, Frames };

    LocalAds(Timing timing, double amount);
    // Timed as the Platform/Services asset says: real seconds with a window, frames headless.
    static std::unique_ptr<LocalAds> fromConfig(bool headless);

    void initialise(const std::string& gameId, bool testMode, AdsInitCallback callback,
                    Handle<Component> owner = {}) override;
    bool isInitialised() const override { return state_->initialised; }
    void load(const std::string& placement, AdLoadCallback callback, Handle<Component> owner = {}) override;
    void show(const std::string& placement, AdShowCallbacks callbacks, Handle<Component> owner = {}) override;

    const AdOverlay& overlay() const override { return overlay_; }
    // Ends the placeholder at once as skipped.
    void skip() override;
    void tick() override;

  private:
    // Shared with queued answers, which may outlive this service.
    struct State {
        bool initialised = false;
        std::set<std::string> loaded;
    };
    struct Showing {
        AdShowCallbacks callbacks;
        Handle<Component> owner;
        double startReal = 0;
        int framesLeft = 0;
    };

    void fail(AdShowCallbacks& callbacks, Handle<Component> owner, AdShowError code, std::string message);
    void finish(AdCompletion how);

    Timing timing_;
    double amount_;
    std::shared_ptr<State> state_ = std::make_shared<State>();
    AdOverlay overlay_;
    std::optional<Showing> showing_;
};

}  // namespace engine
