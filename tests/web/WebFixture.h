// HostFixture with a booted Lua host for the web tests: a fixed step of 0.02 s, a Main with every
// required callback, snippets run in the entry environment, and a pump of the test world's frames
// (each frame polls the web requests).
#pragma once

#include <chrono>
#include <functional>
#include <thread>

#include "../lua_host/HostFixture.h"
#include "engine/net/WebRequest.h"

class WebFixture : public HostFixture {
protected:
    void SetUp() override {
        HostFixture::SetUp();
        script("main", R"(
            function Start() end
            function Update() end
            function LateUpdate() end
            function FixedUpdate() end
            function GetScript() end
            function GetLanguage() end
            function PlaySound() end
            results = {}
            function clear() results = {} end
            -- A callback that records each call with the game time it came at.
            function record(err, data) results[#results + 1] = {err = err, data = data, t = Engine.Time.time} end
        )");
        host = boot();
        kelp::Time::setFixedStepMode(kStep);
        frames(1);
    }
    // Runs a snippet in the entry environment; "" or its error.
    std::string lua(const std::string& code) {
        try {
            host->luaEnv()->run(code, "@web.lua", host->environment());
            return {};
        } catch (const kelp::lua::LuaError& e) {
            return e.message();
        }
    }
    // Frames (each polls the requests first; a millisecond of real time each) until `done`
    // holds, at most `maxFrames`; `each` runs after every frame.
    bool pumpUntil(const std::function<bool()>& done, int maxFrames = 4000, const std::function<void()>& each = {}) {
        for (int i = 0; i < maxFrames; ++i) {
            kelp::test::frames(1);
            if (each) each();
            if (done()) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return false;
    }
    // A value of the entry environment (where snippets and Main set their names).
    template <class R = kelp::lua::Value>
    R env(const char* name) {
        return host->environment().get<R>(name);
    }
    int resultCount() { return lua("n = #results") == "" ? env<int>("n") : -1; }

    static constexpr double kStep = 0.02;
    Lua* host = nullptr;
};
