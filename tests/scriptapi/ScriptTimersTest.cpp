#include <gtest/gtest.h>

#include "ScriptFixture.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "scriptapi/ScriptTimers.h"

namespace {

class ScriptTimersTest : public ScriptFixture {
protected:
    std::string lua(const std::string& expr) {
        EXPECT_EQ(run("result = tostring(" + expr + ")"), "");
        return global<std::string>("result");
    }
    template <class T>
    T global(const char* name) {
        return vm->globals().get<T>(name);
    }
};

TEST_F(ScriptTimersTest, AfterEveryAndCancelRunOnTheGameClockInDueOrder) {
    ASSERT_EQ(run(R"(
        log = {}
        local function note(s) log[#log + 1] = s end
        Timer.After(1, function() note('after') end)
        every = Timer.Every(0.5, function(h) note('every' .. Engine.Time.time .. (h == every and '' or '?')) end, 3)
        local gone = Timer.After(0.5, function() note('cancelled') end)
        assert(Timer.Cancel(gone) and not Timer.Cancel(gone))
        Timer.Every(0.5, function() note('boom') error('boom') end, nil, 1)
    )"), "");
    frames(6);  // game time 0, 0.5, ... 2.5
    EXPECT_EQ(lua("table.concat(log, ' ')"), "every0.5 boom after every1.0 boom every1.5");
    EXPECT_EQ(ScriptTimers::instance()->count(), 0u) << "counted and timed-out timers end";
    EXPECT_EQ(errors().size(), 2u) << "an error is logged and the timer goes on";
    if (!errors().empty()) {
        EXPECT_NE(errors()[0].text.find("boom"), std::string::npos);
    }
}

TEST_F(ScriptTimersTest, PausedGameTimeHoldsTimersAndBadArgumentsAreRefused) {
    ASSERT_EQ(run("fired = false Timer.After(0.5, function() fired = true end) Engine.Time.timeScale = 0"), "");
    frames(4);
    EXPECT_EQ(lua("fired"), "false");
    ASSERT_EQ(run("Engine.Time.timeScale = 1"), "");
    frames(3);
    EXPECT_EQ(lua("fired"), "true");
    EXPECT_NE(run("Timer.Every(0, function() end)").find("interval above 0"), std::string::npos);
    EXPECT_NE(run("Timer.After(1)"), "");
}

TEST_F(ScriptTimersTest, EngineInputAnswersKeyQueriesByName) {
    kelp::Input::Push(kelp::InputEvent::Key(kelp::InputEvent::Kind::KeyDown, kelp::KeyCode::Escape));
    frames(1);
    EXPECT_EQ(lua("Engine.Input.GetKeyDown('Back') and Engine.Input.GetKey('Escape') and Engine.Input.anyKey"), "true");
    EXPECT_EQ(lua("Engine.Input.GetKeyUp('Escape') or Engine.Input.GetKey('A')"), "false");
    kelp::Input::Push(kelp::InputEvent::Key(kelp::InputEvent::Kind::KeyUp, kelp::KeyCode::Escape));
    frames(1);
    EXPECT_EQ(lua("Engine.Input.GetKeyUp('Back') and not Engine.Input.GetKey('Back')"), "true");
    EXPECT_NE(run("Engine.Input.GetKey('F13')").find("unknown key 'F13' (known keys: Escape, Back"), std::string::npos);
}

} // namespace
