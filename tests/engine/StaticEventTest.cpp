/*
 * Tests an event with static lifetime: subscription order, changes made while it is being raised,
 * dead listeners and handlers that throw. Handlers append to a shared list of calls, which the
 * fixture clears before each test. The event outlives the tests too, and resetStatics() empties
 * it.
 */
#include "engine/scene/StaticEvent.h"

#include <gtest/gtest.h>

#include "tests/support/WorldFixture.h"

using namespace engine;

namespace {

StaticEvent<int> g_event("Test");
std::vector<std::string> g_calls;

void freeHandler(int v) { g_calls.push_back("free" + std::to_string(v)); }

struct Listener : Component {
    std::string name;
    void onValue(int v) { g_calls.push_back(name + std::to_string(v)); }
    // Changes the handler list from inside a raise, removing itself and adding a free function, to
    // show that the raise under way does not notice.
    void onValueRemovesSelf(int v) {
        g_calls.push_back(name + "!" + std::to_string(v));
        g_event.remove(this, &Listener::onValueRemovesSelf);
        g_event.add(freeHandler);
    }
};

class StaticEvents : public test::WorldFixture {
protected:
    StaticEvents() { g_calls.clear(); }
    // The tests never start the world, so a handler needs a living component, not one that has had
    // its callbacks.
    Listener& listener(const std::string& name) {
        auto& l = world->create(name).add<Listener>();
        l.name = name;
        return l;
    }
};

TEST_F(StaticEvents, RaiseWithoutListenersDoesNothing) {
    EXPECT_FALSE(g_event.hasListeners());
    g_event.raise(1);
    EXPECT_TRUE(g_calls.empty());
}

TEST_F(StaticEvents, HandlersRunInSubscriptionOrderAndRemoveTakesTheLastEqualOne) {
    auto& a = listener("a");
    auto& b = listener("b");
    g_event.add(&a, &Listener::onValue);
    g_event.add(&b, &Listener::onValue);
    g_event.add(&a, &Listener::onValue);  // twice: called twice
    g_event.raise(1);
    // The list goes from a, b, a to a, b. Removing the first equal entry instead would leave b, a
    // and swap the last two calls.
    g_event.remove(&a, &Listener::onValue);
    g_event.remove(&b, &Listener::onValueRemovesSelf);  // absent: no-op
    g_event.raise(2);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"a1", "b1", "a1", "a2", "b2"}));
}

TEST_F(StaticEvents, ChangesDuringARaiseAffectOnlyLaterRaises) {
    auto& a = listener("a");
    auto& b = listener("b");
    g_event.add(&a, &Listener::onValueRemovesSelf);
    g_event.add(&b, &Listener::onValue);
    // b still runs although a has just changed the list, and the new freeHandler waits for the
    // next raise, where it comes after b.
    g_event.raise(1);
    g_event.raise(2);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"a!1", "b1", "b2", "free2"}));
}

TEST_F(StaticEvents, HandlersOfDeadComponentsAreSkippedAndResetEmptiesTheEvent) {
    auto& a = listener("a");
    g_event.add(&a, &Listener::onValue);
    destroy(a.object());
    g_event.raise(1);
    EXPECT_TRUE(g_calls.empty());
    resetStatics();
    EXPECT_FALSE(g_event.hasListeners());
}

TEST_F(StaticEvents, ThrowingHandlerIsLoggedAndTheRaiseGoesOn) {
    // Lambdas cannot be compared for equality, so this handler is removed by its token rather than
    // by value.
    auto token = g_event.listen([](int) { throw std::runtime_error("bad handler"); });
    g_event.add(freeHandler);
    g_event.raise(3);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"free3"}));
    EXPECT_TRUE(log.contains(LogLevel::Error, "bad handler"));
    g_event.remove(token);
    g_event.remove(freeHandler);
    EXPECT_FALSE(g_event.hasListeners());
}

}  // namespace
