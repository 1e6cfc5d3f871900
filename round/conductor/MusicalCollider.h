// Marks a stripe of the musical road: the note digit a tap on it writes and the whistle's pitch.
#pragma once
#include <memory>

#include "engine/scene/Component.h"

namespace QvLib {
class SFXGroup;
}

class MusicalCollider : public engine::Component {
  public:
    int idx = 0;
    float pitchChange = 1.0f;
    std::shared_ptr<const QvLib::SFXGroup> collisionSFX;

    int GetIdx() const { return idx; }
    float GetPitch() const { return pitchChange; }
    const std::shared_ptr<const QvLib::SFXGroup>& GetSfx() const { return collisionSFX; }
};
