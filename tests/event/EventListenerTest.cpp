/*
 * Checks an event bus that keeps a list of callbacks under each key and calls them from newest to
 * oldest. A callback is matched by its identity and signature, not by its code, and that decides
 * duplicates, lookup and removal. Changes made by a running callback act on the same lists the
 * dispatch is walking. The bus is a singleton and the fixture does not clear it, so the tests need
 * it empty when they start.
 */
#include "event/EventListener.h"

#include <gtest/gtest.h>


using namespace Framework::Event;

namespace {

// Two methods of the same shape let the tests vary the object and the method separately.
struct Counter {
    int hits = 0;
    void Hit() { ++hits; }
    void Other() {}
};

class EventListenerTest : public ::testing::Test {
protected:
    EventListener<>& bus = EventListener<>::instance();
    std::string order;
    // A callback identified by its letter.
    kelp::Callback<> mark(char c) {
        return kelp::Callback<>(static_cast<uintptr_t>(c), [this, c] { order += c; });
    }
};

TEST_F(EventListenerTest, IdentityDecidesDuplicatesAndRemoval) {
    Counter x, y;
    bus.AddEvent("k", kelp::Callback<>::member(&x, &Counter::Hit));
    bus.AddEvent("k", kelp::Callback<>::member(&x, &Counter::Hit));
    EXPECT_EQ(bus.Count("k"), 1u);
    bus.AddEvent("k", kelp::Callback<>::member(&y, &Counter::Hit));
    bus.AddEvent("k", kelp::Callback<>::member(&x, &Counter::Other));
    // The repeated x.Hit was ignored; another object or another method counts as a new entry.
    EXPECT_EQ(bus.Count("k"), 3u);
    EXPECT_TRUE(bus.Contains("k", kelp::Callback<>::member(&y, &Counter::Hit)));
    EXPECT_TRUE(bus.RemoveEvent("k", kelp::Callback<>::member(&y, &Counter::Hit)));
    EXPECT_FALSE(bus.RemoveEvent("k", kelp::Callback<>::member(&y, &Counter::Hit)));
    bus.OnEvent("k");
    EXPECT_EQ(x.hits, 1);
    EXPECT_EQ(y.hits, 0);

    bus.AddEvent("n", kelp::Callback<int>(1, [](int) {}));
    // The two lambdas are different objects; the shared number 1 makes the callbacks equal.
    EXPECT_TRUE(bus.Contains("n", kelp::Callback<int>(1, [](int) {})));
    EXPECT_FALSE(bus.Contains("n", kelp::Callback<int>(2, [](int) {})));
    // Same identity, other signature: not equal.
    EXPECT_FALSE(bus.Contains("n", kelp::Callback<>(1, [] {})));
}

TEST_F(EventListenerTest, DispatchIsNewestFirstWithArguments) {
    bus.AddEvent("k", mark('A'));
    bus.AddEvent("k", mark('B'));
    bus.AddEvent("k", mark('C'));
    bus.OnEvent("k");
    EXPECT_EQ(order, "CBA");

    int sum = 0;
    bus.AddEvent("four", kelp::Callback<int, int, int, int>(4, [&](int a, int b, int c, int d) { sum = a + b + c + d; }));
    bus.OnEvent("four", 1, 2, 3, 4);
    EXPECT_EQ(sum, 10);
}

TEST_F(EventListenerTest, ChangesDuringDispatch) {
    kelp::Callback<> self(100, [&] {
        order += 'S';
        // Identity is enough for removal, so the function can be null.
        bus.RemoveEvent("k", kelp::Callback<>(100, nullptr));
        bus.AddEvent("k", mark('N'));
    });
    bus.AddEvent("k", mark('A'));
    bus.AddEvent("k", self);
    bus.AddEvent("k", mark('B'));
    bus.OnEvent("k");
    // N was added during the pass and has to wait for the next one, where it comes first as the
    // newest.
    EXPECT_EQ(order, "BSA");
    order.clear();
    bus.OnEvent("k");
    EXPECT_EQ(order, "NBA");

    // Entries cleared by a callback before the dispatch reaches them do not run.
    order.clear();
    bus.Clear("k");
    bus.AddEvent("k", mark('X'));
    bus.AddEvent("k", kelp::Callback<>(101, [&] { order += 'C'; bus.Clear(); }));
    bus.OnEvent("k");
    EXPECT_EQ(order, "C");
    EXPECT_EQ(bus.Count(), 0u);
}

TEST_F(EventListenerTest, KeysStayAndAbsentEntriesAreDropped) {
    EXPECT_EQ(bus.Count(), 0u);
    bus.OnEvent("never");
    // Dispatching an unknown key creates it with an empty list.
    EXPECT_EQ(bus.count(), 1u);
    EXPECT_EQ(bus.Count("never"), 0u);

    bus.AddEvent("k", kelp::Callback<>());
    bus.AddEvent("k", kelp::Callback<>());
    bus.AddEvent("k", mark('A'));
    // The second empty callback equals the first, so one empty entry and A remain. The dispatch
    // then drops the empty one.
    EXPECT_EQ(bus.Count("k"), 2u);
    bus.OnEvent("k");
    EXPECT_EQ(order, "A");
    EXPECT_EQ(bus.Count("k"), 1u);
    bus.Clear("k");
    EXPECT_EQ(bus.Count("k"), 0u);
    // Clearing one key empties its list but keeps the key, so "never" and "k" both count.
    EXPECT_EQ(bus.Count(), 2u);
}

TEST_F(EventListenerTest, WrongArgumentsAreAnInvalidCastAfterEarlierEntriesRan) {
    bus.AddEvent("k", mark('A'));
    bus.AddEvent("k", kelp::Callback<int>(7, [](int) {}));
    bus.AddEvent("k", mark('C'));
    EXPECT_THROW(bus.OnEvent("k"), std::invalid_argument);
    // C ran first, the int entry threw, and A was never reached.
    EXPECT_EQ(order, "C");
}

TEST_F(EventListenerTest, TypedKeysHaveTheirOwnBus) {
    enum class Key { Start, Stop };
    auto& typed = EventListener<Key>::instance();
    int got = 0;
    typed.AddEvent(Key::Start, kelp::Callback<int>(1, [&](int v) { got = v; }));
    typed.OnEvent(Key::Start, 42);
    EXPECT_EQ(got, 42);
    // Each key type has its own instance, so the string bus stays empty.
    EXPECT_EQ(bus.Count(), 0u);
}

} // namespace
