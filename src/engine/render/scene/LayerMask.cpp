/*
 * Translates between layer names and numbers through a 32-entry table kept in the current world's
 * state, so names set by a project belong to that world.
 */
#include "engine/render/scene/LayerMask.h"

#include <array>

#include "engine/core/World.h"

namespace kelp {

namespace {

struct LayerNames {
    std::array<std::string, 32> table = [] {
        std::array<std::string, 32> t;
        t[0] = "Default";
        t[1] = "TransparentFX";
        t[2] = "Ignore Raycast";
        t[4] = "Water";
        t[5] = "UI";
        t[31] = "HIDE";
        return t;
    }();
};

std::array<std::string, 32>& names() { return World::current().get<LayerNames>().table; }

} // namespace

int LayerMask::NameToLayer(std::string_view name) {
    // Without this an empty name would match layer 3, the first entry with no name.
    if (name.empty()) return -1;
    const auto& t = names();
    // When two layers bear the same name, the lowest number wins.
    for (int i = 0; i < 32; ++i)
        if (t[static_cast<size_t>(i)] == name) return i;
    return -1;
}

std::string LayerMask::LayerToName(int layer) {
    if (layer < 0 || layer >= 32) return {};
    return names()[static_cast<size_t>(layer)];
}

uint32_t LayerMask::GetMask(std::initializer_list<std::string_view> list) {
    uint32_t mask = 0;
    for (auto n : list) {
        int l = NameToLayer(n);
        // "Water" and "UI" give 1 << 4 | 1 << 5, which is 48.
        if (l >= 0) mask |= 1u << l;
    }
    return mask;
}

bool LayerMask::SetLayerName(int layer, std::string name) {
    // Layers 3, 6 and 7 have no name but are reserved all the same.
    if (layer < 8 || layer > 30) return false;
    names()[static_cast<size_t>(layer)] = std::move(name);
    return true;
}

} // namespace kelp
