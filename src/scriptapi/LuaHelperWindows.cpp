/*
 * Gives scripts static access to the UI manager and converts points between screen, world and UI
 * space. Window calls pass straight to the UIManager singleton. The conversions rely on
 * RectTransformUtility, with the manager's UI camera unless the caller passes one, and nothing is
 * stored between calls.
 */
#include "scriptapi/LuaHelperWindows.h"

#include "engine/render/scene/Camera.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

using Framework::UI::UIManager;

namespace {

// Looks the singleton up on each call instead of caching it. The result is dereferenced, so the
// UIManager must exist before a script calls anything that uses it.
UIManager& manager() { return *UIManager::instance(); }

} // namespace

void LuaHelperWindows::ShowUI(const std::string& name, const Args& args) { manager().ShowUI(name, args); }
void LuaHelperWindows::ShowUIImmediate(const std::string& name, const Args& args) { manager().ShowUIImmediate(name, args); }
void LuaHelperWindows::HideUI(const std::string& name) { manager().HideUI(name); }
Framework::UI::UIBase* LuaHelperWindows::GetUIBase(const std::string& name) { return manager().GetUIBase(name); }
bool LuaHelperWindows::IsShowUI(const std::string& name) { return manager().IsShow(name); }
// Clearing goes through HideAllUI with its flag fixed to true, not through RemoveAllUI, which
// takes a list of names.
void LuaHelperWindows::ClearUI() { manager().HideAllUI(true); }
void LuaHelperWindows::RemoveAllWindowStackData(bool all) { manager().RemoveAllWindowStackData(all); }
void LuaHelperWindows::RemoveWindowStackData(const std::string& name) { manager().RemoveWindowStackData(name); }
void LuaHelperWindows::RemoveAllUI(const std::vector<std::string>& names) { manager().RemoveAllUI(names); }
void LuaHelperWindows::RefreshAllText(std::function<void()> callback) { manager().RefreshAllText(std::move(callback)); }
void LuaHelperWindows::SetCurrentWindowInfo(const Args& args) { manager().SetCurrentWindowInfo(args); }
void LuaHelperWindows::SetWindowInfo(const std::string& name, const Args& args) { manager().SetWindowInfo(name, args); }
bool LuaHelperWindows::CanReturnLastWindow() { return manager().CanReturnLastWindow(); }
void LuaHelperWindows::SetEventSystemEnable(bool enabled) { manager().SetEventSystemEnable(enabled); }

kelp::Camera* LuaHelperWindows::uiCamera() { return manager().uiCamera(); }
kelp::RectTransform* LuaHelperWindows::uiRoot() { return manager().uiRoot(); }
kelp::RectTransform* LuaHelperWindows::uiTemp() { return manager().Temp(); }

// Returns the width and height of the UI root's rect, or a default vector when the root is none or
// destroyed. Check for that before dividing by the size.
kelp::Vector2 LuaHelperWindows::GetCanvasSize() {
    kelp::RectTransform* root = uiRoot();
    if (!kelp::isAlive(root)) return {};
    kelp::Rect r = root->rect();
    return {r.width, r.height};
}

kelp::Vector3 LuaHelperWindows::ScreenPointToWorldPoint(kelp::RectTransform* rect, kelp::Vector2 point) {
    return ScreenPointToWorldPointByCamera(rect, point, uiCamera());
}

// Projects the screen point onto the plane of the rect as seen by the given camera.
kelp::Vector3 LuaHelperWindows::ScreenPointToWorldPointByCamera(kelp::RectTransform* rect, kelp::Vector2 point,
                                                                kelp::Camera* camera) {
    kelp::Vector3 world;
    // A miss returns a default vector, so the caller can't tell it from a hit at that very point.
    if (!kelp::RectTransformUtility::ScreenPointToWorldPointInRectangle(rect, point, camera, world)) return {};
    return world;
}

// The result is in the local space of rect, so it fits children of that rect and not those of
// another. A miss gives a default vector here too.
kelp::Vector2 LuaHelperWindows::ScreenPointToUIPoint(kelp::RectTransform* rect, kelp::Vector2 point) {
    kelp::Vector2 local;
    if (!kelp::RectTransformUtility::ScreenPointToLocalPointInRectangle(rect, point, uiCamera(), local)) return {};
    return local;
}

// Suits positions seen by the UI camera; for a point in a 3D scene, use the method below with that
// scene's camera.
kelp::Vector2 LuaHelperWindows::WorldToScreenPoint(kelp::Vector3 pos) {
    return kelp::RectTransformUtility::WorldToScreenPoint(uiCamera(), pos);
}

// Goes through screen space because two cameras are involved: camera3D projects the world position
// to the screen, then the UI camera maps that screen point into the rect. Using one camera for
// both steps would misplace the result whenever their views differ.
kelp::Vector2 LuaHelperWindows::WorldPosToUiLocalPointIn3DScene(kelp::Camera* camera3D, kelp::Vector3 worldPos3D,
                                                                kelp::RectTransform* uiRectTransform) {
    kelp::Vector2 screen = kelp::RectTransformUtility::WorldToScreenPoint(camera3D, worldPos3D);
    return ScreenPointToUIPoint(uiRectTransform, screen);
}

// Uses the caller's camera as given and doesn't fall back to the UI camera.
bool LuaHelperWindows::RectangleContainsScreenPoint(kelp::RectTransform* rect, kelp::Vector2 screenPoint,
                                                    kelp::Camera* camera) {
    return kelp::RectTransformUtility::RectangleContainsScreenPoint(rect, screenPoint, camera);
}
