// Registers the template fields of the shell's start-scene components (Launch: "m_data", the
// configuration record as an object of AppInfo property names; Splash: "m_delay", "m_target").
#pragma once

namespace kelp {
class ComponentRegistry;
}

namespace Framework {

void RegisterShellComponents(kelp::ComponentRegistry& registry);

} // namespace Framework
