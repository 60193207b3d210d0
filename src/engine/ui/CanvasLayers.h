// CanvasLayers: the render layers of UI objects as their canvas sees them. Objects a template
// gives no layer take their parent's (a root its canvas's); an object on a layer the camera of
// its canvas never draws is invisible and cannot be clicked, which authors are told about.
#pragma once

#include <string>
#include <vector>

namespace kelp {

class Quarl;
class Transform;

// The layer of the nearest canvas at or above `t`'s object; -1 when there is none.
int CanvasLayerOf(const Transform* t);

// Moves a tree placed under a canvas onto the canvas's layer: the root and every object below it
// still on the root's layer, when the root is on layer 0 (a template that named no layer).
void AdoptCanvasLayer(Quarl& root);

// One line per topmost object of the tree whose layer the camera of its canvas never draws.
std::vector<std::string> UnseenLayerWarnings(const Quarl& root);

} // namespace kelp
