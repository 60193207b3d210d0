/*
 * Keeps a per-world list of attached renderers and resolves which material and texture a renderer
 * draws with. A renderer joins the list when attached and leaves it when destroyed, with the
 * destructor as a second way out. The material setters clear the flag that marks the first slot as
 * the renderer's own copy, and material() raises it after making one.
 */
#include "engine/render/scene/Renderer.h"

#include <algorithm>

#include "engine/render/scene/SortingLayer.h"
#include "engine/core/World.h"

namespace kelp {

namespace {
struct LiveRenderers {
    std::vector<Renderer*> list;
};

std::vector<Renderer*>& registry() { return World::current().get<LiveRenderers>().list; }
} // namespace

Renderer::Renderer() = default;
Renderer::~Renderer() {
    // findState can yield null, so a renderer freed when the list no longer exists skips the
    // removal.
    if (auto* live = World::findState<LiveRenderers>()) std::erase(live->list, this);
}

const std::vector<Renderer*>& Renderer::all() { return registry(); }
void Renderer::onAttached() { registry().push_back(this); }
void Renderer::onDestroyed() {
    std::erase(registry(), this);
    Behaviour::onDestroyed();
}

std::string Renderer::sortingLayerName() const { return SortingLayer::IDToName(m_sortingLayerID); }
void Renderer::setSortingLayerName(std::string_view name) { m_sortingLayerID = SortingLayer::NameToID(name); }

Material* Renderer::sharedMaterial() const {
    return !m_materials.empty() && isAlive(m_materials.front()) ? m_materials.front().get() : nullptr;
}

void Renderer::setSharedMaterial(Ref<Material> material) {
    if (m_materials.empty()) m_materials.emplace_back();
    m_materials.front() = std::move(material);
    m_instanced = false;
}

void Renderer::setSharedMaterials(std::vector<Ref<Material>> materials) {
    m_materials = std::move(materials);
    m_instanced = false;
}

Material* Renderer::material() {
    // A first material that is missing or dead forces a new copy even when the flag is set.
    if (!m_instanced || !sharedMaterial()) {
        Material* shared = sharedMaterial();
        Ref<Material> copy = shared ? makeRef<Material>(*shared) : makeRef<Material>(std::string("Sprites/Default"));
        if (shared) copy->setName(shared->name() + " (Instance)");
        setSharedMaterial(std::move(copy));
        // Has to follow setSharedMaterial, which resets the flag; set before it, each call would
        // make another copy.
        m_instanced = true;
    }
    return sharedMaterial();
}

Texture* Renderer::mainTexture() const {
    if (Texture* t = m_block.GetTexture("_MainTex")) return t;
    Material* m = sharedMaterial();
    return m ? m->mainTexture() : nullptr;
}

} // namespace kelp
