/*
 * Builds a chain of nested nodes with one offset component on each inner node, hangs the given
 * camera under the innermost, and puts a SmoothCamera on the root that refers to the camera and
 * the focus component.
 */
#include "round/camera/CameraRig.h"

#include "engine/scene/Transform.h"
#include "round/SmoothCamera.h"
#include "round/camera/CameraFocusOffset.h"
#include "round/camera/CameraIdleOffset.h"
#include "round/camera/LandscapeCameraOffset.h"
#include "round/camera/OrthographicDeviceTilter.h"

namespace CameraRig {

SmoothCamera& Build(engine::World& world, engine::Camera& camera) {
    auto& root = world.create("CameraRig");
    auto& focus = world.create("FocusOffset", &root);
    auto& landscape = world.create("LandscapeOffset", &focus);
    auto& idle = world.create("IdleOffset", &landscape);
    auto& tilt = world.create("TiltOffset", &idle);
    camera.object().setParent(&tilt, true);

    auto& pose = landscape.add<LandscapeCameraOffset>();
    pose.orthographicSizeMultiplier = kLandscapeSizeMultiplier;
    auto& offset = focus.add<CameraFocusOffset>();
    // StepSize reads its landscape zoom from this handle; left unset, the factor would stay 1 and
    // landscape would not change the size.
    offset.landscapeCameraOffset = pose;
    idle.add<CameraIdleOffset>();
    tilt.add<OrthographicDeviceTilter>();

    auto& smooth = root.add<SmoothCamera>();
    smooth.mainCamera = camera;
    smooth._focusOffset = offset;
    return smooth;
}

}  // namespace CameraRig
