// Screen: the size, density and safe area of the display the runner draws to. Set by the runner
// (default 1280x720 at 160 dpi, safe area the whole screen). Screen pixels: origin bottom-left, y up.
#pragma once

#include <cstdint>

#include "engine/core/Math.h"
#include "engine/core/World.h"

namespace kelp {

class Screen {
public:
    // Inline: the UI rebuild and every camera ask each frame.
    static int width() noexcept { return state().width; }
    static int height() noexcept { return state().height; }
    static float dpi() noexcept { return state().dpi; }
    // The area not covered by notches or rounded corners, in screen pixels.
    static Rect safeArea() noexcept { return state().safeArea; }

    // Sizes below 1 are raised to 1. The safe area is reset to the whole screen.
    static void SetResolution(int width, int height);
    static void setDpi(float dpi);
    static void setSafeArea(Rect area);
    // Grows with every change, for caches.
    static uint64_t version() noexcept { return state().version; }

private:
    struct State {
        int width = 1280, height = 720;
        float dpi = 160;
        Rect safeArea{0, 0, 1280, 720};
        uint64_t version = 1;
    };
    static State& state() noexcept { return World::current().get<State>(); }
};

} // namespace kelp
