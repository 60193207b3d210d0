/*
 * Resolves m_path to a script path, loads that module's table, clones it where the module offers a
 * way, and links the result back to this component. Nothing is cached here, so each GetScriptTable
 * call repeats the whole sequence.
 */
#include "ui/UIToLua.h"

#include <stdexcept>

#include "engine/lua/LuaError.h"
#include "shell/Lua.h"

namespace Framework::UI {

UIToLua::UIToLua() = default;
UIToLua::~UIToLua() = default;

std::string UIToLua::ScriptPath() const {
    if (m_path.empty() || (m_path.back() != '/' && m_path.back() != '\\')) return m_path;
    // With m_path "ui/" an object named "@Shop" gives "ui/Shop"; a path without a trailing
    // separator was already returned unchanged.
    std::string_view objectName = name();
    if (!objectName.empty() && objectName.front() == '@') objectName.remove_prefix(1);
    return m_path + std::string(objectName);
}

kelp::lua::LuaTable UIToLua::GetScriptTable() {
    std::string scriptPath = ScriptPath();
    kelp::lua::LuaTable table;
    try {
        table = Lua::instance()->GetScript(scriptPath);
    } catch (const kelp::lua::LuaError& e) {
        // Usually a typo in the template's m_path: say whose path it is.
        throw kelp::lua::LuaError("UIToLua: " + name() + ": the script '" + scriptPath + "' (m_path \"" + m_path +
                                      "\" in the template of " + name() + ") cannot be loaded: " + e.message(),
                                  e.traceback());
    }
    if (!table.valid()) throw std::runtime_error("UIToLua: " + name() + ": script '" + scriptPath + "' gives no table");
    // Without a Clone function the table from GetScript is used itself, and the two writes below
    // go into it.
    if (kelp::lua::LuaFunction clone = table.get<kelp::lua::Value>("Clone").function(); clone.valid()) {
        table = clone.call<kelp::lua::Value>(table).table();
        if (!table.valid())
            throw std::runtime_error("UIToLua: " + name() + ": 'Clone' of '" + scriptPath + "' returned no table");
    }
    // Set after cloning, so that an instance gets its own links.
    table.set("ui", GetReferenceTable());
    table.set("uiBase", static_cast<kelp::Object*>(this));
    return table;
}

} // namespace Framework::UI
