// The conductor's earlier mover, kept for scenes that still carry it: walks his position toward a target
// on the ground with a sway, turns him to face where he walks, raises the arm for a point, and puts him
// back at his post. The game's conductor carries it; nothing in the game calls it.
#pragma once
#include "engine/math/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/scene/SceneObject.h"

class Zorvik_Conductor : public engine::Component {
  public:
    static constexpr float kMoveRate = 0.8f;
    static constexpr float kMovingStep = 0.007f;
    static constexpr float kTurnRadiansPerSecond = 10.0f;
    static constexpr float kSwayDegrees = 15.0f;

    engine::Vec3 ConductorCenterPos{-1.88f, 0.0f, 0.0f};
    engine::Vec3 ConductorTargetPos{0.0f};
    engine::Handle<engine::SceneObject> positionTransform, rotationTransform, rotationOnasdaTransform;
    engine::Handle<engine::SceneObject> armSocketTransform;
    bool can_move = true;
    bool is_moving = false;
    float timer = 0.0f, timer2 = 0.0f;
    bool isPointing = false;
    float pointTimer = 0.0f;
    float pointMaxTimer = 1.5f;
    float armUpAngle = 86.0f;
    float armDownAngle = 0.0f;
    bool _MOVES_ = false;
    engine::Quat conductorInitialRot{1.0f, 0.0f, 0.0f, 0.0f};
    engine::Vec3 conductorInitialPos{0.0f};

    void onFirstFrame() override;
    void onFrame() override;
    void TriggerPointAnim();
    void SetTargetPos(const engine::Vec3& p);
    void ReturnToCenter();
};
