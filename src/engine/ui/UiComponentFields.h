// UiComponentFields: registers the UI, event and scene-rendering components with the component
// registry, with the fields templates set and live clones copy (listed in docs/templates.md).
#pragma once

namespace kelp {

class ComponentRegistry;

void RegisterUiComponentFields(ComponentRegistry& registry);

} // namespace kelp
