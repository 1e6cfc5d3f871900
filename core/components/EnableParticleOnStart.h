// Keeps a particle effect going: plays it on the first frame and again whenever it stops emitting.
#pragma once
#include "engine/render/Particles.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

class EnableParticleOnStart : public engine::Component {
  public:
    engine::Handle<engine::Particles> ps;

    void onFirstFrame() override;
    void onFrame() override;
};
