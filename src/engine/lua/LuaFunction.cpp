#include "engine/lua/LuaFunction.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>

#include <lua.hpp>

namespace kelp::lua {
namespace {

int appendChunk(lua_State*, const void* p, size_t size, void* out) {
    static_cast<std::string*>(out)->append(static_cast<const char*>(p), size);
    return 0;
}

// The opcode of the only instruction of the stripped Lua function on top of L (popped); -1 when
// it is no Lua function or has more than one instruction. Reads the binary chunk lua_dump writes:
// header, upvalue count, then the function's source, lines, parameters, vararg flag, stack size
// and code.
int soleOpcode(lua_State* L) {
    std::string chunk;
    int failed = lua_dump(L, &appendChunk, &chunk, 1);
    lua_pop(L, 1);
    constexpr size_t kSizes = 12;   // signature, version, format, check bytes
    if (failed || chunk.size() < kSizes + 3) return -1;
    const size_t instruction = static_cast<unsigned char>(chunk[kSizes]);
    size_t at = kSizes + 3 + static_cast<unsigned char>(chunk[kSizes + 1]) + static_cast<unsigned char>(chunk[kSizes + 2]) + 1;
    bool ok = true;
    auto byte = [&]() -> unsigned {
        if (at >= chunk.size()) return ok = false, 0;
        return static_cast<unsigned char>(chunk[at++]);
    };
    auto varint = [&] {
        size_t v = 0;
        for (unsigned b = 0; ok && !(b & 0x80);) v = (v << 7) | ((b = byte()) & 0x7f);
        return v;
    };
    varint();                      // source (none: stripped)
    varint(), varint();            // first and last line
    byte();                        // parameters
    if (byte() != 0) return -1;    // vararg functions start with a preparation step
    byte();                        // stack size
    if (varint() != 1 || !ok || instruction < 1 || at + instruction > chunk.size()) return -1;
    uint32_t code = 0;
    std::memcpy(&code, chunk.data() + at, std::min<size_t>(instruction, sizeof code));
    return static_cast<int>(code & 0x7f);
}

} // namespace

bool LuaFunction::doesNothing() const {
    lua_State* L = state();
    if (!L || !lua_checkstack(L, 2)) return false;
    push(L);
    int opcode = soleOpcode(L);
    if (opcode < 0 || luaL_loadstring(L, "return function() end") != LUA_OK) return false;
    if (lua_pcall(L, 0, 1, 0) != LUA_OK) {
        lua_pop(L, 1);
        return false;
    }
    return soleOpcode(L) == opcode;
}

} // namespace kelp::lua
