// Script binding of GridLayoutGroup (Engine.GridLayoutGroup).
#include "engine/ui/EngineUI_lua.h"
#include "engine/ui/GridLayoutGroup.h"

namespace kelp::lua {

// The grid's settings are public members without setters, so they bind as fields. constraint goes
// through EnumMember instead, so that a script can give a name as well as a number.
void BindGridLayoutGroup(State& state) {
    using G = GridLayoutGroup;
    using Constraint = EnumMember<&G::constraint>;
    // constraintCount is 2 by default but fixes nothing until constraint leaves Flexible, so a
    // script wanting two columns still has to set FixedColumnCount.
    Class<G>(state, "Engine.GridLayoutGroup", "Children in cells of one size, row by row from the top-left.")
        .field<&G::cellSize>("cellSize", "Size of every cell.")
        .field<&G::spacing>("spacing", "Space between cells (x, y).")
        .property<&Constraint::get, &Constraint::set>("constraint", "Engine.GridLayoutGroup.Constraint, name or number.")
        .field<&G::constraintCount>("constraintCount", "Columns or rows of a fixed constraint.");
    bindNamedEnum<G::Constraint>(state, "Engine.GridLayoutGroup.Constraint", "What fixes the grid's shape.");
}

} // namespace kelp::lua
