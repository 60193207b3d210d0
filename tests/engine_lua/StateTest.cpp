/*
 * Covers the State as a whole: conversion of arguments and results, vector and color values,
 * modules, environments, logging and generated docs. A set of small static C++ functions is bound
 * as the Lua class Texts on top of the fixture's classes, and tables of one-line scripts call them
 * and compare texts. Other tests use the State directly, adding searchers or building tables from
 * C++.
 */
#include "Fixture.h"

#include <map>

#include "engine/core/Log.h"
#include "engine/lua/Docs.h"

namespace kelp::lua::test {
namespace {

// Each function takes or returns a different C++ type, so that calling it from a script exercises
// one kind of conversion.
struct Texts {
    static int Length(std::string_view s) { return static_cast<int>(s.size()); }
    static std::string Join(const std::vector<std::string>& parts, std::string_view sep) {
        std::string out;
        for (size_t i = 0; i < parts.size(); ++i) out += (i ? std::string(sep) : "") + parts[i];
        return out;
    }
    static std::vector<int> Range(int n) {
        std::vector<int> v;
        for (int i = 1; i <= n; ++i) v.push_back(i);
        return v;
    }
    // Varargs takes in whatever follows the fixed parameters, nils included: (1, nil, 'x', {})
    // counts as 4.
    static size_t Count(const Varargs& rest) { return rest.size(); }
    static std::string Types(int first, const Varargs& rest) {
        std::string s = std::to_string(first);
        for (const Value& v : rest) s += std::string(",") + v.typeName();
        return s;
    }
    // Takes and returns a Lua string as raw bytes, so a zero byte inside must survive: 0, 255
    // becomes 255, 0.
    static std::vector<uint8_t> Bytes(std::vector<uint8_t> b) {
        for (auto& c : b) c = static_cast<uint8_t>(~c);
        return b;
    }
    // Accepts a string, split into characters, or a table of one-character strings.
    static int Chars(const std::vector<char32_t>& chars) { return static_cast<int>(chars.size()); }
    static std::string Opt(std::optional<int> n) { return n ? std::to_string(*n) : "none"; }
    static Vector3 Scale(Vector3 v, float s) { return v * s; }
    // A nil argument arrives as a null pointer, so the check has to come before name() is called.
    static std::string Name(Animal* a) { return isAlive(a) ? a->name() : "none"; }
    static int Call(const std::function<int(int)>& f) { return f(20) + 1; }
    // Reads its text again after the inner call, which may lend strings of its own.
    static std::string Wrap(const std::string& text, const std::function<std::string()>& inner) {
        // A nil or absent second argument arrives as an empty function, which must not be called.
        std::string nested = inner ? inner() : "";
        return "(" + text + nested + ")";
    }
};

class StateTest : public LuaTest {
protected:
    void SetUp() override {
        // The base set-up goes first: the scripts below also use Zoo.Animal and the Engine types.
        LuaTest::SetUp();
        StaticClass(lua, "Texts", "Text helpers.")
            .function<&Texts::Length>("Length", "Byte length.")
            .function<&Texts::Join>("Join", "Joins parts.")
            .function<&Texts::Range>("Range", "1..n.")
            .function<&Texts::Count>("Count", "Number of arguments.")
            .function<&Texts::Types>("Types", "Types of the rest.")
            .function<&Texts::Bytes>("Bytes", "Complements bytes.")
            .function<&Texts::Chars>("Chars", "Number of characters.")
            .function<&Texts::Opt>("Opt", "Optional number.")
            .function<&Texts::Scale>("Scale", "Scales a vector.")
            .function<&Texts::Name>("Name", "Name of an animal or none.")
            .function<&Texts::Call>("Call", "Calls f(20) + 1.")
            .function<&Texts::Wrap>("Wrap", "(text .. inner()).")
            .staticProperty<[] { return counter; }, [](int v) { counter = v; }>("counter", "A counter.")
            .staticProperty<[] { return std::string("v1"); }>("version", "Read-only.")
            .constant("MAX", 6, "A constant.");
        bindEnum(lua, "Framework.UI.UILayer", {{"Background", 0}, {"Default", 1}}, "Window layers.");
        // Takes the stack baseline again after the extra bindings, since TearDown compares against
        // it.
        top = lua_gettop(L);
    }
    // Static because the accessors bound above are template arguments, so their lambdas cannot
    // capture a fixture instance. The value therefore outlives a single test.
    static inline int counter = 0;
};

TEST_F(StateTest, ConversionsTable) {
    struct Case { const char* code; const char* expected; };
    // Lengths are in bytes and characters are counted separately: 'héllo' has 6 bytes in UTF-8 but
    // 5 characters. Numbers passed as strings use their text, so 12 has length 2 and 2.5 has
    // length 3. A Vector2 given for a Vector3 gets z = 0, and Call yields 20 * 2 + 1 = 41.
    const Case cases[] = {
        {"return Texts.Length('héllo')", "6"},
        {"return Texts.Length(12)", "2"},
        {"return Texts.Join({'a', 'b', 'c'}, '-')", "a-b-c"},
        {"return table.concat(Texts.Range(3), ',')", "1,2,3"},
        {"return Texts.Count(1, nil, 'x', {})", "4"},
        {"return Texts.Types(1, 'a', {}, nil, true)", "1,string,table,nil,boolean"},
        {"return Texts.Bytes('\\0\\255') == '\\255\\0'", "true"},
        {"return Texts.Chars('héllo')", "5"},
        {"return Texts.Chars({'a', 'é'})", "2"},
        {"return Texts.Opt() .. Texts.Opt(3)", "none3"},
        {"return tostring(Texts.Scale(Engine.Vector3(1, 2, 3), 2))", "(2, 4, 6)"},
        {"return tostring(Texts.Scale(Engine.Vector2(1, 2), 2))", "(2, 4, 0)"},
        {"return Texts.Name(nil) .. Texts.Name(Zoo.Animal.Create('x'))", "nonex"},
        {"return Texts.Call(function(n) return n * 2 end)", "41"},
        {"Texts.counter = 5 return Texts.counter", "5"},
        {"return Texts.version .. Texts.MAX", "v16"},
        {"return Framework.UI.UILayer.Default", "1"},
        {"return Texts.Length(2.5)", "3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        // The function wrapper lets a case hold statements before its return, and tostring turns
        // the result into text that fits the table.
        auto r = lua.run(std::string("return tostring((function() ") + c.code + " end)())", "=case");
        EXPECT_EQ(r.at(0).string(), c.expected);
    }
}

TEST_F(StateTest, NestedStringArgumentsKeepTheirText) {
    // Nine levels deep, each passing a text of another length (10 to 90 bytes).
    Value r = run("local function level(n) if n == 0 then return nil end "
                  "return function() return Texts.Wrap(string.rep(n, n * 10), level(n - 1)) end end "
                  "return Texts.Wrap('x', level(9))");
    std::string expected;
    // Built from the inside out: n = 1 is the deepest call, whose inner function is nil, giving
    // "(1111111111)". Each further round wraps that in the next longer text, ending with ninety
    // 9s.
    for (int n = 1; n <= 9; ++n)
        expected = "(" + std::string(static_cast<size_t>(n) * 10, static_cast<char>('0' + n)) + expected + ")";
    EXPECT_EQ(r.string(), "(x" + expected + ")");
    EXPECT_EQ(run("return Texts.Wrap(12)").string(), "(12)");
}

TEST_F(StateTest, ConversionErrorsTable) {
    struct Case { const char* code; const char* expected; };
    // Covers the finer points of the messages: an element's index inside a table, "no value" for
    // an absent argument, and the inner error of a Lua callback passed on under its own position.
    const Case cases[] = {
        {"Texts.Join({'a', {}}, '-')", "bad argument #1 to 'Texts.Join' ({string} expected, got table at element 2)"},
        {"Texts.Range('x')", "bad argument #1 to 'Texts.Range' (number expected, got string)"},
        {"Texts.Range()", "bad argument #1 to 'Texts.Range' (number expected, got no value)"},
        {"Texts.Chars({'ab'})", "bad argument #1 to 'Texts.Chars' (string or {character} expected, got string at element 1)"},
        {"Texts.Scale(Engine.Color(1, 1, 1), 2)", "bad argument #1 to 'Texts.Scale' (Vector3 expected, got Color)"},
        {"Texts.version = 'x'", "property 'version' of Texts is read-only"},
        {"Texts.Call(function(n) error('inner') end)", "test:1: inner"},
        {"Texts.Wrap(true)", "bad argument #1 to 'Texts.Wrap' (string expected, got boolean)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        std::string msg = error(c.code);
        // Looks for a part of the message only, so the script position in front need not be
        // repeated in the table.
        EXPECT_NE(msg.find(c.expected), std::string::npos) << msg;
    }
}

TEST_F(StateTest, ValueTypesAsUserdata) {
    // With a = (1, 2) and b = (3, 4), the sum is (4, 6) and the difference (2, 2). The factor may
    // stand on either side, so the operator must also cope with a number as its first operand.
    EXPECT_TRUE(run("local a, b = Engine.Vector2(1, 2), Engine.Vector2(3, 4)\n"
                    "local c = a + b; local d = b - a; local e = a * 2; local f = 2 * a\n"
                    "return c.x == 4 and c.y == 6 and d == Engine.Vector2(2, 2) and e == f and -a == Engine.Vector2(-1, -2)")
                    .truthy());
    EXPECT_TRUE(run("local v = Engine.Vector3(1, 2, 3); v.z = 5; return v.z == 5 and v ~= Engine.Vector3(1, 2, 3)").truthy());
    // Alpha may be left out and is then 1. The case below shows that scaling a color scales its
    // alpha as well.
    EXPECT_EQ(run("return tostring(Engine.Color(1, 0.5, 0))").string(), "(1, 0.5, 0, 1)");
    EXPECT_TRUE(run("local c = Engine.Color(1, 1, 1, 1) * 0.5 return c.a == 0.5 and c == Engine.Color(0.5, 0.5, 0.5, 0.5)").truthy());
    EXPECT_EQ(error("local v = Engine.Vector2(1, 2) v.w = 1"), "test:1: Vector2 has no field 'w'");
    EXPECT_EQ(error("return Engine.Vector2(1, 2) + 1"), "test:1: bad argument #2 to 'add' (Vector2 expected, got number)");
    lua.globals().set("p", Vector2(3, 4));
    // The vector (3, 4) has length 5, read here as a property without a call.
    EXPECT_DOUBLE_EQ(run("return p.magnitude").number(), 5.0);
    EXPECT_EQ(lua.globals().get<Vector2>("p"), Vector2(3, 4));
}

TEST_F(StateTest, RunWithEnvironmentAndSearcher) {
    std::map<std::string, std::string> files = {{"a/b/c", "return { value = 7 }"}, {"Main", "x = 1 return self"}};
    std::vector<std::string> asked;
    // The name comes in by reference, and rewriting it matters: the changed form is also what the
    // "no module" message shows.
    lua.addSearcher([&](std::string& name) -> std::optional<Module> {
        for (char& ch : name)
            if (ch == '.') ch = '/';
        asked.push_back(name);
        auto it = files.find(name);
        // An empty optional means that this searcher has no such module, which require then
        // reports as an error.
        if (it == files.end()) return std::nullopt;
        return Module{it->second, "@" + name + ".lua"};
    });
    EXPECT_EQ(run("return require('a.b.c').value").integer(), 7);
    EXPECT_EQ(asked.back(), "a/b/c");

    // Environment table E whose metatable reads through to the globals.
    LuaTable env = lua.newTable();
    LuaTable meta = lua.newTable();
    // With __index alone, reads of unknown names fall through to the globals while writes stay in
    // the environment table.
    meta.set("__index", lua.globals());
    env.setMetatable(meta);
    env.set("self", 99);
    auto r = lua.run("y = 2 return self, require ~= nil", "Kelp", env);
    EXPECT_EQ(r.at(0).integer(), 99);
    EXPECT_TRUE(r.at(1).truthy());
    // rawGet ignores the metatable, so this proves that y was stored in env itself; the next check
    // shows that it did not leak into the globals.
    EXPECT_EQ(env.rawGet<int>("y"), 2);
    EXPECT_TRUE(lua.globals().get("y").isNil());
    EXPECT_NE(error("require('missing.mod')").find("no module 'missing/mod' in the kelp searcher"), std::string::npos);
}

TEST_F(StateTest, SyntaxErrorsInModulesAndChunks) {
    // This searcher claims to have any module but returns source that cannot be parsed. The error
    // must then speak of loading, not of a module that was not found.
    lua.addSearcher([](std::string&) -> std::optional<Module> { return Module{"return {", "@bad.lua"}; });
    EXPECT_NE(error("require('bad')").find("error loading module 'bad' from '@bad.lua'"), std::string::npos);
    EXPECT_THROW(lua.run("return (", "=broken"), LuaError);
}

TEST_F(StateTest, PrintGoesToTheEngineLog) {
    std::vector<std::pair<std::string, LogType>> lines;
    // The callback holds a reference to the local vector, so it must be removed before this test
    // returns.
    int id = Log::AddThreadedCallback([&](const std::string& m, const std::string&, LogType t) { lines.emplace_back(m, t); });
    run("print('hello', 1, nil, true)");
    // Done ahead of the assertions because a failing ASSERT_EQ leaves the function at once and
    // would leave the callback registered.
    Log::RemoveThreadedCallback(id);
    ASSERT_EQ(lines.size(), 1u);
    // The arguments are joined by tabs into one entry, with nil and true as text and no line break
    // at the end.
    EXPECT_EQ(lines[0].first, "hello\t1\tnil\ttrue");
    EXPECT_EQ(lines[0].second, LogType::Log);
}

TEST_F(StateTest, SetPathCreatesTables) {
    lua.setPath("A", true);
    // B and C do not exist yet; setPath has to create both tables before it can store d.
    lua.setPath("B.C.d", true);
    EXPECT_TRUE(run("return A == true and B.C.d == true").truthy());
}

TEST_F(StateTest, TableCallsByName) {
    LuaTable t = run("local t = {n = 1} function t.Add(a, b) return a + b end "
                     "function t:Inc(k) self.n = self.n + k return self.n end return t").table();
    EXPECT_EQ(t.call<int>("Add", 2, 3), 5);
    // callMethod passes the table itself as self, giving 1 + 4 = 5, while call above passes just
    // the arguments given.
    EXPECT_EQ(t.callMethod<int>("Inc", 4), 5);
    EXPECT_TRUE(t.has("Inc"));
    EXPECT_FALSE(t.has("Nope"));
    try {
        t.call("Nope");
        FAIL();
    } catch (const LuaError& e) {
        // The message says "field" for a name looked up in a table, where State::call says
        // "global".
        EXPECT_EQ(e.message(), "attempt to call a nil value (field 'Nope')");
    }
    EXPECT_EQ(lua_gettop(L), top);
}

TEST_F(StateTest, DocsListEveryMember) {
    std::string md = DocsMarkdown(lua);
    EXPECT_NE(md.find("## Zoo.Animal\n\nAn animal.\n\nInherits Engine.Object."), std::string::npos) << md;
    // Both overloads share one entry, their signatures joined by a bar and named by Lua types, so
    // int appears as integer.
    EXPECT_NE(md.find("- `Describe(integer) -> string | Describe(string) -> string` (method): Describes"), std::string::npos) << md;
    EXPECT_NE(md.find("- `tag: string` (read-only property): A read-only tag."), std::string::npos) << md;
    EXPECT_NE(md.find("- `Kind { Cat = 0, Dog = 1 }` (enum)"), std::string::npos) << md;
    EXPECT_NE(md.find("## Zoo.Dog\n\nA dog.\n\nInherits Zoo.Animal."), std::string::npos) << md;
}

TEST_F(StateTest, CoroutinesUseBindings) {
    // The bound function runs on the coroutine's own Lua thread, not the main one. The first call
    // of the wrapper returns the yielded value, the 3 bytes of 'abc'.
    EXPECT_EQ(run("local co = coroutine.wrap(function() coroutine.yield(Texts.Length('abc')) end) return co()").integer(), 3);
}

} // namespace
} // namespace kelp::lua::test
