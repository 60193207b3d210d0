// LuaHelperEffects: the script functions for gray, outline and dissolve effects (UIEffectIns,
// UIDissolve), for sorting orders of canvases and renderers outside the window manager, for the
// screen adapters' shared top offset and for shaking the UI camera. Stateless; scripts see them
// in the LuaHelper table. Main thread only. None where an object is required is an error, except
// for the functions documented to do nothing for none.
#pragma once

#include <cstdint>

namespace kelp {
class Graphic;
class Quarl;
class SkeletonAnimation;
} // namespace kelp

class LuaHelperEffects {
public:
    // Screen effects.
    static void AdapterUI(float topY);
    // Starts a position shake when the UI camera's object carries a ShakeTransform.
    static void ShakeTransform();

    // Effects.
    static void SetGray(kelp::Graphic* graphic, bool enable, float power);
    static void SetGrayInChildren(kelp::Quarl* go, bool enable, float power);
    // Red outline 6 pixels wide on the first skeleton renderer in `go` or below it.
    static void SetSinewOutline(kelp::Quarl* go, bool outline);
    static void SetSinewGray(kelp::Quarl* go, bool gray, float power);
    static void SetSinewGrayByAnimation(kelp::SkeletonAnimation* skeletonAnimation, bool gray, float power);
    // StartDissolve on the object's UIDissolve, when it has one.
    static void SetDissolve(kelp::Quarl* go, bool dissolve);

    // Sorting orders (nothing for none).
    static void SetParticleSortingOrder(kelp::Quarl* go, int32_t sortingOrder);
    static void SetSinewSortingOrder(kelp::Quarl* go, int32_t sortingOrder) { SetParticleSortingOrder(go, sortingOrder); }
    static void SetUISortingOrder(kelp::Quarl* go, int32_t sortingOrder, bool addCanvas, bool addRaycaster);
    static void TrySetUISortingOrder(kelp::Quarl* go, int32_t sortingOrder, bool raycaster);
    static void RemoveUISortingOrder(kelp::Quarl* go, bool removeRaycaster);
    static void TryDelUISortingOrder(kelp::Quarl* go);
    // The order of the nearest window on `go` or above it; 0 for none or outside any window.
    static int32_t GetParentSortingOrder(kelp::Quarl* go);
};
