// AsyncOperation: an engine operation that completes on a later poll: a done flag and progress.
// Pending operations are polled by PollAll (called once a frame by the runner's input hook) or
// one by one through poll(); a new operation reports not-done until it was polled once.
// Main thread only.
#pragma once

#include "engine/core/Ref.h"

namespace kelp {

class AsyncOperation : public Object {
    KELP_OBJECT(AsyncOperation, Object)
public:
    AsyncOperation();
    ~AsyncOperation() override;

    bool isDone() const noexcept { return m_done; }
    float progress() const noexcept { return m_done ? 1.f : 0.f; }
    // Does the work now when it is not done yet.
    void poll();

    // Polls every pending operation, oldest first.
    static void PollAll();
    static size_t pendingCount();

protected:
    // The operation's work, run once by the first poll.
    virtual void run() = 0;

private:
    bool m_done = false;
    bool m_running = false;
};

} // namespace kelp
