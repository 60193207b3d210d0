/*
 * Walks object trees to compare their layers with those of their canvas and its camera.
 * AdoptCanvasLayer rewrites layers, while UnseenLayerWarnings only reports.
 */
#include "engine/ui/CanvasLayers.h"

#include "engine/render/scene/Camera.h"
#include "engine/scene/Quarl.h"
#include "engine/scene/ScenePath.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Canvas.h"

namespace kelp {
namespace {

void moveLayer(Quarl& q, int from, int to) {
    // An object on another layer stops the descent, so everything below it keeps its layer, even
    // objects that are on from.
    if (q.layer() != from) return;
    q.setLayer(to);
    for (const Ref<Transform>& child : q.transform()->children())
        if (isAlive(child) && child->quarl()) moveLayer(*child->quarl(), from, to);
}

void collectUnseen(const Quarl& q, std::vector<std::string>& out) {
    // A canvas without an event camera, such as an overlay, yields no warning, and the walk goes
    // on to the children.
    if (q.rectTransform())
        if (const Canvas* canvas = q.GetComponentInParent<Canvas>(true))
            if (const Camera* camera = canvas->eventCamera(); camera && camera->cullsLayer(q.layer())) {
                out.push_back("object " + ScenePathOf(&q) + " is on layer " + std::to_string(q.layer()) +
                              ", which the camera of its canvas never draws (it is invisible and cannot be clicked)");
                return;  // its children have been reported with it
            }
    for (const Ref<Transform>& child : q.transform()->children())
        if (isAlive(child) && child->quarl()) collectUnseen(*child->quarl(), out);
}

} // namespace

int CanvasLayerOf(const Transform* t) {
    if (!t || !t->quarl()) return -1;
    const Canvas* canvas = t->quarl()->GetComponentInParent<Canvas>(true);
    return canvas ? canvas->quarl()->layer() : -1;
}

void AdoptCanvasLayer(Quarl& root) {
    int layer = CanvasLayerOf(root.transform());
    // No canvas gives -1 and a canvas on layer 0 gives 0; neither moves anything.
    if (root.layer() == 0 && layer > 0) moveLayer(root, 0, layer);
}

std::vector<std::string> UnseenLayerWarnings(const Quarl& root) {
    std::vector<std::string> out;
    collectUnseen(root, out);
    return out;
}

} // namespace kelp
