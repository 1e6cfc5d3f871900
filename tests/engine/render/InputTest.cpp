// Input sampled once per frame: touch phases across frames, pointer 0, keys, axes.
#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/scene/SceneObject.h"
#include "tests/support/WorldFixture.h"

namespace {

using engine::Input;
using engine::Key;
using engine::TouchPhase;
using engine::Vec2;

// What pointer 0 looked like in each frame it ran.
struct PointerProbe : engine::Component {
    struct Seen {
        bool pressed, held, released;
        Vec2 position;
        int touches;
    };
    std::vector<Seen> seen;
    // Records the input as a component sees it in its own frame, which is after the sampling step.
    // One entry is added for each frame.
    void onFrame() override {
        seen.push_back({Input::pointerPressed(), Input::pointerHeld(), Input::pointerReleased(),
                        Input::pointerPosition(), Input::touchCount()});
    }
};

class InputTest : public test::WorldFixture {
protected:
    // The probe is running before any input is injected, so the first frame of a test is also its
    // first entry.
    InputTest() {
        probe = &world->create("Probe").add<PointerProbe>();
        world->start();
    }
    // Needs at least one frame to have run, since back() on an empty vector is undefined.
    const PointerProbe::Seen& last() const { return probe->seen.back(); }
    PointerProbe* probe;
};

TEST_F(InputTest, PressHoldMoveReleaseAcrossFrames) {
    // Injected ahead of the table so that the check below can show that it is still invisible.
    // This is why the loop skips the first row's inject.
    Input::injectTouch(0, TouchPhase::Began, Vec2(100, 200));
    EXPECT_FALSE(Input::pointerHeld()) << "nothing shows before the next sample";
    struct Frame {
        const char* what;
        std::function<void()> inject;
        bool pressed, held, released;
        TouchPhase phase;
        // delta is the movement since the frame before: from (100, 200) to (110, 190) gives (10,
        // -10), and it falls back to zero when nothing moves.
        Vec2 position, delta;
        int touches;
    } frames_[] = {
        {"press", [] {}, true, true, false, TouchPhase::Began, {100, 200}, {0, 0}, 1},
        {"hold", [] {}, false, true, false, TouchPhase::Stationary, {100, 200}, {0, 0}, 1},
        {"move", [] { Input::injectTouch(0, TouchPhase::Moved, Vec2(110, 190)); }, false, true, false,
         TouchPhase::Moved, {110, 190}, {10, -10}, 1},
        {"still", [] {}, false, true, false, TouchPhase::Stationary, {110, 190}, {0, 0}, 1},
        {"release", [] { Input::injectTouch(0, TouchPhase::Ended, Vec2(112, 190)); }, false, false, true,
         TouchPhase::Ended, {112, 190}, {2, 0}, 1},
        {"gone", [] {}, false, false, false, TouchPhase::Ended, {112, 190}, {0, 0}, 0},
    };
    for (size_t i = 0; i < std::size(frames_); ++i) {
        const Frame& f = frames_[i];
        if (i > 0) f.inject();
        frames(1);
        const auto& s = last();
        EXPECT_EQ(s.pressed, f.pressed) << f.what;
        EXPECT_EQ(s.held, f.held) << f.what;
        EXPECT_EQ(s.released, f.released) << f.what;
        EXPECT_EQ(s.position, f.position) << f.what << ": the pointer stays where it was last";
        EXPECT_EQ(s.touches, f.touches) << f.what;
        // In the "gone" row there is no touch left, so its phase and delta are not compared. The
        // touch count above makes sure that the touch is missing only there.
        if (const engine::Touch* t = Input::findTouch(0)) {
            EXPECT_EQ(t->phase, f.phase) << f.what;
            EXPECT_EQ(t->delta, f.delta) << f.what;
        }
    }
}

// Began and Ended arrive before the same sample but are spread over two frames. Merged into one, a
// quick tap could pass without a frame in which the pointer counts as pressed.
TEST_F(InputTest, AFreshTapIsOnlyTheBeganFrameEvenWhenPressAndReleaseShareAFrame) {
    Input::injectTouch(0, TouchPhase::Began, Vec2(5, 5));
    Input::injectTouch(0, TouchPhase::Ended, Vec2(5, 5));
    frames(3);
    ASSERT_EQ(probe->seen.size(), 3u);
    EXPECT_TRUE(probe->seen[0].pressed);
    EXPECT_FALSE(probe->seen[0].released);
    EXPECT_FALSE(probe->seen[1].pressed);
    EXPECT_TRUE(probe->seen[1].released);
    EXPECT_FALSE(probe->seen[2].pressed || probe->seen[2].held || probe->seen[2].released);
}

TEST_F(InputTest, SeveralFingersKeepTheirIdsAndOnlyTouchZeroIsThePointer) {
    Input::injectTouch(3, TouchPhase::Began, Vec2(10, 10));
    frames(1);
    EXPECT_FALSE(last().held) << "touch 3 is not pointer 0";
    Input::injectTouch(0, TouchPhase::Began, Vec2(20, 20));
    // A cancelled touch stays listed for the frame that reports it, so two touches are counted
    // here, in the order in which they began. One frame later it is gone and touch 0 moves up to
    // index 0.
    Input::injectTouch(3, TouchPhase::Cancelled, Vec2(11, 10));
    frames(1);
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::touches()[0].id, 3);
    EXPECT_EQ(Input::touches()[0].phase, TouchPhase::Cancelled);
    EXPECT_EQ(Input::touches()[1].phase, TouchPhase::Began);
    frames(1);
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::touches()[0].id, 0);
}

TEST_F(InputTest, InjectedDuringAFrameShowsFromTheNextAndStaysForTheWholeFrame) {
    struct Injector : engine::Component {
        std::vector<bool> held;
        void onFrame() override {
            // Two entries are written per frame, one before and one after the injection. Frame 1
            // gives false, false although the key goes down between them, and frame 2 gives true,
            // true.
            held.push_back(Input::keyHeld(Key::Space));
            if (held.size() == 1) Input::injectKey(Key::Space, true);
            held.push_back(Input::keyHeld(Key::Space));
        }
    };
    // The fixture has already started the world, so this component joins a running one and must
    // still get both frames.
    auto& inj = world->create("Injector").add<Injector>();
    frames(2);
    EXPECT_EQ(inj.held, (std::vector<bool>{false, false, true, true}));
}

TEST_F(InputTest, KeysAndAxes) {
    Input::injectKey(Key::Left, true);
    frames(1);
    EXPECT_TRUE(Input::keyPressed(Key::Left));
    EXPECT_TRUE(Input::keyHeld(Key::Left));
    // Left counts as -1 on this axis and D as +1. Held together they add up to 0, and once Left is
    // let go D alone gives 1.
    EXPECT_EQ(Input::axis("Horizontal"), -1.0f);
    Input::injectKey(Key::D, true);
    frames(1);
    // The key is still down, but pressed is true only in the frame in which it went down.
    EXPECT_FALSE(Input::keyPressed(Key::Left));
    EXPECT_EQ(Input::axis("Horizontal"), 0.0f) << "opposite keys cancel";
    Input::injectKey(Key::Left, false);
    frames(1);
    EXPECT_TRUE(Input::keyReleased(Key::Left));
    EXPECT_FALSE(Input::keyHeld(Key::Left));
    EXPECT_EQ(Input::axis("Horizontal"), 1.0f);
    EXPECT_EQ(Input::axis("Vertical"), 0.0f);

    // The negative key comes first and the positive one second, so W gives +1.
    Input::setAxis("Throttle", Key::S, Key::W);
    Input::injectKey(Key::W, true);
    frames(1);
    EXPECT_EQ(Input::axis("Throttle"), 1.0f);
    // An unknown axis reads as 0. It is asked for twice to show that the warning is not repeated,
    // which matters for code that reads an axis every frame.
    EXPECT_EQ(Input::axis("Nope"), 0.0f);
    EXPECT_EQ(Input::axis("Nope"), 0.0f);
    EXPECT_EQ(log.count(engine::LogLevel::Warning), 1) << "one warning per unknown axis";
    EXPECT_EQ(engine::keyFromName("F5"), Key::F5);
    EXPECT_EQ(engine::keyFromName("space"), Key::Space);
    // A name with no key behind it gives Key::Unknown, so callers can test for it.
    EXPECT_EQ(engine::keyFromName("f13"), Key::Unknown);
}

TEST_F(InputTest, CancelAllLetsGoOfEverything) {
    Input::injectTouch(0, TouchPhase::Began, Vec2(1, 1));
    Input::injectKey(Key::W, true);
    frames(1);
    // Held touches end as Cancelled and held keys as released, so code waiting for a release still
    // gets one. The touch remains findable in that frame, which the lookup below relies on.
    Input::injectCancelAll();
    frames(1);
    EXPECT_TRUE(last().released);
    EXPECT_EQ(Input::findTouch(0)->phase, TouchPhase::Cancelled);
    EXPECT_TRUE(Input::keyReleased(Key::W));
}

TEST_F(InputTest, ResetBetweenTestsStartsClean) {
    Input::injectTouch(0, TouchPhase::Began, Vec2(1, 1));
    Input::setAxis("Extra", Key::A, Key::B);
    frames(1);
    // Takes effect at once, without a frame in between. The added axis is forgotten and reads as 0
    // like any unknown name.
    engine::resetStatics();
    EXPECT_EQ(Input::touchCount(), 0);
    EXPECT_FALSE(Input::pointerHeld());
    EXPECT_EQ(Input::axis("Extra"), 0.0f);
    EXPECT_EQ(Input::axis("Horizontal"), 0.0f) << "the default axes are back";
}

}  // namespace
