// Value: any Lua value held from C++ (nil, boolean, number, string inline; tables, functions and
// userdata through a Reference). Used for variadic arguments and untyped results.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/lua/Reference.h"

namespace kelp::lua {

class LuaTable;
class LuaFunction;

class Value {
public:
    Value() noexcept = default;
    Value(std::nullptr_t) noexcept {}
    Value(bool b) noexcept : m_type(Type::Boolean), m_int(b) {}
    Value(int i) noexcept : m_type(Type::Integer), m_int(i) {}
    Value(int64_t i) noexcept : m_type(Type::Integer), m_int(i) {}
    Value(double d) noexcept : m_type(Type::Number), m_number(d) {}
    Value(float d) noexcept : m_type(Type::Number), m_number(d) {}
    Value(std::string s) : m_type(Type::String), m_string(std::move(s)) {}
    Value(const char* s) : m_type(Type::String), m_string(s) {}
    Value(const Reference& r);

    // The value at `index` of L (a copy for primitives and strings, a reference otherwise).
    static Value fromStack(lua_State* L, int index);
    void push(lua_State* L) const;

    // Lua type number (LUA_TNIL, LUA_TBOOLEAN, LUA_TNUMBER, LUA_TSTRING, LUA_TTABLE, ...).
    int luaType() const noexcept;
    const char* typeName() const noexcept;
    bool isNil() const noexcept { return luaType() == 0; }
    bool isNumber() const noexcept { return m_type == Type::Integer || m_type == Type::Number; }
    bool isString() const noexcept { return m_type == Type::String; }

    // True for nil and for a destroyed engine object (the scripts' IsNull).
    bool isNull() const;
    // Lua truth: false only for nil and false.
    bool truthy() const noexcept;
    double number() const noexcept;      // 0 when not a number
    int64_t integer() const noexcept;    // truncated; 0 when not a number
    const std::string& string() const noexcept; // empty when not a string
    LuaTable table() const;               // empty when not a table
    LuaFunction function() const;         // empty when not a function
    // The engine object of a userdata of kelp (null otherwise; dead objects included).
    Object* object() const;
    template <class T> T* object() const { return as<T>(object()); }
    const Reference& reference() const noexcept { return m_ref; }

    // Same Lua value: equal primitives and strings, identical tables, functions and userdata.
    bool operator==(const Value& o) const noexcept;

private:
    enum class Type : uint8_t { Nil, Boolean, Integer, Number, String, Ref };
    Type m_type = Type::Nil;
    union {
        int64_t m_int = 0;
        double m_number;
    };
    std::string m_string;
    Reference m_ref;
};

// The rest of a call's arguments, when the last parameter of a bound function.
struct Varargs : std::vector<Value> {
    using std::vector<Value>::vector;
};

// Passed among call arguments, pushes each value as its own argument: f.call(Spread{args}).
struct Spread {
    const std::vector<Value>& values;
};

} // namespace kelp::lua
