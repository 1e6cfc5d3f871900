// Plugs input sampling into a world's frame loop (step 1). Made by the app, and on the first
// injection into a world, so headless scenes and tests see injected input without further set-up.
#pragma once
#include "engine/scene/World.h"

namespace engine {

class InputSystem : public WorldSystem {
public:
    explicit InputSystem(World& world);
    ~InputSystem() override;
    InputSystem(const InputSystem&) = delete;

private:
    World& world_;
    int hook_;
};

}  // namespace engine
