// Screen: the size, density and safe area of the display the runner draws to. Set by the runner
// (default 1280x720 at 160 dpi, safe area the whole screen). Screen pixels: origin bottom-left, y up.
#pragma once

#include <cstdint>

#include "engine/core/Math.h"

namespace kelp {

class Screen {
public:
    static int width() noexcept;
    static int height() noexcept;
    static float dpi() noexcept;
    // The area not covered by notches or rounded corners, in screen pixels.
    static Rect safeArea() noexcept;

    // Sizes below 1 are raised to 1. The safe area is reset to the whole screen.
    static void SetResolution(int width, int height);
    static void setDpi(float dpi);
    static void setSafeArea(Rect area);
    // Grows with every change, for caches.
    static uint64_t version() noexcept;
};

} // namespace kelp
