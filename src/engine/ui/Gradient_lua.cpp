// Script binding of Gradient (Engine.Gradient).
#include "engine/ui/EngineUI_lua.h"
#include "engine/ui/Gradient.h"

namespace kelp::lua {

// Gradient's members are private, so each is bound as a getter and setter pair.
void BindGradient(State& state) {
    using G = Gradient;
    // With its defaults a gradient runs from white at the top, which leaves the vertex colours as
    // they are, to black at the bottom, since the blend is multiplied in.
    Class<G>(state, "Engine.Gradient", "Blends two colours over the mesh of its graphic.")
        .property<&G::direction, enumSet<&G::setDirection>>("direction", "Engine.Gradient.Direction: Vertical or Horizontal.")
        .property<&G::color1, &G::setColor1>("color1", "Colour at the top (vertical) or left (horizontal).")
        .property<&G::color2, &G::setColor2>("color2", "Colour at the bottom (vertical) or right (horizontal).");
    bindNamedEnum<G::Direction>(state, "Engine.Gradient.Direction", "Directions of a gradient.");
}

} // namespace kelp::lua
