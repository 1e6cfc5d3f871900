// A small built-in scene for checking the renderer by eye and in tests: a grey ground, a red box off
// centre, a few other shapes, a sun, and a main orthographic camera looking straight down.
#pragma once
#include "engine/math/Math.h"
#include "engine/scene/World.h"

namespace engine {

class RenderCheckScene {
public:
    static constexpr const char* kName = "RenderCheck";
    static constexpr Vec3 kBoxCenter{1.5f, 0.5f, -2.0f};
    static constexpr Vec3 kBoxSize{1.0f, 1.0f, 1.0f};
    static constexpr Color kBoxColor{0.9f, 0.1f, 0.1f, 1.0f};
    static constexpr Color kClearColor{0.1f, 0.15f, 0.25f, 1.0f};

    static void build(World& world);
    // Registers the scene under kName.
    static void registerScene();
};

}  // namespace engine
