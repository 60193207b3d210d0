#include "Fixture.h"

namespace kelp::lua::test {
namespace {

class SandboxTest : public LuaTest {};

// Every library member that reaches files, processes, the environment or VM internals is gone.
TEST_F(SandboxTest, UnsafeLibraryMembersAreAbsent) {
    const char* absent[] = {"io", "dofile", "loadfile", "os.execute", "os.remove", "os.rename", "os.exit",
                            "os.getenv", "os.tmpname", "package.loadlib", "package.searchpath",
                            "debug.getupvalue", "debug.setupvalue", "debug.upvalueid", "debug.getregistry",
                            "debug.sethook", "debug.getlocal", "debug.setmetatable", "package.loaded.io",
                            "package.loaded.os.execute", "package.loaded.debug.setupvalue"};
    for (const char* name : absent)
        EXPECT_TRUE(run(std::string("return ") + name + " == nil").truthy()) << name;
    EXPECT_EQ(run("return #package.searchers").integer(), 1);
}

TEST_F(SandboxTest, SafeMembersStay) {
    EXPECT_EQ(run("return type(os.time()) .. type(os.clock()) .. type(os.date('%Y')) .. type(os.difftime(2, 1))")
                  .string(),
              "numbernumberstringnumber");
    EXPECT_EQ(run("return type(debug.traceback('x'))").string(), "string");
    EXPECT_EQ(run("return string.rep('a', 3) .. math.floor(2.5) .. utf8.char(65) .. table.concat({1, 2})")
                  .string(),
              "aaa2A12");
}

TEST_F(SandboxTest, LoadTakesTextOnly) {
    EXPECT_EQ(run("return load('return 1 + 1')()").integer(), 2);
    EXPECT_EQ(run("return load('return x', 'c', 'b', {x = 7})()").integer(), 7);
    EXPECT_EQ(run("local f = load('return x', 'c', nil, {x = 8}) return f()").integer(), 8);
    EXPECT_EQ(run("local f, err = load(string.dump(function() return 1 end), 'bin', 'b') return err")
                  .string()
                  .find("binary chunk") != std::string::npos,
              true);
}

// Metamethods reached through getmetatable are callable with any self: each checks it.
TEST_F(SandboxTest, MetamethodsCheckTheirSelf) {
    const char* calls[] = {
        "getmetatable(Engine.Vector2(1, 2)).__index(5, 'x')",
        "getmetatable(Engine.Vector3(1, 2, 3)).__newindex({}, 'x', 1)",
        "getmetatable(Engine.Vector2(1, 2)).__tostring(io_none)",
        "getmetatable(Engine.Color(1, 1, 1, 1)).__index(Engine.Vector2(), 'r')",
        "getmetatable(Engine.Color(1, 1, 1, 1)).__newindex('s', 'r', 1)",
    };
    for (const char* code : calls) EXPECT_NE(error(code).find("expected"), std::string::npos) << code;

    // The event's __gc ignores a userdata that is not an event box (here a vector of the same
    // size class) and releases a real owner once.
    auto dog = Animal::Create("rex");
    lua.globals().set("rex", dog);
    run("local gc = getmetatable(rex.onPoke).__gc gc(Engine.Vector3()) gc(Engine.Color()) gc(rex)");
    run("local e = rex.onPoke local gc = getmetatable(e).__gc gc(e) gc(e)");
    lua.fullCollect();
    EXPECT_TRUE(dog->alive());
    EXPECT_EQ(dog->name(), "rex");
}

} // namespace
} // namespace kelp::lua::test
