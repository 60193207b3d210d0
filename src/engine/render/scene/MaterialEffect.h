// MaterialEffect: what the effect shaders make of a draw, read from its material and the
// renderer's property block (whose values win): the tone of "TONE_GRAY" with "_TonePower",
// the stencil of "_StencilComp", "_StencilRef" (or "_Stencil"), "_StencilOp" and the masks,
// "_ColorMask" 0 for no colour, the dissolve of "_DissolveThreshold" with "_DissolveRandom",
// and the outline of shaders named with "Outline" ("_OutlineColor", "_OutlineWidth" in pixels,
// "_ThresholdEnd" as the alpha inside the shape).
#pragma once

#include "engine/render/Rasterizer.h"

namespace kelp {

class Material;
class PropertyBlock;

// Fills the effect, stencil, gray and colour-write fields of `state`; `effect` is the storage
// `state.effect` points at while it draws.
void ApplyMaterialEffect(RasterState& state, Effect& effect, const Material* material, const PropertyBlock* block);

} // namespace kelp
