// HostFixture plus a VM with every script binding open, for running Lua snippets that check
// the Script API with assert().
#pragma once

#include <lua.hpp>

#include "../lua_host/HostFixture.h"
#include "engine/lua/State.h"
#include "engine/lua/BindingRegistry.h"

class ScriptFixture : public HostFixture {
protected:
    void SetUp() override {
        HostFixture::SetUp();
        vm = std::make_unique<kelp::lua::State>();
        kelp::lua::BindingRegistry::instance().openAll(*vm);
    }
    void TearDown() override {
        vm.reset();
        HostFixture::TearDown();
    }
    // "" when the chunk ran, else its error message.
    // Every bound call leaves the stack as it found it.
    std::string run(const std::string& code) {
        const int top = lua_gettop(vm->L());
        std::string error;
        try {
            vm->run(code, "@test.lua");
        } catch (const kelp::lua::LuaError& e) {
            error = e.message();
        }
        EXPECT_EQ(lua_gettop(vm->L()), top) << "stack unbalanced by: " << code;
        return error;
    }

    std::unique_ptr<kelp::lua::State> vm;
};
