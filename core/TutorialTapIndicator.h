// The game's tap prompt: a "TAP" label kept over a point of the world through the main camera (the
// car or coin to tap), shown and hidden together with the tap indicator it drives.
#pragma once
#include "core/TapIndicator.h"
#include "engine/math/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/World.h"

class TutorialTapIndicator : public engine::Component {
  public:
    engine::Handle<TapIndicator> tapIndicator;

    // A hidden label under the canvas root, driving a tap indicator of its own.
    static TutorialTapIndicator& Build(engine::World& world, engine::SceneObject& canvasRoot);

    void SetWorldPosition(const engine::Vec3& position) { _worldPosition = position; }
    const engine::Vec3& WorldPosition() const { return _worldPosition; }
    void Show();
    void Hide();
    bool IsEnabled() const;

    void onLateFrame() override;

  private:
    engine::Vec3 _worldPosition{0.0f};
};
