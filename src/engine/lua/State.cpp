#include "engine/lua/State.h"

#include "engine/core/Log.h"
#include "engine/lua/Binding.h"
#include "engine/lua/Sandbox.h"

namespace kelp::lua {
namespace {

// print(...): the arguments through tostring, tab-separated, as one info line of the engine log.
int print(lua_State* L) {
    int n = lua_gettop(L);
    luaL_Buffer b;
    luaL_buffinit(L, &b);
    for (int i = 1; i <= n; ++i) {
        if (i > 1) luaL_addchar(&b, '\t');
        // The buffer needs a balanced stack between its calls: luaL_tolstring pushes one string
        // and luaL_addvalue pops it again.
        luaL_tolstring(L, i, nullptr);
        luaL_addvalue(&b);
    }
    luaL_pushresult(&b);
    size_t len = 0;
    const char* s = lua_tolstring(L, -1, &len);
    return protect(L, nullptr, [s, len] {
        Log::Info(std::string_view(s, len));
        return 0;
    });
}

// A package.searchers entry calling a C++ Searcher (upvalue 1).
int searcher(lua_State* L) {
    auto* find = static_cast<Searcher*>(lua_touserdata(L, lua_upvalueindex(1)));
    const char* requested = luaL_checkstring(L, 1);
    // 2: loader and chunk name pushed, 0: not found (message pushed), -1: error (message pushed)
    auto body = [&]() -> int {
        // A mutable copy, because the Searcher may rewrite the name; the messages below then show
        // the rewritten one.
        std::string name = requested;
        std::optional<Module> module = (*find)(name);
        if (!module) {
            lua_pushfstring(L, "no module '%s' in the kelp searcher", name.c_str());
            return 0;
        }
        if (luaL_loadbufferx(L, module->source.data(), module->source.size(), module->chunkName.c_str(), "t") != LUA_OK) {
            lua_pushfstring(L, "error loading module '%s' from '%s':\n\t%s", name.c_str(), module->chunkName.c_str(),
                            lua_tostring(L, -1));
            return -1;
        }
        lua_pushstring(L, module->chunkName.c_str());
        return 2;
    };
    int outcome = detail::runCaught(L, nullptr, body);
    // Raised only after body has returned and its locals are destroyed, because a Lua error may
    // jump past destructors. With outcome 0 require gets the message and tries the next searcher.
    if (outcome < 0) return lua_error(L);
    return outcome == 0 ? 1 : 2;
}

// An error outside any protected call (only an allocation failure in Kelp's own code): log it
// before the VM aborts the process.
int panic(lua_State* L) {
    const char* msg = lua_tostring(L, -1);
    Log::Error(std::string("Lua panic: ") + (msg ? msg : "(error object is not a string)"));
    return 0;
}

int isNullFunction(lua_State* L) {
    lua_pushboolean(L, isNull(L, 1));
    return 1;
}

} // namespace

State::State() : m_L(luaL_newstate()) {
    if (!m_L) throw std::bad_alloc();
    m_data = std::make_unique<VmData>(m_L);
    lua_atpanic(m_L, panic);
    StackGuard guard(m_L);
    openSandboxedLibs(m_L);
    lua_register(m_L, "print", print);

    lua_createtable(m_L, 0, 8);
    openValueTypes(m_L, -1);
    lua_pushcfunction(m_L, isNullFunction);
    lua_setfield(m_L, -2, "IsNull");
    lua_setglobal(m_L, "Engine");

    Class<Object>(*this, "Engine.Object", "The root of every engine object.")
        .property<&Object::name, &Object::setName>("name", "The object's name.");
}

State::~State() {
    // Cleared before the close, so code that reaches the VM through the link finds null from here
    // on.
    m_data->link()->L = nullptr;
    lua_close(m_L);
}

LuaTable State::globals() const {
    StackGuard guard(m_L);
    lua_pushglobaltable(m_L);
    LuaTable t(m_L, -1);
    lua_pop(m_L, 1);
    return t;
}

LuaTable State::newTable() const {
    StackGuard guard(m_L);
    lua_createtable(m_L, 0, 0);
    LuaTable t(m_L, -1);
    lua_pop(m_L, 1);
    return t;
}

std::vector<Value> State::run(std::string_view source, const std::string& chunkName, const LuaTable& env) {
    StackRestore restore(m_L);
    int handler = restore.top() + 1;
    detail::pushHandler(m_L);
    if (luaL_loadbufferx(m_L, source.data(), source.size(), chunkName.c_str(), "t") != LUA_OK)
        throw LuaError(lua_tostring(m_L, -1), {});
    if (env.valid()) {
        env.push(m_L);
        if (!lua_setupvalue(m_L, -2, 1)) lua_pop(m_L, 1);
    }
    detail::pcall(m_L, 0, LUA_MULTRET, handler);
    return detail::Results<std::vector<Value>>::read(m_L, handler + 1);
}

void State::addSearcher(Searcher s) {
    StackGuard guard(m_L);
    Searcher* stored = m_data->addSearcher(std::move(s));
    lua_getglobal(m_L, "package");
    lua_getfield(m_L, -1, "searchers");
    lua_Integer n = static_cast<lua_Integer>(lua_rawlen(m_L, -1));
    // Runs downwards so that no entry is overwritten: with four, 4 goes to 5, 3 to 4 and 2 to 3,
    // which frees 2. A searcher added later is therefore asked before earlier ones.
    for (lua_Integer i = n; i >= 2; --i) {
        lua_rawgeti(m_L, -1, i);
        lua_rawseti(m_L, -2, i + 1);
    }
    lua_pushlightuserdata(m_L, stored);
    lua_pushcclosure(m_L, searcher, 1);
    lua_rawseti(m_L, -2, 2);
    lua_pop(m_L, 2);
}

// Walks down from the globals with raw access, keeping the value below the current table. "A.B.c"
// finds or makes A, then B in it, and stores under c. The value is consumed, hence the guard's -1.
void State::setPathFromTop(std::string_view path) {
    StackGuard guard(m_L, -1);
    lua_pushglobaltable(m_L);
    size_t start = 0;
    for (;;) {
        size_t dot = path.find('.', start);
        std::string_view part = path.substr(start, dot == std::string_view::npos ? std::string_view::npos : dot - start);
        lua_pushlstring(m_L, part.data(), part.size());
        if (dot == std::string_view::npos) {
            lua_pushvalue(m_L, -3);
            lua_rawset(m_L, -3);
            lua_pop(m_L, 2);
            return;
        }
        lua_pushvalue(m_L, -1);
        // An entry that exists but is not a table is replaced, just like a missing one.
        if (lua_rawget(m_L, -3) != LUA_TTABLE) {
            lua_pop(m_L, 1);
            lua_createtable(m_L, 0, 0);
            lua_pushvalue(m_L, -2);
            lua_pushvalue(m_L, -2);
            lua_rawset(m_L, -5);
        }
        lua_remove(m_L, -2);
        lua_remove(m_L, -2);
        start = dot + 1;
    }
}

void State::fullCollect() { lua_gc(m_L, LUA_GCCOLLECT); }

void State::collectStep() {
    if (memoryInUse() == m_memoryAfterStep) return;
    lua_gc(m_L, LUA_GCSTEP, 0);
    m_memoryAfterStep = memoryInUse();
}

size_t State::memoryInUse() const {
    // LUA_GCCOUNT gives whole kilobytes and LUA_GCCOUNTB the remaining bytes: 300 and 512 make
    // 307712.
    return static_cast<size_t>(lua_gc(m_L, LUA_GCCOUNT)) * 1024 + static_cast<size_t>(lua_gc(m_L, LUA_GCCOUNTB));
}

bool State::IsRunning(lua_State* L) {
    lua_Debug ar;
    return lua_getstack(L, 0, &ar) != 0;
}

} // namespace kelp::lua
