// Ref<T>: intrusive strong reference to an Object. A Ref to a destroyed object is still
// non-null; isAlive(ref) is the test every API uses to treat a dead object as none.
#pragma once

#include <cstddef>
#include <functional>
#include <utility>

#include "engine/core/Object.h"

namespace kelp {

template <class T>
class Ref {
public:
    Ref() noexcept = default;
    Ref(std::nullptr_t) noexcept {}
    Ref(T* p) noexcept : m_p(p) { if (m_p) m_p->retain(); }
    Ref(const Ref& o) noexcept : m_p(o.m_p) { if (m_p) m_p->retain(); }
    Ref(Ref&& o) noexcept : m_p(std::exchange(o.m_p, nullptr)) {}
    template <class U> Ref(const Ref<U>& o) noexcept : m_p(o.get()) { if (m_p) m_p->retain(); }
    ~Ref() { if (m_p) m_p->release(); }

    Ref& operator=(Ref o) noexcept { std::swap(m_p, o.m_p); return *this; }

    T* get() const noexcept { return m_p; }
    T* operator->() const noexcept { return m_p; }
    T& operator*() const noexcept { return *m_p; }
    explicit operator bool() const noexcept { return m_p != nullptr; }
    void reset() noexcept { Ref().swap(*this); }
    void swap(Ref& o) noexcept { std::swap(m_p, o.m_p); }

    friend bool operator==(const Ref& a, const Ref& b) noexcept { return a.m_p == b.m_p; }
    friend bool operator==(const Ref& a, std::nullptr_t) noexcept { return a.m_p == nullptr; }
    friend bool operator==(const Ref& a, const T* b) noexcept { return a.m_p == b; }

private:
    T* m_p = nullptr;
};

template <class T, class... Args>
Ref<T> makeRef(Args&&... args) {
    return Ref<T>(new T(std::forward<Args>(args)...));
}

// True when p points to an object that was not destroyed.
inline bool isAlive(const Object* p) noexcept { return p && p->alive(); }
template <class T> bool isAlive(const Ref<T>& r) noexcept { return isAlive(static_cast<const Object*>(r.get())); }

// Checked down-cast by runtime type; none when the object is of another class.
template <class T, class U>
T* as(U* p) noexcept {
    return p && p->type().isA(T::staticType()) ? static_cast<T*>(p) : nullptr;
}
template <class T, class U>
Ref<T> as(const Ref<U>& r) noexcept { return Ref<T>(as<T>(r.get())); }

} // namespace kelp

template <class T>
struct std::hash<kelp::Ref<T>> {
    size_t operator()(const kelp::Ref<T>& r) const noexcept { return std::hash<T*>()(r.get()); }
};
