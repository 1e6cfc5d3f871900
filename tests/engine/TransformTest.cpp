/*
 * Guards the matrices that a transform keeps between reads. The tests build chains of three
 * objects, read or write through one level, and compare the result at another with matrices worked
 * out afresh. One covers the world-to-local matrix after edits, one the world matrix against the
 * plain product, and one writes that may or may not change the value. Matrices are compared for
 * exact equality, so a change to the order or form of the arithmetic can fail these tests even
 * when it is mathematically equivalent.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <glm/gtc/matrix_transform.hpp>
#include <string>

#include "engine/math/Math.h"
#include "tests/support/WorldFixture.h"

using namespace engine;

namespace {

class TransformCache : public test::WorldFixture {};

// The world-to-local matrix is kept between reads: every edit that moves the object, its own or one
// above it, or a change of parent, must be seen by the next read.
TEST_F(TransformCache, WorldToLocalFollowsEveryEditAboveAndBelow) {
    // One edit, applied to a chain top > mid > leaf. The fourth object stands apart and serves as
    // the new parent in the last two cases.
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
    // Each case builds its own objects, so an edit made in one cannot carry over into the next.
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
        // The reads above matter: without them the matrices would be computed for the first time
        // after the edit, and a missed invalidation would go unnoticed.
        c.edit(top, mid, leaf, other);
        const Transform& t = leaf.transform();
        // Exact equality holds only while worldToLocal() is the glm inverse of this same world
        // matrix. Another formula for the inverse could differ in the last bits.
        const glm::mat4 fresh = glm::inverse(t.localToWorld());
        EXPECT_EQ(t.worldToLocal(), fresh);
        const Vec3 local = t.toLocalPoint(probe);
        EXPECT_EQ(local, Vec3(fresh * glm::vec4(probe, 1.0f)));
        // Going there and back passes through two matrices with rounding in each, so this check
        // needs a tolerance, unlike the two above.
        const Vec3 back = t.toWorldPoint(local);
        EXPECT_NEAR(glm::length(back - probe), 0.0f, 1e-4f);
    }
}

// The world matrix as the general products give it: translation * rotation * scale, under the parent's.
glm::mat4 composed(const Transform& t) {
    // Read from the right: a point is scaled, then rotated, then moved. With scale 2 and position
    // 10, a local x of 1 becomes 12.
    const glm::mat4 local = glm::translate(glm::mat4(1.0f), t.localPosition()) * glm::mat4_cast(t.localRotation()) *
                            glm::scale(glm::mat4(1.0f), t.localScale());
    // Recurses up to the root and multiplies the parent's matrix on the left, without using the
    // matrices kept by the transforms.
    return t.parent() ? composed(*t.parent()) * local : local;
}

TEST_F(TransformCache, WorldMatrixIsTheProductOfTheChain) {
    struct Case {
        const char* what;
        Vec3 pos;
        Quat rot;
        Vec3 scale;
    };
    // The cases include shapes where a shortcut could go wrong: uneven scale, a negative axis that
    // flips handedness, and a zero axis. The flattened matrix has no inverse, so only the
    // local-to-world direction is compared here.
    const Case cases[] = {
        {"identity", Vec3(0.0f), Quat(1, 0, 0, 0), Vec3(1.0f)},
        {"turned and moved", {3, -1, 2}, math::axisAngle(40.0f, math::kUp), Vec3(1.0f)},
        {"quarter turns", {-0.5f, 0, 8}, math::euler({90, -90, 180}), Vec3(1.0f)},
        {"uneven scale", {1, 2, 3}, math::axisAngle(-75.0f, math::kRight), {2, 0.5f, 3}},
        {"mirrored", {0, -4, 1}, math::axisAngle(33.0f, math::kForward), {-1, 1, 1}},
        {"flattened", {5, 5, 5}, math::euler({10, 20, 30}), {1, 0, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SceneObject& top = world->create("top");
        SceneObject& mid = world->create("mid", &top);
        SceneObject& leaf = world->create("leaf", &mid);
        top.transform().setLocalPose({1, 2, 3}, math::axisAngle(20.0f, math::kForward));
        top.transform().setLocalScale({1.5f, 1.5f, 1.5f});
        // Both lower objects get the same values, so each case is nested in itself, under a parent
        // that is already turned and scaled.
        for (SceneObject* o : {&mid, &leaf}) {
            o->transform().setLocalPose(c.pos, c.rot);
            o->transform().setLocalScale(c.scale);
        }
        // Comparing top and mid as well as leaf shows at which level of the chain a difference
        // begins.
        for (const SceneObject* o : {&top, &mid, &leaf}) EXPECT_EQ(o->transform().localToWorld(), composed(o->transform()));
    }
}

// A write of the value held recomputes nothing, yet still counts as a pose write (the physics places
// and wakes a body under it); a write of a new value is seen below.
TEST_F(TransformCache, UnchangedWritesCountAsWritesAndChangedOnesReachBelow) {
    // With change false, write stores the value the transform already holds; with change true, a
    // different one.
    struct Case {
        const char* what;
        std::function<void(Transform& t, bool change)> write;
    };
    // These are the values the top object is given before the write, so writing p, q or s again
    // changes nothing.
    const Vec3 p(0.5f, 0.25f, -1.0f);
    const Quat q = math::axisAngle(-60.0f, math::kUp);
    const Vec3 s(1.0f, 2.0f, 1.0f);
    const Quat turned = math::axisAngle(15.0f, math::kRight);
    // The lambdas capture p, q, s and turned by reference, which works because the table is used
    // only inside this function. The local pose case changes just the rotation and repeats the
    // position, so one changed part must be enough to update the objects below.
    const Case cases[] = {
        {"local position", [&](Transform& t, bool change) { t.setLocalPosition(change ? p + Vec3(1, 0, 0) : p); }},
        {"local rotation", [&](Transform& t, bool change) { t.setLocalRotation(change ? turned : q); }},
        {"local scale", [&](Transform& t, bool change) { t.setLocalScale(change ? s * 2.0f : s); }},
        {"local pose", [&](Transform& t, bool change) { t.setLocalPose(p, change ? turned : q); }},
        {"world position",
         [&](Transform& t, bool change) { t.setPosition(change ? t.position() + Vec3(0, 3, 0) : t.position()); }},
    };
    for (const Case& c : cases)
        for (bool change : {false, true}) {
            SCOPED_TRACE(std::string(c.what) + (change ? ", new value" : ", same value"));
            SceneObject& top = world->create("top");
            SceneObject& mid = world->create("mid", &top);
            SceneObject& leaf = world->create("leaf", &mid);
            top.transform().setLocalPose(p, q);
            top.transform().setLocalScale(s);
            mid.transform().setLocalPose({1, 2, 3}, math::axisAngle(20.0f, math::kForward));
            leaf.transform().setLocalPosition({0, 1, 4});
            // Reading the leaf fills its kept matrix before the write. The version is taken after
            // that read, so work done by the read itself cannot pass for the write's effect.
            const glm::mat4 before = leaf.transform().localToWorld();
            const uint64_t version = leaf.transform().poseVersion();
            c.write(top.transform(), change);
            // The write goes to the top object, yet the leaf's version must rise, even when the
            // value is the same. Skipping the version along with the recomputation would break
            // this.
            EXPECT_GT(leaf.transform().poseVersion(), version);
            EXPECT_EQ(leaf.transform().localToWorld(), composed(leaf.transform()));
            if (change)
                EXPECT_NE(leaf.transform().localToWorld(), before);
            else
                EXPECT_EQ(leaf.transform().localToWorld(), before);
        }
}

}  // namespace
