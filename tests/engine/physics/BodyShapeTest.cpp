// How a body's colliders become its shape: one collider or several, offset, turned, with a centre of
// mass of its own. Whatever the shape, every collider lands, is hit by rays and names itself in
// contacts, and bodies that only need their bounds kept where they stand still meet what comes.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/math/Math.h"
#include "tests/engine/physics/PhysicsFixture.h"

using namespace engine;
using test::ContactLog;
using test::entries;
using test::journal;

namespace {

class BodyShapes : public test::PhysicsFixture {};

struct Built {
    SceneObject* root = nullptr;
    Collider* lowest = nullptr;  // the collider that should touch the ground
    float bottom = 0.0f;         // its lowest point's height above the object's origin when resting
};

TEST_F(BodyShapes, EveryBodyLandsOnTheGroundWithTheColliderThatTouchesIt) {
    struct Case {
        const char* name;
        std::function<Built(SceneObject&)> build;  // colliders on the object (which has no body yet)
    };
    const Case cases[] = {
        {"one box",
         [](SceneObject& o) {
             auto& c = o.add<Collider>();
             c.setBox({0, 0, 0}, {1, 1, 1});
             return Built{&o, &c, -0.5f};
         }},
        {"one box off the object's origin",
         [](SceneObject& o) {
             auto& c = o.add<Collider>();
             c.setBox({0.4f, -0.3f, 0.2f}, {1, 0.6f, 2});
             return Built{&o, &c, -0.6f};
         }},
        {"one ball",
         [](SceneObject& o) {
             auto& c = o.add<Collider>();
             c.setSphere({0, 0, 0}, 0.5f);
             return Built{&o, &c, -0.5f};
         }},
        {"one capsule lying along x",
         [](SceneObject& o) {
             auto& c = o.add<Collider>();
             c.setCapsule({0, 0, 0}, 0.3f, 2.0f, 0);
             return Built{&o, &c, -0.3f};
         }},
        {"one box on a turned child",
         [this](SceneObject& o) {
             auto& child = world->create("turned", &o);
             child.transform().setLocalPosition({0, 0.5f, 0});
             child.transform().setLocalRotation(math::axisAngle(90.0f, {0, 1, 0}));
             auto& c = child.add<Collider>();
             c.setBox({0, 0, 0}, {2, 1, 1});
             return Built{&o, &c, 0.0f};
         }},
        {"one box with the centre of mass moved",
         [](SceneObject& o) {
             auto& c = o.add<Collider>();
             c.setBox({0, 0, 0}, {2, 1, 1});
             return Built{&o, &c, -0.5f};
         }},
        {"two boxes, the lower one touching",
         [this](SceneObject& o) {
             auto& top = o.add<Collider>();
             top.setBox({0, 0.5f, 0}, {1, 1, 1});
             auto& low = world->create("low", &o).add<Collider>();
             low.setBox({0, -0.25f, 0}, {3, 0.5f, 3});
             return Built{&o, &low, -0.5f};
         }},
    };
    ground();
    struct Faller {
        Built built;
        Body* body = nullptr;
        float x = 0.0f;
    };
    std::vector<Faller> fallers;
    float x = -15.0f;
    for (const Case& k : cases) {
        auto& o = world->create(k.name);
        o.transform().setPosition({x, 2, 0});
        Faller f{k.build(o), nullptr, x};
        f.body = &o.add<Body>();
        f.body->setFreeze(FreezeRotation);
        if (std::string(k.name).find("centre of mass") != std::string::npos)
            f.body->setLocalCentreOfMass({0.5f, 0, 0});
        o.add<ContactLog>(k.name);
        fallers.push_back(f);
        x += 5.0f;
    }
    steps(160);
    for (size_t i = 0; i < fallers.size(); ++i) {
        const Faller& f = fallers[i];
        SCOPED_TRACE(cases[i].name);
        SceneObject& o = *f.built.root;
        EXPECT_NEAR(o.transform().position().y + f.built.bottom, 0.0f, 0.05f)
            << "rests on the ground, not in it or above it";
        const auto& begins = o.get<ContactLog>()->begins;
        ASSERT_FALSE(begins.empty());
        EXPECT_EQ(begins.front().thisCollider.get(), f.built.lowest);
        EXPECT_EQ(begins.front().otherObject->name(), "ground");
        const auto hit = physics().raycast({f.x, 5, 0}, {0, -1, 0});
        ASSERT_TRUE(hit.has_value());
        EXPECT_EQ(hit->body.get(), f.body) << "a ray from above finds the body before the ground";
    }
}

TEST_F(BodyShapes, OneColliderIsItsOwnCentreOfMassAndPrincipalAxes) {
    // A 1 x 2 x 3 box of mass 6: inertia m/12 * (b^2 + c^2, a^2 + c^2, a^2 + b^2).
    auto& o = world->create("brick");
    o.transform().setPosition({1, 2, 3});
    o.add<Collider>().setBox({0.5f, 0, -0.25f}, {1, 2, 3});
    auto& b = o.add<Body>();
    b.setMass(6.0f);
    b.setAngularDrag(0.0f);
    steps(1);
    EXPECT_NEAR(glm::length(b.localCentreOfMass() - Vec3(0.5f, 0, -0.25f)), 0.0f, 1e-6f);
    EXPECT_NEAR(b.inertia().x, 6.5f, 1e-3f);
    EXPECT_NEAR(b.inertia().y, 5.0f, 1e-3f);
    EXPECT_NEAR(b.inertia().z, 2.5f, 1e-3f);
    b.addTorque({0, 10, 0}, ForceMode::Impulse);
    steps(1);
    EXPECT_NEAR(b.angularVelocity().y, 2.0f, 1e-3f) << "an impulse about y turns it by 1 / 5";
}

TEST_F(BodyShapes, AStillKinematicBodyAndATriggerRidingABodyStillMeetWhatComes) {
    auto& shelf = box("shelf", {0, 0, 0}, {4, 1, 4});
    body(shelf).setKinematic(true);
    shelf.add<ContactLog>("shelf");
    steps(120);  // it has not moved for a long time
    auto& o = ball("ball", {0, 3, 0});
    o.add<ContactLog>("ball");
    auto& probe = world->create("probe", &o);
    auto& pc = probe.add<Collider>();
    pc.setSphere({0, 0, 0}, 0.4f);
    pc.setTrigger(true);
    auto& gate = world->create("gate");
    gate.transform().setPosition({0, 1.8f, 0});
    auto& gc = gate.add<Collider>();
    gc.setBox({0, 0, 0}, {3, 0.2f, 3});
    gc.setTrigger(true);
    gate.add<ContactLog>("gate");
    steps(120);
    EXPECT_NEAR(o.transform().position().y, 1.0f, 0.05f) << "the ball lands on the still shelf";
    EXPECT_FALSE(entries("shelf.begin:ball").empty());
    EXPECT_FALSE(entries("gate.tbegin:probe").empty()) << "the ball's trigger went through the gate";
    EXPECT_FALSE(entries("gate.tend:probe").empty());
}

TEST_F(BodyShapes, ABodyTurningAboutOneAxisStaysLevel) {
    // A long flat slab spun about y with its other turns frozen keeps its up axis where it was.
    auto& slab = box("slab", {0, 1, 0}, {3, 0.2f, 0.6f});
    auto& b = body(slab);
    b.setUseGravity(false);
    b.setFreeze(FreezeRotationX | FreezeRotationZ);
    b.setMaxAngularSpeed(50.0f);
    b.setAngularDrag(0.0f);
    b.setAngularVelocity({0, 20, 0});
    steps(200);
    EXPECT_NEAR(b.angularVelocity().y, 20.0f, 1e-3f);
    EXPECT_NEAR(glm::dot(slab.transform().up(), Vec3(0, 1, 0)), 1.0f, 1e-5f);
}

}  // namespace
