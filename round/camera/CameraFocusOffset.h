// Eases the camera rig towards a focus point and its orthographic size towards a target, or along a timed
// linear zoom; runs on real time so slow motion does not slow the game-over camera.
#pragma once
#include "engine/anim/Curve.h"
#include "engine/math/Math.h"
#include "engine/render/Camera.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/scene/SceneObject.h"
#include "round/camera/LandscapeCameraOffset.h"

class CameraFocusOffset : public engine::Component {
  public:
    // Half the width and depth of the box a restricted focus stays in, in local units.
    static constexpr float kFocusLimit = 2.0f;
    // The opening close-up that the start-up intro later eases out of.
    static constexpr engine::Vec3 kOpeningTarget{0.3f, 0.0f, 0.48f};
    static constexpr float kOpeningSizeMultiplier = 0.12f;
    static constexpr float kOpeningSpeedMultiplier = 3.0f;
    static constexpr float kFocusSpeedMultiplier = 2.5f;

    engine::Handle<LandscapeCameraOffset> landscapeCameraOffset;
    float focusSpeed = 4.0f;
    float zoomedOrthographicSizeMultiplier = 0.7f;
    // Progress of a linear zoom over its time share; linear when left empty.
    engine::Curve linearZoomSpeedCurve;

    // Starts on the opening close-up; off where nothing eases the view back out of it.
    bool openingCloseUp = true;

    float _focusSpeed = 3.0f;
    engine::Vec3 targetLocalPosition{0.0f};
    engine::Handle<engine::SceneObject> rootTransform;
    float targetOrthographicSize = 0.0f;
    float defaultOrthographicSize = 0.0f;
    engine::Handle<engine::Camera> orthographicCam;
    bool _useLinearZoom = false;
    float _initialLinearOrthoSize = 0.0f;
    float _targetLinearOrthoSize = 0.0f;
    float _linearTimer = 0.0f;
    float _linearTimerTarget = 0.0f;

    void onFirstFrame() override;
    void onPhysicsStep() override;

    void TriggerLinearZoom(float targetSizeMultiplier, float duration);
    void ForceSetOrthographicScaleMultiplier(float target);
    void SetTargetPosition(const engine::Vec3& worldPos, bool restrictFocus);
    void SetTargetPositionWithOptions(const engine::Vec3& focusPoint, float zoomMultiplier, float speedMultiplier);
    void Reset();

  private:
    float LandscapeMultiplier() const;
    void StepSize(float dt);
};
