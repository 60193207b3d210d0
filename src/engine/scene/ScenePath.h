// ScenePath: the '/'-separated path of a scene object from its root (what Quarl::Find and input
// timelines take), and a printout of the scene's paths for authors writing timelines.
#pragma once

#include <string>
#include <string_view>

namespace kelp {

class Quarl;

// "Root/Child/Leaf" for an object; "" for none.
std::string ScenePathOf(const Quarl* q);

// The object at a '/'-separated path from a root, active or not; none when no object has it.
Quarl* FindScenePath(std::string_view path);

// One line per object of the scene, roots in order, depth-first:
// "UIRoot/Layer2/Inventory(Clone)  active layer 5" (or "inactive").
std::string DescribeSceneTree();

} // namespace kelp
