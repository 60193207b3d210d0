#include "event/EventListener.h"

#include <gtest/gtest.h>

#include "singleton/StaticSlots.h"

using namespace Framework::Event;

namespace {

struct Counter {
    int hits = 0;
    void Hit() { ++hits; }
    void Other() {}
};

class EventListenerTest : public ::testing::Test {
protected:
    void TearDown() override { Framework::Singleton::StaticSlots::ResetAll(); }
    EventListener<>& bus = EventListener<>::instance();
    std::string order;
    EventCallback<> mark(char c) {
        return [this, c] { order += c; };
    }
};

TEST_F(EventListenerTest, IdentityDecidesDuplicatesAndRemoval) {
    Counter x, y;
    bus.AddEvent("k", EventCallback<>(&x, &Counter::Hit));
    bus.AddEvent("k", EventCallback<>(&x, &Counter::Hit));
    EXPECT_EQ(bus.Count("k"), 1u);
    bus.AddEvent("k", EventCallback<>(&y, &Counter::Hit));
    bus.AddEvent("k", EventCallback<>(&x, &Counter::Other));
    EXPECT_EQ(bus.Count("k"), 3u);
    EXPECT_TRUE(bus.Contains("k", EventCallback<>(&y, &Counter::Hit)));
    EXPECT_TRUE(bus.RemoveEvent("k", EventCallback<>(&y, &Counter::Hit)));
    EXPECT_FALSE(bus.RemoveEvent("k", EventCallback<>(&y, &Counter::Hit)));
    bus.OnEvent("k");
    EXPECT_EQ(x.hits, 1);
    EXPECT_EQ(y.hits, 0);

    EventCallback<int> lambda = [](int) {};
    EventCallback<int> copy = lambda;
    bus.AddEvent("n", lambda);
    EXPECT_TRUE(bus.Contains("n", copy));
    EXPECT_FALSE(bus.Contains("n", EventCallback<int>([](int) {})));
}

TEST_F(EventListenerTest, DispatchIsNewestFirstWithArguments) {
    bus.AddEvent("k", mark('A'));
    bus.AddEvent("k", mark('B'));
    bus.AddEvent("k", mark('C'));
    bus.OnEvent("k");
    EXPECT_EQ(order, "CBA");

    int sum = 0;
    bus.AddEvent("four", EventCallback<int, int, int, int>([&](int a, int b, int c, int d) { sum = a + b + c + d; }));
    bus.OnEvent("four", 1, 2, 3, 4);
    EXPECT_EQ(sum, 10);
}

TEST_F(EventListenerTest, ChangesDuringDispatch) {
    EventCallback<> self;
    self = [&] {
        order += 'S';
        bus.RemoveEvent("k", self);
        bus.AddEvent("k", mark('N'));
    };
    bus.AddEvent("k", mark('A'));
    bus.AddEvent("k", self);
    bus.AddEvent("k", mark('B'));
    bus.OnEvent("k");
    EXPECT_EQ(order, "BSA");
    order.clear();
    bus.OnEvent("k");
    EXPECT_EQ(order, "NBA");

    // Entries cleared by a callback before the dispatch reaches them do not run.
    order.clear();
    bus.Clear("k");
    bus.AddEvent("k", mark('X'));
    bus.AddEvent("k", EventCallback<>([&] { order += 'C'; bus.Clear(); }));
    bus.OnEvent("k");
    EXPECT_EQ(order, "C");
    EXPECT_EQ(bus.Count(), 0u);
}

TEST_F(EventListenerTest, KeysStayAndAbsentEntriesAreDropped) {
    EXPECT_EQ(bus.Count(), 0u);
    bus.OnEvent("never");
    EXPECT_EQ(bus.count(), 1u);
    EXPECT_EQ(bus.Count("never"), 0u);

    bus.AddEvent("k", EventCallback<>());
    bus.AddEvent("k", EventCallback<>());
    bus.AddEvent("k", mark('A'));
    EXPECT_EQ(bus.Count("k"), 2u);
    bus.OnEvent("k");
    EXPECT_EQ(order, "A");
    EXPECT_EQ(bus.Count("k"), 1u);
    bus.Clear("k");
    EXPECT_EQ(bus.Count("k"), 0u);
    EXPECT_EQ(bus.Count(), 2u);
}

TEST_F(EventListenerTest, WrongArgumentsAreAnInvalidCastAfterEarlierEntriesRan) {
    bus.AddEvent("k", mark('A'));
    bus.AddEvent("k", EventCallback<int>([](int) {}));
    bus.AddEvent("k", mark('C'));
    EXPECT_THROW(bus.OnEvent("k"), std::invalid_argument);
    EXPECT_EQ(order, "C");
}

TEST_F(EventListenerTest, TypedKeysHaveTheirOwnBus) {
    enum class Key { Start, Stop };
    auto& typed = EventListener<Key>::instance();
    int got = 0;
    typed.AddEvent(Key::Start, EventCallback<int>([&](int v) { got = v; }));
    typed.OnEvent(Key::Start, 42);
    EXPECT_EQ(got, 42);
    EXPECT_EQ(bus.Count(), 0u);
}

} // namespace
