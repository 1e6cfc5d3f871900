#include <gtest/gtest.h>

#include <functional>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/math/Math.h"
#include "tests/support/WorldFixture.h"

using namespace engine;

namespace {

class TransformCache : public test::WorldFixture {};

// The world-to-local matrix is kept between reads: every edit that moves the object, its own or one
// above it, or a change of parent, must be seen by the next read.
TEST_F(TransformCache, WorldToLocalFollowsEveryEditAboveAndBelow) {
    struct Case {
        const char* what;
        std::function<void(SceneObject& top, SceneObject& mid, SceneObject& leaf, SceneObject& other)> edit;
    };
    const Case cases[] = {
        {"own position",
         [](auto&, auto&, SceneObject& leaf, auto&) {
             leaf.transform().setLocalPosition({3, -1, 2});
         }},
        {"own rotation", [](auto&, auto&, SceneObject& leaf,
                            auto&) { leaf.transform().setLocalRotation(math::axisAngle(40.0f, math::kUp)); }},
        {"own scale",
         [](auto&, auto&, SceneObject& leaf, auto&) {
             leaf.transform().setLocalScale({2, 1, 0.5f});
         }},
        {"world pose",
         [](auto&, auto&, SceneObject& leaf, auto&) {
             leaf.transform().setPose({-4, 1, 9}, math::axisAngle(-75.0f, math::kRight));
         }},
        {"parent moved",
         [](auto&, SceneObject& mid, auto&, auto&) {
             mid.transform().setLocalPosition({0, 5, -7});
         }},
        {"grandparent turned",
         [](SceneObject& top, auto&, auto&, auto&) {
             top.transform().setLocalRotation(math::axisAngle(130.0f, math::kUp));
         }},
        {"grandparent scaled",
         [](SceneObject& top, auto&, auto&, auto&) {
             top.transform().setLocalScale({3, 3, 3});
         }},
        {"new parent, world kept",
         [](auto&, auto&, SceneObject& leaf, SceneObject& other) { leaf.setParent(&other, true); }},
        {"new parent, local kept",
         [](auto&, auto&, SceneObject& leaf, SceneObject& other) { leaf.setParent(&other, false); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SceneObject& top = world->create("top");
        SceneObject& mid = world->create("mid", &top);
        SceneObject& leaf = world->create("leaf", &mid);
        SceneObject& other = world->create("other");
        top.transform().setLocalPose({1, 2, 3}, math::axisAngle(20.0f, math::kForward));
        mid.transform().setLocalPose({-2, 0, 4}, math::axisAngle(-60.0f, math::kUp));
        leaf.transform().setLocalPosition({0.5f, 0.25f, -1});
        other.transform().setLocalPose({7, -3, 1}, math::axisAngle(90.0f, math::kRight));
        other.transform().setLocalScale({0.5f, 0.5f, 0.5f});
        const Vec3 probe(2.0f, -1.5f, 6.0f);
        // Fill the kept matrices before the edit.
        (void)leaf.transform().toLocalPoint(probe);
        (void)mid.transform().toLocalPoint(probe);
        c.edit(top, mid, leaf, other);
        const Transform& t = leaf.transform();
        const glm::mat4 fresh = glm::inverse(t.localToWorld());
        EXPECT_EQ(t.worldToLocal(), fresh);
        const Vec3 local = t.toLocalPoint(probe);
        EXPECT_EQ(local, Vec3(fresh * glm::vec4(probe, 1.0f)));
        const Vec3 back = t.toWorldPoint(local);
        EXPECT_NEAR(glm::length(back - probe), 0.0f, 1e-4f);
    }
}

}  // namespace
