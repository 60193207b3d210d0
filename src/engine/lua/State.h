// State: owns one Lua VM. Opens the sandboxed standard libraries (Sandbox.h), sends `print` to
// the engine log, holds the Engine table (Vector2, Vector3, Color, Object, IsNull), runs chunks,
// installs module searchers, calls global functions and drives collection. Main thread only.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/lua/LuaFunction.h"
#include "engine/lua/LuaTable.h"
#include "engine/lua/VmData.h"

namespace kelp::lua {

class State {
public:
    State();
    ~State();
    State(const State&) = delete;
    State& operator=(const State&) = delete;

    lua_State* L() const noexcept { return m_L; }
    VmData& data() const noexcept { return *m_data; }
    // Whether a script (or a C function it called) is running on the VM of `L`.
    static bool IsRunning(lua_State* L);

    LuaTable globals() const;
    LuaTable newTable() const;

    // Loads `source` (text only) under `chunkName` and runs it with `env` as its environment
    // (the globals when empty). Returns its results; a syntax or run error throws LuaError.
    std::vector<Value> run(std::string_view source, const std::string& chunkName, const LuaTable& env = {});

    // Adds a module searcher after the preload one: given a module name (which it may rewrite),
    // it returns the module's source and chunk name, or nullopt to let the next searcher try.
    void addSearcher(Searcher searcher);

    // Calls the global function `name` (protected; errors throw LuaError). See LuaFunction::call.
    template <class R = void, class... A>
    R call(const char* name, const A&... args) const {
        return detail::protectedCall<R>(m_L, [this, name] {
            lua_pushcfunction(m_L, detail::callByName<2>);
            lua_pushglobaltable(m_L);
            lua_pushstring(m_L, name);
            return 3;
        }, args...);
    }

    // Sets the global at a dotted path ("A.B.c"), creating the intermediate tables.
    template <class V>
    void setPath(std::string_view path, const V& value) {
        pushResult(m_L, value);
        setPathFromTop(path);
    }

    // A full collection; one incremental step (the periodic tick), skipped when the heap has not
    // changed since the last step (an idle heap has nothing to collect).
    void fullCollect();
    void collectStep();
    // Memory in use by the VM, in bytes.
    size_t memoryInUse() const;

private:
    void setPathFromTop(std::string_view path);

    lua_State* m_L = nullptr;
    std::unique_ptr<VmData> m_data;
    size_t m_memoryAfterStep = 0;   // heap size when the last step ended
};

} // namespace kelp::lua
