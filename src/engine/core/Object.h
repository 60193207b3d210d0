// Object: the reference-counted root of every engine object, with its runtime type and the
// "alive" flag that destruction clears. Main thread only (the count is not atomic).
#pragma once

#include <string>
#include <string_view>

namespace kelp {

// Runtime class description: a name and the base class, for lookups by class name and Lua.
struct TypeInfo {
    const char* name;
    const TypeInfo* base;
    int depth = base ? base->depth + 1 : 0;   // bases above

    bool isA(const TypeInfo& other) const noexcept {
        const TypeInfo* t = this;
        for (int up = depth - other.depth; up > 0; --up) t = t->base;
        return t == &other;
    }
};

// Declares the runtime type of a class derived from Object (or from another declared class).
#define KELP_OBJECT(Class, Base)                                                   \
public:                                                                            \
    static const ::kelp::TypeInfo& staticType() noexcept {                         \
        static const ::kelp::TypeInfo t{#Class, &Base::staticType()};             \
        return t;                                                                  \
    }                                                                              \
    const ::kelp::TypeInfo& type() const noexcept override { return staticType(); } \
                                                                                   \
private:

class Object {
public:
    Object() = default;
    explicit Object(std::string name) : m_name(std::move(name)) {}
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object() = default;

    static const TypeInfo& staticType() noexcept {
        static const TypeInfo t{"Object", nullptr};
        return t;
    }
    virtual const TypeInfo& type() const noexcept { return staticType(); }
    const char* className() const noexcept { return type().name; }
    template <class T> bool is() const noexcept { return type().isA(T::staticType()); }

    virtual const std::string& name() const noexcept { return m_name; }
    virtual void setName(std::string name) { m_name = std::move(name); }

    // False once the object was destroyed; memory stays while holders keep a Ref.
    bool alive() const noexcept { return !m_dead; }

    // Destroys the object at once: subclasses free what they hold and mark it dead.
    virtual void destroyObject() { markDead(); }

    void retain() const noexcept { ++m_refs; }
    void release() const noexcept {
        if (--m_refs == 0) delete this;
    }
    int refCount() const noexcept { return m_refs; }

protected:
    // Marks the object dead. Subclasses call it from their destruction step.
    void markDead() noexcept { m_dead = true; }

private:
    std::string m_name;
    mutable int m_refs = 0;
    bool m_dead = false;
};

} // namespace kelp
