// Plays a sound group on every contact, whatever the layers.
#pragma once
#include <memory>

#include "core/qvlib/SFXGroup.h"
#include "engine/scene/Component.h"

class SoundOnFirstLayerCollision : public engine::Component {
public:
    std::shared_ptr<const QvLib::SFXGroup> collisionSFX;
    void onContactBegin(const engine::Contact& contact) override;
};
