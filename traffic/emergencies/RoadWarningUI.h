// The warning sign of one road: a board that grows in, blinks white and red, and shows whether the
// coming emergency goes straight on, turns left or turns right; dismissed, it shrinks away.
#pragma once
#include <array>
#include <string>
#include <vector>

#include "engine/math/Math.h"
#include "engine/render/PropertyBlock.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/scene/World.h"

namespace engine {
class MeshVisual;
class SceneObject;
}  // namespace engine

class RoadWarningUI : public engine::Component {
  public:
    enum class WarningDirection : int { Straight = 0, Left = 1, Right = 2 };

    engine::Handle<engine::SceneObject> visual;
    engine::Handle<engine::MeshVisual> backgroundRenderer;
    engine::PropertyBlock _bgPropertyBlock;
    engine::Color defaultBackgroundTint{1.0f, 1.0f, 1.0f, 1.0f};
    engine::Color alternateBackgroundTint{1.0f, 0.0f, 0.0f, 1.0f};
    float delayBetweenChanges = 0.3f;
    engine::Color targetCol{1.0f, 1.0f, 1.0f, 1.0f};
    engine::Vec3 targetScale{1.0f};
    bool canChangeScale = true;
    engine::Handle<engine::SceneObject> straightArrow, leftArrow, rightArrow;
    std::vector<engine::Handle<engine::SceneObject>> arrowObjects;
    engine::Handle<engine::SceneObject> scalePoint;
    engine::Handle<engine::SceneObject> iconRootOffset;
    bool _showingAlternate = false;
    float _timer = 0.0f;

    // A sign object with its board and arrows, lying flat under a top-down camera, arrows along +z.
    static RoadWarningUI& Build(engine::World& world, const std::string& name, engine::SceneObject* parent = nullptr);

    void onCreated() override;
    void onFirstFrame() override;
    void onFrame() override;

    void SetWarningIcon(int dir, bool reset);
    void Reset();
    void Dismiss();
    void SetEnabled(bool on);
    void SetTargetScale(float s);
    void SetBackgroundColour(const engine::Color& colour);
    void SetTargetBackgroundColour(const engine::Color& colour) { targetCol = colour; }
    void ToggleVisual(bool alt);
    engine::Color CurrentColour() const;
};
