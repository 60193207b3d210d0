#include "shell/Shell.h"

#include "engine/asset/ComponentRegistry.h"
#include "engine/lua/BindingRegistry.h"
#include "input/InputComponents.h"
#include "scriptapi/ScriptBindings.h"
#include "shell/ShellComponents.h"
#include "ui/UIComponents.h"

namespace Framework {

Shell::Shell() {
    kelp::ComponentRegistry& components = kelp::ComponentRegistry::instance();
    RegisterShellComponents(components);
    UI::RegisterUIComponents(components);
    RegisterInputComponents(components);
    kelp::lua::BindingRegistry::instance().add(&ScriptBindings::OpenShell);
}

} // namespace Framework
