/*
 * Exercises coroutine routines and delayed method calls on one component, with a text journal as
 * the record of what ran and in what order. Each test starts work on the Runner that the fixture
 * has put into a started world, advances it with frames(n) at 1/64 s a frame, and compares the
 * entries drained by take(). The component and the fixture share the journal, so the fixture
 * clears it before each test, and a test drains it wherever earlier entries would blur the next
 * check.
 */
#include <gtest/gtest.h>

#include "engine/scene/CallRegistry.h"
#include "tests/support/WorldFixture.h"

using namespace engine;
using test::journal;

namespace {

struct Runner : Component {
    void note(const std::string& s) { journal().push_back(s); }

    Routine waitsGameSeconds(float t) {
        note("begin");
        co_await wait::seconds(t);
        note("end");
    }
    Routine waitsRealSeconds(float t) {
        co_await wait::realSeconds(t);
        note("real");
    }
    // The loop has no exit of its own; it ends when the routine is stopped while suspended at the
    // wait. tick0 is written by the start itself, so n frames later the journal holds n + 1 ticks.
    Routine ticks() {
        for (int i = 0;; ++i) {
            note("tick" + std::to_string(i));
            co_await wait::nextFrame();
        }
    }
    Routine child() {
        note("child.begin");
        co_await wait::nextFrame();
        note("child.end");
    }
    Routine instantChild() {
        note("instant");
        co_return;
    }
    Routine parent() {
        note("parent.begin");
        co_await child();
        note("parent.mid");
        co_await instantChild();
        note("parent.end");
    }
    Routine stopsItself() {
        note("a");
        stopAllRoutines();
        note("b");  // runs on to its next wait, then is dropped
        co_await wait::nextFrame();
        note("never");
    }
    Routine throws() {
        co_await wait::nextFrame();
        throw std::runtime_error("routine failed");
    }
    // The routine keeps the pointer across frames, so the flag must outlive it.
    Routine untilFlag(bool* flag) {
        co_await wait::until([flag] { return *flag; });
        note("flag");
    }
    void Ping() { note("ping"); }
    void Pong() { note("pong"); }
};

// Delayed calls find their method by the text of its name, so a method must be listed here before
// callLater can schedule it.
ENGINE_CALLABLE(Runner, Ping);
ENGINE_CALLABLE(Runner, Pong);

class Routines : public test::WorldFixture {
protected:
    Routines() {
        journal().clear();
        obj = &world->create("runner");
        r = &obj->add<Runner>();
        world->start();
    }
    std::vector<std::string> take() {
        auto j = journal();
        journal().clear();
        return j;
    }
    SceneObject* obj;
    Runner* r;
};

// Both 1/64 and 0.25 are exact in binary floating point, so sixteen frames add up to the deadline
// without rounding, and a wait is due when the clock equals it.
TEST_F(Routines, RunsSynchronouslyToFirstWaitThenResumesWhenGameTimeIsDue) {
    r->startRoutine(r->waitsGameSeconds(0.25f));
    EXPECT_EQ(take(), (std::vector<std::string>{"begin"}));
    frames(15);  // 15/64 s < 0.25
    EXPECT_TRUE(take().empty());
    frames(1);  // 16/64 = 0.25
    EXPECT_EQ(take(), (std::vector<std::string>{"end"}));
}

TEST_F(Routines, ZeroSecondsWaitsOneFrameAndNeverResumesInTheFrameItBegan) {
    r->startRoutine(r->waitsGameSeconds(0));
    // Drains "begin". An "end" written too early would be lost here as well, and the last check
    // would then fail.
    take();
    frames(1);
    EXPECT_EQ(take(), (std::vector<std::string>{"end"}));
}

TEST_F(Routines, RealSecondWaitsRunAtTimeScaleZeroAndGameWaitsStandStill) {
    Time::setScale(0);
    frames(1);  // the new scale applies from this frame on
    r->startRoutine(r->waitsRealSeconds(0.5f));
    r->startRoutine(r->waitsGameSeconds(0.1f));
    take();
    // 33 frames are about 0.516 real seconds, past the 0.5 s wait. At scale 1 the 0.1 s game wait
    // would have ended by frame 7.
    frames(33);
    EXPECT_EQ(take(), (std::vector<std::string>{"real"}));
}

TEST_F(Routines, DeactivationStopsRoutinesAndDisablingDoesNot) {
    r->startRoutine(r->ticks());
    frames(1);
    r->setEnabled(false);
    frames(1);
    EXPECT_EQ(take(), (std::vector<std::string>{"tick0", "tick1", "tick2"}));
    obj->setActive(false);
    obj->setActive(true);
    frames(2);
    EXPECT_TRUE(take().empty()) << "reactivation restarts nothing";
}

TEST_F(Routines, StartOnInactiveObjectIsRefusedWithAWarning) {
    obj->setActive(false);
    // Calling ticks() only makes the routine. Its body first runs when startRoutine accepts it,
    // which is why a refusal leaves the journal empty.
    auto h = r->startRoutine(r->ticks());
    EXPECT_FALSE(h);
    EXPECT_TRUE(take().empty());
    EXPECT_EQ(log.count(LogLevel::Warning), 1);
}

TEST_F(Routines, ChildRoutineRunsInlineAndParentResumesWhenItEnds) {
    r->startRoutine(r->parent());
    EXPECT_EQ(take(), (std::vector<std::string>{"parent.begin", "child.begin"}));
    // One frame carries the parent to its end: the finished child resumes it at once, and a child
    // that never suspends costs no extra frame.
    frames(1);
    EXPECT_EQ(take(), (std::vector<std::string>{"child.end", "parent.mid", "instant", "parent.end"}));
}

TEST_F(Routines, StoppingAParentStopsItsChild) {
    auto h = r->startRoutine(r->parent());
    r->stopRoutine(h);
    frames(2);
    EXPECT_EQ(take(), (std::vector<std::string>{"parent.begin", "child.begin"}));
    EXPECT_FALSE(h.running());
}

TEST_F(Routines, StopFromInsideRunsToNextSuspensionThenDrops) {
    r->startRoutine(r->stopsItself());
    frames(2);
    EXPECT_EQ(take(), (std::vector<std::string>{"a", "b"}));
}

TEST_F(Routines, NamedRoutinesStopByName) {
    r->startRoutine("Ticks", r->ticks());
    // A name that matches nothing leaves other routines alone, as tick1 in the next frame shows.
    r->stopRoutine("Other");
    frames(1);
    r->stopRoutine("Ticks");
    frames(1);
    EXPECT_EQ(take(), (std::vector<std::string>{"tick0", "tick1"}));
}

TEST_F(Routines, ExceptionIsLoggedAndEndsOnlyThatRoutine) {
    r->startRoutine(r->throws());
    r->startRoutine(r->ticks());
    frames(2);
    EXPECT_TRUE(log.contains(LogLevel::Error, "routine failed"));
    EXPECT_EQ(take(), (std::vector<std::string>{"tick0", "tick1", "tick2"}));
    // The routine that threw is gone from the count; the one left is ticks().
    EXPECT_EQ(world->routines().liveCount(), 1u);
}

TEST_F(Routines, ConditionWaitIsFirstPolledNextFrame) {
    bool flag = true;
    r->startRoutine(r->untilFlag(&flag));
    frames(1);
    EXPECT_EQ(take(), (std::vector<std::string>{"flag"}));
}

TEST_F(Routines, DestroyingTheOwnerStopsItsRoutines) {
    r->startRoutine(r->ticks());
    destroy(*obj);
    frames(2);
    EXPECT_EQ(take(), (std::vector<std::string>{"tick0"}));
}

// ---- delayed calls ----

TEST_F(Routines, DelayedCallsDueInOneFrameRunInSchedulingOrder) {
    // Six frames are 0.094 s and seven are 0.109 s, so both calls fall due in the seventh. Pong is
    // scheduled first to tell scheduling order from name order.
    r->callLater("Pong", 0.1f);
    r->callLater("Ping", 0.1f);
    frames(7);  // 7/64 > 0.1
    EXPECT_EQ(take(), (std::vector<std::string>{"pong", "ping"}));
}

TEST_F(Routines, DelayedCallsSurviveStoppedRoutinesAndDisablingButNotCancel) {
    r->callLater("Ping", 0.05f);
    r->callLater("Pong", 0.05f);
    r->stopAllRoutines();
    r->setEnabled(false);
    r->cancelCalls("Pong");
    EXPECT_TRUE(r->isCallPending("Ping"));
    EXPECT_FALSE(r->isCallPending("Pong"));
    frames(4);
    EXPECT_EQ(take(), (std::vector<std::string>{"ping"}));
}

TEST_F(Routines, ZeroDelayRunsInTheNextFrameAndScaleZeroHoldsCalls) {
    r->callLater("Ping", 0);
    EXPECT_TRUE(take().empty());
    Time::setScale(0);
    frames(1);
    EXPECT_EQ(take(), (std::vector<std::string>{"ping"})) << "due at the scheduling stamp, one frame later";
    // With the game clock standing still, even a 0.01 s delay is never reached, while the zero
    // delay above was already due.
    r->callLater("Pong", 0.01f);
    frames(5);
    EXPECT_TRUE(take().empty());
}

// The 0.001 s interval would fall due about fifteen times in a frame of 0.0156 s, yet a frame
// makes one call and does not catch up on the rest.
TEST_F(Routines, RepeatingCallsRunAtMostOncePerFrame) {
    r->callRepeating("Ping", 0, 0.001f);
    frames(3);
    EXPECT_EQ(take(), (std::vector<std::string>{"ping", "ping", "ping"}));
    r->cancelCalls();
    frames(2);
    EXPECT_TRUE(take().empty());
}

TEST_F(Routines, UnknownMethodNameLogsAnErrorAndSchedulesNothing) {
    r->callLater("Nope", 0.1f);
    EXPECT_EQ(log.count(LogLevel::Error), 1);
    EXPECT_FALSE(r->isCallPending("Nope"));
}

}  // namespace
