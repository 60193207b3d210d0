// LayerMask: the 32 render layers of scene objects, by number and by name, and masks of them.
// Built-in names: "Default" 0, "TransparentFX" 1, "Ignore Raycast" 2, "Water" 4, "UI" 5, "HIDE" 31.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace kelp {

struct LayerMask {
    uint32_t value = 0;

    static constexpr int kDefault = 0;
    static constexpr int kUI = 5;
    // Objects on this layer are never drawn by canvases nor hit by UI raycasts.
    static constexpr int kHidden = 31;
    static constexpr uint32_t kEverything = 0xFFFFFFFFu;

    bool contains(int layer) const noexcept { return layer >= 0 && layer < 32 && (value >> layer) & 1u; }

    // Layer number of a name; -1 when no layer bears it.
    static int NameToLayer(std::string_view name);
    // Name of a layer; empty when it has none (or is out of range).
    static std::string LayerToName(int layer);
    // Mask of the named layers (unknown names are skipped).
    static uint32_t GetMask(std::initializer_list<std::string_view> names);
    // Names a free layer (8-30) for a project; false when the number is reserved or out of range.
    static bool SetLayerName(int layer, std::string name);
};

} // namespace kelp
