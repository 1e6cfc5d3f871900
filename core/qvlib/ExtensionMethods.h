// The library's small helpers on colours and vectors. Grouped log lines are kept quiet in this game.
#pragma once
#include <cstdint>
#include <string_view>

#include "engine/math/Math.h"

namespace QvLib {

class ExtensionMethods {
  public:
    enum class LogGroup : std::uint32_t {
        None = 1,
        Networking = 2,
        Moves = 4,
        Player = 8,
        AI = 16,
        Animations = 32,
        SFX = 64,
        Input = 128,
    };

    static engine::Color SetAlpha(engine::Color c, float alpha) {
        c.a = alpha;
        return c;
    }
    static engine::Color NewAlpha(engine::Color c, float alpha) { return SetAlpha(c, alpha); }
    // (x, z, 0): a ground position laid flat into the first two axes.
    static engine::Vec3 xz(const engine::Vec3& v) { return engine::Vec3(v.x, v.z, 0.0f); }
    static void GroupLogWarning(LogGroup, std::string_view) {}
    static void GroupLogError(LogGroup, std::string_view) {}
};

}  // namespace QvLib
