/*
 * Exercises two ways in which gameplay reports what happened: events raised to subscribed
 * components, and analytics events sent to an installed backend. A small component counts the
 * raises it hears and keeps the last payload, so subscription, unsubscription and payload types
 * can be checked. For analytics, a recording backend is installed before each test, and the tests
 * read back the names and parameter maps it stored.
 */
#include <gtest/gtest.h>

#include "core/AnalyticsReporter.h"
#include "core/EventManager.h"
#include "engine/platform/RecordingAnalytics.h"
#include "tests/support/WorldFixture.h"

namespace {

// Stands in for a job or mission: counts what it hears while enabled.
struct Counter : engine::Component {
    // Must be set before the component is first enabled, because onEnabled dereferences it.
    EventManager::JobEvent* event = nullptr;
    int heard = 0;
    std::any last;
    void onEnabled() override { event->add(this, &Counter::onEvent); }
    // Removes the same object and method pair that onEnabled added, so disabling a counter takes
    // away its own subscription and leaves the others in place.
    void onDisabled() override { event->remove(this, &Counter::onEvent); }
    void onEvent(const std::any& data) {
        ++heard;
        last = data;
    }
};

class EventHub : public test::WorldFixture {
protected:
    // Builds the object inactive so that adding the component does not enable it while its event
    // is still null. Activating it at the end is what subscribes it.
    Counter& counter(EventManager::JobEvent& e) {
        auto& obj = world->create("counter");
        obj.setActive(false);
        auto& c = obj.add<Counter>();
        c.event = &e;
        obj.setActive(true);
        return c;
    }
};

// Also checks that no listener is left on this event from elsewhere before raising it with nobody
// to hear.
TEST_F(EventHub, RaiseWithoutSubscribersChangesNothing) {
    EXPECT_FALSE(EventManager::StopCarEvent.hasListeners());
    EventManager::Raise(EventManager::StopCarEvent, 3);
}

TEST_F(EventHub, EverySubscriberSeesOneRaiseOnceAndStopsHearingWhenDisabled) {
    world->start();
    auto& job = counter(EventManager::StopCarFirstTimeEvent);
    auto& mission = counter(EventManager::StopCarFirstTimeEvent);
    EventManager::Raise(EventManager::StopCarFirstTimeEvent);
    EXPECT_EQ(job.heard, 1);
    EXPECT_EQ(mission.heard, 1);
    // Disabling runs onDisabled, so the second raise reaches the mission alone: job stays at 1 and
    // mission goes to 2.
    job.setEnabled(false);
    EventManager::Raise(EventManager::StopCarFirstTimeEvent);
    EXPECT_EQ(job.heard, 1);
    EXPECT_EQ(mission.heard, 2);
}

TEST_F(EventHub, PayloadsArriveAsRaised) {
    world->start();
    auto& coins = counter(EventManager::CoinCollectEvent);
    auto& crash = counter(EventManager::CarCrashEvent);
    EventManager::Raise(EventManager::CoinCollectEvent, 5);
    // The pair is built as a CarPair explicitly, since std::any_cast succeeds only for the exact
    // type stored and throws std::bad_any_cast otherwise.
    EventManager::Raise(EventManager::CarCrashEvent, EventManager::CarPair(nullptr, nullptr));
    EXPECT_EQ(std::any_cast<int>(coins.last), 5);
    EXPECT_NO_THROW((void)std::any_cast<EventManager::CarPair>(crash.last));
}

class AnalyticsEvents : public test::WorldFixture {
protected:
    AnalyticsEvents() {
        auto owned = std::make_unique<engine::RecordingAnalytics>();
        // Taken before the move, which leaves owned empty. Analytics owns the recorder from then
        // on; rec only observes it and must not be deleted.
        rec = owned.get();
        engine::Analytics::install(std::move(owned));
    }
    engine::RecordingAnalytics* rec;
};

// An empty optional, a vector, a null vector pointer and no argument at all each pick a different
// call form. The vector's elements become data_0, data_1 and so on by position; the others add no
// parameters.
TEST_F(AnalyticsEvents, OverloadsBuildTheirParameterMaps) {
    using E = AnalyticsReporter::CustomEvent;
    using V = AnalyticsReporter::Value;
    AnalyticsReporter::RecordEvent(E::Round_Score, std::optional<V>{});
    std::vector<V> arr{V(std::string("a")), V(2)};
    AnalyticsReporter::RecordEvent(E::Banner_Gift, &arr);
    // The cast gives the null a type, so that it selects the vector overload.
    AnalyticsReporter::RecordEvent(E::Banner_Job, static_cast<const std::vector<V>*>(nullptr));
    AnalyticsReporter::RecordEvent(E::Button_MysteryBox);
    // An assertion rather than an expectation, because the lines below index the four events.
    ASSERT_EQ(rec->events().size(), 4u);
    EXPECT_EQ(rec->events()[0].name, "Round_Score");
    EXPECT_TRUE(rec->events()[0].params.empty());
    EXPECT_EQ(rec->events()[1].params,
              (engine::AnalyticsParams{{"data_0", V(std::string("a"))}, {"data_1", V(2)}}));
    EXPECT_TRUE(rec->events()[2].params.empty());
    EXPECT_EQ(rec->events()[3].name, "Button_MysteryBox");
}

TEST_F(AnalyticsEvents, RoundCountersRiseThroughTheLaunchAndLengthCountsOnlyPlay) {
    using V = AnalyticsReporter::Value;
    // Each round plays 0.5 + 0.25 = 0.75 s. The round count carries over, reaching 3, while the
    // length starts afresh each round: a running sum would report 2.25.
    for (int round = 1; round <= 3; ++round) {
        AnalyticsReporter::OnRoundPlaying();
        AnalyticsReporter::OnRoundFrame(0.5f);
        AnalyticsReporter::OnRoundFrame(0.25f);
        AnalyticsReporter::OnRoundEnded(10 * round);
    }
    const auto* amount = rec->last("Round_Amount");
    ASSERT_NE(amount, nullptr);
    EXPECT_EQ(amount->params, (engine::AnalyticsParams{{"data_0", V(3)}}));
    EXPECT_EQ(rec->last("Round_Length")->params, (engine::AnalyticsParams{{"data_0", V(0.75f)}}));
    EXPECT_EQ(rec->last("Round_Score")->params, (engine::AnalyticsParams{{"data_0", V(30)}}));
    engine::resetStatics();  // a new launch
    EXPECT_EQ(AnalyticsReporter::roundCount, 0);
}

}  // namespace
