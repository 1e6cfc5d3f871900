/*
 * Checks what colliders do in the physics world: the shapes rays meet, the mass properties they
 * give a body, their world bounds and their layers. The usual path is to create objects, let the
 * fixture run steps so that changes reach the simulation, then query by raycast or read the Body
 * back. The Rays fixture builds a fixed row of boxes along +z for table-driven queries. Layer
 * names and the collision matrix are static state, so the test that edits them without a fixture
 * resets them before and after.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/math/FloatText.h"
#include "engine/physics/Layers.h"
#include "engine/physics/Physics.h"
#include "tests/engine/physics/PhysicsFixture.h"

using namespace engine;

namespace {

// Started at once, so every collider is in the world the moment it is added.
class Colliders : public test::PhysicsFixture {
  protected:
    // Base constructors run first, so the boxes that Rays creates in its own constructor also join
    // a started world.
    Colliders() { world->start(); }
};

// Without a Body the collider is static. The position is written before the collider is added, so
// it enters the world at its final pose. It keeps its default shape, which the tests count on
// being a unit box: at z = 10 its near face is at 9.5.
SceneObject& staticShape(World& w, const std::string& name, const Vec3& pos) {
    auto& o = w.create(name);
    o.transform().setPosition(pos);
    o.add<Collider>();
    return o;
}

// A body at the origin with a unit box, and a child 2 m along x with another.
struct Pair {
    // Both pointers are borrowed; the objects live in the world handed to twoBoxRig.
    SceneObject* parent;
    SceneObject* child;
};

// Gravity is off so that the parent stays at the origin, and its centre of mass then moves only
// because of what the child's collider does.
Pair twoBoxRig(test::PhysicsFixture& f, World& w) {
    (void)f;
    auto& parent = w.create("parent");
    parent.add<Collider>();
    parent.add<Body>().setUseGravity(false);
    auto& child = w.create("child", &parent);
    child.transform().setLocalPosition({2, 0, 0});
    child.add<Collider>();
    return {&parent, &child};
}

TEST_F(Colliders, CompoundFollowsChildCollidersAndLeavesOutChildrenWithTheirOwnBody) {
    auto rig = twoBoxRig(*this, *world);
    Body& b = body(*rig.parent);
    // The step builds the compound from both boxes. Their volumes are equal, so the centre lies
    // midway between x = 0 and x = 2.
    steps(1);
    EXPECT_NEAR(b.worldCentreOfMass().x, 1.0f, 1e-5f);

    // A disabled collider leaves the compound, and the parent's own box alone puts the centre back
    // at 0.
    collider(*rig.child).setEnabled(false);
    steps(1);
    EXPECT_NEAR(b.worldCentreOfMass().x, 0.0f, 1e-5f);

    collider(*rig.child).setEnabled(true);
    steps(1);
    EXPECT_NEAR(b.worldCentreOfMass().x, 1.0f, 1e-5f);

    collider(*rig.child).setSize({3, 3, 3});  // 27 times the volume
    steps(1);
    // The centre is weighted by volume: (1 * 0 + 27 * 2) / 28, about 1.93.
    EXPECT_NEAR(b.worldCentreOfMass().x, 2.0f * 27.0f / 28.0f, 1e-4f);

    // Its own Body takes the child out of the parent's compound. The parent's centre returns to 0,
    // and gravity, which was switched off for the parent only, now pulls the child down.
    rig.child->add<Body>();
    steps(8);
    EXPECT_NEAR(b.worldCentreOfMass().x, 0.0f, 1e-5f);
    EXPECT_LT(rig.child->transform().position().y, -0.05f) << "the child falls on its own";
    EXPECT_FLOAT_EQ(rig.parent->transform().position().y, 0.0f);
    // Shot straight down at the child's x, the ray has to name the child's new body and no longer
    // the parent's.
    auto hit = physics().raycast({2, 10, 0}, {0, -1, 0});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->body.get(), rig.child->get<Body>());
}

TEST_F(Colliders, InertiaFollowsSizeAndMassAndTheCentreCanBeOverridden) {
    auto& o = box("cube", {0, 0, 0});
    Body& b = body(o);
    b.setUseGravity(false);
    steps(1);
    // A solid box has inertia m * (h * h + d * d) / 12 about x; for mass 1 and unit sides that is
    // 2 / 12.
    EXPECT_NEAR(b.inertia().x, 1.0f / 6.0f, 1e-5f);
    collider(o).setSize({2, 2, 2});
    b.setMass(3.0f);
    steps(1);
    // With mass 3 and sides of 2 the same formula gives 3 * (4 + 4) / 12 = 2, so both the new size
    // and the new mass must have been taken in.
    EXPECT_NEAR(b.inertia().x, 3.0f * 8.0f / 12.0f, 1e-4f);
    // The override moves the centre of mass within the body. The object's transform must not shift
    // to make up for it.
    b.setLocalCentreOfMass({0, -0.5f, 0});
    steps(1);
    EXPECT_EQ(b.localCentreOfMass(), Vec3(0, -0.5f, 0));
    EXPECT_NEAR(b.worldCentreOfMass().y, -0.5f, 1e-6f);
    EXPECT_NEAR(o.transform().position().y, 0.0f, 1e-6f) << "the object stays where it was";
    // Resetting goes back to the centre worked out from the shapes, which is 0 for a centred box.
    b.resetCentreOfMass();
    steps(1);
    EXPECT_NEAR(b.localCentreOfMass().y, 0.0f, 1e-6f);
}

TEST_F(Colliders, SizesFollowWorldScale) {
    auto& o = staticShape(*world, "crate", {0, 0, 10});
    auto hit = physics().raycast({0, 0, 0}, {0, 0, 1});
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit->distance, 9.5f, 1e-5f);
    // Scaling z by 4 makes the half depth 2 instead of 0.5, so the near face moves from 9.5 to 8.
    o.transform().setLocalScale({1, 1, 4});
    steps(1);
    hit = physics().raycast({0, 0, 0}, {0, 0, 1});
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit->distance, 8.0f, 1e-5f);
}

// Each row shapes a collider centred on an object at z = 10 and gives the distance from the origin
// to the first surface on +z, with the normal there.
TEST_F(Colliders, RaysMeetEachShapeWhereItsSurfaceIs) {
    struct Case {
        const char* name;
        // A plain function pointer is enough because the setups capture nothing.
        void (*setup)(SceneObject&);
        float distance;
        // A non-zero x marks the row where the ray meets an edge, and the check of the normal is
        // loosened for it.
        Vec3 normal;
    };
    const Case cases[] = {
        {"box",
         [](SceneObject& o) {
             o.get<Collider>()->setBox({0, 0, 0}, {2, 2, 2});
         },
         9.0f,
         {0, 0, -1}},
        {"offset box",
         [](SceneObject& o) {
             // The local offset puts the centre at 11, and the half depth of 1 brings the face
             // back to 10.
             o.get<Collider>()->setBox({0, 0, 1}, {2, 2, 2});
         },
         10.0f,
         {0, 0, -1}},
        {"sphere",
         [](SceneObject& o) {
             o.get<Collider>()->setSphere({0, 0, 0}, 1.0f);
         },
         9.0f,
         {0, 0, -1}},
        {"capsule across",
         [](SceneObject& o) {
             // Axis 1 lays the capsule across the ray, which meets its round side: 10 - 0.5 = 9.5.
             o.get<Collider>()->setCapsule({0, 0, 0}, 0.5f, 3.0f, 1);
         },
         9.5f,
         {0, 0, -1}},
        {"capsule along",
         [](SceneObject& o) {
             // Axis 2 points the capsule along the ray. The height of 3 includes the caps, so the
             // tip is at 10 - 1.5 = 8.5.
             o.get<Collider>()->setCapsule({0, 0, 0}, 0.5f, 3.0f, 2);
         },
         8.5f,
         {0, 0, -1}},
        {"hull cube",
         [](SceneObject& o) {
             std::vector<Vec3> pts;
             // Bits 0, 1 and 2 of i choose the signs of x, y and z, so the eight values give the
             // eight corners; i = 5 gives (1, -1, 1).
             for (int i = 0; i < 8; ++i) pts.emplace_back(i & 1 ? 1 : -1, i & 2 ? 1 : -1, i & 4 ? 1 : -1);
             o.get<Collider>()->setMesh(pts);
         },
         9.0f,
         {0, 0, -1}},
        {"scaled box",
         [](SceneObject& o) {
             o.transform().setLocalScale({2, 2, 2});
         },
         9.0f,
         {0, 0, -1}},
        {"turned box",
         [](SceneObject& o) {
             o.get<Collider>()->setBox({0, 0, 0}, {2, 2, 2});
             // Turned by 45 degrees, the box shows the ray a vertical edge at half its diagonal:
             // 10 - 1.414, about 8.586.
             o.transform().setRotation(math::axisAngle(45.0f, {0, 1, 0}));
         },
         10.0f - std::sqrt(2.0f),
         {-std::sqrt(0.5f), 0, -std::sqrt(0.5f)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto& o = staticShape(*world, c.name, {0, 0, 10});
        // The setup changes shape or pose after the collider has joined the world, and no step
        // follows, so the ray itself has to see the change.
        c.setup(o);
        // The direction has length 2, yet distances are expected in world units. Starting at the
        // origin also makes the hit point's z equal to the distance.
        auto hit = physics().raycast({0, 0, 0}, {0, 0, 2});
        ASSERT_TRUE(hit);
        EXPECT_EQ(hit->object.get(), &o);
        EXPECT_NEAR(hit->distance, c.distance, 1e-4f);
        EXPECT_NEAR(hit->point.z, c.distance, 1e-4f);
        if (c.normal.x != 0.0f) {
            // Either face at the corner; both point back toward the ray.
            EXPECT_LT(hit->normal.z, 0.0f);
        } else {
            EXPECT_NEAR(glm::distance(hit->normal, c.normal), 0.0f, 1e-4f);
        }
        // The rows share one spot, so a shape left behind could be hit in place of the next one.
        world->destroy(o);
        frames(1);
    }
}

// Along +z from the origin: a trigger at 3, box A at 5 (Default), box B at 10 (Vehicle).
class Rays : public Colliders {
  protected:
    // The unit boxes put the near faces at 2.5, 4.5 and 9.5, the numbers behind the expected
    // strings.
    Rays() {
        auto& t = staticShape(*world, "trigger", {0, 0, 3});
        t.get<Collider>()->setTrigger(true);
        staticShape(*world, "a", {0, 0, 5});
        staticShape(*world, "b", {0, 0, 10}).setLayer(Layers::id("Vehicle"));
    }
    std::string first(const Vec3& origin, const Vec3& dir, float dist = PhysicsWorld::kNoLimit,
                      uint32_t mask = Layers::kAll, QueryTriggers q = QueryTriggers::Ignore) {
        auto hit = Physics::raycast(origin, dir, dist, mask, q);
        return hit ? hit->object->name() + "@" + text::floatText(hit->distance) : "none";
    }
};

TEST_F(Rays, MaskDistanceTriggersAndOriginInside) {
    struct Case {
        const char* name;
        Vec3 origin, dir;
        float dist;
        uint32_t mask;
        QueryTriggers triggers;
        std::string expected;
    };
    const uint32_t vehicles = Layers::mask({"Vehicle"});
    // The distance limit is inclusive: 4.5 reaches box a and 4.4 does not. A solid that holds the
    // origin is passed over, so from z = 5 the ray finds b at 9.5 - 5 = 4.5, while an origin right
    // on a's face gives distance 0. A zero direction or zero distance finds nothing.
    const Case cases[] = {
        {"nearest solid",
         {0, 0, 0},
         {0, 0, 1},
         PhysicsWorld::kNoLimit,
         Layers::kAll,
         QueryTriggers::Ignore,
         "a@4.5"},
        {"mask", {0, 0, 0}, {0, 0, 1}, PhysicsWorld::kNoLimit, vehicles, QueryTriggers::Ignore, "b@9.5"},
        {"exactly at the limit", {0, 0, 0}, {0, 0, 1}, 4.5f, Layers::kAll, QueryTriggers::Ignore, "a@4.5"},
        {"short of it", {0, 0, 0}, {0, 0, 1}, 4.4f, Layers::kAll, QueryTriggers::Ignore, "none"},
        {"triggers",
         {0, 0, 0},
         {0, 0, 1},
         PhysicsWorld::kNoLimit,
         Layers::kAll,
         QueryTriggers::Collide,
         "trigger@2.5"},
        {"origin inside a",
         {0, 0, 5},
         {0, 0, 1},
         PhysicsWorld::kNoLimit,
         Layers::kAll,
         QueryTriggers::Ignore,
         "b@4.5"},
        {"origin on a's face",
         {0, 0, 4.5f},
         {0, 0, 1},
         PhysicsWorld::kNoLimit,
         Layers::kAll,
         QueryTriggers::Ignore,
         "a@0"},
        {"unnormalised dir",
         {0, 0, 0},
         {0, 0, 7},
         PhysicsWorld::kNoLimit,
         Layers::kAll,
         QueryTriggers::Ignore,
         "a@4.5"},
        {"zero dir",
         {0, 0, 0},
         {0, 0, 0},
         PhysicsWorld::kNoLimit,
         Layers::kAll,
         QueryTriggers::Ignore,
         "none"},
        {"zero distance", {0, 0, 0}, {0, 0, 1}, 0.0f, Layers::kAll, QueryTriggers::Ignore, "none"},
        {"infinite distance", {0, 0, 0}, {0, 0, 1}, INFINITY, Layers::kAll, QueryTriggers::Ignore, "a@4.5"},
        {"away", {0, 0, 0}, {0, 0, -1}, PhysicsWorld::kNoLimit, Layers::kAll, QueryTriggers::Ignore, "none"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(first(c.origin, c.dir, c.dist, c.mask, c.triggers), c.expected);
    }
}

TEST_F(Rays, AllHitsComeOncePerColliderByDistance) {
    // Starting at z = -1 adds 1 to each distance, so b is met at 10.5.
    auto hits = Physics::raycastAll({0, 0, -1}, {0, 0, 1}, PhysicsWorld::kNoLimit, Layers::kAll,
                                    QueryTriggers::Collide);
    ASSERT_EQ(hits.size(), 3u);
    EXPECT_EQ(hits[0].object->name(), "trigger");
    EXPECT_EQ(hits[1].object->name(), "a");
    EXPECT_EQ(hits[2].object->name(), "b");
    EXPECT_NEAR(hits[2].distance, 10.5f, 1e-5f);
    // Box a is static, so its hit carries no body.
    EXPECT_FALSE(hits[1].body);
}

TEST_F(Rays, HitsOnCompoundChildrenNameTheBody) {
    // At y = 5 the car is clear of the fixture's row, which lies at y = 0.
    auto& car = box("car", {0, 5, 20});
    auto& bumper = world->create("bumper", &car);
    bumper.transform().setLocalPosition({0, 0, -1});
    bumper.add<Collider>().setBox({0, 0, 0}, {1, 1, 0.5f});
    body(car).setUseGravity(false);
    steps(1);
    // The bumper's centre is at z = 19 with a half depth of 0.25, so its face at 18.75 comes
    // before the car's own at 19.5. The hit names the child as object and the car as body.
    auto hit = Physics::raycast({0, 5, 0}, {0, 0, 1});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->object.get(), &bumper);
    EXPECT_EQ(hit->body.get(), &body(car));
    EXPECT_EQ(hit->bodyObject.get(), &car);
    EXPECT_NEAR(hit->distance, 18.75f, 1e-4f);
}

// A mover looking ahead past itself: along +z from the origin, the mover's body (a box at 2 and a
// child box at 3 in its compound, a trigger riding it at 4), another body at 6, a vehicle wall at 9.
TEST_F(Colliders, FirstHitPastABodyIsTheNearestOfTheOthersInTheOrderOfAllHits) {
    auto& mover = box("mover", {0, 0, 2});
    auto& nose = world->create("nose", &mover);
    nose.transform().setLocalPosition({0, 0, 1});
    nose.add<Collider>();
    auto& sensor = world->create("sensor", &mover);
    sensor.transform().setLocalPosition({0, 0, 2});
    sensor.add<Collider>().setTrigger(true);
    auto& other = box("other", {0, 0, 6});
    staticShape(*world, "wall", {0, 0, 9}).setLayer(Layers::id("Vehicle"));
    for (SceneObject* o : {&mover, &other}) body(*o).setUseGravity(false);
    steps(1);

    struct Case {
        const char* name;
        Vec3 origin;
        float dist;
        uint32_t mask;
        // Null means that nothing is ignored.
        const Body* ignore;
        QueryTriggers triggers;
        std::string expected;
    };
    const uint32_t vehicles = Layers::mask({"Vehicle"});
    const Body* self = &body(mover);
    // Faces lie half a metre before the centres: mover 1.5, other 5.5, wall 8.5. The nose and the
    // sensor count as the mover's body, so ignoring it skips them too. The ray that starts at 3.25
    // begins inside the nose and meets the other box after 2.25.
    const Case cases[] = {
        {"nothing ignored", {0, 0, 0}, 6, Layers::kAll, nullptr, QueryTriggers::Ignore, "mover@1.5"},
        {"past the mover", {0, 0, 0}, 6, Layers::kAll, self, QueryTriggers::Ignore, "other@5.5"},
        {"its trigger too", {0, 0, 0}, 6, Layers::kAll, self, QueryTriggers::Collide, "other@5.5"},
        {"another body ignored", {0, 0, 0}, 6, Layers::kAll, &body(other), QueryTriggers::Collide, "mover@1.5"},
        // Rays longer than a few metres find their candidates another way: the same answers.
        {"long, from its nose", {0, 0, 3.25f}, 20, Layers::kAll, self, QueryTriggers::Ignore, "other@2.25"},
        {"long, masked to vehicles", {0, 0, 0}, 20, vehicles, self, QueryTriggers::Ignore, "wall@8.5"},
        {"short of the others", {0, 0, 0}, 5, Layers::kAll, self, QueryTriggers::Ignore, "none"},
        {"zero distance", {0, 0, 0}, 0, Layers::kAll, self, QueryTriggers::Ignore, "none"},
    };
    auto named = [](const RaycastHit* h) { return h ? h->object->name() + "@" + text::floatText(h->distance) : "none"; };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto first = Physics::raycastFirst(c.origin, {0, 0, 1}, c.dist, c.mask, c.ignore, c.triggers);
        EXPECT_EQ(named(first ? &*first : nullptr), c.expected);
        // The same as the first of all hits that is not on the ignored body.
        const RaycastHit* expected = nullptr;
        const auto all = Physics::raycastAll(c.origin, {0, 0, 1}, c.dist, c.mask, c.triggers);
        // The hits come sorted by distance, so the first one that passes is the nearest. A static
        // hit has a null body and therefore passes for any ignored body.
        for (const RaycastHit& h : all)
            if (!c.ignore || h.body.get() != c.ignore) {
                expected = &h;
                break;
            }
        // This has to stop the test on a mismatch, because expected is dereferenced below whenever
        // first holds a hit.
        ASSERT_EQ(first.has_value(), expected != nullptr);
        if (!first) continue;
        // The comparisons are exact, since both queries must report the very same hit, not just a
        // close one.
        EXPECT_EQ(first->collider, expected->collider);
        EXPECT_EQ(first->point, expected->point);
        EXPECT_EQ(first->normal, expected->normal);
        EXPECT_EQ(first->bodyObject, expected->bodyObject);
    }
    EXPECT_EQ(log.count(LogLevel::Error), 0);
}

TEST_F(Colliders, WorldBoundsFollowPoseAndScaleAndContainTheirFaces) {
    auto& o = world->create("plank");
    o.transform().setPosition({0, 0, 5});
    o.transform().setRotation(math::axisAngle(90.0f, {0, 1, 0}));
    o.transform().setLocalScale({2, 2, 2});
    auto& c = o.add<Collider>();
    c.setBox({0, 0, 0}, {2, 1, 1});
    // Scaled by 2 the box is 4 x 2 x 2, and the quarter turn lays its long side along z: x runs
    // from -1 to 1 and z from 3 to 7. The bounds are read with no step in between.
    Bounds b = c.worldBounds();
    EXPECT_NEAR(b.min.x, -1.0f, 1e-5f);
    EXPECT_NEAR(b.max.z, 7.0f, 1e-5f);
    EXPECT_NEAR(b.min.z, 3.0f, 1e-5f);
    EXPECT_TRUE(b.contains(b.max));
    EXPECT_TRUE(b.contains(b.min));
    EXPECT_FALSE(b.contains(b.max + Vec3(0, 0, 1e-3f)));
    // The scale applies to offset and radius alike: the centre goes to y = 2 and the diameter
    // becomes 2.
    c.setSphere({0, 1, 0}, 0.5f);
    b = c.worldBounds();
    EXPECT_NEAR(b.center().y, 2.0f, 1e-5f);
    EXPECT_NEAR(b.size().x, 2.0f, 1e-5f);
}

TEST_F(Colliders, AnEmptyMeshIsLegalAndMakesNoShape) {
    ground();
    auto& o = box("ghost", {0, 2, 0});
    // The body stays but has no shape. With one it would come to rest on the ground instead of
    // passing y = -1.
    collider(o).setMesh({});
    steps(64);
    EXPECT_LT(o.transform().position().y, -1.0f) << "falls through: nothing to collide with";
    EXPECT_FALSE(Physics::raycast({0, 0, 0}, {0, 1, 0}));
    EXPECT_EQ(log.count(LogLevel::Error), 0);
}

TEST_F(Colliders, MovedStaticCollidersAreWhereTheyWereMovedAtTheNextStep) {
    auto& wall = staticShape(*world, "wall", {0, 0, 5});
    ASSERT_TRUE(physics().raycast({0, 0, 0}, {0, 0, 1}));
    // Both places are checked after the step: the old one must be empty and the new one must be
    // hit.
    wall.transform().setPosition({0, 10, 5});
    steps(1);
    EXPECT_FALSE(physics().raycast({0, 0, 0}, {0, 0, 1}));
    EXPECT_TRUE(physics().raycast({0, 10, 0}, {0, 0, 1}));
}

// A ray that ends exactly on a face meets it, whatever the world did before the collider came.
TEST_F(Colliders, ARayEndingOnAFaceMeetsItHoweverTheColliderCameIn) {
    struct Case {
        const char* what;
        int stepsBefore;
        bool bodyAfter;
    };
    const Case cases[] = {{"before any step", 0, false},
                          {"after steps", 3, false},
                          {"after steps, then a body came", 3, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        steps(c.stepsBefore);
        auto& wall = staticShape(*world, "wall", {0, 0, 5});
        SceneObject* other = c.bodyAfter ? &box("body", {0, 20, 0}) : nullptr;
        // The limit is exactly the distance to the face, 5 - 0.5, which leaves no slack for
        // rounding. No step runs between adding the wall and casting the ray.
        auto hit = physics().raycast({0, 0, 0}, {0, 0, 1}, 4.5f);
        ASSERT_TRUE(hit);
        EXPECT_EQ(hit->object.get(), &wall);
        world->destroy(wall);
        if (other) world->destroy(*other);
        steps(1);
    }
}

TEST(PhysicsLayers, NamesComeFromTheAssetAndUnknownOnesAreReported) {
    resetStatics();
    LogCapture log;
    EXPECT_EQ(Layers::id("Default"), 0);
    EXPECT_EQ(Layers::id("Vehicle"), 8);
    EXPECT_EQ(Layers::name(9), "Ground");
    EXPECT_EQ(log.count(LogLevel::Error), 0);
    EXPECT_EQ(Layers::id("Nope"), -1);
    EXPECT_TRUE(log.has(LogLevel::Error, "[Physics] No layer is named \"Nope\"."));
    // An unknown name adds no bit, so the mask holds just bits 9 and 8: 512 + 256 = 768.
    EXPECT_EQ(Layers::mask({"Ground", "Nope", "Vehicle"}), (1u << 9) | (1u << 8));
    EXPECT_TRUE(Layers::collides(3, 30)) << "all collide by default";
    // The pair is set as (3, 30) and read back as (30, 3), so the matrix must be symmetric.
    Layers::setCollides(3, 30, false);
    EXPECT_FALSE(Layers::collides(30, 3));
    // Puts the default matrix back, so the edit does not leak into later tests.
    resetStatics();
    EXPECT_TRUE(Layers::collides(30, 3));
}

TEST_F(Colliders, SetLayerRecursiveReachesInactiveDescendants) {
    auto& root = world->create("root");
    auto& a = world->create("a", &root);
    auto& b = world->create("b", &a);
    // The middle object is switched off, so b can be reached only through an inactive parent.
    a.setActive(false);
    Layers::setLayerRecursive(root, 12);
    EXPECT_EQ(root.layer(), 12);
    EXPECT_EQ(b.layer(), 12);
}

}  // namespace

namespace {

class DeadColliders : public test::PhysicsFixture {};

TEST_F(DeadColliders, RaysSkipAColliderDestroyedEarlierInTheFrame) {
    world->start();
    auto& wall = world->create("wall");
    wall.transform().setPosition({0, 0, 5});
    wall.add<Collider>();
    ASSERT_TRUE(physics().raycast({0, 0, 0}, {0, 0, 1}));
    // Neither a step nor a frame runs before the next ray, so the query has to leave out the dead
    // collider by itself.
    world->destroy(wall);
    EXPECT_FALSE(physics().raycast({0, 0, 0}, {0, 0, 1}));
}

}  // namespace
