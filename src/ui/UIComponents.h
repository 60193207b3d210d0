// UIComponents: registers the window framework's components (UIManager, UIReference, UIToLua,
// UIBase) and the widget classes with the template component registry, with the fields
// templates set by name. Idempotent; the window manager's unit runs it at start-up.
#pragma once

namespace Framework::UI {

void RegisterUIComponents();

} // namespace Framework::UI
