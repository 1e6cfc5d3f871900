/*
 * Switches this node between a stored landscape pose and a neutral portrait pose, and keeps the
 * flag that GetOrthoMultiplier reads for the zoom. Turns arrive through the rotation delegate
 * while the component is enabled, and onFrame also watches the reported orientation. Both paths
 * end in OnDeviceRotate, where a repeated turn just writes the same pose again.
 */
#include "round/camera/LandscapeCameraOffset.h"

#include "core/DeviceRotationManager.h"
#include "engine/scene/Transform.h"

using Managers::DeviceRotationManager;

void LandscapeCameraOffset::onCreated() {
    // The position the node was placed with is the landscape one, so it is saved before
    // ApplyPortrait overwrites it with zero.
    _landscapeLocalPosition = transform().localPosition();
    _landscapeLocalRotation = engine::math::euler(landscapeLocalRotation);
    _isEnabled = false;
    ApplyPortrait();
}

void LandscapeCameraOffset::onEnabled() {
    DeviceRotationManager::OnDeviceRotateDelegate.add(this, &LandscapeCameraOffset::OnDeviceRotate);
}

void LandscapeCameraOffset::onDisabled() {
    DeviceRotationManager::OnDeviceRotateDelegate.remove(this, &LandscapeCameraOffset::OnDeviceRotate);
}

void LandscapeCameraOffset::onFrame() {
    const engine::DeviceOrientation shape = engine::Device::orientation();
    if (shape == _windowShape) return;
    // The field starts as Portrait, so a start in landscape is noticed on the first frame.
    _windowShape = shape;
    OnDeviceRotate(shape);
}

void LandscapeCameraOffset::OnDeviceRotate(engine::DeviceOrientation orientation) {
    using O = engine::DeviceOrientation;
    if (orientation == O::LandscapeLeft || orientation == O::LandscapeRight) {
        _isEnabled = true;
        transform().setLocalPosition(_landscapeLocalPosition);
        transform().setLocalRotation(_landscapeLocalRotation);
        return;
    }
    _isEnabled = false;
    ApplyPortrait();
}

void LandscapeCameraOffset::ApplyPortrait() {
    transform().setLocalPosition(engine::Vec3(0.0f));
    transform().setLocalRotation(engine::Quat(1.0f, 0.0f, 0.0f, 0.0f));
}
