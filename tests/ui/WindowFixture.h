// A fixture for the window framework: the Lua host fixture plus a default UI root, window
// templates and scripts written from memory, packed and loaded through the asset manager, and a
// frame step that ticks the asset manager as Launch does.
#pragma once

#include <nlohmann/json.hpp>

#include "../lua_host/HostFixture.h"
#include "asset/AssetManager.h"
#include "ui/UIManager.h"

class WindowFixture : public HostFixture {
protected:
    using UIManager = Framework::UI::UIManager;

    // The entry script: records lines in `log`, finds window scripts by module path.
    static constexpr const char* kMain = R"(
log = {}
function rec(s) log[#log + 1] = s end
function argstr(...)
  local parts = {}
  for i = 1, select('#', ...) do
    local v = select(i, ...)
    if type(v) == 'userdata' and v.name ~= nil then v = 'record:' .. v.name end
    parts[#parts + 1] = tostring(v)
  end
  return table.concat(parts, ',')
end
function GetScript(path)
  scriptPaths = (scriptPaths or '') .. '[' .. path .. ']'
  return require((path:gsub('\\', '.')))
end
function Start() end
function Update() end
function LateUpdate() end
function FixedUpdate() end
)";

    // A window script: every binding is its own instance (Clone); callbacks are recorded.
    static constexpr const char* kWindow = R"(
local M = {}
function M.Clone(t) return setmetatable({}, {__index = t}) end
function M:OnLoad() rec(self.ui.name .. ':OnLoad') end
function M:OnShow(...) rec(self.ui.name .. ':OnShow(' .. argstr(...) .. ')') end
function M:OnUpdate(...) rec(self.ui.name .. ':OnUpdate(' .. argstr(...) .. ')') end
function M:OnHide() rec(self.ui.name .. ':OnHide') end
function M:OnUnload() rec(self.ui.name .. ':OnUnload') end
return M
)";

    struct WindowSpec {
        std::string name;
        const char* layer = "Default";
        const char* type = "Window";
        const char* destroyMode = "SceneChange";
        const char* showMode = "Layer";
        int sortOrder = 0;
        std::string path = "ui/Win";
    };

    // Writes res/ui/prefab/<name>.prefab for a window.
    void window(const WindowSpec& w) {
        nlohmann::json doc = {
            {"name", w.name},
            {"layer", 5},
            {"components",
             {{{"type", "RectTransform"}, {"fields", {{"anchorMin", {0, 0}}, {"anchorMax", {1, 1}}}}},
              {{"type", "UIBase"},
               {"fields",
                {{"m_uiLayer", w.layer},
                 {"m_uiType", w.type},
                 {"m_destroyMode", w.destroyMode},
                 {"m_showOrHideMode", w.showMode},
                 {"m_sortOrder", w.sortOrder},
                 {"m_path", w.path}}}}}}};
        prefab(w.name, doc);
    }
    void prefab(const std::string& name, const nlohmann::json& doc) {
        file("res/ui/prefab/" + name + ".prefab", doc.dump(2));
    }

    // Packs, boots the host with the window bindings and builds the UI root.
    UIManager* start() {
        if (!std::filesystem::exists(content / "res/lua/main.lua")) script("main", kMain);
        if (!std::filesystem::exists(content / "res/lua/ui/Win.lua")) script("ui/Win", kWindow);
        boot();
        manager = UIManager::CreateDefaultRoot();
        return manager;
    }

    // One frame as Launch runs it: the asset manager's tick, then the runtime's frame.
    void frame() {
        Framework::OstraAsset::AssetManager::instance()->Tick();
        kelp::test::frames(1);
    }
    void step(int n) {
        for (int i = 0; i < n; ++i) frame();
    }
    // Frames until the window's record is no longer loading (at most 20).
    void settle(const std::string& name) {
        for (int i = 0; i < 20; ++i) {
            auto data = manager->GetUI(name);
            if (!data || data->uIState() != UIManager::UIState::Loading) return;
            frame();
        }
    }

    // The script's recorded lines since the last call, joined by " ".
    std::string drain() {
        kelp::lua::LuaTable log = global<kelp::lua::LuaTable>("log");
        std::string out;
        for (size_t i = 1; i <= log.length(); ++i) out += (out.empty() ? "" : " ") + log.get<std::string>(static_cast<int>(i));
        Lua::instance()->luaEnv()->run("log = {}", "drain");
        return out;
    }

    // Runs a chunk in the globals.
    void run(const std::string& code) { Lua::instance()->luaEnv()->run(code, "test"); }

    int order(const std::string& name) { return manager->GetUIBase(name)->sortingOrder(); }

    UIManager* manager = nullptr;
};
