/*
 * Computes a root canvas's scale factor from the screen size and stores it there with the
 * reference pixels per unit.
 */
#include "engine/ui/CanvasScaler.h"

#include <algorithm>
#include <cmath>

#include "engine/render/scene/Screen.h"
#include "engine/scene/Quarl.h"
#include "engine/ui/Canvas.h"

namespace kelp {

float CanvasScaler::ComputeScaleFactor(Vector2 screen) const {
    if (uiScaleMode == ScaleMode::ConstantPixelSize) return scaleFactor > 0 ? scaleFactor : 1;
    // A missing reference or screen size falls back to 1, which also keeps the logarithms below
    // finite.
    if (referenceResolution.x <= 0 || referenceResolution.y <= 0 || screen.x <= 0 || screen.y <= 0) return 1;
    const float w = screen.x / referenceResolution.x, h = screen.y / referenceResolution.y;
    switch (screenMatchMode) {
    case ScreenMatchMode::Expand: return std::min(w, h);
    case ScreenMatchMode::Shrink: return std::max(w, h);
    case ScreenMatchMode::MatchWidthOrHeight: break;
    }
    const float t = Clamp01(matchWidthOrHeight);
    // Blending logarithms makes doubling and halving cancel out: w = 2, h = 0.5 and t = 0.5 give
    // 1, where a plain average would give 1.25. The last result is kept and reused while its three
    // inputs stay the same.
    if (!(w == m_blend.w && h == m_blend.h && t == m_blend.t)) m_blend = {w, h, t, std::exp2(Lerp(std::log2(w), std::log2(h), t))};
    return m_blend.factor;
}

void CanvasScaler::Handle() {
    Canvas* canvas = quarl() ? quarl()->GetComponent<Canvas>() : nullptr;
    // Nested canvases are skipped because Canvas::scaleFactor reads the root's value.
    if (!canvas || !canvas->isRootCanvas()) return;
    ApplyTo(*canvas);
}

void CanvasScaler::ApplyTo(Canvas& root) const {
    root.setScaleFactor(ComputeScaleFactor({static_cast<float>(Screen::width()), static_cast<float>(Screen::height())}));
    root.setReferencePixelsPerUnit(referencePixelsPerUnit);
}

} // namespace kelp
