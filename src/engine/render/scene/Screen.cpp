#include "engine/render/scene/Screen.h"

#include <algorithm>
#include "engine/core/World.h"

namespace kelp {

namespace {

struct State {
    int width = 1280, height = 720;
    float dpi = 160;
    Rect safeArea{0, 0, 1280, 720};
    uint64_t version = 1;
};

State& state() { return World::current().get<State>(); }

} // namespace

int Screen::width() noexcept { return state().width; }
int Screen::height() noexcept { return state().height; }
float Screen::dpi() noexcept { return state().dpi; }
Rect Screen::safeArea() noexcept { return state().safeArea; }
uint64_t Screen::version() noexcept { return state().version; }

void Screen::SetResolution(int width, int height) {
    auto& s = state();
    s.width = std::max(1, width);
    s.height = std::max(1, height);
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
