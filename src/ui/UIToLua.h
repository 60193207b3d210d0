// UIToLua: binds a script table to a scene object. The script path comes from m_path (a folder
// ending in '/' or '\' gets the object's name, without a leading '@', appended); the module's
// optional "Clone" makes the private instance; the instance gets "ui" (the reference table) and
// "uiBase" (this component). Main thread only.
#pragma once

#include <string>

#include "ui/UIReference.h"

namespace Framework::UI {

class UIToLua : public UIReference {
    KELP_OBJECT(UIToLua, UIReference)
public:
    UIToLua();
    ~UIToLua() override;

    const std::string& path() const noexcept { return m_path; }
    void setPath(std::string path) { m_path = std::move(path); }

    // The script path this object binds (see above).
    std::string ScriptPath() const;
    // A new binding of this object to its script; throws (kelp::lua::LuaError or
    // std::runtime_error) when the path yields no table or "Clone" returns none.
    kelp::lua::LuaTable GetScriptTable();

    std::string m_path;
};

} // namespace Framework::UI
