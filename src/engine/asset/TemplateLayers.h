// TemplateLayers: what the template builder asks about the render layers of the objects it makes,
// answered by the module that draws them (the UI installs its canvases' rules); a world state.
// Without rules, a template root keeps its own layer and no layer is checked.
#pragma once

#include <string>
#include <vector>

namespace kelp {

class Quarl;
class Transform;

// The layer a template root placed under `parent` takes when it names none; -1 for its parent's.
using RootLayerRule = int (*)(const Transform* parent);
// One warning per object of a built tree on a layer nothing draws.
using UnseenLayerRule = std::vector<std::string> (*)(const Quarl& root);

class TemplateLayers {
public:
    static void Install(RootLayerRule rootLayer, UnseenLayerRule unseen);
    static int RootLayerUnder(const Transform* parent);
    static std::vector<std::string> Unseen(const Quarl& root);
};

} // namespace kelp
