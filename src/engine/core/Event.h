// Event<Args...>: an ordered list of callbacks with identity. Subscribing appends, unsubscribing
// removes the last equal entry, raising invokes a snapshot of the list in order. Main thread only.
#pragma once

#include <array>
#include <cstdint>
#include <cstring>
#include <functional>
#include <utility>
#include <vector>

namespace kelp {

// Identity of a callback: an owner pointer and a 16-byte tag (an id, a member pointer, a script
// function's address). Two callbacks are equal when their keys are.
struct CallbackKey {
    const void* owner = nullptr;
    std::array<unsigned char, 16> tag{};

    bool operator==(const CallbackKey&) const = default;

    static CallbackKey fromId(const void* owner, uintptr_t id) noexcept {
        CallbackKey k{owner, {}};
        std::memcpy(k.tag.data(), &id, sizeof id);
        return k;
    }
    template <class M>
    static CallbackKey fromMember(const void* object, M member) noexcept {
        static_assert(sizeof(M) <= sizeof(tag), "member pointer too large for a callback key");
        CallbackKey k{object, {}};
        std::memcpy(k.tag.data(), &member, sizeof member);
        return k;
    }
};

template <class... Args>
class Callback {
public:
    using Function = std::function<void(Args...)>;

    Callback() = default;
    // A callback identified by an owner-scoped id (owner may be null for process-wide ids).
    Callback(uintptr_t id, Function fn, const void* owner = nullptr)
        : m_key(CallbackKey::fromId(owner, id)), m_fn(std::move(fn)) {}
    Callback(CallbackKey key, Function fn) : m_key(key), m_fn(std::move(fn)) {}

    // A member function of an object: equal to any other callback made from the same pair.
    template <class T, class R, class... P>
    static Callback member(T* object, R (T::*fn)(P...)) {
        return Callback(CallbackKey::fromMember(object, fn),
                        [object, fn](Args... a) { (object->*fn)(std::forward<Args>(a)...); });
    }

    const CallbackKey& key() const noexcept { return m_key; }
    explicit operator bool() const noexcept { return static_cast<bool>(m_fn); }
    void operator()(Args... a) const { if (m_fn) m_fn(std::forward<Args>(a)...); }
    bool operator==(const Callback& o) const noexcept { return m_key == o.m_key; }

private:
    CallbackKey m_key;
    Function m_fn;
};

template <class... Args>
class Event {
public:
    using CallbackType = Callback<Args...>;

    void AddListener(CallbackType cb) { m_list.push_back(std::move(cb)); }

    // Removes the last entry equal to cb; returns false when there is none.
    bool RemoveListener(const CallbackType& cb) {
        for (size_t i = m_list.size(); i-- > 0;)
            if (m_list[i] == cb) {
                m_list.erase(m_list.begin() + static_cast<std::ptrdiff_t>(i));
                return true;
            }
        return false;
    }

    void RemoveAllListeners() { m_list.clear(); }

    // Calls every listener present when the call starts, in subscription order; listeners may
    // subscribe or unsubscribe while it runs. An exception from a listener ends the call.
    void Invoke(Args... a) const {
        if (m_list.empty()) return;
        if (m_list.size() == 1) {
            CallbackType only = m_list.front();
            only(a...);
            return;
        }
        std::vector<CallbackType> snapshot = m_list;
        for (const CallbackType& cb : snapshot) cb(a...);
    }

    size_t size() const noexcept { return m_list.size(); }
    bool empty() const noexcept { return m_list.empty(); }

private:
    std::vector<CallbackType> m_list;
};

} // namespace kelp
