/*
 * Runs each dissolve as one named task, with spare materials kept in a first-in, first-out queue
 * in the current world. StartDissolve stops the task before it hands back the old material, so a
 * queued material is no longer driven by the component that returned it. Dissolve reaches the
 * material through the images on each step, so destroyed images and images without a material are
 * skipped.
 */
#include "ui/UIDissolve.h"

#include <algorithm>
#include <deque>

#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/graphics/Material.h"
#include "widgets/ImageEx.h"

namespace Framework::UI {
namespace {

constexpr const char* kTask = "UIDissolve";

struct DissolveMaterials {
    std::deque<kelp::Ref<kelp::Material>> queue;
};
DissolveMaterials& materials() { return kelp::World::current().get<DissolveMaterials>(); }

} // namespace

kelp::Ref<kelp::Material> UIDissolve::GetMaterial() const {
    auto& queue = materials().queue;
    if (!queue.empty()) {
        kelp::Ref<kelp::Material> m = std::move(queue.front());
        queue.pop_front();
        return m;
    }
    return m_material ? kelp::makeRef<kelp::Material>(*m_material) : kelp::Ref<kelp::Material>();
}

void UIDissolve::RemoveMaterial(kelp::Ref<kelp::Material> material) {
    if (material) materials().queue.push_back(std::move(material));
}

size_t UIDissolve::queuedMaterials() { return materials().queue.size(); }

void UIDissolve::StartDissolve(bool dissolve) {
    StopTask(kTask);
    // Returned before the next one is fetched, so a restart with an otherwise empty queue gets the
    // same material back.
    RemoveMaterial(std::move(m_materialTemp));
    m_materialTemp = dissolve ? GetMaterial() : kelp::Ref<kelp::Material>();
    for (const auto& image : m_target)
        if (kelp::isAlive(image)) image->setMaterial(m_materialTemp);
    if (dissolve) StartTask(Dissolve(), kTask);
}

kelp::Task UIDissolve::Dissolve() {
    m_time = std::max(0.001f, m_time);
    if (m_materialTemp) m_materialTemp->SetFloat("_DissolveRandom", kelp::Time::random().Range(0.f, 0.9999f));
    const double t0 = kelp::Time::realtimeSinceStartup();
    float threshold = 0;
    while (threshold < 1) {
        // With m_time at 2, a frame 0.5 s in writes 0.25. The loop tests the value after writing
        // it, so the last write is 1 or slightly more.
        threshold = static_cast<float>((kelp::Time::realtimeSinceStartup() - t0) / m_time);
        for (const auto& image : m_target)
            if (kelp::isAlive(image) && image->material()) image->material()->SetFloat("_DissolveThreshold", threshold);
        co_await kelp::EndOfFrame{};
    }
}

} // namespace Framework::UI
