// The sun's shadow volume: everything the camera shows falls inside it, and so does every caster
// between the sun and that ground.
#include <gtest/gtest.h>

#include "engine/render/ShadowMap.h"

namespace {

using engine::Bounds;
using engine::Vec3;
using engine::Vec4;

Vec3 clip(const engine::Mat4& m, const Vec3& p) {
    Vec4 c = m * Vec4(p, 1.0f);
    return Vec3(c) / c.w;
}

TEST(ShadowMap, FitCoversTheFocusAcrossAndEveryCasterAlongTheLight) {
    const Bounds focus{{-10, 0, -16}, {10, 0.5f, 16}};
    const Bounds casters{{-12, 0, -20}, {12, 8, 20}};
    for (Vec3 dir : {Vec3(0.4f, -1, 0.3f), Vec3(0, -1, 0), Vec3(-1, -0.2f, 0)}) {
        const engine::Mat4 m = engine::ShadowMap::fit(glm::normalize(dir), focus, casters, 1024);
        for (int i = 0; i < 8; ++i) {
            const Vec3 corner((i & 1) ? focus.max.x : focus.min.x, (i & 2) ? focus.max.y : focus.min.y,
                              (i & 4) ? focus.max.z : focus.min.z);
            const Vec3 c = clip(m, corner);
            EXPECT_GT(c.x, -1.0f);
            EXPECT_LT(c.x, 1.0f);
            EXPECT_GT(c.y, -1.0f);
            EXPECT_LT(c.y, 1.0f);
            EXPECT_GT(c.z, -1.0f);
            EXPECT_LT(c.z, 1.0f);
        }
        // The top of the tallest caster over the focus is still inside, nearer the sun than the ground.
        const Vec3 top = clip(m, Vec3(0, 8, 0)), ground = clip(m, Vec3(0, 0, 0));
        EXPECT_GT(top.z, -1.0f) << dir.x;
        EXPECT_LT(top.z, ground.z) << dir.x;
    }
}

}  // namespace
