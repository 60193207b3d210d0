// Cost of the Lua binding layer against hand-written lua_CFunctions doing the same work, and of
// the per-frame call of a global script function from C++ (with a count of C++ allocations).
#include <benchmark/benchmark.h>

#include <string>

#include "engine/lua/Binding.h"
#include "engine/lua/State.h"
#include "support/AllocationCounter.h"
#include "engine/world/Engine.h"

namespace {

using namespace kelp;
using namespace kelp::lua;

constexpr int kCallsPerRun = 1000;
// The two accented letters take two bytes each, so the text is 33 bytes but 31 code points, and a
// byte count would not pass for the UTF-8 length.
const char* kText = "héllo wörld, a short UTF-8 text";

int utf8Length(std::string_view s) {
    int n = 0;
    // Counts the bytes that do not continue a character, those whose top bits are not 10. For é,
    // bytes C3 A9: C3 & C0 is C0 and adds 1, A9 & C0 is 80 and adds 0.
    for (unsigned char c : s) n += (c & 0xC0) != 0x80;
    return n;
}

// Reverses bytes, not characters, so a two-byte letter comes out with its bytes swapped. Lua
// strings hold arbitrary bytes, so the result still crosses the boundary whole.
std::string reversed(std::string_view s) { return std::string(s.rbegin(), s.rend()); }

struct Texts {
    static int Length(std::string_view s) { return utf8Length(s); }
    // Same work as Length; only the parameter type differs, so the gap between their benchmarks is
    // the price of building a std::string for each call.
    static int LengthCopy(const std::string& s) { return utf8Length(s); }
    static std::string Reverse(std::string_view s) { return reversed(s); }
    static Vector2 Scale(Vector2 v, float k) { return v * k; }
};

// The table form of a Vector2 crossing the boundary, for comparison with the userdata form.
int rawTableScale(lua_State* L) {
    luaL_checktype(L, 1, LUA_TTABLE);
    float k = static_cast<float>(luaL_checknumber(L, 2));
    lua_getfield(L, 1, "x");
    lua_getfield(L, 1, "y");
    // The two lua_getfield calls left x at -2 and y at -1, above the arguments.
    Vector2 v(static_cast<float>(lua_tonumber(L, -2)), static_cast<float>(lua_tonumber(L, -1)));
    v = v * k;
    lua_createtable(L, 0, 2);
    lua_pushnumber(L, v.x);
    // The number just pushed is on top, so the new table sits at -2; lua_setfield pops the number
    // and leaves the table on top again.
    lua_setfield(L, -2, "x");
    lua_pushnumber(L, v.y);
    lua_setfield(L, -2, "y");
    // The result takes over the metatable of the argument, which must therefore have one;
    // BM_TableVectorThrough attaches M to each table it passes.
    lua_getmetatable(L, 1);
    lua_setmetatable(L, -2);
    return 1;
}

int rawLength(lua_State* L) {
    size_t n = 0;
    const char* s = luaL_checklstring(L, 1, &n);
    lua_pushinteger(L, utf8Length({s, n}));
    return 1;
}

int rawReverse(lua_State* L) {
    size_t n = 0;
    const char* s = luaL_checklstring(L, 1, &n);
    {
        // lua_pushlstring copies the bytes into the VM, so r can be freed at the end of this
        // block, before the function returns.
        std::string r = reversed({s, n});
        lua_pushlstring(L, r.data(), r.size());
    }
    return 1;
}

class Thing : public Object {
    KELP_OBJECT(Thing, Object)
public:
    int value() const { return m_value; }
    void setValue(int v) { m_value = v; }
    int Add(int a, int b) const { return a + b + m_value; }

private:
    // Starts at 1, so thing:Add(1, 2) on the fixture's fresh object gives 1 + 2 + 1 = 4.
    int m_value = 1;
};

// A VM with both variants bound and a Lua loop calling `fn` kCallsPerRun times.
struct Fixture {
    State lua;
    // Declared after the state so that it is destroyed first, while the VM it belongs to still
    // exists.
    LuaFunction loop;
    explicit Fixture(const char* body) {
        // The raw functions sit in a table too, so both variants pay the same lookups.
        const luaL_Reg raw[] = {{"Length", rawLength}, {"Reverse", rawReverse}, {"TableScale", rawTableScale}, {nullptr, nullptr}};
        luaL_newlib(lua.L(), raw);
        lua_setglobal(lua.L(), "Raw");
        StaticClass(lua, "Texts", "bench")
            .function<&Texts::Length>("Length", "UTF-8 length")
            .function<&Texts::LengthCopy>("LengthCopy", "UTF-8 length of a copy")
            .function<&Texts::Reverse>("Reverse", "reversed bytes")
            .function<&Texts::Scale>("Scale", "scaled vector");
        Class<Thing>(lua, "Engine.Thing", "bench")
            .property<&Thing::value, &Thing::setValue>("value", "a value")
            .method<&Thing::Add>("Add", "adds");
        lua.globals().set("text", kText);
        lua.globals().set("thing", makeRef<Thing>());
        lua.globals().set("N", kCallsPerRun);
        // M is the empty metatable that BM_TableVectorThrough puts on its tables.
        lua.run("M = {}", "=bench");
        // The body is pasted into a Lua function that the chunk returns as its first result. text
        // and thing are copied to locals on every call of that function, so the body reads them
        // without a global lookup, while names such as Raw or Texts are still looked up on each
        // turn. The body may also use the loop variable i.
        loop = lua.run(std::string("return function() local text, thing = text, thing for i = 1, N do ") + body +
                           " end end", "=bench")
                   .at(0)
                   .function();
    }
};

// The engine is created before the fixture and so outlives its VM. One benchmark iteration is a
// whole Lua loop, hence 1000 items per iteration.
void runLoop(benchmark::State& state, const char* body) {
    kelp::Engine world;
    Fixture f(body);
    for (auto _ : state) f.loop.call();
    state.SetItemsProcessed(state.iterations() * kCallsPerRun);
}

// The baseline: loop overhead and a local assignment. Subtract it from the others to get the cost
// of a call.
void BM_LuaLoopOnly(benchmark::State& s) { runLoop(s, "local x = text"); }
void BM_RawLength(benchmark::State& s) { runLoop(s, "local n = Raw.Length(text)"); }
void BM_BoundLength(benchmark::State& s) { runLoop(s, "local n = Texts.Length(text)"); }
void BM_BoundLengthStdString(benchmark::State& s) { runLoop(s, "local n = Texts.LengthCopy(text)"); }
void BM_RawReverse(benchmark::State& s) { runLoop(s, "local r = Raw.Reverse(text)"); }
void BM_BoundReverse(benchmark::State& s) { runLoop(s, "local r = Texts.Reverse(text)"); }
void BM_MethodCall(benchmark::State& s) { runLoop(s, "local r = thing:Add(1, 2)"); }
void BM_PropertyGet(benchmark::State& s) { runLoop(s, "local r = thing.value"); }
void BM_PropertySet(benchmark::State& s) { runLoop(s, "thing.value = i"); }
void BM_Vector2New(benchmark::State& s) { runLoop(s, "local v = Engine.Vector2(i, 2)"); }
// Includes building the vector, so the two field reads cost the difference from BM_Vector2New.
void BM_Vector2Field(benchmark::State& s) { runLoop(s, "local v = Engine.Vector2(i, 2) local x = v.x + v.y"); }
void BM_TableVectorNew(benchmark::State& s) { runLoop(s, "local v = {x = i, y = 2}"); }
void BM_Vector2Through(benchmark::State& s) { runLoop(s, "local v = Texts.Scale(Engine.Vector2(i, 2), 2)"); }
// The time includes building the input table and the setmetatable call, not only the C function.
void BM_TableVectorThrough(benchmark::State& s) { runLoop(s, "local v = Raw.TableScale(setmetatable({x = i, y = 2}, M), 2)"); }
void BM_TableVectorField(benchmark::State& s) { runLoop(s, "local v = {x = i, y = 2} local x = v.x + v.y"); }

// The per-frame call: Update(time, frame, delta, unscaledDelta) through a held LuaFunction.
void BM_UpdateFromCpp(benchmark::State& state) {
    kelp::Engine world;
    State lua;
    lua.run("acc = 0 function Update(t, frame, dt, udt) acc = acc + dt end", "=bench");
    LuaFunction update = lua.globals().get<LuaFunction>("Update");
    double t = 0;
    int frame = 0;
    // One call before the count starts keeps first-call allocations out of the average.
    update.call(t, frame, 0.016f, 0.016f);
    long before = g_allocations.load();
    for (auto _ : state) {
        t += 0.016;
        update.call(t, ++frame, 0.016f, 0.016f);
    }
    state.counters["cpp_allocs_per_call"] =
        static_cast<double>(g_allocations.load() - before) / static_cast<double>(state.iterations());
}

// The floor: the same call by hand, the function from the registry and a plain lua_pcall.
void BM_UpdateRaw(benchmark::State& state) {
    kelp::Engine world;
    State lua;
    lua.run("acc = 0 function Update(t, frame, dt, udt) acc = acc + dt end", "=bench");
    lua_State* L = lua.L();
    lua_getglobal(L, "Update");
    // luaL_ref pops the function and returns an integer key; lua_rawgeti pushes it back by that
    // key on each turn, with no lookup by name.
    int ref = luaL_ref(L, LUA_REGISTRYINDEX);
    double t = 0;
    int frame = 0;
    for (auto _ : state) {
        t += 0.016;
        lua_rawgeti(L, LUA_REGISTRYINDEX, ref);
        lua_pushnumber(L, t);
        lua_pushinteger(L, ++frame);
        lua_pushnumber(L, 0.016f);
        lua_pushnumber(L, 0.016f);
        // lua_pcall removes the function and its four arguments either way. On failure it leaves
        // one error message, popped here so that the stack does not grow over the iterations.
        if (lua_pcall(L, 4, 0, 0) != LUA_OK) lua_pop(L, 1);
    }
    luaL_unref(L, LUA_REGISTRYINDEX, ref);
}

// The same call looked up by name each frame.
void BM_UpdateByName(benchmark::State& state) {
    kelp::Engine world;
    State lua;
    lua.run("acc = 0 function Update(t, frame, dt, udt) acc = acc + dt end", "=bench");
    double t = 0;
    int frame = 0;
    lua.call("Update", t, frame, 0.016f, 0.016f);
    long before = g_allocations.load();
    for (auto _ : state) {
        t += 0.016;
        // Differs from BM_UpdateFromCpp only in passing the name instead of a held function, so
        // the gap between the two is the cost of the lookup.
        lua.call("Update", t, ++frame, 0.016f, 0.016f);
    }
    state.counters["cpp_allocs_per_call"] =
        static_cast<double>(g_allocations.load() - before) / static_cast<double>(state.iterations());
}

// Benchmarks run in the order registered, which puts each raw variant next to its bound
// counterpart in the report.
BENCHMARK(BM_LuaLoopOnly);
BENCHMARK(BM_RawLength);
BENCHMARK(BM_BoundLength);
BENCHMARK(BM_BoundLengthStdString);
BENCHMARK(BM_RawReverse);
BENCHMARK(BM_BoundReverse);
BENCHMARK(BM_MethodCall);
BENCHMARK(BM_PropertyGet);
BENCHMARK(BM_PropertySet);
BENCHMARK(BM_Vector2New);
BENCHMARK(BM_Vector2Field);
BENCHMARK(BM_TableVectorNew);
BENCHMARK(BM_TableVectorField);
BENCHMARK(BM_Vector2Through);
BENCHMARK(BM_TableVectorThrough);
BENCHMARK(BM_UpdateRaw);
BENCHMARK(BM_UpdateFromCpp);
BENCHMARK(BM_UpdateByName);

} // namespace
