// The pointer that shows the player which car (or coin) to tap: a screen label kept over a point of
// the world through the main camera.
#pragma once
#include "engine/math/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/World.h"

class TapPromptLabel : public engine::Component {
  public:
    // A hidden "TAP" label under the canvas root.
    static TapPromptLabel& Build(engine::World& world, engine::SceneObject& canvasRoot);

    void SetWorldPosition(const engine::Vec3& position) { _worldPosition = position; }
    const engine::Vec3& WorldPosition() const { return _worldPosition; }
    void Show();
    void Hide();
    bool IsShown() const { return _shown; }

    void onLateFrame() override;

  private:
    engine::Vec3 _worldPosition{0.0f};
    bool _shown = false;
};
