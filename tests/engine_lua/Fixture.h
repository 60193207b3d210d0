// Test fixture: a VM with a small bound class hierarchy (Animal <- Dog) and helpers to run code.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/core/Event.h"
#include "engine/lua/Binding.h"
#include "engine/lua/State.h"

namespace kelp::lua::test {

class Animal : public Object {
    KELP_OBJECT(Animal, Object)
public:
    explicit Animal(std::string name = "animal") : Object(std::move(name)) {}
    ~Animal() override { ++destroyed; }
    void Destroy() { markDead(); }
    int legs() const { return m_legs; }
    void setLegs(int n) {
        if (n < 0) throw std::invalid_argument("legs must not be negative");
        m_legs = n;
    }
    std::string Speak() const { return "..."; }
    std::string Describe(int times) const { return name() + " x" + std::to_string(times); }
    std::string Describe(const std::string& how) const { return name() + " " + how; }
    static Ref<Animal> Create(std::string name) { return makeRef<Animal>(std::move(name)); }

    Event<int, std::string> onCall;
    Event<>& onPoke() { return m_onPoke; }
    Event<> m_onPoke;
    std::string m_tag = "tag";
    static inline int destroyed = 0;

private:
    int m_legs = 4;
};

class Dog : public Animal {
    KELP_OBJECT(Dog, Animal)
public:
    using Animal::Animal;
    std::string Bark() const { return name() + ": woof"; }
};

class LuaTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override { EXPECT_EQ(lua_gettop(L), top) << "stack unbalanced"; }

    // Runs a chunk and returns its first result (nil when none).
    Value run(const std::string& code) {
        auto r = lua.run(code, "=test");
        return r.empty() ? Value() : r.front();
    }
    // Runs a chunk expected to fail; returns the message.
    std::string error(const std::string& code) {
        try {
            lua.run(code, "=test");
        } catch (const LuaError& e) {
            return e.message();
        }
        ADD_FAILURE() << "no error from: " << code;
        return {};
    }

    State lua;
    lua_State* L = lua.L();
    int top = 0;
};

} // namespace kelp::lua::test
