/*
 * Tests Event and Callback in plain C++, without a VM. Callbacks are added, raised and removed,
 * and a log or counter shows which ran and in what order.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Event.h"

namespace kelp {
namespace {

// Both listeners write to one shared log, and the tag tells their entries apart.
struct Listener {
    std::vector<std::string>* log;
    std::string tag;
    void OnValue(int v) { log->push_back(tag + std::to_string(v)); }
    void Other(int v) { log->push_back(tag + "other" + std::to_string(v)); }
};

TEST(Event, MemberCallbacksCompareByObjectAndMember) {
    std::vector<std::string> log;
    Listener a{&log, "a"}, b{&log, "b"};
    Event<int> e;
    e.AddListener(Callback<int>::member(&a, &Listener::OnValue));
    e.AddListener(Callback<int>::member(&b, &Listener::OnValue));
    e.AddListener(Callback<int>::member(&a, &Listener::Other));
    e.AddListener(Callback<int>::member(&a, &Listener::OnValue));
    e.Invoke(1);
    EXPECT_EQ(log, (std::vector<std::string>{"a1", "b1", "aother1", "a1"}));

    // The last equal entry goes; unknown callbacks remove nothing.
    EXPECT_TRUE(e.RemoveListener(Callback<int>::member(&a, &Listener::OnValue)));
    EXPECT_FALSE(e.RemoveListener(Callback<int>::member(&b, &Listener::Other)));
    log.clear();
    e.Invoke(2);
    EXPECT_EQ(log, (std::vector<std::string>{"a2", "b2", "aother2"}));
}

TEST(Event, InvokeRunsTheListAsItWasWhenRaised) {
    Event<> e;
    std::vector<int> order;
    e.AddListener(Callback<>(1, [&] {
        order.push_back(1);
        // Callback 2 is removed and 3 added while the event is being raised, so 2 still runs this
        // time and 3 waits. The second round adds another 3, which likewise waits, giving 1, 3.
        e.RemoveListener(Callback<>(2, nullptr));
        e.AddListener(Callback<>(3, [&] { order.push_back(3); }));
    }));
    e.AddListener(Callback<>(2, [&] { order.push_back(2); }));
    e.Invoke();
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
    order.clear();
    e.Invoke();
    EXPECT_EQ(order, (std::vector<int>{1, 3}));
}

TEST(Event, IdsAreScopedByOwnerAndExceptionsStopTheCall) {
    int owner1 = 0, owner2 = 0;
    Event<> e;
    int calls = 0;
    e.AddListener(Callback<>(7, [&] { ++calls; }, &owner1));
    // Same id as above but another owner, so the two are distinct. Its exception keeps callback 8
    // from running.
    e.AddListener(Callback<>(7, [&] { throw std::runtime_error("stop"); }, &owner2));
    e.AddListener(Callback<>(8, [&] { ++calls; }));
    EXPECT_THROW(e.Invoke(), std::runtime_error);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(e.RemoveListener(Callback<>(7, nullptr, &owner2)));
    e.Invoke();
    // 1 from the stopped round plus 2 from callbacks 7 and 8.
    EXPECT_EQ(calls, 3);
    e.RemoveAllListeners();
    EXPECT_TRUE(e.empty());
}

} // namespace
} // namespace kelp
