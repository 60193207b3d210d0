/*
 * Checks calls across the border between C++ and Lua: function handles, event listeners, converted
 * results and errors travelling in both directions. Handles fetched from the VM are called,
 * copied, compared and kept past its end, while listeners from both sides share one event list.
 * Several tests finish by comparing the Lua stack height with the fixture's baseline, since a call
 * must leave the stack as it found it.
 */
#include "Fixture.h"

#include <map>
#include <unordered_set>

namespace kelp::lua::test {
namespace {

// The code must return a function as its first result; the handle returned here then refers to it
// without any global.
LuaFunction functionOf(State& lua, const std::string& code) {
    auto r = lua.run(code, "=fn");
    return r.at(0).function();
}

TEST_F(LuaTest, SameLuaFunctionComparesEqualAndHashes) {
    run("function f() end function g() end");
    LuaFunction f1 = lua.globals().get<LuaFunction>("f");
    LuaFunction f2 = lua.globals().get<LuaFunction>("f");
    LuaFunction g = lua.globals().get<LuaFunction>("g");
    EXPECT_TRUE(f1 == f2);
    EXPECT_FALSE(f1 == g);
    // f1 and f2 were fetched separately, so the set shrinks from three entries to two only if
    // equal handles also hash alike.
    std::unordered_set<LuaFunction> set{f1, f2, g};
    EXPECT_EQ(set.size(), 2u);
}

TEST_F(LuaTest, CallbackKeepsFunctionAliveUntilLastCopyDrops) {
    // The weak table lets the script see whether f is still alive without keeping it alive. After
    // the chunk returns, the C++ handle is what holds the function.
    LuaFunction held = functionOf(lua, "local t = setmetatable({}, {__mode = 'k'}) "
                                       "local f = function() return 42 end weak = setmetatable({f}, {__mode = 'v'}) return f");
    lua.fullCollect();
    EXPECT_EQ(held.call<int>(), 42);
    EXPECT_TRUE(run("return weak[1] ~= nil").truthy());
    { LuaFunction copy = held; held.reset(); EXPECT_EQ(copy.call<int>(), 42); }
    // Both the copy and the original handle are gone now, so this collection may take the function
    // and clear the weak entry.
    lua.fullCollect();
    EXPECT_TRUE(run("return weak[1] == nil").truthy());
}

TEST(LuaFunctionAfterClose, CallingDoesNothing) {
    // Declared outside the block so that both handles outlive the State. Afterwards a call does
    // nothing and a requested result is its default, here 0.
    LuaFunction f;
    LuaTable t;
    {
        State lua;
        f = lua.run("return function() error('should not run') end", "=x").at(0).function();
        t = lua.newTable();
    }
    EXPECT_FALSE(f.valid());
    EXPECT_NO_THROW(f.call());
    EXPECT_EQ(f.call<int>(), 0);
    EXPECT_NO_THROW(t.call("Nothing"));
}

TEST(LuaFunctionAfterClose, ListenersHeldByObjectsOutliveTheVm) {
    // One object kept by C++ past the VM, one released by the VM's own collection at close.
    Ref<Animal> kept = makeRef<Animal>("kept");
    // Taken while kept exists: closing the VM adds one for dropped, and releasing kept below adds
    // the second.
    int before = Animal::destroyed;
    {
        State lua;
        Class<Animal>(lua, "Zoo.Animal", "").event<&Animal::onCall>("onCall", "");
        lua.globals().set("kept", kept);
        lua.globals().set("dropped", makeRef<Animal>("dropped"));
        lua.run("kept.onCall:AddListener(function() end) dropped.onCall:AddListener(function() end)", "=x");
    }
    EXPECT_EQ(Animal::destroyed, before + 1);
    // The listener entry stays in the list after the VM has closed; invoking it must simply do
    // nothing.
    EXPECT_EQ(kept->onCall.size(), 1u);
    EXPECT_NO_THROW(kept->onCall.Invoke(1, "after close"));
    kept.reset();
    EXPECT_EQ(Animal::destroyed, before + 2);
}

TEST_F(LuaTest, EmptyFunctionCallIsAnError) {
    // A missing global gives an empty handle. Calling it throws while the VM lives, unlike a
    // handle whose VM has closed, which stays silent.
    LuaFunction none = lua.globals().get<LuaFunction>("Update");
    EXPECT_THROW(none.call(), LuaError);
    try {
        lua.call("Update", 1.0, 2, 0.5f, 0.5f);
        FAIL();
    } catch (const LuaError& e) {
        EXPECT_EQ(e.message(), "attempt to call a nil value (global 'Update')");
    }
}

TEST_F(LuaTest, ScriptErrorBecomesLuaErrorWithTraceback) {
    // Outer stores the result before returning it. A plain "return Fail(1)" would be a tail call,
    // which replaces Outer's frame and drops its name from the traceback.
    run("function Fail(x)\n  local t = nil\n  return t.field + x\nend\nfunction Outer() local r = Fail(1) return r end");
    try {
        lua.call("Outer");
        FAIL();
    } catch (const LuaError& e) {
        EXPECT_EQ(e.message(), "test:3: attempt to index a nil value (local 't')");
        EXPECT_NE(e.traceback().find("stack traceback:"), std::string::npos);
        EXPECT_NE(e.traceback().find("in function 'Fail'"), std::string::npos) << e.traceback();
        EXPECT_NE(e.traceback().find("in function 'Outer'"), std::string::npos) << e.traceback();
    }
    EXPECT_EQ(lua_gettop(L), top);
}

TEST_F(LuaTest, NonStringErrorValuesAreDescribed) {
    EXPECT_EQ(error("error({})"), "(error object is a table value)");
    EXPECT_EQ(error("error(setmetatable({}, {__tostring = function() return 'custom' end}))"), "custom");
}

TEST_F(LuaTest, CppExceptionBecomesLuaErrorAndCanBeCaught) {
    Ref<Animal> a = makeRef<Animal>("cat");
    lua.globals().set("a", a);
    Value r = run("local ok, msg = pcall(function() a.legs = -2 end) return msg");
    EXPECT_EQ(r.string(), "test:1: Animal.legs: legs must not be negative");
    // The setter checks before it assigns, so the failed write leaves the initial 4 legs.
    EXPECT_EQ(a->legs(), 4);
}

TEST_F(LuaTest, NestedErrorsCrossBothWays) {
    // Lua -> C++ event -> Lua listener that fails -> C++ -> Lua error in the outer script.
    lua.globals().set("a", makeRef<Animal>("cat"));
    std::string msg = error("a.onCall:AddListener(function(n, s) error('listener ' .. s .. n) end)\n"
                            "a.onCall:Invoke(7, 'failed ')");
    EXPECT_EQ(msg, "test:1: listener failed 7");
}

TEST_F(LuaTest, EventThroughAccessorAndSpreadArguments) {
    Ref<Animal> a = makeRef<Animal>("cat");
    lua.globals().set("a", a);
    run("pokes = 0 a.onPoke:AddListener(function() pokes = pokes + 1 end)");
    // One call from C++ and one from Lua must reach the same event behind the accessor, giving 2
    // pokes.
    a->onPoke().Invoke();
    run("a.onPoke:Invoke()");
    EXPECT_EQ(lua.globals().get<int>("pokes"), 2);
    run("function Sum(...) local s = 0 for _, v in ipairs({...}) do s = s + v end return s, select('#', ...) end");
    std::vector<Value> args{1, 2.5, 3};
    auto [sum, count] = lua.call<std::tuple<double, int>>("Sum", 10, Spread{args});
    // Spread passes the vector as separate arguments: 10 + 1 + 2.5 + 3 = 16.5 from 4 arguments.
    EXPECT_DOUBLE_EQ(sum, 16.5);
    EXPECT_EQ(count, 4);
}

TEST_F(LuaTest, ValueIsNullAndTableWalk) {
    Ref<Animal> a = makeRef<Animal>("cat");
    lua.globals().set("a", a);
    LuaTable t = run("return {x = 1, y = 'two', a = a}").table();
    std::map<std::string, std::string> seen;
    t.forEach([&](const Value& k, const Value& v) { seen[k.string()] = v.typeName(); });
    EXPECT_EQ(seen, (std::map<std::string, std::string>{{"a", "userdata"}, {"x", "number"}, {"y", "string"}}));
    Value held = t.get("a");
    EXPECT_EQ(held.object<Animal>(), a.get());
    EXPECT_FALSE(held.isNull());
    a->Destroy();
    // The handle still refers to the userdata, yet isNull also reports a destroyed object. The
    // number 0 does not count as null.
    EXPECT_TRUE(held.isNull());
    EXPECT_TRUE(Value().isNull());
    EXPECT_FALSE(Value(0).isNull());
}

TEST_F(LuaTest, GlobalUpdateCallPassesNumbers) {
    run("total = 0 function Update(t, frame, dt, udt) total = t + frame + dt + udt end");
    lua.call("Update", 1.5, 2, 0.25f, 0.25f);
    EXPECT_DOUBLE_EQ(lua.globals().get<double>("total"), 4.0);
    EXPECT_EQ(lua_gettop(L), top);
}

// A call from C++ finds room on the stack at any depth: within the slots Lua leaves free, just
// past them, and on a stack grown to end right at its top.
TEST_F(LuaTest, CallsFindStackRoomAtAnyDepth) {
    run("function Sum(a, b, c, d, e) return a + b + c + d + e end");
    LuaFunction sum = lua.globals().get<Value>("Sum").function();
    for (int depth : {0, LUA_MINSTACK - 13, LUA_MINSTACK - 12, LUA_MINSTACK, 100000}) {
        // The pushes below need this room themselves; lua_pushnil does not grow the stack.
        ASSERT_TRUE(lua_checkstack(L, depth));
        for (int i = 0; i < depth; ++i) lua_pushnil(L);
        EXPECT_EQ(sum.call<int>(1, 2, 3, 4, 5), 15) << depth;
        // The call may remove only what it pushed, so the filler values must all still be there.
        EXPECT_EQ(lua_gettop(L), top + depth);
        lua_settop(L, top);
    }
}

TEST_F(LuaTest, ResultsAreConvertedOrReported) {
    run("function Pair() return 'a', 2 end function Str() return {} end");
    // A tuple takes the results in order, one per element, while a vector of Value below collects
    // however many there are.
    auto [s, n] = lua.call<std::tuple<std::string, int>>("Pair");
    EXPECT_EQ(s, "a");
    EXPECT_EQ(n, 2);
    EXPECT_EQ(lua.call<std::vector<Value>>("Pair").size(), 2u);
    try {
        lua.call<std::string>("Str");
        FAIL();
    } catch (const LuaError& e) {
        EXPECT_EQ(e.message(), "bad result (string expected, got table)");
    }
    EXPECT_EQ(lua_gettop(L), top);
}

TEST_F(LuaTest, EventListenersKeepOrderAndIdentity) {
    Ref<Animal> a = makeRef<Animal>("cat");
    lua.globals().set("a", a);
    // f is registered twice on purpose: duplicates are kept as entries of their own and run in the
    // order they were added.
    run("log = {}\n"
        "function f(n, s) log[#log + 1] = 'f' .. n .. s end\n"
        "function g(n, s) log[#log + 1] = 'g' .. n .. s end\n"
        "a.onCall:AddListener(f) a.onCall:AddListener(g) a.onCall:AddListener(f)");
    int cpp = 0;
    a->onCall.AddListener(Callback<int, std::string>(1, [&](int n, std::string) { cpp += n; }));
    a->onCall.Invoke(1, "x");
    EXPECT_EQ(run("return table.concat(log, ',')").string(), "f1x,g1x,f1x");
    EXPECT_EQ(cpp, 1);
    // Removing f takes its last entry; the C++ callback is removed by its id.
    run("log = {} a.onCall:RemoveListener(f) a.onCall:Invoke(2, 'y')");
    EXPECT_EQ(run("return table.concat(log, ',')").string(), "f2y,g2y");
    // The function is empty because equality here rests on the id alone. Before this, cpp took 1
    // and then 2, hence 3.
    a->onCall.RemoveListener(Callback<int, std::string>(1, nullptr));
    EXPECT_EQ(cpp, 3);
    a->onCall.Invoke(0, "z");
    // One f and one g remain; the last f and the C++ callback are gone.
    EXPECT_EQ(a->onCall.size(), 2u);
    run("a.onCall:RemoveAllListeners()");
    EXPECT_TRUE(a->onCall.empty());
    // Keeps the event's own userdata, so the second error below comes from using an event obtained
    // before its owner was destroyed, not from a fresh lookup.
    run("kept = a.onCall");
    a->Destroy();
    EXPECT_EQ(error("a.onCall:Invoke(1, 'x')"), "test:1: attempt to use destroyed Animal (member 'onCall')");
    EXPECT_EQ(error("kept:Invoke(1, 'x')"), "test:1: attempt to use destroyed Animal (member 'onCall')");
}

} // namespace
} // namespace kelp::lua::test
