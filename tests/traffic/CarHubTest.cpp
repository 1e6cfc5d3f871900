// The car hub: set-up order and warnings, the fixed per-frame and per-step order, the snapshot rules and
// the timed death sequence.
#include <gtest/gtest.h>

#include "engine/physics/Collider.h"
#include "round/GameModeManager.h"
#include "tests/traffic/CarFixture.h"
#include "traffic/Base_InputController.h"
#include "traffic/car/BriskoCar_Audio.h"
#include "traffic/car/BriskoCar_BrakeLights.h"
#include "traffic/car/BriskoCar_IndicatorUI.h"
#include "traffic/car/BriskoCar_LightIndicators.h"
#include "traffic/car/BriskoCar_Suspension.h"
#include "traffic/car/BriskoCar_VisualFeedback.h"

using namespace BriskoTools;
using engine::Vec3;
using test::journal;

namespace {

// Entries with a dot mark set-up, deaths, steps and trails; plain names such as "motion" mark a
// part's frame update. The death tests filter on that dot, so new entries have to keep to it.
void note(const std::string& s) {
    journal().push_back(s);
}

// The recording parts write their note before calling the base, so the journal shows the order in
// which the hub calls them, whatever the base goes on to do. Where the base is not called, the
// note stands in for the work.
struct RecCollision : BriskoCar_Collision {
    void InitializeComponent(BriskoCar_Root& car) override {
        note("collision.init");
        BriskoCar_Collision::InitializeComponent(car);
    }
    void UpdateFunction(float dt) override {
        note("collision");
        BriskoCar_Collision::UpdateFunction(dt);
    }
    void OnCarDeath(const engine::Contact* c) override {
        note(c ? "collision.death(hit)" : "collision.death");
        BriskoCar_Collision::OnCarDeath(c);
    }
};
struct RecController : Base_InputController {
    int frame = 0;
    void InitializeComponent(BriskoCar_Root& car) override {
        note("controller.init");
        Base_InputController::InitializeComponent(car);
    }
    // Each frame's input is the frame number, so the motion shows whose frame it read.
    void UpdateFunction(float) override {
        note("controller");
        // The first frame gives 0.01, the second 0.02, and so on.
        x_input = y_input = static_cast<float>(++frame) / 100.0f;
    }
    // Keeps the whole part of the point's x, enough to tell which contact point the hub passed on.
    void OnCarDeath(const Vec3& p) override { note("controller.death at " + std::to_string(static_cast<int>(p.x))); }
};
struct RecMotion : BriskoCar_Motion {
    void InitializeComponent(BriskoCar_Root& car) override {
        note("motion.init");
        BriskoCar_Motion::InitializeComponent(car);
    }
    void UpdateFunction(float dt) override {
        note("motion");
        BriskoCar_Motion::UpdateFunction(dt);
    }
    void UpdateFixedFunction(float dt) override {
        note("motion.step");
        // Copied before the base runs, so it holds what the hub took from the body and not what
        // the motion made of it.
        seenAtStep = root->rbVariables;
        BriskoCar_Motion::UpdateFixedFunction(dt);
        // Done after the base, so these values are the last ones in the snapshot when the hub
        // writes back to the body. Every one differs from what the test set on the body, so any
        // that gets through shows.
        if (rewrite) {
            root->rbVariables.Velocity = Vec3(99, 0, 0);
            root->rbVariables.CenterOfMass = Vec3(5, 5, 5);
            root->rbVariables.AngularVelocity = Vec3(0, 3, 0);
            root->rbVariables.Mass = 7.0f;
            root->rbVariables.Drag = 0.5f;
            root->rbVariables.AngularDrag = 0.25f;
        }
    }
    void OnCarDeath(const engine::Contact* c) override {
        note("motion.death");
        BriskoCar_Motion::OnCarDeath(c);
    }
    RigidBodyVariables seenAtStep;
    bool rewrite = false;
};
struct RecSuspension : BriskoCar_Suspension {
    std::string name;
    explicit RecSuspension(std::string n = "") : name(std::move(n)) {}
    // Replaces the real trail work, so these suspensions need no trail of their own. The name
    // tells the two apart in the journal.
    void _UpdateTrailRenderer() override { note("trail." + name); }
};
struct RecAudio : BriskoCar_Audio {
    void InitializeComponent(BriskoCar_Root&) override { note("audio.init"); }
    void UpdateFunction(float) override { note("audio"); }
};
struct RecIndicator : BriskoCar_IndicatorUI {
    void InitializeComponent(BriskoCar_Root& car) override {
        note("bubble.init");
        BriskoCar_IndicatorUI::InitializeComponent(car);
    }
    void UpdateFunction(float) override { note("bubble"); }
};
struct RecFeedback : BriskoCar_VisualFeedback {
    void InitializeComponent(BriskoCar_Root& car) override {
        note("feedback.init");
        BriskoCar_VisualFeedback::InitializeComponent(car);
    }
    void UpdateFunction(float) override { note("feedback"); }
};
struct RecLights : BriskoCar_LightIndicators {
    void InitializeComponent(BriskoCar_Root& car) override {
        note("lights.init");
        BriskoCar_LightIndicators::InitializeComponent(car);
    }
    void UpdateFunction(float) override { note("lights"); }
    void OnCarDeath(const engine::Contact* c) override {
        note("lights.death");
        BriskoCar_LightIndicators::OnCarDeath(c);
    }
};
struct RecBrakes : BriskoCar_BrakeLights {
    void InitializeComponent(BriskoCar_Root& car) override {
        note("brakes.init");
        BriskoCar_BrakeLights::InitializeComponent(car);
    }
    void OnCarDeath(const engine::Contact* c) override {
        note("brakes.death");
        BriskoCar_BrakeLights::OnCarDeath(c);
    }
};

// A car made by hand from recording parts; `full` adds every optional part.
class CarHub : public test::WorldFixture {
protected:
    CarHub() {
        journal().clear();
        engine::Time::setFixedStep(1.0f / 64.0f);
        world->system<engine::PhysicsWorld>();
    }

    // Wires the parts by hand, starts the world and then runs the hub's set-up, which needs the
    // parts to be in place. The handles of optional parts stay empty unless full is set.
    BriskoCar_Root& build(bool full) {
        auto& obj = world->create("Car");
        auto& b = obj.add<engine::Body>();
        // Without gravity the body keeps the velocities that the tests give it.
        b.setUseGravity(false);
        world->create("Box", &obj).add<engine::Collider>().setBox(Vec3(0, 0.5f, 0), Vec3(1, 1, 2));
        auto& car = obj.add<BriskoCar_Root>();
        car.collision = obj.add<RecCollision>();
        motionPart = &obj.add<RecMotion>();
        car.motion = *motionPart;
        for (const char* n : {"front", "back"}) {
            auto& w = world->create(n, &obj).add<RecSuspension>(n);
            car.suspension.emplace_back(w);
        }
        // An empty entry in the list, which the hub has to step over when it updates the trails.
        car.suspension.emplace_back();
        if (full) {
            controller = &obj.add<RecController>();
            car.inputController = *controller;
            car.audio = obj.add<RecAudio>();
            car.indicatorUI = obj.add<RecIndicator>();
            car.visualFeedback = obj.add<RecFeedback>();
            car.lightIndicators = obj.add<RecLights>();
            car.brakeLights = obj.add<RecBrakes>();
        }
        world->start();
        car.InitializeComponents();
        return car;
    }

    // Hands over the journal and empties it, so the next check sees just what happened since this
    // one.
    std::vector<std::string> take() {
        auto out = journal();
        journal().clear();
        return out;
    }

    RecMotion* motionPart = nullptr;
    RecController* controller = nullptr;
};

TEST_F(CarHub, SetUpRunsThePartsInOrderAndTakesTheBody) {
    BriskoCar_Root& car = build(true);
    // Set-up order is not frame order: the motion is set up before the controller, but in a frame
    // the controller runs first so that the motion gets fresh input.
    EXPECT_EQ(take(), (std::vector<std::string>{"collision.init", "motion.init", "controller.init", "bubble.init",
                                                "lights.init", "feedback.init", "audio.init", "brakes.init"}));
    // build() never assigns the body; the hub finds it on its own object during set-up.
    EXPECT_EQ(car.rigidbody.get(), car.object().get<engine::Body>());
    EXPECT_EQ(log.count(engine::LogLevel::Warning), 0);
}

TEST_F(CarHub, MissingOptionalPartsAreReportedOnceInOrder) {
    build(false);
    const std::vector<std::string> expected = {"Missing Audio Channel Reference", "Missing Input Controller Reference",
                                               "Missing Indicator UI Reference", "Missing LightIndicator Reference",
                                               "Missing Visual Feedback Reference"};
    // The whole list is compared, so an extra or repeated warning fails too. The brake lights are
    // also missing here, and the hub says nothing about them.
    EXPECT_EQ(log.messages(engine::LogLevel::Warning), expected);
}

TEST_F(CarHub, FrameOrderIsFixedAndTrailsStopOnceTheCarIsDead) {
    BriskoCar_Root& car = build(true);
    // Drops the set-up entries, which would otherwise stand in front of the frame's.
    take();
    car.UpdateFunctions(0.01f);
    const std::vector<std::string> alive = {"collision", "controller", "motion",   "trail.front", "trail.back",
                                            "audio",     "bubble",     "feedback", "lights"};
    EXPECT_EQ(take(), alive);
    EXPECT_FLOAT_EQ(motionPart->x_input, 0.01f) << "the motion reads this frame's input";
    // Sets the flag alone, without the death sequence. The trails drop out of the frame, and the
    // other parts go on being updated.
    car.collision->isDead = true;
    car.UpdateFunctions(0.01f);
    EXPECT_EQ(take(),
              (std::vector<std::string>{"collision", "controller", "motion", "audio", "bubble", "feedback", "lights"}));
}

TEST_F(CarHub, StepSnapshotsTheBodyAndWritesBackOnlyMassAndDrags) {
    BriskoCar_Root& car = build(false);
    engine::Body& b = *car.rigidbody;
    b.setVelocity(Vec3(0, 0, 4));
    b.setAngularVelocity(Vec3(0, 1, 0));
    b.setDrag(0.3f);
    b.setAngularDrag(0.7f);
    // After a quarter turn about Y the car's own X axis points along the world's -Z, so a world
    // velocity of (0, 0, 4) reads as -4 on local x and 0 on local z.
    car.transform().setRotation(engine::math::euler(Vec3(0, 90, 0)));
    const Vec3 com = b.localCentreOfMass();
    // The motion now overwrites six snapshot fields at the end of its step. Mass and the two drags
    // should reach the body; velocity, spin and centre of mass should not.
    motionPart->rewrite = true;
    car.UpdateFixedFunctions(1.0f / 64.0f);

    const RigidBodyVariables& seen = motionPart->seenAtStep;
    EXPECT_EQ(seen.Velocity, Vec3(0, 0, 4));
    EXPECT_EQ(seen.AngularVelocity, Vec3(0, 1, 0));
    EXPECT_FLOAT_EQ(seen.Drag, 0.3f);
    EXPECT_FLOAT_EQ(seen.AngularDrag, 0.7f);
    EXPECT_NEAR(seen.localVelocity.x, -4.0f, 1e-5f) << "turned into the car's own axes";
    EXPECT_NEAR(seen.localVelocity.z, 0.0f, 1e-5f);
    EXPECT_EQ(car.tVariables.Position, car.transform().position());

    EXPECT_EQ(b.velocity(), Vec3(0, 0, 4)) << "a snapshot velocity change never reaches the body";
    EXPECT_EQ(b.angularVelocity(), Vec3(0, 1, 0));
    EXPECT_EQ(b.localCentreOfMass(), com);
    EXPECT_FLOAT_EQ(b.mass(), 7.0f);
    EXPECT_FLOAT_EQ(b.drag(), 0.5f);
    EXPECT_FLOAT_EQ(b.angularDrag(), 0.25f);
    EXPECT_EQ(car.rbVariables.Velocity, Vec3(99, 0, 0)) << "later reads see the snapshot until the next step";
}

TEST_F(CarHub, SpeedCapChangesOnlyTheSnapshot) {
    BriskoCar_Root& car = build(false);
    MotionSettings slow;
    slow.maxSpeed = 3.0f;
    // The settings are shared and const, so the test swaps in a changed copy and leaves other
    // users of the old settings alone.
    motionPart->motionSettings = std::make_shared<const MotionSettings>(slow);
    car.rigidbody->setVelocity(Vec3(0, 1, 10));
    car.UpdateFixedFunctions(1.0f / 64.0f);
    // The cap works on the ground plane: 10 along z becomes 3, while the vertical 1 is kept. The
    // body itself goes on at 10.
    EXPECT_NEAR(glm::length(Vec3(car.rbVariables.Velocity.x, 0, car.rbVariables.Velocity.z)), 3.0f, 1e-4f);
    EXPECT_FLOAT_EQ(car.rbVariables.Velocity.y, 1.0f);
    EXPECT_EQ(car.rigidbody->velocity(), Vec3(0, 1, 10));
}

// A round state, whether the crash caused the game over, and the number of frames expected before
// the death effects run.
struct DeathCase {
    GameState state;
    bool causedGameOver;
    int framesBeforeEffects;
};

class CarDeath : public CarHub, public ::testing::WithParamInterface<DeathCase> {};

// 1/64 s frames: 0.25 s is 16 frames; no delay resumes on the next frame.
TEST_P(CarDeath, EffectsWaitOnlyForACrashThatEndsARoundBeingPlayed) {
    const DeathCase& c = GetParam();
    auto& modeObj = world->create("GameMode");
    auto& mode = modeObj.add<GameMode_Zorvik>();
    modeObj.add<GameModeManager>().gameMode = mode;
    BriskoCar_Root& car = build(true);
    // Set after build() has started the world, so this is the state in force when the car dies.
    mode.gameState = c.state;
    take();
    engine::Contact hit;
    hit.points.push_back({Vec3(3, 0, 0), Vec3(1, 0, 0), 0.0f});
    car.OnCarDeath(&hit, c.causedGameOver);
    // The controller hears of the death inside the call, with the contact point's x of 3. The
    // other parts wait for the effects.
    EXPECT_EQ(take(), (std::vector<std::string>{"controller.death at 3"}));
    int waited = 0;
    // The limit of 40 makes a death that never comes fail the test and not hang it; the longest
    // wait expected is 16.
    while (journal().empty() && waited < 40) {
        EXPECT_TRUE(car.IsAlive()) << "alive until the effects";
        frames(1);
        ++waited;
        // Plain frame entries are thrown away, so they cannot end the wait in place of a death
        // entry.
        std::erase_if(journal(), [](const std::string& s) { return s.find('.') == std::string::npos; });
    }
    EXPECT_EQ(waited, c.framesBeforeEffects);
    // The motion goes first, then the collision, then the lamps. The "(hit)" mark shows that the
    // collision part is still given a contact after the delay.
    EXPECT_EQ(take(),
              (std::vector<std::string>{"motion.death", "collision.death(hit)", "lights.death", "brakes.death"}));
    EXPECT_FALSE(car.IsAlive());
}

// The first row meets both conditions for the delay and waits 16 frames. Each of the others fails
// one of them, by not causing the game over or by not being in play, and goes ahead on the next
// frame.
INSTANTIATE_TEST_SUITE_P(States, CarDeath,
                         ::testing::Values(DeathCase{GameState::GS_PLAYING, true, 16},
                                           DeathCase{GameState::GS_PLAYING, false, 1},
                                           DeathCase{GameState::GS_ENDING, true, 1},
                                           DeathCase{GameState::GS_IDLE, true, 1}));

TEST_F(CarHub, DeathWithoutControllerOrContactStillRunsTheEffects) {
    BriskoCar_Root& car = build(false);
    take();
    // No contact, no controller and no game mode in the world: the death still has to go through,
    // and the collision part is handed a null contact.
    car.OnCarDeath(nullptr, false);
    frames(1);
    auto seen = take();
    std::erase_if(seen, [](const std::string& s) { return s.find('.') == std::string::npos; });
    EXPECT_EQ(seen, (std::vector<std::string>{"motion.death", "collision.death"}));
}

}  // namespace
