// Engine messages: queued from any thread, delivered at the start of the next frame (before the
// frame's updates) to every receiver component of the active object of that name.
#include <gtest/gtest.h>

#include <stdexcept>
#include <thread>

#include "SceneFixture.h"
#include "engine/core/Log.h"
#include "engine/scene/MessageQueue.h"
#include "engine/scene/Quarl.h"

namespace {

// Records "name:method=text" for the methods it knows; "Fail" throws.
class Receiver : public kelp::Behaviour, public kelp::MessageReceiver {
    KELP_OBJECT(Receiver, kelp::Behaviour)
public:
    // Points at the fixture's list and must be set before the first message or update; the
    // fixture's add does so right after creating the component.
    std::vector<std::string>* log = nullptr;
    std::string tag;
    // False means the method is not known here. When no receiver takes a message the queue logs a
    // warning, while an exception is logged as an error.
    bool ReceiveMessage(std::string_view method, const std::string& text) override {
        if (method == "Fail") throw std::runtime_error("receiver broke");
        if (method != "Ping") return false;
        log->push_back(tag + ":" + text);
        return true;
    }
    void Update() override { log->push_back(tag + ":update"); }
};

class MessageQueueTest : public SceneTest {
protected:
    // Setting the fields after AddComponent is early enough, because updates and queued messages
    // wait for the next frame.
    Receiver* add(kelp::Quarl* q, const std::string& tag) {
        auto* r = q->AddComponent<Receiver>();
        r->log = &log;
        r->tag = tag;
        return r;
    }
    void post(const std::string& object, const std::string& method, const std::string& text = "") {
        kelp::MessageQueue::instance().Post(object, method, text);
    }
    int logged(kelp::LogType type) {
        int n = 0;
        for (auto t : types) n += t == type;
        return n;
    }
    // The base sets up first and is torn down last. Standard error is silenced because the tests
    // provoke warnings and errors on purpose.
    void SetUp() override {
        SceneTest::SetUp();
        kelp::Log::SetStderrEnabled(false);
        logId = kelp::Log::AddThreadedCallback([this](const std::string&, const std::string&, kelp::LogType t) { types.push_back(t); });
    }
    void TearDown() override {
        // The callback captured this fixture and writes to its list, so it must be gone before the
        // fixture is.
        kelp::Log::RemoveThreadedCallback(logId);
        kelp::Log::SetStderrEnabled(true);
        SceneTest::TearDown();
    }
    std::vector<std::string> log;
    std::vector<kelp::LogType> types;
    int logId = 0;
};

TEST_F(MessageQueueTest, DeliveredBeforeTheFrameUpdatesToEveryReceiverInOrder) {
    kelp::Ref<kelp::Quarl> q = kelp::Quarl::Create("Target");
    add(q.get(), "a");
    add(q.get(), "b");
    // Runs the first frame before any message exists; clearing the log afterwards leaves just the
    // next frame's calls to compare.
    frames(1);
    log.clear();
    std::thread other([&] {
        post("Target", "Ping", "1");
        post("Target", "Ping", "2");
    });
    // Joining first fixes the order of the two posts and ensures both are queued before the frame
    // starts. The pending count of 2 shows that posting alone delivers nothing.
    other.join();
    EXPECT_EQ(kelp::MessageQueue::instance().pending(), 2u);
    frames(1);
    // Delivery goes message by message, and within a message receiver by receiver: b gets 1 before
    // a gets 2.
    EXPECT_EQ(log, (std::vector<std::string>{"a:1", "b:1", "a:2", "b:2", "a:update", "b:update"}));
}

TEST_F(MessageQueueTest, MissingTargetsAndThrowingReceiversAreLoggedAndTheRestDelivered) {
    kelp::Ref<kelp::Quarl> q = kelp::Quarl::Create("Target");
    add(q.get(), "a");
    kelp::Ref<kelp::Quarl> hidden = kelp::Quarl::Create("Hidden");
    add(hidden.get(), "h");
    hidden->SetActive(false);
    frames(1);
    log.clear();
    // The first three posts give one warning each: no such object, an inactive object, and a
    // method its receiver turns down. The fourth throws and gives the single error. The last one
    // proves that the queue carries on after all of them.
    post("Nobody", "Ping");
    post("Hidden", "Ping");
    post("Target", "Unknown");
    post("Target", "Fail");
    post("Target", "Ping", "after");
    frames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"a:after", "a:update"}));
    EXPECT_EQ(logged(kelp::LogType::Warning), 3);
    EXPECT_EQ(logged(kelp::LogType::Error), 1);
}

TEST_F(MessageQueueTest, PostsFromOutsideReachOnlyTheLiveWorld) {
    kelp::Ref<kelp::Quarl> q = kelp::Quarl::Create("Target");
    add(q.get(), "a");
    std::thread other([] { kelp::MessageQueue::PostToWorld("Target", "Ping", "from a thread"); });
    other.join();
    frames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"a:from a thread", "a:update"}));
    post("Target", "Ping", "waiting");
    // Neither the message still waiting nor the one posted during the restart may reach the new
    // world, hence the count of 0. The post after it counts 1, so posting works again.
    kelp::test::restartWorld([] { kelp::MessageQueue::PostToWorld("Target", "Ping", "no world"); });
    EXPECT_EQ(kelp::MessageQueue::instance().pending(), 0u) << "a new world starts with an empty queue";
    kelp::MessageQueue::PostToWorld("Target", "Ping", "new world");
    EXPECT_EQ(kelp::MessageQueue::instance().pending(), 1u);
}

} // namespace
