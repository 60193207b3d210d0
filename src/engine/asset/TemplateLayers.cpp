/*
 * Keeps two function pointers per world and forwards the template builder's layer questions to
 * them, answering -1 or an empty list for a rule that is not installed.
 */
#include "engine/asset/TemplateLayers.h"

#include "engine/core/World.h"

namespace kelp {
namespace {

struct LayerRules {
    RootLayerRule rootLayer = nullptr;
    UnseenLayerRule unseen = nullptr;
};

LayerRules& rules() { return World::current().get<LayerRules>(); }

} // namespace

// Replaces both rules together; a null argument switches that rule off.
void TemplateLayers::Install(RootLayerRule rootLayer, UnseenLayerRule unseen) { rules() = {rootLayer, unseen}; }

int TemplateLayers::RootLayerUnder(const Transform* parent) {
    RootLayerRule rule = rules().rootLayer;
    return rule ? rule(parent) : -1;
}

std::vector<std::string> TemplateLayers::Unseen(const Quarl& root) {
    UnseenLayerRule rule = rules().unseen;
    return rule ? rule(root) : std::vector<std::string>();
}

} // namespace kelp
