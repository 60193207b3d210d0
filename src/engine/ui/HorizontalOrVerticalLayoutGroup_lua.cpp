// Script binding of HorizontalOrVerticalLayoutGroup and its two classes (Engine.HorizontalLayoutGroup,
// Engine.VerticalLayoutGroup), which add nothing to it.
#include "engine/ui/EngineUI_lua.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/VerticalLayoutGroup.h"

namespace kelp::lua {

void BindHorizontalOrVerticalLayoutGroup(State& state) {
    using G = HorizontalOrVerticalLayoutGroup;
    // The fields are written directly, and the layout code reads them on its next run. The base is
    // registered ahead of the two classes that derive from it and carries all the fields for them.
    Class<G>(state, "Engine.HorizontalOrVerticalLayoutGroup", "Children in one row or one column.")
        .field<&G::spacing>("spacing", "Space between children.")
        .field<&G::childControlWidth>("childControlWidth", "The group sets the children's widths.")
        .field<&G::childControlHeight>("childControlHeight", "The group sets the children's heights.")
        .field<&G::childForceExpandWidth>("childForceExpandWidth", "Children stretch to fill the width.")
        .field<&G::childForceExpandHeight>("childForceExpandHeight", "Children stretch to fill the height.");
    // The direction is not a script property: it is fixed by the constructor, where this class
    // passes false for vertical, so a script picks it by choosing the class.
    Class<HorizontalLayoutGroup>(state, "Engine.HorizontalLayoutGroup", "Lays its children out left to right.");
    Class<VerticalLayoutGroup>(state, "Engine.VerticalLayoutGroup", "Lays its children out top to bottom.");
}

} // namespace kelp::lua
