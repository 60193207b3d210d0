/*
 * Writes the current world's screen state and raises its version on each call, even when the
 * values stay the same.
 */
#include "engine/render/scene/Screen.h"

#include <algorithm>

namespace kelp {

void Screen::SetResolution(int width, int height) {
    auto& s = state();
    s.width = std::max(1, width);
    s.height = std::max(1, height);
    // A custom safe area must be set after the resolution, because this overwrites it.
    s.safeArea = {0, 0, static_cast<float>(s.width), static_cast<float>(s.height)};
    ++s.version;
}

void Screen::setDpi(float dpi) {
    state().dpi = dpi > 0 ? dpi : 160;
    ++state().version;
}

void Screen::setSafeArea(Rect area) {
    state().safeArea = area;
    ++state().version;
}

} // namespace kelp
