/*
 * Hooks Input::sample into a world's SampleInput phase and unhooks it on destruction.
 */
#include "engine/input/InputSystem.h"

#include "engine/input/Input.h"

namespace engine {

InputSystem::InputSystem(World& world)
    : world_(world), hook_(world.addHook(FramePhase::SampleInput, [] { Input::sample(); })) {}

InputSystem::~InputSystem() { world_.removeHook(hook_); }

}  // namespace engine
