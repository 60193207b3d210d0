/*
 * Each co_await records in the coroutine's promise what it waits for, and until when, then
 * suspends; the runtime's task passes read that record and call Resume when it is due.
 */
#include "engine/scene/Task.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace kelp {

std::suspend_always Task::promise_type::await_transform(NextFrame) {
    wait = TaskWait::NextFrame;
    return {};
}

std::suspend_always Task::promise_type::await_transform(WaitSeconds w) {
    wait = TaskWait::GameTime;
    // Stored as an absolute time: waiting 2 seconds from game time 3 gives 5.
    until = Time::time() + w.seconds;
    return {};
}

std::suspend_always Task::promise_type::await_transform(WaitRealSeconds w) {
    wait = TaskWait::RealTime;
    until = Time::realtimeSinceStartup() + w.seconds;
    return {};
}

std::suspend_always Task::promise_type::await_transform(EndOfFrame) {
    wait = TaskWait::EndOfFrame;
    return {};
}

bool Task::Resume(Handle h, const std::string& ownerName) {
    h.resume();
    // The promise can still be read after the coroutine ends, because final_suspend keeps its
    // frame until the Task destroys it.
    auto& p = h.promise();
    if (!p.error) return true;
    std::string what = "unknown error";
    try {
        std::rethrow_exception(p.error);
    } catch (const std::exception& e) {
        what = e.what();
    } catch (...) {
    }
    p.error = nullptr;
    p.wait = TaskWait::Done;
    Log::Exception("Task of " + ownerName + " failed: " + what);
    return false;
}

} // namespace kelp
