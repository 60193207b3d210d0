// MessageQueue: engine messages (object name, method, one text argument) posted from any thread
// and delivered on the main thread at the start of the next frame (Engine::Frame), in posting
// order, to the components of the active object of that name that implement MessageReceiver.
// A world state, made with the engine's world so that other threads find it from the start.
#pragma once

#include <atomic>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace kelp {

// A component that takes engine messages by method name.
class MessageReceiver {
public:
    virtual ~MessageReceiver() = default;
    // Runs `method` with `text`; false when the component has no such method.
    virtual bool ReceiveMessage(std::string_view method, const std::string& text) = 0;
};

class MessageQueue {
public:
    struct Message {
        std::string objectName;
        std::string method;
        std::string text;
    };

    // The live world's queue (made on first use: main thread).
    static MessageQueue& instance();

    MessageQueue();
    ~MessageQueue();
    MessageQueue(const MessageQueue&) = delete;
    MessageQueue& operator=(const MessageQueue&) = delete;

    // Any thread.
    void Post(std::string objectName, std::string method, std::string text);
    // Posts to the live world's queue from any thread, threads that outlive worlds included (a
    // Java VM's); dropped while no queue lives.
    static void PostToWorld(std::string objectName, std::string method, std::string text);
    size_t pending() const;

    // Main thread: delivers the messages posted before the call; those posted while it runs
    // wait for the next delivery. A missing object or method is logged as a warning and a
    // receiver's exception as an error; the other messages are still delivered.
    void Deliver();

private:
    mutable std::mutex m_mutex;
    std::vector<Message> m_messages;
    std::atomic<bool> m_posted = false;   // m_messages may be non-empty: frames without posts skip the lock
};

} // namespace kelp
