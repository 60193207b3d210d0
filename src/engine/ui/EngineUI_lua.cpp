/*
 * Registers the script classes of the UI and event components by calling their Bind functions one
 * after another in a fixed order.
 */
#include "engine/ui/EngineUI_lua.h"

namespace kelp::lua {

// The order matters: Image derives from MaskableGraphic, Gradient from MeshEffect and
// GridLayoutGroup from LayoutGroup, so each is bound after its base. A new binding belongs below
// that of its base class.
void BindEngineUI(State& state) {
    BindGraphic(state);
    BindMaskableGraphic(state);
    BindImage(state);
    BindRawImage(state);
    BindText(state);
    BindCanvas(state);
    BindCanvasScaler(state);
    BindRectMask(state);
    BindMask(state);
    BindMeshEffect(state);
    BindGradient(state);
    BindLayoutGroup(state);
    BindHorizontalOrVerticalLayoutGroup(state);
    BindGridLayoutGroup(state);
    BindLayoutElement(state);
    BindContentSizeFitter(state);
    BindLogViewer(state);
    BindSelectable(state);
    BindButton(state);
    BindToggle(state);
    BindToggleGroup(state);
    BindSlider(state);
    BindInputField(state);
    BindScrollView(state);
    BindEventSystem(state);
    BindUIRaycaster(state);
    BindEventTrigger(state);
}

} // namespace kelp::lua
