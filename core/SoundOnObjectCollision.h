// Plays a sound group when the object touches something on another layer.
#pragma once
#include <memory>

#include "core/qvlib/SFXGroup.h"
#include "engine/scene/Component.h"

class SoundOnObjectCollision : public engine::Component {
public:
    std::shared_ptr<const QvLib::SFXGroup> collisionSFX;
    void onContactBegin(const engine::Contact& contact) override;
};
