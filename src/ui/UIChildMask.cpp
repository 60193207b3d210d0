/*
 * Puts one stencil test on the graphics, renderers and skeleton renderers below an object and
 * takes it off again. What differs between the kinds sits in Kind, so the add, reset and resetAll
 * templates work alike for the three lists. ApplyMask starts the lists afresh, the Add calls
 * extend them, the Reset calls shorten them and ResetMask empties those switched on.
 */
#include "ui/UIChildMask.h"

#include <algorithm>

#include "engine/scene/Quarl.h"
#include "engine/skeleton/SkeletonRenderer.h"
#include "engine/ui/Graphic.h"
#include "ui/UIEffectIns.h"

namespace Framework::UI {
namespace {

// One kind of masked component: how the mask goes on and off.
template <class T> struct Kind;
template <> struct Kind<kelp::Graphic> {
    static void on(kelp::Graphic* g, float c, float r, float o) { UIEffectIns::SetMaskEffect(g, c, r, o); }
    static void off(kelp::Graphic* g) { UIEffectIns::ResetUIMask(g); }
};
template <> struct Kind<kelp::Renderer> {
    static void on(kelp::Renderer* x, float c, float r, float o) { UIEffectIns::SetParticleMask(x, c, r, o); }
    static void off(kelp::Renderer* x) { UIEffectIns::ResetParticleMaterial(x); }
};
template <> struct Kind<kelp::SkeletonRenderer> {
    static void on(kelp::SkeletonRenderer* x, float c, float r, float o) { UIEffectIns::SetSinewMask(x, c, r, o); }
    static void off(kelp::SkeletonRenderer* x) { UIEffectIns::ResetSinewMask(x); }
};

struct Stencil {
    float comp, ref, op;
};
// Read anew at each call, so a changed field reaches later additions but not components masked
// before.
Stencil stencilOf(const UIChildMask& m) {
    return {static_cast<float>(m.m_stencilComp), m.m_stencilRef, static_cast<float>(m.m_stencilOp)};
}

template <class T>
void add(kelp::Quarl* go, std::vector<kelp::Ref<T>>& list, Stencil s) {
    if (!kelp::isAlive(go)) return;
    for (T* c : go->GetComponentsInChildren<T>(true)) {
        Kind<T>::on(c, s.comp, s.ref, s.op);
        list.emplace_back(c);
    }
}

template <class T>
void reset(kelp::Quarl* go, std::vector<kelp::Ref<T>>& list) {
    if (!kelp::isAlive(go)) return;
    // Goes by what is under go now, not by the list. erase_if drops every entry for c, since an
    // object added twice is listed twice.
    for (T* c : go->GetComponentsInChildren<T>(true)) {
        Kind<T>::off(c);
        std::erase_if(list, [c](const kelp::Ref<T>& e) { return e.get() == c; });
    }
}

template <class T>
void resetAll(std::vector<kelp::Ref<T>>& list) {
    // A listed component may have been destroyed since it was added, so each is checked before its
    // mask comes off.
    for (const auto& c : list)
        if (kelp::isAlive(c)) Kind<T>::off(c.get());
    list.clear();
}

} // namespace

void UIChildMask::ApplyMask() {
    if (m_ugui) {
        // Without the clear a second ApplyMask would list each component twice.
        m_graphics.clear();
        add(quarl(), m_graphics, stencilOf(*this));
    }
    if (m_particle) {
        m_renderers.clear();
        add(quarl(), m_renderers, stencilOf(*this));
    }
    // Comes after the renderers, so with both switches on a skeleton renderer gets SetSinewMask
    // last.
    if (m_sinew) {
        m_skeletonRenderers.clear();
        add(quarl(), m_skeletonRenderers, stencilOf(*this));
    }
}

void UIChildMask::AddUI(kelp::Quarl* go) {
    if (m_ugui) add(go, m_graphics, stencilOf(*this));
}
void UIChildMask::AddParticle(kelp::Quarl* go) {
    if (m_particle) add(go, m_renderers, stencilOf(*this));
}
void UIChildMask::AddSinew(kelp::Quarl* go) {
    if (m_sinew) add(go, m_skeletonRenderers, stencilOf(*this));
}

void UIChildMask::ResetUI(kelp::Quarl* go) {
    if (m_ugui) reset(go, m_graphics);
}
void UIChildMask::ResetParticle(kelp::Quarl* go) {
    if (m_particle) reset(go, m_renderers);
}
void UIChildMask::ResetSinew(kelp::Quarl* go) {
    if (m_sinew) reset(go, m_skeletonRenderers);
}

void UIChildMask::ResetMask() {
    if (m_ugui) resetAll(m_graphics);
    if (m_particle) resetAll(m_renderers);
    if (m_sinew) resetAll(m_skeletonRenderers);
}

} // namespace Framework::UI
