// SkeletonComponents: registers the skeleton renderer and animation with the component
// registry, with the fields templates set (docs/templates.md).
#pragma once

namespace kelp {

class ComponentRegistry;

void RegisterSkeletonComponents(ComponentRegistry& registry);

} // namespace kelp
