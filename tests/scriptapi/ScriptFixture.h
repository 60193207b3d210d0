// HostFixture plus a VM with every script binding open, for running Lua snippets that check
// the Script API with assert().
#pragma once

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
    std::string run(const std::string& code) {
        try {
            vm->run(code, "@test.lua");
            return {};
        } catch (const kelp::lua::LuaError& e) {
            return e.message();
        }
    }

    std::unique_ptr<kelp::lua::State> vm;
};
