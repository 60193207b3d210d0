// Task: a frame-stepped coroutine owned by a Behaviour. It waits with `co_await NextFrame{}`,
// `WaitSeconds{s}` (game time), `WaitRealSeconds{s}` or `EndOfFrame{}`; the runtime resumes it.
#pragma once

#include <coroutine>
#include <exception>
#include <string>
#include <utility>

namespace kelp {

struct NextFrame {};
struct WaitSeconds { double seconds; };
struct WaitRealSeconds { double seconds; };
struct EndOfFrame {};

enum class TaskWait { None, NextFrame, GameTime, RealTime, EndOfFrame, Done };

class Task {
public:
    struct promise_type {
        TaskWait wait = TaskWait::None;
        double until = 0;
        std::exception_ptr error;

        Task get_return_object() { return Task(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { wait = TaskWait::Done; return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }

        std::suspend_always await_transform(NextFrame);
        std::suspend_always await_transform(WaitSeconds w);
        std::suspend_always await_transform(WaitRealSeconds w);
        std::suspend_always await_transform(EndOfFrame);
    };
    using Handle = std::coroutine_handle<promise_type>;

    Task() = default;
    explicit Task(Handle h) : m_handle(h) {}
    Task(Task&& o) noexcept : m_handle(std::exchange(o.m_handle, {})) {}
    Task& operator=(Task&& o) noexcept {
        if (this != &o) { reset(); m_handle = std::exchange(o.m_handle, {}); }
        return *this;
    }
    Task(const Task&) = delete;
    Task& operator=(const Task&) = delete;
    ~Task() { reset(); }

    bool valid() const noexcept { return static_cast<bool>(m_handle); }
    bool done() const noexcept { return !m_handle || m_handle.done(); }
    TaskWait waiting() const noexcept { return m_handle ? m_handle.promise().wait : TaskWait::Done; }
    double until() const noexcept { return m_handle ? m_handle.promise().until : 0; }
    Handle handle() const noexcept { return m_handle; }
    // Runs a coroutine up to its next wait; false when it ended by an exception (logged with
    // `ownerName`). Takes the handle by value: the Task may move while the coroutine runs.
    static bool Resume(Handle h, const std::string& ownerName);

private:
    void reset() noexcept { if (m_handle) { m_handle.destroy(); m_handle = {}; } }
    Handle m_handle;
};

} // namespace kelp
