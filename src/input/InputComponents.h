// Registers the template fields of the gesture and touch feedback components (GestureProcessorMono:
// "UIObstacle", "allowTag", "forbiddenTag"; MouseClick: its scene settings, "m_canvasRoot" to
// "m_dragDeltaDistance").
#pragma once

namespace kelp {
class ComponentRegistry;
}

void RegisterInputComponents(kelp::ComponentRegistry& registry);
