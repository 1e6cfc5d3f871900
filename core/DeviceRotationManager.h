// Watches the device orientation when the edition allows automatic rotation and announces every change.
#pragma once
#include <memory>

#include "core/BuildOptions.h"
#include "engine/scene/StaticEvent.h"
#include "engine/platform/Device.h"
#include "engine/scene/Component.h"

namespace Managers {

class DeviceRotationManager : public engine::Component {
  public:
    // Listeners get the new orientation; every kind of change counts, face up and face down too.
    using DeviceRotateDelegate = engine::StaticEvent<engine::DeviceOrientation>;
    static inline DeviceRotateDelegate OnDeviceRotateDelegate{"OnDeviceRotateDelegate"};

    // Read when the manager starts; without one, the game's build options asset.
    std::shared_ptr<const BuildOptions> buildOptions;

    bool ENABLED = false;
    engine::DeviceOrientation _currentOrientation = engine::DeviceOrientation::Portrait;

    void onFirstFrame() override;
    void onFrame() override;

  private:
    std::shared_ptr<const BuildOptions> options();
};

}  // namespace Managers
