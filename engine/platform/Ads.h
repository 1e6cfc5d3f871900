// Rewarded and interstitial ads: the service interface and Ads, the process-wide service. Every answer
// comes on the main loop in a later frame: initialise -> completed/failed; load -> loaded/failed;
// show -> started, then completed (watched or skipped), or failed with a code and a message.
#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

namespace engine {

enum class AdsInitResult { Completed, Failed };
enum class AdLoadResult { Loaded, Failed };
enum class AdCompletion { Completed, Skipped };
enum class AdShowError {
    NotInitialised,
    NotReady,
    AlreadyShowing,
    InvalidArgument,
    VideoPlayerError,
    Internal
};

using AdsInitCallback = std::function<void(AdsInitResult result, const std::string& message)>;
using AdLoadCallback = std::function<void(AdLoadResult result, const std::string& message)>;

// Any of them may be left empty.
struct AdShowCallbacks {
    std::function<void()> started;
    std::function<void(AdCompletion)> completed;
    std::function<void(AdShowError code, const std::string& message)> failed;
};

// What a full-screen placeholder should draw while an ad plays.
struct AdOverlay {
    bool visible = false;
    float secondsLeft = 0.0f;
    std::string placement;
};

class AdsService {
  public:
    virtual ~AdsService() = default;

    virtual void initialise(const std::string& gameId, bool testMode, AdsInitCallback callback,
                            Handle<Component> owner = {}) = 0;
    // True once a successful initialise has been answered.
    virtual bool isInitialised() const = 0;
    virtual void load(const std::string& placement, AdLoadCallback callback,
                      Handle<Component> owner = {}) = 0;
    // A placement must be loaded again after each show.
    virtual void show(const std::string& placement, AdShowCallbacks callbacks,
                      Handle<Component> owner = {}) = 0;

    virtual const AdOverlay& overlay() const;
    // The placeholder's skip button.
    virtual void skip() {}
    // Per-frame work, run in step 1.
    virtual void tick() {}
};

class Ads {
  public:
    // A LocalAds that finishes after a few frames, until the app installs its own; nullptr puts it back.
    static AdsService& service();
    static void install(std::unique_ptr<AdsService> service);
    // Initialise with the game id and test mode from the Platform/Services asset.
    static void initialiseFromConfig(AdsInitCallback callback, Handle<Component> owner = {});
};

}  // namespace engine
