// Script binding of UIToLua (Framework.UI.UIToLua), the script binding of any scene object.
#include "engine/lua/Binding.h"
#include "ui/UIBindings.h"
#include "ui/UIToLua.h"

namespace Framework::UI {

void BindUIToLua(kelp::lua::State& state) {
    kelp::lua::Class<UIToLua>(state, "Framework.UI.UIToLua", "Binds a script table to a scene object.")
        .method<&UIToLua::GetScriptTable>("GetScriptTable", "A new script instance bound to this object, with ui and uiBase set.");
}

} // namespace Framework::UI
