/*
 * Runs the binding functions in a fixed order, UIToLua before UIBase, which derives from it.
 */
#include "ui/UIBindings.h"

namespace Framework::UI {

void OpenUIBindings(kelp::lua::State& state) {
    BindUIEnums(state);
    BindUIReference(state);
    BindUIToLua(state);
    BindUIBase(state);
    BindUIWindowData(state);
    BindUIEffects(state);
}

} // namespace Framework::UI
