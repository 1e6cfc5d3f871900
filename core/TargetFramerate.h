// Fixes the frame pacing when the game scene starts.
#pragma once
#include "engine/scene/Component.h"

class TargetFramerate : public engine::Component {
public:
    void onCreated() override;
};
