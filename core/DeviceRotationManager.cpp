/*
 * Reads the rotation setting once on the first frame, then polls the device each frame and raises
 * the event only when the orientation differs from the last one announced.
 */
#include "core/DeviceRotationManager.h"

#include "engine/core/Log.h"
#include "engine/platform/Resources.h"

namespace Managers {

namespace {
constexpr const char* kBuildOptionsPath = "Options/BuildOptions";
}

// An assigned buildOptions wins, then the asset, then the defaults, so the result can be used
// without a null check.
std::shared_ptr<const BuildOptions> DeviceRotationManager::options() {
    if (buildOptions) return buildOptions;
    if (auto loaded = engine::Resources::loadAsset<BuildOptions>(kBuildOptionsPath)) return loaded;
    engine::Log::warning(std::string("[DeviceRotationManager] Build options '") + kBuildOptionsPath +
                         "' not found; automatic rotation is off.");
    return BuildOptions::Defaults();
}

void DeviceRotationManager::onFirstFrame() {
    _currentOrientation = engine::DeviceOrientation::Portrait;
    ENABLED = options()->AutoRotateEnabled();
    // Listeners first hear Portrait, whatever the device reports; onFrame then announces the real
    // orientation if it differs.
    if (ENABLED) OnDeviceRotateDelegate.raise(_currentOrientation);
}

void DeviceRotationManager::onFrame() {
    if (!ENABLED) return;
    const engine::DeviceOrientation now = engine::Device::orientation();
    if (now == _currentOrientation) return;
    _currentOrientation = now;
    OnDeviceRotateDelegate.raise(now);
}

}  // namespace Managers
