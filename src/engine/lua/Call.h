// Call: protected calls from C++ into Lua. The traceback handler runs at the failure point, a
// failure becomes a LuaError with message and traceback, and the stack is restored either way.
#pragma once

#include <vector>

#include "engine/lua/Stack.h"

namespace kelp::lua::detail {

// The message handler that appends the traceback.
int traceback(lua_State* L);
// Throws the LuaError of the failed call whose error object is on top.
[[noreturn]] void throwCallError(lua_State* L);
[[noreturn]] void throwStackOverflow();

// Pushes the message handler.
inline void pushHandler(lua_State* L) { lua_pushcfunction(L, traceback); }
// lua_pcall with the handler at `handler`; throws LuaError on failure.
inline void pcall(lua_State* L, int nargs, int nresults, int handler) {
    if (lua_pcall(L, nargs, nresults, handler) != LUA_OK) throwCallError(L);
}
// Throws LuaError unless the stack can take `n` more slots. Lua leaves LUA_MINSTACK free slots
// above the arguments of a C function, and above the base of a thread for its host: within
// those, the stack needs no check.
inline void reserve(lua_State* L, int n) {
    if (lua_gettop(L) + n > LUA_MINSTACK && !lua_checkstack(L, n)) throwStackOverflow();
}

// Trampolines run under pcall: (table, key, args...) -> results of table[key](args...).
// Mode 0: field call, 1: method call (table passed as self), 2: global call.
template <int Mode> int callByName(lua_State* L);
// (table, key) -> table[key]; (table, key, value) -> table[key] = value; metamethods apply.
int getTrampoline(lua_State* L);
int setTrampoline(lua_State* L);

template <class R> struct ResultCount { static constexpr int value = 1; };
template <> struct ResultCount<void> { static constexpr int value = 0; };
template <> struct ResultCount<std::vector<Value>> { static constexpr int value = LUA_MULTRET; };
template <class... T> struct ResultCount<std::tuple<T...>> { static constexpr int value = sizeof...(T); };

[[noreturn]] void throwBadResult(const TypeError& e);

template <class R>
struct Results {
    static R read(lua_State* L, int first) {
        try {
            return Convert<R>::get(L, first);
        } catch (const TypeError& e) {
            throwBadResult(e);
        }
    }
};
template <> struct Results<void> { static void read(lua_State*, int) {} };
template <> struct Results<std::vector<Value>> {
    static std::vector<Value> read(lua_State* L, int first) {
        std::vector<Value> out;
        for (int i = first, top = lua_gettop(L); i <= top; ++i) out.push_back(Value::fromStack(L, i));
        return out;
    }
};
template <class... T> struct Results<std::tuple<T...>> {
    static std::tuple<T...> read(lua_State* L, int first) {
        return readAt(L, first, std::index_sequence_for<T...>{});
    }
    template <size_t... I>
    static std::tuple<T...> readAt(lua_State* L, int first, std::index_sequence<I...>) {
        return {Results<T>::read(L, first + static_cast<int>(I))...};
    }
};

template <class A> int spreadSize(const A& a) {
    if constexpr (std::is_same_v<A, Spread>) return static_cast<int>(a.values.size());
    else return 0;
}

// The values a protected call has above the stack top it found; popped on every way out.
class CallValues {
public:
    explicit CallValues(lua_State* L) noexcept : m_L(L) {}
    CallValues(const CallValues&) = delete;
    CallValues& operator=(const CallValues&) = delete;
    ~CallValues() { lua_pop(m_L, m_count); }
    int count() const noexcept { return m_count; }
    void add(int n) noexcept { m_count += n; }
    void set(int n) noexcept { m_count = n; }

private:
    lua_State* m_L;
    int m_count = 0;
};

// Calls the function set up by `pushCallee` (which pushes the callee and any leading values and
// returns how many it pushed) with `args`; returns the results as R. The stack is left as found.
// A call without results counts its values instead of reading the stack top. Always inlined: a
// per-frame call pays no call of its own.
template <class R, class Push, class... A>
[[gnu::always_inline]] inline R protectedCall(lua_State* L, Push&& pushCallee, const A&... args) {
    constexpr int results = ResultCount<R>::value;
    reserve(L, (static_cast<int>(sizeof...(A)) + ... + spreadSize(args)) + 8);
    CallValues values(L);
    pushHandler(L);
    values.add(1);
    values.add(pushCallee());
    (values.add(pushResult(L, args)), ...);
    int handler = -values.count();
    if constexpr (results != 0) handler += lua_gettop(L) + 1;   // results are read at absolute indices
    if (lua_pcall(L, values.count() - 2, results, handler) != LUA_OK) {
        values.set(2);
        throwCallError(L);
    }
    values.set(results == LUA_MULTRET ? lua_gettop(L) - handler + 1 : 1 + results);
    return Results<R>::read(L, handler + 1);
}

} // namespace kelp::lua::detail
