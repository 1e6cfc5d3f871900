/*
 * Runs small scene components in a started world and checks what each leaves behind: which child
 * shows, when a wreck loses its collider and goes, whether an effect keeps emitting, and where
 * things are placed. The tests build their objects in code, set a component's fields after adding
 * it, then step whole frames. References to components are read while their object lives; a Handle
 * is what tells that an object has gone.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/components/CenterOfMass_Changer.h"
#include "core/components/CustomConstraint.h"
#include "core/components/EnableParticleOnStart.h"
#include "core/components/EnableRandomChild.h"
#include "core/components/SinkAndDestroy.h"
#include "core/components/VariableScaleInstantiation.h"
#include "engine/physics/Body.h"
#include "engine/physics/Collider.h"
#include "engine/render/MeshVisual.h"
#include "engine/render/Particles.h"
#include "tests/support/WorldFixture.h"

namespace {

using engine::SceneObject;
using engine::Vec3;

class SmallComponentsTest : public test::WorldFixture {
  protected:
    SmallComponentsTest() { world->start(); }
    // A second is 64 frames, and adding 0.5 rounds to the nearest one: 0.2 s is 12.8, so 13 frames
    // run.
    void seconds(double s) { frames(static_cast<int>(s * 64 + 0.5)); }
};

TEST_F(SmallComponentsTest, ARandomChildLeavesExactlyOneMeshShowing) {
    for (int meshes : {0, 1, 4}) {
        SCOPED_TRACE(std::to_string(meshes) + " meshes");
        // The pick is random, so each mesh count is tried on eight fresh roots.
        for (int roll = 0; roll < 8; ++roll) {
            auto& root = world->create("Variants");
            // The root stays inactive until its children and the component are in place, so the
            // choice is made from the full set.
            root.setActive(false);
            for (int i = 0; i < meshes; ++i) world->create("Variant", &root).add<engine::MeshVisual>();
            root.add<EnableRandomChild>();
            root.setActive(true);
            int showing = 0;
            for (auto* m : root.findAllInChildren<engine::MeshVisual>()) showing += m->running();
            EXPECT_EQ(showing, meshes == 0 ? 0 : 1);
            EXPECT_TRUE(root.activeInScene());
            world->destroy(root);
        }
    }
}

TEST_F(SmallComponentsTest, SinkingDropsTheColliderThenRemovesTheObject) {
    struct Case {
        bool onStart;
        bool colliderAt7, aliveAt7, aliveAt10;
    };
    for (const Case c : {Case{true, false, true, false}, Case{false, true, true, true}}) {
        SCOPED_TRACE(c.onStart ? "on start" : "waiting for a call");
        auto& o = world->create("Wreck");
        auto& child = world->create("Shape", &o);
        auto& collider = child.add<engine::Collider>();
        auto& sink = o.add<SinkAndDestroy>();
        sink.onStart = c.onStart;
        engine::Handle<SceneObject> handle(o);
        // These 442 frames reach 6.91 s, the next 13 reach 7.11 s and the last 192 reach 10.11 s,
        // so the checks fall on either side of 7 s and 10 s.
        seconds(6.9);
        EXPECT_TRUE(collider.enabled());
        seconds(0.2);
        EXPECT_EQ(collider.enabled(), c.colliderAt7);
        EXPECT_EQ(bool(handle), c.aliveAt7);
        seconds(3.0);
        EXPECT_EQ(bool(handle), c.aliveAt10);
        if (handle) world->destroy(o);
    }
}

TEST_F(SmallComponentsTest, AOneShotEffectIsRestartedAsSoonAsItStopsEmitting) {
    auto& o = world->create("Sparks");
    auto& ps = o.add<engine::Particles>();
    // With playOnCreate off, the emission seen after one frame is the component's doing.
    ps.settings().playOnCreate = false;
    ps.settings().duration = 0.5f;
    o.add<EnableParticleOnStart>().ps = engine::Handle<engine::Particles>(ps);
    frames(1);
    EXPECT_TRUE(ps.isEmitting());
    // These 192 frames are 3 s, six times the duration, so several restarts are needed and no
    // frame may end idle.
    for (int i = 0; i < 3 * 64; ++i) {
        frames(1);
        ASSERT_TRUE(ps.isEmitting()) << "frame " << i;
    }
}

TEST_F(SmallComponentsTest, PlacementComponentsSetWhatTheySay) {
    auto& target = world->create("Target");
    target.transform().setPose(Vec3(3, 1, -2), engine::math::euler(Vec3(0, 90, 0)));
    auto& follower = world->create("Follower");
    follower.add<CustomConstraint>().Target = engine::Handle<SceneObject>(target);
    auto& body = world->create("Body");
    body.add<engine::Collider>();
    auto& rb = body.add<engine::Body>();
    body.add<CenterOfMass_Changer>()._local_CoM = Vec3(0, -0.5f, 0.2f);
    for (int i = 0; i < 16; ++i) {
        auto& prop = world->create("Prop");
        prop.add<VariableScaleInstantiation>();
        // Read before any frame runs: the scale must already be set when add returns.
        const float s = prop.transform().localScale().x;
        EXPECT_TRUE(s >= 0.8f && s <= 1.0f) << s;
        EXPECT_EQ(prop.transform().localScale(), Vec3(s));
    }
    frames(1);
    EXPECT_EQ(follower.transform().position(), Vec3(3, 1, -2));
    EXPECT_LT(engine::math::angleDeg(follower.transform().rotation(), target.transform().rotation()), 0.01f);
    EXPECT_EQ(rb.localCentreOfMass(), Vec3(0, -0.5f, 0.2f));
}

}  // namespace
