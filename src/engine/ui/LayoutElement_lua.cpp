// Script binding of LayoutElement (Engine.LayoutElement).
#include "engine/ui/EngineUI_lua.h"
#include "engine/ui/LayoutElement.h"

namespace kelp::lua {

// LayoutElement has plain fields and no setters, so a new size does not itself mark a layout group
// dirty; LayoutUtility reads it when sizes are next asked for. Zero is a real override, and
// writing -1 removes it again.
void BindLayoutElement(State& state) {
    using E = LayoutElement;
    Class<E>(state, "Engine.LayoutElement", "Overrides the sizes a layout group reads for its object (negative: not set).")
        .field<&E::ignoreLayout>("ignoreLayout", "Takes the object out of layout.")
        .field<&E::minWidth>("minWidth", "Minimum width.")
        .field<&E::minHeight>("minHeight", "Minimum height.")
        .field<&E::preferredWidth>("preferredWidth", "Preferred width.")
        .field<&E::preferredHeight>("preferredHeight", "Preferred height.")
        .field<&E::flexibleWidth>("flexibleWidth", "Share of the extra width.")
        .field<&E::flexibleHeight>("flexibleHeight", "Share of the extra height.");
}

} // namespace kelp::lua
