// Reference: a C++ hold on one Lua value through a registry reference. Copies share the hold, the
// last copy releases it; once the VM is closed the reference is inert (it checks the VM's link).
#pragma once

#include <cstddef>
#include <functional>
#include <memory>

struct lua_State;

namespace kelp::lua {

// Shared between a VM and every reference into it; `L` (the main thread) is null once closed.
struct VmLink {
    lua_State* L = nullptr;
};

class Reference {
public:
    Reference() noexcept = default;
    // Holds the value at `index` of `L` (any thread of a kelp VM); nil gives an empty reference.
    Reference(lua_State* L, int index);

    // True when a non-nil value was taken, even if its VM has closed since.
    bool hasValue() const noexcept { return m_slot != nullptr; }
    // True when a value is held and its VM is still open.
    bool valid() const noexcept { return m_slot && m_slot->link->L; }
    explicit operator bool() const noexcept { return valid(); }
    // The VM's main thread, or null.
    lua_State* state() const noexcept { return valid() ? m_slot->link->L : nullptr; }
    // Pushes the value on L (nil when empty or closed); returns false for nil.
    bool push(lua_State* L) const;
    // Lua type of the value (LUA_TNIL when empty or closed).
    int luaType() const noexcept;
    void reset() noexcept { m_slot.reset(); }

    // Identity: the address of the Lua object (stable while held) and its VM.
    const void* identity() const noexcept { return m_slot ? m_slot->address : nullptr; }
    const VmLink* link() const noexcept { return m_slot ? m_slot->link.get() : nullptr; }
    friend bool operator==(const Reference& a, const Reference& b) noexcept {
        return a.identity() == b.identity() && a.link() == b.link();
    }

protected:
    // The value's registry reference; only while valid().
    int registryRef() const noexcept { return m_slot->ref; }

private:
    struct Slot {
        std::shared_ptr<VmLink> link;
        int ref = 0;
        int type = 0;
        const void* address = nullptr;
        ~Slot();
    };
    std::shared_ptr<Slot> m_slot;
};

} // namespace kelp::lua

template <>
struct std::hash<kelp::lua::Reference> {
    size_t operator()(const kelp::lua::Reference& r) const noexcept {
        return std::hash<const void*>()(r.identity());
    }
};
