// EngineUI_lua: script bindings of the UI and event components under Engine (Engine.Image,
// Engine.Button...), one registration table per class in the <Class>_lua.cpp beside it.
#pragma once

#include "engine/core/Event.h"
#include "engine/lua/BindingHelpers.h"
#include "engine/lua/LuaFunction.h"

namespace kelp {
class EventData;
enum class EventTriggerType;
} // namespace kelp

namespace kelp::lua {

// The callback an EventTrigger entry holds for a script function: fn(event table) for events of
// `kind`, keyed by the function's identity.
Callback<EventData&> TriggerListener(EventTriggerType kind, const LuaFunction& fn);

// Every binding below, bases first.
void BindEngineUI(State& state);

void BindGraphic(State& state);
void BindMaskableGraphic(State& state);
void BindImage(State& state);
void BindRawImage(State& state);
void BindText(State& state);
void BindCanvas(State& state);
void BindCanvasScaler(State& state);
void BindRectMask(State& state);
void BindMask(State& state);
void BindMeshEffect(State& state);
void BindGradient(State& state);
void BindLayoutGroup(State& state);
void BindHorizontalOrVerticalLayoutGroup(State& state);
void BindGridLayoutGroup(State& state);
void BindLayoutElement(State& state);
void BindContentSizeFitter(State& state);
void BindLogViewer(State& state);
void BindSelectable(State& state);
void BindButton(State& state);
void BindToggle(State& state);
void BindToggleGroup(State& state);
void BindSlider(State& state);
void BindInputField(State& state);
void BindScrollView(State& state);
void BindEventSystem(State& state);
void BindUIRaycaster(State& state);
void BindEventTrigger(State& state);

} // namespace kelp::lua
