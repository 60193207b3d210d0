// EventBinding: kelp::Event<A...> members seen from Lua. Reading the member gives a proxy that
// holds the owner object and offers AddListener(fn), RemoveListener(fn), RemoveAllListeners()
// and Invoke(...). A Lua function subscribes with its identity: removing it takes the same
// function. Included by Binding.h.
#pragma once

#include "engine/lua/Binding.h"

namespace kelp::lua {
namespace detail {

struct EventBox {
    static constexpr uint64_t kMagic = 0x6b656c702e657674ULL; // "kelp.evt"
    uint64_t magic;
    const void* signature; // identifies Event<A...>
    Object* owner;         // retained
    void* event;
    const MemberInfo* member;
};

void pushEventBox(lua_State* L, Object* owner, void* event, const MemberInfo* member, const void* signature,
                  const luaL_Reg* methods);
// The event of the proxy at slot 1 (of this signature) whose owner is alive; raises otherwise.
void* checkEvent(lua_State* L, const void* signature);

template <class... A>
struct EventProxy {
    using E = Event<A...>;
    static inline const char kSignature = 0;

    static E& self(lua_State* L) { return *static_cast<E*>(checkEvent(L, &kSignature)); }
    static Callback<A...> listener(lua_State* L) {
        if (!lua_isfunction(L, 2)) throw TypeError(L, 2, "function");
        return makeCallback<A...>(LuaFunction(L, 2));
    }
    static int add(lua_State* L) {
        return protect(L, nullptr, [L] { self(L).AddListener(listener(L)); return 0; });
    }
    static int remove(lua_State* L) {
        return protect(L, nullptr, [L] { self(L).RemoveListener(listener(L)); return 0; });
    }
    static int removeAll(lua_State* L) {
        return protect(L, nullptr, [L] { self(L).RemoveAllListeners(); return 0; });
    }
    template <size_t... I>
    static void invokeWith(lua_State* L, std::index_sequence<I...>) {
        std::tuple<std::remove_cvref_t<A>...> args{Convert<std::remove_cvref_t<A>>::get(L, static_cast<int>(I) + 2)...};
        E& e = self(L);
        std::apply([&e](auto&... a) { e.Invoke(a...); }, args);
    }
    static int invoke(lua_State* L) {
        return protect(L, nullptr, [L] { invokeWith(L, std::index_sequence_for<A...>{}); return 0; });
    }
    static void push(lua_State* L, Object* owner, E& event, const MemberInfo* member) {
        static const luaL_Reg methods[] = {
            {"AddListener", add}, {"RemoveListener", remove}, {"RemoveAllListeners", removeAll},
            {"Invoke", invoke}, {nullptr, nullptr},
        };
        pushEventBox(L, owner, &event, member, &kSignature, methods);
    }
};

// The event of an owner: a data member or an accessor returning a reference.
template <auto M> struct EventAccess;
template <class T, class... A, Event<A...> T::*M>
struct EventAccess<M> {
    using Owner = T;
    using Proxy = EventProxy<A...>;
    static Event<A...>& of(T& owner) { return owner.*M; }
};
template <class T, class... A, Event<A...>& (T::*M)()>
struct EventAccess<M> {
    using Owner = T;
    using Proxy = EventProxy<A...>;
    static Event<A...>& of(T& owner) { return (owner.*M)(); }
};

template <auto M>
struct EventMember {
    using Access = EventAccess<M>;
    using T = typename Access::Owner;
    static int get(lua_State* L) {
        return protectMember(L, [L] {
            T* owner = static_cast<T*>(checkSelf(L, T::staticType()));
            Access::Proxy::push(L, owner, Access::of(*owner), currentMember(L));
            return 1;
        });
    }
    static std::string signature(const char* name) { return std::string(name) + ": Event"; }
};

} // namespace detail

template <class T>
template <auto E>
Class<T>& Class<T>::event(const char* name, const char* doc) {
    using M = detail::EventMember<E>;
    this->addProperty(name, &M::get, nullptr, &M::signature, doc);
    return *this;
}

} // namespace kelp::lua
