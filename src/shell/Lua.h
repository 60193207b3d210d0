// Lua: the component that owns the scripts' Lua VM. Its creation builds the VM, defines the
// configured symbols, installs the module loader (scripts read through the asset manager,
// byte-complemented in archives), runs "require('Main')" in an environment table and fetches
// the script's global callbacks; from then on it forwards the frame events to them and offers
// the shell a few calls into the scripts. A CairnSingleton made by Launch on its first frame.
// Main thread only.
//
// Errors of frame callbacks ("Start", "Update", ...) are logged with their Lua traceback and the
// next frame calls again. Errors of GetScript and GetLanguage end the caller's operation
// (kelp::lua::LuaError). Destroying the host while a script runs (self:OnStopAndDestroy())
// closes the VM at the end of the frame, once the script has returned.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/lua/LuaFunction.h"
#include "engine/lua/LuaTable.h"
#include "engine/lua/State.h"
#include "singleton/CairnSingleton.h"

class Lua : public Framework::Singleton::CairnSingleton<Lua> {
    KELP_OBJECT(Lua, Framework::Singleton::CairnSingleton<Lua>)
public:
    Lua();
    ~Lua() override;

    // The VM's global table.
    kelp::lua::LuaTable Global() const;
    // True once the script's "Start" has returned.
    bool initFinish() const noexcept { return m_initFinish; }
    // Destroys the host's scene object at once.
    void OnStopAndDestroy();

    // The module loader: '.' becomes '/' in `fileName`, then "res/lua/<name>.bytes" is read
    // synchronously through the asset manager and complemented back when App.abLua is set (a
    // leading UTF-8 byte order mark is dropped).
    // None (after an error line "<fullUrl> : <error>") when it cannot be loaded.
    std::optional<std::string> Loader(std::string& fileName);

    kelp::lua::LuaTable NewTable() const;
    // The script table of a module path ('/' or '.' separated) from the script's "GetScript";
    // empty when it returns no table.
    kelp::lua::LuaTable GetScript(std::string_view path);
    // Calls "OnEvent" with the values as arguments; nothing for none, or when it is absent.
    void OnEvent(const std::vector<kelp::lua::Value>& args);
    // The script's "GetLanguage" text for an id; none when it returns no string.
    std::optional<std::string> GetLanguage(int32_t languageId);
    // Calls "PlaySound" unless the name is empty or blank.
    void PlaySound(std::string_view name);

    // The VM (null once destroyed).
    kelp::lua::State* luaEnv() const noexcept { return m_luaEnv.get(); }
    // The entry chunk's environment table (holds `self`, falls back to the globals).
    const kelp::lua::LuaTable& environment() const noexcept { return m_table; }
    // Real time of the last periodic collection tick.
    double lastTickTime() const noexcept { return m_lastTickTime; }

    // The chunk name the loader gives module `name` (already '/'-separated): "@<name>.lua".
    static std::string ChunkName(std::string_view name);

protected:
    void Create() override;
    void Start() override;
    void Update() override;
    void LateUpdate() override;
    void FixedUpdate() override;
    void OnApplicationPause(bool paused) override;
    void OnDestroy() override;

private:
    void DefineSymbols();
    void InstallLoader();
    void BuildEnvironment();
    void RunMain();
    void FetchCallbacks();
    void CloseVm();

    std::unique_ptr<kelp::lua::State> m_luaEnv;
    kelp::lua::LuaTable m_table;
    kelp::lua::LuaFunction m_start;
    kelp::lua::LuaFunction m_update;
    kelp::lua::LuaFunction m_lateUpdate;
    kelp::lua::LuaFunction m_fixedUpdate;
    kelp::lua::LuaFunction m_pause;
    kelp::lua::LuaFunction m_destroy;
    kelp::lua::LuaFunction m_script;
    kelp::lua::LuaFunction m_onEvent;
    kelp::lua::LuaFunction m_language;
    kelp::lua::LuaFunction m_sound;
    bool m_initFinish = false;
    double m_lastTickTime = 0;
};
