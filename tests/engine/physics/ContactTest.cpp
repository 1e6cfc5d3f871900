/*
 * Checks which contact and trigger callbacks objects receive, which rules keep pairs apart, and
 * when resting bodies sleep and wake. ContactLog components write lines such as "box.begin:ground"
 * to a shared journal, and the tests read it through entries by prefix, clearing it between
 * phases. The order in which objects and components are created matters, because callbacks are
 * expected in that order. One test feeds ContactTracker by hand, while the others run real steps.
 * Table tests start each row with a new world or destroy the root objects at its end, so that rows
 * do not affect each other.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/physics/ContactTracker.h"
#include "engine/physics/Layers.h"
#include "tests/engine/physics/PhysicsFixture.h"

using namespace engine;
using test::ContactLog;
using test::entries;
using test::journal;

namespace {

class Contacts : public test::PhysicsFixture {};

TEST_F(Contacts, LandingGivesBeginThenStayThenEndOnLiftOff) {
    auto& g = ground();
    g.add<ContactLog>("ground");
    auto& o = box("box", {0, 1.0f, 0});
    o.add<ContactLog>("box");
    // The box starts with its underside 0.5 above the ground, and this speed lands it well within
    // the 40 steps.
    body(o).setVelocity({0, -4, 0});
    steps(40);
    auto seen = entries("box.");
    // Stops the test before seen[0] is read from an empty list, and asks for at least two entries
    // after the begin.
    ASSERT_GE(seen.size(), 3u);
    EXPECT_EQ(seen[0], "box.begin:ground");
    // While the box rests there may be neither an end nor a second begin.
    for (size_t i = 1; i < seen.size(); ++i) EXPECT_EQ(seen[i], "box.stay:ground");
    EXPECT_EQ(entries("ground.").front(), "ground.begin:box");

    journal().clear();
    // Fast enough to keep the box in the air through the rest of the test, so the pair ends once.
    body(o).setVelocity({0, 8, 0});
    steps(10);
    seen = entries("box.");
    ASSERT_FALSE(seen.empty());
    EXPECT_EQ(seen.back(), "box.end:ground");
    EXPECT_EQ(entries("ground.").back(), "ground.end:box");
    // With the end already read, five more airborne steps must add nothing at all.
    journal().clear();
    steps(5);
    EXPECT_TRUE(journal().empty());
}

TEST_F(Contacts, RelativeVelocityIsOtherMinusThisBeforeImpactAndNormalsPointAtThisSide) {
    auto& g = ground();
    auto& groundLog = g.add<ContactLog>("ground");
    auto& o = box("box", {0, 1.0f, 0});
    auto& boxLog = o.add<ContactLog>("box");
    // The sideways part lets the velocity checks cover more than the axis of impact.
    body(o).setVelocity({1, -4, 0});
    steps(40);
    ASSERT_EQ(boxLog.begins.size(), 1u);
    ASSERT_EQ(groundLog.begins.size(), 1u);

    const Contact& mine = boxLog.begins[0];
    EXPECT_LT(mine.thisVelocity.y, -4.0f) << "the pre-contact velocity, before the solver stops it";
    EXPECT_EQ(mine.otherVelocity, Vec3(0.0f));
    // The ground stands still, so other minus this is just the negated velocity of the box.
    EXPECT_EQ(mine.relativeVelocity, -mine.thisVelocity);
    EXPECT_EQ(mine.relativeVelocity + mine.thisVelocity, mine.otherVelocity);
    // Static ground has no Body, so both body handles are empty while otherObject still names it.
    EXPECT_FALSE(mine.otherBody);
    EXPECT_FALSE(mine.otherBodyObject);
    EXPECT_EQ(mine.otherObject.get(), &g);
    EXPECT_EQ(mine.thisBody.get(), &body(o));
    ASSERT_FALSE(mine.points.empty());
    for (const ContactPoint& p : mine.points) {
        EXPECT_NEAR(p.normal.y, 1.0f, 1e-4f) << "from the ground toward the box";
        EXPECT_NEAR(p.point.y, 0.0f, 0.02f);
        // Points can be reported slightly before the surfaces meet, so the separation may be
        // positive up to this offset.
        EXPECT_LE(p.separation, PhysicsWorld::kContactOffset);
    }

    // The same touch seen from the ground: this and other change places and the normals turn
    // round.
    const Contact& theirs = groundLog.begins[0];
    EXPECT_EQ(theirs.thisVelocity, Vec3(0.0f));
    EXPECT_EQ(theirs.otherVelocity, mine.thisVelocity);
    EXPECT_EQ(theirs.relativeVelocity + theirs.thisVelocity, theirs.otherVelocity);
    EXPECT_EQ(theirs.otherBody.get(), &body(o));
    EXPECT_EQ(theirs.otherBodyObject.get(), &o);
    for (const ContactPoint& p : theirs.points) EXPECT_NEAR(p.normal.y, -1.0f, 1e-4f);
}

TEST_F(Contacts, IdentityHoldsToTheBitBetweenTwoMovingBodies) {
    auto& a = box("a", {0, 0, 0});
    auto& b = box("b", {1.5f, 0, 0});
    auto& contacts = a.add<ContactLog>("a");
    for (auto* o : {&a, &b}) body(*o).setUseGravity(false);
    // Neither 3.3 nor -1.7 has an exact float form. In floats (b - a) + a need not give b back, so
    // the exact comparison below asks more than a close match would.
    body(a).setVelocity({3.3f, 0.1f, 0});
    body(b).setVelocity({-1.7f, 0.3f, 0});
    steps(20);
    ASSERT_EQ(contacts.begins.size(), 1u);
    const Contact& c = contacts.begins[0];
    EXPECT_EQ(c.relativeVelocity + c.thisVelocity, c.otherVelocity);
    // Other minus this along x: -1.7 - 3.3 = -5.
    EXPECT_NEAR(c.relativeVelocity.x, -5.0f, 1e-5f);
    EXPECT_NEAR(c.points[0].normal.x, -1.0f, 1e-4f) << "from b toward a";
}

TEST_F(Contacts, PairsRunByColliderIdAndTheLowerObjectHearsFirst) {
    // Creating a, b and then the ground fixes the order of their collider ids, and the expected
    // journal depends on it.
    auto& a = box("a", {-3, 0.5f, 0});
    auto& b = box("b", {3, 0.5f, 0});
    auto& g = ground();
    a.add<ContactLog>("a");
    b.add<ContactLog>("b");
    g.add<ContactLog>("ground");
    steps(1);
    // The pair with a comes before the pair with b. Within each pair the ground was created later,
    // so it hears second.
    EXPECT_EQ(journal(), (std::vector<std::string>{"a.begin:ground", "ground.begin:a", "b.begin:ground",
                                                   "ground.begin:b"}));
}

// A pair whose points come in several touches (one per manifold that holds them) is one contact,
// with its points in the order given, however the touches are spread over the list.
TEST_F(Contacts, APairGivenInSeveralTouchesIsOneContactWithItsPointsInOrder) {
    // These objects only lend their ids and handles. No step is run, and the touches below are
    // made by hand.
    auto& a = world->create("a");
    auto& b = world->create("b");
    auto& c = world->create("c");
    for (SceneObject* o : {&a, &b, &c}) o->add<Collider>();
    auto& logA = a.add<ContactLog>("a");
    // Fills in only the collider and object handles; the side describes a collider that has no
    // body.
    auto side = [](SceneObject& o) {
        ContactTracker::Side s;
        s.collider = Handle<Collider>(o.get<Collider>());
        s.object = Handle<SceneObject>(&o);
        return s;
    };
    // The object passed as lo must have the lower collider id, which the creation order a, b, c
    // provides.
    auto touch = [&](SceneObject& lo, SceneObject& hi, std::vector<float> xs) {
        ContactTracker::Touch t;
        t.lo = lo.get<Collider>()->id();
        t.hi = hi.get<Collider>()->id();
        t.a = side(lo);
        t.b = side(hi);
        for (float x : xs) t.points.push_back(ContactPoint{Vec3(x, 0, 0), Vec3(0, 1, 0), -0.01f});
        return t;
    };
    // The touch between a and c splits the run of a and b, so joining neighbours alone would not
    // be enough. The x values 1, 2 then 3 then 4, 5 show whether the order survives.
    std::vector<ContactTracker::Touch> now = {touch(a, b, {1, 2}), touch(a, c, {7}), touch(a, b, {3}),
                                              touch(a, b, {4, 5})};
    ContactTracker tracker;
    tracker.update(now, [](const Collider&, ContactTracker::Side&) { return false; });
    EXPECT_EQ(entries("a."), (std::vector<std::string>{"a.begin:b", "a.begin:c"}));
    ASSERT_EQ(logA.begins.size(), 2u);
    std::vector<float> xs;
    for (const ContactPoint& p : logA.begins[0].points) xs.push_back(p.point.x);
    EXPECT_EQ(xs, (std::vector<float>{1, 2, 3, 4, 5}));
    // Four touches, but only two distinct pairs.
    EXPECT_EQ(tracker.pairCount(), 2u);
}

TEST_F(Contacts, CallbacksReachTheBodyObjectAndEveryComponentEvenDisabledOnes) {
    ground();
    auto& car = box("car", {0, 0.5f, 0});
    auto& wheel = world->create("wheel", &car);
    wheel.transform().setLocalPosition({0, -0.2f, 0});
    // The wheel's centre is at y = 0.5 - 0.2 = 0.3 and its radius is 0.3, so it touches the ground
    // just as the car's own box does.
    wheel.add<Collider>().setSphere({0, 0, 0}, 0.3f);
    car.add<ContactLog>("car");
    // Disabled on purpose: it must hear the contact like its enabled neighbour on the same object.
    wheel.add<ContactLog>("wheel").setEnabled(false);
    wheel.add<ContactLog>("wheel2");
    steps(1);
    auto seen = journal();
    EXPECT_NE(std::find(seen.begin(), seen.end(), "wheel.begin:ground"), seen.end());
    EXPECT_NE(std::find(seen.begin(), seen.end(), "wheel2.begin:ground"), seen.end());
    // The car's box and the wheel each form a pair with the ground, and the object that holds the
    // body hears both.
    EXPECT_EQ(std::count(seen.begin(), seen.end(), "car.begin:ground"), 2) << "one per collider pair";
}

// Its callbacks come from the class it derives from, not from its own declarations.
struct InheritedLog : ContactLog {
    using ContactLog::ContactLog;
};

TEST_F(Contacts, ComponentsThatInheritTheirCallbacksHearThem) {
    ground();
    auto& o = box("box", {0, 0.5f, 0});
    o.add<InheritedLog>("heir");
    auto& zone = world->create("zone");
    // A unit trigger at the origin reaches up to y = 0.5 and so overlaps the lower half of the
    // box, which spans 0 to 1.
    zone.add<Collider>().setTrigger(true);
    steps(2);
    EXPECT_EQ(entries("heir."), (std::vector<std::string>{"heir.begin:ground", "heir.tbegin:zone",
                                                          "heir.stay:ground", "heir.tstay:zone"}));
}

TEST_F(Contacts, TriggersReportBothSidesWithoutPushing) {
    auto& zone = world->create("zone");
    zone.transform().setPosition({0, 0, 0});
    auto& zc = zone.add<Collider>();
    // The zone spans y from -0.5 to 0.5. The ball's underside starts at 0.75 and there is no
    // ground, so the ball falls in and out again within the 32 steps.
    zc.setBox({0, 0, 0}, {4, 1, 4});
    zc.setTrigger(true);
    zone.add<ContactLog>("zone");
    auto& o = ball("ball", {0, 1.0f, 0}, 0.25f);
    o.add<ContactLog>("ball");
    body(o).setVelocity({0, -4, 0});
    steps(32);
    // This is the speed of plain free fall, so even a small push from the trigger would show.
    EXPECT_NEAR(body(o).velocity().y, -4.0f - 9.81f * 32 * kStep, 1e-3f) << "no physical response";
    auto seen = entries("ball.");
    ASSERT_GE(seen.size(), 3u);
    EXPECT_EQ(seen.front(), "ball.tbegin:zone");
    EXPECT_EQ(seen.back(), "ball.tend:zone");
    // The loop leaves out the last entry, which is the end checked above. The size check keeps
    // these indices valid.
    for (size_t i = 1; i + 1 < seen.size(); ++i) EXPECT_EQ(seen[i], "ball.tstay:zone");
    EXPECT_EQ(entries("zone.").front(), "zone.tbegin:ball");
    EXPECT_EQ(entries("zone.").back(), "zone.tend:ball");
}

TEST_F(Contacts, TriggerCarriedByAKinematicBodyMeetsStaticColliders) {
    auto& post = world->create("post");
    post.transform().setPosition({3, 0, 0});
    post.add<Collider>();
    post.add<ContactLog>("post");
    auto& wall = world->create("wall");
    wall.transform().setPosition({-3, 0, 0});
    wall.add<Collider>();
    auto& carrier = box("carrier", {0, 0, 0});
    body(carrier).setKinematic(true);
    auto& sensor = world->create("sensor", &carrier);
    auto& sc = sensor.add<Collider>();
    sc.setBox({0, 0, 0}, {1, 1, 1});
    sc.setTrigger(true);
    steps(1);
    EXPECT_TRUE(journal().empty()) << "a kinematic body's solid collider makes no contact with static ones";
    // Both the solid box and the sensor now span x from 2 to 3 and overlap the post, which starts
    // at 2.5. The post's first entry must still name the sensor, not the carrier.
    carrier.transform().setPosition({2.5f, 0, 0});
    steps(2);
    EXPECT_EQ(entries("post.").front(), "post.tbegin:sensor");
}

TEST_F(Contacts, LayerMatrixAndIgnoredPairsLetBodiesFallThrough) {
    struct Case {
        const char* name;
        bool matrixOff;
        bool ignore;
        bool fallsThrough;
    };
    for (Case c : {Case{"collide", false, false, false}, Case{"matrix", true, false, true},
                   Case{"ignored", false, true, true}}) {
        SCOPED_TRACE(c.name);
        // A new world for each row keeps objects and ignored pairs from carrying over.
        renewWorld();
        auto& g = ground();
        g.setLayer(Layers::id("Ground"));
        g.add<ContactLog>("ground");
        auto& o = box("car", {0, 1, 0});
        o.setLayer(Layers::id("Vehicle"));
        if (c.matrixOff) {
            // Set with the ground's layer first and read with the vehicle's first, to show that
            // the order does not matter.
            Layers::setCollides(Layers::id("Ground"), Layers::id("Vehicle"), false);
            EXPECT_FALSE(Layers::collides(Layers::id("Vehicle"), Layers::id("Ground"))) << "symmetric";
        }
        world->start();
        if (c.ignore) physics().ignorePair(collider(o), collider(g));
        journal().clear();
        steps(64);
        // A box that is held up rests near y = 0.5, so -1 tells the two outcomes clearly apart.
        // The journal must agree: no callbacks exactly when the box falls through.
        EXPECT_EQ(o.transform().position().y < -1.0f, c.fallsThrough);
        EXPECT_EQ(journal().empty(), c.fallsThrough);
    }
}

// Bounds that overlap go to the narrow phase only when some pair of their colliders may touch.
TEST_F(Contacts, OnlyPairsTheRulesLetTouchReachTheNarrowPhase) {
    struct Case {
        const char* name;
        bool kinematic;
        bool trigger;
        bool matrixOff;
        bool ignored;
        size_t pairs;
    };
    // A solid kinematic body has no business with static ground and counts 0, but a trigger on the
    // same body has to be tested and counts 1.
    for (Case c : {Case{"dynamic on ground", false, false, false, false, 1},
                   Case{"kinematic on ground", true, false, false, false, 0},
                   Case{"trigger on a kinematic body", true, true, false, false, 1},
                   Case{"layers that never meet", false, false, true, false, 0},
                   Case{"an ignored pair", false, false, false, true, 0}}) {
        SCOPED_TRACE(c.name);
        renewWorld();
        auto& g = ground();
        g.setLayer(Layers::id("Ground"));
        // The box rests right on the ground, so the bounds overlap in each row and only the rules
        // decide whether the pair goes on.
        auto& o = box("crate", {0, 0.5f, 0});
        o.setLayer(Layers::id("Vehicle"));
        body(o).setKinematic(c.kinematic);
        collider(o).setTrigger(c.trigger);
        if (c.matrixOff) Layers::setCollides(Layers::id("Ground"), Layers::id("Vehicle"), false);
        world->start();
        if (c.ignored) physics().ignorePair(collider(o), collider(g));
        steps(2);
        EXPECT_EQ(physics().narrowPhasePairs(), c.pairs);
    }
}

TEST_F(Contacts, ALayerChangeMidContactEndsThePairAndChangingBackRestoresIt) {
    auto& g = ground();
    g.setLayer(Layers::id("Ground"));
    auto& o = box("crate", {0, 0.5f, 0});
    o.setLayer(Layers::id("Vehicle"));
    o.add<ContactLog>("crate");
    // Only Ragdoll is cut off from Ground here. Vehicle still collides, so switching the layer
    // alone turns the contact off and on.
    Layers::setCollides(Layers::id("Ground"), Layers::id("Ragdoll"), false);
    world->start();
    steps(8);
    EXPECT_EQ(entries("crate.").front(), "crate.begin:ground");
    journal().clear();
    o.setLayer(Layers::id("Ragdoll"));
    steps(1);
    // The step after the change gives one end and no further stay.
    EXPECT_EQ(entries("crate."), std::vector<std::string>{"crate.end:ground"});
    steps(16);
    EXPECT_LT(o.transform().position().y, 0.3f) << "it falls through";
    o.setLayer(Layers::id("Vehicle"));
    // The box has sunk into the ground while falling, so its speed is cleared and it is lifted
    // back before it can rest again.
    body(o).setVelocity({0, 0, 0});
    o.transform().setPosition({0, 0.5f, 0});
    steps(32);
    EXPECT_NEAR(o.transform().position().y, 0.5f, 0.02f) << "it rests on the ground again";
}

TEST_F(Contacts, UndoingAnIgnoredPairRestoresContact) {
    auto& g = ground();
    auto& o = box("car", {0, 0.5f, 0});
    world->start();
    // The last argument adds the rule when true and takes it away when false.
    physics().ignorePair(collider(o), collider(g), true);
    // Asked with the colliders swapped: an ignored pair has no order.
    EXPECT_TRUE(physics().pairIgnored(collider(g), collider(o)));
    steps(8);
    EXPECT_LT(o.transform().position().y, 0.5f);
    physics().ignorePair(collider(o), collider(g), false);
    body(o).setVelocity({0, 0, 0});
    o.transform().setPosition({0, 0.5f, 0});
    steps(32);
    EXPECT_NEAR(o.transform().position().y, 0.5f, 0.02f);
}

// Destroys whatever it touches from inside a callback. The handle is tested first because the
// other object may already be gone.
struct DestroyOtherOnStay : Component {
    void onContactStay(const Contact& c) override {
        if (c.otherObject) destroy(*c.otherObject);
    }
};

// Destroys its own object in the middle of the begin callbacks, so components added after it
// should hear nothing.
struct DestroySelfOnBegin : Component {
    void onContactBegin(const Contact&) override { destroy(object()); }
};

TEST_F(Contacts, DestroyingTheOtherSideMidContactEndsThePairSilently) {
    // Created before the ground, so the box hears each stay first and destroys the ground before
    // the ground's turn comes.
    auto& o = box("box", {0, 0.5f, 0});
    o.add<ContactLog>("box");
    o.add<DestroyOtherOnStay>();
    auto& g = ground();
    g.add<ContactLog>("ground");
    Handle<SceneObject> groundHandle(g);
    // The first step gives the begin, and the stay in a later one does the destroying.
    steps(3);
    EXPECT_FALSE(groundHandle);
    steps(20);
    EXPECT_LT(o.transform().position().y, 0.0f) << "the ground left the world before the next step";
    EXPECT_TRUE(entries("box.end").empty());
    EXPECT_EQ(entries("ground.stay").size(), 0u) << "the second side of that Stay was dead by then";
    EXPECT_EQ(physics().touchingPairs(), 0u);
}

TEST_F(Contacts, DestroyingItselfOnBeginStopsEveryLaterCallback) {
    // Created first, so the ground hears its begin before the box destroys itself.
    auto& g = ground();
    g.add<ContactLog>("ground");
    auto& o = box("box", {0, 0.5f, 0});
    // Added ahead of the ContactLog, so it acts first and the box's log stays empty.
    o.add<DestroySelfOnBegin>();
    o.add<ContactLog>("box");
    steps(5);
    EXPECT_EQ(entries("box."), (std::vector<std::string>{}));
    EXPECT_EQ(entries("ground."), (std::vector<std::string>{"ground.begin:box"}));
    EXPECT_EQ(physics().bodyCount(), 0u);
}

TEST_F(Contacts, DisablingAColliderEndsItsPairsWithoutEnd) {
    auto& g = ground();
    g.add<ContactLog>("ground");
    auto& o = box("box", {0, 0.5f, 0});
    steps(2);
    collider(o).setEnabled(false);
    // Drops the begin and stay entries of the first two steps, so what follows shows only what the
    // disabled collider causes.
    journal().clear();
    steps(2);
    EXPECT_TRUE(journal().empty());
    collider(o).setEnabled(true);
    // Without its collider the box has been falling, so pose and speed are put back before the
    // contact is tried again.
    o.transform().setPosition({0, 0.5f, 0});
    body(o).setVelocity({0, 0, 0});
    steps(1);
    // A begin rather than a stay shows that disabling made the physics forget the pair.
    EXPECT_EQ(entries("ground."), (std::vector<std::string>{"ground.begin:box"}));
}

struct Thrower : Component {
    void onContactBegin(const Contact&) override { throw std::runtime_error("boom"); }
};

TEST_F(Contacts, AThrowingCallbackIsLoggedAndTheRestStillHear) {
    ground();
    auto& o = box("box", {0, 0.5f, 0});
    // Added ahead of the ContactLog, so the exception comes while the log is still waiting for its
    // call.
    o.add<Thrower>();
    o.add<ContactLog>("box");
    steps(1);
    EXPECT_TRUE(log.contains(LogLevel::Error, "onContactBegin of"));
    EXPECT_TRUE(log.contains(LogLevel::Error, "Thrower on \"box\" threw: boom"));
    EXPECT_EQ(entries("box."), (std::vector<std::string>{"box.begin:ground"}));
}

// One side has bounciness 1 and the other 0, so their average is 0.5. The ball should come back
// up, but far short of the 3 it fell from.
TEST_F(Contacts, FrictionAndBouncinessAreAveragedPerPair) {
    auto& g = ground();
    collider(g).setBounciness(1.0f);
    auto& o = ball("ball", {0, 3, 0});
    collider(o).setBounciness(0.0f);
    // Time to fall and hit the ground; the lambda then follows the ball for 64 more steps and
    // keeps the greatest height.
    steps(64);
    const float peakAfter = [&] {
        float top = 0;
        for (int i = 0; i < 64; ++i) {
            steps(1);
            top = std::max(top, o.transform().position().y);
        }
        return top;
    }();
    EXPECT_GT(peakAfter, 0.9f) << "half-bouncy pair rebounds";
    EXPECT_LT(peakAfter, 2.5f);
}

}  // namespace

namespace {

class SleepingBodies : public test::PhysicsFixture {};

TEST_F(SleepingBodies, WakeWhenWhatTheyRestOnGoesAway) {
    auto& g = ground();
    auto& o = box("box", {0, 0.5f, 0});
    // 256 steps are well past the default sleep delay, which the delay table further down expects
    // to be over by step 168.
    steps(64 * 4);
    ASSERT_TRUE(body(o).sleeping());
    // The sleeper itself is not touched. Losing its support has to wake it, or it would hang in
    // the air.
    world->destroy(g);
    steps(32);
    EXPECT_FALSE(body(o).sleeping());
    EXPECT_LT(o.transform().position().y, 0.0f);
}

// A box asleep on the ground beside another resting far off; then one change.
TEST_F(SleepingBodies, WakeOnlyWhenSomethingOfTheirsChanges) {
    struct Case {
        const char* what;
        // A std::function, since the first two rows capture the fixture.
        std::function<void(SceneObject& ground, SceneObject& sleeper, SceneObject& far)> change;
        bool wakes;
    };
    const Case cases[] = {
        {"a body added far off", [this](SceneObject&, SceneObject&, SceneObject&) { box("new", {12, 0.5f, 0}); },
         false},
        {"a body far off goes", [this](SceneObject&, SceneObject&, SceneObject& far) { world->destroy(far); },
         false},
        {"the ground moves",
         [](SceneObject& g, SceneObject&, SceneObject&) {
             g.transform().setPosition(g.transform().position() - Vec3(0, 1, 0));
         },
         true},
        {"its gravity and box set as they are",
         [](SceneObject&, SceneObject& o, SceneObject&) {
             // Writing values that are already set must not count as a change, so the body sleeps
             // on.
             body(o).setUseGravity(true);
             Collider& c = collider(o);
             c.setBox(c.centre(), c.size());
         },
         false},
        {"its box resized",
         [](SceneObject&, SceneObject& o, SceneObject&) { collider(o).setSize(Vec3(0.8f)); }, true},
        {"its own pose is written",
         [](SceneObject&, SceneObject& o, SceneObject&) {
             o.transform().setPosition(o.transform().position() + Vec3(0, 1, 0));
         },
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto& g = ground();
        auto& o = box("sleeper", {0, 0.5f, 0});
        auto& far = box("far", {-12, 0.5f, 0});
        steps(64 * 4);
        ASSERT_TRUE(body(o).sleeping());
        c.change(g, o, far);
        // Two steps are enough for a change to show as a wake-up, and too few for a woken body to
        // fall asleep again.
        steps(2);
        EXPECT_EQ(!body(o).sleeping(), c.wakes);
        // The roots are copied first because destroying objects may alter the list being walked.
        std::vector<SceneObject*> left;
        for (const auto& root : world->roots()) left.push_back(root.get());
        for (SceneObject* r : left) world->destroy(*r);
        steps(1);
    }
}

// Puts its body back where it is on every frame the body is awake, as coin containment does.
struct HoldInPlace : Component {
    // Writes back the position it has just read, a pose write that changes nothing. The test
    // relies on this not starting the sleep delay anew.
    void onFrame() override {
        if (const Body* b = object().get<Body>(); b && !b->sleeping())
            transform().setPosition(transform().position());
    }
};

TEST_F(SleepingBodies, FallAsleepThoughHeldInPlaceWhileAwake) {
    ground();
    auto& o = box("held", {0, 0.5f, 0});
    o.add<HoldInPlace>();
    steps(64 * 4);
    EXPECT_TRUE(body(o).sleeping());
    // A real push differs from the repeated pose write and must wake the body at once.
    body(o).addForce({0, 5, 0}, ForceMode::VelocityChange);
    steps(1);
    EXPECT_FALSE(body(o).sleeping()) << "a push still wakes it";
}

// A box set down on the ground lies still from its first step; it must be awake a little before its
// delay is up and asleep a little after.
TEST_F(SleepingBodies, SleepOnceStillForTheirOwnDelay) {
    struct Case {
        const char* what;
        float delay;  // negative: left at the default
        float delayRead;
        // Both are counted from the first step and bracket the moment of falling asleep; a delay
        // of 0.5 s must end between steps 24 and 40.
        int awakeAt, asleepAt;  // steps
    };
    // The second number is the delay read back after clamping: 5 comes down to Body::kSleepDelay
    // and -3 goes up to 0.
    const Case cases[] = {
        {"default", -1.0f, Body::kSleepDelay, 96, 168},
        {"half a second", 0.5f, 0.5f, 24, 40},
        {"none", 0.0f, 0.0f, 0, 4},
        {"longer than Bullet's wait", 5.0f, Body::kSleepDelay, 96, 168},
        {"negative", -3.0f, 0.0f, 0, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        renewWorld();
        ground();
        auto& o = box("box", {0, 0.5f, 0});
        // Only exactly -1 skips the setter. The last row's -3 is passed on, to show that it is
        // clamped.
        if (c.delay != -1.0f) body(o).setSleepDelay(c.delay);
        EXPECT_EQ(body(o).sleepDelay(), c.delayRead);
        // A copy made from it keeps the delay.
        SceneObject& copy = world->instantiate(o, Vec3(6, 0.5f, 0), Quat(1, 0, 0, 0));
        EXPECT_EQ(body(copy).sleepDelay(), c.delayRead);
        // With a delay of 0 the body may sleep at once, so there is no awake moment to check.
        if (c.awakeAt > 0) {
            steps(c.awakeAt);
            EXPECT_FALSE(body(o).sleeping());
            EXPECT_FALSE(body(copy).sleeping());
        }
        // Runs just the remainder, so the total is asleepAt: 24 steps, then 16, make 40.
        steps(c.asleepAt - c.awakeAt);
        EXPECT_TRUE(body(o).sleeping());
        EXPECT_TRUE(body(copy).sleeping());
    }
}

TEST_F(SleepingBodies, WokenWithAShortDelayTheyWaitItAgain) {
    ground();
    auto& o = box("box", {0, 0.5f, 0});
    body(o).setSleepDelay(0.25f);
    // Twice the quarter-second delay, so the box is asleep before it is thrown.
    steps(32);
    ASSERT_TRUE(body(o).sleeping());
    // Thrown up, it flies its whole arc awake (about 0.4 s) and then lies still a quarter second first.
    body(o).addForce({0, 2, 0}, ForceMode::VelocityChange);
    float top = 0.0f;
    for (int i = 0; i < 32; ++i) {
        steps(1);
        EXPECT_FALSE(body(o).sleeping()) << "step " << i;
        top = std::max(top, o.transform().position().y);
    }
    // A throw at 2 m/s rises 2 * 2 / (2 * 9.81), about 0.2, so the centre peaks near 0.7. Passing
    // 0.6 shows that it really flew.
    EXPECT_GT(top, 0.6f);
    steps(24);
    EXPECT_TRUE(body(o).sleeping());
}

}  // namespace

namespace {

class ApartBodies : public test::PhysicsFixture {
  protected:
    // Keeps its body sliding along x, so it never sleeps.
    struct Slide : Component {
        // Open to the tests, so that one can change the slide while the body is moving.
        Vec3 velocity{0.2f, 0.0f, 0.0f};
        // The object must have a Body, because the pointer is used unchecked.
        void onFrame() override { object().get<Body>()->setVelocity(velocity); }
    };

    // A small box on the ground under a wide one that slides past 0.05 above it: their bounds
    // overlap, their shapes never touch.
    SceneObject& sleeperUnderSlider(bool apart, Slide*& slide) {
        ground();
        auto& small = box("small", {0, 0.25f, 0}, Vec3(1.0f, 0.5f, 1.0f));
        body(small).setRestsApart(apart);
        // The small box's top is at 0.5 and this one's underside at 1.05 - 0.5 = 0.55. Its width
        // of 6 keeps it overhead while it slides slowly.
        auto& wide = box("wide", {0, 1.05f, 0}, Vec3(6.0f, 1.0f, 6.0f));
        // With gravity it would drop through the gap and touch the small box.
        body(wide).setUseGravity(false);
        slide = &wide.add<Slide>();
        return small;
    }
};

TEST_F(ApartBodies, SleepBesideABusyBodyOnlyWhenApart) {
    for (const bool apart : {false, true}) {
        SCOPED_TRACE(apart ? "apart" : "not apart");
        Slide* slide = nullptr;
        auto& small = sleeperUnderSlider(apart, slide);
        steps(64 * 4);
        // The scene is the same in both rows, so the flag alone decides whether the small box can
        // sleep.
        EXPECT_EQ(body(small).sleeping(), apart);
        std::vector<SceneObject*> left;
        for (const auto& root : world->roots()) left.push_back(root.get());
        for (SceneObject* r : left) world->destroy(*r);
        steps(1);
    }
}

TEST_F(ApartBodies, WakeAndArePushedWhenTheBusyBodyTouchesThem) {
    Slide* slide = nullptr;
    auto& small = sleeperUnderSlider(true, slide);
    steps(64 * 4);
    ASSERT_TRUE(body(small).sleeping());
    // The wide box comes down beside it, low enough to meet its side, and sweeps it along.
    slide->object().transform().setPosition(Vec3(-4.0f, 0.55f, 0.0f));
    // The wide box's leading edge is at -4 + 3 = -1 and the small box's side at -0.5. At 2 m/s the
    // gap closes in a quarter of a second, well within the 32 steps.
    slide->velocity = Vec3(2.0f, 0.0f, 0.0f);
    steps(32);
    EXPECT_FALSE(body(small).sleeping());
    steps(64);
    // The small box started at x = 0, so it must have been carried along and not merely woken.
    EXPECT_GT(small.transform().position().x, 1.0f);
}

}  // namespace
