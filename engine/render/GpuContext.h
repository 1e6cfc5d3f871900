// Whether an OpenGL context is current, and which one: GPU objects made under one context are
// never touched after it is gone (headless there is none, and nothing is drawn).
#pragma once
#include <cstdint>

namespace engine {

class GpuContext {
public:
    static bool available();
    // Changes every time a context is made; objects remember the generation they were made in.
    static uint32_t generation();
    // Whether GPU objects made in generation g may still be used (and must be freed).
    static bool owns(uint32_t g) { return g != 0 && available() && g == generation(); }
    // Called by whoever makes the context current, and before it is destroyed.
    static void begin();
    static void end();
};

}  // namespace engine
