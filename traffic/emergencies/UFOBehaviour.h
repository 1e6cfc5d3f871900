// The saucer's beam, a trigger under it: an ordinary car or a pick-up that touches it is lifted into
// the saucer, shrinking as it rises, and leaves play once it is small enough.
#pragma once
#include <memory>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

namespace engine {
class Collider;
class SceneObject;
}  // namespace engine
namespace QvLib {
class SFXGroup;
}

class UFOBehaviour : public engine::Component {
  public:
    engine::Handle<engine::SceneObject> abductionPoint;
    std::shared_ptr<const QvLib::SFXGroup> abductionSFX;
    float destroyThreshold = 0.1f;
    float abductionSpeed = 5.0f;
    // One holder per abducted object.
    std::vector<engine::Handle<engine::SceneObject>> _currentActions;
    // Declared for the editor, read by nothing.
    uint32_t abductableLayers = 0;
    bool isAbducting = true;

    static constexpr float kHolderLifetime = 0.01f;

    void onCreated() override;
    void onTriggerBegin(const engine::Collider& other) override;
    void onFrame() override;
    void onDestroyed() override;

    void Abduct(engine::SceneObject& target);
    bool IsAbducting(const engine::SceneObject& target) const;

  private:
    void Release(size_t index);
};
