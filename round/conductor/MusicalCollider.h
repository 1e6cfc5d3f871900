// Marks a stripe of the musical road: the note digit a tap on it writes and the whistle's pitch.
#pragma once
#include <memory>

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

namespace engine {
class SceneObject;
}

namespace QvLib {
class SFXGroup;
}

class MusicalCollider : public engine::Component {
  public:
    int idx = 0;
    float pitchChange = 1.0f;
    std::shared_ptr<const QvLib::SFXGroup> collisionSFX;

    // The stripe's look, lifted and swollen for a moment when its note plays.
    engine::Handle<engine::SceneObject> visual;
    static constexpr float kFlashTime = 0.35f;
    static constexpr float kFlashLift = 0.3f;

    void Flash() { _flash = kFlashTime; }
    float flashLeft() const { return _flash; }
    void onFrame() override;

    int GetIdx() const { return idx; }
    float GetPitch() const { return pitchChange; }
    const std::shared_ptr<const QvLib::SFXGroup>& GetSfx() const { return collisionSFX; }

  private:
    float _flash = 0.0f;
};
