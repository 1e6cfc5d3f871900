/*
 * Checks when, and in what order, callbacks handed to ServiceQueue::post are run. The tests post
 * small lambdas, advance the world with frames(), and compare g_log with the expected sequence.
 * The log is shared by the whole file, so the fixture empties it before each test. Owners, delays,
 * exceptions and a replaced world are each tried against the same rule: an answer is delivered at
 * a later frame, not inside the call that posts it.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/platform/ServiceQueue.h"
#include "tests/engine/platform/ServicesFixture.h"

using namespace engine;

namespace {

std::vector<std::string> g_log;

// Asks in its first onFrame and notes each frame, so the log shows where the answer lands.
struct Asker : Component {
    int frame = 0;
    void onFrame() override {
        g_log.push_back("frame " + std::to_string(++frame));
        if (frame != 1) return;
        // Posted between two log entries: if post ran its callback at once, "answer" would land
        // before "asked".
        ServiceQueue::post([] { g_log.push_back("answer"); });
        g_log.push_back("asked");
    }
};

struct Owner : Component {};

class ServiceQueueTest : public test::ServicesFixture {
  protected:
    ServiceQueueTest() { g_log.clear(); }
    // An empty owner ties the answer to nobody. With later = 0 it comes in the next frame, and
    // with later = 2 in the third. The note is captured by copy because the caller's string may be
    // gone by then.
    void post(const std::string& note, Handle<Component> owner = {}, int later = 0) {
        ServiceQueue::post([note] { g_log.push_back(note); }, owner, later);
    }
};

}  // namespace

TEST_F(ServiceQueueTest, AnswerComesInStepOneOfTheNextFrameNeverInsideTheCall) {
    world->create("asker").add<Asker>();
    world->start();
    frames(1);
    EXPECT_EQ(g_log, (std::vector<std::string>{"frame 1", "asked"}));
    frames(1);
    // "answer" stands before "frame 2", so the queue delivers before components get their onFrame.
    EXPECT_EQ(g_log, (std::vector<std::string>{"frame 1", "asked", "answer", "frame 2"}));
}

TEST_F(ServiceQueueTest, SeveralRequestsInFlightAnswerInPostingOrder) {
    post("a");
    post("b");
    post("c");
    EXPECT_TRUE(g_log.empty());
    frames(1);
    EXPECT_EQ(g_log, (std::vector<std::string>{"a", "b", "c"}));
    frames(3);
    EXPECT_EQ(g_log.size(), 3u) << "each answer is delivered once";
}

TEST_F(ServiceQueueTest, AnswerPostedWhileDeliveringWaitsForTheNextFrame) {
    // The inner post happens during delivery. If the same pass picked it up, a callback that keeps
    // posting could hold the frame forever.
    ServiceQueue::post([this] {
        g_log.push_back("first");
        post("second");
    });
    frames(1);
    EXPECT_EQ(g_log, (std::vector<std::string>{"first"}));
    frames(1);
    EXPECT_EQ(g_log, (std::vector<std::string>{"first", "second"}));
}

TEST_F(ServiceQueueTest, AnswersForADeadOwnerAreDroppedOthersStillCome) {
    auto& alive = world->create("alive").add<Owner>();
    auto& doomed = world->create("doomed").add<Owner>();
    auto& doomedComponent = world->create("doomed component").add<Owner>();
    world->start();
    post("alive", &alive);
    post("doomed", &doomed);
    post("component", &doomedComponent);
    post("nobody");
    // One owner goes with its whole object, the other as a single component whose object stays.
    // Both die after posting and before delivery.
    world->destroy(doomed.object());
    world->destroy(doomedComponent);
    frames(1);
    EXPECT_EQ(g_log, (std::vector<std::string>{"alive", "nobody"}));
}

TEST_F(ServiceQueueTest, LateAnswersWaitTheirFramesAndDoNotHoldBackOthers) {
    post("late", {}, 2);
    post("prompt");
    frames(1);
    EXPECT_EQ(g_log, (std::vector<std::string>{"prompt"}));
    frames(1);
    EXPECT_EQ(g_log.size(), 1u);
    frames(1);
    EXPECT_EQ(g_log, (std::vector<std::string>{"prompt", "late"}));
}

TEST_F(ServiceQueueTest, ThrowingCallbackIsLoggedAndTheRestAreDelivered) {
    // Posted first, so "after" arrives only if the exception does not end the delivery loop.
    ServiceQueue::post([] { throw std::runtime_error("boom"); });
    post("after");
    frames(1);
    EXPECT_EQ(g_log, (std::vector<std::string>{"after"}));
    EXPECT_TRUE(log.contains(LogLevel::Error, "boom"));
}

TEST_F(ServiceQueueTest, AnswerPostedWithNoWorldWaitsForTheNextWorld) {
    // With no world there is no queue system to hold the answer, so it must be kept outside and
    // handed to the next world's queue.
    world.reset();
    post("boot");
    world = std::make_unique<World>();
    world->system<ServiceQueue>();  // as the app does at boot
    EXPECT_TRUE(g_log.empty());
    frames(1);
    EXPECT_EQ(g_log, (std::vector<std::string>{"boot"}));
}

TEST_F(ServiceQueueTest, QueueIsMadeOnFirstUseOfAWorldWithoutOne) {
    // Replaces the fixture's world, which already has a queue, with a bare one.
    world = std::make_unique<World>();
    post("made");
    frames(1);
    EXPECT_EQ(g_log, (std::vector<std::string>{"made"}));
}
