/*
 * Start copies the mask's world rectangle into the particle material once, so a mask that moves
 * later is not followed. SetSortingOrder is independent of it and can run before or after.
 */
#include "ui/UITest.h"

#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/render/scene/ParticleSystem.h"
#include "engine/render/scene/ParticleSystemRenderer.h"
#include "engine/scene/Quarl.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/RectMask.h"

namespace Framework::UI {

void UITest::Start() {
    auto* mask = GetComponentInParent<kelp::RectMask>();
    if (!mask) throw std::runtime_error("UITest: no RectMask above " + name());
    auto* particles = GetComponentInChildren<kelp::ParticleSystem>();
    // No particle system and one without a renderer both end in the same exception below.
    auto* renderer = particles ? particles->GetComponent<kelp::ParticleSystemRenderer>() : nullptr;
    if (!renderer) throw std::runtime_error("UITest: no particle system below " + name());
    // Corners 0 and 2 are diagonal opposites and serve as minimum and maximum, which presumes a
    // mask that is not rotated.
    const auto corners = mask->rectTransform()->GetWorldCorners();
    const kelp::Vector3 min = corners[0], max = corners[2];
    kelp::Material* m = renderer->material();
    m->SetFloat("_MinX", min.x);
    m->SetFloat("_MinY", min.y);
    m->SetFloat("_MaxX", max.x);
    m->SetFloat("_MaxY", max.y);
    kelp::Log::Error("UITest: (" + std::to_string(min.x) + ", " + std::to_string(min.y) + ") (" +
                     std::to_string(max.x) + ", " + std::to_string(max.y) + ")");
}

void UITest::SetSortingOrder() {
    // Cleared first, so that a second call does not list each renderer twice.
    m_renders.clear();
    for (kelp::Renderer* r : GetComponentsInChildren<kelp::Renderer>(true)) {
        m_renders.emplace_back(r);
        r->setSortingOrder(order);
    }
}

} // namespace Framework::UI
