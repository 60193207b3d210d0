/*
 * Turns a material and an optional property block into the raster state and effect of one draw.
 * Everything is first reset to plain drawing, then each feature is switched on by its own trigger:
 * a keyword for tone, the presence of a property for stencil and dissolve, the shader name for
 * outline. Values are looked up in the block first, so a block alone can switch on stencil or
 * dissolve, but not tone or outline, which ask the material only.
 */
#include "engine/render/scene/MaterialEffect.h"

#include <algorithm>
#include <cmath>

#include "engine/graphics/Material.h"

namespace kelp {
namespace {

// Property values of a draw: the block's when it has the name, else the material's.
class Values {
public:
    // An empty block is treated as none, which spares each lookup a search in it.
    Values(const Material& m, const PropertyBlock* b) : m_material(m), m_block(b && !b->isEmpty() ? b : nullptr) {}
    bool has(std::string_view name) const { return (m_block && m_block->Has(name)) || m_material.HasProperty(name); }
    float number(std::string_view name, float fallback) const {
        if (m_block && m_block->Has(name)) return m_block->GetFloat(name, fallback);
        return m_material.HasProperty(name) ? m_material.GetFloat(name) : fallback;
    }
    Color color(std::string_view name, Color fallback) const {
        if (m_block && m_block->Has(name)) return m_block->GetColor(name, fallback);
        return m_material.HasProperty(name) ? m_material.GetColor(name) : fallback;
    }
    const Texture* texture(std::string_view name) const {
        // Unlike numbers and colours, a block's texture wins only when it is not null; otherwise
        // the material's is used.
        if (m_block && m_block->GetTexture(name)) return m_block->GetTexture(name);
        return m_material.GetTexture(name);
    }

private:
    const Material& m_material;
    const PropertyBlock* m_block;
};

// Non-finite values become 0 before rounding, since lround has no defined result for them; 300
// becomes 255.
uint8_t byteOf(float v) { return static_cast<uint8_t>(std::clamp(std::lround(std::isfinite(v) ? v : 0.f), 0L, 255L)); }

} // namespace

void ApplyMaterialEffect(RasterState& state, Effect& effect, const Material* material, const PropertyBlock* block) {
    effect = {};
    state.effect = nullptr;
    state.stencil = {};
    state.colorWrite = true;
    state.gray = false;
    if (!material) return;
    const Values values(*material, block);

    if (material->IsKeywordEnabled("TONE_GRAY")) {
        // A power of 0.5 is stored as tone 128 (127.5 rounded up).
        const float power = std::clamp(values.number("_TonePower", 1.f), 0.f, 1.f);
        // Full gray keeps the rasteriser's fast rows.
        if (power >= 1) state.gray = true;
        else effect.tone = static_cast<uint8_t>(std::lround(power * 255));
    }
    if (values.has("_StencilComp")) {
        const float comp = values.number("_StencilComp", 8);
        const float op = values.number("_StencilOp", 0);
        // The range is checked before rounding, so the cast always lands on an enumerator: 2.6
        // becomes LessEqual (3), while 0.6 and 8.4 fall back to Always.
        state.stencil.comp = comp >= 1 && comp <= 8 ? static_cast<CompareFunction>(std::lround(comp)) : CompareFunction::Always;
        state.stencil.pass = op >= 0 && op <= 7 ? static_cast<StencilOp>(std::lround(op)) : StencilOp::Keep;
        // "_StencilRef", or "_Stencil" as the engine's built-in shaders name it.
        state.stencil.ref = byteOf(values.has("_StencilRef") ? values.number("_StencilRef", 0) : values.number("_Stencil", 0));
        state.stencil.readMask = byteOf(values.number("_StencilReadMask", 255));
        state.stencil.writeMask = byteOf(values.number("_StencilWriteMask", 255));
    }
    // Only a mask of exactly 0 matters; any other value writes all colour as usual.
    if (values.has("_ColorMask") && values.number("_ColorMask", 15) == 0) state.colorWrite = false;
    if (values.has("_DissolveThreshold")) {
        effect.dissolve = true;
        effect.dissolveThreshold = values.number("_DissolveThreshold", 0);
        effect.dissolveRandom = std::clamp(values.number("_DissolveRandom", 0), 0.f, 1.f);
        // The effect was reset above, so the fallback is the default edge width of Effect.
        effect.dissolveEdge = std::max(0.f, values.number("_EdgeWidth", effect.dissolveEdge));
        effect.dissolveEdgeColor = Color32::from(values.color("_EdgeColor", Color(1.f, 0.59f, 0.16f, 1.f)));
        effect.noise = values.texture("_NoiseTex");
    }
    if (material->shaderName().find("Outline") != std::string::npos) {
        effect.outline = true;
        effect.outlineColor = Color32::from(values.color("_OutlineColor", Color(1, 0, 0, 1)));
        effect.outlineWidth = std::max(0.f, values.number("_OutlineWidth", 0));
        effect.outlineThreshold = values.number("_ThresholdEnd", 0.25f);
    }
    if (effect.any()) state.effect = &effect;
}

} // namespace kelp
