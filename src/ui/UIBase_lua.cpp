// Script binding of UIBase (Framework.UI.UIBase), a window, and of the window enumerations.
#include "engine/lua/Binding.h"
#include "ui/UIBase.h"
#include "ui/UIBindings.h"

namespace Framework::UI {
namespace {

namespace lua = kelp::lua;

// Copies the script's variable arguments into the vector the window methods take; a call without
// values gives an empty vector.
UIBase::Args argsOf(lua::Varargs values) { return UIBase::Args(values.begin(), values.end()); }

// A free function, so that scripts can pass loose values where the C++ method wants one vector; w
// is the window the call is made on.
void onShow(UIBase& w, lua::Varargs values) { w.OnShow(argsOf(std::move(values))); }
void onUpdate(UIBase& w, lua::Varargs values) { w.OnUpdate(argsOf(std::move(values))); }
UIBase::Args getArgs(UIBase& w, lua::Varargs values) { return w.GetArgs(argsOf(std::move(values))); }

} // namespace

// The names and numbers repeat the C++ enumerations by hand, with nothing to tie the two together.
// A value added or renumbered there has to be changed here too, or a script comparing uiLayer with
// UILayer.Popup would test for the wrong number.
void BindUIEnums(lua::State& state) {
    lua::bindEnum(state, "Framework.UI.UILayer", {{"Background", 0}, {"Default", 1}, {"Popup", 2}, {"Top", 3}},
                  "Layer containers of windows.");
    lua::bindEnum(state, "Framework.UI.UIType", {{"Window", 0}, {"Dialog", 1}}, "Window (stacked) or dialog.");
    lua::bindEnum(state, "Framework.UI.UIDestroyMode", {{"Never", 0}, {"SceneChange", 1}, {"Hide", 2}},
                  "When a window is destroyed.");
    lua::bindEnum(state, "Framework.UI.UIShowOrHideMode", {{"Active", 0}, {"Layer", 1}}, "How a window is hidden.");
    lua::bindEnum(state, "Framework.UI.UIState", {{"Show", 0}, {"Hide", 1}}, "State of a window.");
}

// Methods with a fixed signature are bound directly, and those taking script values go through the
// wrappers above. A script that calls OnShow or OnHide here acts on the window alone: the
// manager's record, its m_show flag and the navigation stack stay as they were, so ShowUI and
// HideUI are the calls that keep them in step.
void BindUIBase(lua::State& state) {
    lua::Class<UIBase>(state, "Framework.UI.UIBase", "A window: its canvas, layer, type, destroy mode and script callbacks.")
        .readonly<&UIBase::uiLayer>("uiLayer", "Layer container (UILayer).")
        .readonly<&UIBase::uiType>("uiType", "Window or dialog (UIType).")
        .readonly<&UIBase::destroyMode>("destroyMode", "When the window is destroyed (UIDestroyMode).")
        .readonly<&UIBase::showOrHideMode>("showOrHideMode", "How it is hidden (UIShowOrHideMode).")
        .readonly<&UIBase::uiState>("uiState", "Show or Hide (UIState).")
        .readonly<&UIBase::sortingOrder>("sortingOrder", "The order set on the window's canvas.")
        .readonly<&UIBase::table>("table", "The window's script instance.")
        .method<&UIBase::OnLoad>("OnLoad", "Adds canvas and raycaster, binds the script, calls its OnLoad.")
        .method<&onShow>("OnShow", "State Show, visible, then the script's OnShow with the values.")
        .method<&onUpdate>("OnUpdate", "The script's OnUpdate with the values.")
        .method<&UIBase::OnHide>("OnHide", "State Hide, invisible, then the script's OnHide.")
        .method<&UIBase::OnUnload>("OnUnload", "The script's OnUnload, then forgets the script functions.")
        .method<&UIBase::SetSortingOrder>("SetSortingOrder", "Sets the canvas order (m_sortOrder wins when above 0) and passes it on.")
        .method<&UIBase::OnSortingOrderChange>("OnSortingOrderChange", "Passes an order to the registered sorting-order components.")
        .method<&UIBase::AddSortingOrder>("AddSortingOrder", "Registers a sorting-order component once.")
        .method<&getArgs>("GetArgs", "{table, values...}.");
}

} // namespace Framework::UI
