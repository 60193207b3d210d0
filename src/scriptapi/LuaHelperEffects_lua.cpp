// Script binding of LuaHelperEffects: effects, sorting orders and screen effects, in the global
// LuaHelper table. `power` may be left out (1); the booleans of the sorting functions may be
// left out (false).
#include "engine/lua/Binding.h"
#include "engine/scene/Quarl.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/ui/Graphic.h"
#include "scriptapi/LuaHelperEffects.h"
#include "scriptapi/ScriptBindings.h"

namespace {

using H = LuaHelperEffects;
using Power = std::optional<float>;
using Flag = std::optional<bool>;

void setGray(kelp::Graphic* g, bool enable, Power power) { H::SetGray(g, enable, power.value_or(1)); }
void setGrayInChildren(kelp::Quarl* go, bool enable, Power power) { H::SetGrayInChildren(go, enable, power.value_or(1)); }
void setSinewGray(kelp::Quarl* go, bool gray, Power power) { H::SetSinewGray(go, gray, power.value_or(1)); }
void setSinewGrayByAnimation(kelp::SkeletonAnimation* a, bool gray, Power power) {
    H::SetSinewGrayByAnimation(a, gray, power.value_or(1));
}
void setUISortingOrder(kelp::Quarl* go, int32_t order, Flag addCanvas, Flag addRaycaster) {
    H::SetUISortingOrder(go, order, addCanvas.value_or(false), addRaycaster.value_or(false));
}
void trySetUISortingOrder(kelp::Quarl* go, int32_t order, Flag raycaster) {
    H::TrySetUISortingOrder(go, order, raycaster.value_or(false));
}
void removeUISortingOrder(kelp::Quarl* go, Flag removeRaycaster) { H::RemoveUISortingOrder(go, removeRaycaster.value_or(false)); }

} // namespace

void ScriptBindings::BindLuaHelperEffects(kelp::lua::State& state) {
    kelp::lua::StaticClass(state, "LuaHelper", "")
        // Screen effects
        .function<&H::AdapterUI>("AdapterUI", "AdapterUI(topY): the shared top inset of every UIAdapter created afterwards.")
        .function<&H::ShakeTransform>("ShakeTransform", "Starts a shake of the UI camera when it carries a ShakeTransform.")
        // Effects
        .function<&setGray>("SetGray", "SetGray(graphic, enable, power = 1): gray on, or off on a graphic with the effect material.")
        .function<&setGrayInChildren>("SetGrayInChildren", "SetGrayInChildren(go, enable, power = 1): SetGray on every graphic below go, inactive ones included.")
        .function<&H::SetSinewOutline>("SetSinewOutline", "SetSinewOutline(go, outline): a red outline 6 pixels wide on the first skeleton below go.")
        .function<&setSinewGray>("SetSinewGray", "SetSinewGray(go, gray, power = 1): gray on the first skeleton below go.")
        .function<&setSinewGrayByAnimation>("SetSinewGrayByAnimation", "SetSinewGrayByAnimation(skeletonAnimation, gray, power = 1).")
        .function<&H::SetDissolve>("SetDissolve", "SetDissolve(go, dissolve): starts or stops the dissolve of the object's UIDissolve.")
        // Sorting orders
        .function<&H::SetParticleSortingOrder>("SetParticleSortingOrder", "SetParticleSortingOrder(go, order): every renderer below go, inactive ones included.")
        .function<&H::SetSinewSortingOrder>("SetSinewSortingOrder", "SetSinewSortingOrder(go, order): the same as SetParticleSortingOrder.")
        .function<&setUISortingOrder>("SetUISortingOrder",
                                      "SetUISortingOrder(go, order, addCanvas, addRaycaster): every canvas below go gets "
                                      "override sorting and the order.")
        .function<&trySetUISortingOrder>("TrySetUISortingOrder", "TrySetUISortingOrder(go, order, raycaster): go's own canvas only, added when missing.")
        .function<&removeUISortingOrder>("RemoveUISortingOrder", "RemoveUISortingOrder(go, removeRaycaster): destroys go's canvas (and raycaster).")
        .function<&H::TryDelUISortingOrder>("TryDelUISortingOrder", "Destroys go's raycaster and canvas.")
        .function<&H::GetParentSortingOrder>("GetParentSortingOrder", "The order of the nearest window on go or above it; 0 outside any.");
}
