// LuaHelperWindows: the script functions that drive the window manager and convert between
// screen, world and UI coordinates (through the UI camera unless a camera is given). Stateless;
// scripts see them in the LuaHelper table. Main thread only.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "ui/UIManager.h"

namespace kelp {
class Camera;
class RectTransform;
} // namespace kelp

class LuaHelperWindows {
public:
    using Args = Framework::UI::UIManager::Args;

    // Windows.
    static void ShowUI(const std::string& name, const Args& args);
    static void ShowUIImmediate(const std::string& name, const Args& args);
    static void HideUI(const std::string& name);
    static Framework::UI::UIBase* GetUIBase(const std::string& name);
    static bool IsShowUI(const std::string& name);
    // HideAllUI(true).
    static void ClearUI();
    static void RemoveAllWindowStackData(bool all);
    static void RemoveWindowStackData(const std::string& name);
    static void RemoveAllUI(const std::vector<std::string>& names);
    static void RefreshAllText(std::function<void()> callback);
    // The values going back hands to the current window, or to the stacked one of that name.
    static void SetCurrentWindowInfo(const Args& args);
    static void SetWindowInfo(const std::string& name, const Args& args);
    static bool CanReturnLastWindow();
    static void SetEventSystemEnable(bool enabled);

    // UI root and camera.
    static kelp::Camera* uiCamera();
    static kelp::RectTransform* uiRoot();
    static kelp::RectTransform* uiTemp();
    // Width and height of uiRoot's rectangle.
    static kelp::Vector2 GetCanvasSize();

    // Coordinates. Points that miss the rectangle's plane give zero.
    static kelp::Vector3 ScreenPointToWorldPoint(kelp::RectTransform* rect, kelp::Vector2 point);
    static kelp::Vector3 ScreenPointToWorldPointByCamera(kelp::RectTransform* rect, kelp::Vector2 point,
                                                         kelp::Camera* camera);
    static kelp::Vector2 ScreenPointToUIPoint(kelp::RectTransform* rect, kelp::Vector2 point);
    static kelp::Vector2 WorldToScreenPoint(kelp::Vector3 pos);
    static kelp::Vector2 WorldPosToUiLocalPointIn3DScene(kelp::Camera* camera3D, kelp::Vector3 worldPos3D,
                                                         kelp::RectTransform* uiRectTransform);
    static bool RectangleContainsScreenPoint(kelp::RectTransform* rect, kelp::Vector2 screenPoint, kelp::Camera* camera);
};
