// InputComponents: registers the camera shake and the board map layout with the template
// component registry, with the fields templates set by name.
#pragma once

namespace kelp {
class ComponentRegistry;
}

void RegisterInputComponents(kelp::ComponentRegistry& registry);
