/*
 * Draws a filled rectangle with a hole around a target and lets pointer input through over that
 * target. SetTarget, Start and UpdateTarget arm m_canRefresh and call RefreshView, which measures
 * the target into a box in local units; OnPopulateMesh builds the frame around that box. Nothing
 * here follows the target, so UpdateTarget has to be called after it moves or resizes.
 */
#include "widgets/UIHollowComponent.h"

#include <algorithm>
#include <array>

#include "engine/scene/Quarl.h"
#include "engine/ui/RectTransformUtility.h"

namespace Framework::UI {

void UIHollowComponent::Awake() {
    MaskableGraphic::Awake();
    m_cacheTrans = rectTransform();
}

void UIHollowComponent::Start() {
    m_canRefresh = true;
    RefreshView();
}

void UIHollowComponent::SetTarget(kelp::RectTransform* target) {
    m_canRefresh = true;
    m_target = target;
    RefreshView();
}

void UIHollowComponent::SetTarget(kelp::Vector3 targetMin, kelp::Vector3 targetMax) {
    if (targetMin == m_targetMin && targetMax == m_targetMax) return;
    m_targetMin = targetMin;
    m_targetMax = targetMax;
    SetAllDirty();
}

void UIHollowComponent::UpdateTarget() {
    m_canRefresh = true;
    RefreshView();
}

void UIHollowComponent::RefreshView() {
    if (!m_canRefresh) return;
    m_canRefresh = false;
    if (!kelp::isAlive(m_target) || !kelp::isAlive(m_cacheTrans)) {
        // A box of two zero corners stands for no hole.
        SetTarget(kelp::Vector3{}, kelp::Vector3{});
        // Needed because SetTarget returns without marking anything when the box was already zero.
        SetAllDirty();
        return;
    }
    // Inverted limits, so that the first corner replaces both.
    kelp::Vector3 lo{1e30f, 1e30f, 1e30f}, hi{-1e30f, -1e30f, -1e30f};
    for (auto* rt : m_target->quarl()->GetComponentsInChildren<kelp::RectTransform>())
        for (const kelp::Vector3& w : rt->GetWorldCorners()) {
            // Corners are brought into this graphic's space, the one its own rect is given in.
            const kelp::Vector3 p = m_cacheTrans->InverseTransformPoint(w);
            lo = {std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z)};
            hi = {std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z)};
        }
    SetTarget(lo, hi);
}

void UIHollowComponent::OnPopulateMesh(kelp::VertexBuffer& vh) {
    if (m_targetMin == kelp::Vector3{} && m_targetMax == kelp::Vector3{}) return MaskableGraphic::OnPopulateMesh(vh);
    vh.Clear();
    const kelp::Rect r = rectTransform()->rect();
    const kelp::Color32 c = kelp::Color32::from(color());
    const float x0 = r.x, x1 = r.x + r.width, y0 = r.y, y1 = r.y + r.height;
    const kelp::Vector3 lo = m_targetMin, hi = m_targetMax;
    // Points 0 to 3 are the outer corners, clockwise from top left; 4 to 7 are the hole's in the
    // same order, so corner i faces i + 4.
    const std::array<kelp::Vector3, 8> points{{{x0, y1, 0}, {x1, y1, 0}, {x1, y0, 0}, {x0, y0, 0},
                                               {lo.x, hi.y, 0}, {hi.x, hi.y, 0}, {hi.x, lo.y, 0}, {lo.x, lo.y, 0}}};
    for (const kelp::Vector3& p : points) {
        kelp::UIVertex v;
        v.position = p;
        v.color = c;
        vh.AddVert(v);
    }
    // Two triangles per side, in the order top, right, bottom, left; the middle stays uncovered.
    static constexpr int kTriangles[8][3] = {{4, 0, 1}, {4, 1, 5}, {5, 1, 2}, {5, 2, 6},
                                             {6, 2, 3}, {6, 3, 7}, {7, 3, 0}, {7, 0, 4}};
    for (const auto& t : kTriangles) vh.AddTriangle(t[0], t[1], t[2]);
}

// Tests the target's own rectangle, not the measured box that also takes in its children. Without
// a live target the graphic catches input everywhere, even when a box was set directly.
bool UIHollowComponent::IsRaycastLocationValid(kelp::Vector2 screenPoint, kelp::Camera* eventCamera) const {
    if (!kelp::isAlive(m_target)) return true;
    return !kelp::RectTransformUtility::RectangleContainsScreenPoint(m_target.get(), screenPoint, eventCamera);
}

} // namespace Framework::UI
