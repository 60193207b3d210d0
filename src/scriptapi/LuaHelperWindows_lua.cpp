// Script binding of LuaHelperWindows: windows, the UI root and camera, and coordinate conversions,
// in the global LuaHelper table.
#include "engine/lua/Binding.h"
#include "engine/render/scene/Camera.h"
#include "engine/scene/RectTransform.h"
#include "scriptapi/LuaHelperWindows.h"
#include "scriptapi/ScriptBindings.h"

namespace {

namespace lua = kelp::lua;
using H = LuaHelperWindows;

// Copies the trailing script values in call order: ShowUI("Shop", 3, "x") yields two arguments, 3
// and "x", and a call with the name alone yields an empty Args.
H::Args argsOf(lua::Varargs values) { return H::Args(values.begin(), values.end()); }
// A nil name reaches the manager as empty, which it reports.
std::string nameOf(const std::optional<std::string>& name) { return name.value_or(std::string()); }

void showUI(std::optional<std::string> name, lua::Varargs values) { H::ShowUI(nameOf(name), argsOf(std::move(values))); }
void showUIImmediate(std::optional<std::string> name, lua::Varargs values) {
    H::ShowUIImmediate(nameOf(name), argsOf(std::move(values)));
}
void hideUI(std::optional<std::string> name) { H::HideUI(nameOf(name)); }
Framework::UI::UIBase* getUIBase(std::optional<std::string> name) { return H::GetUIBase(nameOf(name)); }
bool isShowUI(std::optional<std::string> name) { return H::IsShowUI(nameOf(name)); }
void removeWindowStackData(std::optional<std::string> name) { H::RemoveWindowStackData(nameOf(name)); }
void setCurrentWindowInfo(lua::Varargs values) { H::SetCurrentWindowInfo(argsOf(std::move(values))); }
void setWindowInfo(std::optional<std::string> name, lua::Varargs values) {
    H::SetWindowInfo(nameOf(name), argsOf(std::move(values)));
}
void removeAllUI(std::optional<std::vector<std::string>> names) { H::RemoveAllUI(names.value_or(std::vector<std::string>{})); }

// The navigation functions scripts find both in LuaHelper and in Framework.UI.UIManager.
void bindNavigation(lua::StaticClass&& table) {
    table.function<&setCurrentWindowInfo>("SetCurrentWindowInfo", "SetCurrentWindowInfo(...): stores the values going back hands to the current window (the record's args in its OnShow).")
        .function<&setWindowInfo>("SetWindowInfo", "SetWindowInfo(name, ...): stores those values in the newest history entry of that name.")
        .function<&H::CanReturnLastWindow>("CanReturnLastWindow", "Whether the history holds two or more entries.")
        .function<&H::SetEventSystemEnable>("SetEventSystemEnable", "Switches all UI input (the current event system) on or off.");
}

} // namespace

void ScriptBindings::BindLuaHelperWindows(lua::State& state) {
    bindNavigation(lua::StaticClass(state, "Framework.UI.UIManager", "The window manager's navigation functions."));
    bindNavigation(lua::StaticClass(state, "LuaHelper", "The static functions scripts call for what they cannot do themselves."));
    lua::StaticClass(state, "LuaHelper", "The static functions scripts call for what they cannot do themselves.")
        // Windows
        .function<&showUI>("ShowUI", "ShowUI(name, ...): shows a window, loading it at the end of a later frame.")
        .function<&showUIImmediate>("ShowUIImmediate", "ShowUIImmediate(name, ...): loads and shows a window at once.")
        .function<&hideUI>("HideUI", "Closes a window (the current one returns to the previous).")
        .function<&getUIBase>("GetUIBase", "The window's UIBase, or nil.")
        .function<&isShowUI>("IsShowUI", "Whether the window is wanted and shown.")
        .function<&H::ClearUI>("ClearUI", "Hides and destroys every window and forgets the navigation history.")
        .function<&H::RemoveAllWindowStackData>("RemoveAllWindowStackData", "Forgets the history; with true also closes the current window.")
        .function<&removeWindowStackData>("RemoveWindowStackData", "Removes the oldest history entry of that name.")
        .function<&removeAllUI>("RemoveAllUI", "Destroys every window not named in the list; forgets the history.")
        .function<&H::RefreshAllText>("RefreshAllText", "Refreshes every TextEx under the UI root over a few frames, then calls back.")
        // UI root and camera
        .staticProperty<&H::uiCamera>("uiCamera", "The UI camera.")
        .staticProperty<&H::uiRoot>("uiRoot", "The UI root.")
        .staticProperty<&H::uiTemp>("uiTemp", "The spare container of the UI root.")
        .function<&H::GetCanvasSize>("GetCanvasSize", "Width and height of the UI root's rectangle.")
        // Coordinates
        .function<&H::ScreenPointToWorldPoint>("ScreenPointToWorldPoint", "World point of a screen point on the rectangle's plane (UI camera); zero when missed.")
        .function<&H::ScreenPointToWorldPointByCamera>("ScreenPointToWorldPointByCamera", "The same through the given camera.")
        .function<&H::ScreenPointToUIPoint>("ScreenPointToUIPoint", "A screen point in the rectangle's local space (UI camera); zero when missed.")
        .function<&H::WorldToScreenPoint>("WorldToScreenPoint", "A world point projected by the UI camera.")
        .function<&H::WorldPosToUiLocalPointIn3DScene>("WorldPosToUiLocalPointIn3DScene", "The UI local point over a point of a 3D scene.")
        .function<&H::RectangleContainsScreenPoint>("RectangleContainsScreenPoint", "Whether the screen point is inside the rectangle (camera nil: overlay).");
}
