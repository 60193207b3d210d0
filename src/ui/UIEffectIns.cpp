/*
 * Gives graphics, renderers and skeletons a private material, then writes keywords and stencil
 * values on it. Graphics and plain renderers need no bookkeeping, because the name of their
 * material shows whether it was already replaced. Skeletons are drawn through an override map, so
 * SinewMaterials remembers both materials per renderer, and gray and mask calls map the remembered
 * one again. Gray-off and reset calls work on the material already there and create none.
 */
#include "ui/UIEffectIns.h"

#include <stdexcept>
#include <unordered_map>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/graphics/Material.h"
#include "engine/render/scene/Renderer.h"
#include "engine/scene/Quarl.h"
#include "engine/skeleton/SkeletonRenderer.h"
#include "engine/ui/Graphic.h"
#include "pool/ShaderPool.h"

namespace Framework {
namespace {

using kelp::Material;
using kelp::Ref;

// The two materials of each skeleton renderer given an effect: its atlas material and the
// private "Sinew/Skeleton" copy. Entries hold their renderer, so a key is never reused.
struct SinewMaterials {
    struct Entry {
        Ref<kelp::SkeletonRenderer> owner;
        Ref<Material> atlas, effect;
    };
    std::unordered_map<const kelp::SkeletonRenderer*, Entry> entries;
    size_t pruneAt = 64;

    Entry* find(const kelp::SkeletonRenderer* r) {
        auto it = entries.find(r);
        return it == entries.end() ? nullptr : &it->second;
    }
    // Drops the entries of dead renderers once the map reaches pruneAt, then sets the next limit
    // to twice the survivors, at least 64: 64 entries with 50 alive give 100, with 20 alive 64.
    // The scan thus stays rare as the map grows. The new entry has no materials yet; the caller
    // fills in both.
    Entry& add(kelp::SkeletonRenderer* r) {
        if (entries.size() >= pruneAt) {
            std::erase_if(entries, [](const auto& e) { return !e.second.owner->alive(); });
            pruneAt = std::max<size_t>(64, entries.size() * 2);
        }
        return entries[r] = Entry{Ref<kelp::SkeletonRenderer>(r), {}, {}};
    }
};

SinewMaterials& sinewMaterials() { return kelp::World::current().get<SinewMaterials>(); }

bool endsWith(const std::string& s, std::string_view tail) {
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

// `what` becomes the start of the message, as in "graphic is none".
void require(const void* p, const char* what) {
    if (!p) throw std::invalid_argument(std::string(what) + " is none");
}

// Every stencil property is written only when the material has it.
void writeStencil(Material& m, float comp, float ref, float op) {
    if (m.HasProperty(UIEffectIns::kStencilComp)) m.SetFloat(UIEffectIns::kStencilComp, comp);
    if (m.HasProperty(UIEffectIns::kStencilRef)) m.SetFloat(UIEffectIns::kStencilRef, ref);
    if (m.HasProperty(UIEffectIns::kStencilOp)) m.SetFloat(UIEffectIns::kStencilOp, op);
}
void writeMaskOff(Material& m) {
    writeStencil(m, UIEffectIns::kMaskOffComp, UIEffectIns::kMaskOffRef, UIEffectIns::kMaskOffOp);
}

// Turning gray off only disables the keyword; the last power stays in the material and is
// overwritten when gray is turned on again.
void setTone(Material& m, bool gray, float power) {
    if (!gray) {
        m.DisableKeyword(UIEffectIns::kToneGray);
        return;
    }
    m.EnableKeyword(UIEffectIns::kToneGray);
    m.SetFloat(UIEffectIns::kTonePower, power);
}

// The atlas material of a skeleton renderer; throws without data or atlas.
Material* atlasOf(const kelp::SkeletonRenderer* r) {
    Material* atlas = r->atlasMaterial();
    if (!atlas) throw std::invalid_argument("skeleton renderer '" + r->name() + "' has no skeleton data or atlas");
    return atlas;
}

// The renderer's effect material, made from its atlas material on first need (none when the
// shader is missing), entered into the override map.
Material* sinewEffect(kelp::SkeletonRenderer* r) {
    Material* atlas = atlasOf(r);
    SinewMaterials::Entry* e = sinewMaterials().find(r);
    if (!e || !e->effect) {
        Ref<Material> effect = UIEffectIns::GetMaterial(UIEffectIns::kSinewShader);
        // Leaves before an entry is added, so a missing shader leaves nothing half filled and the
        // next call tries again.
        if (!effect) return nullptr;
        effect->CopyPropertiesFromMaterial(*atlas);
        if (!e) e = &sinewMaterials().add(r);
        e->atlas = Ref<Material>(atlas);
        e->effect = std::move(effect);
    }
    // Done on every call, not just the first, because an outline copy may have taken this place in
    // the map since.
    r->SetMaterialOverride(e->atlas.get(), e->effect);
    return e->effect.get();
}

// The existing effect material entered again into the override map, or none.
Material* existingSinewEffect(kelp::SkeletonRenderer* r) {
    SinewMaterials::Entry* e = sinewMaterials().find(r);
    // Only the remembered entry is consulted, so turning an effect off neither creates a material
    // nor throws for a skeleton without an atlas.
    if (!e || !e->effect) return nullptr;
    r->SetMaterialOverride(e->atlas.get(), e->effect);
    return e->effect.get();
}

// A copy of `orig` with the shader `shaderPath`, mapped in place of it (nothing without the shader).
void mapCopy(kelp::SkeletonRenderer* r, Material* orig, const char* shaderPath) {
    // This copy is not entered in SinewMaterials: SinewEffectMaterial does not report it, and the
    // next gray or mask call maps the remembered material in its place.
    Ref<Material> m = UIEffectIns::GetMaterial(shaderPath);
    if (!m) return;
    m->CopyPropertiesFromMaterial(*orig);
    r->SetMaterialOverride(orig, std::move(m));
}

// A missing material counts as no match, so the result of materialOverride can be passed in
// unchecked.
bool shaderNameContains(const Material* m, std::string_view part) {
    return m && m->shaderName().find(part) != std::string::npos;
}

} // namespace

Ref<Material> UIEffectIns::GetMaterial(const std::string& shaderPath) {
    kelp::Shader* shader = Pool::ShaderPool::instance().GetShader(shaderPath);
    if (!shader) {
        kelp::Log::Error("Not find shader:" + shaderPath);
        return {};
    }
    return kelp::makeRef<Material>(Ref<kelp::Shader>(shader));
}

Material* UIEffectIns::GetMaterial(const std::string& shaderPath, kelp::Graphic* graphic) {
    require(graphic, "graphic");
    kelp::Shader* shader = Pool::ShaderPool::instance().GetShader(shaderPath);
    if (!shader) {
        kelp::Log::Error("Not find shader:" + shaderPath);
        return nullptr;
    }
    Material* current = graphic->material().get();
    // Shaders are compared by address, so a second call with the same path keeps the graphic's
    // material and the values set on it.
    if (!current || current->shader() != shader) {
        auto converted = kelp::makeRef<Material>(Ref<kelp::Shader>(shader));
        if (current) converted->CopyPropertiesFromMaterial(*current);
        graphic->setMaterial(converted);
    }
    return graphic->material().get();
}

bool UIEffectIns::HasEffectMaterial(const kelp::Graphic* graphic) {
    // Only the end of the name is compared: a prefix before "UI/UIEffect" still matches, but a
    // suffix added after it would make the graphic look as if it had no effect material.
    return graphic && graphic->material() && endsWith(graphic->material()->name(), kUIEffectShader);
}

void UIEffectIns::SetGrayEffect(kelp::Graphic* graphic, bool enabled, float power) {
    require(graphic, "graphic");
    Ref<Material> m = graphic->material();
    // Only turning gray on replaces the material. A graphic that already has the effect material
    // keeps it, and with it any stencil mask. When the shader is missing, m is none here and the
    // function ends below.
    if (enabled && !HasEffectMaterial(graphic)) {
        m = GetMaterial(kUIEffectShader);
        graphic->setMaterial(m);
    }
    if (!m) return;
    setTone(*m, enabled, power);
    graphic->SetMaterialDirty();
}

void UIEffectIns::SetMaskEffect(kelp::Graphic* graphic, float comp, float ref, float op) {
    require(graphic, "graphic");
    // An effect material already in place is reused, so masking a gray graphic leaves it gray.
    if (!HasEffectMaterial(graphic)) graphic->setMaterial(GetMaterial(kUIEffectShader));
    if (!graphic->material()) return;
    writeStencil(*graphic->material(), comp, ref, op);
    graphic->SetMaterialDirty();
}

void UIEffectIns::ResetUIMask(kelp::Graphic* graphic) {
    if (!HasEffectMaterial(graphic)) return;
    writeMaskOff(*graphic->material());
    graphic->SetMaterialDirty();
}

void UIEffectIns::ResetUIMaterial(kelp::Graphic* graphic) {
    if (!HasEffectMaterial(graphic)) return;
    graphic->material()->DisableKeyword(kToneGray);
    writeMaskOff(*graphic->material());
    graphic->SetMaterialDirty();
}

void UIEffectIns::SetGray(kelp::Graphic* graphic, bool enable, float power) {
    require(graphic, "graphic");
    // SetGrayEffect with false would switch the keyword off on whatever material the graphic has;
    // this test spares graphics that have another one.
    if (enable || HasEffectMaterial(graphic)) SetGrayEffect(graphic, enable, power);
}

void UIEffectIns::SetGrayInChildren(kelp::Quarl* root, bool enable, float power) {
    require(root, "scene object");
    for (kelp::Graphic* g : root->GetComponentsInChildren<kelp::Graphic>(true)) SetGray(g, enable, power);
}

void UIEffectIns::SetParticleMask(kelp::Renderer* renderer, float comp, float ref, float op) {
    require(renderer, "renderer");
    Material* m = renderer->sharedMaterial();
    // "(Clone)" in the name marks a copy made earlier: "Fire" is copied once as "Fire(Clone)", and
    // later calls write to that copy. Writing to the original would mask every renderer that
    // shares it. A renderer without a material gets one made from "Sprites/Default".
    if (!m || m->name().find("(Clone)") == std::string::npos) {
        Ref<Material> copy = m ? kelp::makeRef<Material>(*m) : kelp::makeRef<Material>(std::string("Sprites/Default"));
        copy->setName(copy->name() + "(Clone)");
        renderer->setSharedMaterial(copy);
        m = copy.get();
    }
    writeStencil(*m, comp, ref, op);
}

void UIEffectIns::ResetParticleMaterial(kelp::Renderer* renderer) {
    require(renderer, "renderer");
    Material* m = renderer->sharedMaterial();
    // Without the mark the material may be shared, so it is left alone. The copy stays on the
    // renderer, ready for the next mask.
    if (m && m->name().find("(Clone)") != std::string::npos) writeMaskOff(*m);
}

void UIEffectIns::SetSinewGray(kelp::SkeletonRenderer* renderer, bool gray, float power) {
    if (!renderer) return;
    if (gray) {
        // The effect material is made here if need be; the branch below must not make one just to
        // switch gray off.
        if (Material* m = sinewEffect(renderer)) setTone(*m, true, power);
    } else if (Material* m = existingSinewEffect(renderer)) {
        setTone(*m, false, power);
    }
}

void UIEffectIns::SetSinewMask(kelp::SkeletonRenderer* renderer, float comp, float ref, float op) {
    if (!renderer) return;
    // Uses the same remembered material as gray, so the two effects can be on together and be
    // reset separately.
    if (Material* m = sinewEffect(renderer)) writeStencil(*m, comp, ref, op);
}

void UIEffectIns::ResetSinewMask(kelp::SkeletonRenderer* renderer) {
    if (!renderer) return;
    if (Material* m = existingSinewEffect(renderer)) writeMaskOff(*m);
}

void UIEffectIns::ResetSinewMaterial(kelp::SkeletonRenderer* renderer) {
    if (!renderer) return;
    if (Material* m = existingSinewEffect(renderer)) {
        m->DisableKeyword(kToneGray);
        writeMaskOff(*m);
    }
}

void UIEffectIns::SetSinewOutline(kelp::SkeletonRenderer* renderer, bool outline, kelp::Color color, float width) {
    if (!renderer) return;
    // Fetched before the branch, so a renderer without skeleton data or atlas throws for outline
    // off as well.
    Material* orig = atlasOf(renderer);
    if (outline) {
        // An atlas material whose own shader already draws outlines needs no copy; the property
        // block below is enough to set colour and width.
        if (!shaderNameContains(orig, "Outline")) mapCopy(renderer, orig, kSinewOutlineShader);
        kelp::PropertyBlock block;
        block.SetColor("_OutlineColor", color);
        block.SetFloat("_OutlineWidth", width);
        block.SetFloat("_ThresholdEnd", 0.25f);
        renderer->SetPropertyBlock(block);
    } else if (shaderNameContains(renderer->materialOverride(orig), "Outline")) {
        mapCopy(renderer, orig, kSinewShader);
    }
}

Material* UIEffectIns::SinewEffectMaterial(const kelp::SkeletonRenderer* renderer) {
    SinewMaterials::Entry* e = renderer ? sinewMaterials().find(renderer) : nullptr;
    // The entry owns the material; the caller gets a plain pointer and must not release it.
    return e ? e->effect.get() : nullptr;
}

} // namespace Framework
