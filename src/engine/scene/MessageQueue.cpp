/*
 * Collects messages under a lock and hands them to receivers in batches. Post appends and raises a
 * flag; Deliver returns early while the flag is down, otherwise it swaps the list out and calls
 * the receivers with no queue lock held. A global pointer with its own mutex lets PostToWorld
 * reach the queue without going through the world.
 */
#include "engine/scene/MessageQueue.h"

#include <exception>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/scene/Quarl.h"

namespace kelp {
namespace {

// The live world's queue for threads that outlive worlds: set and unset by the queue itself,
// under the lock, so a post never reaches a queue being destroyed.
std::mutex g_liveMutex;
MessageQueue* g_live = nullptr;

bool deliverOne(const MessageQueue::Message& m) {
    Quarl* target = Quarl::Find(m.objectName);
    if (!target) {
        Log::Warning("SendMessage: object " + m.objectName + " not found (method " + m.method + ")");
        return false;
    }
    // The list may change while receivers run: hold the components first.
    std::vector<Ref<Component>> components = target->components();
    // One receiver handling the message does not stop the rest from getting it; a component
    // destroyed by an earlier receiver fails the alive check.
    bool handled = false;
    for (auto& c : components) {
        auto* receiver = dynamic_cast<MessageReceiver*>(c.get());
        if (receiver && c->alive() && receiver->ReceiveMessage(m.method, m.text)) handled = true;
    }
    if (!handled) Log::Warning("SendMessage: " + m.objectName + " has no receiver " + m.method);
    return handled;
}

} // namespace

MessageQueue& MessageQueue::instance() { return World::current().get<MessageQueue>(); }

MessageQueue::MessageQueue() {
    std::lock_guard lock(g_liveMutex);
    g_live = this;
}

MessageQueue::~MessageQueue() {
    std::lock_guard lock(g_liveMutex);
    // A newer queue may have taken the pointer over, and it must stay reachable.
    if (g_live == this) g_live = nullptr;
}

void MessageQueue::PostToWorld(std::string objectName, std::string method, std::string text) {
    // Held until Post returns, so the queue's destructor cannot finish meanwhile. The lock order
    // is g_liveMutex, then m_mutex.
    std::lock_guard lock(g_liveMutex);
    if (g_live) g_live->Post(std::move(objectName), std::move(method), std::move(text));
}

void MessageQueue::Post(std::string objectName, std::string method, std::string text) {
    std::lock_guard lock(m_mutex);
    m_messages.push_back({std::move(objectName), std::move(method), std::move(text)});
    m_posted.store(true, std::memory_order_release);
}

size_t MessageQueue::pending() const {
    std::lock_guard lock(m_mutex);
    return m_messages.size();
}

void MessageQueue::Deliver() {
    if (!m_posted.load(std::memory_order_acquire)) return;
    std::vector<Message> batch;
    {
        std::lock_guard lock(m_mutex);
        batch.swap(m_messages);
        // Lowered under the same lock as the swap: a post lands either in this batch or after it
        // with the flag raised again.
        m_posted.store(false, std::memory_order_relaxed);
    }
    for (const Message& m : batch) {
        try {
            deliverOne(m);
        } catch (const std::exception& e) {
            Log::Error("SendMessage: " + m.objectName + "." + m.method + " failed: " + e.what());
        }
    }
}

} // namespace kelp
