#include "HostFixture.h"

#include "asset/AssetManager.h"
#include "shell/Util.h"

using kelp::lua::LuaTable;
using kelp::lua::Value;

namespace {

using LuaHostTest = HostFixture;

// A Main that records each callback's arguments in globals.
const char* kRecordingMain = R"(
calls = {}
function Start() calls[#calls + 1] = "Start"; startedBeforeUpdate = (updates == nil) end
function Update(t, frame, dt, unscaled)
    updates = (updates or 0) + 1
    last = {t, frame, dt, unscaled, math.type(frame)}
end
function LateUpdate() lates = (lates or 0) + 1 end
function FixedUpdate() fixeds = (fixeds or 0) + 1 end
function OnApplicationPause(p) paused = p end
function GetScript(path) scriptPath = path; return scripts[path] end
function OnEvent(...) events = {n = select('#', ...), ...} end
function GetLanguage(id) if id == 1 then return "hello" end return id end
function PlaySound(name) sounds = (sounds or "") .. "[" .. name .. "]" end
scripts = {["ui.Login"] = {name = "login"}}
)";

// Main copies the symbols into globals while its chunk is loading, so a symbol defined after that
// would be seen as nil. The list is split at semicolons, and a dotted symbol becomes a field of a
// table: Deep.Flag is read as Flag in Deep. The "Deep and" guard makes a missing table fail the
// expectation instead of raising an error in Main.
TEST_F(LuaHostTest, DefineSymbolsAreTrueBeforeMainRuns) {
    script("main", "seenA = A; seenB = B; seenPath = Deep and Deep.Flag; function Start() end");
    boot("A;B;Deep.Flag");
    EXPECT_TRUE(global("seenA").truthy());
    EXPECT_TRUE(global("seenB").truthy());
    EXPECT_TRUE(global("seenPath").truthy());
    EXPECT_TRUE(errors().empty());
    EXPECT_FALSE(logged("单例 Lua 实例化"));  // the host's creation writes no singleton line
}

TEST_F(LuaHostTest, FrameEventsReachTheCallbacksWithTheirValues) {
    script("main", kRecordingMain);
    Lua* host = boot();
    // Main has already run by now, but initialisation counts as finished only once frames have
    // run.
    EXPECT_FALSE(host->initFinish());
    frames(3);
    EXPECT_TRUE(host->initFinish());
    EXPECT_TRUE(global("startedBeforeUpdate").truthy());
    EXPECT_EQ(global("calls").table().length(), 1u);  // Start once
    EXPECT_EQ(global<int>("updates"), 3);
    EXPECT_EQ(global<int>("lates"), 3);
    LuaTable last = global("last").table();
    // The third frame, at 0.5 s a frame; the clocks advance after it.
    EXPECT_DOUBLE_EQ(last.get<double>(1), 1.0);
    // The frame counter has already moved past the third frame when the test reads it, hence the
    // minus one.
    EXPECT_EQ(last.get<int64_t>(2), kelp::Time::frameCount() - 1);
    EXPECT_FLOAT_EQ(last.get<float>(3), 0.5f);
    EXPECT_FLOAT_EQ(last.get<float>(4), 0.5f);
    // Lua separates integers from floats, and math.type tells them apart; a frame number pushed as
    // a float would give "float" here although its value compares equal.
    EXPECT_EQ(last.get<std::string>(5), "integer");
    // The test pins no interval for fixed updates, so it asks only that some ran, not how many.
    EXPECT_GT(global<int>("fixeds"), 0);
    // The pause callback is dispatched inside SetPaused itself: the global is read with no frame
    // in between.
    kelp::Runtime::instance().SetPaused(true);
    EXPECT_TRUE(global("paused").truthy());
    kelp::Runtime::instance().SetPaused(false);
    EXPECT_FALSE(global("paused").truthy());
    EXPECT_TRUE(errors().empty());
}

TEST_F(LuaHostTest, TheEntryEnvironmentHoldsSelfAndFallsBackToTheGlobals) {
    script("main", "function Start() end");
    Lua* host = boot();
    const LuaTable& env = host->environment();
    EXPECT_EQ(env.rawGet<Value>("self").object(), host);
    // rawGet skips the metatable. Main's functions live in the real globals, so the entry
    // environment has no Start of its own and finds it only by fallback.
    EXPECT_TRUE(env.rawGet<Value>("Start").isNil());
    EXPECT_TRUE(env.get<Value>("Start").function().valid());  // through the metatable
    EXPECT_TRUE(host->Global().get<Value>("self").isNil());
    // Scripts reach the host through it.
    host->luaEnv()->run("viaSelf = self.initFinish == false and self:NewTable() ~= nil", "probe", env);
    // The probe ran with env as its environment, so its assignment landed there, while names it
    // does not find there come from the globals.
    EXPECT_TRUE(env.rawGet<Value>("viaSelf").truthy());
    EXPECT_THROW(host->luaEnv()->run("self:GetScript('a/b')", "probe", env), kelp::lua::LuaError);  // no GetScript
}

TEST_F(LuaHostTest, DottedModulesAreReadFromTheirFolders) {
    script("main", "local m = require('a.b.c'); value = m.value; function Start() end");
    // The bytes EF BB BF must not reach the Lua parser as source, or require would fail and value
    // stay nil. In the literal, a hex escape takes every hex digit that follows; the r of return
    // ends it, but a script starting with a letter from a to f would need a split string.
    script("a/b/c", "\xEF\xBB\xBFreturn {value = 42}");  // with a byte order mark
    boot();
    EXPECT_EQ(global<int>("value"), 42);
    EXPECT_TRUE(errors().empty());
}

TEST_F(LuaHostTest, StoredScriptsAreComplementedBackOnlyWithAbLua) {
    script("main", "function Start() end");
    script("plain", "return 'plain'");
    Lua* host = boot();
    // Packed scripts are complemented: with abLua off the loader hands them on unchanged, and
    // they do not load as text.
    Framework::App::info()->setAbLua(false);
    EXPECT_THROW(host->luaEnv()->run("return require('plain')", "probe"), kelp::lua::LuaError);
    Framework::App::info()->setAbLua(true);
    // require caches a module only when it loads, so the failed attempt above left nothing behind
    // and this call goes to the loader again.
    EXPECT_EQ(host->luaEnv()->run("return require('plain')", "probe")[0].string(), "plain");
}

// With scripts not from archives the loader loads nothing: no archive is opened, no load error
// is written, and require goes on to the VM's other loaders.
TEST_F(LuaHostTest, WithoutScriptArchivesTheLoaderLoadsNothing) {
    script("main", "function Start() end");
    script("plain", "return 'plain'");
    Lua* host = boot();
    auto* manager = Framework::OstraAsset::AssetManager::instance();
    size_t opened = manager->GetAllComplete().size();
    size_t errorsBefore = errors().size();
    Framework::App::info()->setAbLua(false);
    try {
        host->luaEnv()->run("return require('plain')", "probe");
        ADD_FAILURE() << "require found the module";
    } catch (const kelp::lua::LuaError& e) {
        EXPECT_NE(e.message().find("module 'plain' not found"), std::string::npos) << e.message();
    }
    EXPECT_EQ(manager->GetAllComplete().size(), opened) << "no archive was opened";
    EXPECT_EQ(errors().size(), errorsBefore) << "and no load error written";
}

TEST_F(LuaHostTest, TheLoaderRewritesTheNameAndReportsMissingScripts) {
    script("main", "function Start() end");
    Lua* host = boot();
    std::string name = "x.y";
    EXPECT_FALSE(host->Loader(name).has_value());
    EXPECT_EQ(name, "x/y");
    auto errs = errors();
    // Before the game installs its mapping, the missing install step is named first.
    ASSERT_EQ(errs.size(), 2u);
    EXPECT_NE(errs[0].text.find("no asset mapping is installed, so res/lua/x/y.bytes"), std::string::npos) << errs[0].text;
    EXPECT_NE(errs[1].text.find("res/lua/x/y.bytes : "), std::string::npos) << errs[1].text;
    EXPECT_EQ(Lua::ChunkName("ui/login"), "@ui/login.lua");
}

TEST_F(LuaHostTest, ShellCallsFollowTheirRules) {
    script("main", kRecordingMain);
    Lua* host = boot();
    LuaTable login = host->GetScript("ui/Login");
    // The host turns slashes into dots before it calls the script, and keeps the case of the
    // letters.
    EXPECT_EQ(global<std::string>("scriptPath"), "ui.Login");
    EXPECT_EQ(login.get<std::string>("name"), "login");
    // A nil answer from the script becomes an invalid table, so callers test valid() and need no
    // try block.
    EXPECT_FALSE(host->GetScript("missing").valid());

    host->OnEvent({});
    // An empty argument list is not passed on; a call would have set events to a table with n = 0.
    EXPECT_TRUE(global("events").isNil());
    // The nil in the middle must keep its place. The script records select('#', ...) because the
    // length of a table with a hole is not dependable; three values must arrive, the last at index
    // 3.
    host->OnEvent({Value("MapAdapterFinish"), Value(), Value(3)});
    LuaTable events = global("events").table();
    EXPECT_EQ(events.get<int>("n"), 3);
    EXPECT_EQ(events.get<std::string>(1), "MapAdapterFinish");
    EXPECT_EQ(events.get<int>(3), 3);

    EXPECT_EQ(host->GetLanguage(1), "hello");
    EXPECT_EQ(host->GetLanguage(2), std::nullopt);  // a number is not a text

    for (const char* blank : {"", "  ", "\t\n"}) host->PlaySound(blank);
    // Names that are empty or only white space stop in the host. Had the empty one reached the
    // script, sounds would be "[]" instead of nil.
    EXPECT_TRUE(global("sounds").isNil());
    host->PlaySound("click");
    EXPECT_EQ(global<std::string>("sounds"), "[click]");
    EXPECT_EQ(host->NewTable().length(), 0u);
}

TEST_F(LuaHostTest, CollectionTicksOnlyAfterMoreThanOneSecond) {
    script("main", kRecordingMain);
    Lua* host = boot();
    // Fixed step 0.5 s: frames run at real time 0, 0.5, 1.0, 1.5, ...
    std::vector<double> ticks;
    // One frame at a time, so ticks[i] is the tick time seen after the frame at i * 0.5 s.
    // Multiples of 0.5 are exact in binary, which is why plain equality is enough below.
    for (int i = 0; i < 6; ++i) {
        frames(1);
        ticks.push_back(host->lastTickTime());
    }
    EXPECT_EQ(ticks[2], 0.0);  // 1.0 - 0 is not more than 1
    // 1.5 - 0 is the first gap above one second, so this frame ticks and 1.5 becomes the new base.
    EXPECT_EQ(ticks[3], 1.5);
    EXPECT_EQ(ticks[5], 1.5);  // 2.5 - 1.5 is exactly 1
}

TEST_F(LuaHostTest, CallbackErrorsAreLoggedWithTheirTracebackAndDispatchGoesOn) {
    script("main", R"(
function Start() end
function Update()
    n = (n or 0) + 1
    error("boom " .. n)
end
function LateUpdate() late = (late or 0) + 1 end
function FixedUpdate() end
)");
    boot();
    frames(2);
    EXPECT_EQ(global<int>("n"), 2);
    EXPECT_EQ(global<int>("late"), 2);
    auto errs = errors();
    // Two frames give two errors only because this Main defines the other required callbacks as
    // well; a missing one would add lines of its own.
    ASSERT_EQ(errs.size(), 2u);
    EXPECT_EQ(errs[0].text, "Main.lua:5: boom 1");
    EXPECT_NE(errs[0].trace.find("stack traceback"), std::string::npos);
    EXPECT_NE(errs[0].trace.find("Main.lua:5"), std::string::npos) << errs[0].trace;
}

TEST_F(LuaHostTest, AbsentCallbacksFollowTheirRules) {
    script("main", "function Start() end");
    Lua* host = boot();
    frames(1);
    // Update, LateUpdate and FixedUpdate are required: each missing call is an error line.
    EXPECT_TRUE(logged("attempt to call a nil value (global 'Update')"));
    EXPECT_TRUE(logged("attempt to call a nil value (global 'LateUpdate')"));
    // OnApplicationPause, Destroy and OnEvent are skipped.
    size_t before = errors().size();
    kelp::Runtime::instance().SetPaused(true);
    host->OnEvent({Value(1)});
    EXPECT_EQ(errors().size(), before);
    // GetScript, GetLanguage and PlaySound are errors of their call.
    EXPECT_THROW(host->GetScript("a"), kelp::lua::LuaError);
    EXPECT_THROW(host->GetLanguage(1), kelp::lua::LuaError);
    EXPECT_THROW(host->PlaySound("x"), kelp::lua::LuaError);
}

// Each parameter pairs the source of Main with a fragment that the first logged error must
// contain.
class FailingMainTest : public HostFixture, public ::testing::WithParamInterface<std::pair<const char*, const char*>> {};

TEST_P(FailingMainTest, IsLoggedWithItsFileAndLine) {
    auto [source, expected] = GetParam();
    script("main", source);
    // A Main that fails still leaves a host behind; the failure shows only in the log.
    ASSERT_NE(boot(), nullptr);
    auto errs = errors();
    ASSERT_FALSE(errs.empty());
    EXPECT_NE(errs[0].text.find(expected), std::string::npos) << errs[0].text;
    frames(1);  // the absent callbacks are errors, not crashes
}

INSTANTIATE_TEST_SUITE_P(Main, FailingMainTest,
                         ::testing::Values(std::pair{"local x = = 1", "Main.lua:1:"},
                                           std::pair{"\n\nerror('at three')", "Main.lua:3: at three"}));

TEST_F(LuaHostTest, AMissingMainIsLoggedWithItsPath) {
    file("res/lua/other.lua", "return 1");
    boot();
    // The installed mapping has no entry for main, so its address is the path itself.
    EXPECT_TRUE(logged("res/lua/main.bytes : "));
    // Two reports are expected: the loader names the address it tried, then require fails with
    // Lua's own message for the module.
    EXPECT_TRUE(logged("module 'Main' not found"));
}

TEST_F(LuaHostTest, DestroyRunsTheScriptAndStoppingFromAScriptIsSafe) {
    script("main", R"(
function Start() end
function Update()
    n = (n or 0) + 1
    if n == 2 then host:OnStopAndDestroy(); after = true; LuaHelper.SetString("after", "ran") end
end
function LateUpdate() end
function FixedUpdate() end
function Destroy() LuaHelper.SetString("destroyed", after and "after" or "before") end
)");
    Lua* host = boot();
    // OnStopAndDestroy drops the host as the instance, and this reference keeps the object alive
    // for the checks after the frames.
    kelp::Ref<Lua> keep(host);
    LuaTable globals = host->Global();
    // Set after boot, because Main looks up host only when Update runs. The second Update call
    // stops the host from inside its own callback.
    globals.set("host", static_cast<kelp::Object*>(host));
    frames(2);
    EXPECT_FALSE(Lua::hasInstance());
    EXPECT_EQ(host->luaEnv(), nullptr);
    EXPECT_FALSE(globals.valid());  // closed at the end of the frame
    // Destroy ran while Update was still in OnStopAndDestroy; Update then went on.
    EXPECT_EQ(Framework::Util::GetString("destroyed"), "before");
    // The strings were stored through LuaHelper, outside the VM, so they can still be read after
    // its globals are gone.
    EXPECT_EQ(Framework::Util::GetString("after"), "ran");
    // One more frame with the VM closed: a callback still registered for the host would show up as
    // an error.
    frames(1);
    EXPECT_TRUE(errors().empty());
}

TEST_F(LuaHostTest, PrintGoesToTheEngineLog) {
    script("main", "print('hello', 1, nil) function Start() end");
    boot();
    std::lock_guard lock(logMutex);
    bool found = false;
    // The match is exact: arguments joined by tabs, nil written out, and no line break at the end.
    for (auto& l : logLines) found |= l.type == kelp::LogType::Log && l.text == "hello\t1\tnil";
    EXPECT_TRUE(found);
}

} // namespace
