/*
 * Checks the life of objects and components in a world: callback order, activation, destruction,
 * templates, parenting, scene loads, singletons and the frame loop. Components write tagged
 * entries into the shared journal, and a test drains them with take() after each stage to see just
 * what that stage caused. Tests build their objects first and mostly call world->start()
 * afterwards, because no callback runs before it. Destruction has two stages, which several tests
 * depend on: handles go dead at once, while the callbacks wait for the sweep at the end of a
 * frame.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "engine/scene/Singleton.h"
#include "tests/support/WorldFixture.h"

using namespace engine;
using test::journal;

namespace {

// Writes one entry per callback, prefixed with its tag, so that one journal can show how the
// callbacks of several components interleave.
struct Tracer : Component {
    std::string tag;
    explicit Tracer(std::string t = "t") : tag(std::move(t)) {}
    void note(const std::string& what) { journal().push_back(tag + "." + what); }
    void onCreated() override { note("created"); }
    void onEnabled() override { note("enabled"); }
    void onDisabled() override { note("disabled"); }
    void onFirstFrame() override { note("first"); }
    void onFrame() override { note("frame"); }
    void onLateFrame() override { note("late"); }
    void onPhysicsStep() override { note("step"); }
    void onDestroyed() override { note("destroyed"); }
    void onQuit() override { note("quit"); }
};

// The lower order value puts this type ahead of a plain Tracer in a pass, even when it was created
// later.
struct EarlyTracer : Tracer {
    static constexpr int order = -10;
    using Tracer::Tracer;
};

// Records only created/enabled, and has no per-frame callback.
struct Passive : Component {
    void onCreated() override { journal().push_back("passive.created"); }
};

class SceneLifecycle : public test::WorldFixture {
protected:
    SceneLifecycle() { journal().clear(); }
    std::vector<std::string> take() {
        auto j = journal();
        journal().clear();
        return j;
    }
};

// The created pass finishes for all components before the enabled pass begins. b goes first
// through its order of -10, then a and a2 follow by creation. a2 is disabled, so it is still
// created but gets no enabled call.
TEST_F(SceneLifecycle, StartRunsCreatedPassThenEnabledPassByPriorityThenCreation) {
    auto& a = world->create("a");
    a.add<Tracer>("a");
    auto& b = world->create("b", &a);
    b.add<EarlyTracer>("b");
    a.add<Tracer>("a2").setEnabled(false);
    EXPECT_TRUE(take().empty()) << "nothing runs before start";
    world->start();
    EXPECT_EQ(take(), (std::vector<std::string>{"b.created", "a.created", "a2.created", "b.enabled", "a.enabled"}));
}

TEST_F(SceneLifecycle, FirstFrameComesBeforeStepsAndFramesAndOnlyOnce) {
    world->create("a").add<Tracer>("a");
    world->start();
    take();
    // With the step equal to the 1/64 s frame, each frame holds exactly one physics step, which
    // makes the expected list predictable.
    Time::setFixedStep(1.0f / 64);
    frames(2);
    EXPECT_EQ(take(), (std::vector<std::string>{"a.first", "a.step", "a.frame", "a.late", "a.step", "a.frame", "a.late"}));
}

TEST_F(SceneLifecycle, DisabledComponentGetsNoFrameCallsAndFirstFrameOnlyAfterEnabling) {
    Time::setFixedStep(1.0f);  // keep physics steps out of this journal
    auto& t = world->create("a").add<Tracer>("a");
    t.setEnabled(false);
    world->start();
    take();
    frames(2);
    EXPECT_TRUE(take().empty());
    t.setEnabled(true);
    frames(1);
    EXPECT_EQ(take(), (std::vector<std::string>{"a.enabled", "a.first", "a.frame", "a.late"}));
}

// The object is made inactive before its component is added, so onCreated never runs. onDestroyed
// is then left out too: a component gets it only as the counterpart of onCreated.
TEST_F(SceneLifecycle, NeverActiveObjectGetsNeitherCreatedNorDestroyed) {
    auto& o = world->create("a");
    o.setActive(false);
    o.add<Tracer>("a");
    world->start();
    frames(1);
    destroy(o);
    frames(1);
    EXPECT_TRUE(take().empty());
}

TEST_F(SceneLifecycle, ActivationRunsPassesForTheSubtreeAndDeactivationDisables) {
    auto& p = world->create("p");
    p.setActive(false);
    auto& c = world->create("c", &p);
    c.add<Tracer>("c");
    world->start();
    EXPECT_FALSE(c.activeInScene());
    EXPECT_TRUE(c.activeOwn());
    // Activating the parent runs the child's passes inside the call, without waiting for a frame.
    // The later reactivation gives only the enabled call.
    p.setActive(true);
    EXPECT_EQ(take(), (std::vector<std::string>{"c.created", "c.enabled"}));
    p.setActive(false);
    EXPECT_EQ(take(), (std::vector<std::string>{"c.disabled"}));
    p.setActive(true);
    EXPECT_EQ(take(), (std::vector<std::string>{"c.enabled"})) << "onCreated runs once";
}

TEST_F(SceneLifecycle, DestroyIsImmediateForHandlesAndSweptAtFrameEnd) {
    auto& o = world->create("victim");
    auto& t = o.add<Tracer>("v");
    world->start();
    frames(1);
    take();
    Handle<SceneObject> ho(o);
    Handle<Tracer> ht(t);
    // The map relies on an ordering of handles that does not change when the target dies; if it
    // did, the lookup after destroy would miss the entry.
    std::map<Handle<Tracer>, int> keyed{{ht, 7}};
    destroy(o);
    EXPECT_FALSE(ho);
    EXPECT_FALSE(ht);
    EXPECT_TRUE(ht.expired());
    EXPECT_FALSE(Handle<Tracer>().expired()) << "never set is not expired";
    EXPECT_EQ(keyed.at(ht), 7) << "a dead handle is still a valid key";
    EXPECT_EQ(world->findFirst<Tracer>(), nullptr);
    EXPECT_TRUE(take().empty()) << "callbacks wait for the sweep";
    // The destroyed object gets no frame callbacks in this frame, only the two calls of the sweep
    // that ends it.
    frames(1);
    EXPECT_EQ(take(), (std::vector<std::string>{"v.disabled", "v.destroyed"}));
    EXPECT_EQ(world->objectCount(), 0u);
}

TEST_F(SceneLifecycle, OnlyComponentsWithFrameCallbacksAreWalked) {
    auto& o = world->create("o");
    o.add<Passive>();
    world->start();
    frames(3);
    EXPECT_EQ(take(), (std::vector<std::string>{"passive.created"}));
}

// The component is added between the two objects and its id lies between theirs, so objects and
// components draw on one rising sequence.
TEST_F(SceneLifecycle, IdsRiseInCreationOrderAcrossObjectsAndComponents) {
    auto& o = world->create("o");
    auto& a = o.add<Passive>();
    auto& p = world->create("p");
    EXPECT_LT(o.id(), a.id());
    EXPECT_LT(a.id(), p.id());
}

// Creates an object with a component from inside its own onCreated, which means the world's set of
// components grows while the created pass is running.
struct Spawner : Component {
    Handle<SceneObject> spawned;
    void onCreated() override {
        auto& child = World::current().create("late child", &object());
        child.add<Tracer>("late");
        spawned = child;
    }
};

TEST_F(SceneLifecycle, ComponentsAddedDuringAPassGetTheirOwnPasses) {
    world->create("s").add<Spawner>();
    world->start();
    // Both entries are there without a frame having run, so start() also completes the passes of
    // what was added while it worked.
    EXPECT_EQ(take(), (std::vector<std::string>{"late.created", "late.enabled"}));
}

// Holds the three kinds of handle a copy must tell apart: one into the template's own tree, one to
// the component itself, and one to an object outside the tree.
struct Holder : Component {
    Handle<SceneObject> inner;
    Handle<Holder> self;
    Handle<SceneObject> outside;
    int value = 1;
};

TEST_F(SceneLifecycle, InstantiateCopiesTemplateRemappingInnerHandles) {
    auto& outside = world->create("outside");
    // The builder parents the wheel to the root it is given, which makes it part of the template.
    // The handle to outside leads out of that tree and must stay as it is in copies.
    auto& templ = world->registerTemplate("Car", [&](SceneObject& root) {
        auto& wheel = world->create("wheel", &root);
        auto& h = root.add<Holder>();
        h.inner = wheel;
        h.self = h;
        h.outside = outside;
        wheel.add<Tracer>("wheel");
    });
    world->start();
    take();
    EXPECT_EQ(world->findFirst<Holder>(Inactive::Include), nullptr) << "templates are never queried";
    templ.get<Holder>()->value = 5;  // template edits reach later copies
    // The rotation is the identity, given with w first. The copy's passes run inside this call, as
    // the journal check below sees them without a frame.
    auto& copy = world->instantiate(templ, glm::vec3(1, 2, 3), glm::quat(1, 0, 0, 0));
    auto* h = copy.get<Holder>();
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(h->value, 5);
    EXPECT_EQ(h->inner.get(), copy.find("wheel"));
    EXPECT_EQ(h->self.get(), h);
    EXPECT_EQ(h->outside.get(), &outside);
    EXPECT_NE(copy.id(), templ.id());
    EXPECT_EQ(copy.name(), "Car");
    EXPECT_EQ(copy.transform().position(), glm::vec3(1, 2, 3));
    EXPECT_EQ(take(), (std::vector<std::string>{"wheel.created", "wheel.enabled"}));
    EXPECT_EQ(templ.get<Holder>()->inner.get(), templ.find("wheel")) << "the template is untouched";
}

// p sits at x = 10 with scale 2. Keeping the world placement, a stays at x = 1, which means a
// local x of (1 - 10) / 2 = -4.5 and a local scale of 0.5. Keeping the local placement, b lands at
// 10 + 2 * 1 = 12.
TEST_F(SceneLifecycle, SetParentKeepsWorldOrLocalPlacement) {
    auto& p = world->create("p");
    p.transform().setLocalPosition({10, 0, 0});
    p.transform().setLocalScale({2, 2, 2});
    auto& a = world->create("a");
    a.transform().setLocalPosition({1, 0, 0});
    auto& b = world->create("b");
    b.transform().setLocalPosition({1, 0, 0});
    a.setParent(&p, true);
    b.setParent(&p, false);
    EXPECT_NEAR(a.transform().position().x, 1.0f, 1e-5f);
    EXPECT_NEAR(a.transform().lossyScale().x, 1.0f, 1e-5f);
    EXPECT_NEAR(b.transform().position().x, 12.0f, 1e-5f);
    a.setParent(nullptr, true);
    EXPECT_NEAR(a.transform().position().x, 1.0f, 1e-5f);
}

// Fifteen frames reach 15/64, about 0.234 s, and the ten at scale 0 add nothing. Two more pass the
// 0.25 s deadline. Had the second request replaced the first, the object would still be alive at
// the end.
TEST_F(SceneLifecycle, DestroyAfterWaitsForScaledTimeAndTimeScaleZeroHoldsIt) {
    auto& o = world->create("o");
    world->start();
    destroyAfter(o, 0.25f);
    destroyAfter(o, 1.0f);  // a later second request keeps the earlier deadline
    Handle<SceneObject> h(o);
    frames(15);
    EXPECT_TRUE(h);
    Time::setScale(0);
    frames(10);
    EXPECT_TRUE(h);
    Time::setScale(1);
    frames(2);
    EXPECT_FALSE(h);
}

// Never claims the singleton slot, so Singleton<Kept> can find it only by searching the world.
struct Kept : Component {};
struct Manager : Component {
    void onCreated() override { Singleton<Manager>::claim(*this); }
};

TEST_F(SceneLifecycle, SceneLoadKeepsMarkedObjectsAndRebuilds) {
    World::registerScene("Menu", [](World& w) { w.create("menu").add<Tracer>("menu"); });
    auto& keep = world->create("keep");
    keep.add<Kept>();
    world->keepAcrossScenes(keep);
    world->create("doomed").add<Tracer>("doomed");
    world->start();
    take();
    // The old scene still gets one full frame. At its end the unmarked object is swept, and then
    // the new scene is built and its passes run, all within the same frames(1).
    world->loadScene("Menu");
    EXPECT_TRUE(take().empty()) << "a load waits for the end of the frame";
    frames(1);
    auto j = take();
    EXPECT_EQ(j, (std::vector<std::string>{"doomed.first", "doomed.frame", "doomed.late", "doomed.disabled",
                                          "doomed.destroyed", "menu.created", "menu.enabled"}));
    EXPECT_NE(world->findFirst<Kept>(), nullptr);
    EXPECT_EQ(world->activeSceneName(), "Menu");
    // An unknown scene name is reported by the call itself, without waiting for the end of the
    // frame.
    world->loadScene("Nowhere");
    EXPECT_TRUE(log.contains(LogLevel::Error, "Nowhere"));
}

TEST_F(SceneLifecycle, SingletonFirstClaimantWinsAndLaterCopyDestroysItsObject) {
    auto& first = world->create("m1").add<Manager>();
    auto& second = world->create("m2");
    second.add<Manager>();
    world->start();
    EXPECT_EQ(Singleton<Manager>::get(), &first);
    // The reference can still be read because no frame has run since start(), so the sweep has not
    // yet taken the object away.
    EXPECT_FALSE(second.alive());
}

// A failed lookup must not be remembered, or the second get() would miss the new component. A
// cached one must be dropped when its object is destroyed.
TEST_F(SceneLifecycle, SingletonIsLookedUpWhenTheCacheIsEmpty) {
    EXPECT_EQ(Singleton<Kept>::get(), nullptr);
    auto& k = world->create("k").add<Kept>();
    EXPECT_EQ(Singleton<Kept>::get(), &k);
    destroy(k.object());
    EXPECT_EQ(Singleton<Kept>::get(), nullptr);
}

TEST_F(SceneLifecycle, QuitCallsOnQuitOnCreatedComponentsEvenInactiveThenTearsDown) {
    auto& a = world->create("a");
    a.add<Tracer>("a");
    world->start();
    a.setActive(false);
    // Drains the "a.disabled" entry of the deactivation. Quitting does not disable the component a
    // second time.
    take();
    world->quit();
    EXPECT_EQ(take(), (std::vector<std::string>{"a.quit", "a.destroyed"}));
}

struct Thrower : Component {
    void onFrame() override { throw std::runtime_error("boom"); }
};

// The thrower is created before the tracer, and good.frame must still appear, so the exception
// costs only the callback that threw it. The log names both the error text and the object.
TEST_F(SceneLifecycle, ExceptionInCallbackIsLoggedAndTheLoopGoesOn) {
    world->create("bad").add<Thrower>();
    world->create("good").add<Tracer>("good");
    world->start();
    take();
    frames(1);
    EXPECT_TRUE(log.contains(LogLevel::Error, "boom"));
    EXPECT_TRUE(log.contains(LogLevel::Error, "bad"));
    auto j = take();
    EXPECT_NE(std::find(j.begin(), j.end(), "good.frame"), j.end());
}

TEST_F(SceneLifecycle, FixedStepsFollowTheAccumulatorAndTheScale) {
    auto& t = world->create("a").add<Tracer>("a");
    (void)t;
    world->start();
    Time::setFixedStep(0.02f);
    take();
    // A step of 0.02 s is twice the frame time, so the accumulator lets one step through every
    // second frame.
    world->runFrames(10, 0.01);  // 0.1 s of game time: five steps of 0.02
    auto j = take();
    EXPECT_EQ(std::count(j.begin(), j.end(), "a.step"), 5);
    Time::setScale(0);
    world->runFrames(10, 0.01);
    j = take();
    EXPECT_EQ(std::count(j.begin(), j.end(), "a.step"), 0);
    EXPECT_EQ(std::count(j.begin(), j.end(), "a.frame"), 10) << "frames still run at scale 0";
}

}  // namespace
