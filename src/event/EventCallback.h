// EventCallback<Args...>: a callback with identity. Two callbacks are equal when they name the
// same target and the same function: a free function by its address, a member function by
// object and member, a script function by the ids its binding gives, a lambda by the callback it
// was first wrapped in (copies compare equal). A default callback is absent.
#pragma once

#include <array>
#include <cstddef>
#include <cstring>
#include <functional>
#include <memory>
#include <type_traits>

namespace Framework::Event {

struct CallbackId {
    const void* target = nullptr;
    std::array<unsigned char, 16> function{};

    friend bool operator==(const CallbackId&, const CallbackId&) = default;
};

template <class... Args>
class EventCallback {
public:
    using Function = std::function<void(Args...)>;

    EventCallback() = default;
    EventCallback(std::nullptr_t) {}

    EventCallback(void (*fn)(Args...)) {
        if (!fn) return;
        m_fn = std::make_shared<const Function>(fn);
        setFunction(fn);
    }

    template <class C>
    EventCallback(C* target, void (C::*fn)(Args...)) : m_fn(std::make_shared<const Function>([target, fn](Args... a) {
                                                        (target->*fn)(std::forward<Args>(a)...);
                                                    })) {
        m_id.target = target;
        setFunction(fn);
    }

    // Identity given by the caller (a script function: its state and registry reference).
    EventCallback(const void* target, const void* functionId, Function fn) : m_fn(std::make_shared<const Function>(std::move(fn))) {
        m_id.target = target;
        setFunction(functionId);
    }

    // Any other callable; its identity is this new callback.
    template <class F>
        requires(!std::is_same_v<std::decay_t<F>, EventCallback> && !std::is_pointer_v<std::decay_t<F>> &&
                 std::is_invocable_v<F&, Args...>)
    EventCallback(F&& f) : m_fn(std::make_shared<const Function>(std::forward<F>(f))) {
        m_id.target = m_fn.get();
    }

    explicit operator bool() const { return m_fn != nullptr; }
    const CallbackId& id() const { return m_id; }
    void operator()(Args... args) const { (*m_fn)(std::forward<Args>(args)...); }

    friend bool operator==(const EventCallback& a, const EventCallback& b) {
        return bool(a) == bool(b) && a.m_id == b.m_id;
    }

private:
    template <class P> void setFunction(const P& p) {
        static_assert(sizeof(P) <= sizeof(CallbackId::function), "function pointer too large");
        std::memcpy(m_id.function.data(), &p, sizeof(P));
    }

    std::shared_ptr<const Function> m_fn;
    CallbackId m_id;
};

} // namespace Framework::Event
