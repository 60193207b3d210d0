// UIComponents: registers the window framework's components (UIManager, UIReference, UIToLua,
// UIBase) and the widget classes with the template component registry, with the fields
// templates set by name.
#pragma once

namespace kelp {
class ComponentRegistry;
}

namespace Framework::UI {

void RegisterUIComponents(kelp::ComponentRegistry& registry);

} // namespace Framework::UI
